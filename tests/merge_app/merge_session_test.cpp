// The merge session without windows: the load of the main window's first showing, the merge
// engine's run over small three-way cases (tests/fixtures/merge_run: a models file and a
// program file, each with a variant whose target branch conflicts with the source branch), the
// ways the run ends with their exit codes, the merge commands and the clear-all.
#include "startup_fixture.h"

#include "merge_app/engine_run.h"
#include "merge_app/merge_session.h"

#include "compare/comparison_store.h"
#include "merge/merge_counts.h"
#include "merge/merge_store.h"
#include "model/program_loader.h"
#include "model/store.h"
#include "output/output_state.h"

#include "foundation/settings_table.h"

#include <pugixml.hpp>

using namespace merge_app;
namespace MergeExit = foundation::MergeExit;
using records::TMrgCommon;

namespace {

// Each test prepares a run by filling the shared shell state, changes what it needs to, then calls
// start() and reads the outcome from terminatedWith, the recorded screens and messages, and the
// exit controller. The engine, loader and stores are the real ones; only the windows are replaced.
// Since that state is global, a second run in the same test has to begin with resetSession().
class MergeSessionTest : public StartupFixture
{
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        foundation::InitUserMessages();
    }
    // Between the runs of one test: the session, the loaded sides, the comparison, the merge
    // and the exit code go; the messages and the fixture's hooks stay.
    static void resetSession()
    {
        // These are process-wide objects, so anything left out here would leak into the next run.
        // The fixture's own terminatedWith and screens and the written output file are not
        // touched: a test that makes several runs puts those back itself.
        mergeSession().reset();
        ResetShell();
        foundation::exitController().reset();
        model::ResetModel();
        merge::mergeState().reset();
        output::outputState().reset();
        compare::comparisonStore().reset();
        foundation::ResetSettingsTable();
    }

    static QString runFixture(const char *aName)
    {
        return QStringLiteral(VELTRANE_FIXTURES_DIR "/merge_run/") + QLatin1String(aName);
    }

    // A models run over the bundled three-way case; with aConflict the target branch changes
    // what the source branch changed.
    void modelsRun(bool aMergeChanges, bool aConflict = false)
    {
        // This only fills in the request; nothing is loaded or merged until start(). A test can
        // therefore replace a single path or switch between the two calls, but not before this
        // one, which would overwrite it.
        ShellState &s = Shell();
        s.SourceBranchFile = runFixture("models_source.xml");
        s.TargetBranchFile
            = runFixture(aConflict ? "models_target_conflict.xml" : "models_target.xml");
        s.BaseFile = runFixture("models_base.xml");
        s.MergedOutputFile = output();
        s.MergeModels = true;
        foundation::AppCtrl().CLI.Switches.MergeChangesWithoutUI = aMergeChanges;
        // The run begins with the code of a merge that did not happen. A test that finds Merged
        // afterwards knows the run set it, and one that finds NotMerged knows that no success was
        // reported.
        foundation::exitController().setExitCode(MergeExit::NotMerged);
    }

    // The same preparation for a program file. It sets MergePrograms but does not clear
    // MergeModels, so after a models run in the same test resetSession() must come first.
    void programRun(bool aMergeChanges, bool aConflict = false)
    {
        ShellState &s = Shell();
        s.SourceBranchFile = runFixture("program_source.xml");
        s.TargetBranchFile
            = runFixture(aConflict ? "program_target_conflict.xml" : "program_target.xml");
        s.BaseFile = runFixture("program_base.xml");
        s.MergedOutputFile = output();
        s.MergePrograms = true;
        foundation::AppCtrl().CLI.Switches.MergeChangesWithoutUI = aMergeChanges;
        foundation::exitController().setExitCode(MergeExit::NotMerged);
    }

    // Plays the program's start: the startup settings first, then the load and merge with the
    // headless screens and the real engine runner. It may be called twice in one test, as
    // TheLoadRunsOnce does.
    void start()
    {
        SetOnStartup();
        StartDiffTool(screens, runner);
    }

    // All runs of one test share this path, and written() asks only whether the file exists. A
    // file left by an earlier run would count as written, so a loop over several runs has to
    // remove it first.
    QString output() const { return temp(QStringLiteral("merged.xml")); }
    bool written() const { return QFileInfo::exists(output()); }

