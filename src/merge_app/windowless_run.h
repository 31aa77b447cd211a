// An unattended run that can show no window at all (no display, nothing scripted that sends it
// on to the merge screens): the load, the merge and the write, with the summary answered as the
// window answers it where nobody can click. Needs no widget and no windowing platform, so the
// program runs it without loading its window code.
#pragma once

#include "merge_app/engine_run.h"
#include "merge_app/merge_session.h"

namespace merge_app {

class WindowlessScreens : public MainWindowScreens
{
public:
    WindowlessScreens();
    WindowlessScreens(const WindowlessScreens &) = delete;
    WindowlessScreens &operator=(const WindowlessScreens &) = delete;

    // The merge engine's run, reporting to these screens.
    MergeRunner &runner() { return m_runner; }
    // The run was closed (its settings saved and its state cleared).
    bool closed() const { return m_closed; }

    void setBusyCursor(bool) override { }
    void closeSplash() override { }
    // The scripted answer, else "Cancel Merge"; an answer that needs a window ends the run as
    // the cancel does, without writing.
    int showMergeSummary(const MergeSummaryRequest &aRequest) override;
    // There are no merge screens to show.
    void showMergeScreens(TRepository, int) override { }
    TRepository activeMergeRepository() const override;
    void clearAllTrees() override { }
    // As the main window's closing does: the settings saved, then the clear-all.
    void closeMainWindow() override;

private:
    EngineMergeRunner m_runner;
    bool m_closed = false;
};

// The windowless run from the load to its end. Gives the exit code.
int RunWindowlessMerge();

} // namespace merge_app
