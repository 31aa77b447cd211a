/*
 * Holds the in-memory rows into which a project's programs, tasks and task sections are read, for
 * the compare and merge programs to work on. The rows are plain data without behaviour: they refer
 * to one another by number, not by pointer. Section rows repeat Program_ID and Task_ID, and a
 * further number such as Field_ID or Event_ID tells apart the rows of one task. Rows with an
 * XMLNode also lead back to the XML element they are tied to. Numbers start at zero, flags at
 * false and texts empty, so a reader need only set what it finds.
 */
#pragma once
// Rows of programs and tasks and of the task sections that are not logic lines or forms:
// sort, ranges, data view tables, variables, I/O devices, direct SQL, expressions and events.

#include "records/pooled_text.h"
#include "records/record_enums.h"
#include "records/record_members.h"

#include <QChar>
#include <QString>
#include <QtGlobal>
#include <pugixml.hpp>

namespace records {

// The program level of one program; element 0 of a side's programs is not used.
struct TProgram
{
    // Because these constructors are declared here and defaulted in another source, TProgram{}
    // runs the constructor without zeroing the memory first. A new int or bool therefore needs its
    // own initialiser, or it starts with an arbitrary value. The record is also no aggregate, so
    // it cannot be filled from a braced list of values. A record that uses this macro needs a
    // matching RECORD_MEMBERS_DEFINED, otherwise its users fail to link.
    RECORD_MEMBERS_MADE_ONCE(TProgram);

    // Task and section rows carry this same number, which is how they are matched to their
    // program.
    int Program_ID = 0;
    QString Name;
    QString Public_Name;
    int Right_Query = 0;
    int Right_Query_Comp_ID = 0;
    int Right_Modify = 0;
    int Right_Modify_Comp_ID = 0;
    int Right_Delete = 0;
    int Right_Delete_Comp_ID = 0;
    int Right_Execute = 0;
    int Right_Execute_Comp_ID = 0;
    // A default QChar is the null character U+0000, not a space or a letter. A one-letter setting
    // that was not read thus differs from one that was read as 'N', and code that tests these
    // fields has three cases to think of, not two.
    QChar SQL;
    QChar SQL_WHERE_EXIST;
    int Magic_SQL_Expr = 0;
    // A number here, while TDirect_SQL, TEvent and TEventArgument hold their Comment as text, so
    // code shared between the records cannot treat the two alike.
    int Comment = 0;
    QString Folder;
    QChar Task_Type;
    QString Initial_Mode;
    QString End_Task_Cnd;
    QChar Evaluate_Cnd;
    QString Allow_Events;
    int Return_Value = 0;
    int Main_Table = 0;
    int Main_Table_Magic_Component_ID = 0;
    int Key_ISN = 0;
    int Key_Expression = 0;
    QString Selection_Table;
    QChar Resident_Task;
    int Main_display = 0;
    QChar Transaction_Mode;
    QChar Transaction_Begin;
    QChar Locking_Strategy;
    QChar Cache_strategy;
    QChar Error_Behavior_Strategy;
    QString Force_Record_Delete;
    QString Allow_Options;
    QString Allow_Modify;
    QString Allow_Create;
    QString Allow_Delete;
    QString Allow_Query;
    QString Allow_Locate;
    QString Allow_Range;
    bool Main_Program = false;
    QString Allow_Index_Change;
    QString Allow_Sorting;
    QString Allow_IOFiles;
    QString Allow_Index_Optim;
    QString Allow_Locate_In_Query;
    QString Allow_Print_Data;
    QString Open_Task_Window;
    QString Close_Task_Window;
    QString Foreground_Window;
    QString Refresh_Task_Window;
    QString Record_Event_Interval;
    int Form_Records = 0;
    QString Cycle_Record_Main;
    QString Confirm_Update;
    QString Confirm_Cancel;
    QString Force_Record_Suffix;
    // A separate field from Force_Record_Delete, one letter apart and of the same type, so the
    // compiler does not notice when one is used for the other. TTask has the same pair.
    QString Force_Record_Delere;
    bool Parameters_Defined = false;
    bool Is_Empty_Program = false;
    QString Update_Date;
    QString Update_Time;
    int Range_Expr = 0;
    QChar Range_Dir;
    int Locate_Expr = 0;
    QChar Locate_Dir;
    int Position_Expr = 0;
    QChar Position_Usage;
    QChar Sort_Type;
    int v10_ID = 0;
    int ISN_2 = 0;
    QString TaskID_Property;
    QString IconFileName;
    QString PreloadView;
    QChar ParallelExecution;
    QChar InitiateMainProgram;
    QChar CopyGlobalParameters;
    QChar SingleInstance;
    QString KeepCreatedContext;
    int ChunkSizeExpression = 0;
    bool Has_RMCompatible_Unit = false;
    bool SkipThisProgramInUnusedObjects = false;
    bool InMenus = false;
    QString MainTable_ChangedName;
    QString AllowEmptyDataview;
    int SqlWhereExpr = 0;
    QChar External_Call;
    // Copying a program row copies only this address, so both copies then refer to the same node.
    // The record neither creates nor frees it.
    TreeNodeRef NodePointer = nullptr;
    int Main_Table_v10_ID = 0;
    QChar Offline;
    QChar Interactive;
    QString RangeWindowComment;
    QString CloseOpenTasks;
    QString RunProjectAs;
    QString Headers;
    int Headers_ParentISN = 0;
    int Headers_VariableISN = 0;
    QString RouteName;
    QString RouteParameters;
    QString ExitURL;
    int HyperlinkType = 0;
    QString HyperlinkApp;
    int HyperlinkAppExpr = 0;
    QString HyperlinkPublicName;
    int HyperlinkPublicNameExpr = 0;
    QString HyperlinkDestFrame;
    int HyperlinkDestFramExpr = 0;
    int DataviewResultSetLimit = 0;
    // From the program file's version, for the compare program: the version text, whether its
    // references name objects by unique ISNs, and whether it was written by 13.20 or later.
    QString SourceVersion;
    // Both flags start as false, so a row whose version has not been looked at reads the same as
    // one from an older program file. Set them together with SourceVersion before anything depends
    // on them.
    bool HasUniqueISN = false;
    bool XPA32OrHigherVersion = false;
};

// One subtask of a program (the program level itself is its TProgram row).
struct TTask
{
    RECORD_MEMBERS_MADE_ONCE(TTask);

