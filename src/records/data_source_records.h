#pragma once
// Rows of the data repository: data sources, columns, indexes, foreign keys and the
// relationships between data sources.

#include "records/pooled_text.h"
#include "records/record_enums.h"
#include "records/record_members.h"

#include <QChar>
#include <QString>
#include <pugixml.hpp>
#include <vector>

namespace records {

// One data source; row 0 is not used.
struct TTable
{
    RECORD_MEMBERS_MADE_ONCE(TTable);

    int ID = 0;
    QString Desc;
    QString Name;
    QString DBName;
    QString Folder;
    QString Public_Name;
    QChar Encrypt_table;
    QChar Cache_strategy;
    QString DB;
    QChar Resident;
    QChar Identify_modified_row;
    QString SQL_Details;
    QString Owner;
    QChar Position;
    int Index = 0;
    int Default_Position = 0;
    QChar Check_Existence;
    QChar Table_Type;
    QChar Has_Hint;
    QString Hint;
    QChar Cursor;
    int Array_size = 0;
    bool Table_Has_Fields = false;
    int Comment = 0;
    int Right_Query = 0;
    int Right_Modify = 0;
    int Right_Delete = 0;
    int Right_Execute = 0;
    int v10_ID = 0;
    pugi::xml_node XMLNode;
    bool IsXML = false;
    bool IsJSON = false;
    bool IsInnerDataSource = false;
    QString SchemaDoc;
    QString SchemaLocation;
    QString RootName;
    QString CompoundInViewIsn;
    QString MetaTreeRTIndex;
    QString MetaTreeBuffer;
};

// One column of a data source. A large project holds tens of thousands of columns on each side:
// the numbers and flags stand together so that nothing is padded between them, and the texts
// that a few values repeat over all the columns (the class, the model attribute, the picture)
// are kept by number in the process's list of such texts, four bytes each where a QString takes
// twenty-four.
struct TTable_Field
{
    RECORD_MEMBERS_MADE_ONCE(TTable_Field);

    int Table_ID = 0;
    int Field_ID = 0;
    int ISN = 0;
    int Model = 0;
    int Magic_Component_ID = 0;
    int Comment = 0;
    int v10_ID = 0;
    bool BrowserStyle = false;
    bool BrowserTableStyle = false;
    bool GUIDisplayStyle = false;
    bool GUIDisplayTableStyle = false;
    bool RichClientStyle = false;
    bool RichClientTableStyle = false;
    bool GUIOutputStyle = false;
    bool GUIOutputTableStyle = false;
    bool TextBasedStyle = false;
    PooledText FClass;
    PooledText Attribute;
    PooledText Picture;
    QString Field_Name;
    QString DB_Name;
    pugi::xml_node XMLNode;
};

// A large project holds a row per property of every column, and their names and values are a
// few dozen texts met again and again ("StoredAs", "Size", "1", "Y"): the row keeps them by number
// in the process's list of such texts, 24 bytes a row where two QStrings took 64.
struct TTable_Field_Property
{
    PooledText Name;
    PooledText Value;
    int Table_ID = 0;
    int Field_ID = 0;
    int Property_ID = 0;
    int Magic_Component_ID = 0;
};

struct TTable_Field_Sub_Property
{
    int Table_ID = 0;
    int Field_ID = 0;
    int Property_ID = 0;
    int Sub_Property_ID = 0;
    QString Name;
    QString Value;
    int Value_Type = 0;
    int Magic_Component_ID = 0;
    int Model_ID = 0;
    quint8 PropertyName = 0; // display-style number
    quint8 PropertyType = 0;
    int SourceTable = 0;
    int SourceTable_MagicComponent = 0;
};

struct TTable_Field_Sub_Property_Trigger
{
    int Table_ID = 0;
    int Field_ID = 0;
    int Property_ID = 0;
    int Sub_Property_ID = 0;
    QString Trigger_Type;
    QString Trigger;
    int Magic_Component_ID = 0;
};

// One index of a data source. Its mode, order, range and the like are each one of a few short
// texts ("N", "A", "Y"): they are kept by number in the process's list of such texts, four
// bytes each where a QString takes twenty-four, and the numbers stand together.
struct TTable_Key
{
    RECORD_MEMBERS_MADE_ONCE(TTable_Key);

    int Table_ID = 0;
    int Key_ID = 0;
    int ISN = 0;
    int Comment = 0;
    PooledText Key_Type;
    PooledText Direction;
    PooledText Range_Mode;
    PooledText Index_Type;
    PooledText Has_Hint;
    PooledText Clustered;
    PooledText Drop_During_Reindex;
    PooledText Primary;
    QString Name;
    QString DB_Index_Name;
    QString SQL_Details;
    QString Hint;
    pugi::xml_node XMLNode;
};

struct TTable_Key_Segment
{
    int Table_ID = 0;
    int Key_ID = 0;
    int Key_ISN = 0;
    int Segment_ID = 0;
    int Size = 0;
    int Column = 0;
    QString Order;
    bool In_Unique_Key = false;
};

struct TTable_Foreign_Key
{
    RECORD_MEMBERS_MADE_ONCE(TTable_Foreign_Key);

    int Table_ID = 0;
    int Key_ID = 0;
    int ISN = 0;
    QString Name;
    QString Key_Type;
    int Referenced_Table_ISN = 0;
    int Referenced_Key_ISN = 0;
    int Magic_Component_ID = 0;
    int Comment = 0;
    QChar CreateInDB;
    pugi::xml_node XMLNode;
};

struct TTable_Foreign_Key_Segment
{
    int Table_ID = 0;
    int Key_ID = 0;
    int Key_ISN = 0;
    int Segment_ID = 0;
    int Size = 0;
    int Column = 0;
};

// One field pair of a relationship between two data sources.
struct TRelationshipField
{
    int DataRelationships_ISN = 0;
    int DataRelationships_ID = 0;
    int ID = 0;
    int ISN = 0;
    int RelationshipFieldLastIsn = 0;
    int SourceTable_CompISN = 0;
    int SourceTable_CompID = 0;
    int SourceTable_ISN = 0;
    int SourceTable_ID = 0;
    TDataSourceRelationshipFieldCriteria SourceCriteria = fcNA;
    int SourceField = 0;
    int SourceVariableVee = 0;
    int ReferencesTable_CompISN = 0;
    int ReferencesTable_CompID = 0;
    int ReferencesTable_ISN = 0;
    int ReferencesTable_ID = 0;
    TDataSourceRelationshipFieldCriteria ReferencesCriteria = fcNA;
    int ReferencesField = 0;
    int ReferencesVariableVee = 0;
};

struct TDataRepositoryRelationship
{
    RECORD_MEMBERS_MADE_ONCE(TDataRepositoryRelationship);

    int ID = 0;
    int ISN = 0;
    QString Name;
    int RelType = 0;
    QString Comment;
    int SourceTable_CompISN = 0;
    int SourceTable_CompID = 0;
    int SourceTable_ISN = 0;
    int SourceTable_ID = 0;
    int ReferencesTable_CompISN = 0;
    int ReferencesTable_CompID = 0;
    int ReferencesTable_ISN = 0;
    int ReferencesTable_ID = 0;
    std::vector<TRelationshipField> RelationShipFields;
    pugi::xml_node XMLNode;
};

} // namespace records
