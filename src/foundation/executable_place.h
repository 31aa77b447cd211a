// Where the running executable lies, for the files that go beside it (the window module). The
// current folder is never taken for it: a program started by its bare name through PATH would
// otherwise load a module that anyone planted in the folder it was started from.
#pragma once

#include <QByteArray>
#include <QString>

namespace foundation {

// What a process knows of its own file, gathered by ExecutableFolder() and given here apart so
// that each way of knowing can be tried.
struct ExecutableClues
{
    // The target of the kernel's link to the running file; empty when it cannot be read.
    QString KernelLink;
    // The file name the program was started with (the kernel's copy of what execve was given);
    // empty where the system keeps none.
    QByteArray StartedAs;
    // The program's first argument, as its caller chose it.
    QByteArray Argument0;
    // The search path (PATH).
    QByteArray SearchPath;
    // The folder the process started in, which a relative start name is relative to.
    QString StartFolder;
};

// The folder of the executable, as an absolute path; empty when it cannot be known without
// trusting the current folder, where nothing should be loaded from. A bare first argument is
// looked up in the absolute folders of the search path, as the shell did.
QString ExecutableFolderFrom(const ExecutableClues &aClues);

// The same for this process.
QString ExecutableFolder(const char *aArgument0);

// Chooses the windowing platforms to try before the application object exists, where the user
// has not chosen one. The offscreen platform comes last: a display that cannot be opened (a
// DISPLAY naming a server that is not there) must not end the process inside the toolkit, and a
// run that needs no window must also run where there is no display at all, as on a build
// server. True when the choice was made here.
bool ChooseWindowPlatforms();

} // namespace foundation