    int Program_ID = 0;
    // The parent is given by number, so the task tree is rebuilt by looking up the row with that
    // Task_ID in the same program. A change to task numbers has to be carried into this field as
    // well as into the section rows.
    int UpTask_ID = 0;
    int Task_No = 0;
    int Task_ID = 0;
    // Texts are mostly PooledText here but QString in TProgram, and some settings differ further:
    // Resident_Task and Transaction_Mode are a QChar there and a PooledText here. Code that treats
    // the program level and its subtasks alike must allow for both types.
    PooledText Name;
    PooledText PUBQRY;
    PooledText PUBMDF;
    PooledText PUBDEL;
    PooledText PUBEXE;
    PooledText SQL;
    QChar SQL_WHERE_EXIST;
    int Magic_SQL_Expr = 0;
    int Comment = 0;
    QChar Task_Type;
    PooledText Initial_Mode;
    PooledText End_Task_Cnd;
    QChar Evaluate_Cnd;
    PooledText Allow_Events;
    int Return_Value = 0;
    int Main_Table = 0;
    int Main_Table_Magic_Component_ID = 0;
    int Key_ISN = 0;
    int Key_Expression = 0;
    PooledText Selection_Table;
    PooledText Resident_Task;
    int Main_display = 0;
    PooledText Transaction_Mode;
    PooledText Transaction_Begin;
    PooledText Locking_Strategy;
    PooledText Cache_strategy;
    PooledText Force_Record_Delete;
    QChar Error_Behavior_Strategy;
    PooledText Allow_Options;
    PooledText Allow_Modify;
    PooledText Allow_Create;
    PooledText Allow_Delete;
    PooledText Allow_Query;
    PooledText Allow_Locate;
    PooledText Allow_Range;
    int FormCountStart = 0;
    int IOFileCountStart = 0;
    PooledText Allow_Index_Change;
    PooledText Allow_Sorting;
    PooledText Allow_IOFiles;
    PooledText Allow_Index_Optim;
    PooledText Allow_Locate_In_Query;
    PooledText Allow_Print_Data;
    PooledText Open_Task_Window;
    PooledText Close_Task_Window;
    PooledText Foreground_Window;
    PooledText Refresh_Task_Window;
    PooledText Record_Event_Interval;
    int Form_Records = 0;
    PooledText Cycle_Record_Main;
    PooledText Confirm_Update;
    PooledText Confirm_Cancel;
    PooledText Force_Record_Suffix;
    PooledText Force_Record_Delere;
    bool Parameters_Defined = false;
    bool Is_Empty_Task = false;
    PooledText Update_Date;
    PooledText Update_Time;
    int Range_Expr = 0;
    QChar Range_Dir;
    int Locate_Expr = 0;
    QChar Locate_Dir;
    int Position_Expr = 0;
    QChar Position_Usage;
    QChar Sort_Type;
    int v10_ID = 0;
    PooledText TaskID_Property;
    PooledText IconFileName;
    PooledText PreloadView;
    QChar ParallelExecution;
    QChar InitiateMainProgram;
    QChar CopyGlobalParameters;
    QChar SingleInstance;
    PooledText KeepCreatedContext;
    int ChunkSizeExpression = 0;
    bool Has_RMCompatible_Unit = false;
    PooledText MainTable_ChangedName;
    PooledText AllowEmptyDataview;
    int SqlWhereExpr = 0;
    int Main_Table_v10_ID = 0;
    QChar Offline;
    QChar Interactive;
    // A pugixml node is a light handle that does not own its element. Copying the row copies the
    // handle, and the handle is valid only as long as the xml_document it came from is alive and
    // the element has not been removed. A default handle is null and tests as false. The same
    // holds for XMLNode in the other rows.
    pugi::xml_node XMLNode;
    PooledText RangeWindowComment;
    // The headers variable's letter name, as the compare program's task properties show it.
    PooledText Headers;
    int Headers_ParentISN = 0;
    int Headers_VariableISN = 0;
    PooledText RouteName;
    PooledText RouteParameters;
    PooledText ExitURL;
    int HyperlinkType = 0;
    PooledText HyperlinkApp;
    int HyperlinkAppExpr = 0;
    PooledText HyperlinkPublicName;
    int HyperlinkPublicNameExpr = 0;
    PooledText HyperlinkDestFrame;
    int HyperlinkDestFramExpr = 0;
    int DataviewResultSetLimit = 0;
};

// The sub-tree of a task: task numbers Task_ID to Max_Sub_Task_ID.
struct TSub_Task
{
    int Program_ID = 0;
    int Task_ID = 0;
    // The range includes both ends, so a membership test is two comparisons. If task 4 has the
    // children 5 and 6, and 6 has the child 7, the row is 4 to 7, and the row for task 6 is 6 to
    // 7. A task without subtasks has both numbers equal. This works only while tasks are numbered
    // depth first, with each task's descendants directly after it.
    int Max_Sub_Task_ID = 0;
};

// One segment of a task's sort. Segment_ID tells the segments of one task apart, and Variable_ID
// and the two texts after it identify the variable.
struct TSort_Variable
{
    RECORD_MEMBERS_MADE_ONCE(TSort_Variable);

