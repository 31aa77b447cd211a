// The start-up's input checks and ways out, each run over fixture files with the messages and
// windows recorded.
#include "startup_fixture.h"

#include "merge_app/external_tool.h"

#include "foundation/file_utils.h"
#include "foundation/translation.h"

#include "foundation/version_rules.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

#include <zip.h>

using namespace merge_app;
namespace MergeExit = foundation::MergeExit;

namespace {

// Expected texts are compared character by character, and the way-out messages break their lines
// with both characters, so an expectation built with a bare "\n" would fail.
const QString crlf = QStringLiteral("\r\n");

} // namespace

// A run can end in two ways, and the tests tell them apart: terminatedWith records a code passed
// when the process is ended at once, while the StartupResult carries proceed and exitCode back to
// the caller. The value -1 in terminatedWith means that no such immediate end took place.
TEST_F(StartupFixture, NoFileArgumentEndsWith11)
{
    const StartupResult r = run({});
    EXPECT_FALSE(r.proceed);
    EXPECT_EQ(terminatedWith, MergeExit::NoSourceFile);
    // Three breaks follow the first sentence, which leaves two empty lines before the closing
    // sentence. The missing-files and empty-file messages use two breaks there, so the texts
    // cannot share one ending.
    EXPECT_EQ(lastMessage(),
              QStringLiteral("No source files received.") + crlf + crlf + crlf
                  + QStringLiteral("Veltrane will now close."));
    EXPECT_EQ(messages.shown.last().caption, QStringLiteral("Veltrane"));
}

// Which files are named missing, and the code: 11 whenever the source branch is among them.
TEST_F(StartupFixture, MissingFilesAreListedInOrder)
{
    const QString program = fixture("program.xml");
    const QString gone1 = temp(QStringLiteral("gone1.xml"));
    const QString gone2 = temp(QStringLiteral("gone2.xml"));
    // Arguments are positional: source branch, target branch, ancestor, merged output. The third
    // row leaves out the source and the ancestor together, which shows that the check collects the
    // missing names instead of stopping at the first, and that the source's code wins over the
    // other one.
    const struct
    {
        QStringList args;
        QStringList listed;
        int code;
    } cases[] = {
        { { program, gone1, program, temp("out.xml") }, { gone1 }, MergeExit::InputMissingOrEmpty },
        { { program, program, gone1, temp("out.xml") }, { gone1 }, MergeExit::InputMissingOrEmpty },
        { { gone1, program, gone2, temp("out.xml") }, { gone1, gone2 }, MergeExit::NoSourceFile },
        // Paths are trimmed before they are tested and named.
        { { program, QStringLiteral("  ") + gone2 + QStringLiteral(" "), program, temp("o.xml") },
          { gone2 },
          MergeExit::InputMissingOrEmpty },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char('|')).toStdString());
        resetAll();
        messages.shown.clear();
        // Set back by hand so that a code left by the previous case cannot satisfy the expectation
        // when this run ends in some other way.
        terminatedWith = -1;
        run(c.args);
        EXPECT_EQ(terminatedWith, c.code);
        // For { gone1, gone2 } this builds the heading, an empty line, gone1, gone2, an empty line
        // and the closing sentence. The break stands before each path, so the one after the
        // heading makes the empty line.
        QString expected = QStringLiteral("Trying to merge missing files:") + crlf;
        for (const QString &p : c.listed)
            expected += crlf + p;
        expected += crlf + crlf + QStringLiteral("Veltrane will now close.");
        EXPECT_EQ(lastMessage(), expected);
    }
}

// The size check comes before the platform check: an empty file is reported as empty.
TEST_F(StartupFixture, EmptyInputEndsWith12)
{
    const QString empty = fixture("empty.xml");
    run({ fixture("program.xml"), empty, fixture("program.xml"), temp("out.xml") });
    EXPECT_EQ(terminatedWith, MergeExit::InputMissingOrEmpty);
    EXPECT_EQ(lastMessage(),
              QStringLiteral("File size = 0 KB :") + crlf + crlf + empty + crlf + crlf
                  + QStringLiteral("Veltrane will now close."));
    // The missing call is what proves the order of the checks: the run ended at the size check and
    // did not get as far as the window for files that are not platform sources.
    EXPECT_FALSE(screens.calls.contains(QStringLiteral("unmergeable")));
}

// The file that is refused stands in the ancestor's place, so the platform check has to cover the
// third input as well as the two branches. The exit code is the one a run also gives when an
// external tool has taken the files.
TEST_F(StartupFixture, NonPlatformXmlShowsTheUnmergeableWindowAndEndsWith13)
{
    run({ fixture("program.xml"), fixture("program.xml"), fixture("not_a_source.xml"),
          temp("out.xml") });
    EXPECT_EQ(terminatedWith, MergeExit::HandedOver);
    // Comparing the last two calls leaves open what was on the screen earlier, but fixes that the
    // splash is hidden before the window opens.
    EXPECT_EQ(screens.calls.mid(screens.calls.size() - 2),
              QStringList({ QStringLiteral("hide splash"), QStringLiteral("unmergeable") }));
    EXPECT_EQ(screens.unmergeableText,
              QStringLiteral("Cannot merge some Magic or any non-Magic files."));
}

TEST_F(StartupFixture, MissingOutputArgumentIsRefused)
{
    // A null string stands for an argument that is left out altogether, a blank one for an
    // argument that is passed but holds nothing once trimmed. Both must end with the same message
    // and code; isNull() below is what keeps the two cases apart, since isEmpty() would not
    // express the difference between absent and given.
    for (const QString &output : { QString(), QStringLiteral("   ") }) {
        resetAll();
        terminatedWith = -1;
        QStringList args { fixture("program.xml"), fixture("program.xml"), fixture("program.xml") };
        if (!output.isNull())
            args.append(output);
        const StartupResult r = run(args);
        EXPECT_FALSE(r.proceed);
        EXPECT_EQ(terminatedWith, MergeExit::InputMissingOrEmpty);
        EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("No merged output file received.")));
    }
}

TEST_F(StartupFixture, ProgramHeadersAreRefusedWith102)
{
    // The expected text is read from the message table before the start-up runs, so the test fills
    // the table itself first.
    foundation::InitUserMessages();
    const QString expected = foundation::UserMessages().DataSourcesIndexesAndProgramHeaders + crlf
        + crlf + crlf + QStringLiteral("Veltrane will now close.");
    run({ fixture("program.xml"), fixture("program.xml"), fixture("program_headers.xml"),
          temp("out.xml") });
    EXPECT_EQ(terminatedWith, MergeExit::CannotMerge);
    EXPECT_EQ(lastMessage(), expected);
    // Guards the comparison above: both sides of it draw on the same table, so an empty entry
    // would match itself. The literal beginning pins real content.
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("ProgramHeaders.xml and")));
}

