// Only regular files are read: every reader of the foundation layer refuses a folder, a pipe
// and a device (reached through a link, as version control stores one) without waiting on
// them, and reads a regular file, through a link too. Each reader runs in a child process
// that is stopped after a bound, so that a reader that waits fails here rather than hanging.
#include "bounded_child.h"
#include "foundation/file_utils.h"
#include "foundation/input_archive.h"
#include "foundation/regular_file.h"
#include "foundation/text_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace {

// A place of each kind in one folder, by name.
class FileKindsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QFile text(path("text.txt"));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("first line\nsecond line\n");
        text.close();
        ASSERT_TRUE(QFile::link(path("text.txt"), path("link-to-text.txt")));
        ASSERT_TRUE(QDir().mkdir(path("folder.txt")));
        ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.txt")).constData(), 0600), 0);
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path("zero.txt")));
    }
    QString path(const char *aName) const { return dir.filePath(QLatin1String(aName)); }

    QTemporaryDir dir;
};

TEST_F(FileKindsTest, EveryReaderReadsRegularFilesAndRefusesTheRestAtOnce)
{
    // What each reader makes of a place: whether it read it.
    const struct
    {
        const char *reader;
        std::function<bool(const QString &)> reads;
    } readers[] = {
        { "OpenRegularFile",
          [](const QString &aFile) {
              QFile file(aFile);
              return foundation::OpenRegularFile(file) && file.readAll().startsWith("first");
          } },
        { "ReadRegularFile",
          [](const QString &aFile) {
              QByteArray bytes;
              return foundation::ReadRegularFile(aFile, bytes) && bytes.startsWith("first");
          } },
        { "ReadTextFileLines",
          [](const QString &aFile) {
              bool ok = false;
              const QStringList lines = foundation::ReadTextFileLines(aFile, &ok);
              return ok && lines.value(1) == QLatin1String("second line");
          } },
        { "ReadFirstCharsFromFile",
          [](const QString &aFile) {
              bool ok = false;
              return foundation::TFileUtils::ReadFirstCharsFromFile(aFile, 5, &ok)
                  == QLatin1String("first")
                  && ok;
          } },
        { "GetFileSizeByName",
          [](const QString &aFile) {
              bool ok = false;
              return foundation::GetFileSizeByName(aFile, &ok) == 23 && ok;
          } },
    };
    const struct
    {
        const char *place;
        bool read;
    } places[] = {
        { "text.txt", true },  { "link-to-text.txt", true }, { "folder.txt", false },
        { "pipe.txt", false }, { "zero.txt", false },        { "missing.txt", false },
    };
    for (const auto &reader : readers) {
        for (const auto &place : places) {
            SCOPED_TRACE(std::string(reader.reader) + " on " + place.place);
            const QString file = path(place.place);
            const bounded_child::Outcome outcome = bounded_child::Run(
                [&] {
                    return reader.reads(file) == place.read
                        ? QString()
                        : QString::fromLatin1(place.read ? "not read" : "read");
                },
                10);
            EXPECT_TRUE(outcome.ok()) << outcome.fault.toStdString();
        }
    }
}

TEST_F(FileKindsTest, TheReasonSaysWhatIsWrong)
{
    const struct
    {
        const char *place;
        const char *reason;
    } rows[] = {
        { "folder.txt", "It is not a regular file" },
        { "pipe.txt", "It is not a regular file" },
        { "zero.txt", "It is not a regular file" },
        { "missing.txt", "No such file or directory" },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.place);
        const bounded_child::Outcome outcome = bounded_child::Run(
            [&] {
                QFile file(path(row.place));
                QString why;
                if (foundation::OpenRegularFile(file, &why))
                    return QStringLiteral("opened");
                return why == QLatin1String(row.reason) ? QString() : why;
            },
            10);
        EXPECT_TRUE(outcome.ok()) << outcome.fault.toStdString();
    }
}

} // namespace
