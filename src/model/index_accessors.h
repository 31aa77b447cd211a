#pragma once
// Readers of the index ranges: the rows Start to Stop (inclusive) of one program, task,
// data source or column in a flat array. Any argument outside the lists (program or table 0,
// an id at or beyond the length of its list, a negative id) gives (0, -1), so a caller's loop
// from Start to Stop runs zero times; a pair that was never assigned reads (0, -1) as well.
//
// Program and task accessors: task AllTasksOfProgram reads the program's pair, any other task
// number (0, the program's main task, included) the pair of that task's entry.

namespace model {

struct IndexRange
{
    int Start = 0;
    int Stop = -1;
    bool operator==(const IndexRange &) const = default;
};

// The task number that stands for a whole program.
constexpr int AllTasksOfProgram = 999999;

// ---- The current data's lists -------------------------------------------------------------

// Task AllTasksOfProgram or 0: the rows of the program's tasks in Tasks; any other task:
// (Task_Index, Task_Index), that task's own row.
IndexRange GetNewTaskIndexRange(int program, int task);
IndexRange GetNewVirtualsIndexRange(int program, int task);
IndexRange GetNewDBTablesIndexRange(int program, int task);
IndexRange GetNewIOFilesIndexRange(int program, int task);
IndexRange GetNewExpressionsIndexRange(int program, int task);
IndexRange GetNewOperationsUpdateIndexRange(int program, int task);
IndexRange GetNewOperationsSelectIndexRange(int program, int task);
IndexRange GetNewOperationsCallTaskIndexRange(int program, int task);
IndexRange GetNewOperationsLinkIndexRange(int program, int task);
IndexRange GetNewOperationsRaiseEventIndexRange(int program, int task);
IndexRange GetNewOperationsEvaluateIndexRange(int program, int task);
IndexRange GetNewOperationsExitIndexRange(int program, int task);
IndexRange GetNewOperationsInputFormIndexRange(int program, int task);
IndexRange GetNewOperationsOutputFormIndexRange(int program, int task);
IndexRange GetNewOperationsBrowseIndexRange(int program, int task);
IndexRange GetNewOperationsVerifyIndexRange(int program, int task);
IndexRange GetNewOperationsBlockIndexRange(int program, int task);
IndexRange GetNewDisplaysIndexRange(int program, int task);
IndexRange GetNewDisplayItemsIndexRange(int program, int task);
IndexRange GetNewEventsIndexRange(int program, int task);

// A data source's columns in Table_Fields.
IndexRange GetNewTableFieldsIndexRange(int table);

// ---- A slot's lists (a negative slot reads the current data; a slot beyond the store reads
// nothing) ------------------------------------------------------------------------------------

// As GetNewTaskIndexRange, over the slot's lists.
IndexRange GetTaskIndexRange_Comps(int slot, int program, int task);
IndexRange GetVirtualsIndexRange_Comps(int slot, int program, int task);
IndexRange GetVirtualPropsIndexRange_Comps(int slot, int program, int task);
IndexRange GetBreakLevelsIndexRange_Comps(int slot, int program, int task);
IndexRange GetDBTablesIndexRange_Comps(int slot, int program, int task);
IndexRange GetIOFilesIndexRange_Comps(int slot, int program, int task);
IndexRange GetSortVariablesIndexRange_Comps(int slot, int program, int task);
IndexRange GetExpressionsIndexRange_Comps(int slot, int program, int task);
IndexRange GetOperationsUpdateIndexRange_Comps(int slot, int program, int task);
IndexRange GetOperationsSelectIndexRange_Comps(int slot, int program, int task);
IndexRange GetOperationsCallTaskIndexRange_Comps(int slot, int program, int task);
IndexRange GetOperationsCallTaskArgumentsIndexRange_Comps(int slot, int program, int task);
IndexRange GetOperationsInvokeIndexRange_Comps(int slot, int program, int task);
IndexRange GetOperationsInvokeArgumentsIndexRange_Comps(int slot, int program, int task);
IndexRange GetOperationsLinkIndexRange_Comps(int slot, int program, int task);
IndexRange GetOperationsRaiseEventIndexRange_Comps(int slot, int program, int task);
IndexRange GetOperationsRaiseEventArgsIndexRange_Comps(int slot, int program, int task);
IndexRange GetOperationsEvaluateIndexRange_Comps(int slot, int program, int task);
IndexRange GetOperationsExitIndexRange_Comps(int slot, int program, int task);
IndexRange GetOperationsRemarkIndexRange_Comps(int slot, int program, int task);
IndexRange GetOperationsInputFormIndexRange_Comps(int slot, int program, int task);
IndexRange GetOperationsOutputFormIndexRange_Comps(int slot, int program, int task);
IndexRange GetOperationsVerifyIndexRange_Comps(int slot, int program, int task);
IndexRange GetOperationsBlockIndexRange_Comps(int slot, int program, int task);
IndexRange GetOperationsDeclareIndexRange_Comps(int slot, int program, int task);
IndexRange GetOperationsReferenceIndexRange_Comps(int slot, int program, int task);
IndexRange GetTagsTableIndexRange_Comps(int slot, int program, int task);
IndexRange GetDisplaysIndexRange_Comps(int slot, int program, int task);
IndexRange GetDisplayPropertiesIndexRange_Comps(int slot, int program, int task);
IndexRange GetDisplayItemsIndexRange_Comps(int slot, int program, int task);
IndexRange GetDisplayItemPropertiesIndexRange_Comps(int slot, int program, int task);
IndexRange GetDisplayItemTriggersIndexRange_Comps(int slot, int program, int task);
IndexRange GetEventHandlersIndexRange_Comps(int slot, int program, int task);
IndexRange GetSQLInputArgumentsIndexRange_Comps(int slot, int program, int task);
IndexRange GetSQLOutputArgumentsIndexRange_Comps(int slot, int program, int task);
IndexRange GetDBSQLWhereVariablesIndexRange_Comps(int slot, int program, int task);
IndexRange GetDirectSQLsIndexRange_Comps(int slot, int program, int task);
IndexRange GetEventsIndexRange_Comps(int slot, int program, int task);
IndexRange GetRangeFieldsIndexRange_Comps(int slot, int program, int task);

// A data source's rows in Table_Fields, Table_Keys and Table_Key_Segments.
IndexRange GetTableFieldsIndexRange_Comps(int slot, int table);
IndexRange GetTableKeysIndexRange_Comps(int slot, int table);
IndexRange GetTableKeySegmentsIndexRange_Comps(int slot, int table);
// The rows of Table_Fields from the first to the last of one column id of a data source (the
// rows between may hold other ids when an id is repeated); field 0 is invalid.
IndexRange GetTableFieldRowsIndexRange_Comps(int slot, int table, int field);
// One column's rows in Table_Fields_Props and Table_Fields_Sub_Props; field 0 is invalid.
IndexRange GetTableFieldsPropsIndexRange_Comps(int slot, int table, int field);
IndexRange GetTableFieldsSubPropsIndexRange_Comps(int slot, int table, int field);

// ---- A side's lists, read where the side is ------------------------------------------------

struct TComp_Data;

// A data source's first to last rows in Table_Foreign_Keys and Table_Foreign_Key_Segments.
IndexRange GetTableForeignKeysIndexRange(const TComp_Data &side, int table);
IndexRange GetTableForeignKeySegmentsIndexRange(const TComp_Data &side, int table);

// As the slot accessors above, over the lists of aSide.
IndexRange GetTaskIndexRange_Comps(const TComp_Data &side, int program, int task);
IndexRange GetVirtualsIndexRange_Comps(const TComp_Data &side, int program, int task);
IndexRange GetVirtualPropsIndexRange_Comps(const TComp_Data &side, int program, int task);
IndexRange GetBreakLevelsIndexRange_Comps(const TComp_Data &side, int program, int task);
IndexRange GetDBTablesIndexRange_Comps(const TComp_Data &side, int program, int task);
IndexRange GetIOFilesIndexRange_Comps(const TComp_Data &side, int program, int task);
IndexRange GetSortVariablesIndexRange_Comps(const TComp_Data &side, int program, int task);
IndexRange GetExpressionsIndexRange_Comps(const TComp_Data &side, int program, int task);
IndexRange GetOperationsUpdateIndexRange_Comps(const TComp_Data &side, int program, int task);
IndexRange GetOperationsSelectIndexRange_Comps(const TComp_Data &side, int program, int task);
IndexRange GetOperationsCallTaskIndexRange_Comps(const TComp_Data &side, int program, int task);
IndexRange GetOperationsCallTaskArgumentsIndexRange_Comps(const TComp_Data &side, int program,
                                                          int task);
IndexRange GetOperationsInvokeIndexRange_Comps(const TComp_Data &side, int program, int task);
IndexRange GetOperationsInvokeArgumentsIndexRange_Comps(const TComp_Data &side, int program,
                                                        int task);
IndexRange GetOperationsLinkIndexRange_Comps(const TComp_Data &side, int program, int task);
IndexRange GetOperationsRaiseEventIndexRange_Comps(const TComp_Data &side, int program, int task);
IndexRange GetOperationsRaiseEventArgsIndexRange_Comps(const TComp_Data &side, int program,
                                                       int task);
IndexRange GetOperationsEvaluateIndexRange_Comps(const TComp_Data &side, int program, int task);
IndexRange GetOperationsExitIndexRange_Comps(const TComp_Data &side, int program, int task);
IndexRange GetOperationsRemarkIndexRange_Comps(const TComp_Data &side, int program, int task);
IndexRange GetOperationsInputFormIndexRange_Comps(const TComp_Data &side, int program, int task);
IndexRange GetOperationsOutputFormIndexRange_Comps(const TComp_Data &side, int program, int task);
IndexRange GetOperationsVerifyIndexRange_Comps(const TComp_Data &side, int program, int task);
IndexRange GetOperationsBlockIndexRange_Comps(const TComp_Data &side, int program, int task);
IndexRange GetOperationsDeclareIndexRange_Comps(const TComp_Data &side, int program, int task);
IndexRange GetOperationsReferenceIndexRange_Comps(const TComp_Data &side, int program, int task);
IndexRange GetTagsTableIndexRange_Comps(const TComp_Data &side, int program, int task);
IndexRange GetDisplaysIndexRange_Comps(const TComp_Data &side, int program, int task);
IndexRange GetDisplayPropertiesIndexRange_Comps(const TComp_Data &side, int program, int task);
IndexRange GetDisplayItemsIndexRange_Comps(const TComp_Data &side, int program, int task);
IndexRange GetDisplayItemPropertiesIndexRange_Comps(const TComp_Data &side, int program, int task);
IndexRange GetDisplayItemTriggersIndexRange_Comps(const TComp_Data &side, int program, int task);
IndexRange GetEventHandlersIndexRange_Comps(const TComp_Data &side, int program, int task);
IndexRange GetSQLInputArgumentsIndexRange_Comps(const TComp_Data &side, int program, int task);
IndexRange GetSQLOutputArgumentsIndexRange_Comps(const TComp_Data &side, int program, int task);
IndexRange GetDBSQLWhereVariablesIndexRange_Comps(const TComp_Data &side, int program, int task);
IndexRange GetDirectSQLsIndexRange_Comps(const TComp_Data &side, int program, int task);
IndexRange GetEventsIndexRange_Comps(const TComp_Data &side, int program, int task);
IndexRange GetRangeFieldsIndexRange_Comps(const TComp_Data &side, int program, int task);

// ---- A side handed down as a handle (no rows for a side that is not loaded) -----------------

struct SideRef;

// As the slot accessors above, over the lists of aSide.
IndexRange GetTaskIndexRange_Comps(SideRef side, int program, int task);
IndexRange GetVirtualsIndexRange_Comps(SideRef side, int program, int task);
IndexRange GetVirtualPropsIndexRange_Comps(SideRef side, int program, int task);
IndexRange GetBreakLevelsIndexRange_Comps(SideRef side, int program, int task);
IndexRange GetDBTablesIndexRange_Comps(SideRef side, int program, int task);
IndexRange GetIOFilesIndexRange_Comps(SideRef side, int program, int task);
IndexRange GetSortVariablesIndexRange_Comps(SideRef side, int program, int task);
IndexRange GetExpressionsIndexRange_Comps(SideRef side, int program, int task);
IndexRange GetOperationsUpdateIndexRange_Comps(SideRef side, int program, int task);
IndexRange GetOperationsSelectIndexRange_Comps(SideRef side, int program, int task);
IndexRange GetOperationsCallTaskIndexRange_Comps(SideRef side, int program, int task);
IndexRange GetOperationsCallTaskArgumentsIndexRange_Comps(SideRef side, int program, int task);
IndexRange GetOperationsInvokeIndexRange_Comps(SideRef side, int program, int task);
IndexRange GetOperationsInvokeArgumentsIndexRange_Comps(SideRef side, int program, int task);
IndexRange GetOperationsLinkIndexRange_Comps(SideRef side, int program, int task);
IndexRange GetOperationsRaiseEventIndexRange_Comps(SideRef side, int program, int task);
IndexRange GetOperationsRaiseEventArgsIndexRange_Comps(SideRef side, int program, int task);
IndexRange GetOperationsEvaluateIndexRange_Comps(SideRef side, int program, int task);
IndexRange GetOperationsExitIndexRange_Comps(SideRef side, int program, int task);
IndexRange GetOperationsRemarkIndexRange_Comps(SideRef side, int program, int task);
IndexRange GetOperationsInputFormIndexRange_Comps(SideRef side, int program, int task);
IndexRange GetOperationsOutputFormIndexRange_Comps(SideRef side, int program, int task);
IndexRange GetOperationsVerifyIndexRange_Comps(SideRef side, int program, int task);
IndexRange GetOperationsBlockIndexRange_Comps(SideRef side, int program, int task);
IndexRange GetOperationsDeclareIndexRange_Comps(SideRef side, int program, int task);
IndexRange GetOperationsReferenceIndexRange_Comps(SideRef side, int program, int task);
IndexRange GetTagsTableIndexRange_Comps(SideRef side, int program, int task);
IndexRange GetDisplaysIndexRange_Comps(SideRef side, int program, int task);
IndexRange GetDisplayPropertiesIndexRange_Comps(SideRef side, int program, int task);
IndexRange GetDisplayItemsIndexRange_Comps(SideRef side, int program, int task);
IndexRange GetDisplayItemPropertiesIndexRange_Comps(SideRef side, int program, int task);
IndexRange GetDisplayItemTriggersIndexRange_Comps(SideRef side, int program, int task);
IndexRange GetEventHandlersIndexRange_Comps(SideRef side, int program, int task);
IndexRange GetSQLInputArgumentsIndexRange_Comps(SideRef side, int program, int task);
IndexRange GetSQLOutputArgumentsIndexRange_Comps(SideRef side, int program, int task);
IndexRange GetDBSQLWhereVariablesIndexRange_Comps(SideRef side, int program, int task);
IndexRange GetDirectSQLsIndexRange_Comps(SideRef side, int program, int task);
IndexRange GetEventsIndexRange_Comps(SideRef side, int program, int task);
IndexRange GetRangeFieldsIndexRange_Comps(SideRef side, int program, int task);
IndexRange GetTableFieldsIndexRange_Comps(SideRef side, int table);
IndexRange GetTableKeysIndexRange_Comps(SideRef side, int table);
IndexRange GetTableKeySegmentsIndexRange_Comps(SideRef side, int table);
IndexRange GetTableFieldRowsIndexRange_Comps(SideRef side, int table, int field);
IndexRange GetTableFieldsPropsIndexRange_Comps(SideRef side, int table, int field);
IndexRange GetTableFieldsSubPropsIndexRange_Comps(SideRef side, int table, int field);

} // namespace model
