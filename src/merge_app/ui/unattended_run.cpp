#include "merge_app/ui/unattended_run.h"

#include "merge_app/shell_state.h"
#include "merge_app/ui/main_window.h"
#include "merge_app/ui/merge_summary.h"
#include "merge_app/ui/window_helpers.h"

#include "foundation/exit_controller.h"

#include <QEventLoop>

namespace merge_app::ui {

UnattendedScreens::UnattendedScreens(std::function<void()> aCloseSplash)
    : m_closeSplash(std::move(aCloseSplash))
    , m_runner(*this, &m_panes)
{
    installWriterWindows();
}

UnattendedScreens::~UnattendedScreens()
{
    // The window takes its own check windows away with it.
    m_runner.setWindowScreens(nullptr, nullptr);
    m_window.reset();
    if (m_writerWindowsInstalled)
        SetMergeWriterWindows({});
}

// Where someone can answer them, the writer's check windows are those of the main window,
// which is built when one of them is to be shown.
void UnattendedScreens::installWriterWindows()
{
    if (NoScreenToAnswer())
        return;
    MergeWriterWindows windows;
    windows.MissingReferences = &m_missingReferences;
    windows.InstallIssuesReport = [this](output::TProgramFileServices &aServices) {
        aServices.ShowIssuesReport = [this] {
            mainWindow();
            output::TProgramFileServices shown;
            const MergeWriterWindows &own = CurrentMergeWriterWindows();
            if (own.InstallIssuesReport)
                own.InstallIssuesReport(shown);
            if (shown.ShowIssuesReport)
                shown.ShowIssuesReport();
        };
    };
    windows.ShowReportingIssues = [this] {
        mainWindow();
        const std::function<void()> show = CurrentMergeWriterWindows().ShowReportingIssues;
        if (show)
            show();
    };
    SetMergeWriterWindows(std::move(windows));
    m_writerWindowsInstalled = true;
}

TForm1 &UnattendedScreens::mainWindow()
{
    if (m_window)
        return *m_window;
    // The window installs its own check windows (or none, without a screen).
    if (m_writerWindowsInstalled) {
        SetMergeWriterWindows({});
        m_writerWindowsInstalled = false;
    }
    m_window = std::make_unique<TForm1>(&m_runner);
    // The rest of the run fills the window's screens.
    m_runner.setWindowScreens(&m_window->runScreens(), &m_window->taskScreens());
    m_window->CloseSplashWindow = m_closeSplash;
    m_window->setBusyCursor(m_busy);
    return *m_window;
}

bool UnattendedScreens::closed() const
{
    return m_window ? m_window->isClosed() : m_closedWithoutWindow;
}

void UnattendedScreens::setBusyCursor(bool aBusy)
{
    // Without a window there is nothing for the cursor to show over.
    m_busy = aBusy;
    if (m_window)
        m_window->setBusyCursor(aBusy);
}

void UnattendedScreens::closeSplash()
{
    if (m_closeSplash)
        m_closeSplash();
}

int UnattendedScreens::showMergeSummary(const MergeSummaryRequest &aRequest)
{
    if (!m_window) {
        // The window's own rule: a scripted answer, else "Cancel Merge" where nobody can click.
        std::optional<SummaryButton> answer = SummaryAnswerFromEnvironment();
        if (!answer && NoScreenToAnswer())
            answer = SummaryButton::CancelMerge;
        if (answer) {
            closeSplash();
            setBusyCursor(false);
            if (const std::optional<int> result = AnswerSummaryWithoutWindow(aRequest, *answer)) {
                // An answer that goes on to the merge screens has the run fill the window's.
                if (*result != SummaryResult::None && *result != SummaryResult::MergeAndExit
                    && !foundation::exitController().terminated() && WindowsAvailable())
                    mainWindow();
                return *result;
            }
        }
    }
    if (!WindowsAvailable()) {
        // Nothing can show the summary: it ends as its cancel does.
        foundation::TerminateWithExitCode(foundation::MergeExit::NotMerged);
        return SummaryResult::None;
    }
    return mainWindow().showMergeSummary(aRequest);
}

void UnattendedScreens::showMergeScreens(TRepository aLoaded, int aSummaryResult)
{
    if (!WindowsAvailable())
        return;
    mainWindow().showMergeScreens(aLoaded, aSummaryResult);
}

TRepository UnattendedScreens::activeMergeRepository() const
{
    if (m_window)
        return m_window->activeMergeRepository();
    // Nothing is shown yet: the run's own kind for a program, else none.
    return Shell().MergePrograms ? records::rpPrograms : records::rpNone;
}

void UnattendedScreens::clearAllTrees()
{
    if (m_window)
        m_window->clearAllTrees();
}

void UnattendedScreens::closeMainWindow()
{
    if (m_window) {
        m_window->closeMainWindow();
        return;
    }
    // As the window's closing does: the settings saved, then the clear-all.
    if (m_closedWithoutWindow)
        return;
    m_closedWithoutWindow = true;
    FormClose(*this);
}

void UnattendedScreens::PaneScreens::showTooComplexOnStart(const QString &aTitle,
                                                           const QString &aMessage)
{
    if (!m_owner.window() && NoScreenToAnswer()) {
        HeadlessMergeScreens::showTooComplexOnStart(aTitle, aMessage);
        return;
    }
    calls.append(QStringLiteral("showTooComplexOnStart ") + aTitle);
    m_owner.mainWindow().paneScreens().showTooComplexOnStart(aTitle, aMessage);
}

void UnattendedScreens::MissingReferences::showMissingReferences(
    QList<output::TMissingReference> &aRows, int aMissingExpressions, int aMissingVariables)
{
    m_owner.mainWindow();
    output::MissingReferencesScreen *screen = CurrentMergeWriterWindows().MissingReferences;
    if (screen && screen != this)
        screen->showMissingReferences(aRows, aMissingExpressions, aMissingVariables);
}

int RunUnattendedMerge(std::function<void()> aCloseSplash)
{
    UnattendedScreens screens(std::move(aCloseSplash));
    SetOnStartup();
    StartDiffTool(screens, screens.runner());
    foundation::ExitController &exit = foundation::exitController();
    if (exit.terminated() || screens.closed())
        return exit.exitCode();
    // A run without windows is started only where nothing sends it on to the merge screens;
    // should one get here, it ends as the summary's cancel does, without writing.
    if (!WindowsAvailable())
        return exit.exitCode();
    // The run goes on for the user: the merge screens are in the main window.
    TForm1 &window = screens.mainWindow();
    QEventLoop loop;
    window.Closed = [&loop] { loop.quit(); };
    window.showMaximized();
    if (!window.isClosed())
        loop.exec();
    return exit.exitCode();
}

} // namespace merge_app::ui
