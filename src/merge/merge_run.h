#pragma once
// The merge run: merge the loaded inputs, count, then either ask for the output to be written at
// once (switch "merge_changes" and nothing to resolve) or ask the merge summary what to do, and
// refresh the screens. It runs at start-up and again on "Reload"; a reload never writes and
// never asks the summary, and a reloaded program merge acts on the answer given at start-up.
//
// The run ends nothing itself and writes nothing: it returns a MergeOutcome, which the merge
// session turns into a write, the screens and an exit code (ExitCodeOfRun).
//
// The engine reaches the screens through the context: they live above the engine.

#include "foundation/exit_controller.h"
#include "merge/merge_run_state.h"
#include "merge/repository_merge.h"

#include <QStringList>

#include <functional>

namespace merge {

class MergeScreens;
class ProgressScreens;

// What the merge run asks of the main window, beyond the section panes and the counters.
class MergeRunScreens
{
public:
    virtual ~MergeRunScreens() = default;

    // The merge summary window for the repository, shown modally; its answer is one of
    // MergeResults (88 write and end, 99 resolve the conflicts, 2 view the changes, Cancelled
    // for its "Cancel Merge").
    virtual int showMergeResults(TRepository aRepository) = 0;

    virtual void clearSectionTrees(TSection aSection) = 0;
    virtual void showRepositorySection(TSection aSection) = 0;
    virtual void adjustLineNumberColumnWidth(TSection aSection) = 0;
    // Presses the "Vertical layout" button.
    virtual void pressVerticalLayout() = 0;
    virtual void initMrgScreenLayout() = 0;
    virtual void refreshPageButtons() = 0;
    // The merge is ready: the Merge tab's repository buttons are raised and enabled and the
    // ribbon is set up for the kind of file merged.
    virtual void enableRepositoryButtons(bool aEnabled) = 0;
    virtual void setMergeToolMenus() = 0;
    // The merged program's first task shown in the task panes (program loading for the view).
    virtual void loadProgramForMerge(int aRow) = 0;
    virtual void hideComparisonOnlyMenus() = 0;
    virtual void refreshChangesNavigation() = 0;
    virtual void showLoadedRepositoryTab() = 0;

    // Program files.
    virtual void updateSQLCommandPageBtn(int aProgramIndex) = 0;
    virtual void fitTaskTreeColumns() = 0;
    virtual void showMergePages() = 0;
    // The Tasks page button looks usable when the first conflicting task is not on the source.
    virtual void setTasksPageBtnLook(bool aUsable) = 0;
    virtual void showFirstConflictSectionPage() = 0;
    virtual void showFirstChangedSectionPage() = 0;
    // Selects the task row in the task-structure tree.
    virtual void selectTask(int aRow) = 0;

    // At start-up only.
    virtual void fillRelationshipsFrame() = 0;
    virtual void expandSectionTrees(TSection aSection) = 0;
};

// Records every call as one text line ("showRepositorySection 24") and answers the merge
// summary with mergeResultsAnswer.
class HeadlessMergeRunScreens : public MergeRunScreens
{
public:
    int showMergeResults(TRepository aRepository) override;
    void clearSectionTrees(TSection aSection) override;
    void showRepositorySection(TSection aSection) override;
    void adjustLineNumberColumnWidth(TSection aSection) override;
    void pressVerticalLayout() override;
    void initMrgScreenLayout() override;
    void refreshPageButtons() override;
    void enableRepositoryButtons(bool aEnabled) override;
    void setMergeToolMenus() override;
    void loadProgramForMerge(int aRow) override;
    void hideComparisonOnlyMenus() override;
    void refreshChangesNavigation() override;
    void showLoadedRepositoryTab() override;
    void updateSQLCommandPageBtn(int aProgramIndex) override;
    void fitTaskTreeColumns() override;
    void showMergePages() override;
    void setTasksPageBtnLook(bool aUsable) override;
    void showFirstConflictSectionPage() override;
    void showFirstChangedSectionPage() override;
    void selectTask(int aRow) override;
    void fillRelationshipsFrame() override;
    void expandSectionTrees(TSection aSection) override;

    // The summary's answer; ViewChanges is what closing the window gives.
    int mergeResultsAnswer = MergeResults::ViewChanges;
    // Counts of the summary at each showing: "<repository> <changes> <conflicts>".
    QStringList summaries;
    QStringList calls;
};

// Everything the run needs from above the engine.
struct MergeRunContext
{
    RepositoryMergeContext Merge;
    // Required; the run does nothing without them.
    MergeRunScreens *Screens = nullptr;
    ProgressScreens *Progress = nullptr;
};

// What a merge run found, and what its caller does next.
struct MergeOutcome
{
    enum class Result {
        Clean, // merged; nothing to resolve
        Conflicts, // merged; `conflicts` lines to resolve
        TooComplex, // not merged: the too-complex window has been shown
        Incomplete, // a task row or a side could not be merged whole: never written
    };
    enum class Next {
        ShowScreens, // the user goes on in the merge screens
        Write, // write the merged output now and end (unattended, or the summary's answer)
        End, // end now: too complex, or the summary's "Cancel Merge"
    };
    Result result = Result::Clean;
    Next next = Next::ShowScreens;
    int changes = 0;
    int conflicts = 0;
    // The code a failed write ends with: 1 for a repository, 2 for a program file.
    int writeFailureCode = foundation::MergeExit::WriteFailed;
};

// The exit code of a run that ends (Next is Write or End), given whether the output file holds
// a merge or a branch file now: 0 only when it does; else the failure code of the kind, 3 for
// a program too complex to merge, 2 for a cancelled summary.
int ExitCodeOfRun(const MergeOutcome &aOutcome, bool aOutputWritten);

// The merge run of "Reload" (aReload set) and of the repository tabs: clears the section's
// panes, merges the repository again and continues as described at the top.
MergeOutcome RunMerge(const MergeRunContext &aContext, TRepository aRepository, bool aReload);

// What follows the merge of a run: counts, the automatic write or the merge summary, and the
// refresh of the screens. A conflict counts whether or not the user has taken a side.
MergeOutcome ContinueMergeRun(const MergeRunContext &aContext, TRepository aRepository,
                              bool aReload);

// The run at start-up for the kind the input-kind flags name: a program file is first checked
// for being too complex; then the kind is merged and the run continues as RunMerge does, and
// the panes of the aliases and relationships are filled as well.
MergeOutcome RunMergeOnStart(const MergeRunContext &aContext);

// The screens of a start-up run whose answer was to write when that write did not happen (its
// last check stopped it) and the merge is shown after all: filled as a run that goes on to the
// screens fills them, from what was merged, without merging or asking again.
MergeOutcome ShowScreensOfUnwrittenRun(const MergeRunContext &aContext);

// The first task row with conflicts that are not only on the top task line, and its ids on the
// three sides (row -1 and ids 0 when there is none).
struct FirstConflictTask
{
    int Row = -1;
    int ProgramIndex = 0;
    int LeftID = 0;
    int RightID = 0;
    int BaseID = 0;
};
FirstConflictTask GetFirstConflictTaskIds();

} // namespace merge
