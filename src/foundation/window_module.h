// The window module of a program: its windows' code in a library beside the executable, loaded
// only when a window may be shown, so that a run without windows neither links nor loads the
// widget and GUI libraries.
#pragma once

#include <QByteArray>
#include <QFunctionPointer>
#include <QString>

namespace foundation {

// Loads aModuleFile from the folder of the executable aArgv0 (never from the current folder),
// with every symbol resolved at once so that a module that does not fit the executable is
// refused here and not in the middle of a run, and gives its function aSymbol. Null when either
// fails, with aWhy saying why; a damaged module ends the process with aDamagedExitCode. The
// module stays loaded to the end of the process.
QFunctionPointer LoadWindowModuleRun(const char *aArgv0, const QString &aModuleFile,
                                     const char *aSymbol, int aDamagedExitCode, QString &aWhy);

// Says on the error stream that aProgram cannot show its windows because its window module
// could not be loaded (aWhy), then aAfter (whole lines, or nothing).
void ReportWindowModuleMissing(const QByteArray &aProgram, const QString &aWhy,
                               const QByteArray &aAfter = {});

} // namespace foundation
