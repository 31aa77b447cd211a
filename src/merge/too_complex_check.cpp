/*
 * Stops a merge in which both branches gave the current program a new and different top task. The
 * top task's ISN is read from the ancestor, source and target slots at one shared program index,
 * the three numbers are compared, and only a clash reaches the window. The shared merge state must
 * hold the index of the program before the check runs.
 */
#include "merge/too_complex_check.h"

#include "foundation/command_line.h"
#include "foundation/user_messages.h"
#include "merge/merge_lines.h"
#include "merge/merge_screens.h"
#include "merge/merge_store.h"
#include "model/project_store.h"

namespace merge {

namespace {

int topTaskISN(int aSlot)
{
    const model::TComp_Data *side = model::sideData(aSlot);
    const int index = mergeState().CurrentProgramIndex;
    // A slot without data or an index outside its programs counts as ISN 0, so the comparison
    // needs no case of its own.
    if (!side || index < 0 || index >= static_cast<int>(side->Programs.size()))
        return 0;
    return side->Programs[static_cast<std::size_t>(index)].ISN_2;
}

} // namespace

bool NewParentTasksInBothBranches()
{
    const int ancestor = topTaskISN(BaseProjectSlot);
    const int source = topTaskISN(LeftProjectSlot);
    const int target = topTaskISN(RightProjectSlot);
    // Ancestor 5, source 9, target 12 gives true; 5, 9, 9 gives false because the branches agree,
    // and 5, 5, 12 because one kept the ancestor's task.
    return source != ancestor && target != ancestor && target != source;
}

bool CheckTooComplexToMerge(MergeScreens *aScreens)
{
    if (foundation::CommandLineContains(QStringLiteral("dbg_ignore_cmplx")))
        return true;
    if (!NewParentTasksInBothBranches())
        return true;
    const foundation::TUserMessages &messages = foundation::UserMessages();
    // The window may copy one branch file over the output, which the run's exit code tells.
    if (aScreens)
        aScreens->showTooComplexOnStart(
            messages.Merge_not_possible,
            messages.Merge_issue_Possible_New_Parent_Tasks_In_Source_And_Target_Branch);
    return false;
}

} // namespace merge
