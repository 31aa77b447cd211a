// The merge session without windows: the load of the main window's first showing, the ways the
// merge run ends with their exit codes, the merge commands and the clear-all. The merge engine
// is replaced by a runner that leaves chosen counts in the merge store, so that every branch of
// the session's decisions is reached with real inputs, the real writer and the real copies.
#include "startup_fixture.h"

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

// Leaves the chosen numbers of open conflicts and one-sided changes in store row 0. The lines
// go to the helps section, which a models or program output never reads, so the written file
// is the ancestor's as the writer saves it.
class CountingRunner : public MergeRunner
{
public:
    bool checkTooComplexToMerge() override
    {
        calls.append(QStringLiteral("too complex"));
        return !tooComplex;
    }
    void mergeRepository(TRepository aRepository, bool aReload) override
    {
        calls.append(QStringLiteral("merge %1 %2").arg(int(aRepository)).arg(aReload));
        fill(aRepository == records::rpPrograms);
    }
    void runMerge(TRepository aRepository, bool aReload) override
    {
        calls.append(QStringLiteral("run %1 %2").arg(int(aRepository)).arg(aReload));
    }

    void fill(bool aProgram)
    {
        auto &store = merge::mergeState().MergeStore;
        store.resize(1);
        store[0].Sections.resize(records::SectionListLength);
        auto &section = store[0].Sections[records::sHelps];
        section.DataBase = records::MrgLines();
        section.DataResult = records::MrgLines();
        for (int i = 0; i < conflicts; ++i) {
            TMrgCommon line;
            line.ChangeSide = records::csBoth;
            line.vMode = QStringLiteral("CC");
            section.DataBase.rows().push_back(line);
        }
        for (int i = 0; i < changes; ++i) {
            TMrgCommon line;
            line.ChangeSide = records::csLeft;
            section.DataResult.rows().push_back(line);
        }
        if (aProgram) {
            merge::MergeProgress &progress = merge::mergeState().Progress;
            progress.TotalConflicts = conflicts;
            progress.TotalChanges = changes;
        }
    }

    int conflicts = 0;
    int changes = 0;
    bool tooComplex = false;
    QStringList calls;
};

class MergeSessionTest : public StartupFixture
{
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        resetSession();
        foundation::InitUserMessages();
    }
    void TearDown() override
    {
        resetSession();
        StartupFixture::TearDown();
    }
    static void resetSession()
    {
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

    // A models run over the bundled three-way case.
    void modelsRun(bool aMergeChanges, const QString &aOutput = QString())
    {
        ShellState &s = Shell();
        s.SourceBranchFile = runFixture("models_source.xml");
        s.TargetBranchFile = runFixture("models_target.xml");
        s.BaseFile = runFixture("models_base.xml");
        s.MergedOutputFile = aOutput.isEmpty() ? output() : aOutput;
        s.MergeModels = true;
        foundation::AppCtrl().CLI.Switches.MergeChangesWithoutUI = aMergeChanges;
        foundation::exitController().setExitCode(MergeExit::NotMerged);
    }

    void programRun(bool aMergeChanges)
    {
        ShellState &s = Shell();
        const QString folder = QStringLiteral(VELTRANE_FIXTURES_DIR "/merge_program/");
        s.SourceBranchFile = folder + QStringLiteral("source/Prg_12.xml");
        s.TargetBranchFile = folder + QStringLiteral("target/Prg_12.xml");
        s.BaseFile = folder + QStringLiteral("base/Prg_12.xml");
        s.MergedOutputFile = output();
        s.MergePrograms = true;
        foundation::AppCtrl().CLI.Switches.MergeChangesWithoutUI = aMergeChanges;
        foundation::exitController().setExitCode(MergeExit::NotMerged);
    }

    void start()
    {
        SetOnStartup();
        StartDiffTool(screens, runner);
    }

    QString output() const { return temp(QStringLiteral("merged.xml")); }
    bool written() const { return QFileInfo::exists(output()); }

    HeadlessMainWindowScreens screens;
    CountingRunner runner;
};

