// veltrane: the three-way merge program that a version-control client starts with the
// source-branch, target-branch, ancestor and output files.
#include "merge_app/crash_report.h"
#include "merge_app/startup.h"
#include "merge_app/ui/main_window.h"
#include "merge_app/ui/startup_screens.h"
#include "merge_app/ui/window_helpers.h"

#include "foundation/command_line.h"
#include "foundation/document_memory.h"
#include "foundation/messages.h"
#include "foundation/product_info.h"

#include <QApplication>
#include <QGuiApplication>

#include <cstring>

namespace {

// An unattended merge ("merge_changes") must also run where no display is available, as on a
// build server; windows then go to the offscreen platform.
void chooseOffscreenWithoutDisplay(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsSet("DISPLAY")
        || qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        return;
#ifdef Q_OS_UNIX
    for (int i = 1; i < argc; ++i) {
        const char *a = argv[i];
        if ((a[0] == '-' || a[0] == '/') && std::strcmp(a + 1, "merge_changes") == 0) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            return;
        }
    }
#else
    Q_UNUSED(argc);
    Q_UNUSED(argv);
#endif
}

// Message boxes, except where nobody may be asked: with "no_msg", or without a screen, the
// messages go to the console and questions get no answer.
class RunMessageService : public merge_app::ui::WidgetMessageService
{
public:
    foundation::MessageButton show(const foundation::Message &aMessage) override
    {
        if (foundation::CommandLineHasSwitch(QStringLiteral("no_msg"))
            || QGuiApplication::platformName() == QLatin1String("offscreen"))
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
    chooseOffscreenWithoutDisplay(argc, argv);
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Veltrane"));
    QCoreApplication::setApplicationVersion(foundation::ProductVersion());

    merge_app::InstallCrashReporter();
    RunMessageService messages;
    foundation::ScopedMessageService installed(messages);
    merge_app::ui::WidgetStartupScreens screens;
    merge_app::SetMainWindowRun(
        [&screens] { return merge_app::ui::RunMainWindow([&screens] { screens.closeSplash(); }); });
    return merge_app::RunMergeProgram(QCoreApplication::arguments(), screens);
}
