#pragma once
// The per-section parts of a merge line. A line of one section fills the part of that section
// and leaves the others empty; XML node and tree node fields refer into the source documents
// and the pane trees without owning them.

#include "records/compare_records.h"
#include "records/data_source_records.h"
#include "records/operation_records.h"
#include "records/pooled_text.h"
#include "records/record_enums.h"
#include "records/source_kinds.h"

#include <QChar>
#include <QString>
#include <pugixml.hpp>

#include <vector>

namespace records {

// Task sections

struct TMrgTask
{
    bool operator==(const TMrgTask &) const = default;

    int TaskID = 0;
    QString TaskMagicID;
    QString TaskName;
    QString TaskType;
    // The task type on each side, as a task-list Result line notes it.
    QString Task_Type_Left;
    QString Task_Type_Right;
    QString Task_Type_Base;
};

// The lines of one Result row on each side: the task, its element and whether it is missing
// there. Every Result line holds one, so it is a small part of its own rather than a field of
// TMrgTask, which a Result line would otherwise carry whole for three ids.
struct TMrgTaskSides
{
    bool operator==(const TMrgTaskSides &) const = default;

    pugi::xml_node TaskXMLNode_Left;
    pugi::xml_node TaskXMLNode_Right;
    pugi::xml_node TaskXMLNode_Base;
    int Task_ID_Left = 0;
    int Task_ID_Right = 0;
    int Task_ID_Base = 0;
    int Task_ISN_Left = 0;
    int Task_ISN_Right = 0;
    int Task_ISN_Base = 0;
    // The task is missing on that side.
    bool Task_BlankLines_Left = false;
    bool Task_BlankLines_Right = false;
    bool Task_BlankLines_Base = false;
};

// The names, values and marks of task properties are a few texts repeated by every task: they
// are pooled. The expression and the value as compared are free texts and stay whole.
struct TMrgTaskProp
{
    bool operator==(const TMrgTaskProp &) const = default;

    int Level = 0;
    PooledText PropName;
    PooledText PropValue;
    int PropertyType = 0;
    int PropertyIndex = 0;
    TreeNodeRef NodePointer = nullptr;
    PooledText vMode;
    RgbColor LineBGColor = 0;
    bool BlankLine = false;
    int FlowISN = 0;
    PooledText vMode_toShow;
    int ExprID = 0;
    int ExprISN = 0;
    QString Expression;
    int PrgID = 0;
    int TaskID = 0;
    PooledText PropName_toShow;
    PooledText PropValue_toShow;
    QString PropValueForCompare;
    bool ComparePropValueForCompare = false;
};

// What a logic-unit header line keeps of its event handler: the fields that tell two units
// apart. The loaded handler's texts are never read from a merge line, and the whole handler
// would more than double the part that every logic line holds.
struct TLogicUnitEvent
{
    TLogicUnitEvent() = default;
    TLogicUnitEvent(const TEvent_Handler &aHandler)
        : Event_Type(aHandler.Event_Type)
        , Event_Action(aHandler.Event_Action)
        , Key_Action(aHandler.Key_Action)
        , Error(aHandler.Error)
        , Time(aHandler.Time)
        , Expression(aHandler.Expression)
        , Magic_Component_v10_ID(aHandler.Magic_Component_v10_ID)
        , v10_EventFieldID(aHandler.v10_EventFieldID)
        , v10_EventFieldParentID(aHandler.v10_EventFieldParentID)
        , v10_UserEventParentID(aHandler.v10_UserEventParentID)
        , v10_UserEventID(aHandler.v10_UserEventID)
    { }
    bool operator==(const TLogicUnitEvent &) const = default;