    // A missing or unreadable output gives an empty string, so a check for expected text fails
    // normally.
    QString outputText() const
    {
        QFile f(output());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // The runner is built from screens, and members are initialised in the order they are
    // declared, so screens has to stay first. Tests renew screens by assigning to it, which keeps
    // the very object the runner was given.
    HeadlessMainWindowScreens screens;
    EngineMergeRunner runner { screens };
};

// Reads raw bytes with no text conversion, so that two files can be compared exactly. A file that
// cannot be opened reads as empty.
QByteArray readSessionFile(const QString &aPath)
{
    QFile f(aPath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// ---- the end of the load ----------------------------------------------------------------------

TEST_F(MergeSessionTest, UnattendedMergesWithoutConflictsWriteAndEndWithZero)
{
    // Models: the source branch widens one model and adds one, the target renames another.
    modelsRun(true);
    // With the unattended switch on and no conflict, this call goes all the way through load,
    // merge and write to the end of the process, which the fixture records in terminatedWith.
    start();
    EXPECT_EQ(terminatedWith, MergeExit::Merged);
    EXPECT_TRUE(foundation::exitController().outputWritten());
    EXPECT_TRUE(screens.summaries.isEmpty()) << "nobody is asked";
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(output().toLocal8Bit().constData()));
    const pugi::xml_node models
        = doc.child("Application").child("ModelsRepository").child("Models");
    // The new name on model 1 is the target's change, while size 40 on model 2 and the added model
    // 3 are the source's. Finding all three in one file shows that neither branch's work was
    // dropped.
    EXPECT_STREQ(models.find_child_by_attribute("Object", "id", "1").attribute("name").value(),
                 "Customer number");
    EXPECT_STREQ(models.find_child_by_attribute("Object", "id", "2")
                     .child("PropertyList")
                     .child("_Size")
                     .attribute("val")
                     .value(),
                 "40");
    EXPECT_TRUE(models.find_child_by_attribute("Object", "id", "3"));

    // A program: each branch changes another expression.
    resetSession();
    // The value -1 means that the process was not ended. Without it the code of the models run
    // would still stand here and could pass for the program's result.
    terminatedWith = -1;
    programRun(true);
    start();
    EXPECT_EQ(terminatedWith, MergeExit::Merged);
    EXPECT_TRUE(screens.summaries.isEmpty());
    const QString text = outputText();
    // One changed expression comes from each branch, so both have to be in the output.
    EXPECT_TRUE(text.contains(QStringLiteral("<ExpSyntax val=\"1+2\"/>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<ExpSyntax val=\"'Open orders'\"/>")));
}

TEST_F(MergeSessionTest, FailedAutomaticWriteEndsWithTheCodeOfTheKind)
{
    // The output's folder does not exist: the save cannot even begin.
    const QString unwritable = temp(QStringLiteral("no such folder/merged.xml"));
    modelsRun(true);
    // This has to follow modelsRun(), which sets the output path itself, and precede start(),
    // which acts on it.
    Shell().MergedOutputFile = unwritable;
    start();
    EXPECT_EQ(terminatedWith, MergeExit::WriteFailed);
    EXPECT_FALSE(QFileInfo::exists(unwritable));
    EXPECT_FALSE(foundation::exitController().outputWritten());

    resetSession();
    terminatedWith = -1;
    programRun(true);
    Shell().MergedOutputFile = unwritable;
    start();
    // The same missing folder ends a program run with NotMerged, where the models run above ended
    // with WriteFailed. The exit code of a failed automatic write depends on the kind of file
    // merged.
    EXPECT_EQ(terminatedWith, MergeExit::NotMerged);
    EXPECT_FALSE(QFileInfo::exists(unwritable));
}

TEST_F(MergeSessionTest, ConflictsKeepAnUnattendedRunOpenForTheUser)
{
    for (const bool program : { false, true }) {
        SCOPED_TRACE(program ? "program" : "models");
        resetSession();
        terminatedWith = -1;
        // Fresh screens drop the summary recorded in the first pass; otherwise the second pass
        // would find two and the check for one would fail. The answer is set only after this,
        // because the assignment resets it as well.
        screens = HeadlessMainWindowScreens();
        if (program)
            programRun(true, true);
        else
            modelsRun(true, true);
        screens.summaryAnswer = SummaryResult::ResolveConflicts;
        start();

        // The unattended switch alone would end the process, but a conflict overrides it: the
        // summary is shown, its answer leads on to the merge screens, and nothing is written.
        EXPECT_EQ(terminatedWith, -1);
        ASSERT_EQ(screens.summaries.size(), 1);
        EXPECT_EQ(screens.summaries[0].Repository,
                  program ? records::rpPrograms : records::rpModels);
        EXPECT_GE(screens.summaries[0].Conflicts, 1);
        EXPECT_TRUE(mergeSession().MergeScreensReady);
        EXPECT_TRUE(screens.calls.contains(QStringLiteral("close splash")));
        EXPECT_FALSE(written());
        EXPECT_EQ(foundation::exitController().exitCode(), MergeExit::NotMerged);
    }
}

TEST_F(MergeSessionTest, EachSummaryResultDrivesItsContinuation)
{
    // One row is one whole run: what is merged, the answer given at the summary, and what must
    // follow from it. The name appears in the trace of a failing row.
    struct Case
    {
        const char *name;
        bool program;
        bool conflict;
        int answer;
        int terminated; // -1: the run goes on to the merge screens
        bool written;
    };
    // The clean merges are answered with merging at once or viewing the changes, the conflicting
    // ones with resolving or cancelling. The rows that write the output come first, which is why
    // the loop has to remove the file before each run.
    const Case cases[] = {
        { "merge now, models", false, false, SummaryResult::MergeAndExit, MergeExit::Merged, true },
        { "merge now, program", true, false, SummaryResult::MergeAndExit, MergeExit::Merged, true },
        { "view changes, models", false, false, SummaryResult::ViewChanges, -1, false },
        { "view changes, program", true, false, SummaryResult::ViewChanges, -1, false },
        { "resolve conflicts, models", false, true, SummaryResult::ResolveConflicts, -1, false },
        { "resolve conflicts, program", true, true, SummaryResult::ResolveConflicts, -1, false },
        // "Cancel Merge" ends the process from the window.
        { "cancel merge", false, true, SummaryResult::None, MergeExit::NotMerged, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        resetSession();
        // Without this the file written by "merge now" would still exist when "view changes" runs,
        // and written() would be true for a run that wrote nothing.
        QFile::remove(output());
        terminatedWith = -1;
        screens = HeadlessMainWindowScreens();
        if (c.program)
            programRun(false, c.conflict);
        else
            modelsRun(false, c.conflict);
        screens.summaryAnswer = c.answer;
        start();

        EXPECT_EQ(screens.summaries.size(), 1);
        EXPECT_EQ(terminatedWith, c.terminated);
        EXPECT_EQ(written(), c.written);
        // The two ways on exclude each other: either the process was ended or the merge screens
        // were made ready.
        EXPECT_EQ(mergeSession().MergeScreensReady, c.terminated == -1);
        if (c.terminated == -1) {
            // The headless screens record the opening as text: the repository number, then the
            // summary's answer. For a program that is the answer given; for models the last number
            // is 0 whatever the answer was.
            const QString shown = QStringLiteral("screens %1 %2")
                                      .arg(int(c.program ? records::rpPrograms : records::rpModels))
                                      .arg(c.program ? c.answer : 0);
            EXPECT_TRUE(screens.calls.contains(shown)) << screens.calls.join(',').toStdString();
        }
    }
}

TEST_F(MergeSessionTest, AnInputThatDoesNotLoadIsNeverMerged)
{
    modelsRun(true);
    const QString broken = temp(QStringLiteral("broken.xml"));
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The text is 73 characters on one line and stops with ModelsRepository and Application still
    // open. The message expected below therefore puts the end at column 74, one past the last
    // character, and names the innermost open element.
    f.write("<Application><Header><Version val=\"14050.00\"/></Header><ModelsRepository>");
    // QFile buffers what it writes and f lives until the end of the test, so the file has to be
    // closed here for the load to see its whole text.
    f.close();
    Shell().TargetBranchFile = broken;
    start();

    EXPECT_EQ(terminatedWith, MergeExit::NotMerged);
    EXPECT_TRUE(screens.summaries.isEmpty());
    EXPECT_TRUE(merge::mergeState().MergeStore.empty()) << "nothing was merged";
    EXPECT_FALSE(written());
    // The closing message names the file and says why it could not be loaded.
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_EQ(messages.shown.last().text.toStdString(),
              (QStringLiteral("These files could not be loaded:\n") + broken
               + QStringLiteral(" - XML structure invalid! The file ends at line 1, column 74, "
                                "before element \"ModelsRepository\" is closed.\n\nNo merged "
                                "output was written."))
                  .toStdString());
}

TEST_F(MergeSessionTest, AnIncompleteTaskMergeIsNeverWritten)
{
    // A task row whose merge failed leaves the store without its lines: writing would lose them.
    programRun(false);
    screens.summaryAnswer = SummaryResult::ViewChanges;
    start();
    ASSERT_EQ(terminatedWith, -1);
    // The run itself ended without conflicts, so the failed outcome is put in by hand. It is the
    // only thing that differs between the refused write here and the accepted one below.
    mergeSession().Outcome.result = merge::MergeOutcome::Result::Incomplete;
    // Messages from the load would otherwise be counted with the single refusal expected below.
    messages.shown.clear();
    EXPECT_FALSE(WriteMergedOutput());
    EXPECT_FALSE(written());
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("No merged output was written.")));

    // The same session writes once the outcome is clean again, so the refusal depended on this
    // field and had not spoilt the merge.
    mergeSession().Outcome.result = merge::MergeOutcome::Result::Clean;
    EXPECT_TRUE(WriteMergedOutput());
    EXPECT_TRUE(written());
}

// The component projects are settings: the start loads the stored list, and emptying the merge
// data (after a merge, or "Clear all") keeps it, so saving the settings later never stores an
// empty list over the user's.
TEST_F(MergeSessionTest, TheComponentProjectsListIsLoadedAtStartAndOutlivesTheMergeData)
{
    // Names and paths go through UTF-8 because one project has a letter outside ASCII.
    const auto project = [](const char *aName, const char *aPath) {
        records::TApp_File p;
        p.Name = QString::fromUtf8(aName);
        p.Path = QString::fromUtf8(aPath);
        return p;
    };
    SetOnStartup();
    // The list is filled after the startup call, which loads the stored one. The quotation marks
    // in one name and the umlaut in the other have to survive being saved and read back.
    model::projectStore().App_Files
        = { project("Shared \"Core\"", "/p/core.edp"), project("Fähre", "/p/fähre.edp") };
    ASSERT_TRUE(foundation::SaveRegistrySettings());

    // The clear-all also works with no screens to clear, as in this call.
    ClearAllMergeData(nullptr);
    EXPECT_EQ(model::projectStore().App_Files.size(), 2u);
    // This second save is the one at risk: had the clearing emptied the list, it would now
    // overwrite the two stored projects with none.
    ASSERT_TRUE(foundation::SaveRegistrySettings());

    // Emptying the list in memory makes sure that what is found next was read from the settings
    // and is not simply left over.
    model::projectStore().App_Files.clear();
    SetOnStartup();
    const std::vector<records::TApp_File> &loaded = model::projectStore().App_Files;
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].Name, QStringLiteral("Shared \"Core\""));
    EXPECT_EQ(loaded[0].Path, QStringLiteral("/p/core.edp"));
    EXPECT_EQ(loaded[1].Name, QString::fromUtf8("Fähre"));
    EXPECT_EQ(loaded[1].Path, QString::fromUtf8("/p/fähre.edp"));
}

