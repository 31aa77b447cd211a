// corbisant: the program that compares two versions of a project. It is built beside veltrane on
// the layers both programs share (foundation, model, text, compare, platform) and never on the
// merge program's own (merge, output, merge_views, merge_app). A version-control client starts
// it with two source files; started without them it opens its main window, where the user
// chooses two projects. The executable holds the engine and needs QtCore only; the windows are
// in a module beside it, loaded only where a window can be shown.
#include "compare_app/app/file_comparison.h"
#include "compare_app/app/startup.h"

#include "foundation/argument_file_names.h"
#include "foundation/document_memory.h"
#include "foundation/executable_place.h"
#include "foundation/product_info.h"
#include "foundation/registry.h"
#include "foundation/window_module.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QStringList>

namespace {

// The run where a window may be shown, in the window module; ends without comparing, saying
// why, when the module cannot be loaded.
int runWithWindows(int argc, char *argv[], bool aPlatformsChosen)
{
    using WindowedRun = int (*)(int, char *[], bool);
    QString why;
    const auto run = reinterpret_cast<WindowedRun>(foundation::LoadWindowModuleRun(
        argv[0], QStringLiteral(CORBISANT_WINDOW_MODULE), "corbisant_run_with_windows",
        compare_app::app::CompareExit::NotCompared, why));
    if (run == nullptr) {
        foundation::ReportWindowModuleMissing("Corbisant", why);
        return compare_app::app::CompareExit::NotCompared;
    }
    return run(argc, argv, aPlatformsChosen);
}

} // namespace

int main(int argc, char *argv[])
{
    const bool platformsChosen = foundation::ChooseWindowPlatforms();
    // Without a display nothing can be shown: the run needs QtCore only and never loads the
    // window module.
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen")
        return runWithWindows(argc, argv, platformsChosen);

    // The two files are read and compared with the heap set up as for a merge's inputs: on a
    // pair of large sources its growth comes in huge pages rather than a page fault for every
    // 4 KB, which cost such a run more than its comparison.
    foundation::UseLoadingHeapSettings(foundation::InputFileBytes(argc, argv, 2));
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Corbisant"));
    QCoreApplication::setApplicationVersion(foundation::ProductVersion());
    // Programs started from here (the external tool) choose their own platform.
    if (platformsChosen)
        qunsetenv("QT_QPA_PLATFORM");
    // Nobody changes the settings while this run lasts: one settings object serves all of them.
    foundation::SharedRegistryKeys settingsOnce;
    // The two files are the files the bytes given name, not what a decoding makes of them.
    return compare_app::app::RunWithoutWindows(foundation::ProcessArguments(argc, argv));
}