    int Program_ID = 0;
    int Task_ID = 0;
    int Segment_ID = 0;
    int Variable_ID = 0;
    QString Var_Real;
    QString Variable_AA;
    int Size = 0;
    QString Direction;
    pugi::xml_node XMLNode;
};

// Source-table references; no reader appends rows to them.
struct TSource_Table
{
    int Model_ID = 0;
    int Table_ID = 0;
    int Field_ISN = 0;
    int Field_ID = 0;
    int Program_ID = 0;
    int Task_ID = 0;
    int Virtual_ID = 0;
    int Select_No = 0;
    int Display_ID = 0;
    int Display_Item_ID = 0;
    int ST_Table_ID = 0;
    int ST_Field_ISN = 0;
    int ST_Link_Field_ISN = 0;
    int ST_Key_ISN = 0;
    int ST_Magic_Component_ID = 0;
    // Name and type are both held as numbers here. The whole row consists of ints, so copying it
    // allocates nothing.
    int Control_name = 0;
    int Control_type = 0;
};

// Shares Program_ID, Task_ID, Display_ID and Table_ID with TSource_Table_Range_Fields, so those
// four numbers together relate a range row to its field rows.
struct TSource_Table_Ranges
{
    int Program_ID = 0;
    int Task_ID = 0;
    int Display_ID = 0;
    int Table_ID = 0;
    int Field_Range_Position = 0;
    int Field_Range_Count = 0;
};

// Carries the minimum and maximum as two separate expression numbers, so one bound can be set
// while the other stays at 0. Range_Field_Seq_No gives the place of the field within its range.
struct TSource_Table_Range_Fields
{
    int Program_ID = 0;
    int Task_ID = 0;
    int Display_ID = 0;
    int Display_Item_ID = 0;
    int Table_ID = 0;
    int Range_Field_Seq_No = 0;
    int Field_ISN = 0;
    int Min_Expression = 0;
    int Max_Expression = 0;
};

// Starts with the same columns as TSort_Variable, but ends in a mode and an expression number
// where the sort row has a size and a direction. They are separate types, so a row of one cannot
// be put into an array of the other.
struct TRange_Field
{
    RECORD_MEMBERS_MADE_ONCE(TRange_Field);

