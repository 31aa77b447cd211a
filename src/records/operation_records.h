#pragma once
// Rows of logic units and logic lines: one record per operation kind, each keyed by program,
// task, logic unit and line, with its generic properties.

#include "records/pooled_text.h"
#include "records/record_enums.h"
#include "records/record_members.h"

#include <QChar>
#include <QString>
#include <QtGlobal>
#include <pugixml.hpp>
#include <vector>

namespace records {

// One generic property of a logic operation. Every line of a program keeps its list for the
// whole merge, so the row holds only what is read back: the operation that owns the list says
// whose property it is, and the shown value is made from the stored one when it is shown
// (text::OperPropValueToShow). Values are a few flags and numbers over and over: pooled.
struct TOperProp
{
    int PropertyNameID = 0;
    PooledText PropertyValue;
};

// A reference kept by a Select line for recompilation.
struct TRecompileReference
{
    int Reference = 0;
    pugi::xml_node XMLNode;
};

// One logic unit.
struct TBreak_Level
{
    RECORD_MEMBERS_MADE_ONCE(TBreak_Level);

    // The fields are ordered so that the small ones fill the gaps between the texts: a side
    // keeps a row for every logic unit through the merge.
    int Program_ID = 0;
    int Task_ID = 0;
    int Break_Level_ID = 0;
    QChar Level;
    QChar Typ;
    int Display_ItemId_Control = 0;
    int Display = 0;
    PooledText reference;
    PooledText Pos;
    PooledText Length;
    QChar Scope;
    QChar Engine_dir;
    int Enabled = 0;
    PooledText Prop;
    PooledText Show_Msg;
    PooledText Wee_Len;
    PooledText Vir_Len;
    PooledText Prm_Len;
    int Comment = 0;
    int ReturnValueExpression = 0;
    PooledText TXT;
    int FieldID = 0;
    quint8 Disabled = 0;
    int Operation_ID = 0;
    int FlowISN = 0;
    pugi::xml_node XMLNode;
    PooledText ParametersInfo;
};

// The event that triggers a handler unit.
struct TEvent_Handler
{
    bool operator==(const TEvent_Handler &) const = default;

    int Program_ID = 0;
    int Task_ID = 0;
    int Break_ID = 0;
    int Event_Trigger_ID = 0;
    QChar Event_Type;
    int Event_Action = 0;
    int Key_Action = 0;
    int Error = 0;
    int Time = 0;
    int Expression = 0;
    QString Wait;
    QString GUID;
    QString EVNT_EVNT_ID;
    QString EVNT_EVNT_TXT;
    int User_Event = 0;
    int User_Event_Definition_Task = 0;
    int Magic_Component_ID = 0;
    int Magic_Component_v10_ID = 0;
    QString EventText;
    int v10_EventFieldID = 0;
    int v10_EventFieldParentID = 0;
    int v10_UserEventParentID = 0;
    int v10_UserEventID = 0;
    QString EventVariable;
};

struct TOperation_Select
{
    RECORD_MEMBERS_MADE_ONCE(TOperation_Select);

    int Program_ID = 0;
    int Task_ID = 0;
    int Break_ID = 0;
    int Operation_ID = 0;
    int Variable_AA_ID = 0;
    int ASS = 0;
    int Field_ISN = 0;
    // The small fields are placed where they fill the gaps between the larger ones: a side keeps
    // a row for every Select line through the merge.
    QChar Select_MOD;
    QChar IS_Prm;
    QChar Diff_Update;
    QChar Link_Type;
    // The "_DitIndexForToolkit" child: the position of the control that shows the variable on
    // the task's first form; 0 when absent.
    int DitIndexForToolkit = 0;
    int Flow_CND = 0;
    int Locate_Min = 0;
    int Locate_Max = 0;
    int Range_Min = 0;
    int Range_Max = 0;
    int FlowISN = 0;
    PooledText Changed_Name;
    int Table_ID = 0;
    int Table_ISN = 0;
    int Magic_Component_ID = 0;
    int Magic_Component_v10_ID = 0;
    int Index_ISN = 0;
    int v10_Field_ID = 0;
    int OperationLink_index = 0; // row in the same side's Operations_Link
    quint8 Disabled = 0;
    pugi::xml_node XMLNode;
    std::vector<TOperProp> Properties;
    pugi::xml_node ConnectedParameterAttrNode;
    PooledText DisplayName;
    PooledText ExposedToRoute;
    PooledText ExposedToClient;
    std::vector<TRecompileReference> INT_RCMP_INFO;
    std::vector<TRecompileReference> INT_DSP_INFO;
    std::vector<TRecompileReference> INT_DIT_INFO;
    std::vector<TRecompileReference> INT_OLESUBFORM_INFO;
    std::vector<TRecompileReference> INT_TABBING_ORDER_INFO;
};

struct TOperation_Remark
{
    int Program_ID = 0;
    int Task_ID = 0;
    int Break_ID = 0;
    int Operation_ID = 0;
    QString Remark;
    quint8 Disabled = 0;
    int FlowISN = 0;
    pugi::xml_node XMLNode;
};

struct TOperation_Update
{
    RECORD_MEMBERS_MADE_ONCE(TOperation_Update);

