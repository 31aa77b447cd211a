// The window module of veltrane: the program as it runs where a window may be shown. The
// executable loads it only then, so that an unattended run without a display neither links nor
// loads the widget and GUI libraries; everything else the module calls is the executable's own.
#include "merge_app/crash_report.h"
#include "merge_app/startup.h"
#include "merge_app/ui/main_window.h"
#include "merge_app/ui/startup_screens.h"
#include "merge_app/ui/unattended_run.h"
#include "merge_app/ui/window_helpers.h"

#include "foundation/app_control.h"
#include "foundation/command_line.h"
#include "foundation/exit_controller.h"
#include "foundation/messages.h"
#include "foundation/product_info.h"

#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>

#include <cstdio>

namespace {

QtMessageHandler platformMessages = nullptr;

// Qt's own messages, but for the notice that the session gives no runtime folder: Qt then takes
// one of its own in /tmp, which is nothing the user must act on, and a windowed run started from
// a terminal without a login session (su, a container) would print it every time.
void withoutRuntimeFolderNotice(QtMsgType aType, const QMessageLogContext &aContext,
                                const QString &aText)
{
    if (aType == QtWarningMsg && aText.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
        return;
    if (platformMessages)
        platformMessages(aType, aContext, aText);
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

// The run from the application object on: aUnattended is a "merge_changes" run, and
// aPlatformsChosen says that the executable chose the windowing platforms to try.
extern "C" Q_DECL_EXPORT int veltrane_run_with_windows(int argc, char *argv[], bool aUnattended,
                                                       bool aPlatformsChosen)
{
    platformMessages = qInstallMessageHandler(withoutRuntimeFolderNotice);
    QApplication app(argc, argv);
    if (aPlatformsChosen) {
        // Programs started from here (the external tool) choose their own platform.
        qunsetenv("QT_QPA_PLATFORM");
        if (!aUnattended && QGuiApplication::platformName() == QLatin1String("offscreen")) {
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