// The form of the fixture holds a table control (id 4): once the three programs are in, the
// form of every side knows it, as the forms merge and the form details expect.
TEST_F(MergeSessionTest, TheFormsOfTheThreeProgramsKnowTheirTableControlOnceLoaded)
{
    // One file serves as all three sides, so there is nothing to merge and the test is only about
    // what the load fills in.
    const QString file = QStringLiteral(VELTRANE_FIXTURES_DIR "/forms_merge/base.xml");
    ShellState &s = Shell();
    s.SourceBranchFile = file;
    s.TargetBranchFile = file;
    s.BaseFile = file;
    s.MergedOutputFile = output();
    s.MergePrograms = true;
    screens.summaryAnswer = SummaryResult::ViewChanges;
    start();
    for (int slot :
         { records::kSourceBranchSlot, records::kTargetBranchSlot, records::kAncestorSlot }) {
        const std::vector<records::TDisplay> &forms
            = model::projectStore().Comp_Data[std::size_t(slot)].Displays;
        // The form is looked up by its id, skipping entries with a negative task number. The
        // iterator must be checked against the end before TableISN is read.
        const auto form = std::find_if(forms.begin(), forms.end(), [](const records::TDisplay &f) {
            return f.Display_ID == 1 && f.Task_ID >= 0;
        });
        ASSERT_NE(form, forms.end()) << slot;
        EXPECT_EQ(form->TableISN, 4) << slot;
    }
}

