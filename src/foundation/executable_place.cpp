#include "foundation/executable_place.h"

#include <QDir>
#include <QFileInfo>

#if defined(Q_OS_LINUX)
#include <sys/auxv.h>
#endif

namespace foundation {

namespace {

QString folderOf(const QString &aFile)
{
    return QDir::cleanPath(QFileInfo(aFile).absolutePath());
}

} // namespace

QString ExecutableFolderFrom(const ExecutableClues &aClues)
{
    if (!aClues.KernelLink.isEmpty() && QDir::isAbsolutePath(aClues.KernelLink))
        return folderOf(aClues.KernelLink);
    // The name the kernel started: absolute, or relative to the folder the start happened in,
    // where the program's file then truly lies.
    if (!aClues.StartedAs.isEmpty()) {
        const QString started = QString::fromLocal8Bit(aClues.StartedAs);
        if (QDir::isAbsolutePath(started))
            return folderOf(started);
        if (!aClues.StartFolder.isEmpty() && QDir::isAbsolutePath(aClues.StartFolder))
            return folderOf(QDir(aClues.StartFolder).filePath(started));
        return QString();
    }
    // Only the first argument is left, which the caller chose.
    const QString argument = QString::fromLocal8Bit(aClues.Argument0);
    if (argument.isEmpty())
        return QString();
    if (QDir::isAbsolutePath(argument))
        return folderOf(argument);
    if (argument.contains(QLatin1Char('/'))) {
        // Started by a path the caller gave, relative to where it started the program.
        if (!aClues.StartFolder.isEmpty() && QDir::isAbsolutePath(aClues.StartFolder))
            return folderOf(QDir(aClues.StartFolder).filePath(argument));
        return QString();
    }
    // A bare name: found through the search path as the shell found it, in absolute folders
    // only (an empty or relative entry names the current folder, or one under it).
    for (const QByteArray &entry : aClues.SearchPath.split(':')) {
        const QString folder = QString::fromLocal8Bit(entry);
        if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
            continue;
        const QFileInfo candidate(QDir(folder).filePath(argument));
        if (candidate.isFile() && candidate.isExecutable())
            return folderOf(candidate.filePath());
    }
    return QString();
}

QString ExecutableFolder(const char *aArgument0)
{
    ExecutableClues clues;
#if defined(Q_OS_LINUX)
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    if (self.isSymLink())
        clues.KernelLink = self.symLinkTarget();
    if (const auto started = reinterpret_cast<const char *>(getauxval(AT_EXECFN)))
        clues.StartedAs = QByteArray(started);
#endif
    clues.Argument0 = QByteArray(aArgument0 ? aArgument0 : "");
    clues.SearchPath = qgetenv("PATH");
    clues.StartFolder = QDir::currentPath();
    return ExecutableFolderFrom(clues);
}

bool ChooseWindowPlatforms()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return false;
    const bool wayland = qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
    const bool x11 = qEnvironmentVariableIsSet("DISPLAY");
    if (!wayland && !x11) {
        // Nothing to try; a run that needs a window is refused after the start of the
        // application object.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return true;
    }
    qputenv("QT_QPA_PLATFORM", wayland ? "wayland;xcb;offscreen" : "xcb;offscreen");
    return true;
#else
    return false;
#endif
}

} // namespace foundation
