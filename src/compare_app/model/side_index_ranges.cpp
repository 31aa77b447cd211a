/*
 * Answers which rows of a side's flat lists belong to a program, task, table or column, by reading
 * start and stop positions worked out beforehand instead of searching the rows. A side number is
 * first resolved to its record, then the ids serve as positions in that record's index lists, and
 * a miss at any step gives a default range. The answers hold only while the index ranges match the
 * lists, so the ranges have to be built after the lists are filled. Marking parent tasks is the
 * one routine here that writes to a side.
 */
#include "compare_app/model/side_index_ranges.h"

#include "compare_app/model/project_store.h"
#include "model/project_store.h"

namespace compare_app::model {

namespace {

// The side's record: a slot of the compare store, or the current data for a negative side.
const TComp_Data *sideOf(int aSide)
{
    // A slot number past the end of the store gives null here, so every caller tests the record
    // before reading it.
    return aSide < 0 ? ::model::sideData(-1) : compareStore().CompData.find(aSide);
}

// Entry id of a list whose entry 0 belongs to no owner.
template<typename T> const T *ownerEntry(const std::vector<T> &aList, int aId)
{
    // The id is itself the position: a list of 4 entries answers ids 1 to 3, and id 0 is refused
    // although entry 0 exists. Testing for less than 1 first also keeps a negative id from turning
    // into a huge unsigned position.
    if (aId < 1 || std::size_t(aId) >= aList.size())
        return nullptr;
    return &aList[std::size_t(aId)];
}

// A pair of the program and task records that the model has no side accessor for.
IndexRange programPair(const TComp_Data *aData, int aProgram, int aTask,
                       int records::TNewIndex::*aProgramStart,
                       int records::TNewIndex::*aProgramStop,
                       int records::TNewTaskIndex::*aTaskStart,
                       int records::TNewTaskIndex::*aTaskStop)
{
    if (!aData)
        return {};
    const records::TNewIndex *p = ownerEntry(aData->NewIndexes.rows(), aProgram);
    if (!p)
        return {};
    // Tested before the task number is used as a position, because this value asks for the range
    // kept on the program's own record.
    if (aTask == AllTasksOfProgram)
        return { p->*aProgramStart, p->*aProgramStop };
    // Task numbers count from 0 here, unlike program numbers, so entry 0 is a valid answer.
    if (aTask < 0 || std::size_t(aTask) >= p->Tasks_Details.size())
        return {};
    const records::TNewTaskIndex &t = p->Tasks_Details[std::size_t(aTask)];
    return { t.*aTaskStart, t.*aTaskStop };
}

const records::TNewIndex_Tables *tableEntry(int aSide, int aTable)
{
    const TComp_Data *data = sideOf(aSide);
    return data ? ownerEntry(data->NewIndexes_Tables.rows(), aTable) : nullptr;
}

// Finds a column in two steps, the table's record and then the column's entry inside it; the
// member pointers choose which pair of positions is read.
IndexRange columnPair(int aSide, int aTable, int aField, int records::TNewTableFieldIndex::*aStart,
                      int records::TNewTableFieldIndex::*aStop)
{
    const records::TNewIndex_Tables *t = tableEntry(aSide, aTable);
    if (!t)
        return {};
    const records::TNewTableFieldIndex *f = ownerEntry(t->Table_Fields, aField);
    return f ? IndexRange { f->*aStart, f->*aStop } : IndexRange {};
}

// A parent chain longer than the task numbers can be is a loop in the rows: the walk ends.
constexpr int kLongestParentChain = 256;

// Marks every ancestor of a task by finding its row, setting the bit of its parent and repeating
// from that parent. With task 5 under 3, 3 under 1 and 1 under 0, a call for task 5 sets bits 3, 1
// and 0, but not 5.
void markUpTasks(TComp_Data &aData, int aProgram, int aTask, int aDepth)
{
    if (aDepth > kLongestParentChain)
        return;
    // The whole program's rows are searched at each level, since a parent's row lies outside its
    // child's own range.
    const IndexRange tasks = ::model::GetTaskIndexRange_Comps(aData, aProgram, AllTasksOfProgram);
    for (int i = tasks.Start; i <= tasks.Stop; ++i) {
        // A range that does not fit the list ends the search at the first position outside it,
        // before anything is read there.
        if (i < 0 || std::size_t(i) >= aData.Tasks.size())
            return;
        const records::TTask &task = aData.Tasks[std::size_t(i)];
        if (task.Program_ID != aProgram || task.Task_ID != aTask)
            continue;
        // A parent number outside 0 to 255 is not recorded, yet the walk still continues from it,
        // so higher ancestors can be marked.
        if (task.UpTask_ID >= 0 && task.UpTask_ID <= 255)
            aData.UpTasks_Set.set(std::size_t(task.UpTask_ID));
        // Parent 0 ends the chain, after its own bit has been set.
        if (task.UpTask_ID == 0)
            return;
        markUpTasks(aData, aProgram, task.UpTask_ID, aDepth + 1);
    }
}

} // namespace

// The accessors whose rule the model's side accessors already follow.
#define COMPARE_SHARED_RANGE(Name)                                                                 \
    IndexRange Name(int aSide, int aProgram, int aTask)                                            \
    {                                                                                              \
        const TComp_Data *data = sideOf(aSide);                                                    \
        return data ? ::model::Name(*data, aProgram, aTask) : IndexRange {};                       \
    }

// The accessors of the pairs that only the compare program reads.
#define COMPARE_OWN_RANGE(Name, Pair)                                                              \
    IndexRange Name(int aSide, int aProgram, int aTask)                                            \
    {                                                                                              \
        return programPair(                                                                        \
            sideOf(aSide), aProgram, aTask, &records::TNewIndex::Pair##_Index_Start,               \
            &records::TNewIndex::Pair##_Index_Stop, &records::TNewTaskIndex::Pair##_Index_Start,   \
            &records::TNewTaskIndex::Pair##_Index_Stop);                                           \
    }

// Each line defines one accessor. In the second form the last argument is pasted into the member
// names: Virtual_SubProps reads Virtual_SubProps_Index_Start and Virtual_SubProps_Index_Stop, from
// the program's record or the task's.
COMPARE_SHARED_RANGE(GetTaskIndexRange_Comps)
COMPARE_SHARED_RANGE(GetVirtualsIndexRange_Comps)
COMPARE_SHARED_RANGE(GetVirtualPropsIndexRange_Comps)
COMPARE_OWN_RANGE(GetVirtualSubPropsIndexRange_Comps, Virtual_SubProps)
COMPARE_OWN_RANGE(GetVirtualTriggersIndexRange_Comps, Virtual_Triggers)
COMPARE_SHARED_RANGE(GetBreakLevelsIndexRange_Comps)
COMPARE_SHARED_RANGE(GetDBTablesIndexRange_Comps)
COMPARE_SHARED_RANGE(GetIOFilesIndexRange_Comps)
COMPARE_SHARED_RANGE(GetSortVariablesIndexRange_Comps)
COMPARE_SHARED_RANGE(GetExpressionsIndexRange_Comps)
COMPARE_SHARED_RANGE(GetOperationsUpdateIndexRange_Comps)
COMPARE_SHARED_RANGE(GetOperationsSelectIndexRange_Comps)
COMPARE_SHARED_RANGE(GetOperationsCallTaskIndexRange_Comps)
COMPARE_SHARED_RANGE(GetOperationsCallTaskArgumentsIndexRange_Comps)
COMPARE_SHARED_RANGE(GetOperationsInvokeIndexRange_Comps)
COMPARE_SHARED_RANGE(GetOperationsInvokeArgumentsIndexRange_Comps)
COMPARE_SHARED_RANGE(GetOperationsLinkIndexRange_Comps)
COMPARE_SHARED_RANGE(GetOperationsRaiseEventIndexRange_Comps)
COMPARE_SHARED_RANGE(GetOperationsRaiseEventArgsIndexRange_Comps)
COMPARE_SHARED_RANGE(GetOperationsEvaluateIndexRange_Comps)
COMPARE_SHARED_RANGE(GetOperationsExitIndexRange_Comps)
COMPARE_SHARED_RANGE(GetOperationsRemarkIndexRange_Comps)
COMPARE_SHARED_RANGE(GetOperationsInputFormIndexRange_Comps)
COMPARE_SHARED_RANGE(GetOperationsOutputFormIndexRange_Comps)
COMPARE_SHARED_RANGE(GetOperationsVerifyIndexRange_Comps)
COMPARE_SHARED_RANGE(GetOperationsBlockIndexRange_Comps)
COMPARE_SHARED_RANGE(GetOperationsDeclareIndexRange_Comps)
COMPARE_SHARED_RANGE(GetOperationsReferenceIndexRange_Comps)
COMPARE_SHARED_RANGE(GetTagsTableIndexRange_Comps)
COMPARE_SHARED_RANGE(GetDisplaysIndexRange_Comps)
COMPARE_SHARED_RANGE(GetDisplayPropertiesIndexRange_Comps)
COMPARE_SHARED_RANGE(GetDisplayItemsIndexRange_Comps)
COMPARE_SHARED_RANGE(GetDisplayItemPropertiesIndexRange_Comps)
COMPARE_SHARED_RANGE(GetDisplayItemTriggersIndexRange_Comps)
COMPARE_SHARED_RANGE(GetEventHandlersIndexRange_Comps)
COMPARE_SHARED_RANGE(GetSQLInputArgumentsIndexRange_Comps)
COMPARE_SHARED_RANGE(GetSQLOutputArgumentsIndexRange_Comps)
COMPARE_SHARED_RANGE(GetDBSQLWhereVariablesIndexRange_Comps)
COMPARE_SHARED_RANGE(GetDirectSQLsIndexRange_Comps)
COMPARE_OWN_RANGE(GetDisplaySubFormsArgsIndexRange_Comps, Display_SubForms_Args)
COMPARE_SHARED_RANGE(GetEventsIndexRange_Comps)
COMPARE_SHARED_RANGE(GetRangeFieldsIndexRange_Comps)

IndexRange GetTableFieldsIndexRange_Comps(int aSide, int aTable)
{
    const records::TNewIndex_Tables *t = tableEntry(aSide, aTable);
    return t ? IndexRange { t->Table_Fields_Index_Start, t->Table_Fields_Index_Stop }
             : IndexRange {};
}

IndexRange GetTableKeysIndexRange_Comps(int aSide, int aTable)
{
    const records::TNewIndex_Tables *t = tableEntry(aSide, aTable);
    return t ? IndexRange { t->Table_Keys_Index_Start, t->Table_Keys_Index_Stop } : IndexRange {};
}

// Property rows are ranged per column, so the column must have an entry of its own in the table's
// record.
IndexRange GetTableFieldsPropsIndexRange_Comps(int aSide, int aTable, int aField)
{
    return columnPair(aSide, aTable, aField,
                      &records::TNewTableFieldIndex::Table_Fields_Props_Index_Start,
                      &records::TNewTableFieldIndex::Table_Fields_Props_Index_Stop);
}

IndexRange GetTableFieldsSubPropsIndexRange_Comps(int aSide, int aTable, int aField)
{
    return columnPair(aSide, aTable, aField,
                      &records::TNewTableFieldIndex::Table_Fields_Sub_Props_Index_Start,
                      &records::TNewTableFieldIndex::Table_Fields_Sub_Props_Index_Stop);
}

// Bits are only added, so marks of an earlier call stay until the set is reset. They go into the
// record itself: two slots sharing one record both show them.
void MarkUpTasks(int aSide, int aProgram, int aTask)
{
    TComp_Data *data = aSide < 0 ? ::model::sideData(-1) : compareStore().CompData.find(aSide);
    if (data)
        markUpTasks(*data, aProgram, aTask, 0);
}

// Comment numbers count from 0, so entry 0 is valid here. A number outside the list gives an empty
// text, which a caller cannot tell from a comment that is empty.
QString GetCommentText(int aSide, int aNumber)
{
    const TComp_Data *data = sideOf(aSide);
    if (!data || aNumber < 0 || std::size_t(aNumber) >= data->gCommentsList.size())
        return {};
    return data->gCommentsList[std::size_t(aNumber)].Comment;
}

} // namespace compare_app::model