QByteArray readAll(const QString &aPath)
{
    QFile f(aPath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// ---- the end of the load ----------------------------------------------------------------------

TEST_F(MergeSessionTest, UnattendedMergeWithoutConflictsWritesAndEndsWithZero)
{
    modelsRun(true);
    runner.changes = 2;
    start();

    EXPECT_EQ(terminatedWith, MergeExit::Merged);
    EXPECT_TRUE(foundation::exitController().outputWritten());
    EXPECT_TRUE(screens.summaries.isEmpty()) << "nobody is asked";
    EXPECT_TRUE(runner.calls.contains(QStringLiteral("merge 1 0")));
    // The output is the ancestor as the writer saves it: a source of the same kind.
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(output().toLocal8Bit().constData()));
    EXPECT_TRUE(doc.child("Application").child("ModelsRepository"));
}

TEST_F(MergeSessionTest, ProgramUnattendedMergeWithoutConflictsWritesAndEndsWithZero)
{
    programRun(true);
    start();

    EXPECT_EQ(runner.calls,
              (QStringList { QStringLiteral("too complex"), QStringLiteral("merge 3 0") }));
    EXPECT_EQ(terminatedWith, MergeExit::Merged);
    EXPECT_TRUE(written());
}

TEST_F(MergeSessionTest, FailedAutomaticWriteEndsWithTheCodeOfTheKind)
{
    // The output's folder does not exist: the save cannot even begin.
    const QString unwritable = temp(QStringLiteral("no such folder/merged.xml"));
    modelsRun(true, unwritable);
    start();
    EXPECT_EQ(terminatedWith, MergeExit::WriteFailed);
    EXPECT_FALSE(QFileInfo::exists(unwritable));
    EXPECT_FALSE(foundation::exitController().outputWritten());

    resetSession();
    terminatedWith = -1;
    programRun(true);
    Shell().MergedOutputFile = unwritable;
    start();
    EXPECT_EQ(terminatedWith, MergeExit::NotMerged);
    EXPECT_FALSE(QFileInfo::exists(unwritable));
}

TEST_F(MergeSessionTest, ConflictsKeepAnUnattendedRunOpenAndTheSummaryOffersOnlyThem)
{
    modelsRun(true);
    runner.conflicts = 1;
    runner.changes = 3;
    screens.summaryAnswer = SummaryResult::ResolveConflicts;
    start();

    EXPECT_EQ(terminatedWith, -1);
    ASSERT_EQ(screens.summaries.size(), 1);
    EXPECT_EQ(screens.summaries[0].Repository, records::rpModels);
    EXPECT_EQ(screens.summaries[0].Conflicts, 1);
    EXPECT_EQ(screens.summaries[0].Changes, 3);
    EXPECT_TRUE(screens.calls.contains(QStringLiteral("screens 1 99")));
    EXPECT_TRUE(mergeSession().MergeScreensReady);
    EXPECT_FALSE(written());
    EXPECT_EQ(foundation::exitController().exitCode(), MergeExit::NotMerged);
}

TEST_F(MergeSessionTest, EachSummaryResultDrivesItsContinuation)
{
    struct Case
    {
        const char *name;
        bool program;
        int answer;
        int terminated; // -1: the run goes on to the screens
        bool written;
        const char *screensCall;
    };
    const Case cases[] = {
        { "merge now, models", false, SummaryResult::MergeAndExit, MergeExit::Merged, true, "" },
        { "merge now, program", true, SummaryResult::MergeAndExit, MergeExit::Merged, true, "" },
        { "view changes", false, SummaryResult::ViewChanges, -1, false, "screens 1 2" },
        { "resolve conflicts", true, SummaryResult::ResolveConflicts, -1, false, "screens 0 99" },
        { "review conflicts", false, SummaryResult::ReviewConflicts, -1, false, "screens 1 77" },
        // "Cancel Merge" ends the process from the window.
        { "cancel merge", false, SummaryResult::None, MergeExit::NotMerged, false, "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        resetSession();
        QFile::remove(output());
        terminatedWith = -1;
        foundation::exitController().reset();
        screens = HeadlessMainWindowScreens();
        if (c.program)
            programRun(false);
        else
            modelsRun(false);
        runner.changes = 2;
        screens.summaryAnswer = c.answer;
        start();

        EXPECT_EQ(screens.summaries.size(), 1);
        EXPECT_EQ(terminatedWith, c.terminated);
        EXPECT_EQ(written(), c.written);
        if (*c.screensCall) {
            EXPECT_TRUE(screens.calls.contains(QLatin1String(c.screensCall))) << screens.calls.join(',').toStdString();
        } else {
            EXPECT_FALSE(mergeSession().MergeScreensReady);
        }
        // Only "review conflicts" disables the Merge command.
        EXPECT_EQ(screens.mergeButtonEnabled, c.answer != SummaryResult::ReviewConflicts);
    }
}

TEST_F(MergeSessionTest, AnInputThatDoesNotLoadIsNeverMerged)
{
    modelsRun(true);
    const QString broken = temp(QStringLiteral("broken.xml"));
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<Application><Header><Version val=\"14050.00\"/></Header><ModelsRepository>");
    f.close();
    Shell().TargetBranchFile = broken;
    start();

    EXPECT_EQ(terminatedWith, MergeExit::NotMerged);
    EXPECT_TRUE(runner.calls.isEmpty());
    EXPECT_FALSE(written());
}

TEST_F(MergeSessionTest, TheLoadRunsOnce)
{
    modelsRun(false);
    screens.summaryAnswer = SummaryResult::ViewChanges;
    runner.changes = 1;
    start();
    start();
    EXPECT_EQ(runner.calls.size(), 1);
    EXPECT_EQ(screens.summaries.size(), 1);
}

// ---- the merge commands -------------------------------------------------------------------

class MergeCommandsTest : public MergeSessionTest
{
protected:
    void SetUp() override
    {
        MergeSessionTest::SetUp();
        modelsRun(false);
        screens.summaryAnswer = SummaryResult::ResolveConflicts;
    }
};

TEST_F(MergeCommandsTest, MergeWithUnresolvedConflictsIsRefusedWithItsMessage)
{
    runner.conflicts = 2;
    start();
    messages.shown.clear();
    MergeSourcesBtnClick(screens);

    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral(
                  "Not all conflicts are resolved, merge canceled. Resolve all conflicts first."));
    EXPECT_FALSE(screens.mainWindowClosed);
    EXPECT_FALSE(written());
    EXPECT_EQ(foundation::exitController().exitCode(), MergeExit::NotMerged);
}

