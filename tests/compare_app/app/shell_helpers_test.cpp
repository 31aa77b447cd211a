// The compare shell's small rules: counting the command line's switches, the texts its windows
// share, and the sizes of files and folders.

#include "compare_app/app/shell_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace compare_app::app;

TEST(CompareShellHelpers, SwitchesAreArgumentsThatStartWithTheirMark)
{
    const struct
    {
        QStringList arguments;
        int switches;
    } cases[] = {
        { { "corbisant" }, 0 },
        { { "corbisant", "a.xml", "b.xml" }, 0 },
        { { "corbisant", "a.xml", "b.xml", "-no_msg", "/cmp_result", "\\show_cmd" }, 3 },
        // Only a leading mark makes a switch; the program itself is never counted.
        { { "-corbisant", "a-b.xml", "b.xml/", "x\\y" }, 0 },
        { { "corbisant", "  -dbg_splash", "", "   " }, 1 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(CountCommandLineSwitches(c.arguments), c.switches) << c.arguments.join(' ').toStdString();
    EXPECT_EQ(CountMatchingArguments({ "p", "--x", "-y" }, { "--", "" }), 1);
}

TEST(CompareShellHelpers, TextRules)
{
    const struct
    {
        const char *text;
        bool integer;
    } integers[] = { { "12", true },   { "-12", true },  { "-", true },  { "1-2", true },
                     { "-1-2", false }, { "1.5", false }, { "", false }, { "x", false } };
    for (const auto &c : integers)
        EXPECT_EQ(IsIntegerText(QLatin1String(c.text)), c.integer) << c.text;

    EXPECT_EQ(JoinListItems({ "A", "B", "C" }, true), QStringLiteral("A, B, C"));
    EXPECT_EQ(JoinListItems({ "A", "B", "C" }, false), QStringLiteral("A,B,C"));
    EXPECT_TRUE(JoinListItems({}, true).isEmpty());
    EXPECT_EQ(IntToStrOrText(0, QStringLiteral("none")), QStringLiteral("none"));
    EXPECT_EQ(IntToStrOrText(-3, QStringLiteral("none")), QStringLiteral("-3"));
    EXPECT_TRUE(IsIndexOrHeadersSourcePair(records::obModel, records::obProgramHeaders));
    EXPECT_TRUE(IsIndexOrHeadersSourcePair(records::obDataSourcesIndex, records::obModel));
    EXPECT_FALSE(IsIndexOrHeadersSourcePair(records::obModel, records::obProgs));
}

TEST(CompareShellHelpers, FileAndFolderSizes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto write = [&](const QString &aName, int aBytes) {
        QDir().mkpath(QFileInfo(dir.filePath(aName)).absolutePath());
        QFile f(dir.filePath(aName));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(aBytes, 'x'));
    };
    write(QStringLiteral("a.xml"), 1234567);
    write(QStringLiteral("b.xml"), 10);
    write(QStringLiteral("sub/c.xml"), 100);
    EXPECT_EQ(GetFolderSize(dir.path(), false), 1234577);
    EXPECT_EQ(GetFolderSize(dir.path(), true), 1234677);
    EXPECT_EQ(GetFileSize64(dir.filePath(QStringLiteral("b.xml"))), 10);
    EXPECT_EQ(GetFileSize64(dir.filePath(QStringLiteral("gone.xml"))), -1);
    EXPECT_EQ(GetFileSizeText(dir.filePath(QStringLiteral("a.xml"))),
              QLocale().toString(qint64(1234567)) + QStringLiteral(" bytes"));
    EXPECT_TRUE(GetFileSizeText(dir.filePath(QStringLiteral("gone.xml"))).isEmpty());
}

// A program's source file is looked for in the folder its project file names, whatever the
// letter case of the file's name.
TEST(CompareShellHelpers, AProgramsSourceFileIsInTheFolderItsProjectNames)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto write = [&](const QString &aName, const QByteArray &aText) {
        QDir().mkpath(QFileInfo(dir.filePath(aName)).absolutePath());
        QFile f(dir.filePath(aName));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(aText);
    };
    const auto project = [](const char *aSourceDirectory) {
        return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Application><_Project>"
                          "<ProjectName val=\"P\"/><SourceDirectory val=\"")
            + aSourceDirectory + QByteArray("\"/></_Project></Application>\n");
    };
    write(QStringLiteral("a/P.edp"), project("Exported\\Sources"));
    write(QStringLiteral("a/Exported/Sources/prg_12.xml"), "<Application/>");
    write(QStringLiteral("b/P.edp"), project("Source"));
    write(QStringLiteral("c/P.edp"), "not a project");
    write(QStringLiteral("d/P.edp"), project(""));
    const struct
    {
        const char *project;
        int isn;
        const char *expected; // below the folder; "" for an empty result
    } cases[] = {
        // Backslashes of a Windows export and a file name of another letter case.
        { "a/P.edp", 12, "a/Exported/Sources/prg_12.xml" },
        // A file that is not there: the path as built.
        { "a/P.edp", 13, "a/Exported/Sources/Prg_13.xml" },
        { "b/P.edp", 1, "b/Source/Prg_1.xml" },
        // A file that cannot be read, names no folder or is missing: "Source" beside it.
        { "c/P.edp", 2, "c/Source/Prg_2.xml" },
        { "d/P.edp", 2, "d/Source/Prg_2.xml" },
        { "e/P.edp", 2, "e/Source/Prg_2.xml" },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ProgramSourceFileOfProject(dir.filePath(QLatin1String(c.project)), c.isn),
                  QDir::cleanPath(dir.filePath(QLatin1String(c.expected))))
            << c.project << " " << c.isn;
    }
    EXPECT_TRUE(ProgramSourceFileOfProject(QStringLiteral("  "), 1).isEmpty());
}

} // namespace
