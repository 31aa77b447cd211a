/*
 * Follows the merge switches from the command line to the four file captions: ParseCommandLine
 * takes the arguments, ReadMergeSwitches puts the results into AppCtrl().CLI.Switches, and
 * ParseCaptions splits the caption text into left, right, base and merged. The steps work on
 * shared state and must run in this order, with a reset before each new command line in a loop.
 * The last tests cover the product kind name and the change to the program's folder.
 */
#include "foundation/app_control.h"
#include "foundation/command_line.h"
#include "foundation/merge_shell_utils.h"
#include "fresh_state.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace foundation;

namespace {

class MergeShellUtils : public FreshStateTest
{
};

// These paths stand before the switches on the command line. They start with a slash, as a switch
// may, and must still not be taken for one.
const QStringList files = { "/home/u/s/Prg_1.xml", "/home/u/t/Prg_1.xml", "/home/u/b/Prg_1.xml",
                            "/home/u/out/Prg_1.xml" };

} // namespace

TEST_F(MergeShellUtils, ReadsTheMergeSwitches)
{
    // A result of "(preset)" means that no caption value was found. The value is the next argument
    // or the text attached to the switch: a colon is dropped, so "-captions:X,Y" gives "X,Y",
    // while an equals sign is kept, so "/captions=A,B" gives "=A,B". The other switch has to match
    // whole, hence "/merge_changes:x" sets nothing.
    const struct
    {
        QStringList switches;
        bool mergeChanges;
        const char *captions;
    } cases[] = {
        { { "-merge_changes" }, true, "(preset)" },
        { { "/MERGE_CHANGES" }, true, "(preset)" },
        { { "/merge_changes:x" }, false, "(preset)" },
        { { "/captions", "X,Y" }, false, "X,Y" },
        { { "-captions:X,Y" }, false, "X,Y" },
        { { "-CAPTIONS=A,B,C,D" }, false, "=A,B,C,D" },
        { { "/captions=A,B" }, false, "=A,B" },
        { { "-captionsX,Y" }, false, "X,Y" },
        { { "-captions", "=\"A,B\"" }, false, "=\"A,B\"" },
        { { "-captions", "-merge_changes" }, true, "(preset)" }, // a switch is never the value
        { { "-captions", "/no_msg" }, false, "(preset)" },
        { { "-captions", "/srv/A,B" }, false, "/srv/A,B" }, // not a switch, so the value
        { { "-captions" }, false, "(preset)" },
        { { "/home/merge_changes" }, false, "(preset)" },
        { {}, false, "(preset)" },
    };
    for (const auto &c : cases) {
        // Reading the switches does not clear a flag set earlier, so without this reset one case's
        // true would pass into the next.
        ResetAppCtrl();
        AppCtrl().CLI.Switches.Captions = "(preset)";
        ParseCommandLine(QStringList { "veltrane" } + files + c.switches);
        ReadMergeSwitches();
        const TSwitches &s = AppCtrl().CLI.Switches;
        const std::string label = c.switches.join(' ').toStdString();
        EXPECT_EQ(s.MergeChangesWithoutUI, c.mergeChanges) << label;
        EXPECT_EQ(s.Captions, QString(c.captions)) << label;
    }
}

TEST_F(MergeShellUtils, AbsentMergeChangesLeavesTheFlag)
{
    // An absent switch leaves the flag as it was and does not write false.
    AppCtrl().CLI.Switches.MergeChangesWithoutUI = true;
    ParseCommandLine(QStringList { "veltrane" } + files);
    ReadMergeSwitches();
    EXPECT_TRUE(AppCtrl().CLI.Switches.MergeChangesWithoutUI);
}