    QChar Event_Type;
    int Event_Action = 0;
    int Key_Action = 0;
    int Error = 0;
    int Time = 0;
    int Expression = 0;
    int Magic_Component_v10_ID = 0;
    int v10_EventFieldID = 0;
    int v10_EventFieldParentID = 0;
    int v10_UserEventParentID = 0;
    int v10_UserEventID = 0;
};

// The column texts of a data-view or logic line as the line keeps them. Every such line holds
// thirteen, and their texts (kinds, names, pictures, numbers) repeat from line to line: each is
// pooled, four bytes where a text takes twenty-four.
struct TMrgLogicColumns
{
    TMrgLogicColumns() = default;
    TMrgLogicColumns(const TLogicLineColumn &aColumns)
        : Column1(aColumns.Column1)
        , Column2(aColumns.Column2)
        , Column3(aColumns.Column3)
        , Column4(aColumns.Column4)
        , Column5(aColumns.Column5)
        , Column6(aColumns.Column6)
        , Column7(aColumns.Column7)
        , Column8(aColumns.Column8)
        , Column9(aColumns.Column9)
        , Column10(aColumns.Column10)
        , Column11(aColumns.Column11)
        , Column12(aColumns.Column12)
        , Column13(aColumns.Column13)
    { }
    operator TLogicLineColumn() const
    {
        TLogicLineColumn c;
        c.Column1 = Column1.text();
        c.Column2 = Column2.text();
        c.Column3 = Column3.text();
        c.Column4 = Column4.text();
        c.Column5 = Column5.text();
        c.Column6 = Column6.text();
        c.Column7 = Column7.text();
        c.Column8 = Column8.text();
        c.Column9 = Column9.text();
        c.Column10 = Column10.text();
        c.Column11 = Column11.text();
        c.Column12 = Column12.text();
        c.Column13 = Column13.text();
        return c;
    }
    bool operator==(const TMrgLogicColumns &) const = default;

    PooledText Column1;
    PooledText Column2;
    PooledText Column3;
    PooledText Column4;
    PooledText Column5;
    PooledText Column6;
    PooledText Column7;
    PooledText Column8;
    PooledText Column9;
    PooledText Column10;
    PooledText Column11;
    PooledText Column12;
    PooledText Column13;
};

// A data-view line or a logic line (a logic-unit header or one of its operations).
struct TMrgDataView
{
    bool operator==(const TMrgDataView &) const = default;

    bool LogicUnitHeader = false;
    int Break_Level_index = 0;
    PooledText Break_Level;
    PooledText Break_Level_level;
    PooledText Break_Level_typ;
    int Break_Level_Id = 0;
    QString TXT;
    int FieldID = 0;
    int Operation_ID = 0;
    TOperationType OpType = otNone;
    TVariableType VariableType = vtNone;
    TOpInvokeType OpInvokeType = itNone;
    QString Display_Text;
    TreeNodeRef NodePointer = nullptr;
    TMrgLogicColumns Columns;
    int IndentNo = 0;
    bool Marked = false;
    int HotTrackColumn = 0;
    bool isVirtualAParameter = false;
    QChar Select_Mode;
    bool DisabledOperation = false;
    int FieldISN = 0;
    int TableISN = 0;
    int TableComponentID = 0;
    int Key_ISN = 0;
    TLogicUnitEvent EventHandler;
    int Comment = 0;
    QString ParametersInfo;
};

struct TMrgEvent
{
    bool operator==(const TMrgEvent &) const = default;

    int EventID = 0;
    QString EventDescription;
    QString TriggerType;
    QString TriggerType_toShow;
    int Trigger = 0;
    QString Parameters;
    QString ForceExit;
    int ArgsNo = 0;
    QString PublicName;
    QString Expose;
    QString Comments;
};

struct TMrgIODevice
{
    bool operator==(const TMrgIODevice &) const = default;

    int IOFileID = 0;
    QString IOFileName;
    QString Media;
    QString Printer;
    QString Access;
    QString Format;
    QString ExpVar;
    QString PDlg;
    int Rows = 0;
};

struct TMrgDBTable
{
    bool operator==(const TMrgDBTable &) const = default;

    int SeqNo = 0;
    int TableID = 0;
    QString TableName;
    QString Access;
    QString Share;
    QString Open;
    int Expr = 0;
    QString Expr_details;
    int IdentifyRowModifications = 0;
    QString XMLVar_AA;
    QString XMLVar_Name;
    QString Cache;
    int Table_v10ID = 0;
    int Table_Magic_Component_ID = 0;
    int Table_Magic_Component_v10_ID = 0;
    bool IsXML = false;
    bool IsJSON = false;
};

struct TMrgSort
{
    bool operator==(const TMrgSort &) const = default;

    int SegmentID = 0;
    int Variable_ID = 0;
    QString Var_Real;
    QString Variable_AA;
    int Size = 0;
    QString Direction;
    QString VariableName;
};

struct TMrgSQL
{
    bool operator==(const TMrgSQL &) const = default;

    QString SQLProperty;
    QString PropName;
    QString PropValue;
    int Arg_ID = 0;
    // The statement, an argument or a heading line.
    TDirectSQLItem ArgumentType = sqNone;
    quint8 BoldFont = 0;
    bool CompareISNs = false;
    int FieldISN = 0;
    int ParentISN = 0;
    int ExprISN = 0;
    bool MultiLine = false;
    int NodeHeight = 0;
};

struct TMrgExpr
{
    bool operator==(const TMrgExpr &) const = default;