TEST_F(MergeSessionTest, TheLoadRunsOnce)
{
    modelsRun(false);
    screens.summaryAnswer = SummaryResult::ViewChanges;
    start();
    // No reset comes between the two calls, so the second meets the session of the first. A
    // repeated load would have asked again and left two summaries.
    start();
    EXPECT_EQ(screens.summaries.size(), 1);
}

// ---- the merge commands -------------------------------------------------------------------

class MergeCommandsTest : public MergeSessionTest
{
protected:
    // A merge left open for the user: with conflicts at "Resolve conflicts", else at "View
    // changes".
    void open(bool aConflict)
    {
        // The run is attended, so even a merge without conflicts stops at the summary and the
        // commands have an open session to work on. The assertion below returns from this helper
        // only; the test that called it carries on.
        modelsRun(false, aConflict);
        screens.summaryAnswer
            = aConflict ? SummaryResult::ResolveConflicts : SummaryResult::ViewChanges;
        start();
        ASSERT_EQ(terminatedWith, -1);
        // From here on the recorded messages are those of the command under test, so the tests can
        // count them from zero.
        messages.shown.clear();
    }
};

TEST_F(MergeCommandsTest, MergeWithUnresolvedConflictsIsRefusedWithItsMessage)
{
    open(true);
    MergeSourcesBtnClick(screens);

    ASSERT_EQ(messages.shown.size(), 1);
    // The whole wording is compared, because it has to tell the user both that nothing was written
    // and that the merge is still open.
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("Not all conflicts are resolved: nothing has been written yet, and "
                             "the merge stays open. Resolve all conflicts first, then merge."));
    EXPECT_FALSE(screens.mainWindowClosed);
    EXPECT_FALSE(written());
    EXPECT_EQ(foundation::exitController().exitCode(), MergeExit::NotMerged);
}