TEST_F(MergeCommandsTest, MergeWithEverythingResolvedWritesAndClosesWithZero)
{
    runner.changes = 1;
    screens.summaryAnswer = SummaryResult::ViewChanges;
    start();
    MergeSourcesBtnClick(screens);

    EXPECT_TRUE(written());
    EXPECT_TRUE(screens.mainWindowClosed);
    EXPECT_EQ(foundation::exitController().exitCode(), MergeExit::Merged);
    EXPECT_EQ(terminatedWith, -1) << "the window closes; the program ends normally";
}

TEST_F(MergeCommandsTest, FailedMergeWriteLeavesTheWindowOpenWithTheCodeBefore)
{
    runner.changes = 1;
    screens.summaryAnswer = SummaryResult::ViewChanges;
    start();
    Shell().MergedOutputFile = temp(QStringLiteral("missing/merged.xml"));
    MergeSourcesBtnClick(screens);

    EXPECT_FALSE(screens.mainWindowClosed);
    EXPECT_EQ(foundation::exitController().exitCode(), MergeExit::NotMerged);
}

TEST_F(MergeCommandsTest, CancelAsksAndYesEndsWithTwo)
{
    runner.conflicts = 1;
    start();

    messages.answers = { foundation::MessageButton::No };
    CancelMergeBtnClick(screens);
    EXPECT_FALSE(screens.mainWindowClosed) << "No keeps everything as it was";
    ASSERT_EQ(messages.shown.size(), 1);
    const foundation::Message &asked = messages.shown[0];
    EXPECT_EQ(asked.caption, QStringLiteral("Confirmation"));
    EXPECT_EQ(asked.text, QStringLiteral("Merge will be canceled.\r\rAre you sure you want to "
                                         "continue?"));
    EXPECT_EQ(asked.buttonCaptions, (QStringList { QStringLiteral("Yes"), QStringLiteral("No") }));

    foundation::exitController().setExitCode(MergeExit::Merged); // whatever was set before
    messages.answers = { foundation::MessageButton::Yes };
    CancelMergeBtnClick(screens);
    EXPECT_TRUE(screens.mainWindowClosed);
    EXPECT_EQ(foundation::exitController().exitCode(), MergeExit::NotMerged);
    EXPECT_FALSE(written());
}

