#pragma once
// Everything loaded for one project side: one flat array per kind of object, the index
// ranges of its programs, tables and models, and the comparison rows kept with it.

#include "records/array_handle.h"
#include "records/compare_records.h"
#include "records/component_records.h"
#include "records/data_source_records.h"
#include "records/form_records.h"
#include "records/index_records.h"
#include "records/interned_records.h"
#include "records/literal_records.h"
#include "records/operation_records.h"
#include "records/program_records.h"
#include "records/repository_records.h"

#include <QString>
#include <bitset>
#include <vector>

namespace model {

using namespace records;

// Task numbers 0 to 255 marked as parents of a task.
using TaskNumberSet = std::bitset<256>;

struct TComp_Data
{
    RECORD_MEMBERS_MADE_ONCE(TComp_Data);

    int App_ID = 0;
    QString ProjectName;
    QString ProgsXMLFile;
    std::vector<TModel> Models;
    std::vector<TModel_Property> Model_Properties;
    std::vector<TSubModel_Property> SubModel_Properties;
    std::vector<TModel_Trigger> Model_Triggers;
    std::vector<THelp> Help;
    std::vector<THelp_Property> Help_Properties;
    std::vector<TTable> Tables;
    std::vector<TTable_Field> Table_Fields;
    std::vector<TTable_Field_Property> Table_Fields_Props;
    std::vector<TTable_Field_Sub_Property> Table_Fields_Sub_Props;
    std::vector<TTable_Field_Sub_Property_Trigger> Table_Field_Sub_Property_Triggers;
    std::vector<TTable_Key> Table_Keys;
    std::vector<TTable_Key_Segment> Table_Key_Segments;
    std::vector<TTable_Foreign_Key> Table_Foreign_Keys;
    std::vector<TTable_Foreign_Key_Segment> Table_Foreign_Key_Segments;
    std::vector<TDataRepositoryRelationship> DataRelationships;
    std::vector<TRelationshipField> DataRelationshipFields;
    std::vector<TProgram> Programs; // element 0 unused
    std::vector<TTask> Tasks;
    std::vector<TExpression> Expressions;
    std::vector<TSort_Variable> Sort_Variables;
    std::vector<TDBTable> DBTables;
    std::vector<TIOFile> IOFiles;
    std::vector<TVirtual_Field> Virtuals;
    std::vector<TVirtual_Field_Property> Virtual_Props;
    std::vector<TVirtual_Field_Sub_Property> Virtual_SubProps;
    std::vector<TVirtual_Trigger> Virtual_Triggers;
    std::vector<TBreak_Level> Break_Levels;
    std::vector<TEvent_Handler> Event_Handlers;
    std::vector<TOperation_Raise_Event> Operations_Raise_Event;
    std::vector<TOperation_Raise_Event_Argument> Operations_Raise_Event_Args;
    std::vector<TEvent> Events;
    std::vector<TEventArgument> EventArguments;
    std::vector<TMain_Menu> Main_Menus;
    std::vector<TMenu_Entry> Menu_Entries;
    std::vector<TMenu_Arguments> Menu_Arguments;
    std::vector<TMenu_Event_Trigger> Menu_Event_Triggers;
    std::vector<TMenu_Tool> Menu_Tools;
    std::vector<THandler_Flow> Handler_Flows;
    std::vector<TOperation_Select> Operations_Select;
    std::vector<TOperation_Update> Operations_Update;
    std::vector<TOperation_Remark> Operations_Remark;
    std::vector<TOperation_Verify> Operations_Verify;
    std::vector<TOperation_Evaluate> Operations_Evaluate;
    std::vector<TOperation_Exit> Operations_Exit;
    std::vector<TOperation_Block> Operations_Block;
    std::vector<TOperation_Link> Operations_Link;
    std::vector<TOperation_Call_Task> Operations_Call_Task;
    std::vector<TOperation_Call_Task_Argument> Operations_Call_Task_Arguments;
    std::vector<TOperation_Output_Form> Operations_Output_Form;
    std::vector<TOperation_Input_Form> Operations_Input_Form;
    std::vector<TOperation_Browse> Operations_Browse;
    std::vector<TOperation_Invoke> Operations_Invoke;
    std::vector<TOperation_Invoke_Argument> Operations_Invoke_Arguments;
    std::vector<TDisplay> Displays;
    std::vector<TDisplay_Property> Display_Properties;
    std::vector<TDisplay_Item> Display_Items;
    std::vector<TDisplay_Item_Property> Display_Item_Properties;
    std::vector<TDisplay_Item_Sub_Property> Display_Item_Sub_Properties;
    std::vector<TDisplay_Item_Trigger> Display_Item_Triggers;
    std::vector<TTag> Tags_Table;
    std::vector<TDirect_SQL> Direct_SQLs;
    std::vector<TSQL_Input_Argument> SQL_Input_Arguments;
    std::vector<TSQL_Output_Argument> SQL_Output_Arguments;
    std::vector<TDBSQLWhere_Variables> DBSQLWhere_Variables;
    std::vector<TMagic_Component> Magic_Components;
    std::vector<TMagic_Component_Item> Magic_Component_Items;
    // Filled by the compare program's readers only; empty in the merge program.
    std::vector<TLiteral> Literals;
    std::vector<TLiteral_VAR> Literals_var;
    std::vector<TLiteral_FORM> Literals_Form;
    std::vector<TLiteral_KEY> Literals_KEY;
    std::vector<TSelect_Program> Select_Programs;
    std::vector<TSource_Table> Source_Tables;
    std::vector<TSource_Table_Ranges> Source_Table_Ranges;
    std::vector<TSource_Table_Range_Fields> Source_Table_Range_Fields;
    std::vector<TSub_Task> SubTasks;
    std::vector<TRight> Rights;
    std::vector<TMenu_Rights> Menu_Rights;
    std::vector<TModel_Rights> Model_Rights;
    std::vector<TTable_Rights> Table_Rights;
    std::vector<TProgram_Rights> PrograM_Rights;
    std::vector<THelp_Rights> Help_Rights;
    std::vector<TComponent_Rights> Component_Rights;
    // The compare program's readers keep subform arguments here; empty in the merge program.
    std::vector<TSubFormArgument> Display_SubForms_Args;
    std::vector<TOperation_Declare> Operations_Declare;
    std::vector<TOperation_Reference> Operations_Reference;
    std::vector<TProgIDX> ProgIDX_Values;
    std::vector<TRange_Field> Range_Fields;
    // The lookup lists below are shared: storing a program loaded on demand makes the slot
    // hold the same arrays as the current data, so texts interned while a later program of
    // the same side is read land in the slot's lists too.
    ArrayHandle<TTreeControl> Display_Items_Tree_Controls;
    ArrayHandle<TVirtualAttributesList> gVirtualAttributesList;
    ArrayHandle<TVirtualFieldTypeList> gVirtualFieldTypeList;
    ArrayHandle<TCommentRecord> gCommentsList;
    ArrayHandle<TChangedNameRecord> gChangedNamesList;
    std::vector<TDisplayItemModelNameList> gDisplayItemModelNameList; // never stored per slot
    ArrayHandle<QString> gBreakLevelList;
    std::vector<TOperationPropertyList> gOperationPropertiesList; // never filled
    std::vector<TProgsDetail> Progs;
    std::vector<TProjectProperty> ProjectProperties;
    std::vector<TAlias> Aliases;
    std::vector<TFolderRec> gFolders_Models;
    std::vector<TFolderRec> gFolders_Tables;
    std::vector<TFolderRec> gFolders_Programs;
    std::vector<TFolderRec> gFolders_Helps;
    std::vector<TFolderRec> gFolders_Rights;
    std::vector<TFolderRec> gFolders_CRRs;
    std::vector<TFolderRec> gFolders_Progs;
    std::vector<TFolderRec> gFolders; // the folder list read most recently
    int MAIN_PRG_DSPS = 0;
    int MAIN_PRG_VARS = 0;
    // Program 1 of this side is a program file read alone in the main program's place, not the
    // main program: a reference to the main program finds nothing here. Only the compare
    // program's command-line comparison of two program files sets it.
    bool MainProgramNotRead = false;
    int Main_Prg_Events = 0;
    TaskNumberSet UpTasks_Set;
    bool UniPaaS2 = false;
    int SelectVirtualTotal = 0;
    int SelectRealTotal = 0;
    QString ProjectFile;
    void *Index_Tasks = nullptr; // not read or written by the merge program
    int StartIndexLength = 0;
    int GlobalIndex = 0;
    // The index ranges are shared: a copy of a slot holds the same three arrays as its
    // source, so a change of an index row through one slot is seen through the other.
    ArrayHandle<TNewIndex> NewIndexes;
    ArrayHandle<TNewIndex_Tables> NewIndexes_Tables;
    ArrayHandle<TNewIndex_Model> NewIndexes_Models;
    std::vector<TSelectedTableField> SelectedTableFields;
    std::vector<TCompareTask> Compared_Tasks;
    std::vector<TPrgTaskExpressions_Array> Compared_Expressions;
    std::vector<TcodeView_PrgTaskEvent_Array> Compared_Events;
    std::vector<TcodeView_PrgTaskIOFile_Array> Compared_IODevices;
    std::vector<TCodeView_Logic> Compared_DataView;
    std::vector<TCodeView_Logic> Compared_Logic;
    std::vector<TCompareProperty> Compared_TaskProps;
    std::vector<TForm_Array> Compared_Forms;
    std::vector<TCompareFormItem> Compared_FormItems;
    std::vector<TFormProperty> Compared_FormProperties;
    std::vector<TCompareTag> Compared_FormTags;
    std::vector<TCodeView_PrgTaskDBTable_Array> Compared_DBTables;
    std::vector<TcodeView_PrgTaskSort_Array> Compared_Sort;
    std::vector<TCodeView_PrgTaskRange_Array> Compared_Range;
    std::vector<TCodeView_PrgTaskRangeVariable_Array> Compared_RangeVariables;
    std::vector<TSQLCommand_array> Compared_SQL;
    std::vector<TProgsDetail> Compared_Progs;
    std::vector<TProjectProperty> Compared_ProjectProperties;
    std::vector<TCompareProperty> Compared_DataSourceProperties;
    std::vector<TColumn> Compared_DataSourceColumns;
    std::vector<TIndex> Compared_DataSourceIndexes;
    std::vector<TForeignKey> Compared_DataSourceForeignKeys;
    std::vector<TAlias> Compared_Aliases;
    std::vector<TCodeView_Argument> Compared_CallOpArguments;
    std::vector<TProgramNameLookup> ProgramHeaders;
};

} // namespace model