TEST_F(MergeCommandsTest, MergeWithNothingToResolveWritesAndClosesWithZero)
{
    open(false);
    MergeSourcesBtnClick(screens);

    EXPECT_TRUE(written());
    EXPECT_TRUE(outputText().contains(QStringLiteral("Customer number")));
    EXPECT_TRUE(screens.mainWindowClosed);
    EXPECT_EQ(foundation::exitController().exitCode(), MergeExit::Merged);
    EXPECT_EQ(terminatedWith, -1) << "the window closes; the program ends normally";
}

TEST_F(MergeCommandsTest, FailedMergeWriteLeavesTheWindowOpenWithTheCodeBefore)
{
    open(false);
    // The session carries the request it started with.
    mergeSession().Request.OutputFile = temp(QStringLiteral("missing/merged.xml"));
    MergeSourcesBtnClick(screens);

    EXPECT_FALSE(screens.mainWindowClosed);
    EXPECT_FALSE(messages.shown.isEmpty()) << "the writer says why";
    EXPECT_EQ(foundation::exitController().exitCode(), MergeExit::NotMerged);
    // The window goes on showing the merge: a person's write keeps the inputs' rows that its
    // panes read, where a run that ends with its write lets them go.
    for (int slot : { model::kSourceBranchSlot, model::kTargetBranchSlot, model::kAncestorSlot }) {
        const model::TComp_Data *side = model::sideData(slot);
        ASSERT_NE(side, nullptr) << slot;
        EXPECT_GT(side->Models.size(), 1u) << slot;
        EXPECT_FALSE(side->Model_Properties.empty()) << slot;
    }
}

