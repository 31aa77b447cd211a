#include "compare_app/app/file_locks.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace compare_app::app {

bool IsFileLocked(const QString &aFileName)
{
    if (!QFileInfo(aFileName).isFile())
        return false;
    const QByteArray path = QFile::encodeName(aFileName);
    const int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return true;
    // A holder that shares the file with nobody keeps an exclusive lock on it.
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    if (!locked)
        ::flock(fd, LOCK_UN);
    ::close(fd);
    return locked;
}

} // namespace compare_app::app
