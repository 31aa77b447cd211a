#pragma once
// The merge of a program's three task trees (source branch Left, target branch Right, ancestor
// Base) and the task list built from it: one merge line per task row of the merged program,
// row 0 the program's main level, which drives the merge of every other task row.
//
// The trees merge level by level, parent by parent: the children of one merged task are lined
// up three-way by their ISN, and each row is followed by the merged subtree of that row, so
// the merged rows come out in pre-order. A branch that put an ancestor task with subtasks
// under a task it added (a new parent task) makes the program too complex to merge: the merge
// stops after the too-complex window, and nothing is written.

#include "merge/merge_line_conversion.h"
#include "merge/realignment.h"
#include "model/sides.h"
#include "records/merge_records.h"

#include <QString>

#include <stdexcept>

namespace merge {

class MergeScreens;

using records::MrgLines;
using records::TMrgCommon;

enum TErrorCode { ecNA, ecNewParentTaskDetected };

// Raised inside the tree merge when a branch made a new parent task; the task-tree phase
// catches it and stops the merge.
class ETooComplexToMerge : public std::runtime_error
{
public:
    ETooComplexToMerge(const QString &aMsg, TErrorCode aErrorCode);
    QString message() const { return m_message; }
    TErrorCode ErrorCode() const { return FErrorCode; }

private:
    QString m_message;
    TErrorCode FErrorCode = ecNA;
};

// The merged rows in order, one line per side and row; all three have one length.
struct TaskTreeScratch
{
    MrgLines Left;
    MrgLines Right;
    MrgLines Base;
};

// What the task-tree phase needs from the task merge.
struct TaskTreeContext
{
    // Lines up the children of one parent by their ISN (the comparison layer's three-way
    // comparison). Required.
    const ThreeWayComparer *Comparer = nullptr;
    // Shows the too-complex window; without screens the merge stops without a window.
    MergeScreens *Screens = nullptr;
    records::TMergeConfig Config;
    // The sides' task lists as compared against the ancestor: each branch's from its own
    // comparison, the ancestor's from the comparison with the target branch.
    model::PerSide<std::vector<records::TCompareTask>> Tasks;
};

enum class TaskTreeOutcome {
    Merged, // the sTasks working arrays hold the merged tree
    Stopped, // too complex to merge: the too-complex window has been shown
    Failed, // the children could not be compared; the working arrays are left as they were
};

// The task-tree phase of the merge of row 0: converts the three sides' task lists of the
// context, merges the three trees and leaves them as the sTasks Left, Right and Base working arrays
// with the sides' missing-task flags set on every line.
TaskTreeOutcome MergeTaskTree(const TaskTreeContext &aContext);

// Builds the task list from the merged sTasks arrays (after their section merge), only when
// the list is empty; with no Result lines it gets the one line of the program's main level.
void BuildTaskList(const SideFirstTaskNodeFn &aFirstTaskNode);

// The steps of the tree merge.

// Appends the merged subtree of aParent (its children at aDepth and, recursively, theirs) to
// the scratch arrays. aLeft, aRight and aBase are the three sides' converted task lines.
// Throws ETooComplexToMerge for a new parent task; false when a comparison failed.
bool MergeTaskStructure(const TaskTreeContext &aContext, const MrgLines &aLeft,
                        const MrgLines &aRight, const MrgLines &aBase, int aParent, int aDepth,
                        TaskTreeScratch &aScratch);
// The lines at aDepth under the line of aParent (at aDepth - 1); with aParent 0, every line at
// aDepth.
MrgLines CollectChildTaskLines(const MrgLines &aLines, int aDepth, int aParent);
// Throws ETooComplexToMerge when a branch added a task at this level and put under it a task
// of the ancestor that has subtasks. aLeftLines and aRightLines are the branches' whole lists.
void CheckNewParentTask(const MrgLines &aSubL, const MrgLines &aSubR, const MrgLines &aSubB,
                        const MrgLines &aLeftLines, const MrgLines &aRightLines);
bool IsInTaskSubtree(const MrgLines &aLines, int aMovedISN, int aAddedISN);
bool HasChildTaskLines(const MrgLines &aLines, int aISN);
int FirstPositiveFlowISN(const TMrgCommon &aLeftLine, const TMrgCommon &aRightLine,
                         const TMrgCommon &aBaseLine);
// A task that one branch deleted while the other branch added a task under it becomes a
// conflict row.
void MarkDeletedParentConflicts(MrgLines &aLeft, MrgLines &aRight, MrgLines &aBase);
// True when the other branch's task at row aIndex has a task added inside its own subtree.
// Rows of tasks the branch does not have (fillers) carry no level and are passed over; a
// filler at aIndex has no subtree.
bool HasAddedDeeperLine(const MrgLines &aLines, int aIndex);

} // namespace merge