// The first unsupported version names its file as the user knows it (the file merged, then
// which input it is and the name the client gave it) and the version that exported it, and the
// start-up ends normally with 2.
TEST_F(StartupFixture, UnsupportedVersionEndsWith2NamingTheFile)
{
    const QString newer = fixture("program_newer_version.xml");
    const StartupResult r
        = run({ fixture("program.xml"), newer, fixture("program.xml"), temp("out.xml") });
    EXPECT_TRUE(lastMessage().startsWith(temp("out.xml") + QStringLiteral(" (target branch: ")
                                         + newer + QStringLiteral(")")))
        << lastMessage().toStdString();
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("Exported by Magic xpa 4.9.")))
        << lastMessage().toStdString();
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("Magic xpa 3.1 - 4.8.1")));
    EXPECT_FALSE(r.proceed);
    EXPECT_EQ(r.exitCode, MergeExit::NotMerged);
    // An unsupported version goes out by the ordinary return, not by ending the process, so the
    // code is found in the result and in the exit controller while terminatedWith keeps its
    // starting value.
    EXPECT_EQ(terminatedWith, -1);
    EXPECT_EQ(foundation::exitController().exitCode(), MergeExit::NotMerged);
}

// A client that merges into a temporary file of its own gives the file's real name as the
// output's label (argument 8): the refusal names that, then the input under the client's name.
TEST_F(StartupFixture, UnsupportedVersionIsNamedByTheOutputsLabel)
{
    const QString newer = fixture("program_newer_version.xml");
    const QString out = temp(".merge_file_cOUHT2");
    const struct
    {
        QStringList labels;
        QString named;
    } cases[] = {
        { { "theirs", "ours", "base", "Source/Prg_4.xml" }, QStringLiteral("Source/Prg_4.xml") },
        // Without labels, or with a switch where the label would be, the output path.
        { {}, out },
        { { "theirs", "ours", "base", "-no_msg" }, out },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.labels.join(' ').toStdString());
        resetAll();
        messages.shown.clear();
        messages.consoleLines.clear();
        // Four file arguments come first, so the labels take places five to eight: "theirs",
        // "ours" and "base" are five to seven, and "Source/Prg_4.xml" is the eighth, the one used
        // as the output's name. With an empty list there is no eighth argument and the output path
        // is named instead.
        const StartupResult r = run(
            QStringList { fixture("program.xml"), newer, fixture("program.xml"), out } + c.labels);
        EXPECT_FALSE(r.proceed);
        EXPECT_EQ(r.exitCode, MergeExit::NotMerged);
        // Shown, or written to the console under -no_msg.
        const QString text = lastMessage() + QLatin1Char('\n') + messages.consoleLines.join('\n');
        EXPECT_TRUE(text.contains(c.named + QStringLiteral(" (target branch: ") + newer
                                  + QStringLiteral(")")))
            << text.toStdString();
    }
}

// The ancestor is held to the same versions as the branches, whichever side holds the version
// that is refused; a damaged version text (its digits not all there) is no accepted version.
TEST_F(StartupFixture, UnsupportedVersionOfAnyInputIsRefused)
{
    const QString good = fixture("program.xml");
    QFile original(good);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray text = original.readAll();
    // Without this the replacement further down could change nothing, and every "refused" file
    // would be a plain copy of the good one.
    ASSERT_TRUE(text.contains("val=\"14050.00\""));
    // The digits after the leading 1 give the version by place: 14090 reads 4, 09, 0 and is named
    // 4.9; 13009 reads 3, 00, 9 and is named 3.0.9. Where named is nullptr the text cannot be read
    // as a version, as in "14O50.00" with a letter O among the digits, and the refusal then has no
    // line about the exporting version.
    const struct
    {
        const char *version;
        const char *named; // as the refusal names it
    } refusals[] = { { "14090.00", "4.9" }, { "13009.00", "3.0.9" }, { "14O50.00", nullptr },
                     { "14", nullptr },     { "14-99.00", nullptr }, { "", nullptr } };
    for (const auto &[version, named] : refusals) {
        const QString refused = temp(QStringLiteral("version %1.xml").arg(QLatin1String(version)));
        {
            // The inner block ends the QFile's life, which flushes and closes it before the
            // start-up reads the same path.
            QFile f(refused);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // QByteArray::replace() changes the array it is called on, so each version starts from
            // a copy; otherwise the second round would find no "14050.00" left to replace.
            QByteArray changed = text;
            f.write(changed.replace("14050.00", version));
        }
        const QStringList sides[] = {
            { refused, good, good },
            { good, refused, good },
            { good, good, refused },
        };
        const char *sideNames[] = { "source branch", "target branch", "ancestor" };
        for (const QStringList &inputs : sides) {
            SCOPED_TRACE(inputs.join(QLatin1Char(' ')).toStdString());
            resetAll();
            messages.shown.clear();
            terminatedWith = -1;
            const StartupResult r = run(inputs + QStringList { temp("out.xml") });
            EXPECT_FALSE(r.proceed);
            EXPECT_EQ(r.exitCode, MergeExit::NotMerged);
            // The subtraction gives the index of the current row, 0 to 2, and so the matching
            // name. It depends on the loop variable being a reference into the array; a copy would
            // have an unrelated address.
            const QString side = QLatin1String(sideNames[&inputs - sides]);
            QString named_ = temp("out.xml") + QStringLiteral(" (") + side + QStringLiteral(": ")
                + refused + QLatin1Char(')');
            if (named)
                named_ += QStringLiteral("\r\nExported by Magic xpa %1.").arg(QLatin1String(named));
            EXPECT_EQ(lastMessage(), foundation::SourceNotCompatibleText(named_));
        }
    }
    // The bounds themselves pass on every side.
    for (const char *version : { "13010.00", "14081.00", "14000" }) {
        const QString accepted = temp(QStringLiteral("version %1.xml").arg(QLatin1String(version)));
        {
            QFile f(accepted);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            QByteArray changed = text;
            f.write(changed.replace("14050.00", version));
        }
        resetAll();
        messages.shown.clear();
        EXPECT_TRUE(run({ accepted, accepted, accepted, temp("out.xml") }).proceed) << version;
    }
}

