/*
 * Locates a window module beside the executable, loads it through the checked loader and looks up
 * one function in it. The reason for a failure travels back as text, which a caller can hand on to
 * the reporting function.
 */
#include "foundation/window_module.h"

#include "foundation/executable_place.h"
#include "foundation/library_check.h"

#include <QDir>
#include <QLibrary>

#include <cstdio>

namespace foundation {

QFunctionPointer LoadWindowModuleRun(const char *aArgv0, const QString &aModuleFile,
                                     const char *aSymbol, int aDamagedExitCode, QString &aWhy)
{
    const QString folder = ExecutableFolder(aArgv0);
    // Set before the test, so text in aWhy does not by itself mean a failure: callers have to go
    // by the null result.
    aWhy = QStringLiteral("the folder of the program cannot be found");
    if (folder.isEmpty())
        return nullptr;
    // Destroying the QLibrary object does not unload the module.
    QLibrary module(QDir(folder).filePath(aModuleFile));
    module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!LoadLibraryChecked(module, QStringLiteral("the window module"), aDamagedExitCode, &aWhy))
        return nullptr;
    // The returned pointer outlives the local QLibrary object, since the module stays loaded.
    const QFunctionPointer run = module.resolve(aSymbol);
    if (run == nullptr)
        aWhy = module.errorString();
    return run;
}

void ReportWindowModuleMissing(const QByteArray &aProgram, const QString &aWhy,
                               const QByteArray &aAfter)
{
    const QByteArray text = aProgram
        + " cannot show its windows: its window module could not be loaded (" + aWhy.toLocal8Bit()
        + ").\n" + aAfter;
    std::fputs(text.constData(), stderr);
    std::fflush(stderr);
}

} // namespace foundation
