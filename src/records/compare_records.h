/*
 * Holds the rows of a comparison as plain value types: apart from the equality of a logic line's
 * column texts, they carry data and no logic of their own. Raw values and the texts made for
 * display, whose names end in _toShow, stand side by side, and nothing here derives one from the
 * other, so code that changes a value must refresh its text too. The types share no base class;
 * code written over several of them relies on members being spelled alike. Numbers, flags and
 * enums have initialisers, so a new row starts at zero, false or a neutral enum value.
 */
#pragma once
// Comparison display rows that a project slot keeps with it (the results of comparing a
// side against the ancestor), the program-name lookup of a side, and the logic-line columns.
// Every row carries its change mark (vMode), the mark shown, its colour, a blank-filler flag
// and the position of its item in the side's flat array.

#include "records/operation_records.h"
#include "records/record_enums.h"
#include "records/record_members.h"

#include <QChar>
#include <QString>
#include <QtGlobal>
#include <pugixml.hpp>

namespace records {

// The thirteen column texts of one displayed logic line.
struct TLogicLineColumn
{
    RECORD_MEMBERS_MADE_ONCE(TLogicLineColumn);
    // Compares all thirteen texts and stays complete if a column is added. QString treats a null
    // and an empty text as equal, so a column never filled matches one filled with nothing.
    bool operator==(const TLogicLineColumn &) const = default;

