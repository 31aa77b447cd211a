#include "output/atomic_write.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace output {

namespace {

// The temporary file of the write in progress. When the program is stopped by a signal between
// creating it and renaming it over the target, the handler removes it before the program ends
// as the signal would have ended it.
std::array<char, 4096> gPendingTemporary {};
volatile std::sig_atomic_t gHasPendingTemporary = 0;
std::mutex gWriteMutex;

// Every signal that ends a program without a handler, but those that cannot be caught and the
// faults of the program itself (which a sanitizer or the system reports). A signal that ends a
// run this way ends it with 128 and the signal's number, as the shell tells it.
constexpr int stopSignals[] = { SIGINT,  SIGTERM, SIGHUP,    SIGQUIT, SIGUSR1, SIGUSR2,
                                SIGALRM, SIGABRT, SIGVTALRM, SIGPROF, SIGXCPU };

// Holds the stop signals back while the pending temporary file's name is set or cleared, so
// that the handler never sees half of it.
class StopsHeldBack
{
public:
    StopsHeldBack()
    {
        sigset_t stops;
        sigemptyset(&stops);
        for (int stop : stopSignals)
            sigaddset(&stops, stop);
        ::pthread_sigmask(SIG_BLOCK, &stops, &previous);
    }
    ~StopsHeldBack() { ::pthread_sigmask(SIG_SETMASK, &previous, nullptr); }
    StopsHeldBack(const StopsHeldBack &) = delete;
    StopsHeldBack &operator=(const StopsHeldBack &) = delete;

private:
    sigset_t previous {};
};

extern "C" void removePendingTemporaryAndEnd(int aSignal)
{
    if (gHasPendingTemporary)
        ::unlink(gPendingTemporary.data());
    std::signal(aSignal, SIG_DFL);
    std::raise(aSignal);
}

void installRemovalOnStop()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (int stop : stopSignals) {
            struct sigaction current
            {
            };
            // A handler the program set itself is left alone.
            if (::sigaction(stop, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
                std::signal(stop, removePendingTemporaryAndEnd);
        }
        // A file grown past the size limit would end the program in the middle of the write:
        // ignored, the write fails instead ("File too large"), says so and removes the file.
        struct sigaction sizeLimit
        {
        };
        if (::sigaction(SIGXFSZ, nullptr, &sizeLimit) == 0 && sizeLimit.sa_handler == SIG_DFL)
            std::signal(SIGXFSZ, SIG_IGN);
    });
}

QString reason(int aError)
{
    return QString::fromLocal8Bit(std::strerror(aError));
}

bool fail(QString *aError, const QString &aText)
{
    if (aError)
        *aError = aText;
    return false;
}

// The file written in place of the path: the final target of a symbolic link, so that the link
// stays a link.
QByteArray writtenPath(const QByteArray &aPath)
{
    struct stat linkInfo
    {
    };
    if (::lstat(aPath.constData(), &linkInfo) != 0 || !S_ISLNK(linkInfo.st_mode))
        return aPath;
    char *resolved = ::realpath(aPath.constData(), nullptr);
    if (!resolved)
        return aPath; // a dangling link: the write below creates its target's place
    QByteArray target(resolved);
    std::free(resolved);
    return target;
}

// The temporary file's name beside the target: the target's name and six random characters,
// the name cut so that the whole stays within the longest name a folder can hold (a target
// name of up to that length must be writable too). A cut name ends at a whole character.
QByteArray temporaryPattern(const QByteArray &aTarget)
{
    constexpr qsizetype kRandom = 7; // ".XXXXXX"
    const qsizetype slash = aTarget.lastIndexOf('/');
    const QByteArray folder = aTarget.first(slash + 1);
    QByteArray name = aTarget.sliced(slash + 1);
    long longest = ::pathconf(folder.isEmpty() ? "." : folder.constData(), _PC_NAME_MAX);
    if (longest <= 0)
        longest = NAME_MAX;
    if (name.size() + kRandom > longest) {
        qsizetype keep = std::max<qsizetype>(0, qsizetype(longest) - kRandom);
        while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
            --keep;
        name.truncate(keep);
    }
    return folder + name + ".XXXXXX";
}

bool writeAll(int aFile, std::string_view aBytes, int *aErrno)
{
    const char *data = aBytes.data();
    std::size_t left = aBytes.size();
    while (left > 0) {
        const ssize_t written = ::write(aFile, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            *aErrno = errno;
            return false;
        }
        if (written == 0) {
            *aErrno = ENOSPC;
            return false;
        }
        data += written;
        left -= std::size_t(written);
    }
    return true;
}

