// corbisant: the program that compares two versions of a project. It is built beside veltrane on
// the layers both programs share (foundation, model, text, compare, platform) and never on the
// merge program's own (merge, output, merge_views, merge_app). A version-control client starts
// it with two source files; started without them it opens its main window, where the user
// chooses two projects. The executable holds the engine and needs QtCore only; the windows are
// in a module beside it, loaded only where a window can be shown.
#include "compare_app/app/file_comparison.h"
#include "compare_app/app/startup.h"

#include "foundation/executable_place.h"
#include "foundation/library_check.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QStringList>

#include <cstdio>

namespace {

// The run where a window may be shown, in the window module; ends without comparing, saying
// why, when the module cannot be loaded.
int runWithWindows(int argc, char *argv[], bool aPlatformsChosen)
{
    using WindowedRun = int (*)(int, char *[], bool);
    // The module is loaded only from the executable's own folder, never from the current one.
    const QString folder = foundation::ExecutableFolder(argv[0]);
    const QString path = folder.isEmpty()
        ? QString()
        : QDir(folder).filePath(QStringLiteral(CORBISANT_WINDOW_MODULE));
    QLibrary module(path);
    module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    WindowedRun run = nullptr;
    QString why = QStringLiteral("the folder of the program cannot be found");
    if (!path.isEmpty()
        && foundation::LoadLibraryChecked(module, QStringLiteral("the window module"),
                                          compare_app::app::CompareExit::NotCompared, &why)) {
        run = reinterpret_cast<WindowedRun>(module.resolve("corbisant_run_with_windows"));
        if (run == nullptr)
            why = module.errorString();
    }
    if (run == nullptr) {
        const QByteArray text = "Corbisant cannot show its windows: its window module could not "
                                "be loaded ("
            + why.toLocal8Bit() + ").\n";
        std::fputs(text.constData(), stderr);
        std::fflush(stderr);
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

    QCoreApplication app(argc, argv);
    // Programs started from here (the external tool) choose their own platform.
    if (platformsChosen)
        qunsetenv("QT_QPA_PLATFORM");
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return compare_app::app::RunWithoutWindows(arguments);
}
