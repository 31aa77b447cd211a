/*
 * Answers which rows of a data array belong to a program, task, table or table column, by looking
 * up start and stop positions already stored in the index lists. The public functions differ in
 * where the data comes from: the workspace's current data, a numbered slot, a SideRef or a
 * TComp_Data reference. They then share a few helpers that find the index entry and read one pair
 * of members from it. Nothing is searched or changed here, so a result is only as current as the
 * stored indexes. A missing side or an id outside its list gives a default IndexRange.
 */
#include "model/index_accessors.h"

#include "model/sides.h"

#include "model/loading/workspace.h"
#include "model/store.h"

namespace model {

namespace {

// Entry id of a list whose entry 0 belongs to no owner.
template<typename T> const T *ownerEntry(const std::vector<T> &list, int id)
{
    // Id 0 is refused although the vector has an element there. With four elements, ids 1 to 3
    // succeed, while 0 and 4 give null. The pointer returned refers into the vector, so it must
    // not be kept across a change that reallocates it.
    if (id < 1 || std::size_t(id) >= list.size())
        return nullptr;
    return &list[std::size_t(id)];
}

// Entry id of a list indexed from 0.
template<typename T> const T *entryFromZero(const std::vector<T> &list, int id)
{
    // Differs from ownerEntry in accepting 0: with three elements, ids 0 to 2 succeed and 3 gives
    // null.
    if (id < 0 || std::size_t(id) >= list.size())
        return nullptr;
    return &list[std::size_t(id)];
}

// Pointers to members that name one start and stop pair at both levels, so that a single lookup
// function can serve every array. PAIR_MEMBERS fills them by position. Swapping a program pointer
// with a task pointer would not compile, but swapping a start with its stop would, so keep the
// order in step with the macro.
struct PairMembers
{
    int TNewIndex::*programStart;
    int TNewIndex::*programStop;
    int TNewTaskIndex::*taskStart;
    int TNewTaskIndex::*taskStop;
};

// Finds the program's entry first and the task inside it second, then applies the member pointers
// of the matching level. For program 5 and task 2 it reads the task pair from element 2 of
// Tasks_Details in row 5 of NewIndexes.
IndexRange programPair(const TComp_Data *data, int program, int task, const PairMembers &pair)
{
    // A side held as a pointer can be null, and this check lets the accessors pass it on without
    // testing it themselves.
    if (!data)
        return {};
    const TNewIndex *p = ownerEntry(data->NewIndexes.rows(), program);
    if (!p)
        return {};
    // Must precede the task lookup, since this value asks for the program's own pair and not for
    // an element of Tasks_Details.
    if (task == AllTasksOfProgram)
        return { p->*pair.programStart, p->*pair.programStop };
    // Task 0 is an ordinary element here and gets its own pair, unlike in taskRows.
    const TNewTaskIndex *t = entryFromZero(p->Tasks_Details, task);
    if (!t)
        return {};
    return { t->*pair.taskStart, t->*pair.taskStop };
}

// Ranges over the task rows themselves, which need their own function because a single task has
// one position, Task_Index, and not a start and stop pair.
IndexRange taskRows(const TComp_Data *data, int program, int task)
{
    if (!data)
        return {};
    const TNewIndex *p = ownerEntry(data->NewIndexes.rows(), program);
    if (!p)
        return {};
    // Task 0 also means the whole program here. Code that passes the same task number to this
    // function and to a programPair accessor therefore gets program-wide task rows from one and
    // only the rows of element 0 from the other.
    if (task == AllTasksOfProgram || task == 0)
        return { p->Task_Index_Start, p->Task_Index_Stop };
    const TNewTaskIndex *t = entryFromZero(p->Tasks_Details, task);
    if (!t)
        return {};
    // One row is expressed as equal ends, so the stop position is inclusive: a Task_Index of 12
    // gives 12 to 12.
    return { t->Task_Index, t->Task_Index };
}

// Folds a null side and an unknown table into one null result, so the callers need a single check.
// Table ids start at 1.
const TNewIndex_Tables *tableEntry(const TComp_Data *data, int table)
{
    return data ? ownerEntry(data->NewIndexes_Tables.rows(), table) : nullptr;
}

// The table-level counterpart of programPair, with the pair passed as two separate member
// pointers. Both have the same type, so the compiler will not notice start and stop given in the
// wrong order.
IndexRange tablePair(const TComp_Data *data, int table, int TNewIndex_Tables::*start,
                     int TNewIndex_Tables::*stop)
{
    const TNewIndex_Tables *t = tableEntry(data, table);
    if (!t)
        return {};
    return { t->*start, t->*stop };
}

// Goes one level deeper than tablePair: the table's entry holds a list of column entries, also
// numbered from 1. Field 0 therefore yields a default range and does not stand for the whole
// table; tablePair is the way to ask for that.
IndexRange columnPair(const TComp_Data *data, int table, int field, int TNewTableFieldIndex::*start,
                      int TNewTableFieldIndex::*stop)
{
    const TNewIndex_Tables *t = tableEntry(data, table);
    if (!t)
        return {};
    const TNewTableFieldIndex *f = ownerEntry(t->Table_Fields, field);
    if (!f)
        return {};
    return { f->*start, f->*stop };
}

// The address of a workspace member, so never null. It is fetched anew on every call, which makes
// the accessors follow whichever workspace loadingWorkspace returns at that time.
const TComp_Data *currentData()
{
    return &loadingWorkspace().current;
}

} // namespace

// Each accessor reads the pair named after its array, at program and at task level.
#define PAIR_MEMBERS(Pair)                                                                         \
    PairMembers                                                                                    \
    {                                                                                              \
        &TNewIndex::Pair##_Index_Start, &TNewIndex::Pair##_Index_Stop,                             \
            &TNewTaskIndex::Pair##_Index_Start, &TNewTaskIndex::Pair##_Index_Stop                  \
    }

// Pair is pasted into the member names, so it must match the stored fields exactly, underscores
// included; a pair missing at either level fails to compile.
#define CURRENT_ACCESSOR(Function, Pair)                                                           \
    IndexRange Function(int program, int task)                                                     \
    {                                                                                              \
        return programPair(currentData(), program, task, PAIR_MEMBERS(Pair));                      \
    }

// Generates three overloads with the same lookup, differing only in how the side is named. The
// slot and SideRef forms may carry a null pointer, which programPair turns into a default range;
// the reference form cannot.
#define SLOT_ACCESSOR(Function, Pair)                                                              \
    IndexRange Function(int slot, int program, int task)                                           \
    {                                                                                              \
        return programPair(sideData(slot), program, task, PAIR_MEMBERS(Pair));                     \
    }                                                                                              \
    IndexRange Function(const TComp_Data &side, int program, int task)                             \
    {                                                                                              \
        return programPair(&side, program, task, PAIR_MEMBERS(Pair));                              \
    }                                                                                              \
    IndexRange Function(SideRef side, int program, int task)                                       \
    {                                                                                              \
        return programPair(side.data, program, task, PAIR_MEMBERS(Pair));                          \
    }

// Written out by hand, not generated, because task rows follow the rules of taskRows, including
// its treatment of task 0.
IndexRange GetNewTaskIndexRange(int program, int task)
{
    return taskRows(currentData(), program, task);
}

// The first line defines GetNewVirtualsIndexRange, which reads Virtuals_Index_Start and
// Virtuals_Index_Stop from the program or task entry. A new array needs both members in TNewIndex
// and in TNewTaskIndex before it can be listed.
CURRENT_ACCESSOR(GetNewVirtualsIndexRange, Virtuals)
CURRENT_ACCESSOR(GetNewDBTablesIndexRange, DBTables)
CURRENT_ACCESSOR(GetNewIOFilesIndexRange, IOFiles)
CURRENT_ACCESSOR(GetNewExpressionsIndexRange, Expressions)
CURRENT_ACCESSOR(GetNewOperationsUpdateIndexRange, Operations_Update)
CURRENT_ACCESSOR(GetNewOperationsSelectIndexRange, Operations_Select)
CURRENT_ACCESSOR(GetNewOperationsCallTaskIndexRange, Operations_Call_Task)
CURRENT_ACCESSOR(GetNewOperationsLinkIndexRange, Operations_Link)
CURRENT_ACCESSOR(GetNewOperationsRaiseEventIndexRange, Operations_Raise_Event)
CURRENT_ACCESSOR(GetNewOperationsEvaluateIndexRange, Operations_Evaluate)
CURRENT_ACCESSOR(GetNewOperationsExitIndexRange, Operations_Exit)
CURRENT_ACCESSOR(GetNewOperationsInputFormIndexRange, Operations_Input_Form)
CURRENT_ACCESSOR(GetNewOperationsOutputFormIndexRange, Operations_Output_Form)
CURRENT_ACCESSOR(GetNewOperationsBrowseIndexRange, Operations_Browse)
CURRENT_ACCESSOR(GetNewOperationsVerifyIndexRange, Operations_Verify)
CURRENT_ACCESSOR(GetNewOperationsBlockIndexRange, Operations_Block)
CURRENT_ACCESSOR(GetNewDisplaysIndexRange, Displays)
CURRENT_ACCESSOR(GetNewDisplayItemsIndexRange, Display_Items)
CURRENT_ACCESSOR(GetNewEventsIndexRange, Events)

IndexRange GetNewTableFieldsIndexRange(int table)
{
    return tablePair(currentData(), table, &TNewIndex_Tables::Table_Fields_Index_Start,
                     &TNewIndex_Tables::Table_Fields_Index_Stop);
}

IndexRange GetTaskIndexRange_Comps(int slot, int program, int task)
{
    return taskRows(sideData(slot), program, task);
}

IndexRange GetTaskIndexRange_Comps(SideRef side, int program, int task)
{
    return taskRows(side.data, program, task);
}

IndexRange GetTaskIndexRange_Comps(const TComp_Data &side, int program, int task)
{
    return taskRows(&side, program, task);
}

// Each line yields a slot, a reference and a SideRef overload. The first argument is the public
// name and the second the member prefix; they are not checked against each other, so a wrong but
// existing prefix compiles and returns another array's range.
SLOT_ACCESSOR(GetVirtualsIndexRange_Comps, Virtuals)
SLOT_ACCESSOR(GetVirtualPropsIndexRange_Comps, Virtual_Props)
SLOT_ACCESSOR(GetBreakLevelsIndexRange_Comps, Break_Levels)
SLOT_ACCESSOR(GetDBTablesIndexRange_Comps, DBTables)
SLOT_ACCESSOR(GetIOFilesIndexRange_Comps, IOFiles)
SLOT_ACCESSOR(GetSortVariablesIndexRange_Comps, Sort_Variables)
SLOT_ACCESSOR(GetExpressionsIndexRange_Comps, Expressions)
SLOT_ACCESSOR(GetOperationsUpdateIndexRange_Comps, Operations_Update)
SLOT_ACCESSOR(GetOperationsSelectIndexRange_Comps, Operations_Select)
SLOT_ACCESSOR(GetOperationsCallTaskIndexRange_Comps, Operations_Call_Task)
SLOT_ACCESSOR(GetOperationsCallTaskArgumentsIndexRange_Comps, Operations_Call_Task_Arguments)
SLOT_ACCESSOR(GetOperationsInvokeIndexRange_Comps, Operations_Invoke)
SLOT_ACCESSOR(GetOperationsInvokeArgumentsIndexRange_Comps, Operations_Invoke_Arguments)
SLOT_ACCESSOR(GetOperationsLinkIndexRange_Comps, Operations_Link)
SLOT_ACCESSOR(GetOperationsRaiseEventIndexRange_Comps, Operations_Raise_Event)
SLOT_ACCESSOR(GetOperationsRaiseEventArgsIndexRange_Comps, Operations_Raise_Event_Args)
SLOT_ACCESSOR(GetOperationsEvaluateIndexRange_Comps, Operations_Evaluate)
SLOT_ACCESSOR(GetOperationsExitIndexRange_Comps, Operations_Exit)
SLOT_ACCESSOR(GetOperationsRemarkIndexRange_Comps, Operations_Remark)
SLOT_ACCESSOR(GetOperationsInputFormIndexRange_Comps, Operations_Input_Form)
SLOT_ACCESSOR(GetOperationsOutputFormIndexRange_Comps, Operations_Output_Form)
SLOT_ACCESSOR(GetOperationsVerifyIndexRange_Comps, Operations_Verify)
SLOT_ACCESSOR(GetOperationsBlockIndexRange_Comps, Operations_Block)
SLOT_ACCESSOR(GetOperationsDeclareIndexRange_Comps, Operations_Declare)
SLOT_ACCESSOR(GetOperationsReferenceIndexRange_Comps, Operations_Reference)
SLOT_ACCESSOR(GetTagsTableIndexRange_Comps, Tags_Table)
SLOT_ACCESSOR(GetDisplaysIndexRange_Comps, Displays)
SLOT_ACCESSOR(GetDisplayPropertiesIndexRange_Comps, Display_Properties)
SLOT_ACCESSOR(GetDisplayItemsIndexRange_Comps, Display_Items)
SLOT_ACCESSOR(GetDisplayItemPropertiesIndexRange_Comps, Display_Item_Properties)
SLOT_ACCESSOR(GetDisplayItemTriggersIndexRange_Comps, Display_Item_Triggers)
SLOT_ACCESSOR(GetEventHandlersIndexRange_Comps, Event_Handlers)
SLOT_ACCESSOR(GetSQLInputArgumentsIndexRange_Comps, SQL_Input_Arguments)
SLOT_ACCESSOR(GetSQLOutputArgumentsIndexRange_Comps, SQL_Output_Arguments)
SLOT_ACCESSOR(GetDBSQLWhereVariablesIndexRange_Comps, DBSQLWhere_Variables)
SLOT_ACCESSOR(GetDirectSQLsIndexRange_Comps, Direct_SQLs)
SLOT_ACCESSOR(GetEventsIndexRange_Comps, Events)
SLOT_ACCESSOR(GetRangeFieldsIndexRange_Comps, Range_Fields)

#undef SLOT_ACCESSOR
#undef CURRENT_ACCESSOR
#undef PAIR_MEMBERS

IndexRange GetTableFieldsIndexRange_Comps(int slot, int table)
{
    // The slot overloads for tables and columns only convert the slot and forward, which leaves
    // the choice of members in one place, the SideRef overload.
    return GetTableFieldsIndexRange_Comps(SideInSlot(slot), table);
}

IndexRange GetTableFieldsIndexRange_Comps(SideRef side, int table)
{
    return tablePair(side.data, table, &TNewIndex_Tables::Table_Fields_Index_Start,
                     &TNewIndex_Tables::Table_Fields_Index_Stop);
}

IndexRange GetTableKeysIndexRange_Comps(int slot, int table)
{
    return GetTableKeysIndexRange_Comps(SideInSlot(slot), table);
}

IndexRange GetTableKeysIndexRange_Comps(SideRef side, int table)
{
    return tablePair(side.data, table, &TNewIndex_Tables::Table_Keys_Index_Start,
                     &TNewIndex_Tables::Table_Keys_Index_Stop);
}

IndexRange GetTableForeignKeysIndexRange(const TComp_Data &side, int table)
{
    return tablePair(&side, table, &TNewIndex_Tables::Table_Foreign_Keys_Index_Start,
                     &TNewIndex_Tables::Table_Foreign_Keys_Index_Stop);
}

IndexRange GetTableForeignKeySegmentsIndexRange(const TComp_Data &side, int table)
{
    // The range covers the segments stored for the table as a whole. No key number is taken, so a
    // caller interested in one foreign key has to pick out its segments within the range.
    return tablePair(&side, table, &TNewIndex_Tables::Table_Foreign_Key_Segments_Index_Start,
                     &TNewIndex_Tables::Table_Foreign_Key_Segments_Index_Stop);
}

IndexRange GetTableKeySegmentsIndexRange_Comps(int slot, int table)
{
    return GetTableKeySegmentsIndexRange_Comps(SideInSlot(slot), table);
}

IndexRange GetTableKeySegmentsIndexRange_Comps(SideRef side, int table)
{
    // Also a per-table range, not limited to one key.
    return tablePair(side.data, table, &TNewIndex_Tables::Table_Key_Segments_Index_Start,
                     &TNewIndex_Tables::Table_Key_Segments_Index_Stop);
}

IndexRange GetTableFieldRowsIndexRange_Comps(int slot, int table, int field)
{
    return GetTableFieldRowsIndexRange_Comps(SideInSlot(slot), table, field);
}

IndexRange GetTableFieldRowsIndexRange_Comps(SideRef side, int table, int field)
{
    // Uses members with the same names as the table-level pair, but from the column's entry, so
    // the result is narrowed to one field of the table.
    return columnPair(side.data, table, field, &TNewTableFieldIndex::Table_Fields_Index_Start,
                      &TNewTableFieldIndex::Table_Fields_Index_Stop);
}

IndexRange GetTableFieldsPropsIndexRange_Comps(int slot, int table, int field)
{
    return GetTableFieldsPropsIndexRange_Comps(SideInSlot(slot), table, field);
}

IndexRange GetTableFieldsPropsIndexRange_Comps(SideRef side, int table, int field)
{
    return columnPair(side.data, table, field, &TNewTableFieldIndex::Table_Fields_Props_Index_Start,
                      &TNewTableFieldIndex::Table_Fields_Props_Index_Stop);
}

IndexRange GetTableFieldsSubPropsIndexRange_Comps(int slot, int table, int field)
{
    return GetTableFieldsSubPropsIndexRange_Comps(SideInSlot(slot), table, field);
}

IndexRange GetTableFieldsSubPropsIndexRange_Comps(SideRef side, int table, int field)
{
    return columnPair(side.data, table, field,
                      &TNewTableFieldIndex::Table_Fields_Sub_Props_Index_Start,
                      &TNewTableFieldIndex::Table_Fields_Sub_Props_Index_Stop);
}

} // namespace model
