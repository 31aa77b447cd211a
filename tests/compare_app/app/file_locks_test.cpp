// Whether a file is held by another holder that shares it with nobody.
#include "compare_app/app/file_locks.h"

#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

TEST(FileLocksTest, AFileHeldExclusivelyElsewhereIsLocked)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("Prg_1.xml"));
    EXPECT_FALSE(compare_app::app::IsFileLocked(file)) << "a missing file";
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("<Application/>");
    }
    EXPECT_FALSE(compare_app::app::IsFileLocked(file)) << "a file nobody holds";
    // Another holder: an open file of its own with an exclusive lock.
    const int holder = ::open(QFile::encodeName(file).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    EXPECT_TRUE(compare_app::app::IsFileLocked(file)) << "a file held exclusively";
    ::flock(holder, LOCK_UN);
    ::close(holder);
    EXPECT_FALSE(compare_app::app::IsFileLocked(file)) << "the file let go";
    EXPECT_FALSE(compare_app::app::IsFileLocked(dir.path())) << "a folder is no file";
}

} // namespace