    int Program_ID = 0;
    int Task_ID = 0;
    int Segment_ID = 0;
    int Variable_ID = 0;
    QString Var_Real;
    QString Variable_AA;
    QString Mode;
    int Exp = 0;
    pugi::xml_node XMLNode;
};

// One data-view table of a task.
struct TDBTable
{
    RECORD_MEMBERS_MADE_ONCE(TDBTable);

    int Program_ID = 0;
    int Task_ID = 0;
    int DBTable_ID = 0;
    int Expression = 0;
    QString Access;
    QString Share;
    QString Open;
    QString Cache;
    int Magic_Component_ID = 0;
    int Magic_Component_v10_ID = 0;
    int Declaration_Index = 0;
    int IdentifyRowModifications = 0;
    int XMLVar_eDevID = 0;
    int XMLVar_Parent = 0;
    QString XMLVar_AA;
    int DBTable_v10ID = 0;
    int v10_ID = 0;
    pugi::xml_node XMLNode;
};

// One variable of a task.
struct TVirtual_Field
{
    RECORD_MEMBERS_MADE_ONCE(TVirtual_Field);

    int Program_ID = 0;
    int Task_ID = 0;
    int Field_ID = 0;
    int Field_AA_ID = 0;
    QString Field_Name;
    int ISN = 0;
    int FClassID = 0; // number in the side's variable field-type list
    int AttributeID = 0; // number in the side's variable attribute list
    int Model = 0;
    int Magic_Component_ID = 0;
    bool IS_Prm = false;
    int Param_ID = 0;
    int Comment = 0;
    QString Picture;
    int Cell_Model = 0;
    int Cell_Model_Magic_Component_ID = 0;
    // These nine flags are independent of one another: four kinds of display each have a plain and
    // a table flag, and the text-based kind has only one. Nothing in the record keeps two of them
    // from being set at once.
    bool BrowserStyle = false;
    bool BrowserTableStyle = false;
    bool GUIDisplayStyle = false;
    bool GUIDisplayTableStyle = false;
    bool RichClientStyle = false;
    bool RichClientTableStyle = false;
    bool GUIOutputStyle = false;
    bool GUIOutputTableStyle = false;
    bool TextBasedStyle = false;
    int v10_eDevID = 0;
    pugi::xml_node XMLNode;
};

// One property of a variable, found by Program_ID, Task_ID, Field_ID and Property_ID. Value is a
// PooledText here but a QString in the sub-property row.
struct TVirtual_Field_Property
{
    RECORD_MEMBERS_MADE_ONCE(TVirtual_Field_Property);