// Puts the folder holding the path on the disk: its entries, a renamed name among them. Gives 0
// or the error of the sync. A folder the program may not read cannot be opened for this and is
// left to the system, as are file systems that do not sync folders.
int syncFolderOf(const QByteArray &aPath)
{
    const qsizetype slash = aPath.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".")
        : slash == 0                    ? QByteArray("/")
                                        : aPath.first(slash);
    const int handle = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return 0;
    int error = 0;
    while (::fsync(handle) != 0) {
        if (errno == EINTR)
            continue;
        if (errno != EINVAL && errno != ENOTSUP && errno != EROFS)
            error = errno;
        break;
    }
    ::close(handle);
    return error;
}

} // namespace

bool SaveBytesAtomically(const QByteArray &aBytes, const QString &aPath, QString *aError)
{
    return SaveProducedAtomically(aPath, aError, [&aBytes](const ContentSink &aSink) {
        aSink(std::string_view(aBytes.constData(), std::size_t(aBytes.size())));
    });
}

bool SaveProducedAtomically(const QString &aPath, QString *aError, const ContentProducer &aProduce,
                            const std::function<bool()> &aReplaceTarget)
{
    return SaveRestartingProducerAtomically(
        aPath, aError,
        [&aProduce](const ContentSink &aSink, const StartOver &) { aProduce(aSink); },
        aReplaceTarget);
}

bool SaveRestartingProducerAtomically(const QString &aPath, QString *aError,
                                      const RestartingProducer &aProduce,
                                      const std::function<bool()> &aReplaceTarget)
{
    if (aPath.isEmpty())
        return fail(aError, QStringLiteral("No file name given"));
    const QByteArray target = writtenPath(QFile::encodeName(aPath));

    struct stat existing
    {
    };
    const bool exists = ::stat(target.constData(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode))
        return fail(aError, QStringLiteral("It is not a regular file"));

    std::lock_guard lock(gWriteMutex);
    installRemovalOnStop();
    QByteArray temporary = temporaryPattern(target);
    if (std::size_t(temporary.size()) >= gPendingTemporary.size())
        return fail(aError, reason(ENAMETOOLONG));
    int file = -1;
    int createError = 0;
    {
        const StopsHeldBack held;
        file = ::mkstemp(temporary.data());
        createError = errno;
        if (file >= 0) {
            std::memcpy(gPendingTemporary.data(), temporary.constData(),
                        std::size_t(temporary.size()) + 1);
            gHasPendingTemporary = 1;
        }
    }
    if (file < 0)
        return fail(aError, reason(createError));

    auto abandon = [&](int aErrno) {
        const StopsHeldBack held;
        ::unlink(temporary.constData());
        gHasPendingTemporary = 0;
        return fail(aError, reason(aErrno));
    };

    // The replacement keeps the old file's permissions; a new file gets the usual ones.
    mode_t mode = 0;
    if (exists) {
        mode = existing.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    int error = 0;
    if (::fchmod(file, mode) != 0) {
        error = errno;
        ::close(file);
        return abandon(error);
    }
    // Every byte written, then on the disk, then the file closed without an error: only then
    // is the write done. A full disk shows at any of the three.
    bool written = true;
    const auto startOver = [&] {
        if (!written)
            return false;
        if (::ftruncate(file, 0) != 0 || ::lseek(file, 0, SEEK_SET) != 0) {
            error = errno;
            written = false;
        }
        return written;
    };
    aProduce(
        [&](std::string_view aPiece) {
            written = written && writeAll(file, aPiece, &error);
            return written;
        },
        startOver);
    if (!written || (::fsync(file) != 0 && (error = errno) != EINVAL)) {
        ::close(file);
        return abandon(error);
    }
    if (::close(file) != 0)
        return abandon(errno);
    if (aReplaceTarget && !aReplaceTarget()) {
        const StopsHeldBack held;
        ::unlink(temporary.constData());
        gHasPendingTemporary = 0;
        return fail(aError, QStringLiteral("The write was called off"));
    }
    if (::rename(temporary.constData(), target.constData()) != 0)
        return abandon(errno);
    {
        const StopsHeldBack held;
        gHasPendingTemporary = 0;
    }
    // The new name lives in the folder: until the folder is on the disk too, a power loss may
    // bring back the old file or none at all.
    if (const int syncError = syncFolderOf(target); syncError != 0)
        return fail(aError, reason(syncError));
    return true;
}

} // namespace output
