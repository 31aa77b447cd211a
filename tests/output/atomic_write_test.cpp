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
#include <string>
#include <sys/resource.h>
#include <unistd.h>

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

} // namespace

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
