#pragma once
// Types, pictures and named properties of models, data-source columns and virtual fields.
// A column or virtual field without its own value takes its model's; a model without a
// picture takes the default picture of its attribute. Blobs show their sub-type (".NET",
// "JSON" ...) from the "_FieldStyle" property.

#include "model/sides.h"

#include <QString>

#include <cstddef>
#include <utility>

namespace text {

// 2 "ActiveX", 3 "Ole", 4 "Vector", 5 ".NET", 6 "JAVA", 7 "JSON", any other "Blob".
QString GetBlobTypeName(int code);
QString GetModelBlobTypeName(model::SideRef aSide, int model);
QString GetVirtualFieldBlobTypeName(model::SideRef aSide, int program, int task, int fieldID);
QString GetTableFieldBlobTypeName(model::SideRef aSide, int table, int fieldID);

// The long name of the attribute, or for "FIELD_BLOB" the blob sub-type of the object.
QString GetModelTypeText(model::SideRef aSide, int model, const QString &attribute);
QString GetVirtualFieldTypeText(model::SideRef aSide, int program, int task,
                                const QString &attribute, int fieldID);
QString GetTableFieldTypeText(model::SideRef aSide, int table, int fieldID,
                              const QString &attribute);

// Attribute codes and letters as words ("85" Unicode, "A" Alpha ...); empty when unknown.
QString DecodeAttributeCode(const QString &code);
QString DecodeAttributeLetter(const QString &letter);

QString GetModelDefaultPicture(model::SideRef aSide, int model);
// A named property of a model, a column or a virtual field, with its fall-backs.
QString GetModelPropertyValue(model::SideRef aSide, int model, const QString &name);
// The rows of the side's Model_Properties that hold the model's properties, [first, stop): the
// model's range of the side's model index (the reader writes each model's properties in one
// run, the models in the order of their ids), or every row where the side's models were not
// indexed.
std::pair<std::size_t, std::size_t> ModelPropertyRows(model::SideRef aSide, int model);
QString GetTableFieldPropertyValue(model::SideRef aSide, int table, int fieldID,
                                   const QString &name);
QString GetVirtualFieldPropertyValue(model::SideRef aSide, int program, int task,
                                     const QString &name, int fieldID);
QString GetVirtualFieldPicture(model::SideRef aSide, int program, int task, int fieldID);
QString GetVirtualFieldAttributeName(model::SideRef aSide, int program, int task, int fieldID);

QString GetTableFieldAttribute(model::SideRef aSide, int table, int fieldID);
int GetTableFieldModel(model::SideRef aSide, int table, int fieldID);
int GetTableFieldComponentID(model::SideRef aSide, int table, int fieldID);
// The model of the first matching column (virtual field) that has one; 0 and false otherwise.
bool GetTableFieldModelID(model::SideRef aSide, int table, int fieldID, int &model);
bool GetVirtualFieldModelID(model::SideRef aSide, int program, int task, int &model, int fieldID);

// "Unknown" for model 0 or one outside the list.
QString GetModelClass(model::SideRef aSide, int model);
QString GetModelAttribute(model::SideRef aSide, int model);

struct ModelTypeAndPicture
{
    int modelID = 0;
    QString picture;
    QString typeText;
};
ModelTypeAndPicture GetModelTypeAndPicture(model::SideRef aSide, int modelV10ID);
// A component's model read in the component project; number counts after the side's own
// models. False, outputs untouched, while no component project is loaded.
bool GetComponentModelTypeAndPicture(model::SideRef aSide, int componentReference,
                                     int modelReference, QString &picture, QString &typeText,
                                     int &number, bool byComponentID);

} // namespace text
