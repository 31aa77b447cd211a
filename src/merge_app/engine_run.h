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

// The screens of the merge run: the summary goes to the session's window, the rest of the
// refresh to the merge screens' own implementation (recorded when there is none).
class SessionRunScreens : public merge::HeadlessMergeRunScreens
{
public:
    explicit SessionRunScreens(MainWindowScreens &aWindow)
        : m_window(aWindow)
    { }
    // Shows the merge summary with the run's counts and its per-task list.
    int showMergeResults(TRepository aRepository) override;

private:
    MainWindowScreens &m_window;
};

// The screens a program's task rows need while they merge: the writer's element tables of the
// task shown; the panes are filled by the merge screens when they exist.
class SessionTaskScreens : public merge::HeadlessTaskScreens
{
public:
    void initTaskOutputElements() override;
};

class EngineMergeRunner : public MergeRunner
{
public:
    // The screens must outlive the runner. Null pane or progress screens: recorded only.
    EngineMergeRunner(MainWindowScreens &aWindow, merge::MergeScreens *aPanes = nullptr,
                      merge::ProgressScreens *aProgress = nullptr);
    ~EngineMergeRunner() override;

    merge::MergeOutcome runOnStart(const MergeRequest &aRequest) override;
    merge::MergeOutcome runMerge(TRepository aRepository, bool aReload) override;

    // Puts a merged form's property lines in the order the form details show them (set by the
    // window; none in a run without one).
    std::function<void()> SortFormDetailLines;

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