    // Ordered so that the small fields fill the gaps between the texts: a side keeps a row
    // for every Update line through the merge.
    int Program_ID = 0;
    int Task_ID = 0;
    int Break_ID = 0;
    int Operation_ID = 0;
    PooledText Break_Level;
    PooledText Field;
    int Expression = 0;
    QChar Abort;
    quint8 Disabled = 0;
    PooledText Update_MOD;
    int Flow_CND = 0;
    int v10_ParentID = 0;
    int v10_VariableID = 0;
    int FlowISN = 0;
    PooledText ForcedUpdate;
    PooledText Incremental;
    pugi::xml_node XMLNode;
    std::vector<TOperProp> Properties;
};

struct TOperation_Evaluate
{
    RECORD_MEMBERS_MADE_ONCE(TOperation_Evaluate);

    int Program_ID = 0;
    int Task_ID = 0;
    int Break_ID = 0;
    QString Break_Level;
    int Operation_ID = 0;
    int Expression = 0;
    QString Return;
    int Flow_CND = 0;
    int v10_ReturnParentID = 0;
    int v10_ReturnVariableID = 0;
    quint8 Disabled = 0;
    int FlowISN = 0;
    pugi::xml_node XMLNode;
    std::vector<TOperProp> Properties;
};

struct TOperation_Block
{
    RECORD_MEMBERS_MADE_ONCE(TOperation_Block);

    int Program_ID = 0;
    int Task_ID = 0;
    int Break_ID = 0;
    QString Break_Level;
    int Operation_ID = 0;
    int End_Blk = 0;
    QChar Mode;
    int End_ = 0;
    int Flow_CND = 0;
    int End_Block_Operation_ID = 0;
    quint8 Disabled = 0;
    quint8 Disabled_End_Block = 0;
    int FlowISN = 0;
    int End_Block_FlowISN = 0;
    pugi::xml_node XMLNode;
    pugi::xml_node XMLNode_End_Block;
    std::vector<TOperProp> Properties;
};

struct TOperation_Verify
{
    RECORD_MEMBERS_MADE_ONCE(TOperation_Verify);

    int Program_ID = 0;
    int Task_ID = 0;
    int Break_ID = 0;
    QString Break_Level;
    int Operation_ID = 0;
    int Expression = 0;
    QChar Mode;
    QChar Display;
    QString Text;
    int Flow_CND = 0;
    quint8 Disabled = 0;
    int FlowISN = 0;
    QChar Buttons;
    QString TitleTxt;
    QString DefaultButton;
    int DefaultButtonExp = 0;
    QChar AppendToErrorLog;
    QChar Image;
    int TitleExpr = 0;
    pugi::xml_node XMLNode;
    std::vector<TOperProp> Properties;
    QString ReturnValue;
    int v10_ReturnParentID = 0;
    int v10_ReturnVariableID = 0;
};

struct TOperation_Link
{
    RECORD_MEMBERS_MADE_ONCE(TOperation_Link);

    int Program_ID = 0;
    int Task_ID = 0;
    int Break_ID = 0;
    int Operation_ID = 0;
    int Table_ID = 0;
    int Key_ISN = 0;
    QChar Direction;
    int CLS = 0;
    int Views = 0;
    int View = 0;
    QChar Mode;
    QString Return_Value;
    QChar Evaluate_Condition;
    QString Validation;
    int Flow_CND = 0;
    int Magic_Component_ID = 0;
    int Magic_Component_v10_ID = 0;
    bool HasLocatedFields = false;
    bool HasRangedFields = false;
    int End_Link_Operation_ID = 0;
    int v10_ReturnParentID = 0;
    int v10_ReturnVariableID = 0;
    QString Table_Changed_Name;
    quint8 Disabled = 0;
    int FlowISN = 0;
    int End_Link_FlowISN = 0;
    int Table_v10ID = 0;
    pugi::xml_node XMLNode;
    std::vector<TOperProp> Properties;
    pugi::xml_node XMLNode_EndLink;
};

// A data-view source line.
struct TOperation_Declare
{
    RECORD_MEMBERS_MADE_ONCE(TOperation_Declare);

