// corbisant: the program that compares two versions of a project. It is built beside veltrane on
// the layers both programs share (foundation, model, text, compare, platform) and never on the
// merge program's own (merge, output, merge_views, merge_app). A version-control client starts
// it with two source files; it compares them without a window and ends with the exit code that
// tells the client the outcome. Its main window is still to come: started without files, it says
// so and ends as an interactive run ends.
#include "compare_app/app/file_comparison.h"
#include "compare_app/app/startup.h"

#include "foundation/messages.h"

#include <QCoreApplication>
#include <QStringList>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));

    // Nothing here shows a window: the start-up's windows are recorded, and its messages go
    // to the console, so no run waits for a click.
    compare_app::app::HeadlessStartupScreens screens;
    const compare_app::app::StartupResult startup
        = compare_app::app::RunStartup(arguments, screens);
    if (!startup.proceed)
        return startup.exitCode;
    if (compare_app::app::startupState().CommandLineDiffMode)
        return compare_app::app::RunWindowlessComparison(screens);
    foundation::messageService().writeConsoleError(
        QStringLiteral("Corbisant cannot show its main window in this build; "
                       "give two source files to compare them."));
    return compare_app::app::CompareExit::NotCompared;
}
