// The merge program's start-up: from process entry to the main window. It sets up the settings
// root and the interface language, reads the command line, tests the three input files, decides
// whether this program can merge them, hands what it cannot merge to the external tool named in
// the settings (or explains it), and shows the first-run window when the settings ask for it.
// Every way out ends with an exit code of foundation::MergeExit.
#pragma once

#include "foundation/command_line.h"
#include "foundation/startup_recording.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace merge_app {

// The windows the start-up shows; the window layer implements them, tests record the calls.
// Each modal call returns when the window has closed.
class StartupScreens
{
public:
    virtual ~StartupScreens() = default;
    // Creates and shows the splash window; in log mode it shows the start-up log instead of a
    // progress bar. The implementation refreshes it on every log line.
    virtual void showSplash(bool aLogMode) = 0;
    virtual void hideSplash() = 0;
    // Shows the splash window again after a start-up dialog and repaints it.
    virtual void restoreSplash() = 0;
    virtual void setBusyCursor(bool aBusy) = 0;
    // The command-line details window, modal, with its memo text.
    virtual void showCommandLineDetails(const QString &aMemoText) = 0;
    // The unmergeable-input window, modal, with its message.
    virtual void showUnmergeableInput(const QString &aText) = 0;
    // The project-information window of the first run, modal.
    virtual void showFirstRun() = 0;
};

// Records what the start-up asked for and shows nothing: for tests, and for runs without
// windows.
class HeadlessStartupScreens : public foundation::RecordingStartupScreens<StartupScreens>
{
public:
    void restoreSplash() override;
    void setBusyCursor(bool aBusy) override;
    void showUnmergeableInput(const QString &aText) override;

    // Besides the shared entries: "restore splash", "unmergeable".
    QString unmergeableText;
};

struct StartupResult
{
    // True when the inputs passed every check and the main window is to run.
    bool proceed = false;
    // The code the process ends with when it does not proceed.
    int exitCode = 0;
};

// Runs the start-up over the process arguments (argument 0 is the program). A way out that ends
// the process at once goes through foundation::TerminateWithExitCode after waiting for a running
// input archive; when the exit controller's hook returns (tests), so does this call.
StartupResult RunStartup(const QStringList &aArguments, StartupScreens &aScreens);

// The main window's run, from its creation to the end of its message loop, giving the exit
// code. Installed by the window layer that builds the main window; until one is installed the
// program says that merging is not available and ends without merging.
using MainWindowRun = std::function<int()>;
void SetMainWindowRun(MainWindowRun aRun);

// Says that merging these files is not available in this build (a message, or the console with
// the "no_msg" switch) and gives MergeExit::NotMerged.
int ReportMergeNotAvailable();

// The whole program: the start-up, then the main window's run (or ReportMergeNotAvailable), and
// at the end a bounded wait for the input archive. Gives the process exit code.
int RunMergeProgram(const QStringList &aArguments, StartupScreens &aScreens);

// The longest wait for the "savesrc" archive before the process ends.
constexpr int ArchiveWaitMilliseconds = 30000;

using foundation::FormatCommandLineForMemo;

} // namespace merge_app