    QString Expression;
    QString Display_Expression;
    int ExprID = 0;
};

struct TMrgRange
{
    bool operator==(const TMrgRange &) const = default;

    QString PropName;
    QString PropValue;
    int PropertyType = 0;
    int PropertyIndex = 0;
    QString PropName_toShow;
    QString PropValue_toShow;
    bool MultiLine = false;
    TDataType DataType = dtUndefined;
    int SegmentID = 0;
    int Variable_ID = 0;
    QString Var_Real;
    QString Variable_AA;
    QString Variable_Name;
    int VariableISN = 0;
    int VariableParentISN = 0;
    QString Mode;
    int Range_Exp = 0;
    QString Range_Exp_details;
    QString Range_Display_Mode;
    QString Range_Display_Expr;
};

// One argument line; the kind of its list is the line's ArgumentType.
struct TMrgArgument
{
    bool operator==(const TMrgArgument &) const = default;

    int ID = 0;
    int ISN = 0;
    QString Variable;
    int VarISN = 0;
    int VarParentISN = 0;
    int Expression = 0;
    int Expression_toShow = 0;
    QString Description;
    QString Name;
    QString Skip;
    int Model = 0;
    int Magic_Component_ID = 0;
    QString ModelName_toShow;
    QString Attribute;
    QString Attribute_toShow;
    QString Picture;
    QString RemoteName;
    QString NameSpace;
    QString Xsdtype;
    QString Mode;
    bool Header = false;
    QString DotNetType;
    bool DotNetReference = false;
    QString Comment;
};

// Form sections

struct TMrgForm
{
    bool operator==(const TMrgForm &) const = default;

    int FormIndex = 0;
    int Display_ID = 0; // the form's id in its task
    QString FormName;
    QString FormClass;
    QString FormArea;
    // "FORM_GUI0_FRAMESET", "FORM_FRAMESET" and "FORM_RC_FRAMESET" mark frameset forms.
    QString FormModel;
    QString FormInterfaceType;
    bool HasChangedDetails = false;
    bool EmptyForm = false;
    int TableControlISN = 0;
};

// One property line of a form control, compared line by line in the form-details window.
struct TMrgFormItemProperty
{
    bool operator==(const TMrgFormItemProperty &) const = default;

    QString PropName;
    QString PropValue;
    int Magic_Component_ID = 0;
    QString PropValueForCompare;
    // Compare by PropValueForCompare instead of PropValue.
    bool ComparePropValueForCompare = false;
    int Expression = 0;
    int Parent = 0;
    int SourceTable = 0;
    int SourceTable_MagicComponent = 0;
    TreeNodeRef NodePointer = nullptr;
    QString vMode;
};

struct TMrgFormItem
{
    bool operator==(const TMrgFormItem &) const = default;

    int Display_ID = 0;
    int Item_Id = 0;
    int Index = 0;
    QString Control_Type;
    QString Control_Type_toShow;
    QString Control_Name;
    QString Name;
    QString Typ;
    QString Picture;
    QString Display_Text;
    bool On_Form = false;
    int Table_ID = 0;
    QString Table_Name;
    int Column_ID = 0;
    QString Column_Name;
    QString Virtual_Type;
    QString Variable_AA;
    int Variable_ISN = 0;
    int Variable_Parent_ISN = 0;
    int DataExprISN = 0;
    int DataExprID = 0;
    int DotNetObject_ISN = 0;
    int DotNetObject_ParentISN = 0;
    bool LineToSelect = false;
    QString DataSource;
    QString Column;
    QString PropName;
    QString PropValue;
    QString PropValueForCompare;
    bool ComparePropValueForCompare = false;
    int Expression = 0;
    int FlowISN = 0; // the control's ISN
    std::vector<TMrgFormItemProperty> Properties;
    int ModelNameID = 0; // interned id of the control's type name
    bool ParentIsTable = false;
    int ParentISN = 0; // the containing control; for a table column, the table control
};

// Selection frame of a control in the form preview.
struct TMrgFormItem_Selected
{
    bool operator==(const TMrgFormItem_Selected &) const = default;

    int Display_ID = 0;
    bool Active = false;
    RgbColor BorderColor = 0;
};

struct TMrgFormProperty
{
    bool operator==(const TMrgFormProperty &) const = default;

    int Display_ID = 0;
    int PropertyNameID = 0;
    QString PropName; // form properties are matched across sides by this name
    QString PropName_toShow;
    QString PropValue;
    QString PropValue_toShow;
    QString PropValueForCompare;
    bool ComparePropValueForCompare = false;
    int Expression = 0;
    int Index = 0;
    QString vDataSource;
    QString vColumn;
    int Magic_Component_ID = 0;
};

struct TMrgFormTag
{
    bool operator==(const TMrgFormTag &) const = default;

