// An unattended run ("merge_changes"): the load, the merge and the write with no window built.
// The main window, and with it the style and the font database, comes only when the run has to
// show something: the merge summary where someone can answer it, the merge screens after the
// summary's answer, or one of the merge's check windows. A run that merges cleanly, or one that
// nobody can be asked about, ends without building a widget.
#pragma once

#include "merge_app/engine_run.h"
#include "merge_app/merge_session.h"

#include "merge/merge_screens.h"
#include "output/missing_references.h"

#include <functional>
#include <memory>

namespace merge_app::ui {

class TForm1;

class UnattendedScreens : public MainWindowScreens
{
public:
    // aCloseSplash takes the splash window down (it may be empty).
    explicit UnattendedScreens(std::function<void()> aCloseSplash);
    ~UnattendedScreens() override;
    UnattendedScreens(const UnattendedScreens &) = delete;
    UnattendedScreens &operator=(const UnattendedScreens &) = delete;

    // The merge engine's run, reporting to these screens.
    MergeRunner &runner() { return m_runner; }
    // The main window once the run has needed one; null before.
    TForm1 *window() const { return m_window.get(); }
    // The main window, built on the first call; the run's busy state passes to it.
    TForm1 &mainWindow();
    // The main window was closed, or the run was closed without one.
    bool closed() const;

    void setBusyCursor(bool aBusy) override;
    void closeSplash() override;
    // Answered without a window where the answer is scripted or nobody can answer.
    int showMergeSummary(const MergeSummaryRequest &aRequest) override;
    void showMergeScreens(TRepository aLoaded, int aSummaryResult) override;
    TRepository activeMergeRepository() const override;
    void clearAllTrees() override;
    void closeMainWindow() override;

private:
    // The merge screens: recorded, but the too-complex window of the main window where a
    // screen can answer it.
    class PaneScreens : public merge::HeadlessMergeScreens
    {
    public:
        explicit PaneScreens(UnattendedScreens &aOwner)
            : m_owner(aOwner)
        { }
        void showTooComplexOnStart(const QString &aTitle, const QString &aMessage) override;

    private:
        UnattendedScreens &m_owner;
    };

    // The writer's missing-references window, built with the main window when it is shown.
    class MissingReferences : public output::MissingReferencesScreen
    {
    public:
        explicit MissingReferences(UnattendedScreens &aOwner)
            : m_owner(aOwner)
        { }
        void showMissingReferences(QList<output::TMissingReference> &aRows, int aMissingExpressions,
                                   int aMissingVariables) override;

    private:
        UnattendedScreens &m_owner;
    };

    void installWriterWindows();

    std::function<void()> m_closeSplash;
    PaneScreens m_panes { *this };
    MissingReferences m_missingReferences { *this };
    EngineMergeRunner m_runner;
    std::unique_ptr<TForm1> m_window;
    bool m_busy = false;
    bool m_closedWithoutWindow = false;
    bool m_writerWindowsInstalled = false;
};

// The unattended run from the load to its end: ends inside the load where nothing is left to
// ask; else the main window shows the merge and its event loop runs until it closes. Gives the
// exit code.
int RunUnattendedMerge(std::function<void()> aCloseSplash);

} // namespace merge_app::ui