// A switch written where a file name belongs is read as the switch and leaves the file not
// given: the run is refused as one with too few names, and the switch is never a file.
TEST_F(StartupFixture, SwitchAmongTheFileNamesIsNotAFile)
{
    const QString program = fixture("program.xml");
    // The third row also fixes that the names behind a switch keep their places. If they moved up
    // by one, the source would be given and the run would end with the complaint about the output
    // instead.
    const struct
    {
        QStringList arguments;
        int exitCode;
        const char *messageStart;
    } cases[] = {
        { { program, program, program, QStringLiteral("-merge_changes") },
          MergeExit::InputMissingOrEmpty,
          "No merged output file received." },
        { { program, program, QStringLiteral("/merge_changes"), temp("out.xml") },
          MergeExit::InputMissingOrEmpty,
          "Trying to merge missing files:\r\n\r\n(no file name" },
        { { QStringLiteral("-no_msg"), program, program, temp("out.xml") },
          MergeExit::NoSourceFile,
          "No source files received." },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        resetAll();
        messages.shown.clear();
        messages.consoleLines.clear();
        terminatedWith = -1;
        const StartupResult r = run(c.arguments);
        EXPECT_FALSE(r.proceed);
        EXPECT_EQ(terminatedWith, c.exitCode);
        // The row with "-no_msg" speaks through the console and the others through the window.
        // value(0) yields an empty string when the console list is empty, so a silent run fails
        // the expectation below instead of reading past the end.
        const QString said
            = messages.shown.isEmpty() ? messages.consoleLines.value(0) : lastMessage();
        EXPECT_TRUE(said.startsWith(QString::fromUtf8(c.messageStart))) << said.toStdString();
        // Read after the run from the shared shell state, which shows that the switch was not kept
        // as a name in any of the four places, whatever the message said.
        for (const QString &file : { Shell().SourceBranchFile, Shell().TargetBranchFile,
                                     Shell().BaseFile, Shell().MergedOutputFile })
            EXPECT_FALSE(foundation::IsCommandLineSwitch(file)) << file.toStdString();
    }
    // The switch given in place of the output is still read as a switch.
    EXPECT_TRUE(foundation::CommandLineHasSwitch(QStringLiteral("no_msg")));
}

TEST_F(StartupFixture, InstallationMissingEndsWithoutClaimingAMerge)
{
    // Takes away the user's settings file, one of the two places where an installation is
    // recognised; the machine-wide one is used in the next test.
    QFile::remove(temp(QStringLiteral("user/Corbisant 4.ini")));
    const StartupResult r = run(programArgs());
    EXPECT_FALSE(r.proceed);
    // What matters to a calling client is that this early end is not taken for a finished merge,
    // so the test rules out that one code and then requires the result and the exit controller to
    // agree.
    EXPECT_NE(r.exitCode, MergeExit::Merged);
    EXPECT_EQ(foundation::exitController().exitCode(), r.exitCode);
    ASSERT_EQ(messages.shown.size(), 1);
    // The message names where the settings file was looked for.
    EXPECT_EQ(
        messages.shown.first().text,
        QStringLiteral("Installation files are missing. Please reinstall.\nNo settings file "
                       "was found at: ")
            + foundation::ProgramRegistryKeyPlaces(Shell().TS_Version).join(QStringLiteral(", ")));
    // The text above is built from the same list of places that the program uses. This checks
    // independently that the list holds the path of the file just removed.
    EXPECT_TRUE(messages.shown.first().text.contains(temp(QStringLiteral("user/Corbisant 4.ini"))))
        << messages.shown.first().text.toStdString();
    EXPECT_EQ(messages.shown.first().buttons,
              QList<foundation::MessageButton>({ foundation::MessageButton::Close }));
    // Not even the splash may have been shown, so the installation check has to come before any
    // screen.
    EXPECT_TRUE(screens.calls.isEmpty());
}

// Moving the file, not copying it, leaves the user's place empty, so the run can proceed on the
// machine-wide settings alone.
TEST_F(StartupFixture, MachineWideKeyAloneIsAnInstallation)
{
    QFile::rename(temp(QStringLiteral("user/Corbisant 4.ini")),
                  temp(QStringLiteral("system/Corbisant 4.ini")));
    EXPECT_TRUE(run(programArgs()).proceed);
}

TEST_F(StartupFixture, GoodProgramInputsProceedWithTheProgramFlag)
{
    // Left over from anything before: the start-up sets the merge behaviour itself.
    foundation::AppCtrl().MergeConfig.TabIsSingleControl = true;
    foundation::AppCtrl().MergeConfig.DisableMergingArguments = false;
    // The switch stores the settings that keep the first-run window away, which is why the screen
    // list below can be exactly one splash.
    const StartupResult r = run(programArgs({ QStringLiteral("-hide_proj_info") }));
    ASSERT_TRUE(r.proceed);
    EXPECT_EQ(terminatedWith, -1);
    EXPECT_TRUE(messages.shown.isEmpty());
    const ShellState &s = Shell();
    EXPECT_EQ(s.SourceBranchKind, records::obProgram);
    EXPECT_EQ(s.BaseVersion, QStringLiteral("14050.00"));
    EXPECT_TRUE(s.MergePrograms);
    EXPECT_FALSE(s.MergeModels || s.MergeDataSources || s.UseExternalTool);
    EXPECT_TRUE(s.IsMergeProgram && s.CommandLineRun);
    EXPECT_EQ(s.MergedOutputFile, temp("merged.xml"));
    EXPECT_EQ(foundation::AppCtrl().ProductKind, 2);
    EXPECT_FALSE(foundation::AppCtrl().MergeConfig.TabIsSingleControl);
    EXPECT_TRUE(foundation::AppCtrl().MergeConfig.DisableMergingArguments);
    EXPECT_EQ(foundation::AppCtrl().FileCaptions.LeftFileCaption, QStringLiteral("Source branch"));
    EXPECT_EQ(foundation::AppCtrl().FileCaptions.MergedFileCaption,
              QStringLiteral("Merged output"));
    // A start-up that succeeds still leaves the exit code at "not merged", since nothing has been
    // merged at this point. A run that breaks off later then ends with that code unless something
    // sets another.
    EXPECT_EQ(foundation::exitController().exitCode(), MergeExit::NotMerged);
    EXPECT_EQ(screens.calls, QStringList({ QStringLiteral("splash") }));
    // Only the end of the first log line is compared, which leaves what stands before the colon
    // open.
    EXPECT_TRUE(
        foundation::GetLoadingLog().first().endsWith(QStringLiteral(": Merge starting...")));
}