TEST_F(MergeShellUtils, ParsesCaptions)
{
    // The starting texts l0, r0, b0 and m0 mark captions that the value did not reach. A missing
    // field leaves its caption alone, but an empty one clears it: "A,,C" gives "A", "", "C" and
    // m0. A leading equals sign is dropped, blanks are kept and a fifth field is ignored.
    const struct
    {
        QString value;
        QStringList captions; // left, right, base, merged
    } cases[] = {
        { "=A,B,C,D", { "A", "B", "C", "D" } },
        { "=\"A,B\"", { "A", "B", "b0", "m0" } },
        { "X,Y", { "X", "Y", "b0", "m0" } },
        { "A,B,C,D,E", { "A", "B", "C", "D" } },
        { " A , B ", { " A ", " B ", "b0", "m0" } },
        { "A,,C", { "A", "", "C", "m0" } },
        { "\"Mine \"\"new\"\",Theirs\",ignored", { "Mine \"new\"", "Theirs", "b0", "m0" } },
        { "\"unclosed,B", { "unclosed", "B", "b0", "m0" } },
        { "=", { "l0", "r0", "b0", "m0" } },
        { "", { "l0", "r0", "b0", "m0" } },
    };
    for (const auto &c : cases) {
        // ParseCaptions changes these in place, so each case needs them set anew.
        QString l = "l0", r = "r0", b = "b0", m = "m0";
        // A quoted value is unwrapped before it is split, so "A,B" in quotes gives two captions. A
        // doubled quote inside becomes a single one, text behind the closing quote is ignored, and
        // an unclosed quote runs to the end.
        ParseCaptions(c.value, l, r, b, m);
        EXPECT_EQ(QStringList({ l, r, b, m }), c.captions) << c.value.toStdString();
    }
}

TEST_F(MergeShellUtils, CaptionsInBothSwitchFormsReachTheFileCaptions)
{
    for (const QStringList &form :
         { QStringList { "/CAPTIONS", "X,Y" }, QStringList { "-captions:X,Y" },
           QStringList { "/captionsX,Y" }, QStringList { "/Captions:X,Y" },
           QStringList { "-captionsX,Y" } }) {
        SCOPED_TRACE(form.join(' ').toStdString());
        ResetAppCtrl();
        // Set after the reset and before the parsing, because ParseCaptions replaces just the
        // captions that the switch names. X,Y names two, so base and merged keep their defaults.
        AppCtrl().FileCaptions = DefaultFileCaptions();
        ParseCommandLine(QStringList { "veltrane" } + files + form);
        ReadMergeSwitches();
        TFileCaptions &fc = AppCtrl().FileCaptions;
        ParseCaptions(AppCtrl().CLI.Switches.Captions, fc.LeftFileCaption, fc.RightFileCaption,
                      fc.BaseFileCaption, fc.MergedFileCaption);
        EXPECT_EQ(fc.LeftFileCaption, "X");
        EXPECT_EQ(fc.RightFileCaption, "Y");
        EXPECT_EQ(fc.BaseFileCaption, "Original version");
        EXPECT_EQ(fc.MergedFileCaption, "Merged output");
    }
}

TEST_F(MergeShellUtils, ProductKindName)
{
    // With no product kind chosen yet the name is empty. The kind is read on each call, so the
    // assignments below take effect at once.
    EXPECT_EQ(GetProductKindName(), "");
    AppCtrl().ProductKind = 2;
    EXPECT_EQ(GetProductKindName(), "Merge");
    AppCtrl().ProductKind = 1;
    EXPECT_EQ(GetProductKindName(), "Compare");
}

TEST_F(MergeShellUtils, ChangesToTheProgramFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The working folder belongs to the whole process, so it is kept here both to return to and to
    // compare with.
    const QString before = QDir::currentPath();

    // The folder is taken from the first argument. The program file need not exist in it: nothing
    // was created there.
    ParseCommandLine({ QDir(dir.path()).filePath("veltrane"), "a.xml" });
    EXPECT_TRUE(ChDirToExeFolder());
    // Canonical paths, since a temporary folder can be reached through a symbolic link.
    EXPECT_EQ(QDir(QDir::currentPath()).canonicalPath(), QDir(dir.path()).canonicalPath());

    // Going back first makes sure that an unchanged folder below is not the one just entered.
    ASSERT_TRUE(QDir::setCurrent(before));
    ParseCommandLine({ QDir(dir.path()).filePath("missing/veltrane") });
    EXPECT_FALSE(ChDirToExeFolder());
    EXPECT_EQ(QDir::currentPath(), before);

    // Without a command line there is no program path to take a folder from.
    ResetCommandLine();
    EXPECT_FALSE(ChDirToExeFolder());
    EXPECT_EQ(QDir::currentPath(), before);
}
