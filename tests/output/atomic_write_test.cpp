// Writing a file all or nothing: names as long as a folder can hold, and a write ended by a
// signal or by the file size limit, which must leave neither a temporary file nor a half target.
#include "output/atomic_write.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

using namespace output;

namespace {

QStringList filesIn(const QString &aFolder)
{
    return QDir(aFolder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

QByteArray readAll(const QString &aPath)
{
    QFile file(aPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the writer puts on the disk, seen from this program's own fsync below: every folder it
// syncs, with what the watched file held at that moment; and a failure it can be made to meet.
struct FolderSyncWatch
{
    std::mutex Lock;
    bool Watching = false;
    QString WatchedFile;
    int FolderSyncError = 0;
    struct Sync
    {
        dev_t Device;
        ino_t Inode;
        QByteArray FileThen;
    };
    std::vector<Sync> Syncs;
};

FolderSyncWatch &folderSyncWatch()
{
    static FolderSyncWatch watch;
    return watch;
}

class FolderSyncsWatched
{
public:
    FolderSyncsWatched(const QString &aFile, int aFolderSyncError)
    {
        const std::lock_guard lock(folderSyncWatch().Lock);
        folderSyncWatch().Watching = true;
        folderSyncWatch().WatchedFile = aFile;
        folderSyncWatch().FolderSyncError = aFolderSyncError;
        folderSyncWatch().Syncs.clear();
    }
    ~FolderSyncsWatched()
    {
        const std::lock_guard lock(folderSyncWatch().Lock);
        folderSyncWatch().Watching = false;
    }
    FolderSyncsWatched(const FolderSyncsWatched &) = delete;
    FolderSyncsWatched &operator=(const FolderSyncsWatched &) = delete;
    std::vector<FolderSyncWatch::Sync> syncs()
    {
        const std::lock_guard lock(folderSyncWatch().Lock);
        return folderSyncWatch().Syncs;
    }
};

bool sameFolder(const FolderSyncWatch::Sync &aSync, const QString &aFolder)
{
    struct stat folder
    {
    };
    return ::stat(QFile::encodeName(aFolder).constData(), &folder) == 0
        && folder.st_dev == aSync.Device && folder.st_ino == aSync.Inode;
}

} // namespace

// Every fsync of this program passes here and on to the system unchanged, but while a test
// watches: then a folder's sync is noted and may be made to fail.
extern "C" int fsync(int aHandle)
{
    struct stat handle
    {
    };
    if (::fstat(aHandle, &handle) == 0 && S_ISDIR(handle.st_mode)) {
        FolderSyncWatch &watch = folderSyncWatch();
        const std::lock_guard lock(watch.Lock);
        if (watch.Watching) {
            watch.Syncs.push_back({ handle.st_dev, handle.st_ino, readAll(watch.WatchedFile) });
            if (watch.FolderSyncError != 0) {
                errno = watch.FolderSyncError;
                return -1;
            }
        }
    }
    return int(::syscall(SYS_fsync, aHandle));
}

// The renamed file's folder is synced after the rename, so that the new name is on the disk; a
// written path through a symbolic link syncs the folder of the file the link leads to.
TEST(AtomicWrite, TheFolderIsSyncedAfterTheRename)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("real")));
    const QString real = dir.filePath(QStringLiteral("real/merged.xml"));
    const QString link = dir.filePath(QStringLiteral("link.xml"));
    ASSERT_TRUE(SaveBytesAtomically("old", real));
    ASSERT_TRUE(QFile::link(real, link));

    for (const QString &path : { real, link }) {
        SCOPED_TRACE(path.toStdString());
        ASSERT_TRUE(SaveBytesAtomically("old", real));
        FolderSyncsWatched watched(real, 0);
        QString error;
        ASSERT_TRUE(SaveBytesAtomically("new content", path, &error)) << error.toStdString();
        const auto syncs = watched.syncs();
        ASSERT_EQ(syncs.size(), 1u);
        EXPECT_TRUE(sameFolder(syncs[0], dir.filePath(QStringLiteral("real"))));
        EXPECT_EQ(syncs[0].FileThen, "new content");
    }
}

// A folder sync that fails is said, though the file is already replaced; a file system that
// cannot sync folders is no failure.
TEST(AtomicWrite, AFailedFolderSyncIsReported)
{
    const struct
    {
        int Error;
        bool Saved;
    } rows[] = { { EIO, false }, { ENOSPC, false }, { EINVAL, true }, { EROFS, true } };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::strerror(row.Error));
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("merged.xml"));
        FolderSyncsWatched watched(path, row.Error);
        QString error;
        EXPECT_EQ(SaveBytesAtomically("content", path, &error), row.Saved);
        EXPECT_EQ(error, row.Saved ? QString() : QString::fromLocal8Bit(std::strerror(row.Error)));
        EXPECT_EQ(watched.syncs().size(), 1u);
        EXPECT_EQ(filesIn(dir.path()), QStringList { QStringLiteral("merged.xml") });
    }
}

