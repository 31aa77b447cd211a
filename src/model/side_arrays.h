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
//
// Beside it, MODEL_REPOSITORY_LOADED_ARRAYS and MODEL_PROGRAM_LOADED_ARRAYS list the arrays that
// the readers fill, with their capacities and their preparation and cut rules; the capacities,
// the fill counters, the preparation routines and the cuts are generated from them.

namespace model {

enum class ProgramStoreRule { Kept, Program, Replaced, Appended, Dropped, Shared };

// How the arrays that the readers fill are prepared before a source is read and cut after it
// (the two lists below MODEL_SIDE_ARRAYS).
// The preparation routine that sizes the array.
enum class ArrayPreparation { Components, Models, Tables, Helps, Menus, Program };
// What preparing does with rows of an earlier load: drops them, or keeps them up to the
// capacity for the readers to overwrite.
enum class EarlierRows { Emptied, Kept };
// How the array is cut after reading: to its fill counter (Rows), to its fill counter + 1 where
// the counter holds the last row written (LastRow).
enum class CutRule { Rows, LastRow };

// A start capacity that the start-up tables leave as they find it.
inline constexpr int kNoStartCapacity = -1;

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

// The arrays that the readers fill, with how the loaders treat them. Their capacities, fill
// counters, preparation and cutting are generated from these lists; an array here is listed in
// MODEL_SIDE_ARRAYS too.
// X(field, preparation, earlierRows, startCapacity, programCapacity, cut):
//   preparation     - the ArrayPreparation that sizes it;
//   earlierRows     - EarlierRows: what preparing does with the rows of an earlier load;
//   startCapacity   - its capacity from the start-up tables (InitGlobalTables);
//   programCapacity - its capacity for single-program loads (InitDataCapacities);
//   cut             - the CutRule applied after reading.
// Each array's fill counter has its field's name: in FillCounters for the repository arrays,
// in ProgramFillCounters for the program arrays.
// Arrays with rules of their own are typed by hand and not listed: Programs (its length is
// the loader's) and Tasks (counted by CurrentTaskRow) of the program preparation, Help (a fixed
// number of rows) and Rights (no capacity: sized to the file's rights).
#define MODEL_REPOSITORY_LOADED_ARRAYS(X) \
    X(Magic_Components, Components, Emptied, 10000, 1000, Rows) \
    X(Magic_Component_Items, Components, Emptied, 100000, 1000, Rows) \
    X(Models, Models, Emptied, 100, 1000, Rows) \
    X(Model_Properties, Models, Emptied, 1000, 1000, Rows) \
    X(SubModel_Properties, Models, Emptied, 500, 5000, Rows) \
    X(Model_Triggers, Models, Emptied, 1000, 1000, Rows) \
    X(Help_Properties, Helps, Kept, 100, 1000, Rows) \
    X(Tables, Tables, Emptied, 1000, 1000, Rows) \
    X(Table_Fields, Tables, Emptied, 5000, 5000, Rows) \
    X(Table_Fields_Props, Tables, Emptied, 10000, 10000, Rows) \
    X(Table_Fields_Sub_Props, Tables, Emptied, 10000, 10000, Rows) \
    X(Table_Field_Sub_Property_Triggers, Tables, Emptied, 500, 500, Rows) \
    X(Table_Keys, Tables, Kept, 5000, 5000, Rows) \
    X(Table_Key_Segments, Tables, Kept, 5000, 5000, Rows) \
    X(Table_Foreign_Keys, Tables, Kept, 5000, 5000, Rows) \
    X(Table_Foreign_Key_Segments, Tables, Kept, 5000, 5000, Rows) \
    X(Main_Menus, Menus, Kept, 100, 1000, LastRow) \
    X(Menu_Entries, Menus, Kept, 100, 1000, LastRow) \
    X(Menu_Arguments, Menus, Kept, 100, 1000, LastRow) \
    X(Menu_Event_Triggers, Menus, Kept, 100, 1000, LastRow) \
    X(Menu_Tools, Menus, Kept, 100, 1000, LastRow)

#define MODEL_PROGRAM_LOADED_ARRAYS(X) \
    X(Sort_Variables, Program, Kept, 1000, 1000, Rows) \
    X(DBTables, Program, Kept, 10000, 1000, Rows) \
    X(IOFiles, Program, Kept, 10000, 1000, Rows) \
    X(Expressions, Program, Kept, 50000, 5000, Rows) \
    X(Virtuals, Program, Kept, 500000, 5000, LastRow) \
    X(Virtual_Props, Program, Kept, 5000, 5000, Rows) \
    X(Virtual_SubProps, Program, Kept, 5000, 5000, LastRow) \
    X(Virtual_Triggers, Program, Kept, 1000, 1000, LastRow) \
    X(Break_Levels, Program, Kept, 50000, 5000, Rows) \
    X(Event_Handlers, Program, Kept, 2000, 2000, Rows) \
    X(Operations_Raise_Event, Program, Kept, 1000, 1000, Rows) \
    X(Operations_Raise_Event_Args, Program, Kept, 1000, 1000, Rows) \
    X(Operations_Select, Program, Kept, 1432000, 5000, Rows) \
    X(Operations_Update, Program, Kept, 50000, 5000, Rows) \
    X(Operations_Remark, Program, Kept, 50000, 5000, Rows) \
    X(Operations_Verify, Program, Kept, 5000, 5000, Rows) \
    X(Operations_Evaluate, Program, Kept, 5000, 5000, Rows) \
    X(Operations_Exit, Program, Kept, 5000, 500, Rows) \
    X(Operations_Block, Program, Kept, 5000, 500, Rows) \
    X(Operations_Link, Program, Kept, 5000, 500, Rows) \
    X(Operations_Call_Task, Program, Kept, 50000, 5000, Rows) \
    X(Operations_Call_Task_Arguments, Program, Kept, 50000, 5000, Rows) \
    X(Operations_Output_Form, Program, Kept, 5000, 1000, Rows) \
    X(Operations_Input_Form, Program, Kept, 5000, 1000, Rows) \
    X(Operations_Browse, Program, Kept, 5000, 1000, Rows) \
    X(Operations_Invoke, Program, Kept, 5000, 1000, Rows) \
    X(Operations_Invoke_Arguments, Program, Kept, 5000, 1000, Rows) \
    X(Operations_Declare, Program, Kept, 5000, 1000, Rows) \
    X(Operations_Reference, Program, Kept, 5000, 1000, Rows) \
    X(Displays, Program, Kept, 500, 500, Rows) \
    X(Display_Properties, Program, Kept, 5000, 5000, Rows) \
    X(Display_Items, Program, Kept, 1475800, 1000, LastRow) \
    X(Display_Item_Properties, Program, Kept, 5000, 5000, Rows) \
    X(Display_Item_Sub_Properties, Program, Kept, 5000, 5000, LastRow) \
    X(Display_Item_Triggers, Program, Kept, 5000, 1000, LastRow) \
    X(Tags_Table, Program, Kept, 500, 1000, LastRow) \
    X(Direct_SQLs, Program, Kept, 1000, 1000, Rows) \
    X(SQL_Input_Arguments, Program, Kept, 10000, 1000, Rows) \
    X(SQL_Output_Arguments, Program, Kept, 10000, 1000, Rows) \
    X(DBSQLWhere_Variables, Program, Kept, 10000, 1000, Rows) \
    X(Events, Program, Kept, 100, 1000, Rows) \
    X(EventArguments, Program, Kept, kNoStartCapacity, 1000, Rows) \
    X(Range_Fields, Program, Kept, 1000, 1000, Rows) \
    X(Source_Table_Ranges, Program, Emptied, 1000, 1000, LastRow) \
    X(Source_Table_Range_Fields, Program, Emptied, 1000, 1000, LastRow)

// The arrays that only the compare program's readers fill (empty in the merge program), with
// their programStore rule; every routine that walks MODEL_SIDE_ARRAYS walks these too. They are
// kept apart so that the merge program's row counts name its own arrays only.
#define MODEL_SUPERSET_SIDE_ARRAYS(X) \
    X(Literals, Replaced) \
    X(Literals_var, Replaced) \
    X(Literals_Form, Replaced) \
    X(Literals_KEY, Replaced) \
    X(Display_SubForms_Args, Replaced)

// The index ranges of a side: moved with the side, shared (not copied) by a slot copy, and
// moved by a program store only in a command-line run.
#define MODEL_SIDE_INDEX_RANGES(X) \
    X(NewIndexes) \
    X(NewIndexes_Tables) \
    X(NewIndexes_Models)
// clang-format on