// Until a main window is installed the program says so and never claims a merge.
TEST_F(StartupFixture, WithoutTheMainWindowTheRunEndsNotMerged)
{
    // RunMergeProgram() takes the whole argument list with the program's name in front, whereas
    // run() is given the arguments behind it.
    QStringList args { QStringLiteral("veltrane") };
    args += programArgs({ QStringLiteral("-hide_proj_info") });
    EXPECT_EQ(RunMergeProgram(args, screens), MergeExit::NotMerged);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.first().text.contains(QStringLiteral("not available")));
    EXPECT_FALSE(QFileInfo::exists(temp("merged.xml")));

    resetAll();
    messages.shown.clear();
    // The same run again, now unattended: the explanation moves from the window to one console
    // line and the exit code stays as it was.
    args.append(QStringLiteral("-no_msg"));
    EXPECT_EQ(RunMergeProgram(args, screens), MergeExit::NotMerged);
    EXPECT_TRUE(messages.shown.isEmpty());
    ASSERT_EQ(messages.consoleLines.size(), 1);
    EXPECT_TRUE(messages.consoleLines.first().contains(QStringLiteral("not available")));

    resetAll();
    // Installed last because the two runs above need it absent. What the function returns becomes
    // the program's exit code unchanged, and 7 is a value that the earlier runs did not give.
    SetMainWindowRun([] { return 7; });
    EXPECT_EQ(RunMergeProgram(args, screens), 7);
}

TEST_F(StartupFixture, DifferentKindsAreNotMergedAsOne)
{
    run({ fixture("models.xml"), fixture("program.xml"), fixture("program.xml"), temp("out.xml") });
    EXPECT_EQ(terminatedWith, MergeExit::CannotMerge);
    // The flag means that the built-in merge cannot take these files, not that a tool exists. With
    // no tool configured the run falls back to the unmergeable window and ends with the "cannot
    // merge" code, not with the one for files handed over.
    EXPECT_TRUE(Shell().UseExternalTool);
    EXPECT_TRUE(screens.calls.contains(QStringLiteral("unmergeable")));

    // An ancestor of another kind than both branches is refused as well.
    resetAll();
    terminatedWith = -1;
    run({ fixture("program.xml"), fixture("program.xml"), fixture("models.xml"), temp("out.xml") });
    EXPECT_EQ(terminatedWith, MergeExit::CannotMerge);
}

// A data source file without data sources has no kind of its own; it merges with the other
// sides as data sources.
TEST_F(StartupFixture, SideOfNoKindMergesAsTheOtherSidesKind)
{
    // The side without a kind is the ancestor, so the kind has to come from the two branches. If
    // it were compared as a kind of its own, the run would be refused like the mixed inputs in the
    // test above.
    const StartupResult r
        = run({ fixture("data_sources.xml"), fixture("data_sources.xml"),
                fixture("data_sources_none.xml"), temp("out.xml"), QStringLiteral("-no_msg") });
    EXPECT_TRUE(r.proceed);
    EXPECT_TRUE(Shell().MergeDataSources);
    EXPECT_FALSE(Shell().UseExternalTool);
}

// All three inputs are of the same unknown kind, so agreement between them is not enough for a
// merge. The second run changes only the way of telling: under "no_msg", written here with a
// slash, neither the window nor a message appears, and the code stays the same.
TEST_F(StartupFixture, UnknownKindWithoutToolIsExplainedUnlessNoMsg)
{
    const QStringList args { fixture("unknown_kind.xml"), fixture("unknown_kind.xml"),
                             fixture("unknown_kind.xml"), temp("out.xml") };
    run(args);
    EXPECT_EQ(terminatedWith, MergeExit::CannotMerge);
    EXPECT_TRUE(screens.calls.contains(QStringLiteral("unmergeable")));

    resetAll();
    screens.calls.clear();
    terminatedWith = -1;
    run(args + QStringList { QStringLiteral("/no_msg") });
    EXPECT_EQ(terminatedWith, MergeExit::CannotMerge);
    EXPECT_FALSE(screens.calls.contains(QStringLiteral("unmergeable")));
    EXPECT_TRUE(messages.shown.isEmpty());
}

