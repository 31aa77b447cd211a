#include "foundation/file_utils.h"
#include "fresh_state.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace foundation;

namespace {

class FileUtils : public FreshStateTest
{
protected:
    QString file(const QString &aName, const QByteArray &aBytes)
    {
        const QString path = dir.filePath(aName);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(aBytes);
        return path;
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(FileUtils, ReadingMoreCharactersThanTheFileHoldsGivesWhatIsThere)
{
    bool ok = false;
    EXPECT_EQ(TFileUtils::ReadFirstCharsFromFile(file("short.xml", "<a/>"), 100, &ok), "<a/>");
    EXPECT_TRUE(ok);
    EXPECT_EQ(TFileUtils::ReadFirstCharsFromFile(file("empty.xml", ""), 100, &ok), "");
    EXPECT_TRUE(ok);
    EXPECT_EQ(TFileUtils::ReadFirstCharsFromFile(file("long.txt", "abcdef"), 3, &ok), "abc");
    EXPECT_EQ(TFileUtils::ReadFirstCharsFromFile(dir.filePath("missing"), 10, &ok), "");
    EXPECT_FALSE(ok);
    EXPECT_EQ(TFileUtils::ReadFirstCharsFromFile(file("ansi.txt", "caf\xe9"), 10, &ok),
              QString::fromUtf8("café"));
}

TEST_F(FileUtils, SourceTestsLookAtTheFirstHundredBytesOnly)
{
    const QByteArray header = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n";
    const struct
    {
        const char *name;
        QByteArray bytes;
        bool xml;
        bool source;
    } cases[] = {
        { "source.xml", header + "<Application>\r\n<ProgramsRepositoryOutLine/>", true, true },
        { "short.xml", "<Application>", false, true },
        { "tiny.xml", "<?xml", true, false },
        { "late.xml", header + QByteArray(60, ' ') + "<Application>", true, false },
        { "empty.xml", "", false, false },
        { "text.txt", "plain text", false, false },
    };
    for (const auto &c : cases) {
        const QString path = file(c.name, c.bytes);
        EXPECT_EQ(TFileUtils::IsFileXML(path), c.xml) << c.name;
        EXPECT_EQ(TFileUtils::IsFileMagicSourceXML(path), c.source) << c.name;
        // The start-up's single look at a file answers alike, with the file's size.
        const TInputFileLook look = TFileUtils::LookAtInputFile(path);
        EXPECT_TRUE(look.Opened) << c.name;
        EXPECT_EQ(look.Size, c.bytes.size()) << c.name;
        EXPECT_EQ(look.MagicSource, c.source) << c.name;
    }
    EXPECT_FALSE(TFileUtils::IsFileMagicSourceXML(dir.filePath("missing.xml")));
    // A file that cannot be opened, or is not a regular file, says why and is no source.
    for (const QString &path : { dir.filePath("missing.xml"), dir.path() }) {
        const TInputFileLook look = TFileUtils::LookAtInputFile(path);
        EXPECT_FALSE(look.Opened) << qPrintable(path);
        EXPECT_FALSE(look.Why.isEmpty()) << qPrintable(path);
        EXPECT_FALSE(look.MagicSource) << qPrintable(path);
    }
}

TEST_F(FileUtils, DocumentsFolderIsOfferedOnlyOnce)
{
    EXPECT_EQ(GetInitialExportFolder(), GetDocumentsFolder());
    EXPECT_TRUE(FileUtilsState().InitialExportFolderUsed);
    EXPECT_EQ(GetInitialExportFolder(), "");

    ResetFileUtilsState();
    EXPECT_EQ(GetInitialExportFolder(true), "");
    EXPECT_EQ(GetInitialExportFolder(), "");
}

TEST_F(FileUtils, VersionHasFourPartsWhenTheBuildIsSetOrAsked)
{
    EXPECT_EQ(FormatFileVersion(4, 2, 1, 0, false), "4.2.1");
    EXPECT_EQ(FormatFileVersion(4, 2, 1, 7, false), "4.2.1.7");
    EXPECT_EQ(FormatFileVersion(4, 2, 1, 0, true), "4.2.1.0");

    const QString saved = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion("4.0.3");
    EXPECT_EQ(GetOwnFileVersion(false), "4.0.3");
    EXPECT_EQ(GetOwnFileVersion(true), "4.0.3.0");
    QCoreApplication::setApplicationVersion("");
    EXPECT_EQ(GetOwnFileVersion(true), "");
    QCoreApplication::setApplicationVersion(saved);
}

TEST_F(FileUtils, PathKindsAndTimestamp)
{
    const QString f = file("a.txt", "x");
    EXPECT_EQ(GetPathKind(f), 1);
    EXPECT_EQ(GetPathKind(dir.path()), 2);
    EXPECT_EQ(GetPathKind(dir.filePath("none")), 0);
    EXPECT_EQ(GetPathKind(""), 0);
    EXPECT_TRUE(PathExists(dir.path()));
    EXPECT_FALSE(PathExists(dir.filePath("none")));

    EXPECT_TRUE(QRegularExpression("^\\d{8} _\\d{6}$").match(GetTimestampString()).hasMatch())
        << GetTimestampString().toStdString();
}

// Exports made on Windows spell file names in any case: the exact name wins, another spelling
// is found, and a name that is nowhere gives the exact path (never another file, never the
// current folder for an empty one).
TEST_F(FileUtils, FileInFolderIsFoundWhateverItsCase)
{
    const QString lower = file("comps.xml", "<a/>");
    EXPECT_EQ(FileInFolderAnyCase(dir.path(), "Comps.xml"), lower);
    EXPECT_EQ(FileInFolderAnyCase(dir.path(), "COMPS.XML"), lower);
    EXPECT_EQ(FileInFolderAnyCase(dir.path(), "comps.xml"), lower);

    const QString exact = file("Prg_1.xml", "<a/>");
    file("PRG_1.XML", "<b/>");
    EXPECT_EQ(FileInFolderAnyCase(dir.path(), "Prg_1.xml"), exact);

    EXPECT_EQ(FileInFolderAnyCase(dir.path(), "Rights.xml"), dir.filePath("Rights.xml"));
    // A name that only starts like a file of the folder is not that file.
    EXPECT_EQ(FileInFolderAnyCase(dir.path(), "comps"), dir.filePath("comps"));
    EXPECT_EQ(FileInFolderAnyCase(QString(), "comps.XML"), QDir(QString()).filePath("comps.XML"));

    // A name is no pattern: its brackets, stars and question marks are letters like any other.
    file("Prg_2.xml", "<c/>");
    const QString bracketed = file("prg_[2].XML", "<d/>");
    EXPECT_EQ(FileInFolderAnyCase(dir.path(), "Prg_[2].xml"), bracketed);
    EXPECT_EQ(FileInFolderAnyCase(dir.path(), "Prg_[3].xml"), dir.filePath("Prg_[3].xml"));
    EXPECT_EQ(FileInFolderAnyCase(dir.path(), "Prg_?.xml"), dir.filePath("Prg_?.xml"));
    EXPECT_EQ(FileInFolderAnyCase(dir.path(), "*.xml"), dir.filePath("*.xml"));
    // A folder of that name is no file.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Menu.xml"));
    EXPECT_EQ(FileInFolderAnyCase(dir.path(), "MENU.XML"), dir.filePath("MENU.XML"));
}
