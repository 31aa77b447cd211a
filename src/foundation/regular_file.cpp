#include "foundation/regular_file.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace foundation {

QString NotARegularFileReason()
{
    return QStringLiteral("It is not a regular file");
}

bool OpenRegularFile(QFile &aFile, QString *aWhy)
{
    const auto fail = [&](const QString &aReason) {
        if (aWhy)
            *aWhy = aReason;
        return false;
    };
    if (aFile.isOpen())
        aFile.close();
    const QString name = aFile.fileName();
    if (name.isEmpty())
        return fail(QStringLiteral("No file name"));
#ifdef Q_OS_UNIX
    // The kind is told by the descriptor opened, not by the name looked at before: what the name
    // leads to may change between a look and an open. Opening without waiting lets a pipe with
    // no writer be seen for what it is instead of blocking here.
    const QByteArray path = QFile::encodeName(name);
    int fd = -1;
    do {
        fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return fail(QString::fromLocal8Bit(std::strerror(error)));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(NotARegularFileReason());
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (!aFile.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(aFile.errorString());
    }
    return true;
#else
    if (!QFileInfo(name).isFile())
        return fail(QFileInfo::exists(name) ? NotARegularFileReason()
                                            : QStringLiteral("No such file or directory"));
    if (!aFile.open(QIODevice::ReadOnly))
        return fail(aFile.errorString());
    return true;
#endif
}

bool ReadRegularFile(const QString &aFileName, QByteArray &aBytes, QString *aWhy)
{
    aBytes.clear();
    QFile file(aFileName);
    if (!OpenRegularFile(file, aWhy))
        return false;
    aBytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (aWhy)
            *aWhy = file.errorString();
        aBytes.clear();
        return false;
    }
    return true;
}

} // namespace foundation