TEST_F(MergeCommandsTest, TakingABranchCopiesItsFileAndClosesWithZero)
{
    runner.conflicts = 1;
    start();
    TakeSourceBranchBtnClick(screens);
    EXPECT_TRUE(screens.mainWindowClosed);
    EXPECT_EQ(foundation::exitController().exitCode(), MergeExit::Merged);
    EXPECT_EQ(readAll(output()), readAll(Shell().SourceBranchFile));

    screens.mainWindowClosed = false;
    KeepTargetBranchBtnClick(screens);
    EXPECT_TRUE(screens.mainWindowClosed);
    EXPECT_EQ(readAll(output()), readAll(Shell().TargetBranchFile));
}

TEST_F(MergeCommandsTest, AFailedCopyLeavesTheWindowOpen)
{
    runner.conflicts = 1;
    start();
    Shell().SourceBranchFile = temp(QStringLiteral("gone.xml"));
    TakeSourceBranchBtnClick(screens);
    EXPECT_FALSE(screens.mainWindowClosed);
    EXPECT_EQ(foundation::exitController().exitCode(), MergeExit::NotMerged);
    EXPECT_FALSE(written());
}

TEST_F(MergeCommandsTest, ReloadMergesTheActiveRepositoryAgainWithoutWritingOrAsking)
{
    runner.conflicts = 1;
    start();
    screens.activeRepository = records::rpModels;
    ReloadMenuBtnClick(screens, runner);
    EXPECT_EQ(runner.calls.last(), QStringLiteral("run 1 1"));
    EXPECT_EQ(screens.summaries.size(), 1);
    EXPECT_FALSE(written());
}

TEST_F(MergeCommandsTest, ExitWithoutMergingEndsWithTwo)
{
    runner.conflicts = 1;
    start();
    ExitBtnClick(screens);
    EXPECT_TRUE(screens.mainWindowClosed);
    EXPECT_EQ(foundation::exitController().exitCode(), MergeExit::NotMerged);
}

// ---- the clear-all -------------------------------------------------------------------------

TEST_F(MergeCommandsTest, ClearAllEmptiesTheLoadAndTheMergeAndRunsTwiceHarmlessly)
{
    runner.conflicts = 1;
    start();
    ASSERT_FALSE(model::projectStore().Comp_Data.empty());
    ASSERT_FALSE(merge::mergeState().MergeStore.empty());
    ASSERT_TRUE(model::projectStore().keptDocuments[0].document);

    ClearAllMergeData(&screens);
    ClearAllMergeData(&screens);

    EXPECT_TRUE(model::projectStore().Comp_Data.empty());
    EXPECT_FALSE(model::projectStore().keptDocuments[0].document);
    EXPECT_TRUE(merge::mergeState().MergeStore.empty());
    EXPECT_EQ(merge::CountStoreConflicts(0), 0);
    EXPECT_EQ(screens.calls.count(QStringLiteral("clear trees")), 2);
    // What a user sees of the program afterwards still answers.
    EXPECT_TRUE(merge::AllConflictsResolved());
    FormClose(screens);
    EXPECT_TRUE(model::projectStore().Comp_Data.empty());
}

TEST_F(MergeCommandsTest, ClosingSavesTheSettings)
{
    start();
    mergeSession().Options.cbLoadSupportingFiles = false;
    FormClose(screens);
    EXPECT_EQ(foundation::ReadRegistryString(QStringLiteral("LoadSupportingFiles")),
              QStringLiteral("0"));
}