    int Display_ID = 0;
    int TagNo = 0;
    QString Tag_Name;
    QString Tag_Name_toShow;
    int Tag_Name_Exp = 0;
    QString Tag_Name_Exp_toShow;
    int Tag_ISN = 0;
    int Tag_Expr = 0;
    QString Tag_Expr_toShow;
    QString Tag_Picture;
    int Tag_Picture_Expr = 0;
    QString Tag_Picture_Expr_toShow;
    QString Field_Name;
    int Virtual_ID = 0;
    QString VariableAA;
    int Table_ID = 0;
    int Table_Field_ISN = 0;
    int v10_ParentID = 0;
    int v10_VariableID = 0;
    int IndexToData = 0;
    bool LineToSelect = false;
};

// Repository sections and their details

struct TMrgDataSources
{
    bool operator==(const TMrgDataSources &) const = default;

    QString Display_Text;
    int DataSourceID = 0;
    QString Desc;
    QString Name;
    QString DBName;
    QString Folder;
    QString Public_Name;
    // The heading line that separates the inner data sources.
    bool HeaderLine = false;
    bool IsInnerDataSource = false;
};

struct TMrgDataSourcesProperty
{
    bool operator==(const TMrgDataSourcesProperty &) const = default;

    QString PropName;
    QString PropValue;
    bool SectionHeader = false;
    int PropertyType = 0;
    int PropertyIndex = 0;
    int ExprID = 0;
    int ExprISN = 0;
    QString Expression;
    QString PropName_toShow;
    QString PropValue_toShow;
    QString PropValueForCompare;
    bool ComparePropValueForCompare = false;
    int PropertyNameID = 0;
    int SourceTable = 0;
    int SourceTable_MagicComponent = 0;
    QString Trigger_Type;
    bool SkipCoverting_PropValue_toShow = false;
};

struct TMrgDataSourcesColumn
{
    bool operator==(const TMrgDataSourcesColumn &) const = default;

    int ColumnID = 0;
    QString Name;
    int Model = 0;
    int Magic_Component_ID = 0;
    QString Model_Name_toShow;
    QString Attribute;
    QString Picture;
    QString Comment;
    bool HasChangedProperties = false;
};

struct TMrgDataSourcesIndex
{
    bool operator==(const TMrgDataSourcesIndex &) const = default;

    int IndexID = 0;
    QString Name;
    QString IndexType;
    QString Primary;
    QString Comment;
    bool HasChangedDetails = false;
};

struct TMrgDataSourcesForeignKey
{
    bool operator==(const TMrgDataSourcesForeignKey &) const = default;

    int FIndexID = 0;
    QString Name;
    int Referenced_Table_ISN = 0;
    int Referenced_Table_ID = 0;
    QString Referenced_Table_Name;
    QString Referenced_Table_toShow;
    int Referenced_Key_ISN = 0;
    int Referenced_Key_ID = 0;
    QString Referenced_Key_Name;
    QString Referenced_Key_toShow;
    int Magic_Component_ID = 0;
    QString Comment;
    QChar CreateInDB;
    bool HasChangedDetails = false;
};

struct TMrgModel
{
    bool operator==(const TMrgModel &) const = default;

    int ID = 0;
    QString Name;
    QString MClass;
    QString Attribute;
    QString Picture;
    int FolderISN = 0;
    QString Folder;
    QString Public_Name;
    QString Comment;
};

struct TMrgHelp
{
    bool operator==(const TMrgHelp &) const = default;

    int ID = 0;
    QString Name;
    QString HType;
    QString Folder;
    QString Public_Name;
    QString Text;
    int Model_ID = 0;
    int Magic_Component_ID = 0;
    int Comment = 0;
    int FontID = 0;
    int Right_Create = 0;
    int Right_Query = 0;
    int Right_Modify = 0;
    int Right_Delete = 0;
    int v10_ID = 0;
};

struct TMrgRight
{
    bool operator==(const TMrgRight &) const = default;

    int Right_ID = 0;
    QString Name;
    QString Key;
    QString Folder;
    QString Public_Name;
    QString PublicRight;
    QString Comment;
};

struct TMrgMenu
{
    bool operator==(const TMrgMenu &) const = default;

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
    // Bookkeeping of the menus merge.
    int ConnectedIndexNo = 0;
    bool Processed = false;
    int ConnectingFlowISN = 0;
    int OriginalIndexNo = 0;
    bool HeaderMarkedForChangedSubs = false;
    QString Comment;
    int NoOfSubItems = 0;
    int AccessKey = 0;
    QString AccessKeyName;
};

struct TMrgMenuProperty
{
    bool operator==(const TMrgMenuProperty &) const = default;