    int Program_ID = 0;
    int Task_ID = 0;
    int Field_ID = 0;
    int Property_ID = 0;
    PooledText Value;
    int Value_Type = 0;
    bool SubProperty = false;
    int Magic_Component_ID = 0;
    int Magic_Component_ID_For_Property = 0;
    int PropertyNameID = 0;
    // The model of a "Model" child, where the compare program keeps it on the property.
    int SubModel_ID = 0;
};

// Extends the key of TVirtual_Field_Property with Sub_Property_ID, so the first four numbers lead
// back to the property it belongs to.
struct TVirtual_Field_Sub_Property
{
    int Program_ID = 0;
    int Task_ID = 0;
    int Field_ID = 0;
    int Property_ID = 0;
    int Sub_Property_ID = 0;
    int PropertyNameID = 0;
    QString Value;
    int Value_Type = 0;
    int Magic_Component_ID = 0;
    int Model_ID = 0;
    // One byte wide, so it holds 0 to 255. A larger number would wrap without an error: 256 would
    // be stored as 0, the same as an unset field. PropertyNameID is a different field and a full
    // int.
    quint8 PropertyName = 0; // display-style number
    quint8 PropertyType = 0;
    int SourceTable = 0;
    int SourceTable_MagicComponent = 0;
};

// Property_ID and SubProperty_ID place the trigger at a property or sub-property. The variable's
// number is called Virtual_ID here, not Field_ID as in the property rows.
struct TVirtual_Trigger
{
    int Program_ID = 0;
    int Task_ID = 0;
    int Virtual_ID = 0;
    QString Trigger_Type;
    QString Trigger;
    int Trigger_User_Event_Definition_Task = 0;
    int Property_ID = 0;
    int SubProperty_ID = 0;
    int Magic_Component_ID = 0;
};

// One I/O device of a task.
struct TIOFile
{
    RECORD_MEMBERS_MADE_ONCE(TIOFile);

