/*
 * Tests packing a run's input files into a zip for a crash report, along with the file size and
 * temporary path helpers. The fixture points TMPDIR at a folder of its own, so the archive lands
 * where the tests can find it and leaves the real temporary folder alone. Test inputs are written
 * with file(), and readArchive() opens the result with libzip directly, so the contents are
 * checked independently of the code that wrote them.
 */
#include "foundation/input_archive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <zip.h>

#include <map>
#include <string>

using namespace foundation;

namespace {

class InputArchive : public testing::Test
{
protected:
    // The tmp folder is created before TMPDIR names it, and the old value is kept for TearDown
    // because the environment is shared by all tests in the process.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir(dir.path()).mkpath("tmp");
        savedTemp = qEnvironmentVariable("TMPDIR");
        qputenv("TMPDIR", dir.filePath("tmp").toUtf8());
    }
    void TearDown() override
    {
        // A variable that was not set reads as empty, so it is removed again and not left behind
        // as an empty string.
        if (savedTemp.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", savedTemp.toUtf8());
    }

    // Creates the parent folders as needed, so inputs can sit in separate folders such as source
    // and target. The QFile closes when the function returns, which flushes the bytes before a
    // caller uses the path.
    QString file(const QString &aRelative, const QByteArray &aBytes)
    {
        const QString path = dir.filePath(aRelative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(aBytes);
        return path;
    }

    // Entry name -> content, read back with libzip; also checks every entry is deflated.
    std::map<std::string, QByteArray> readArchive(const QString &aPath)
    {
        std::map<std::string, QByteArray> entries;
        int error = 0;
        zip_t *archive = zip_open(QFile::encodeName(aPath).constData(), ZIP_RDONLY, &error);
        EXPECT_NE(archive, nullptr) << "zip_open error " << error;
        if (!archive)
            return entries;
        const zip_int64_t count = zip_get_num_entries(archive, 0);
        for (zip_int64_t i = 0; i < count; ++i) {
            zip_stat_t st;
            zip_stat_init(&st);
            EXPECT_EQ(zip_stat_index(archive, i, 0, &st), 0);
            EXPECT_EQ(st.comp_method, ZIP_CM_DEFLATE) << st.name;
            // The buffer gets its full size beforehand because zip_fread writes straight into it;
            // the count it returns must equal the size recorded for the entry.
            QByteArray content(qsizetype(st.size), '\0');
            zip_file_t *f = zip_fopen_index(archive, i, 0);
            EXPECT_NE(f, nullptr);
            if (f) {
                EXPECT_EQ(zip_fread(f, content.data(), st.size), zip_int64_t(st.size));
                zip_fclose(f);
            }
            // Entries with the same name would collapse into one here, so a size check on the map
            // counts distinct names.
            entries[st.name] = content;
        }
        zip_close(archive);
        return entries;
    }

    QTemporaryDir dir;
    QString savedTemp;
};

} // namespace

TEST_F(InputArchive, ZipsTheExistingInputsUnderTheirFileNames)
{
    const QByteArray big = QByteArray("<Application>\n").repeated(2000);
    const QStringList inputs
        = { file("source/Prg_1.xml", big), file("target/Prg_2.xml", "<Application/>"),
            file("base/Prg_3.xml", "") };
    const QString archive = ZipSourcesForCrashReport(true, inputs);
    EXPECT_EQ(archive, QDir(dir.filePath("tmp")).filePath("XMLSourceFiles.zip"));
    ASSERT_TRUE(QFile::exists(archive));
    // The large input is 14 bytes repeated 2000 times, 28000 in all, so the whole archive must
    // stay under 2800 bytes.
    EXPECT_LT(QFileInfo(archive).size(), big.size() / 10) << "the entries are compressed";

    const auto entries = readArchive(archive);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries.at("Prg_1.xml"), big);
    EXPECT_EQ(entries.at("Prg_2.xml"), "<Application/>");
    EXPECT_EQ(entries.at("Prg_3.xml"), "");
}

TEST_F(InputArchive, MissingInputsAreLeftOutAndASecondReportReplacesTheFirst)
{
    const QString ancestor = file("base/ancestor.xml", "<Application/>");
    QString archive = ZipSourcesForCrashReport(
        true, { file("s/first.xml", "1"), file("t/second.xml", "2"), file("b/third.xml", "3") });
    ASSERT_EQ(readArchive(archive).size(), 3u);

    // Both reports use the same archive path. Adding to the old archive would leave four entries,
    // so a count of one shows that it was replaced, and the two missing inputs did not make the
    // call fail.
    archive = ZipSourcesForCrashReport(
        true, { dir.filePath("gone1.xml"), dir.filePath("gone2.xml"), ancestor });
    const auto entries = readArchive(archive);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries.begin()->first, "ancestor.xml");
}

TEST_F(InputArchive, NothingIsMadeWhenNotAllowedOrNothingExists)
{
    const QString input = file("s/a.xml", "a");
    EXPECT_EQ(ZipSourcesForCrashReport(false, { input }), "");
    EXPECT_FALSE(QFile::exists(dir.filePath("tmp/XMLSourceFiles.zip")));

    EXPECT_EQ(ZipSourcesForCrashReport(true, { dir.filePath("none.xml") }), "")
        << "a path is given only for an archive that exists";
}

TEST_F(InputArchive, WriteFailureIsReported)
{
    QString error;
    // The target's parent folders don't exist, so the archive cannot be created although its input
    // can be read.
    EXPECT_FALSE(
        ZipExistingFiles(dir.filePath("no/such/folder/x.zip"), { file("a.xml", "a") }, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(InputArchive, FileSizes)
{
    bool ok = false;
    // An empty file and a missing one both give 0; only the ok flag tells them apart.
    EXPECT_EQ(GetFileSizeByName(file("e.xml", ""), &ok), 0);
    EXPECT_TRUE(ok);
    EXPECT_EQ(GetFileSizeByName(file("f.xml", "12345"), &ok), 5);
    EXPECT_EQ(GetFileSizeByName(dir.filePath("missing"), &ok), 0);
    EXPECT_FALSE(ok);

    QString path;
    EXPECT_TRUE(GetTempFilePath("x.zip", path));
    EXPECT_EQ(path, QDir(dir.filePath("tmp")).filePath("x.zip"));
}
