#pragma once
// The list of a side's per-kind arrays, once: every routine that must touch "every array of a
// side" (moving the current data into a slot, copying and clearing a slot, storing one program
// read on demand, the counts that load_side prints) is generated from it, so adding an array
// to TComp_Data is a one-line change here.
//
// MODEL_SIDE_ARRAYS(X) calls X(field, programStore) for every array that moves with a side, in
// field order. programStore says what storing one program read on demand does with the array:
//   Kept     - a repository array: the program store leaves the slot's rows alone;
//   Program  - the program row: appended to the slot's programs (element 0 stays empty);
//   Replaced - the program's child rows replace the slot's;
//   Appended - the program's rows are appended to the slot's (user events and arguments);
//   Dropped  - not stored: the current rows are emptied, the slot's stay;
//   Shared   - a lookup list: the slot holds the same list as the current data.
// The control model names and the operation property names are never stored per slot and are
// not listed; the index ranges have their own list below, since storing and copying share
// rather than move them.

namespace model {

enum class ProgramStoreRule { Kept, Program, Replaced, Appended, Dropped, Shared };

} // namespace model

// clang-format off
#define MODEL_SIDE_ARRAYS(X) \
    X(Models, Kept) \
    X(Model_Properties, Kept) \
    X(SubModel_Properties, Kept) \
    X(Model_Triggers, Kept) \
    X(Help, Kept) \
    X(Help_Properties, Kept) \
    X(Tables, Kept) \
    X(Table_Fields, Kept) \
    X(Table_Fields_Props, Kept) \
    X(Table_Fields_Sub_Props, Kept) \
    X(Table_Field_Sub_Property_Triggers, Kept) \
    X(Table_Keys, Kept) \
    X(Table_Key_Segments, Kept) \
    X(Table_Foreign_Keys, Kept) \
    X(Table_Foreign_Key_Segments, Kept) \
    X(DataRelationships, Kept) \
    X(DataRelationshipFields, Kept) \
    X(Programs, Program) \
    X(Tasks, Replaced) \
    X(Expressions, Replaced) \
    X(Sort_Variables, Replaced) \
    X(DBTables, Replaced) \
    X(IOFiles, Replaced) \
    X(Virtuals, Replaced) \
    X(Virtual_Props, Replaced) \
    X(Virtual_SubProps, Replaced) \
    X(Virtual_Triggers, Replaced) \
    X(Break_Levels, Replaced) \
    X(Event_Handlers, Replaced) \
    X(Operations_Raise_Event, Replaced) \
    X(Operations_Raise_Event_Args, Replaced) \
    X(Events, Appended) \
    X(EventArguments, Appended) \
    X(Main_Menus, Kept) \
    X(Menu_Entries, Kept) \
    X(Menu_Arguments, Kept) \
    X(Menu_Event_Triggers, Kept) \
    X(Menu_Tools, Kept) \
    X(Handler_Flows, Replaced) \
    X(Operations_Select, Replaced) \
    X(Operations_Update, Replaced) \
    X(Operations_Remark, Replaced) \
    X(Operations_Verify, Replaced) \
    X(Operations_Evaluate, Replaced) \
    X(Operations_Exit, Replaced) \
    X(Operations_Block, Replaced) \
    X(Operations_Link, Replaced) \
    X(Operations_Call_Task, Replaced) \
    X(Operations_Call_Task_Arguments, Replaced) \
    X(Operations_Output_Form, Replaced) \
    X(Operations_Input_Form, Replaced) \
    X(Operations_Browse, Replaced) \
    X(Operations_Invoke, Replaced) \
    X(Operations_Invoke_Arguments, Replaced) \
    X(Displays, Replaced) \
    X(Display_Properties, Replaced) \
    X(Display_Items, Replaced) \
    X(Display_Item_Properties, Replaced) \
    X(Display_Item_Sub_Properties, Replaced) \
    X(Display_Item_Triggers, Replaced) \
    X(Tags_Table, Replaced) \
    X(Direct_SQLs, Replaced) \
    X(SQL_Input_Arguments, Replaced) \
    X(SQL_Output_Arguments, Replaced) \
    X(DBSQLWhere_Variables, Replaced) \
    X(Magic_Components, Kept) \
    X(Magic_Component_Items, Kept) \
    X(Select_Programs, Replaced) \
    X(Source_Tables, Replaced) \
    X(Source_Table_Ranges, Replaced) \
    X(Source_Table_Range_Fields, Replaced) \
    X(SubTasks, Replaced) \
    X(Rights, Kept) \
    X(Menu_Rights, Kept) \
    X(Model_Rights, Kept) \
    X(Table_Rights, Dropped) \
    X(PrograM_Rights, Replaced) \
    X(Help_Rights, Kept) \
    X(Component_Rights, Kept) \
    X(Operations_Declare, Replaced) \
    X(Operations_Reference, Replaced) \
    X(ProgIDX_Values, Replaced) \
    X(Range_Fields, Replaced) \
    X(Display_Items_Tree_Controls, Shared) \
    X(gVirtualAttributesList, Shared) \
    X(gVirtualFieldTypeList, Shared) \
    X(gCommentsList, Shared) \
    X(gChangedNamesList, Shared) \
    X(gBreakLevelList, Shared) \
    X(Progs, Kept) \
    X(ProjectProperties, Kept) \
    X(Aliases, Kept) \
    X(gFolders_Models, Kept) \
    X(gFolders_Tables, Kept) \
    X(gFolders_Programs, Kept) \
    X(gFolders_Helps, Kept) \
    X(gFolders_Rights, Kept) \
    X(gFolders_CRRs, Kept) \
    X(gFolders_Progs, Kept) \
    X(gFolders, Kept)

// The index ranges of a side: moved with the side, shared (not copied) by a slot copy, and
// moved by a program store only in a command-line run.
#define MODEL_SIDE_INDEX_RANGES(X) \
    X(NewIndexes) \
    X(NewIndexes_Tables) \
    X(NewIndexes_Models)
// clang-format on
