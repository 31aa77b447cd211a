#pragma once
// The comparisons of a task's data view and logic read the two sides' lines from the comparison
// store; the tests put there what the program shows, the lines of one side's task.

#include "compare/comparison_store.h"
#include "compare/task_logic_text.h"
#include "foundation/compare_options.h"
#include "model/sides.h"

namespace compare_test {

// The lines of task aTask of program aProgram in aSide into the store's left lists (aListSide
// 0) or right lists; with aDataViewOnly the logic list keeps what it holds.
inline void StoreTaskLogicLines(int aListSide, const model::SideRef &aSide, int aProgram, int aTask,
                                bool aDataViewOnly, const foundation::CompareOptions &aOptions)
{
    compare::TaskLogicLines lines
        = compare::CollectTaskLogicLines(aSide, aProgram, aTask, aOptions);
    compare::ComparisonStore &store = compare::comparisonStore();
    (aListSide == 0 ? store.Left_DataView : store.Right_DataView) = std::move(lines.DataView);
    if (!aDataViewOnly)
        (aListSide == 0 ? store.Left_Logic : store.Right_Logic) = std::move(lines.Logic);
}

} // namespace compare_test
