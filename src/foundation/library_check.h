// Shared libraries loaded while the program runs (the window module, the archive library) are
// mapped, not read: a file cut short maps all the same, and the first touch of a page past its
// end ends the process with a bus error, without a word and with a code nobody documents. Such
// a file is looked at before any of its code runs, and a fault while the loader maps it ends
// the run with a message and a documented code.
#pragma once

#include <QString>

class QLibrary;

namespace foundation {

// Why the shared library's file cannot be mapped whole: not a library file, or shorter than
// its own headers say. Empty when it is whole, or when it cannot be read (the loader says why).
QString DamagedLibraryReason(const QString &aPath);

// Loads the library. A fault while the loader maps it (a file cut short) ends the process with
// aExitCode after writing aWhat, the file's name and "is damaged" to the standard error. Once
// loaded, the file the loader mapped is checked: false, with aError, when it is damaged (none
// of its code has run then) or when it could not be loaded.
bool LoadLibraryChecked(QLibrary &aLibrary, const QString &aWhat, int aExitCode, QString *aError);

} // namespace foundation