TEST_F(MergeCommandsTest, CancelAsksAndYesEndsWithTwo)
{
    open(true);
    messages.answers = { foundation::MessageButton::No };
    CancelMergeBtnClick(screens);
    EXPECT_FALSE(screens.mainWindowClosed) << "No keeps everything as it was";
    ASSERT_EQ(messages.shown.size(), 1);
    // This refers into the recorded list, which grows with the next question, so it is read
    // completely before the second click.
    const foundation::Message &asked = messages.shown[0];
    EXPECT_EQ(asked.caption, QStringLiteral("Confirmation"));
    EXPECT_EQ(asked.text,
              QStringLiteral("Merge will be canceled.\r\rAre you sure you want to "
                             "continue?"));
    EXPECT_EQ(asked.buttonCaptions, (QStringList { QStringLiteral("Yes"), QStringLiteral("No") }));

    // The run had started with NotMerged, which would hide a cancel that sets no code. Starting
    // from Merged shows that the cancel itself puts NotMerged in place.
    foundation::exitController().setExitCode(MergeExit::Merged); // whatever was set before
    messages.answers = { foundation::MessageButton::Yes };
    CancelMergeBtnClick(screens);
    EXPECT_TRUE(screens.mainWindowClosed);
    EXPECT_EQ(foundation::exitController().exitCode(), MergeExit::NotMerged);
    EXPECT_FALSE(written());
}

TEST_F(MergeCommandsTest, TakingABranchCopiesItsFileAndClosesWithZero)
{
    open(true);
    // The conflicts are still unresolved here: taking one branch whole copies its file and does
    // not need them settled, unlike the merge command.
    TakeSourceBranchBtnClick(screens);
    EXPECT_TRUE(screens.mainWindowClosed);
    EXPECT_EQ(foundation::exitController().exitCode(), MergeExit::Merged);
    EXPECT_EQ(readSessionFile(output()), readSessionFile(Shell().SourceBranchFile));

    // The flag is cleared so that the second command has to close the window itself. It also has
    // to replace the output that the first one left, as the comparison with the target's file
    // shows.
    screens.mainWindowClosed = false;
    KeepTargetBranchBtnClick(screens);
    EXPECT_TRUE(screens.mainWindowClosed);
    EXPECT_EQ(readSessionFile(output()), readSessionFile(Shell().TargetBranchFile));
}

TEST_F(MergeCommandsTest, AFailedCopyLeavesTheWindowOpen)
{
    open(true);
    // The path is changed in the session's request and not in Shell(), because the commands work
    // from the request taken over at the start.
    mergeSession().Request.SourceBranchFile = temp(QStringLiteral("gone.xml"));
    TakeSourceBranchBtnClick(screens);
    EXPECT_FALSE(screens.mainWindowClosed);
    EXPECT_EQ(foundation::exitController().exitCode(), MergeExit::NotMerged);
    EXPECT_FALSE(written());
}

TEST_F(MergeCommandsTest, ReloadMergesAgainWithoutWritingOrAsking)
{
    open(true);
    // The number is kept before the reload to compare with the count afterwards: merging the same
    // inputs again must give the same conflicts, neither doubled nor lost.
    const int conflicts = merge::mergeState().Progress.TotalConflicts;
    ASSERT_GE(conflicts, 1);
    screens.activeRepository = records::rpModels;
    // With "merge_changes" as well: a reload never writes on its own.
    foundation::AppCtrl().CLI.Switches.MergeChangesWithoutUI = true;
    ReloadMenuBtnClick(screens, runner);
    // The one summary is the one shown by open(); the reload adds none.
    EXPECT_EQ(screens.summaries.size(), 1);
    EXPECT_EQ(terminatedWith, -1);
    EXPECT_FALSE(written());
    EXPECT_EQ(merge::CountStoreConflicts(0), conflicts);
}

TEST_F(MergeCommandsTest, ExitWithoutMergingEndsWithTwo)
{
    open(true);
    ExitBtnClick(screens);
    EXPECT_TRUE(screens.mainWindowClosed);
    EXPECT_EQ(foundation::exitController().exitCode(), MergeExit::NotMerged);
    EXPECT_FALSE(written());
}

