#pragma once
// The merge run: merge the loaded inputs, count, then either write the output at once (switch
// "merge_changes" and nothing to resolve) or ask the merge summary what to do, and refresh the
// screens. It runs at start-up and again on "Reload"; a reload never writes and never asks the
// summary, and a reloaded program merge acts on the answer given at start-up.
//
// Ways out, through the one exit controller: 0 the merged output was written; 1 a repository's
// output could not be written; 2 a program file's output could not be written; 3 the program
// is too complex to merge (at start). The summary window's "Cancel Merge" ends the process
// itself.
//
// The engine reaches the writer and the screens through the context: the writer lives above
// the engine, the screens above that.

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
    // MergeResults (88 write and end, 99 resolve the conflicts, 2 view the changes). Its
    // "Cancel Merge" ends the process itself.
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
    // Writes the merged output (the merged-source writer with the request of the run): true
    // when the output file was written. Unset: nothing can be written, which counts as a
    // failed write.
    std::function<bool()> SaveMergedOutput;
};

// The merge run of "Reload" (aReload set) and of the repository tabs: clears the section's
// panes, merges the repository again and continues as described at the top.
void RunMerge(const MergeRunContext &aContext, TRepository aRepository, bool aReload);

// What follows the merge of a run: counts, the automatic write or the merge summary, and the
// refresh of the screens. A conflict counts whether or not the user has taken a side.
void ContinueMergeRun(const MergeRunContext &aContext, TRepository aRepository, bool aReload);

// The run at start-up for the kind the input-kind flags name: a program file is first checked
// for being too complex; then the kind is merged and the run continues as RunMerge does, and
// the panes of the aliases and relationships are filled as well.
void RunMergeOnStart(const MergeRunContext &aContext);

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
