// The window module of corbisant: the program as it runs where a window can be shown. The
// executable loads it only then, so that a run without a display neither links nor loads the
// widget and GUI libraries; everything else the module calls is the executable's own.
#include "compare_app/app/file_comparison.h"
#include "compare_app/app/startup.h"
#include "compare_app/ui/compare_windows.h"
#include "compare_app/ui/main_window.h"

#include "foundation/argument_file_names.h"
#include "foundation/command_line.h"
#include "foundation/messages.h"
#include "foundation/product_info.h"
#include "foundation/ui/widget_messages.h"
#include "foundation/ui/window_support.h"

#include <QApplication>
#include <QGuiApplication>

namespace {

// Message boxes, except where nobody can answer them: without a screen the messages go to the
// console.
class RunMessageService : public foundation::ui::WidgetMessageService
{
public:
    RunMessageService()
    {
        DefaultCaption = [] { return QStringLiteral("Corbisant"); };
    }
    foundation::MessageButton show(const foundation::Message &aMessage) override
    {
        if (foundation::ui::NoScreenToAnswer())
            return m_console.show(aMessage);
        return WidgetMessageService::show(aMessage);
    }

private:
    foundation::ConsoleMessageService m_console;
};

} // namespace

// The run from the application object on; aPlatformsChosen says that the executable chose the
// windowing platforms to try.
extern "C" Q_DECL_EXPORT int corbisant_run_with_windows(int argc, char *argv[],
                                                        bool aPlatformsChosen)
{
    QApplication app(argc, argv);
    // Programs started from here (the external tool) choose their own platform.
    if (aPlatformsChosen)
        qunsetenv("QT_QPA_PLATFORM");
    QCoreApplication::setApplicationName(QStringLiteral("Corbisant"));
    // The About page and the issue reports name it.
    QCoreApplication::setApplicationVersion(foundation::ProductVersion());
    // Qt's own options are gone from argv by now; the files are named by the bytes given.
    const QStringList arguments = foundation::ProcessArguments(argc, argv);
    // The display named could not be opened: the run goes on as one without a display.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return compare_app::app::RunWithoutWindows(arguments);

    RunMessageService messages;
    foundation::ScopedMessageService installed(messages);
    compare_app::ui::WidgetStartupScreens screens;
    const auto closeSplash = [&screens] { screens.closeSplash(); };
    const compare_app::app::StartupResult startup
        = compare_app::app::RunStartup(arguments, screens);
    if (!startup.proceed)
        return startup.exitCode;
    if (!compare_app::app::startupState().CommandLineDiffMode)
        return compare_app::ui::RunMainWindow(closeSplash);
    // The two files are compared first; their changes are shown in the main window, which
    // opens on their kind's page.
    return compare_app::ui::RunTwoFilesComparison(screens, closeSplash);
}