TEST(AtomicWrite, NamesUpToTheLongestAFolderHoldsAreWritten)
{
    const QByteArray accented = QByteArray("\xC3\xA9").repeated(127) + "x"; // 255 bytes
    const struct
    {
        const char *Name;
        QByteArray FileName;
    } rows[] = {
        { "a short name", "merged.xml" },
        { "248 bytes", QByteArray(244, 'm') + ".xml" },
        { "249 bytes", QByteArray(245, 'm') + ".xml" },
        { "255 bytes", QByteArray(NAME_MAX - 4, 'm') + ".xml" },
        { "255 bytes of two-byte characters", accented },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.Name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = QDir(dir.path()).filePath(QString::fromUtf8(row.FileName));
        QString error;
        ASSERT_TRUE(SaveBytesAtomically("new content", path, &error)) << error.toStdString();
        EXPECT_EQ(readAll(path), "new content");
        // Replacing it works too, and only the file is left.
        ASSERT_TRUE(SaveBytesAtomically("newer", path, &error)) << error.toStdString();
        EXPECT_EQ(readAll(path), "newer");
        EXPECT_EQ(filesIn(dir.path()), QStringList { QString::fromUtf8(row.FileName) });
    }
}

// A signal that arrives while the content is being written ends the program as the signal
// would, but the temporary file is gone and the old target is as it was.
TEST(AtomicWriteDeathTest, ASignalDuringTheWriteLeavesNoTemporaryFile)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const int signal : { SIGTERM, SIGINT, SIGHUP, SIGUSR1, SIGUSR2, SIGALRM, SIGABRT }) {
        SCOPED_TRACE(::strsignal(signal));
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("merged.xml"));
        ASSERT_TRUE(SaveBytesAtomically("old", path));
        const auto interrupted = [&] {
            // A runner started under nohup or in the background hands its children SIGHUP and
            // SIGINT ignored, which the writer rightly leaves so: the case is the default one.
            std::signal(signal, SIG_DFL);
            QString error;
            (void)SaveProducedAtomically(path, &error, [signal](const ContentSink &aSink) {
                aSink("half of the new ");
                std::raise(signal);
                aSink("content");
            });
            std::_Exit(0);
        };
        EXPECT_EXIT(interrupted(), testing::KilledBySignal(signal), "");
        EXPECT_EQ(readAll(path), "old");
        EXPECT_EQ(filesIn(dir.path()), QStringList { QStringLiteral("merged.xml") });
    }
}

// Past the file size limit a write fails and says why; the program goes on.
TEST(AtomicWriteDeathTest, AWritePastTheFileSizeLimitFailsInsteadOfEndingTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("merged.xml"));
    ASSERT_TRUE(SaveBytesAtomically("old", path));
    const auto limited = [&] {
        const rlimit limit { 1024, 1024 };
        ::setrlimit(RLIMIT_FSIZE, &limit);
        QString error;
        const bool saved = SaveBytesAtomically(QByteArray(64 * 1024, 'x'), path, &error);
        std::fprintf(stderr, "saved %d: %s\n", int(saved), error.toLocal8Bit().constData());
        std::_Exit(saved ? 1 : 3);
    };
    EXPECT_EXIT(limited(), testing::ExitedWithCode(3), "saved 0: File too large");
    EXPECT_EQ(readAll(path), "old");
    EXPECT_EQ(filesIn(dir.path()), QStringList { QStringLiteral("merged.xml") });
}

TEST(AtomicWrite, StartingOverDropsWhatWasWrittenBefore)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("merged.xml"));
    ASSERT_TRUE(SaveBytesAtomically("old file, longer than what replaces it", path));
    const struct
    {
        const char *name;
        std::vector<std::string> pieces; // "" starts over
        QByteArray expected;
    } cases[] = {
        { "never started over", { "ab", "cd" }, "abcd" },
        { "started over once", { "a text that fails its check", "", "new" }, "new" },
        { "started over twice", { "one", "", "two", "", "three" }, "three" },
        { "started over at the end", { "one", "" }, "" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        ASSERT_TRUE(SaveRestartingProducerAtomically(
            path, &error,
            [&](const ContentSink &aSink, const StartOver &aStartOver) {
                for (const std::string &piece : c.pieces)
                    EXPECT_TRUE(piece.empty() ? aStartOver() : aSink(piece));
            }))
            << error.toStdString();
        EXPECT_EQ(readAll(path), c.expected);
        EXPECT_EQ(filesIn(dir.path()), QStringList { QStringLiteral("merged.xml") });
    }
}

TEST(AtomicWriteDeathTest, StartingOverDoesNotMendAFailedWrite)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("merged.xml"));
    ASSERT_TRUE(SaveBytesAtomically("old", path));
    const auto limited = [&] {
        const rlimit limit { 1024, 1024 };
        ::setrlimit(RLIMIT_FSIZE, &limit);
        QString error;
        bool startedOver = true;
        const bool saved = SaveRestartingProducerAtomically(
            path, &error, [&](const ContentSink &aSink, const StartOver &aStartOver) {
                (void)aSink(std::string(4096, 'x'));
                startedOver = aStartOver();
                (void)aSink("small");
            });
        std::fprintf(stderr, "saved %d, started over %d: %s\n", int(saved), int(startedOver),
                     error.toLocal8Bit().constData());
        std::_Exit(saved ? 1 : 3);
    };
    EXPECT_EXIT(limited(), testing::ExitedWithCode(3), "saved 0, started over 0: File too large");
    EXPECT_EQ(readAll(path), "old");
    EXPECT_EQ(filesIn(dir.path()), QStringList { QStringLiteral("merged.xml") });
}