    QString PropName;
    QString PropValue;
    int PropertyType = 0;
    int PropertyIndex = 0;
    int ExprID = 0;
    int ExprISN = 0;
    QString Expression;
    int PrgID = 0;
    int TaskID = 0;
    QString PropName_toShow;
    QString PropValue_toShow;
    QString PropValueForCompare;
    bool ComparePropValueForCompare = false;
    int MagicComponentID = 0;
    QString TriggerType;
    int MType = 0;
};

struct TMrgCRR
{
    bool operator==(const TMrgCRR &) const = default;

    int ID = 0;
    QString Name;
    QString Description;
    QString ComponentType;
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
    QString Comments;
};

// One item of a component.
struct TCompItemRec
{
    bool operator==(const TCompItemRec &) const = default;

    QString Category;
    QString Category_toShow;
    bool Header = false; // a group heading line
    TCompItem Item_Type = ciNA;
    int ItemISN = 0;
    int ItemISNInProject = 0;
    QString ObjectNameInComponent;
    QString PublicName;
    QString ItemName_toShow;
    QString ItemValue_toShow;
    QString ItemXMLName;
    QString ItemXMLValue;
    pugi::xml_node XMLNode;
};

struct TMrgProg
{
    bool operator==(const TMrgProg &) const = default;

    int ID = 0;
    int ISN = 0;
    QString ProgramName;
    int FolderISN = 0; // the folder the program is filed in
    QString Folder;
};

struct TMrgFolder
{
    bool operator==(const TMrgFolder &) const = default;

    int ID = 0;
    QString Name;
    int FolderISN = 0;
};

struct TMrgProjProps
{
    bool operator==(const TMrgProjProps &) const = default;

    int ID = 0;
    TProjectPropertyHeader Header = ppNA;
    bool IsHeaderLine = false;
    QString PropertyName;
    QString PropertyValue;
    QString PropName_toShow;
    QString PropValue_toShow;
    QString Arg_Val;
    QString Arg_Obj;
    QString Arg_Comp;
};

struct TMrgAlias
{
    bool operator==(const TMrgAlias &) const = default;

    int ID = 0;
    int ISN = 0;
    QString Name;
    QString DotNetType;
};

// The fields of a merge line that few lines set. They are kept in a part of their own, made
// when one of them is first written, so that the many lines that never set them do not carry
// them.

// Table-control keys of a form line: whether the form has a table control on some side and
// that control's ISN on each side.
struct TTableControl
{
    bool operator==(const TTableControl &) const = default;

    bool IsTableControl = false;
    int LeftFlowISN = 0;
    int RightFlowISN = 0;
    int BaseFlowISN = 0;
};

// The details of a connected conflict: the same item changed on both sides at different rows.
struct TConnectedConflict
{
    bool operator==(const TConnectedConflict &) const = default;

    int ConnectedConflictID = 0; // 1, 2, 3 ... per section merge
    int ConnectedConflictLeftIdx = 0;
    int ConnectedConflictRightIdx = 0;
    int ConnectedConflictBaseIdx = 0;
    bool ResolvedConflict = false;
    bool AcceptedConflict = false;
};

struct TMrgLineExtras
{
    bool operator==(const TMrgLineExtras &) const = default;

    QString DataSource_name;
    pugi::xml_node LogicUnit_inDst_XMLNode;
    pugi::xml_node NewDstNode; // element written for the line in the output
    pugi::xml_node NewlyCreatedLogicUnitHeaderNode;
    TConnectedConflict ConnectedConflictDtls;
    TTableControl TableControl;
    // The ids of a repository line's own kind.
    int HelpID = 0;
    int RightID = 0;
    int MainMenuID = 0;
    int MenuEntryID = 0;
    int CRRID = 0;
    int ModelID = 0;
    int ProjectOfTakenLine_forResult = 0;
    // Seq of the Left, Right or Base line a form-item Result line was built from.
    int DataLeftID = 0;
    int DataRightID = 0;
    int DataBaseID = 0;
    int ParentIdx = 0;
    // A task-list line's counts, and a repository line's counts of its details.
    int NoOfChangesInTask = 0;
    int NoOfConflictsInTasks = 0;
    int ChangesInDetails = 0;
    int ConflictsInDetails = 0;
};

} // namespace records
