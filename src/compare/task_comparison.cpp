/*
 * Reads one task's sections from a loaded side, runs the section comparisons on two such sets, and
 * copies the outcome into the shared comparison store. The steps build on each other: fill the
 * left and the right lists, compare them in place, then show them. Filling and comparing pass
 * their lists as plain values, and only the show step here writes to the store. Each section has
 * its own reader and its own comparison elsewhere, so this code mainly fixes which inputs each of
 * them gets.
 */
#include "compare/task_comparison.h"

#include "compare/comparison_store.h"
#include "compare/form_comparison.h"
#include "compare/io_device_comparison.h"
#include "compare/task_logic_comparison.h"
#include "compare/task_logic_text.h"
#include "compare/task_properties.h"
#include "compare/task_section_comparison.h"
#include "compare/task_section_lines.h"
#include "model/program_lists.h"

#include <utility>

namespace compare {

namespace {

// Both lists replaced by their compared rows.
template<class Row>
void takeCompared(ComparedRows<Row> aRows, std::vector<Row> &aLeft, std::vector<Row> &aRight)
{
    // The rows are moved, not copied, and whatever the two targets held before is dropped. Callers
    // pass the members they have just moved from as targets, which works because the comparison
    // has finished before this body runs.
    aLeft = std::move(aRows.left);
    aRight = std::move(aRows.right);
}

} // namespace

// The side, program and task given here address the same task in each reader below, so the lists
// of one result belong together. A section without lines simply leaves its list empty.
TaskSectionLists FillTaskSectionLists(const model::SideRef &aSide, int aListSide, int aProgram,
                                      int aTask, const TaskFillOptions &aOptions)
{
    TaskSectionLists lists;
    lists.TaskProps = TaskPropertyRows(aSide, aProgram, aTask, aOptions.SourceBranchVersion);
    // Without this option both lists stay empty. The task list is built from the program rows, so
    // the rows have to be collected first.
    if (aOptions.WithTaskLists) {
        lists.ProgramArray = model::CollectSubtaskLevels(aSide, aProgram);
        lists.Tasks = CompareTaskListRows(lists.ProgramArray, aSide);
    }
    lists.Expressions = TaskExpressionLines(aSide, aProgram, aTask);
    lists.IODevices = TaskIODeviceLines(aSide, aProgram, aTask);
    lists.DBTables = TaskDBTableLines(aSide, aListSide, aProgram, aTask, aOptions.Options);
    lists.Events = TaskEventLines(aSide, aProgram, aTask);
    lists.Sort = TaskSortLines(aSide, aProgram, aTask);
    lists.RangeVariables = TaskRangeVariableLines(aSide, aProgram, aTask);
    lists.Range = TaskRangeLines(aSide, aProgram, aTask);
    lists.SQL = TaskSQLCommandLines(aSide, aProgram, aTask, aOptions.MergedProgramNumber);
    // One call collects the data view and the other logic lines together, and its two lists are
    // moved out into separate sections.
    TaskLogicLines logic = CollectTaskLogicLines(aSide, aProgram, aTask, aOptions.Options);
    lists.DataView = std::move(logic.DataView);
    lists.Logic = std::move(logic.Logic);
    lists.Forms = TaskFormLines(aSide, aProgram, aTask);
    return lists;
}

// Both sets are changed: each compared list is moved into its section's comparison and the aligned
// result moved back into the same member. The Logic lists are left as they were filled.
void CompareTaskSectionLists(TaskSectionLists &aLeft, TaskSectionLists &aRight, int aLeftProgram,
                             int aLeftTask, int aRightProgram, int aRightTask,
                             const foundation::CompareOptions &aOptions, ComparedSides aSides)
{
    takeCompared(CompareTaskPropertyRows(std::move(aLeft.TaskProps), std::move(aRight.TaskProps),
                                         aOptions, aSides),
                 aLeft.TaskProps, aRight.TaskProps);
    takeCompared(CompareExpressionRows(std::move(aLeft.Expressions), std::move(aRight.Expressions),
                                       aOptions),
                 aLeft.Expressions, aRight.Expressions);
    // The item test is built here from the same options and sides, and handed in as a separate
    // argument.
    takeCompared(CompareIODeviceRows(std::move(aLeft.IODevices), std::move(aRight.IODevices),
                                     aOptions, IODeviceItemTestIn(aOptions, aSides)),
                 aLeft.IODevices, aRight.IODevices);
    takeCompared(
        CompareDBTableRows(std::move(aLeft.DBTables), std::move(aRight.DBTables), aOptions, aSides),
        aLeft.DBTables, aRight.DBTables);
    takeCompared(
        CompareEventRows(std::move(aLeft.Events), std::move(aRight.Events), aOptions, aSides),
        aLeft.Events, aRight.Events);
    takeCompared(CompareSortRows(std::move(aLeft.Sort), std::move(aRight.Sort), aOptions, aSides),
                 aLeft.Sort, aRight.Sort);
    takeCompared(CompareRangeVariableRows(std::move(aLeft.RangeVariables),
                                          std::move(aRight.RangeVariables), aOptions, aSides),
                 aLeft.RangeVariables, aRight.RangeVariables);
    takeCompared(CompareRangeRows(std::move(aLeft.Range), std::move(aRight.Range), aOptions),
                 aLeft.Range, aRight.Range);
    // Besides the rows, this comparison is given the program and task number of each side, since
    // the two tasks may have different numbers. Keep the left pair before the right pair.
    takeCompared(CompareSQLCommandRows(std::move(aLeft.SQL), std::move(aRight.SQL), aLeftProgram,
                                       aLeftTask, aRightProgram, aRightTask, aOptions, aSides),
                 aLeft.SQL, aRight.SQL);
    takeCompared(CompareDataViewRows(std::move(aLeft.DataView), std::move(aRight.DataView),
                                     aOptions, aSides),
                 aLeft.DataView, aRight.DataView);
    takeCompared(CompareFormRows(std::move(aLeft.Forms), std::move(aRight.Forms), aOptions, aSides),
                 aLeft.Forms, aRight.Forms);
}

void ShowTaskSectionLists(const TaskSectionLists &aLeft, const TaskSectionLists &aRight,
                          bool aWithTaskLists)
{
    // Both sets are copied, so the caller keeps its own lists and can go on using them. What the
    // store held in these sections before is replaced, also by an empty list.
    ComparisonStore &store = comparisonStore();
    store.Left_TaskProps = aLeft.TaskProps;
    store.Right_TaskProps = aRight.TaskProps;
    store.Left_Expressions = aLeft.Expressions;
    store.Right_Expressions = aRight.Expressions;
    store.Left_IODevices = aLeft.IODevices;
    store.Right_IODevices = aRight.IODevices;
    store.Left_DBTables = aLeft.DBTables;
    store.Right_DBTables = aRight.DBTables;
    store.Left_Events = aLeft.Events;
    store.Right_Events = aRight.Events;
    store.Left_Sort = aLeft.Sort;
    store.Right_Sort = aRight.Sort;
    store.Left_RangeVariables = aLeft.RangeVariables;
    store.Right_RangeVariables = aRight.RangeVariables;
    store.Left_Range = aLeft.Range;
    store.Right_Range = aRight.Range;
    store.Left_SQL = aLeft.SQL;
    store.Right_SQL = aRight.SQL;
    store.Left_DataView = aLeft.DataView;
    store.Right_DataView = aRight.DataView;
    store.Left_Logic = aLeft.Logic;
    store.Right_Logic = aRight.Logic;
    store.Left_Forms = aLeft.Forms;
    store.Right_Forms = aRight.Forms;
    // Lists filled without WithTaskLists are empty here, and copying them would wipe the rows the
    // store already shows. Pass true only when both sides were filled with that option.
    if (aWithTaskLists) {
        store.Left_ProgramArray = aLeft.ProgramArray;
        store.Right_ProgramArray = aRight.ProgramArray;
        store.Left_Tasks = aLeft.Tasks;
        store.Right_Tasks = aRight.Tasks;
    }
}

} // namespace compare
