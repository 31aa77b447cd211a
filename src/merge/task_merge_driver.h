#pragma once
// The merge of one task row of a program file: each branch's task is compared with the
// ancestor's section by section, the compared lists become merge lines, what two separate
// comparisons cannot line up is realigned three-way (the task tree on row 0, the logic units),
// and the sections, forms and argument lists are merged and kept in the merge store.
//
// Row 0 is the program's main level. Its merge also merges the task tree and builds the task
// list, which drives the merge of every other row; it must be merged first in a run.

#include "compare/task_comparison.h"
#include "foundation/merge_options.h"
#include "merge/merge_line_conversion.h"
#include "merge/realignment.h"
#include "merge/task_merge.h"
#include "model/sides.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace merge {

class ProgressScreens;

// What the screens show of a task row's comparisons, handed over as the row is merged; the
// program's shell keeps it as its display state. Unset hooks show nothing.
struct TaskComparisonDisplay
{
    // The row's task against the target branch: the ancestor's lists on the left, the target
    // branch's on the right, and the merged program's line as each of the two names it. The task
    // lists are meant to be shown only with aWithTaskLists (row 0).
    std::function<void(
        const compare::TaskSectionLists &aLeft, const compare::TaskSectionLists &aRight,
        const std::vector<records::TProgram_Array> &aLeftProgramLine,
        const std::vector<records::TProgram_Array> &aRightProgramLine, bool aWithTaskLists)>
        ShowComparison;
    // Both branches gave a data view to a task whose ancestor has none: the two branches' data
    // views compared with each other, shown in place of the comparison's.
    std::function<void(const std::vector<records::TCodeView_Logic> &aLeft,
                       const std::vector<records::TCodeView_Logic> &aRight)>
        ShowDataViews;
};

// Everything the merge of a task row needs from its caller.
struct TaskMergeContext
{
    // The main window's options; the comparisons read them.
    foundation::MergeOptions Options;
    // Screens, pane suppression and the first-task-node lookup of the section merges. The
    // too-complex window of the task tree is shown through Section.Screens.
    SectionMergeContext Section;
    // The three-way comparison of the task tree and of the logic units; by default the
    // comparison layer's own routines.
    ThreeWayComparer Comparer;
    // The three loaded sides the task rows are read from. Unset: the merge inputs of the project
    // store (MergeInputSides), looked up once per row.
    std::optional<model::Sides> Sides;
    records::TMergeConfig Config;
    // Set for a program file: the data sources a task opens are merged as a section.
    bool DBTablesSectionEnabled = true;
    // The platform version of the source-branch input, as its header gives it.
    QString SourceBranchVersion;
    // Merges one form of the row; unset: the forms keep what the section merge gave them.
    TaskFormMerger MergeForm;
    // Builds one side's argument list of an owning line; unset: read from the side's slot
    // (SlotArgumentListBuilder).
    ArgumentListBuilder BuildArguments;
    // Where the row's comparisons are shown; unset: nowhere.
    TaskComparisonDisplay Display;
    // Unset in a run whose panes are never shown (see LetGoOfUnchangedSideLines).
    bool KeepsSideLinesForPanes = true;
};

enum class TaskMergeOutcome {
    Merged,
    // Row 0 only: a branch made a new parent task. The too-complex window has been shown;
    // nothing more may be merged or written.
    Stopped,
    // A side is not loaded, or the task tree or the logic units could not be compared (a
    // comparer without its steps): the merge of the row is incomplete and must not be written.
    Failed,
};

// One branch's task compared with the ancestor's, section by section.
struct TaskComparison
{
    // The ancestor's lists as aligned against this branch.
    compare::TaskSectionLists Ancestor;
    // The branch's lists as aligned against the ancestor.
    compare::TaskSectionLists Branch;
};

// Merges task row aRow into the working arrays and the merge store. The program arguments are
// entries of the slots' Programs (CurrentProgramIndex); the task ids are the row's task ids on
// each side (Task_ID_Left, _Right, _Base of its task-list line; 0 for row 0). The caller empties
// the task working arrays first (ClearTaskWorkingArrays) and saves the row after it returns.
TaskMergeOutcome MergeTask(const TaskMergeContext &aContext, int aLeftProgram, int aLeftTaskID,
                           int aRightProgram, int aRightTaskID, int aBaseProgram, int aBaseTaskID,
                           int aRow);

// What showing a task row asks of the screens beyond the panes of one section.
class TaskScreens
{
public:
    virtual ~TaskScreens() = default;
    // Refills the pane trees of every task section of the row; the working sets already hold
    // the row's stored arrays.
    virtual void fillTaskSectionTrees(int aRow) = 0;
    virtual void showBaseProgramNameInDockPanel() = 0;
    virtual void expandAllPaneTrees() = 0;
    // Prepares the writer's element tables of the task shown (task properties, SQL, task
    // information and project properties).
    virtual void initTaskOutputElements() = 0;
};

// Records every call as one text line ("fillTaskSectionTrees 2").
class HeadlessTaskScreens : public TaskScreens
{
public:
    void fillTaskSectionTrees(int aRow) override;
    void showBaseProgramNameInDockPanel() override;
    void expandAllPaneTrees() override;
    void initTaskOutputElements() override;

    QStringList calls;
};

// Merges task row aRow, or, once the merge store holds entries, reloads it from the store; then
// publishes the sections with conflicts and changes. With aShow, prepares the screens for the
// row (either screens may be null). Merging empties the task working arrays first and runs
// MergeTask; its outcome is returned (Merged for a reload).
TaskMergeOutcome MergeAndShowTask(const TaskMergeContext &aContext, TaskScreens *aScreens,
                                  ProgressScreens *aProgressScreens, int aLeftProgram,
                                  int aLeftTaskID, int aRightProgram, int aRightTaskID,
                                  int aBaseProgram, int aBaseTaskID, int aRow, bool aShow);

// Copies the stored arrays and take pointers of every task section of row aRow into the working
// sets and refills their panes; nothing when the store has no such row.
void LoadTaskFromMrgStore(int aRow, TaskScreens *aScreens);

// Hands the comparison of the row's task against the target branch to aDisplay (the panes of
// the row shown): the ancestor's lists on the left, the target branch's on the right, the
// merged program's line on each side named by the ancestor and the target branch.
void ShowTaskComparison(const TaskComparisonDisplay &aDisplay, const TaskComparison &aAgainstTarget,
                        const model::Sides &aSides, bool aWithTaskLists);

} // namespace merge
