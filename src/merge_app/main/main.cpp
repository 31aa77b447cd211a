// veltrane: the three-way merge program that a version-control client starts with the
// source-branch, target-branch, ancestor and output files.
#include "merge_app/crash_report.h"
#include "merge_app/startup.h"
#include "merge_app/ui/startup_screens.h"
#include "merge_app/ui/window_helpers.h"

#include "foundation/messages.h"
#include "foundation/product_info.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Veltrane"));
    QCoreApplication::setApplicationVersion(foundation::ProductVersion());

    merge_app::InstallCrashReporter();
    merge_app::ui::WidgetMessageService messages;
    foundation::ScopedMessageService installed(messages);
    merge_app::ui::WidgetStartupScreens screens;
    return merge_app::RunMergeProgram(QCoreApplication::arguments(), screens);
}