// The configured tool is a real program: it receives the four file arguments as four
// arguments, blanks inside them kept, and the start-up ends with 13 without waiting for it.
TEST_F(StartupFixture, ExternalToolReceivesTheFourArguments)
{
    const QString received = temp(QStringLiteral("received.txt"));
    const QString tool = temp(QStringLiteral("fake tool.sh"));
    {
        QFile f(tool);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // printf repeats its format for each argument, so the script writes one line per argument.
        // It writes to a ".part" file and renames it, so the file waited for below appears under
        // its final name with its content complete. QString::arg() fills in all three "%1" marks
        // with the same path.
        f.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"%1.part\"\nmv \"%1.part\" "
                               "\"%1\"\n")
                    .arg(received)
                    .toUtf8());
        // The script has to be closed before it is started, because Linux refuses to execute a
        // file that is still open for writing.
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    setSetting(QStringLiteral("RunExternalTool"), QStringLiteral("1"));
    setSetting(QStringLiteral("ExternalToolCommand"), tool);
    setSetting(QStringLiteral("ExternalToolParameters"), QStringLiteral(" %1 %2 %3 %4 "));
    // A blank in the source's name and another in the output's make a split visible: "source
    // branch.xml" passed as two arguments would give two lines instead of one.
    const QString source = copy("unknown_kind.xml", QStringLiteral("source branch.xml"));
    const QStringList args { source, fixture("unknown_kind.xml"), fixture("unknown_kind.xml"),
                             temp(QStringLiteral("merged out.xml")) };
    run(args);
    EXPECT_EQ(terminatedWith, MergeExit::HandedOver);
    EXPECT_TRUE(messages.shown.isEmpty());

    QElapsedTimer timer;
    timer.start();
    // The start-up does not wait for the tool, so the test polls for its file, for at most ten
    // seconds. If the time runs out, the open below fails with a message that says so.
    while (!QFileInfo::exists(received) && timer.elapsed() < 10000)
        QThread::msleep(20);
    QFile f(received);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "the tool did not run";
    EXPECT_EQ(QString::fromUtf8(f.readAll()), args.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

TEST_F(StartupFixture, ExternalToolThatCannotStartIsReportedWith102)
{
    setSetting(QStringLiteral("RunExternalTool"), QStringLiteral("1"));
    // The command names a file that does not exist and has blanks in its path. The message must
    // hold that path whole, so the user can see which setting to correct.
    setSetting(QStringLiteral("ExternalToolCommand"), temp(QStringLiteral("no such tool")));
    setSetting(QStringLiteral("ExternalToolParameters"), QStringLiteral("%1 %2 %3 %4"));
    const QStringList args { fixture("unknown_kind.xml"), fixture("unknown_kind.xml"),
                             fixture("unknown_kind.xml"), temp("out.xml") };
    run(args);
    EXPECT_EQ(terminatedWith, MergeExit::CannotMerge);
    EXPECT_TRUE(lastMessage().contains(temp(QStringLiteral("no such tool"))));

    // The unattended run repeats the failed start: the code is the same, but no window may wait
    // for an answer.
    resetAll();
    messages.shown.clear();
    run(args + QStringList { QStringLiteral("-no_msg") });
    EXPECT_EQ(terminatedWith, MergeExit::CannotMerge);
    EXPECT_TRUE(messages.shown.isEmpty());
}

// The tool's arguments come from the stored parameters only: a path goes in whole as one
// argument, and what it holds (blanks, quotes, "%n") is never split or substituted again.
TEST(ExternalToolArguments, OnePathPerPlaceholderTakenFromTheParametersOnly)
{
    // Two sets of paths go through the same parameters. The second holds what a shell or a second
    // round of substitution would act on: quotes, a backslash, "$(id)" and placeholder marks. It
    // has to come out unchanged.
    const QStringList plain { QStringLiteral("a"), QStringLiteral("b c"), QStringLiteral("d"),
                              QStringLiteral("e") };
    const QStringList hostile { QStringLiteral("/t/x\" y.xml"), QStringLiteral("/t/%3 %4.xml"),
                                QStringLiteral("/t/'q' $(id) \\ %1.xml"),
                                QStringLiteral("/t/out \"\" %2.xml") };
    // Quotes in the parameters group words and are then dropped, so "\"base is %3\"" becomes the
    // single argument "base is d". Marks side by side stay in one argument, as "%1%2" shows. A
    // placeholder has one digit: "%12" is the first path followed by a 2, giving "a2". Parameters
    // without marks pass no paths, and empty parameters give an empty list.
    const struct
    {
        const char *parameters;
        const QStringList &paths;
        QStringList expected;
    } cases[] = {
        { "%1 %2 %3 %4", plain, plain },
        { " %1 %2 %3 %4 ", hostile, hostile },
        // Placeholders quoted in stored settings keep working.
        { "\"%1\" \"%2\" \"%3\" \"%4\"", hostile, hostile },
        // Only the first of each is put in; a second stays as it is.
        { "  %1 %1 ", plain, { QStringLiteral("a"), QStringLiteral("%1") } },
        { "-m %4 %3", hostile, { QStringLiteral("-m"), hostile.at(3), hostile.at(2) } },
        { "--out=%4 \"base is %3\"",
          plain,
          { QStringLiteral("--out=e"), QStringLiteral("base is d") } },
        { "%1%2", hostile, { hostile.at(0) + hostile.at(1) } },
        { "--no-placeholders", plain, { QStringLiteral("--no-placeholders") } },
        { "%12", plain, { QStringLiteral("a2") } },
        { "", plain, {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.parameters);
        EXPECT_EQ(BuildExternalToolArguments(QString::fromUtf8(c.parameters), c.paths), c.expected);
    }
    // A missing path is an empty argument, so the tool still gets four.
    EXPECT_EQ(BuildExternalToolArguments(QStringLiteral("%1 %2 %3 %4"), { QStringLiteral("a") }),
              (QStringList { QStringLiteral("a"), QString(), QString(), QString() }));
}

// The arguments reach the launcher as the list they are, never joined into one text.
TEST_F(StartupFixture, ExternalToolGetsTheFileArgumentsAsAList)
{
    QString program;
    QStringList received;
    // Stands in for the real process start and records what it is given. Returning true counts as
    // a tool that started, which is why the run ends as handed over although /usr/bin/tool is not
    // run. The lambda holds references to the two locals above, so it is valid only within this
    // test.
    SetToolLauncher([&](const QString &aProgram, const QStringList &aArguments) {
        program = aProgram;
        received = aArguments;
        return true;
    });
    setSetting(QStringLiteral("RunExternalTool"), QStringLiteral("1"));
    // The blanks around the command are there to be trimmed: the launcher has to receive the bare
    // path.
    setSetting(QStringLiteral("ExternalToolCommand"), QStringLiteral(" /usr/bin/tool "));
    setSetting(QStringLiteral("ExternalToolParameters"), QStringLiteral("%1 %2 %3 %4"));
    const QString source = copy("unknown_kind.xml", QStringLiteral("a \" %2 b.xml"));
    const QString target = copy("unknown_kind.xml", QStringLiteral("%1%3.xml"));
    const QStringList args { source, target, fixture("unknown_kind.xml"),
                             temp(QStringLiteral("out \"%4\".xml")), QStringLiteral("-no_msg") };
    run(args);
    EXPECT_EQ(terminatedWith, MergeExit::HandedOver);
    EXPECT_EQ(program, QStringLiteral("/usr/bin/tool"));
    // The fifth argument, "-no_msg", is meant for the start-up and must not reach the tool.
    EXPECT_EQ(received, args.mid(0, 4));
}

TEST_F(StartupFixture, CaptionsSwitch)
{
    // The value may follow "=", ":" or stand as the next argument, and quotes around the whole
    // list keep the blanks inside names, as in "Left side". Giving the switch at all replaces the
    // default captions: with two names the ancestor's and the output's become empty and do not
    // fall back to the last row's texts.
    const struct
    {
        QStringList switches;
        QStringList captions;
    } cases[] = {
        { { QStringLiteral("-captions=Mine,Theirs") },
          { QStringLiteral("Mine"), QStringLiteral("Theirs"), QString(), QString() } },
        { { QStringLiteral("/captions:\"Left side,Right,Base,Out put\"") },
          { QStringLiteral("Left side"), QStringLiteral("Right"), QStringLiteral("Base"),
            QStringLiteral("Out put") } },
        { { QStringLiteral("-captions"), QStringLiteral("A,B,C") },
          { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QString() } },
        { {},
          { QStringLiteral("Source branch"), QStringLiteral("Target branch"),
            QStringLiteral("Original version"), QStringLiteral("Merged output") } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.switches.join(QLatin1Char(' ')).toStdString());
        resetAll();
        ASSERT_TRUE(run(programArgs(c.switches + QStringList { "-hide_proj_info" })).proceed);
        const foundation::TFileCaptions &f = foundation::AppCtrl().FileCaptions;
        EXPECT_EQ(QStringList({ f.LeftFileCaption, f.RightFileCaption, f.BaseFileCaption,
                                f.MergedFileCaption }),
                  c.captions);
    }
}

TEST_F(StartupFixture, ProjectSwitchesAreStored)
{
    // A switch may also begin with a backslash, written doubled here for C++. Its value is one
    // blank, which has to be read back as empty and not as a project file named " ".
    run(programArgs({ QStringLiteral("-source=/work/a/A.edp"), QStringLiteral("\\target= "),
                      QStringLiteral("-hide_proj_info") }));
    EXPECT_EQ(setting(QStringLiteral("SourceBranchProjectFile")), QStringLiteral("/work/a/A.edp"));
    EXPECT_TRUE(setting(QStringLiteral("TargetBranchProjectFile")).isEmpty());
    // These two values are what "-hide_proj_info" leaves behind: the first-run window counts as
    // shown and is not wanted on every run.
    EXPECT_EQ(setting(QStringLiteral("SourceFolderFormShownAlready")), QStringLiteral("1"));
    EXPECT_EQ(setting(QStringLiteral("ShowOnEveryRun")), QStringLiteral("0"));
}

// The settings file is rewritten (and waited for on the disk) only when a switch changes what
// it holds: a second run with the same switches leaves it alone; a changed value is stored.
TEST_F(StartupFixture, SwitchSettingsAreWrittenOnlyWhenTheyChange)
{
    const QString file = temp(QStringLiteral("user/Corbisant 4.ini"));
    const QStringList switches { QStringLiteral("-source=/work/a/A.edp"),
                                 QStringLiteral("-hide_proj_info") };
    // Starts from the opposite value, so the first run has something to change and the later
    // comparison begins from a file that the switches really wrote.
    setSetting(QStringLiteral("ShowOnEveryRun"), QStringLiteral("1"));
    ASSERT_TRUE(run(programArgs(switches)).proceed);
    EXPECT_EQ(setting(QStringLiteral("SourceBranchProjectFile")), QStringLiteral("/work/a/A.edp"));
    EXPECT_EQ(setting(QStringLiteral("SourceFolderFormShownAlready")), QStringLiteral("1"));
    EXPECT_EQ(setting(QStringLiteral("ShowOnEveryRun")), QStringLiteral("0"));

    // A whole day back puts the file's time well away from the present. A rewrite moments after
    // the first run could otherwise carry the same second and go unnoticed.
    const QDateTime old = QDateTime::currentDateTime().addDays(-1);
    const auto age = [&] {
        // QFile can set a file's time only while the file is open, hence the open for something
        // that writes no data.
        QFile f(file);
        return f.open(QIODevice::ReadWrite)
            && f.setFileTime(old, QFileDevice::FileModificationTime);
    };
    const auto unchanged = [&] {
        // Compared in whole seconds, because a file system may store the time less finely than
        // QDateTime holds it.
        return QFileInfo(file).lastModified().toSecsSinceEpoch() == old.toSecsSinceEpoch();
    };
    ASSERT_TRUE(age());
    // Reading inside a lambda that is called at once closes the file again before the next run
    // starts.
    const QByteArray before = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    resetAll();
    ASSERT_TRUE(run(programArgs(switches)).proceed);
    EXPECT_TRUE(unchanged()) << "the same values were written again";
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Together with the unchanged time this shows that the second run neither touched the file nor
    // altered its content.
    EXPECT_EQ(f.readAll(), before);
    f.close();

    // The counterpart: one new value is enough for a write, so the check above does not pass
    // merely because settings are no longer stored.
    resetAll();
    ASSERT_TRUE(run(programArgs({ QStringLiteral("-source=/work/b/B.edp"),
                                  QStringLiteral("-hide_proj_info") }))
                    .proceed);
    EXPECT_FALSE(unchanged());
    EXPECT_EQ(setting(QStringLiteral("SourceBranchProjectFile")), QStringLiteral("/work/b/B.edp"));
    EXPECT_TRUE(registryErrors.isEmpty()) << registryErrors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(StartupFixture, FirstRunWindowShowsOnlyWhenTheSettingsSay)
{
    // The window appears when the first setting is absent or the second is "1". So "0"/"0" stays
    // quiet, because the mere presence of the first value counts, while "1"/"1" shows the window
    // again.
    const struct
    {
        const char *shownAlready; // nullptr: absent
        const char *everyRun;
        bool shown;
    } cases[] = {
        { nullptr, nullptr, true }, { "1", "0", false },
        { "0", "0", false }, // any value counts as shown
        { "0", "1", true },         { "1", "1", true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.shownAlready ? c.shownAlready : "-") + "/"
                     + (c.everyRun ? c.everyRun : "-"));
        // Settings outlive a run, so both are removed before each case. Only then does nullptr
        // really mean absent.
        foundation::DeleteRegistryValue(QStringLiteral("SourceFolderFormShownAlready"));
        foundation::DeleteRegistryValue(QStringLiteral("ShowOnEveryRun"));
        if (c.shownAlready)
            setSetting(QStringLiteral("SourceFolderFormShownAlready"), c.shownAlready);
        if (c.everyRun)
            setSetting(QStringLiteral("ShowOnEveryRun"), c.everyRun);
        resetAll();
        screens.calls.clear();
        // No "-hide_proj_info" here: it would store both settings itself and overrule the case
        // under test.
        ASSERT_TRUE(run(programArgs()).proceed);
        if (c.shown)
            EXPECT_EQ(
                screens.calls,
                QStringList({ QStringLiteral("splash"), QStringLiteral("hide splash"),
                              QStringLiteral("first run"), QStringLiteral("restore splash") }));
        else
            EXPECT_EQ(screens.calls, QStringList({ QStringLiteral("splash") }));
    }
}

// "-dbg_splash" puts the log window in the splash's place, and "-merge_changes" suppresses both,
// since that run is meant to work without a user interface.
TEST_F(StartupFixture, SplashAndCommandLineSwitches)
{
    run(programArgs({ QStringLiteral("-dbg_splash"), QStringLiteral("-hide_proj_info") }));
    EXPECT_EQ(screens.calls, QStringList({ QStringLiteral("splash log") }));

    resetAll();
    screens.calls.clear();
    run(programArgs({ QStringLiteral("-merge_changes"), QStringLiteral("-dbg_splash"),
                      QStringLiteral("-hide_proj_info") }));
    EXPECT_TRUE(screens.calls.isEmpty());
    EXPECT_TRUE(foundation::AppCtrl().CLI.Switches.MergeChangesWithoutUI);

    resetAll();
    screens.calls.clear();
    run({ QStringLiteral("-show_cmd"), QStringLiteral("x") });
    // The command line window comes after the splash and receives one argument per line, beginning
    // with the program's own path.
    EXPECT_EQ(screens.calls,
              QStringList({ QStringLiteral("splash"), QStringLiteral("command line") }));
    EXPECT_EQ(screens.commandLineMemo, QStringLiteral("/opt/veltrane/veltrane\n-show_cmd\nx"));
    // The checks still run after the window: "-show_cmd" taken as the source file is missing.
    EXPECT_EQ(terminatedWith, MergeExit::NoSourceFile);
}

TEST(CommandLineMemo, QuotedBlanksStayAndEmptyLinesCollapse)
{
    // Each blank outside quotes becomes a line break, and then each pair of breaks is folded into
    // one in a single pass: two become one, three become two, and four become two as well. A quote
    // that is never closed protects everything up to the end, so that line is not split.
    const struct
    {
        const char *commandLine;
        const char *memo;
    } cases[] = {
        { "prog \"C:\\My Files\\a.xml\" b", "prog\n\"C:\\My Files\\a.xml\"\nb" },
        { "a  b", "a\nb" }, // two blanks: no empty line
        { "a   b", "a\n\nb" }, // three blanks: one empty line
        { "a    b", "a\n\nb" },
        { "\"unclosed a b", "\"unclosed a b" },
        { "", "" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.commandLine);
        EXPECT_EQ(FormatCommandLineForMemo(QString::fromUtf8(c.commandLine)),
                  QString::fromUtf8(c.memo));
    }
}

namespace {

// Gives an entry's content as text, or a null string when the entry is absent or cannot be opened,
// so a missing entry fails the caller's comparison. The size is asked for first because the buffer
// must hold the whole unpacked entry. The archive stays open and belongs to the caller.
QString zipEntry(zip_t *aArchive, const char *aName)
{
    zip_stat_t st;
    if (zip_stat(aArchive, aName, 0, &st) != 0)
        return QString();
    zip_file_t *f = zip_fopen(aArchive, aName, 0);
    if (!f)
        return QString();
    QByteArray bytes(qsizetype(st.size), '\0');
    zip_fread(f, bytes.data(), st.size);
    zip_fclose(f);
    return QString::fromUtf8(bytes);
}

} // namespace

TEST_F(StartupFixture, SavesrcWritesTheArchiveInTheBackground)
{
    const QString destination = temp(QStringLiteral("zips"));
    QDir().mkpath(destination);
    setSetting(QStringLiteral("ZipSourcesDestination"), destination);
    // Three copies of one file under different names, so the entries can be told apart by name
    // while their content is compared with a single text.
    const QString source = copy("program.xml", QStringLiteral("Prg_1.xml"));
    const QString target = copy("program.xml", QStringLiteral("Prg_2.xml"));
    const QString base = copy("program.xml", QStringLiteral("Prg_3.xml"));
    ASSERT_TRUE(
        run({ source, target, base, temp("out.xml"), QStringLiteral("-savesrc"),
              QStringLiteral("-c=X"), QStringLiteral("-u=Y"), QStringLiteral("-hide_proj_info") })
            .proceed);
    // The archive is written by a background task, so listing the folder before the task has ended
    // could find nothing or an unfinished file.
    ASSERT_TRUE(WaitForSaveInputSourcesTask(10000));
    EXPECT_TRUE(SaveInputSourcesTaskSucceeded());

    const QStringList zips = QDir(destination).entryList({ QStringLiteral("*") }, QDir::Files);
    // Exactly one file also means that no temporary file is left beside the archive.
    ASSERT_EQ(zips.size(), 1);
    // The name starts with the values of "-c" and "-u", X and Y, each followed by an underscore.
    EXPECT_TRUE(zips.first().startsWith(QStringLiteral("X_Y_")));
    EXPECT_TRUE(zips.first().endsWith(QStringLiteral(".zip")));
    int error = 0;
    // libzip takes the path as bytes, so it is converted to the encoding that Qt uses for file
    // names.
    zip_t *archive
        = zip_open(QFile::encodeName(QDir(destination).filePath(zips.first())).constData(),
                   ZIP_RDONLY, &error);
    ASSERT_NE(archive, nullptr);
    // The three inputs, each with its side as prefix, and cmd.txt with the command line.
    EXPECT_EQ(zip_get_num_entries(archive, 0), 4);
    QFile program(fixture("program.xml"));
    ASSERT_TRUE(program.open(QIODevice::ReadOnly));
    const QString content = QString::fromUtf8(program.readAll());
    EXPECT_EQ(zipEntry(archive, "source_Prg_1.xml"), content);
    EXPECT_EQ(zipEntry(archive, "target_Prg_2.xml"), content);
    EXPECT_EQ(zipEntry(archive, "base_Prg_3.xml"), content);
    EXPECT_EQ(zipEntry(archive, "cmd.txt"), foundation::CommandLine().CommandLine);
    EXPECT_TRUE(zipEntry(archive, "cmd.txt").contains(QStringLiteral("-c=X")));
    zip_close(archive);
}

// Saving the sources is an extra: when the setting for its folder is absent, the reason goes to
// the loading log and the merge proceeds without an archive or an exit code.
TEST_F(StartupFixture, SavesrcWithoutDestinationIsLoggedAndTheRunGoesOn)
{
    const StartupResult r
        = run(programArgs({ QStringLiteral("-savesrc"), QStringLiteral("-hide_proj_info") }));
    EXPECT_TRUE(r.proceed);
    EXPECT_EQ(terminatedWith, -1);
    EXPECT_TRUE(foundation::GetLoadingLog()
                    .join(QLatin1Char('\n'))
                    .contains(QStringLiteral("no Zip Sources Destination is set")));
}

// A way out that ends the process at once still leaves a whole archive behind.
TEST_F(StartupFixture, ArchiveIsCompleteWhenTheStartupEndsAtOnce)
{
    const QString destination = temp(QStringLiteral("zips"));
    QDir().mkpath(destination);
    setSetting(QStringLiteral("ZipSourcesDestination"), destination);
    run({ fixture("unknown_kind.xml"), fixture("unknown_kind.xml"), fixture("unknown_kind.xml"),
          temp("out.xml"), QStringLiteral("-savesrc"), QStringLiteral("-no_msg") });
    ASSERT_EQ(terminatedWith, MergeExit::CannotMerge);
    // A timeout of zero allows no waiting here, unlike the ten seconds above, so the task has to
    // be finished by the time the way out is taken. Ending the process earlier would cut the
    // archive short.
    EXPECT_TRUE(WaitForSaveInputSourcesTask(0));
    const QStringList zips = QDir(destination).entryList(QDir::Files);
    ASSERT_EQ(zips.size(), 1);
    int error = 0;
    zip_t *archive
        = zip_open(QFile::encodeName(QDir(destination).filePath(zips.first())).constData(),
                   ZIP_RDONLY, &error);
    ASSERT_NE(archive, nullptr);
    EXPECT_EQ(zip_get_num_entries(archive, 0), 4);
    zip_close(archive);
}

// The diagnostic copy at start-up goes to a new folder under the documents folder whose name
// ends in "_onstart", with the run details beside the copies.
TEST_F(StartupFixture, DiagnosticCopyAtStartup)
{
    // The old values are kept because the variables belong to the whole test process and would
    // otherwise redirect later tests too.
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(temp(QStringLiteral("home"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(temp(QStringLiteral("home/.config"))));
    // Asked for while the variables point into the temporary folder, so it is the same folder that
    // the start-up works with.
    const QString documents = foundation::GetDocumentsFolder();
    const StartupResult r = run(
        programArgs({ QStringLiteral("-dbg_savesrc_onstart"), QStringLiteral("-hide_proj_info") }));
    // Restored before the first assertion, since a failing ASSERT leaves the function at once and
    // would skip this.
    qputenv("HOME", oldHome);
    // A null array means that the variable was not set at all, which differs from set but empty,
    // so it is removed again and not set to nothing.
    if (oldConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
    ASSERT_TRUE(documents.startsWith(temp(QStringLiteral("home"))));
    EXPECT_TRUE(r.proceed);
    const QString folder = Shell().CopyFolder.CopyFolder;
    EXPECT_TRUE(folder.startsWith(documents + QStringLiteral("/Merge/")));
    EXPECT_TRUE(folder.endsWith(QStringLiteral("_onstart/")));
    // Sorted by name, so the list does not depend on the order in which the copies were made. It
    // has the same three prefixes and the same cmd.txt as the archive.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name),
              QStringList({ QStringLiteral("base_program.xml"), QStringLiteral("cmd.txt"),
                            QStringLiteral("source_program.xml"),
                            QStringLiteral("target_program.xml") }));
    const QStringList log = foundation::GetLoadingLog();
    EXPECT_TRUE(log.join(QLatin1Char('\n')).contains(QStringLiteral("END dbg_savesrc_onstart")));
}

// An unattended run never waits on a window: with "no_msg" every way out writes its text to
// the console and keeps its exit code.
TEST_F(StartupFixture, NoMsgRunsTellTheConsoleInstead)
{
    const QString program = fixture("program.xml");
    const QString out = temp(QStringLiteral("out.xml"));
    // The first row passes four empty names, so the switch appended below still stands behind the
    // four file places. The rows put the faulty file on different sides, so each way out is also
    // reached from more than the source branch.
    const struct
    {
        const char *name;
        QStringList args;
        int code;
        const char *console;
    } cases[] = {
        { "no source",
          { QString(), QString(), QString(), QString() },
          MergeExit::NoSourceFile,
          "No source files received." },
        { "missing target",
          { program, temp("gone.xml"), program, out },
          MergeExit::InputMissingOrEmpty,
          "Trying to merge missing files:" },
        { "empty",
          { program, program, fixture("empty.xml"), out },
          MergeExit::InputMissingOrEmpty,
          "File size = 0 KB :" },
        { "not a source",
          { program, fixture("not_a_source.xml"), program, out },
          MergeExit::HandedOver,
          "Cannot merge some Magic or any non-Magic files." },
        { "newer version",
          { fixture("program_newer_version.xml"), program, program, out },
          MergeExit::NotMerged,
          "Source file is not compatible" },
        { "headers",
          { program, fixture("program_headers.xml"), program, out },
          MergeExit::CannotMerge,
          "ProgramHeaders.xml and DataSourcesIndex.xml" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        resetAll();
        messages.shown.clear();
        messages.consoleLines.clear();
        screens.calls.clear();
        terminatedWith = -1;
        const StartupResult r = run(c.args + QStringList { QStringLiteral("-no_msg") });
        EXPECT_FALSE(r.proceed);
        // The returned code is checked here and not terminatedWith, because the version refusal
        // ends by an ordinary return and would leave that at -1.
        EXPECT_EQ(r.exitCode, c.code);
        EXPECT_TRUE(messages.shown.isEmpty());
        EXPECT_FALSE(screens.calls.contains(QStringLiteral("unmergeable")));
        // One entry per run: the text has to reach the console, and no second check may add its
        // own after the first has ended the run.
        ASSERT_EQ(messages.consoleLines.size(), 1);
        EXPECT_TRUE(messages.consoleLines.first().contains(QLatin1String(c.console)));
    }
}

// The stored language decides the interface font's character set in the one record that the
// windows read when they translate themselves, set afresh by every start.
TEST_F(StartupFixture, LanguageSetsTheCharacterSetOfTheWindowsFont)
{
    // The Japanese case runs first, so the English one also shows that the default character set
    // is put back and not kept from the start before.
    for (const auto &[language, charset] : { std::pair { "JA", foundation::kShiftJisCharset },
                                             std::pair { "EN", foundation::kDefaultCharset } }) {
        SCOPED_TRACE(language);
        resetAll();
        // Set to a value that is not expected in either case, so a start that leaves the record
        // alone is noticed.
        foundation::UserInterface().FontCharset = -1;
        setSetting(QStringLiteral("Language"), QString::fromLatin1(language));
        run({ fixture("program.xml"), fixture("program.xml"), fixture("program.xml"),
              temp("out.xml") });
        EXPECT_EQ(foundation::UserInterface().FontCharset, charset);
    }
}
