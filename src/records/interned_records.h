#pragma once
// Rows of the interning lists: texts stored once and referred to by number, and the
// property-type groups of the display styles.

#include <QString>
#include <vector>

namespace records {

// Attribute name of variables; entry i has AttributeID i + 1.
struct TVirtualAttributesList
{
    int AttributeID = 0;
    QString AttributeName;
};

// Type (model) name of variables; entry i has FieldTypeID i + 1.
struct TVirtualFieldTypeList
{
    int FieldTypeID = 0;
    QString FieldTypeName;
};

// One comment text; its number is its position, and entry 0 is the empty comment.
struct TCommentRecord
{
    QString Comment;
};

struct TChangedNameRecord
{
    QString ChangedName;
};

struct TDisplayItemPropertyList
{
    int PropertyID = 0;
    QString PropertyName;
};

struct TDisplayItemModelNameList
{
    int ModelNameID = 0;
    QString ModelName;
};

struct TOperationPropertyList
{
    int PropertyID = 0;
    QString PropertyName;
};

struct TPropertyType
{
    int TypeID = 0;
    QString TypeName;
};

// The control kinds of one display-style group.
struct TPropertyTypes
{
    QString PropertyName;
    std::vector<TPropertyType> PropertyTypes;
};

} // namespace records
