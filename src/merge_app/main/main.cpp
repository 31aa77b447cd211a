// veltrane: the three-way merge program that a version-control client starts with the
// source-branch, target-branch, ancestor and output files.
#include "merge_app/crash_report.h"
#include "merge_app/startup.h"
#include "merge_app/ui/main_window.h"
#include "merge_app/ui/merge_summary.h"
#include "merge_app/ui/startup_screens.h"
#include "merge_app/ui/unattended_run.h"
#include "merge_app/ui/window_helpers.h"

#include "foundation/app_control.h"
#include "foundation/command_line.h"
#include "foundation/document_memory.h"
#include "foundation/exit_controller.h"
#include "foundation/messages.h"
#include "foundation/product_info.h"

#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>
#include <QStringDecoder>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

bool isMergeChangesArgument(const char *aArgument)
{
    return (aArgument[0] == '-' || aArgument[0] == '/')
        && qstricmp(aArgument + 1, "merge_changes") == 0;
}

// An unattended merge ("merge_changes") needs no window.
bool unattendedRun(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (isMergeChangesArgument(argv[i]))
            return true;
    }
    return false;
}

// Chooses the windowing platforms to try before the application object exists, where the user
// has not chosen one. The offscreen platform comes last: a display that cannot be opened (a
// DISPLAY naming a server that is not there) must not end the process inside the toolkit, and
// an unattended merge must also run where there is no display at all, as on a build server.
// True when the choice was made here.
bool choosePlatforms()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return false;
    const bool wayland = qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
    const bool x11 = qEnvironmentVariableIsSet("DISPLAY");
    if (!wayland && !x11) {
        // Nothing to try; a run that needs a window is refused after the start of the
        // application object.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return true;
    }
    qputenv("QT_QPA_PLATFORM", wayland ? "wayland;xcb;offscreen" : "xcb;offscreen");
    return true;
#else
    return false;
#endif
}

// Whether this run can do without windows altogether: an unattended run on the offscreen
// platform (no display) shows nothing and asks nobody; it answers the merge summary itself
// unless a scripted answer sends it on to the merge screens. Such a run starts QtCore only: no
// platform plugin, style or fonts are loaded. Decided before the application object exists, as
// a QApplication cannot take over from a QCoreApplication.
bool windowsNeverNeeded(bool aUnattended)
{
    if (!aUnattended || qgetenv("QT_QPA_PLATFORM") != "offscreen")
        return false;
    const std::optional<merge_app::ui::SummaryButton> answer
        = merge_app::ui::SummaryAnswerFromEnvironment();
    return !answer
        || (*answer != merge_app::ui::SummaryButton::ViewChanges
            && *answer != merge_app::ui::SummaryButton::ResolveConflicts);
}

// The run needs a window and none can be shown: said on the error stream, as nobody can be
// asked.
void reportNoDisplay()
{
    const QByteArray display = qgetenv("DISPLAY");
    QByteArray text = "Veltrane cannot show its windows: ";
    text += display.isEmpty() ? QByteArray("no display is set")
                              : "the display \"" + display + "\" could not be opened";
    text += ".\nNo merged output was written. An unattended merge (-merge_changes -no_msg) "
            "runs without a display.\n";
    std::fputs(text.constData(), stderr);
    std::fflush(stderr);
}

// The program's texts hold file names as Unicode: a name whose bytes are not UTF-8 cannot be
// held and would be read, or written, under another name. Such a run is refused before anything
// is read, naming the argument with its odd bytes shown as \xNN. True when all are usable.
bool fileNamesUsable(int argc, char *argv[])
{
    bool usable = true;
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        QStringDecoder decoder(QStringDecoder::Utf8);
        [[maybe_unused]] const QString decoded = decoder(argument);
        if (!decoder.hasError())
            continue;
        QByteArray shown;
        for (const char c : argument) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x80) {
                shown += c;
                continue;
            }
            shown += "\\x";
            shown += QByteArray::number(byte, 16).rightJustified(2, '0');
        }
        const QByteArray text = "Veltrane cannot use the file name \"" + shown
            + "\": it is not valid UTF-8.\nNo merged output was written.\n";
        std::fputs(text.constData(), stderr);
        usable = false;
    }
    std::fflush(stderr);
    return usable;
}

// Message boxes, except where nobody may be asked: with "no_msg", or without a screen, the
// messages go to the console and questions get no answer.
class RunMessageService : public merge_app::ui::WidgetMessageService
{
public:
    foundation::MessageButton show(const foundation::Message &aMessage) override
    {
        if (foundation::CommandLineHasSwitch(QStringLiteral("no_msg"))
            || merge_app::ui::NoScreenToAnswer())
            return m_console.show(aMessage);
        return WidgetMessageService::show(aMessage);
    }

private:
    foundation::ConsoleMessageService m_console;
};

} // namespace

int main(int argc, char *argv[])
{
    foundation::UseLoadingHeapSettings();
    if (!fileNamesUsable(argc, argv))
        return foundation::MergeExit::NotMerged;
    const bool unattended = unattendedRun(argc, argv);
    const bool platformsChosen = choosePlatforms();
    const bool windowless = windowsNeverNeeded(unattended);
    std::unique_ptr<QCoreApplication> app;
    if (windowless)
        app = std::make_unique<QCoreApplication>(argc, argv);
    else
        app = std::make_unique<QApplication>(argc, argv);
    if (platformsChosen) {
        // Programs started from here (the external tool) choose their own platform.
        qunsetenv("QT_QPA_PLATFORM");
        if (!unattended && QGuiApplication::platformName() == QLatin1String("offscreen")) {
            reportNoDisplay();
            return foundation::MergeExit::NotMerged;
        }
    }
    QCoreApplication::setApplicationName(QStringLiteral("Veltrane"));
    QCoreApplication::setApplicationVersion(foundation::ProductVersion());

    merge_app::InstallCrashReporter();
    RunMessageService messages;
    foundation::ScopedMessageService installed(messages);
    merge_app::ui::WidgetStartupScreens screens;
    merge_app::SetMainWindowRun([&screens] {
        const auto closeSplash = [&screens] { screens.closeSplash(); };
        // An unattended run builds the main window only when it has something to show.
        if (foundation::AppCtrl().CLI.Switches.MergeChangesWithoutUI)
            return merge_app::ui::RunUnattendedMerge(closeSplash);
        if (!merge_app::ui::WindowsAvailable()) {
            reportNoDisplay();
            return foundation::MergeExit::NotMerged;
        }
        return merge_app::ui::RunMainWindow(closeSplash);
    });
    return merge_app::RunMergeProgram(QCoreApplication::arguments(), screens);
}
