#include "foundation/argument_file_names.h"

#include <QByteArray>
#include <QFile>
#include <QHash>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace foundation {

namespace {

// The names given for objects opened by their bytes, by the name that reaches them. Process
// state: the descriptors stay open for the whole run.
QHash<QString, QString> g_shownNames;

QString argumentText(const char *aArgument)
{
    const QByteArray bytes(aArgument);
    const QString text = QFile::decodeName(bytes);
    if (QFile::encodeName(text) == bytes)
        return text;
#ifdef Q_OS_LINUX
    // Opened without waiting and without reading: a pipe or a device is only reached here, and
    // the readers refuse it by what it is, as they do for any name.
    int fd = -1;
    do {
        fd = ::open(aArgument, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0) {
        const QString alias = QStringLiteral("/proc/self/fd/%1").arg(fd);
        g_shownNames.insert(alias, text);
        return alias;
    }
#endif
    // Nothing there by those bytes: the decoded name finds nothing either, and is reported so.
    return text;
}

} // namespace

QStringList ProcessArguments(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(i == 0 ? QFile::decodeName(argv[i]) : argumentText(argv[i]));
    return arguments;
}

QString ShownFileName(const QString &aFileName)
{
    return g_shownNames.value(aFileName, aFileName);
}

} // namespace foundation