    int Program_ID = 0;
    int Task_ID = 0;
    int IOFile_ID = 0;
    QString Name;
    QString Media;
    QString Printer;
    QString Access;
    QString Format;
    // A text here, whereas Expression in TDBTable and in the SQL argument rows is a number.
    QString Expression;
    QString Field;
    QString PDialog;
    int Rows = 0;
    int PaperSize = 0;
    // A page form takes two numbers, the task that defines it and the form itself. Copy or
    // renumber them together, because the form number alone does not tell which task it belongs
    // to. The footer is stored the same way.
    int PageHeaderFormDefinitionTask = 0;
    int PageHeaderForm = 0;
    int PageFooterFormDefinitionTask = 0;
    int PageFooterForm = 0;
    int Copies = 0;
    int Copies_Expression = 0;
    QString Orientation;
    QString PDF;
    QString PrintPreview;
    int IONameToUse = 0;
    int CharacterSetToUse = 0;
    QString VisualToLogicalTranslation;
    QString FlipLines;
    int Comment = 0;
    int v10_ParentID = 0;
    int v10_VariableID = 0;
    int FlowISN = 0;
    // The PDF output's passwords and permissions, read by the compare program only.
    QString DocumentOpenPassword;
    QString ChangePermissionPassword;
    QString Printing;
    QString ContentCopying;
    QString Changes;
    QString PageLayout;
    int ISN = 0;
    pugi::xml_node XMLNode;
};

// Holds the statement and its databases but not its arguments, which are rows of their own with
// the same Program_ID and Task_ID.
struct TDirect_SQL
{
    int Program_ID = 0;
    int Task_ID = 0;
    QString Database;
    QString Result_Database;
    QString SQL_Statement;
    QString Return_Code;
    int v10_ReturnParentID = 0;
    int v10_ReturnVariableID = 0;
    pugi::xml_node XMLNode;
    QString Comment;
};

// Has the same members as TSQL_Output_Argument. The direction of an argument is given only by the
// type of its row, so code that mixes both in one list has to record it separately.
struct TSQL_Input_Argument
{
    int Program_ID = 0;
    int Task_ID = 0;
    int Arg_ID = 0;
    int Expression = 0;
    QString Arg_Var;
    int v10_ParentID = 0;
    int v10_VariableID = 0;
    pugi::xml_node XMLNode;
};

struct TSQL_Output_Argument
{
    int Program_ID = 0;
    int Task_ID = 0;
    int Arg_ID = 0;
    int Expression = 0;
    QString Arg_Var;
    int v10_ParentID = 0;
    int v10_VariableID = 0;
    pugi::xml_node XMLNode;
};

// The variable is given by the task that defines it together with its ISN, so Var_Definition_Task
// can differ from the Task_ID that the row itself belongs to.
struct TDBSQLWhere_Variables
{
    int Program_ID = 0;
    int Task_ID = 0;
    int ID = 0;
    int Code = 0;
    int Flags = 0;
    int Var_Definition_Task = 0;
    int Var_ISN = 0;
    QString Variable_AA;
    QString Str;
    int v10_VariableID = 0;
    int v10_ParentID = 0;
};

// Exp_ID is the number within the task, so an expression is found only by Program_ID, Task_ID and
// Exp_ID together. TProgIDX uses the same three numbers.
struct TExpression
{
    int Program_ID = 0;
    int Task_ID = 0;
    int Exp_ID = 0;
    QString Expression;
    int FlowISN = 0;
    pugi::xml_node XMLNode;
};

// One user event of a task.
struct TEvent
{
    RECORD_MEMBERS_MADE_ONCE(TEvent);

    int Program_ID = 0;
    int Task_ID = 0;
    int Event_ID = 0;
    QString Description;
    QString Trigger_Type;
    // Key, action, time and expression each have a field of their own beside the text in
    // Trigger_Type. The record does not clear the others when one is set, so code that changes the
    // kind of trigger has to reset them itself.
    int Trigger_Key = 0;
    int Trigger_Action = 0;
    int Trigger_Time = 0;
    int Trigger_Expression = 0;
    QString Force_Exit;
    QString Public_Name;
    bool Expose = false;
    QString Comment;
    int v10_ID = 0;
    // A stored count, separate from the TEventArgument rows. Nothing here keeps the two in step
    // when argument rows are added or dropped.
    int ParametersNo = 0;
    int FlowISN = 0;
    pugi::xml_node XMLNode;
};

// One parameter of a user event, related to its TEvent row by Program_ID, Task_ID and Event_ID.
struct TEventArgument
{
    int Program_ID = 0;
    int Task_ID = 0;
    int Event_ID = 0;
    int ParamID = 0;
    QString Name;
    int ModelID = 0;
    int Magic_Component_ID = 0;
    QString Attribute;
    QString Picture;
    QString Comment;
    int id = 0;
    pugi::xml_node XMLNode;
};

// Handler flow rows; the merge program leaves the array empty.
struct THandler_Flow
{
    int Program_ID = 0;
    int Task_ID = 0;
    int Break_ID = 0;
    QString Break_Level;
    int Operation_ID = 0;
    QString Operation_Name;
    int Flow_CND = 0;
};

// Select-program references; the merge program leaves the array empty.
struct TSelect_Program
{
    int Program_ID = 0;
    int Task_ID = 0;
    int Display_ID = 0;
};

// Program references of expressions; no reader of the merge program fills them.
struct TProgIDX
{
    int Program_ID = 0;
    int Task_ID = 0;
    int Exp_ID = 0;
    QString ProgName;
    bool ProgPublic = false;
};

} // namespace records
