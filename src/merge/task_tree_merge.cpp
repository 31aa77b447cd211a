/*
 * Lines up three flat, pre-order task lists, in which a line's Level gives its depth, on rows
 * shared by both branches and the ancestor. MergeTaskTree pairs the main levels as row 0, lets
 * MergeTaskStructure recurse through the deeper levels into scratch arrays, marks deletion
 * conflicts on the finished rows and then replaces the sTasks working arrays. A new parent task
 * leaves the recursion as an exception, a failed comparison as false. BuildTaskList is a later
 * step: it reads the section merge's Result beside those arrays and fills TaskList in the shared
 * merge state.
 */
#include "merge/task_tree_merge.h"

#include "compare/comparison_store.h"
#include "foundation/translation.h"
#include "foundation/user_messages.h"
#include "merge/merge_lines.h"
#include "merge/merge_screens.h"
#include "merge/merge_store.h"
#include "merge/three_way_alignment.h"
#include "model/project_store.h"
#include "records/project_slots.h"
#include "text/object_names.h"

namespace merge {

using namespace records;

namespace {

const QString kAdded = QStringLiteral("A");
const QString kDeleted = QStringLiteral("D");
const QString kChanged = QStringLiteral("C");

void append(MrgLines &aLines, const TMrgCommon &aLine)
{
    aLines.rows().push_back(aLine);
}

// Line i, or a filler when the aligned list is shorter (a comparer that left the lists of
// unequal length must not make the rows shift against each other).
TMrgCommon rowOf(const MrgLines &aLines, int aIndex)
{
    return exists(aLines, aIndex) ? aLines[aIndex] : MakeFillerLine();
}

// With aWithBase the ancestor's ISN counts as a match too. IsInTaskSubtree leaves it out,
// HasChildTaskLines takes it in.
bool hasTaskISN(const TMrgTaskSides &aTask, int aISN, bool aWithBase)
{
    return aTask.Task_ISN_Left == aISN || aTask.Task_ISN_Right == aISN
        || (aWithBase && aTask.Task_ISN_Base == aISN);
}

} // namespace

ETooComplexToMerge::ETooComplexToMerge(const QString &aMsg, TErrorCode aErrorCode)
    : std::runtime_error(aMsg.toStdString())
    , m_message(aMsg)
    , FErrorCode(aErrorCode)
{ }

// The source branch's ISN is preferred, then the target's, then the ancestor's. A result of 0 used
// as a parent key means "no parent" to CollectChildTaskLines, which then takes every line at the
// depth.
int FirstPositiveFlowISN(const TMrgCommon &aLeftLine, const TMrgCommon &aRightLine,
                         const TMrgCommon &aBaseLine)
{
    for (const TMrgCommon *line : { &aLeftLine, &aRightLine, &aBaseLine })
        if (line->FlowISN > 0)
            return line->FlowISN;
    return 0;
}

// Relies on pre-order: a task's subtree is the unbroken run of deeper lines right after it. With
// levels 0, 1, 2, 2, 1 and the parent at index 1, depth 2 yields indexes 2 and 3, and the level 1
// at index 4 ends the scan.
MrgLines CollectChildTaskLines(const MrgLines &aLines, int aDepth, int aParent)
{
    MrgLines children;
    if (aParent == 0) {
        for (const TMrgCommon &line : aLines)
            if (line.Level == aDepth)
                append(children, line);
        return children;
    }
    int parent = -1;
    for (int i = 0; i < length(aLines); ++i) {
        // Both the ISN and the level must match, so a line with the same ISN at another depth is
        // not taken for the parent.
        if (aLines[i].FlowISN == aParent && aLines[i].Level == aDepth - 1) {
            parent = i;
            break;
        }
    }
    // A side that lacks the parent contributes no children; the other sides can still have some.
    if (parent < 0)
        return children;
    const int parentLevel = aLines[parent].Level;
    // Grandchildren are walked over but not collected; the recursion fetches them with the next
    // depth.
    for (int i = parent + 1; i < length(aLines) && aLines[i].Level > parentLevel; ++i)
        if (aLines[i].Level == aDepth)
            append(children, aLines[i]);
    return children;
}

// Looks for the added task first and then for the moved one within the deeper lines that follow
// it. The same ISN for both counts as inside, and an added task that is not in the list gives
// false.
bool IsInTaskSubtree(const MrgLines &aLines, int aMovedISN, int aAddedISN)
{
    int added = -1;
    for (int i = 0; i < length(aLines); ++i) {
        if (hasTaskISN(*aLines[i].TaskSides(), aAddedISN, false)) {
            added = i;
            break;
        }
    }
    if (added < 0)
        return false;
    if (hasTaskISN(*aLines[added].TaskSides(), aMovedISN, false))
        return true;
    const int level = aLines[added].Level;
    for (int i = added + 1; i < length(aLines) && aLines[i].Level > level; ++i)
        if (hasTaskISN(*aLines[i].TaskSides(), aMovedISN, false))
            return true;
    return false;
}

bool HasChildTaskLines(const MrgLines &aLines, int aISN)
{
    // The first line with this ISN decides. Looking at the next line is enough, since in pre-order
    // a first child follows its parent directly.
    for (int i = 0; i < length(aLines); ++i)
        if (hasTaskISN(*aLines[i].TaskSides(), aISN, true))
            return exists(aLines, i + 1) && aLines[i + 1].Level > aLines[i].Level;
    return false;
}

// Runs on one group of siblings after realignment, because it reads the comparison marks on the
// ancestor lines and finds the branch's line by the same index. Example: the ancestor has task 5
// with subtasks, and the source branch adds task 9 and moves 5 under it. At this level 9 is marked
// A and 5 is marked D, and the source list shows 5 below 9, so the merge stops.
void CheckNewParentTask(const MrgLines &aSubL, const MrgLines &aSubR, const MrgLines &aSubB,
                        const MrgLines &aLeftLines, const MrgLines &aRightLines)
{
    for (int i = 0; i < length(aSubB); ++i) {
        const TMrgCommon &base = aSubB[i];
        const bool bySource = base.LeftSideCompare.vMode == kAdded;
        if (!bySource && base.RightSideCompare.vMode != kAdded)
            continue;
        const TMrgCommon added = bySource ? rowOf(aSubL, i) : rowOf(aSubR, i);
        const int addedISN
            = bySource ? added.TaskSides()->Task_ISN_Left : added.TaskSides()->Task_ISN_Right;
        // The whole list of the branch is searched, since the sibling group holds one level and
        // cannot show what lies under the added task.
        const MrgLines &sideLines = bySource ? aLeftLines : aRightLines;
        for (int j = 0; j < length(aSubB); ++j) {
            const TMrgCommon &gone = aSubB[j];
            if (gone.LeftSideCompare.vMode != kDeleted && gone.RightSideCompare.vMode != kDeleted)
                continue;
            const int movedISN = gone.TaskSides()->Task_ISN_Base;
            // A plain deletion passes this test, because the task is then nowhere below the added
            // one. A moved task without subtasks is let through as well.
            if (!IsInTaskSubtree(sideLines, movedISN, addedISN)
                || !HasChildTaskLines(sideLines, movedISN))
                continue;
            const int slot = bySource ? LeftProjectSlot : RightProjectSlot;
            const QString name
                = text::GetTaskNameByV10ID(model::SideInSlot(slot), added.Program_ID, 0, addedISN);
            throw ETooComplexToMerge(foundation::TranslateUIText(QStringLiteral("New Parent task"))
                                         + QStringLiteral(": ") + name,
                                     ecNewParentTaskDetected);
        }
    }
}

// Each call handles the children of one parent and ends the recursion where no side has any. On
// false or an exception the scratch arrays keep the rows appended so far, so the caller must
// discard them.
bool MergeTaskStructure(const TaskTreeContext &aContext, const MrgLines &aLeft,
                        const MrgLines &aRight, const MrgLines &aBase, int aParent, int aDepth,
                        TaskTreeScratch &aScratch)
{
    MrgLines subL = CollectChildTaskLines(aLeft, aDepth, aParent);
    MrgLines subR = CollectChildTaskLines(aRight, aDepth, aParent);
    MrgLines subB = CollectChildTaskLines(aBase, aDepth, aParent);
    if (subL.empty() && subR.empty() && subB.empty())
        return true;
    if (!aContext.Comparer
        || RealignThreeWay(*aContext.Comparer, sTasks, subL, subR, false, subB).Failed)
        return false;
    // Has to follow the realignment, and comes before any row of this group reaches the scratch
    // arrays.
    if (aContext.Config.NewParentTaskIsTooComplexToMerge)
        CheckNewParentTask(subL, subR, subB, aLeft, aRight);
    // The ancestor list sets the number of rows. One line per side is appended for each, which
    // keeps the three scratch arrays at one length.
    for (int i = 0; i < length(subB); ++i) {
        const TMrgCommon left = rowOf(subL, i);
        const TMrgCommon right = rowOf(subR, i);
        const TMrgCommon &base = subB[i];
        append(aScratch.Left, left);
        append(aScratch.Right, right);
        append(aScratch.Base, base);
        // A task added by a branch may have no ISN on the ancestor line, so its key comes from a
        // branch; otherwise its own children could not be found.
        const int key = base.FlowISN != 0 ? base.FlowISN : FirstPositiveFlowISN(left, right, base);
        if (!MergeTaskStructure(aContext, aLeft, aRight, aBase, key, aDepth + 1, aScratch))
            return false;
    }
    return true;
}

bool HasAddedDeeperLine(const MrgLines &aLines, int aIndex)
{
    // Only a task added inside the subtree of the task at aIndex hangs on that task; additions
    // further down the array belong to other tasks.
    if (!exists(aLines, aIndex) || aLines[aIndex].BlankLine)
        return false;
    const int level = aLines[aIndex].Level;
    // Levels 1, filler, 2 with the last marked A give true from the first row. With 1, filler, 1,
    // 2 the second level 1 ends the scan before the addition is reached.
    for (int k = aIndex + 1; k < length(aLines); ++k) {
        const TMrgCommon &line = aLines[k];
        if (line.BlankLine)
            continue;
        if (line.Level <= level)
            break;
        if (line.vMode == kAdded)
            return true;
    }
    return false;
}

// Needs the complete tree, because the subtree of a row is found in the rows after it. A deletion
// by one branch is checked against additions in the other branch's lines.
void MarkDeletedParentConflicts(MrgLines &aLeft, MrgLines &aRight, MrgLines &aBase)
{
    for (int i = 0; i < length(aBase); ++i) {
        TMrgCommon &base = aBase[i];
        const bool deletedBySource = base.LeftSideCompare.vMode == kDeleted;
        const bool deletedByTarget = base.RightSideCompare.vMode == kDeleted;
        if (!((deletedBySource && HasAddedDeeperLine(aRight, i))
              || (deletedByTarget && HasAddedDeeperLine(aLeft, i))))
            continue;
        base.vMode = QStringLiteral("CC");
        base.ChangeSide = csBoth;
        // The surviving branch's mark becomes a change, so the row reads as deleted on one side
        // and changed on the other.
        if (deletedBySource)
            base.RightSideCompare.vMode = kChanged;
        else
            base.LeftSideCompare.vMode = kChanged;
    }
}

TaskTreeOutcome MergeTaskTree(const TaskTreeContext &aContext)
{
    const MrgLines base = ConvertTasksToMrgLines(aContext.Tasks.ancestor(), msBase);
    const MrgLines left = ConvertTasksToMrgLines(aContext.Tasks.source(), msLeft);
    const MrgLines right = ConvertTasksToMrgLines(aContext.Tasks.target(), msRight);
    // The working arrays first receive the converted, unaligned lists. The merged rows replace
    // them at the very end, so an early return leaves the converted lists in place.
    SectionArrays *tasks = WorkingSet(sTasks);
    tasks->Left = left;
    tasks->Right = right;
    tasks->Base = base;

    TaskTreeScratch scratch;
    // The three main levels share row 0 without any comparison, which requires at least one line
    // in each converted list. The recursion therefore starts at depth 1 with parent 0.
    append(scratch.Left, left[0]);
    append(scratch.Right, right[0]);
    append(scratch.Base, base[0]);
    try {
        if (!MergeTaskStructure(aContext, left, right, base, 0, 1, scratch))
            return TaskTreeOutcome::Failed;
    } catch (const ETooComplexToMerge &e) {
        if (e.ErrorCode() != ecNewParentTaskDetected)
            throw;
        const foundation::TUserMessages &messages = foundation::UserMessages();
        const QString message = messages.Merge_issue_Possible_New_Parent_Task_Within_Task_Structure
            + QStringLiteral("\r\n") + e.message();
        // The window may take one branch file whole, which the run's exit code tells.
        if (aContext.Screens)
            aContext.Screens->showTooComplexOnStart(messages.Merge_not_possible, message);
        return TaskTreeOutcome::Stopped;
    }
    MarkDeletedParentConflicts(scratch.Left, scratch.Right, scratch.Base);

    const int rows = length(scratch.Base);
    for (int i = 0; i < rows; ++i) {
        const bool l = scratch.Left[i].BlankLine;
        const bool r = scratch.Right[i].BlankLine;
        const bool b = scratch.Base[i].BlankLine;
        // All three flags go on the line of every side, so one line is enough to tell which sides
        // lack the task.
        for (MrgLines *side : { &scratch.Left, &scratch.Right, &scratch.Base }) {
            TMrgTaskSides &task = (*side)[i].TaskSides().edit();
            task.Task_BlankLines_Left = l;
            task.Task_BlankLines_Right = r;
            task.Task_BlankLines_Base = b;
        }
    }
    tasks->Left = scratch.Left;
    tasks->Right = scratch.Right;
    tasks->Base = scratch.Base;
    return TaskTreeOutcome::Merged;
}

void BuildTaskList(const SideFirstTaskNodeFn &aFirstTaskNode)
{
    MergeState &state = mergeState();
    if (!state.TaskList.empty())
        return;
    const SectionArrays *tasks = WorkingSet(sTasks);
    if (!tasks->Result.empty()) {
        MrgLines list = CopyMrgCommonArray(tasks->Result);
        const MrgLines &base = tasks->Base;
        for (int i = 0; i < length(list); ++i) {
            TMrgCommon &line = list[i];
            // A row the Result leaves blank is still named after the ancestor's task.
            if (line.BlankLine && line.Task()->TaskName.isEmpty() && exists(base, i)
                && !base[i].Task()->TaskName.isEmpty())
                line.Task().edit().TaskName = base[i].Task()->TaskName;
            line.Program_ID = state.CurrentProgramIndex;
            // A row whose Result is still undecided (both branches added the task: a conflict
            // that takes no side yet) has no task of its own; it keeps the task's name and
            // depth from a side that has it, since only row 0 may stand at level 0.
            if (i > 0 && line.Level == 0) {
                // The source branch is asked first, then the target, then the ancestor; the first
                // real line with a level of at least 1 supplies the depth, and the name if that is
                // still empty.
                for (const MrgLines *side : { &tasks->Left, &tasks->Right, &base }) {
                    if (!exists(*side, i) || (*side)[i].BlankLine || (*side)[i].Level < 1)
                        continue;
                    line.Level = (*side)[i].Level;
                    if (line.Task()->TaskName.isEmpty())
                        line.Task().edit().TaskName = (*side)[i].Task()->TaskName;
                    break;
                }
            }
            if (!exists(base, i))
                continue;
            const TSideCompare &bySource = base[i].LeftSideCompare;
            const TSideCompare &byTarget = base[i].RightSideCompare;
            // The target branch's mark wins over the source branch's.
            if (bySource.vMode == kAdded || bySource.vMode == kDeleted)
                line.vMode = bySource.vMode;
            if (byTarget.vMode == kAdded || byTarget.vMode == kDeleted)
                line.vMode = byTarget.vMode;
            if (bySource.vMode != kDeleted && byTarget.vMode != kDeleted)
                continue;
            // A task deleted by one branch sits at the depth the other branch gives it.
            const MrgLines &other = bySource.vMode == kDeleted ? tasks->Right : tasks->Left;
            const int otherLevel = exists(other, i) ? other[i].Level : 0;
            // Example: the source deleted a task that the target has at level 3 and the ancestor
            // at level 2, so the row gets 3. If the target's line has no level, the ancestor's 2
            // is used, and 0 remains when neither has one.
            const int level = otherLevel >= 1 ? otherLevel : base[i].Level >= 1 ? base[i].Level : 0;
            if (line.Level != level)
                line.Level = level;
        }
        state.TaskList = list;
    }
    if (state.TaskList.empty())
        BuildOneLineTaskList(aFirstTaskNode);
}

} // namespace merge
