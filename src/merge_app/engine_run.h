// The merge engine's run as the main window starts it: the contexts of the repository, task and
// merge run filled from the program's options, start-up flags and screens, and the summary
// window reached through the session's screens. The run's outcome goes back to the session.
#pragma once

#include "merge_app/merge_session.h"

#include "merge/merge_counts.h"
#include "merge/merge_run.h"
#include "merge/merge_screens.h"
#include "merge/task_merge_driver.h"

namespace merge_app {

using records::TSection;

// Shows the merge summary of the run on aWindow with the run's counts and its per-task list, and
// gives its answer (MergeResults); Cancelled where the summary ended the process.
int ShowRunMergeSummary(MainWindowScreens &aWindow, TRepository aRepository);

// The screens of the merge run: the summary goes to the session's window, the rest of the
// refresh to the window's merge screens where the run has them, and nowhere else.
class SessionRunScreens : public merge::MergeRunScreens
{
public:
    SessionRunScreens(MainWindowScreens &aWindow, merge::MergeRunScreens *aShown)
        : m_window(aWindow)
        , m_shown(aShown)
    { }
    void setShown(merge::MergeRunScreens *aShown) { m_shown = aShown; }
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

private:
    MainWindowScreens &m_window;
    merge::MergeRunScreens *m_shown;
};

// The screens a program's task rows need while they merge: the writer's element tables of the
// task shown, and the window's task panes where the run has them.
class SessionTaskScreens : public merge::TaskScreens
{
public:
    explicit SessionTaskScreens(merge::TaskScreens *aShown)
        : m_shown(aShown)
    { }
    void setShown(merge::TaskScreens *aShown) { m_shown = aShown; }
    void fillTaskSectionTrees(int aRow) override;
    void showBaseProgramNameInDockPanel() override;
    void expandAllPaneTrees() override;
    void initTaskOutputElements() override;

private:
    merge::TaskScreens *m_shown;
};

class EngineMergeRunner : public MergeRunner
{
public:
    // The screens must outlive the runner. Null pane or progress screens: recorded only; null
    // run or task screens: the run shows nothing but the summary.
    EngineMergeRunner(MainWindowScreens &aWindow, merge::MergeScreens *aPanes = nullptr,
                      merge::ProgressScreens *aProgress = nullptr,
                      merge::MergeRunScreens *aRunScreens = nullptr,
                      merge::TaskScreens *aTaskScreens = nullptr);
    ~EngineMergeRunner() override;

    // The window whose screens the run fills from now on (a window built after the run began);
    // null: none.
    void setWindowScreens(merge::MergeRunScreens *aRunScreens, merge::TaskScreens *aTaskScreens)
    {
        m_runScreens.setShown(aRunScreens);
        m_taskScreens.setShown(aTaskScreens);
    }

    merge::MergeOutcome runOnStart(const MergeRequest &aRequest) override;
    merge::MergeOutcome runMerge(TRepository aRepository, bool aReload) override;
    void showUnwrittenRunScreens() override;

    // Puts a merged form's property lines in the order the form details show them (set by the
    // window; none in a run without one).
    std::function<void()> SortFormDetailLines;
    // Whether each task's comparison is kept for the detail panes to show, and each section's
    // branch lines where no branch changed the section. A run that can show no window keeps
    // none: the copies of the last task's compared lists were held to the end of the merge, its
    // peak, for nobody, and so were the unchanged branch lines of every merged task.
    bool ComparisonShown = true;

    // The run's contexts, as they are handed to the engine.
    merge::MergeRunContext &context() { return m_context; }

private:
    void prepare(const MergeRequest &aRequest);

    SessionRunScreens m_runScreens;
    SessionTaskScreens m_taskScreens;
    merge::HeadlessMergeScreens m_ownPanes;
    merge::HeadlessProgressScreens m_ownProgress;
    merge::MergeScreens *m_panes = nullptr;
    merge::ProgressScreens *m_progress = nullptr;
    merge::MergeRunContext m_context;
};

} // namespace merge_app
