#include "foundation/command_line.h"
#include "fresh_state.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace foundation;

namespace {

class CommandLineTest : public FreshStateTest
{
};

} // namespace

TEST_F(CommandLineTest, KeepsArgumentsAsGivenAndGivesThemByPosition)
{
    ParseCommandLine({ "/opt/veltrane/bin/veltrane", "/home/u/src/Prg_1.xml", "rel/dir/Prg_1.xml",
                       "with blank.xml", "/merge_changes" });
    const TCommandLineRec &rec = CommandLine();
    EXPECT_EQ(rec.ExecutionPathAndFileName, "/opt/veltrane/bin/veltrane");
    EXPECT_EQ(rec.NoOfParameters, 4);
    ASSERT_EQ(rec.Parameters.size(), 4);
    EXPECT_EQ(rec.NoOfSwitches, 0);
    EXPECT_TRUE(rec.Switches.isEmpty());
    EXPECT_EQ(rec.CommandLine,
              "/opt/veltrane/bin/veltrane /home/u/src/Prg_1.xml rel/dir/Prg_1.xml "
              "\"with blank.xml\" /merge_changes");

    const struct
    {
        int index;
        const char *expected;
    } cases[] = {
        { -1, "" },
        { 0, "" },
        { 1, "/home/u/src/Prg_1.xml" }, // no "/" is rewritten on this platform
        { 2, "rel/dir/Prg_1.xml" },
        { 3, "with blank.xml" },
        { 4, "/merge_changes" }, // a switch among the positions is still taken by position
        { 5, "" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetCommandLineParameter(c.index), QString(c.expected)) << "index " << c.index;
}

// A version-control client that passes fewer file names than expected puts a switch where a
// file was; the switch must not also become that file (an output named "-merge_changes").
TEST_F(CommandLineTest, FileArgumentIsNeverASwitch)
{
    ParseCommandLine({ "veltrane", "/home/u/a.xml", "b.xml", "-merge_changes", "/no_msg",
                       "/home/u/merged.xml", "\\merge_changes", "-", "/no_such_switch" });
    const struct
    {
        int index;
        const char *expected;
    } cases[] = {
        { 0, "" },
        { 1, "/home/u/a.xml" },
        { 2, "b.xml" },
        { 3, "" }, // "-merge_changes"
        { 4, "" }, // "/no_msg"
        { 5, "/home/u/merged.xml" },
        { 6, "\\merge_changes" }, // not a switch character
        { 7, "-" }, // a lone hyphen is no switch
        { 8, "/no_such_switch" }, // an absolute path, not a known switch
        { 9, "" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetCommandLineFileParameter(c.index), QString(c.expected)) << "index " << c.index;
    // The switches themselves are still read.
    EXPECT_TRUE(CommandLineHasSwitch(QStringLiteral("merge_changes")));
    EXPECT_TRUE(CommandLineHasSwitch(QStringLiteral("no_msg")));
}

TEST_F(CommandLineTest, ProgramWithoutArgumentsHasNoParameters)
{
    ParseCommandLine({ "veltrane" });
    EXPECT_EQ(CommandLine().NoOfParameters, 0);
    EXPECT_TRUE(CommandLine().Parameters.isEmpty());
    EXPECT_EQ(CommandLine().ExecutionPathAndFileName, QDir::current().absoluteFilePath("veltrane"));
    EXPECT_EQ(GetCommandLineParameter(1), "");
}

TEST_F(CommandLineTest, ContainsComparesOnlyAsciiLettersWithoutCase)
{
    ParseCommandLine({ "veltrane", "a.xml", "-dbg_ignore_mref", "/Dbg_Ignore_Cmplx", "caf\u00e9" });
    const struct
    {
        const char *text;
        bool expected;
    } cases[] = {
        { "DBG_IGNORE_MREF", true }, { "dbg_ignore_cmplx", true }, { "IGNORE", true },
        { "A.XML", true },           { "dbg_savesrc", false },     { "CAF\u00c9", false },
        { "caf\u00e9", true },
    };
    for (const auto &c : cases)
        EXPECT_EQ(CommandLineContains(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST_F(CommandLineTest, SwitchesBesideAbsolutePaths)
{
    const struct
    {
        const char *argument;
        bool isSwitch;
    } cases[] = {
        { "-merge_changes", true },
        { "-anything", true }, // a hyphen always starts a switch
        { "-", false },
        { "/merge_changes", true },
        { "/MERGE_CHANGES", true },
        { "/captions:X,Y", true },
        { "/captions=A,B", true },
        { "/captionsX,Y", true }, // the value glued to the switch
        { "/CAPTIONSX,Y", true },
        { "/source=/home/u/p/Project.edp", true },
        { "/home/u/src/Prg_1.xml", false },
        { "/tmp", false },
        { "/no_msg/Prg_1.xml", false }, // a folder named like a switch
        { "/merge_changes.xml", false },
        { "/", false },
        { "\\merge_changes", false },
        { "Prg_1.xml", false },
        { "", false },
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsCommandLineSwitch(c.argument), c.isSwitch) << c.argument;

    ParseCommandLine(
        { "veltrane", "/no_msg/a.xml", "/srv/show_cmd", "-DBG_SPLASH", "/Hide_Proj_Info" });
    EXPECT_FALSE(CommandLineHasSwitch("no_msg"));
    EXPECT_FALSE(CommandLineHasSwitch("show_cmd"));
    EXPECT_TRUE(CommandLineHasSwitch("dbg_splash"));
    EXPECT_TRUE(CommandLineHasSwitch("hide_proj_info"));
    EXPECT_FALSE(CommandLineHasSwitch("hide_proj")); // the whole name must match
}

TEST_F(CommandLineTest, EverySwitchOfBothProgramsInBothFormsAndAnyCase)
{
    // The merge program's switches and the compare program's (cmp_result among them): a
    // client reads the compare program's exit code only when "/cmp_result" is a switch.
    const char *names[] = {
        "merge_changes",
        "captions",
        "source",
        "target",
        "hide_proj_info",
        "no_msg",
        "show_cmd",
        "savesrc",
        "c",
        "u",
        "file",
        "dbg_splash",
        "dbg_savesrc_onstart",
        "dbg_savesrc",
        "dbg_ignore_cmplx",
        "dbg_ignore_mref",
        "cmp_result",
    };
    for (const char *name : names) {
        const QString lower = QString::fromLatin1(name);
        for (const QString &spelled :
             { lower, lower.toUpper(), lower.left(1).toUpper() + lower.mid(1) }) {
            for (const QString &prefix : { QStringLiteral("/"), QStringLiteral("-") }) {
                const QString argument = prefix + spelled;
                SCOPED_TRACE(argument.toStdString());
                EXPECT_TRUE(IsCommandLineSwitch(argument));
                ParseCommandLine({ "program", "/home/u/a.xml", argument });
                EXPECT_TRUE(CommandLineHasSwitch(lower));
            }
        }
    }
    // One-letter switches are whole names: "/c" and "/u" are switches, "/cu" and "/co" are not.
    for (const char *path : { "/cu", "/co", "/uc", "/c/x" })
        EXPECT_FALSE(IsCommandLineSwitch(path)) << path;
}

TEST_F(CommandLineTest, SwitchValues)
{
    const struct
    {
        QStringList arguments;
        const char *name;
        bool ignoreCase;
        const char *expected;
    } cases[] = {
        { { "-captions=A,B" }, "captions", false, "A,B" },
        { { "/Captions=X" }, "captions", true, "X" },
        { { "/Captions=X" }, "captions", false, "(kept)" },
        { { "-captions=A,B" }, "/captions", false, "A,B" }, // a leading switch character is dropped
        { { "-source=  /p/a.edp  " }, "source", true, "/p/a.edp" },
        { { "\\target=T" }, "target", true, "T" },
        // "/" is tried over every argument before "\" and "-"
        { { "-source=second", "\\source=third", "/source=first" }, "source", true, "first" },
        { { "-source=one", "-source=two" }, "source", true, "one" },
        { { "-source" }, "source", true, "(kept)" },
        { { "-sourcefile=x" }, "source", true, "(kept)" },
        { { "-source=" }, "source", true, "" },
        { {}, "source", true, "(kept)" },
    };
    for (const auto &c : cases) {
        ParseCommandLine(QStringList { "veltrane" } + c.arguments);
        QString value = "(kept)";
        GetCmdLineSwitchValue(c.name, c.ignoreCase, value);
        EXPECT_EQ(value, QString(c.expected))
            << c.arguments.join(' ').toStdString() << " / " << c.name;
    }
}
