// The compare shell's small rules: counting the command line's switches, the texts its windows
// share, and the sizes of files and folders.

#include "compare_app/app/shell_helpers.h"

#include <QDir>
#include <QFile>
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

} // namespace