    QString Column1;
    QString Column2;
    QString Column3;
    QString Column4;
    QString Column5;
    QString Column6;
    QString Column7;
    QString Column8;
    QString Column9;
    QString Column10;
    QString Column11;
    QString Column12;
    QString Column13;
};

// Has no equality operator, like the other row types below, so two rows have to be compared by
// chosen fields. That keeps display state such as colour and tree node from counting as a
// difference unless the comparing code asks for it.
struct TPrgTaskExpressions_Array
{
    int Level = 0;
    QString Expression;
    // Separate from Expression: a change to one does not reach the other.
    QString Display_Expression;
    // Null until the row is given a node, so test it before use. A copied row holds the same
    // reference, not a node of its own.
    TreeNodeRef NodePointer = nullptr;
    int Program_ID = 0;
    int Task_ID = 0;
    int ExprID = 0;
    QString vMode_toShow;
    QString vMode;
    RgbColor LineBGColor = 0;
    bool BlankLine = false;
    int FlowISN = 0;
    int IndexToData = 0;
    // A pugixml node is a light handle into a document that the row does not own. Copying the row
    // copies the handle, not the XML, and the document must outlive every row that points into it.
    // A row without XML holds an empty node, which tests as false.
    pugi::xml_node XMLNode;
    // The one row type here that also names a side. It starts at csNone, apart from vMode, so
    // setting the mark does not set the side.
    TChangeSide ChangeSide = csNone;
};

// Settings such as PDF, PrintPreview or FlipLines are texts and not flags, so an empty text,
// meaning nothing was filled in, stays distinct from any value that was. Compare them as texts:
// having some content does not by itself mean on.
struct TcodeView_PrgTaskIOFile_Array
{
    int Level = 0;
    QString Display_text;
    TreeNodeRef NodePointer = nullptr;
    int Program_ID = 0;
    int Task_ID = 0;
    int IOFileID = 0;
    QString IOFileName;
    QString Media;
    QString Printer;
    QString Access;
    QString Format;
    QString ExpVar;
    QString PDlg;
    int Rows = 0;
    QString PaperSize;
    // The header form takes two numbers and a text: the task, the form and what is shown for them.
    // The footer form below repeats the pattern, so a change to how one is filled usually concerns
    // both.
    int PageHeaderFormDefinitionTask = 0;
    int PageHeaderForm = 0;
    QString PageHeaderForm_toShow;
    int PageFooterFormDefinitionTask = 0;
    int PageFooterForm = 0;
    QString PageFooterForm_toShow;
    // Starts at 0 and not 1, so an unfilled row does not look like one that asks for a single
    // copy.
    int Copies = 0;
    int Copies_Expression = 0;
    QString Orientation;
    QString PDF;
    QString PrintPreview;
    int IONameToUse = 0;
    int CharacterSetToUse = 0;
    QString VisualToLogicalTranslation;
    QString FlipLines;
    QString DocumentOpenPassword;
    QString ChangePermissionPassword;
    QString Printing;
    QString ContentCopying;
    QString Changes;
    QString PageLayout;
    QString vMode_toShow;
    QString vMode;
    RgbColor LineBGColor = 0;
    bool BlankLine = false;
    int FlowISN = 0;
    int IndexToData = 0;
    pugi::xml_node XMLNode;
};

// The trigger is spread over TriggerType, its shown text and the number in Trigger. They are
// independent members, so a row builder has to fill each one it needs.
struct TcodeView_PrgTaskEvent_Array
{
    int Level = 0;
    QString Display_text;
    TreeNodeRef NodePointer = nullptr;
    int Program_ID = 0;
    int Task_ID = 0;
    int EventID = 0;
    QString EventDescription;
    QString TriggerType;
    QString TriggerType_toShow;
    int Trigger = 0;
    QString Parameters;
    QString ForceExit;
    // Not worked out from Parameters, and nothing here checks one against the other.
    int ArgsNo = 0;
    QString PublicName;
    QString Expose;
    QString Comment;
    RgbColor LineBGColor = 0;
    bool BlankLine = false;
    int FlowISN = 0;
    QString vMode_toShow;
    QString vMode;
    int IndexToData = 0;
    pugi::xml_node XMLNode;
};

struct TcodeView_PrgTaskSort_Array
{
    int Level = 0;
    QString Display_text;
    TreeNodeRef NodePointer = nullptr;
    int Program_ID = 0;
    int Task_ID = 0;
    int SegmentID = 0;
    int Variable_ID = 0;
    QString Var_Real;
    QString Variable_AA;
    // What the sort section shows: the variable's name and the direction's word.
    QString VariableName_toShow;
    QString Direction_toShow;
    int Size = 0;
    // The value behind Direction_toShow. Keeping both lets the shown word change without altering
    // what is compared.
    QString Direction;
    RgbColor LineBGColor = 0;
    bool BlankLine = false;
    int FlowISN = 0;
    QString vMode_toShow;
    QString vMode;
    int IndexToData = 0;
    pugi::xml_node XMLNode;
};

// The variable is held as a number and as several texts, and the range as a number in Range_Exp
// with texts beside it. A text left empty says nothing about the number, which has to be tested
// against 0 on its own.
struct TCodeView_PrgTaskRangeVariable_Array
{
    int Level = 0;
    QString Display_text;
    TDataType DataType = dtUndefined;
    TreeNodeRef NodePointer = nullptr;
    int Program_ID = 0;
    int Task_ID = 0;
    int SegmentID = 0;
    int Variable_ID = 0;
    QString Var_Real;
    QString Variable_AA;
    QString Variable_Name;
    QString Mode;
    int Range_Exp = 0;
    QString Range_Exp_details;
    QString Range_Display_Mode;
    QString Range_Display_Expr;
    RgbColor LineBGColor = 0;
    bool BlankLine = false;
    int FlowISN = 0;
    QString vMode_toShow;
    QString vMode;
    int IndexToData = 0;
    pugi::xml_node XMLNode;
};

// Holds one name and one value, so a range with three settings takes three rows. Level and the ids
// must be filled in each of them, since a row does not refer to its neighbours.
struct TCodeView_PrgTaskRange_Array
{
    int Level = 0;
    TDataType DataType = dtUndefined;
    int Program_ID = 0;
    int Task_ID = 0;
    QString PropName;
    QString PropValue;
    int PropertyType = 0;
    int PropertyIndex = 0;
    TreeNodeRef NodePointer = nullptr;
    QString vMode;
    RgbColor LineBGColor = 0;
    bool MultiLine = false;
    int VariableISN = 0;
    int VariableParentISN = 0;
    // Stays 0 until set; turning MultiLine on does not give the row a height.
    int NodeHeight = 0;
    bool BlankLine = false;
    int FlowISN = 0;
    QString vMode_toShow;
    int IndexToData = 0;
    pugi::xml_node XMLNode;
};

// Four numbers can name the table: TableID, Table_v10ID and two for the component. All are plain
// int, so the compiler does not notice when one is passed in place of another.
struct TCodeView_PrgTaskDBTable_Array
{
    int Level = 0;
    QString Display_text;
    TreeNodeRef NodePointer = nullptr;
    int Program_ID = 0;
    int Task_ID = 0;
    int SeqNo = 0;
    QString TaskMagicID;
    QString TaskName;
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
    RgbColor LineBGColor = 0;
    bool BlankLine = false;
    int FlowISN = 0;
    int IndexToData = 0;
    QString vMode_toShow;
    QString vMode;
    int Table_v10ID = 0;
    int Table_Magic_Component_ID = 0;
    int Table_Magic_Component_v10_ID = 0;
    // Independent of IsJSON: both are false in a new row, so a table that is not XML must not be
    // taken for JSON without testing the second flag.
    bool IsXML = false;
    bool IsJSON = false;
    pugi::xml_node XMLNode;
};

// One type serves both name and value rows and argument rows. ArgumentType starts at sqNone and
// Arg_ID at 0, so a row that is no argument can leave them alone.
struct TSQLCommand_array
{
    int Program_ID = 0;
    int Task_ID = 0;
    int Level = 0;
    QString PropName;
    QString PropValue;
    int Arg_ID = 0;
    TDirectSQLItem ArgumentType = sqNone;
    QString Display_text;
    TreeNodeRef NodePointer = nullptr;
    // A byte and not a bool, so it can hold more than 0 and 1; test it against 0 and not against
    // 1.
    quint8 BoldFont = 0;
    QString vMode_toShow;
    QString vMode;
    RgbColor LineBGColor = 0;
    bool BlankLine = false;
    int FlowISN = 0;
    int IndexToData = 0;
    bool CompareISNs = false;
    int FieldISN = 0;
    int ParentISN = 0;
    int ExprISN = 0;
    bool MultiLine = false;
    int NodeHeight = 0;
    pugi::xml_node XMLNode;
};

// One row of a property list.
struct TCompareProperty
{
    int Level = 0;
    // IsHeader and Header further down are separate flags with no link to this one. Code that sets
    // or tests one must not assume that the others follow.
    bool SectionHeader = false;
    int ParentControlModelNameID = 0;
    QString PropName;
    QString PropValue;
    int PropertyNameID = 0;
    int PropertyType = 0;
    int PropertyIndex = 0;
    TreeNodeRef NodePointer = nullptr;
    RgbColor LineBGColor = 0;
    bool BlankLine = false;
    int FlowISN = 0;
    int ExprID = 0;
    int ExprISN = 0;
    QString Expression;
    int Parent = 0;
    int ProgramID = 0;
    int TaskID = 0;
    int DataSourceID = 0;
    int IndexID = 0;
    int Display_ID = 0;
    int TableID = 0;
    int ColumnID = 0;
    QString PropName_toShow;
    // A value can exist in three forms: PropValue, this text for the screen and
    // PropValueForCompare. Choose the form by purpose, since they may differ within one row.
    QString PropValue_toShow;
    QString Expression_toShow;
    QString PropValueForCompare;
    // Filling PropValueForCompare does not turn this on; the row builder has to set both.
    bool ComparePropValueForCompare = false;
    QString vMode_toShow;
    QString vMode;
    int IndexToData = 0;
    bool LineToSelect = false;
    bool ApplicableInThisTask = false;
    int MagicComponentID = 0;
    int MagicComponent_v10ID = 0;
    bool IsHeader = false;
    int SourceTable = 0;
    int SourceTable_MagicComponent = 0;
    QString Trigger_Type;
    bool SkipCoverting_PropValue_toShow = false;
    int MType = 0;
    QString Category;
    bool Header = false;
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

// One displayed line of a task's data view or logic. It has no IndexToData:
// Operation_Index and Break_Level_index take its place.
struct TCodeView_Logic
{
    // Line type, operation and variable are told by enums that start at otNone, vtNone and itNone,
    // so a heading or filler line can leave them as they are.
    int Level = 0;
    int Program_ID = 0;
    int Task_ID = 0;
    int Break_Level_index = 0;
    QString Break_Level;
    QString Break_Level_level;
    QString Break_Level_typ;
    int Break_Level_ID = 0;
    QString TXT;
    int FieldID = 0;
    int Operation_ID = 0;
    TOperationType OpType = otNone;
    TVariableType VariableType = vtNone;
    TOpInvokeType OpInvokeType = itNone;
    int Operation_Index = 0;
    QString Display_text;
    TreeNodeRef NodePointer = nullptr;
    // Held by value, so each line owns its thirteen texts, and two lines' columns can be compared
    // in one step with the equality defined above.
    TLogicLineColumn Columns;
    int IndentNo = 0;
    // Display state stored in the row itself: a copied line takes its mark and HotTrackColumn
    // along, so reset them if the copy should start plain.
    bool Marked = false;
    int HotTrackColumn = 0;
    bool isVirtualAParameter = false;
    QChar Select_Mode;
    bool DisabledOperation = false;
    int FieldISN = 0;
    int TableISN = 0;
    int TableComponentID = 0;
    int Key_ISN = 0;
    RgbColor LineBGColor = 0;
    bool BlankLine = false;
    int FlowISN = 0;
    QString vMode_toShow;
    QString vMode;
    pugi::xml_node XMLNode;
    bool Processed = false;
    TEvent_Handler EventHandler;
    bool LogicUnitHeader = false;
    bool HasArguments = false;
    // A number here, while events, arguments, columns and indexes keep Comment as text; code
    // shared between row types cannot treat the member alike.
    int Comment = 0;
    QString ParametersInfo;
};

// Carries ids for several places an argument can belong to: a break level, an operation, an event
// or a menu entry. Those not filled stay 0, so look for the ids that are set before following one.
struct TCodeView_Argument
{
    int Level = 0;
    QString Operation_Type;
    QString Operation_SubType;
    int Program_ID = 0;
    int Task_ID = 0;
    int Break_Level_ID = 0;
    int Operation_ID = 0;
    int EventID = 0;
    int MainMenuID = 0;
    int MenuEntryID = 0;
    int Arg_ID = 0;
    QString Arg_Name;
    QString Arg_Var;
    int Arg_Expr_ID = 0;
    QString Arg_Skip;
    QString Arg_Description;
    QString Arg_ExternalType;
    QString Arg_Picture;
    QString Arg_Attribute;
    int Arg_ModelISN = 0;
    int Arg_ModelCompISN = 0;
    QString DotNetType;
    bool DotNetReference = false;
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
    QString Comment;
};

// Has no IndexToData, so code that uses that member to get from a row to its item cannot take this
// type. The ids are also spelled ProgramID and TaskID here, without the underscore used in many
// other rows.
struct TCompareTask
{
    int Level = 0;
    int ProgramID = 0;
    int TaskID = 0;
    QString TaskMagicID;
    QString TaskName;
    QString TaskType;
    TreeNodeRef NodePointer = nullptr;
    QString vMode;
    RgbColor LineBGColor = 0;
    bool BlankLine = false;
    int FlowISN = 0;
    QString vMode_toShow;
    pugi::xml_node XMLNode;
};

struct TForm_Array
{
    int Level = 0;
    int Program_ID = 0;
    int Task_ID = 0;
    QString TaskName;
    int FormIndex = 0;
    int Display_ID = 0;
    QString FormName;
    QString FormClass;
    QString FormArea;
    QString FormModel;
    QString FormInterfaceType;
    TreeNodeRef NodePointer = nullptr;
    bool LineToSelect = false;
    RgbColor LineBGColor = 0;
    bool BlankLine = false;
    int FlowISN = 0;
    QString vMode_toShow;
    QString vMode;
    int IndexToData = 0;
    // Apart from vMode: a form can carry no mark of its own and still have changes among its
    // details, so test both before treating it as unchanged.
    bool HasChangedDetails = false;
    // Not the same as BlankLine, which marks a filler: this one can be set on a row that stands
    // for a real form.
    bool EmptyForm = false;
    pugi::xml_node XMLNode;
    int TableISN = 0;
};

// Serves for controls and for their property rows alike, so many members stay at their defaults in
// any one row. It has no XMLNode; what is needed from the XML must be copied into the row when it
// is built.
struct TCompareFormItem
{
    int Level = 0;
    int Program_ID = 0;
    int Task_ID = 0;
    int Display_ID = 0;
    // Not to be confused with IndexToData below: the two are set separately and may hold different
    // numbers.
    int Index = 0;
    QString Control_type;
    QString Control_name;
    QString Name;
    QString Typ;
    QString Picture;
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
    int IndexToData = 0;
    TreeNodeRef NodePointer = nullptr;
    bool LineToSelect = false;
    RgbColor LineBGColor = 0;
    bool BlankLine = false;
    int FlowISN = 0;
    QString vMode_toShow;
    QString vMode;
    QString vDataSource;
    QString vColumn;
    QString PropName;
    QString PropValue;
    int Magic_Component_ID = 0;
    QString PropValueForCompare;
    bool ComparePropValueForCompare = false;
    int Expression = 0;
    int Parent = 0;
    // The control's text (lines built from a painted form).
    QString Display_Text;
    // What the form comparison shows of a property row.
    QString PropName_toShow;
    QString PropValue_toShow;
    QString Expression_toShow;
};

// Has neither an XMLNode nor shown forms of PropName and PropValue, only the form for comparing,
// so a change made to those two for display would change the data as well.
struct TFormProperty
{
    int Level = 0;
    int Program_ID = 0;
    int Task_ID = 0;
    int Display_ID = 0;
    QString PropName;
    QString PropValue;
    int Expression = 0;
    QString PropValueForCompare;
    bool ComparePropValueForCompare = false;
    int Index = 0;
    int IndexToData = 0;
    TreeNodeRef NodePointer = nullptr;
    bool LineToSelect = false;
    RgbColor LineBGColor = 0;
    bool BlankLine = false;
    int FlowISN = 0;
    QString vMode_toShow;
    QString vMode;
    QString vDataSource;
    QString vColumn;
    int PropertyNameID = 0;
    int Magic_Component_ID = 0;
};

struct TCompareTag
{
    int Level = 0;
    int Program_ID = 0;
    int Task_ID = 0;
    int Display_ID = 0;
    int TagNo = 0;
    QString Tag_Name;
    // A number, like Tag_Expr and Tag_Picture_Expr. Each of the three has its own _toShow text
    // below, which stays as it was when the number changes.
    int Tag_Name_Exp = 0;
    int Tag_ISN = 0;
    int Tag_Expr = 0;
    QString Tag_Picture;
    int Tag_Picture_Expr = 0;
    QString Field_Name;
    int Virtual_ID = 0;
    int Table_ID = 0;
    int Table_Field_ISN = 0;
    int v10_ParentID = 0;
    int v10_VariableID = 0;
    int IndexToData = 0;
    // What the form comparison shows of a tag.
    QString Tag_Name_toShow;
    QString Tag_Name_Exp_toShow;
    QString Tag_Expr_toShow;
    QString Tag_Picture_Expr_toShow;
    QString VariableAA;
    TreeNodeRef NodePointer = nullptr;
    bool LineToSelect = false;
    RgbColor LineBGColor = 0;
    bool BlankLine = false;
    int FlowISN = 0;
    QString vMode_toShow;
    QString vMode;
    pugi::xml_node XMLNode;
};

struct TColumn
{
    int Level = 0;
    int TableID = 0;
    int ColumnID = 0;
    QString Name;
    int Model = 0;
    int Magic_Component_ID = 0;
    // The column's model as the compare program's trees show it (set after the comparison).
    QString Model_Name_toShow;
    QString Attribute;
    QString Picture;
    QString Comment;
    TreeNodeRef NodePointer = nullptr;
    // Spelled LineBgColor from this type on, where the rows above have LineBGColor. A template
    // that sets the colour has to allow for both spellings.
    RgbColor LineBgColor = 0;
    bool BlankLine = false;
    int FlowISN = 0;
    QString vMode_toShow;
    QString vMode;
    int IndexToData = 0;
    // Plays the part that HasChangedDetails has in forms, indexes and foreign keys, under another
    // name.
    bool HasChangedProperties = false;
    pugi::xml_node XMLNode;
};

// Carries TableID with IndexID, so rows of different tables can stand in one list and still be
// told apart.
struct TIndex
{
    int Level = 0;
    int TableID = 0;
    int IndexID = 0;
    QString Name;
    QString IndexType;
    // A text and not a flag: an empty one means only that nothing was filled in.
    QString Primary;
    QString Comment;
    TreeNodeRef NodePointer = nullptr;
    RgbColor LineBgColor = 0;
    bool BlankLine = false;
    int FlowISN = 0;
    QString vMode_toShow;
    QString vMode;
    int IndexToData = 0;
    bool HasChangedDetails = false;
    pugi::xml_node XMLNode;
};

struct TForeignKey
{
    int Level = 0;
    int TableID = 0;
    int FIndexID = 0;
    QString Name;
    // The table and the key referred to are each held as an ISN, an ID and a name. The ISN and the
    // ID are separate numbers, so a lookup by one must not be fed the other.
    int Referenced_Table_ISN = 0;
    int Referenced_Table_ID = 0;
    QString Referenced_Table_Name;
    int Referenced_Key_ISN = 0;
    int Referenced_Key_ID = 0;
    QString Referenced_Key_Name;
    int Magic_Component_ID = 0;
    QString Comment;
    // Starts as the null character, which is neither a letter nor a blank; isNull tells an
    // unfilled row from a filled one.
    QChar CreateInDB;
    TreeNodeRef NodePointer = nullptr;
    RgbColor LineBgColor = 0;
    bool BlankLine = false;
    int FlowISN = 0;
    QString vMode_toShow;
    QString vMode;
    int IndexToData = 0;
    bool HasChangedDetails = false;
    pugi::xml_node XMLNode;
};

// One program of a side: name, number, ISN, task type, last update and public name.
struct TProgramNameLookup
{
    QString ProgramName;
    int ProgramID = 0;
    int ProgramISN = 0;
    // A single character here but a text in the two program row types below. Converting an
    // unfilled one to QString gives a text of length 1 holding the null character, not an empty
    // text.
    QChar TaskType;
    QString LastUpdate;
    // Read by the compare program's lookups by public name; the merge program leaves it unread.
    QString PublicName;
};

// Kept in a slot for the compare program's column views; the merge program never fills it,
// so it carries no fields here.
struct TSelectedTableField
{
};

// One program of a side's single-program list.
struct TSinglePrg
{
    // The list is flat: the row has no Level and no tree node, unlike the lines of the programs
    // tree below.
    int ProgramID = 0;
    QString ProgramName;
    int ISN = 0;
    QString TaskType;
    int FlowISN = 0; // the program's id in the outline, also the number of its file
    RgbColor LineBgColor = 0;
    bool BlankLine = false;
    QString vMode_toShow;
    QString vMode;
    int IndexToData = 0;
    QString LastUpdate;
};

// One line of a side's programs tree: a program (level 0) or one of its tasks (its nesting
// depth from 1).
struct TProgram_Array
{
    int Level = 0;
    int Program_ID = 0;
    // Stays 0 in a row where no task is set, but Level is what tells a program from a task: a task
    // directly under its program has level 1 and a task inside that one level 2.
    int Task_ID = 0;
    QString Display_Text;
    QString TaskType;
    TreeNodeRef NodePointer = nullptr;
    RgbColor LineBgColor = 0;
    bool BlankLine = false;
    int FlowISN = 0;
    QString vMode_toShow;
    QString vMode;
    int IndexToData = 0;
    int FlowISN_Program = 0;
    // This and the next two flags record what has been done with the line so far. They start false
    // and are copied with the row, so a row reused for another program needs them cleared.
    bool HeaderMarkedForChangedSubs = false;
    bool SingleCompare_AlreadyCompared = false;
    bool AlreadyLoaded = false;
    QString LastUpdate;
    pugi::xml_node XMLNode;
};

// One shown line of a supporting XML file compared as indented text.
struct TXMLTextLine
{
    // Holds its text outright, with no XMLNode, IndexToData or FlowISN, so a line cannot be traced
    // back to an XML element through its members.
    int Level = 0;
    QString Text;
    QString vMode; // "C" for a changed line
    TreeNodeRef NodePointer = nullptr;
    RgbColor LineBgColor = 0;
    bool BlankLine = false;
};

} // namespace records