    int Program_ID = 0;
    int Task_ID = 0;
    int Break_ID = 0;
    int Operation_ID = 0;
    int Index_To_DBTables_Table_Declaration = 0; // row in the same side's DBTables
    int Table_ID = 0;
    int Magic_Component_ID = 0;
    int Magic_Component_v10_ID = 0;
    quint8 Disabled = 0;
    int FlowISN = 0;
    int Table_v10ID = 0;
    pugi::xml_node XMLNode;
    std::vector<TOperProp> Properties;
};

// A reference from the data view to a Select line.
struct TOperation_Reference
{
    int Program_ID = 0;
    int Task_ID = 0;
    int Break_ID = 0;
    QString Break_Level;
    int Operation_ID = 0;
    int Seq_No = 0;
    int FlowISN = 0;
};

// No reader of the merge program produces Exit lines; the array stays empty.
struct TOperation_Exit
{
    int Program_ID = 0;
    int Task_ID = 0;
    int Break_ID = 0;
    QString Break_Level;
    int Operation_ID = 0;
    int Expression = 0;
    QString Text;
    QChar Wait;
    int Show = 0;
    QString Return;
    int Flow_CND = 0;
    quint8 Disabled = 0;
    int FlowISN = 0;
    pugi::xml_node XMLNode;
    std::vector<TOperProp> Properties;
};

// No reader of the merge program produces Browse lines; the array stays empty.
struct TOperation_Browse
{
    int Program_ID = 0;
    int Task_ID = 0;
    int Break_ID = 0;
    QString Break_Level;
    int Operation_ID = 0;
    int Expression = 0;
    int Form = 0;
    QChar Mode;
    QChar Edit;
    int Flow_CND = 0;
    quint8 Disabled = 0;
    int FlowISN = 0;
    pugi::xml_node XMLNode;
    std::vector<TOperProp> Properties;
};

struct TOperation_Call_Task
{
    RECORD_MEMBERS_MADE_ONCE(TOperation_Call_Task);

    int Program_ID = 0;
    int Task_ID = 0;
    int Break_ID = 0;
    QString Break_Level;
    int Operation_ID = 0;
    QChar Mode;
    int Call_Object = 0;
    int Display = 0;
    QString Lock;
    QChar Wait;
    QString Return;
    QString Sync_Upade;
    QString Remote_Service;
    QString Remote_Program;
    QString Remote_File;
    QString WSDL_File_Name;
    QString Remote_Reason_Code;
    QString Remote_RetCode;
    QString Remote_Message_ID;
    QString Fault;
    int Remote_Priority = 0;
    QChar Call_CNV;
    int Flow_CND = 0;
    QString Flow_MOD;
    QString Flow_DIR;
    int Magic_Component_ID = 0;
    int Magic_Component_v10_ID = 0;
    int v10_ReturnParentID = 0;
    int v10_ReturnVariableID = 0;
    quint8 Disabled = 0;
    QString ReturnedContextID;
    int ReturnedContext_v10_ID = 0;
    int ReturnedContext_v10_ParentID = 0;
    int CabinetName_exp = 0;
    int ProgramName_exp = 0;
    int v10_Remote_RetCode_ID = 0;
    int v10_Remote_Reason_Code_Id = 0;
    int v10_Remote_Message_ID = 0;
    int v10_Remote_RetCode_ParentID = 0;
    int v10_Remote_Reason_Code_ParentID = 0;
    int v10_Remote_Message_ParentID = 0;
    int FlowISN = 0;
    bool HasArguments = false;
    int CallObject_v10ID = 0;
    QString Destination;
    pugi::xml_node XMLNode;
    std::vector<TOperProp> Properties;
    QString IsRoute;
    QString RoutePath;
};

struct TOperation_Call_Task_Argument
{
    int Program_ID = 0;
    int Task_ID = 0;
    int Break_ID = 0;
    QString Break_Level;
    int Operation_ID = 0;
    int Arg_ID = 0;
    QString Arg_Var;
    int Expression = 0;
    QString Skip;
    QString Arg_Name;
    QChar Mode;
    int Program_No = 0;
    int Task_No = 0;
    int v10_ParentID = 0;
    int v10_VariableID = 0;
    int FlowISN = 0;
    pugi::xml_node XMLNode;
};

struct TOperation_Raise_Event
{
    RECORD_MEMBERS_MADE_ONCE(TOperation_Raise_Event);

