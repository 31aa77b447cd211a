// The compare shell's small rules: the texts its windows share, the pairs of sources it refuses,
// and where a project's program files lie.

#include "compare_app/app/shell_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace compare_app::app;

TEST(CompareShellHelpers, TextRules)
{
    const struct
    {
        const char *text;
        bool integer;
    } integers[] = { { "12", true },    { "-12", true },  { "-", true }, { "1-2", true },
                     { "-1-2", false }, { "1.5", false }, { "", false }, { "x", false } };
    for (const auto &c : integers)
        EXPECT_EQ(IsIntegerText(QLatin1String(c.text)), c.integer) << c.text;

    EXPECT_TRUE(IsIndexOrHeadersSourcePair(records::obModel, records::obProgramHeaders));
    EXPECT_TRUE(IsIndexOrHeadersSourcePair(records::obDataSourcesIndex, records::obModel));
    EXPECT_FALSE(IsIndexOrHeadersSourcePair(records::obModel, records::obProgs));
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
