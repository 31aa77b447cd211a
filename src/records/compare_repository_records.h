/*
 * Plain value rows with no methods: the code that fills them sets each field, and nothing here
 * keeps the fields of a row consistent with one another. A row holds its own copies of the numbers
 * and texts it shows and leads back to its source by IndexToData and, in many types, by XMLNode. A
 * pugi node is a handle that does not own its document, so the loaded document must outlive the
 * rows. BlankLine starts false, so a filler row has to set it; a row left at its defaults reads as
 * a real line with empty texts.
 */
#pragma once
// Comparison display rows of the repositories (data sources and their details, relationships,
// models, helps, rights, menus, components, programs, folders, project properties, aliases) and
// of direct-SQL arguments. Like every comparison row each carries its change mark (vMode), the
// mark shown, its colour, a blank-filler flag and the position of its item in the side's data.

#include "records/merge_vocabulary.h"
#include "records/record_enums.h"

#include <QString>
#include <QtGlobal>
#include <pugixml.hpp>

#include <vector>

namespace records {

// The colour is spelled LineBGColor here and in TMenu_Argument but LineBgColor in the other
// display rows, so a template over the row types cannot use one name for all of them.
struct TSQLArgument
{
    int Level = 0;
    int Program_ID = 0;
    int Task_ID = 0;
    int Arg_ID = 0;
    QString Arg_Name;
    QString Arg_Var;
    int Arg_Expr_ID = 0;
    QString Display_text;
    int IndexToData = 0;
    TreeNodeRef NodePointer = nullptr;
    QString vMode_toShow;
    QString vMode;
    RgbColor LineBGColor = 0;
    int ArgVar_v10ID = 0;
    int ArgVar_v10ParentID = 0;
    bool BlankLine = false;
    int FlowISN = 0;
    pugi::xml_node XMLNode;
};

// Repeats only some fields of TTable. A difference in another one, such as Owner or Hint, has no
// text here and has to be looked up through IndexToData or XMLNode.
struct TDataSource
{
    int Level = 0;
    QString Display_Text;
    TreeNodeRef NodePointer = nullptr;
    int DataSourceID = 0;
    QString Desc;
    QString Name;
    QString DBName;
    QString Folder;
    QString Public_Name;
    RgbColor LineBgColor = 0;
    bool BlankLine = false;
    int FlowISN = 0;
    QString vMode_toShow;
    QString vMode;
    int IndexToData = 0;
    pugi::xml_node XMLNode;
    bool IsXML = false;
    // HeaderLine, PaddingLine and BlankLine are independent, and the struct lets more than one be
    // true; code that picks rows by kind has to test each flag it cares about.
    bool HeaderLine = false;
    bool IsInnerDataSource = false;
    bool PaddingLine = false;
};

// Needs all three ids to name a segment: if indexes 2 and 3 both have a Segment_ID 1, only
// Index_ID tells the rows apart. There is no XML node here, nor in TTable_Key_Segment, so the way
// back to the source is IndexToData.
struct TIndexSegment
{
    int Level = 0;
    int DataSource_ID = 0;
    int Index_ID = 0;
    int Segment_ID = 0;
    int Size = 0;
    int Column = 0;
    QString ColumnName;
    QString Order;
    int IndexToData = 0;
    TreeNodeRef NodePointer = nullptr;
    bool LineToSelect = false;
    RgbColor LineBgColor = 0;
    bool BlankLine = false;
    int FlowISN = 0;
    QString vMode_toShow;
    QString vMode;
};

// Unlike TIndexSegment it has no Size or Order; the Size that TTable_Foreign_Key_Segment keeps is
// not carried into the row.
struct TForeignKeySegment
{
    int Level = 0;
    int DataSource_ID = 0;
    int FIndex_ID = 0;
    int Segment_ID = 0;
    int Column = 0;
    QString ColumnName;
    int IndexToData = 0;
    TreeNodeRef NodePointer = nullptr;
    bool LineToSelect = false;
    RgbColor LineBgColor = 0;
    bool BlankLine = false;
    int FlowISN = 0;
    QString vMode_toShow;
    QString vMode;
};

// Holds a single name and value, so an index with four properties to list takes four rows that
// share DataSource_ID and Index_ID.
struct TIndexProperty
{
    int Level = 0;
    int DataSource_ID = 0;
    int Index_ID = 0;
    QString PropName;
    QString PropValue;
    int Expression = 0;
    int IndexToData = 0;
    TreeNodeRef NodePointer = nullptr;
    bool LineToSelect = false;
    RgbColor LineBgColor = 0;
    bool BlankLine = false;
    int FlowISN = 0;
    QString vMode_toShow;
    QString vMode;
};

// Repeats the fields of TRelationshipField except the two ids of the owning relationship, which is
// given instead by the RefFields list the row stands in. A row copied out of that list no longer
// tells its owner.
struct TCompareRelationshipField
{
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
    int Level = 0;
    int IndexToData = 0;
    TreeNodeRef NodePointer = nullptr;
    bool LineToSelect = false;
    RgbColor LineBgColor = 0;
    bool BlankLine = false;
    int FlowISN = 0;
    QString vMode_toShow;
    QString vMode;
    pugi::xml_node XMLNode;
};

struct TCompareRelationship
{
    int Level = 0;
    int ID = 0;
    int TableID = 0;
    int SourceTableISN = 0;
    int SourceTableID = 0;
    int SourceCompISN = 0;
    int SourceCompID = 0;
    int ReferencedTableISN = 0;
    int ReferencedTableID = 0;
    int ReferencedCompISN = 0;
    int ReferencedCompID = 0;
    QString Name;
    int RelType = 0;
    QString Comment;
    // Held by value: copying a relationship row copies its field rows with their change marks, and
    // a pointer to an element is no longer valid once the vector reallocates.
    std::vector<TCompareRelationshipField> RefFields;
    // Stored, not worked out from RefFields, so code that changes the mark of a field row has to
    // bring this flag up to date itself.
    bool HasChangedDetails = false;
    int IndexToData = 0;
    TreeNodeRef NodePointer = nullptr;
    bool LineToSelect = false;
    RgbColor LineBgColor = 0;
    bool BlankLine = false;
    int FlowISN = 0;
    QString vMode_toShow;
    QString vMode;
    pugi::xml_node XMLNode;
};

// A compared section held as a whole (one row per relationship header or field).
struct TCompareData
{
    int Level = 0;
    bool ID = false;
    bool HasChangedDetails = false;
    // The row has no name or value text of its own, so what it shows has to be fetched by this
    // position or through XMLNode.
    int IndexToData = 0;
    TreeNodeRef NodePointer = nullptr;
    bool LineToSelect = false;
    RgbColor LineBgColor = 0;
    bool BlankLine = false;
    int FlowISN = 0;
    QString vMode_toShow;
    QString vMode;
    pugi::xml_node XMLNode;
};

// One compared section held as a whole: the slot its lines come from and the lines.
struct TCompareHeader
{
    // Set together with Project: the positions in Data count within that slot's data, so the same
    // IndexToData under another Project means another item.
    TSection Section = sNA;
    int Project = 0;
    std::vector<TCompareData> Data;
};

struct TCompareModel
{
    int Level = 0;
    int ID = 0;
    QString Name;
    QString MClass;
    // The class text as shown, where the list keeps the class constant itself in MClass.
    QString MClass_toShow;
    QString Attribute;
    QString Picture;
    int FolderISN = 0;
    QString Folder;
    QString Public_Name;
    QString Comment;
    TreeNodeRef NodePointer = nullptr;
    RgbColor LineBgColor = 0;
    bool BlankLine = false;
    int FlowISN = 0;
    QString vMode_toShow;
    QString vMode;
    int IndexToData = 0;
    pugi::xml_node XMLNode;
    // Carries no type and no ownership: a reader must cast it back to the type that was stored,
    // and it dangles once that record is destroyed or its vector reallocates.
    const void *ObjectP = nullptr; // the compared model record the row was built from
};

struct TCompareHelp
{
    int Level = 0;
    int ID = 0;
    QString Name;
    QString HType;
    QString Folder;
    QString Public_Name;
    QString Text;
    int Model_ID = 0;
    int Magic_Component_ID = 0;
    // A number here, as in TTable, whereas the model, right and menu rows keep Comment as text.
    int Comment = 0;
    int FontID = 0;
    int Right_Create = 0;
    int Right_Query = 0;
    int Right_Modify = 0;
    int Right_Delete = 0;
    int v10_ID = 0;
    TreeNodeRef NodePointer = nullptr;
    RgbColor LineBgColor = 0;
    bool BlankLine = false;
    int FlowISN = 0;
    QString vMode_toShow;
    QString vMode;
    int IndexToData = 0;
    pugi::xml_node XMLNode;
};

struct TCompareRight
{
    int Level = 0;
    int Right_ID = 0;
    QString Name;
    QString Key;
    QString Folder;
    QString Public_name;
    QString PublicRight;
    QString Comment;
    TreeNodeRef NodePointer = nullptr;
    RgbColor LineBgColor = 0;
    bool BlankLine = false;
    int FlowISN = 0;
    QString vMode_toShow;
    QString vMode;
    int IndexToData = 0;
    pugi::xml_node XMLNode;
};

struct TCompareMenu
{
    int Level = 0;
    int Main_Menu_ID = 0;
    int Parent_Menu_Entry_ID = 0;
    int Menu_Entry_ID = 0;
    QString MType;
    QString Name;
    QString Flag;
    QString Desc;
    int Rights = 0;
    int Rights_Magic_Component_ID = 0;
    int Help = 0;
    int Prompt = 0;
    int Call_Program = 0;
    QString Ext;
    int Prg_Magic_Component_ID = 0;
    int Help_Magic_Component_ID = 0;
    int Prompt_Magic_Component_ID = 0;
    QString Destination_Context;
    QString Display_Text;
    QString MType_desc;
    TreeNodeRef NodePointer = nullptr;
    RgbColor LineBgColor = 0;
    bool BlankLine = false;
    int FlowISN = 0;
    QString vMode_toShow;
    QString vMode;
    int IndexToData = 0;
    int ConnectedIndexNo = 0;
    // Nothing in the row resets this, so a copy made after a pass keeps the value, and a pass that
    // reuses the rows has to clear it first.
    bool Processed = false;
    int ConnectingFlowISN = 0;
    int OriginalIndexNo = 0;
    bool HeaderMarkedForChangedSubs = false;
    QString Comment;
    pugi::xml_node XMLNode;
    int NoOfSubItems = 0;
    int AccessKey = 0;
    QString AccessKeyName;
};

struct TMenu_Argument
{
    int Level = 0;
    int Main_Menu_ID = 0;
    int Menu_Entry_ID = 0;
    int Arg_ID = 0;
    QString Arg_Var;
    // Text, unlike the bool Skip of TArgument, so it has to be compared with a value and not
    // tested for truth.
    QString Arg_Skip;
    QString Arg_Description;
    TreeNodeRef NodePointer = nullptr;
    QString vMode_toShow;
    QString vMode;
    RgbColor LineBGColor = 0;
    bool BlankLine = false;
    int FlowISN = 0;
    int IndexToData = 0;
};

// The depth is spelled level in this row and Level in the others, which matters to code shared
// between row types.
struct TCompareCRR
{
    int level = 0;
    int ID = 0;
    QString Name;
    QString Description;
    QString ComponentType;
    // Kept apart from ComponentType so that the wording shown can change without affecting code
    // that tests the type itself.
    QString ComponentType_toShow;
    QString Folder;
    QString MciFile;
    QString CabinetFile;
    QString ProjectFile;
    QString HelpFile;
    QString HelpKey;
    QString AssemblyName;
    QString AssemblyPath;
    QString EndPointUrl;
    int v10_ID = 0;
    QString Comments;
    TreeNodeRef NodePointer = nullptr;
    RgbColor LineBgColor = 0;
    bool BlankLine = false;
    int FlowISN = 0;
    QString vMode_toShow;
    QString vMode;
    int IndexToData = 0;
    pugi::xml_node XMLNode;
};

struct TCompareProg
{
    int Level = 0;
    int ID = 0;
    QString Name;
    int ISN = 0;
    // Stands for the same folder as the text in Folder; nothing links the two, so they have to be
    // set together.
    int FolderISN = 0;
    QString Folder;
    TreeNodeRef NodePointer = nullptr;
    RgbColor LineBgColor = 0;
    bool BlankLine = false;
    int FlowISN = 0;
    QString vMode_toShow;
    QString vMode;
    int IndexToData = 0;
    pugi::xml_node XMLNode;
};

// ISN and Name correspond to FolderIsn and FolderName of TFolderRec. That record has no
// counterpart to ID, so the code that builds the row has to supply it.
struct TCompareFolder
{
    int Level = 0;
    int ID = 0;
    QString Name;
    int ISN = 0;
    TreeNodeRef NodePointer = nullptr;
    RgbColor LineBgColor = 0;
    bool BlankLine = false;
    int FlowISN = 0;
    QString vMode_toShow;
    QString vMode;
    int IndexToData = 0;
    pugi::xml_node XMLNode;
};

struct TCompareProjectProperty
{
    int Level = 0;
    int ID = 0;
    TProjectPropertyHeader Header = ppNA;
    bool IsHeaderLine = false;
    QString PropertyName;
    QString PropertyValue;
    // The name and value as the compare program's trees show them (set after the comparison).
    QString PropName_toShow;
    // Empty until that later step, so code that runs during the comparison has to read
    // PropertyName and PropertyValue.
    QString PropValue_toShow;
    QString Arg_Val;
    QString Arg_Obj;
    QString Arg_Comp;
    TreeNodeRef NodePointer = nullptr;
    RgbColor LineBgColor = 0;
    bool BlankLine = false;
    int FlowISN = 0;
    QString vMode_toShow;
    QString vMode;
    int IndexToData = 0;
    pugi::xml_node XMLNode;
    int ChangeSectionID = 0;
};

// Two aliases can agree in Name and differ only in DotNetType, so a match by name does not by
// itself mean equal rows.
struct TCompareAliases
{
    int Level = 0;
    int ID = 0;
    QString Name;
    int ISN = 0;
    QString DotNetType;
    TreeNodeRef NodePointer = nullptr;
    RgbColor LineBgColor = 0;
    bool BlankLine = false;
    int FlowISN = 0;
    QString vMode_toShow;
    QString vMode;
    int IndexToData = 0;
    pugi::xml_node XMLNode;
};

} // namespace records