    int Program_ID = 0;
    int Task_ID = 0;
    int Break_ID = 0;
    QString Break_Level;
    int Operation_ID = 0;
    QChar Event_Type;
    int Event_Action = 0;
    int Key_Action = 0;
    int Event_Expression = 0;
    QString COMP_EVNT_ISN;
    QString Wait;
    int User_Event = 0;
    int User_Event_Definition_Task = 0;
    // The raised event's id and defining task as written, where the compare program keeps
    // them for its reference passes instead of User_Event and its task.
    int Event_v10_ID = 0;
    int EventParent_v10_ID = 0;
    int Magic_Component_ID = 0;
    int Magic_Component_v10_ID = 0;
    int Flow_CND = 0;
    int Destination_Context = 0;
    quint8 Disabled = 0;
    int FlowISN = 0;
    bool HasArguments = false;
    pugi::xml_node XMLNode;
    std::vector<TOperProp> Properties;
};

struct TOperation_Raise_Event_Argument
{
    int Program_ID = 0;
    int Task_ID = 0;
    int Break_ID = 0;
    QString Break_Level;
    int Operation_ID = 0;
    int Arg_ID = 0;
    QString Arg_Var;
    int Expression = 0;
    QChar Skip;
    QString Arg_Name;
    int v10_ParentID = 0;
    int v10_VariableID = 0;
    int FlowISN = 0;
    pugi::xml_node XMLNode;
};

struct TOperation_Invoke
{
    RECORD_MEMBERS_MADE_ONCE(TOperation_Invoke);

    int Program_ID = 0;
    int Task_ID = 0;
    int Break_ID = 0;
    QString Break_Level;
    int Operation_ID = 0;
    QChar OperationType;
    int Command_expr = 0;
    int TaskID_Obj = 0;
    QChar Lock;
    QChar Wait;
    QChar Sync_Data;
    QChar Convention;
    QChar Option;
    QChar Show;
    int Form = 0;
    QString Object_AA;
    QString Remote_Service;
    QString Remote_Program;
    QString PropertyName;
    QString Result;
    QString ReturnValue;
    QString Headers;
    QString WSDL_URL;
    QString Fault;
    QString ReturnCode;
    int CabinetName_exp = 0;
    int ProgramName_exp = 0;
    int Flow_CND = 0;
    QString Flow_MOD;
    QString Flow_DIR;
    QString TXT;
    int v10_ResultParentID = 0;
    int v10_ResultVariableID = 0;
    int v10_FaultParentID = 0;
    int v10_FaultVariableID = 0;
    int v10_ReturnValueParentID = 0;
    int v10_ReturnValueVariableID = 0;
    int v10_ReturnCodeParentID = 0;
    int v10_ReturnCodeVariableID = 0;
    int v10_ObjectParentID = 0;
    int v10_ObjectVariableID = 0;
    int v10_HeadersVariableID = 0;
    int v10_HeadersParentID = 0;
    quint8 Disabled = 0;
    QString SnippetCode;
    QChar SnippetLanguage;
    QChar CompileForMobile;
    QString ReturnValueDotNetType;
    QString SoapAction;
    QString OperationDirty;
    QString FunctionName;
    int FlowISN = 0;
    bool HasArguments = false;
    pugi::xml_node XMLNode;
    std::vector<TOperProp> Properties;
};

struct TOperation_Invoke_Argument
{
    int Program_ID = 0;
    int Task_ID = 0;
    int Break_ID = 0;
    int Operation_ID = 0;
    quint8 Break_Level = 0; // number in the side's break-level list
    int Arg_ID = 0;
    int Arg_Var_AA_ID = 0;
    int Expression = 0;
    QChar Skip;
    QString Arg_Name;
    int v10_ParentID = 0;
    int v10_VariableID = 0;
    QString Arg_ExternalType;
    QString DotNetType;
    bool DotNetReference = false;
    int FlowISN = 0;
    pugi::xml_node XMLNode;
};

struct TOperation_Output_Form
{
    RECORD_MEMBERS_MADE_ONCE(TOperation_Output_Form);

    int Program_ID = 0;
    int Task_ID = 0;
    int Break_ID = 0;
    QString Break_Level;
    int Operation_ID = 0;
    int Form_Definition_Task = 0;
    int Form = 0;
    int IO_File_Definition_Task = 0;
    int IO_File = 0;
    QChar Page;
    int Flow_CND = 0;
    int v10_ID = 0;
    quint8 Disabled = 0;
    int FlowISN = 0;
    pugi::xml_node XMLNode;
    std::vector<TOperProp> Properties;
};

struct TOperation_Input_Form
{
    RECORD_MEMBERS_MADE_ONCE(TOperation_Input_Form);

    int Program_ID = 0;
    int Task_ID = 0;
    int Break_ID = 0;
    QString Break_Level;
    int Operation_ID = 0;
    int Form_Definition_Task = 0;
    int Form = 0;
    int IO_File_Definition_Task = 0;
    int IO_File = 0;
    QChar Delimiter;
    QString Character;
    int Flow_CND = 0;
    int v10_ID = 0;
    quint8 Disabled = 0;
    int FlowISN = 0;
    pugi::xml_node XMLNode;
    std::vector<TOperProp> Properties;
};

} // namespace records