// ---- the clear-all -------------------------------------------------------------------------

TEST_F(MergeCommandsTest, ClearAllEmptiesTheLoadAndTheMergeAndRunsTwiceHarmlessly)
{
    open(true);
    // These checks make sure there is something to empty, since the expectations after the
    // clearing would also hold for a session that never loaded.
    ASSERT_FALSE(model::projectStore().Comp_Data.empty());
    ASSERT_FALSE(merge::mergeState().MergeStore.empty());
    ASSERT_TRUE(model::projectStore().keptDocuments[0].document);

    ClearAllMergeData(&screens);
    ClearAllMergeData(&screens);

    EXPECT_TRUE(model::projectStore().Comp_Data.empty());
    EXPECT_FALSE(model::projectStore().keptDocuments[0].document);
    EXPECT_TRUE(merge::mergeState().MergeStore.empty());
    EXPECT_EQ(merge::CountStoreConflicts(0), 0);
    // The second call finds no data left but still clears the trees, so the count is two.
    EXPECT_EQ(screens.calls.count(QStringLiteral("clear trees")), 2);
    // What a user sees of the program afterwards still answers.
    EXPECT_TRUE(merge::AllConflictsResolved());
    // Closing the window after a clear-all must cope with the empty stores and must not fill them
    // again.
    FormClose(screens);
    EXPECT_TRUE(model::projectStore().Comp_Data.empty());
}

TEST_F(MergeCommandsTest, ClosingSavesTheSettings)
{
    open(true);
    // The option is changed only in the session, so the "0" read back below can be there only if
    // closing carried it over into the stored settings.
    mergeSession().Options.cbLoadSupportingFiles = false;
    FormClose(screens);
    EXPECT_EQ(foundation::ReadRegistryString(QStringLiteral("LoadSupportingFiles")),
              QStringLiteral("0"));
}

// ---- what the main window shows of the row merged last -----------------------------------------

TEST(ComparisonStoreDisplay, TheRowShownFillsTheStoreAndOnlyRowZeroReplacesTheTaskLists)
{
    // The store is shared by the whole process and this test has no fixture to reset it, so it is
    // emptied both here and at the end.
    compare::ComparisonStore &store = compare::comparisonStore();
    store.reset();
    // This one entry stands for the task list already on show, which a later row must leave alone.
    store.Left_Tasks.resize(1);
    compare::TaskSectionLists left;
    compare::TaskSectionLists right;
    // The lists on the two sides are given different sizes, so that a swap of left and right would
    // show in the counts.
    left.Expressions.resize(2);
    right.Tasks.resize(3);
    const merge::TaskComparisonDisplay display = ComparisonStoreDisplay();
    // Both callbacks have to be set before they are called below.
    ASSERT_TRUE(display.ShowComparison && display.ShowDataViews);

    display.ShowComparison(left, right, std::vector<records::TProgram_Array>(1),
                           std::vector<records::TProgram_Array>(2), false);
    EXPECT_EQ(store.Left_Expressions.size(), 2u);
    EXPECT_EQ(store.Left_ProgramLine.size(), 1u);
    EXPECT_EQ(store.Right_ProgramLine.size(), 2u);
    EXPECT_EQ(store.Left_Tasks.size(), 1u) << "a row past the first keeps the task lists shown";
    EXPECT_TRUE(store.Right_Tasks.empty());

    // With the last argument true the task lists are replaced even by an empty one: the left goes
    // from one entry to none, the right from none to three.
    display.ShowComparison(left, right, {}, {}, true);
    EXPECT_TRUE(store.Left_Tasks.empty());
    EXPECT_EQ(store.Right_Tasks.size(), 3u);

    // The data views arrive through their own callback and go straight to their side, one on the
    // left and two on the right.
    display.ShowDataViews(std::vector<records::TCodeView_Logic>(1),
                          std::vector<records::TCodeView_Logic>(2));
    EXPECT_EQ(store.Left_DataView.size(), 1u);
    EXPECT_EQ(store.Right_DataView.size(), 2u);
    store.reset();
}
