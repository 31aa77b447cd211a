// The merge run over loaded repository files: every kind fills store row 0 and the counters;
// the automatic write, the merge summary and "Reload" take the ways they must; data sources
// added on both branches; components whose ancestor has no aliases; the too-complex check at
// start; the conflict of a task one branch deleted and the other changed.
#include "compare/comparison_store.h"
#include "foundation/app_control.h"
#include "foundation/command_line.h"
#include "foundation/exit_controller.h"
#include "foundation/user_messages.h"
#include "fresh_state.h"
#include "merge/merge_counts.h"
#include "merge/merge_lines.h"
#include "merge/merge_run.h"
#include "merge/merge_screens.h"
#include "merge/merge_store.h"
#include "merge/too_complex_check.h"
#include "model/project_store.h"
#include "print_qt.h"
#include "side_loading.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

using namespace merge;
using namespace records;

namespace {

// The folder constants end in a slash because the tests append bare file names to them.
// VELTRANE_FIXTURES_DIR must expand to a string literal, since it is joined to the text beside it
// at compile time.
const QString kMergeRunFixtures = QStringLiteral(VELTRANE_FIXTURES_DIR "/merge_run/");
const QString kSmallProject = QStringLiteral(VELTRANE_FIXTURES_DIR "/repositories/small_project/");
// Two commits of one project: the right side changed models, data sources, components, menus,
// the programs list and the project properties.
const QString kTwoUsers
    = QStringLiteral(VELTRANE_CORPUS_DIR "/compare/SupriyaPitke_TwoUsers-3317274a-vs-900fa5dd/");

// Runs merges without a window: the context points at headless screens that record their calls,
// termination is turned into entries in codes, and finish plays the part of the session that
// writes and ends. A test loads three inputs with load, marks the kind with setLoaded, then passes
// the outcome of RunMerge through finish.
class MergeRunTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        // The hook replaces ending the process, so a run that wants to terminate leaves its code
        // in codes and the test goes on. It captures this and must not outlive the fixture.
        foundation::exitController().setTerminateHook(
            [this](int aCode) { codes.push_back(aCode); });
        foundation::InitUserMessages();
        context.Merge.Section.Screens = &paneScreens;
        context.Screens = &runScreens;
        context.Progress = &progressScreens;
    }
    void TearDown() override
    {
        FreshStateTest::TearDown();
        // An empty hook replaces the one that captured this; otherwise a later termination would
        // push into the vector of a destroyed fixture.
        foundation::exitController().setTerminateHook({});
    }
    // Between the runs of one test: the sides, the comparison, the merge, the switches and the
    // exit code go; the messages and the hooks of the fixture stay.
    static void resetAll()
    {
        model::ResetModel();
        compare::comparisonStore().reset();
        mergeState().reset();
        foundation::ResetAppCtrl();
        foundation::ResetCommandLine();
        foundation::exitController().reset();
    }

    // Loads the three inputs. Sources exported after the newest platform version the merge
    // accepts are merged from copies with that version, as the start-up would refuse them.
    void load(TObjectType aKind, const QString &aSource, const QString &aTarget,
              const QString &aBase)
    {
        // The slots are made before the loop puts files into them.
        model::projectStore().Comp_Data.resize(303);
        // Fixes the convention the expectations rest on: the source branch is the left side, the
        // target the right. Hence csLeft and tlLeft mean the source, csRight the target.
        const std::pair<QString, int> inputs[] = { { aSource, LeftProjectSlot },
                                                   { aTarget, RightProjectSlot },
                                                   { aBase, BaseProjectSlot } };
        int n = 0;
        for (const auto &[file, slot] : inputs) {
            // Each input gets a folder of its own, named 0, 1 and 2, because source, target and
            // base may have the same file name or even be the same file. A second load in one test
            // uses the same three folders again.
            const QString folder = copies.filePath(QString::number(n++));
            QDir().mkpath(folder);
            const QString copy = side_loading::CopyWithSupportedVersion(file, folder);
            // A failed ASSERT leaves only load, not the test that called it. A caller that must
            // not go on with half-loaded sides has to look at HasFailure itself.
            ASSERT_FALSE(copy.isEmpty()) << file.toStdString();
            ASSERT_TRUE(side_loading::LoadSourceFileIntoSlot(copy, aKind, slot).ok)
                << file.toStdString();
        }
    }

    void setLoaded(TRepository aRepository)
    {
        TInputKindFlags &f = mergeState().Run.Loaded;
        // All flags are cleared first, so at most one kind counts as loaded, whatever an earlier
        // call set. A repository outside the switch leaves none set.
        f = TInputKindFlags {};
        switch (aRepository) {
        case rpModels:
            f.ModelsFileLoaded = true;
            break;
        case rpDataSources:
            f.DataSourcesFileLoaded = true;
            break;
        case rpHelps:
            f.HelpsFileLoaded = true;
            break;
        case rpRights:
            f.RightsFileLoaded = true;
            break;
        case rpMenus:
            f.MenusFileLoaded = true;
            break;
        case rpCRR:
            f.ComponentsFileLoaded = true;
            break;
        case rpProgs:
            f.ProgramsListFileLoaded = true;
            break;
        case rpProjProps:
            f.ProjectPropertiesFileLoaded = true;
            break;
        case rpPrograms:
            f.ProgramFileLoaded = true;
            break;
        default:
            break;
        }
    }

    // With the switch on, a first run without conflicts is written without asking the summary. A
    // conflict still brings the summary up, and a reload ignores the switch.
    static void setMergeChanges(bool aOn)
    {
        foundation::AppCtrl().CLI.Switches.MergeChangesWithoutUI = aOn;
    }

    // What the merge session does with a run's outcome, with the fixture's writer in place of
    // the merged-source writer: write when asked (the session refuses an incomplete merge), and
    // end with the run's code unless the screens go on.
    MergeOutcome finish(const MergeOutcome &aOutcome)
    {
        // Starts from the controller's flag, so a run that does not write here still gets its exit
        // code from what was already recorded as written.
        bool written = foundation::exitController().outputWritten();
        if (aOutcome.next == MergeOutcome::Next::Write
            && aOutcome.result != MergeOutcome::Result::Incomplete) {
            // Counts attempts, not successes: with writerSucceeds false, writes still becomes 1
            // while the output flag becomes false.
            ++writes;
            written = writerSucceeds;
            foundation::exitController().setOutputWritten(written);
        }
        // ShowScreens means the run is not over, so no code is recorded. Every other outcome gets
        // one, including an incomplete merge whose write was refused just above.
        if (aOutcome.next != MergeOutcome::Next::ShowScreens)
            codes.push_back(ExitCodeOfRun(aOutcome, written));
        return aOutcome;
    }

    // The reference points into the live merge state, so read it before the state is reset or
    // another merge runs.
    const TSectionData &stored(TSection aSection) const
    {
        return mergeState().MergeStore.at(0).Sections.at(aSection);
    }

    HeadlessMergeScreens paneScreens;
    HeadlessMergeRunScreens runScreens;
    HeadlessProgressScreens progressScreens;
    // Holds pointers to the three screen members above. Tests clear the recordings by assigning a
    // fresh object to the member, which keeps its address and so keeps these pointers valid.
    MergeRunContext context;
    QTemporaryDir copies;
    // Both the terminate hook and finish append here. Comparing with a one-element vector
    // therefore also proves that the run did not end twice.
    std::vector<int> codes;
    int writes = 0;
    bool writerSucceeds = true;
};

// Compares whole entries, so an argument recorded with the call has to be part of the text, as in
// "showRepositorySection 29".
bool contains(const QStringList &aCalls, const QString &aCall)
{
    return aCalls.contains(aCall);
}

// ---- every repository kind -------------------------------------------------------------------

struct KindCase
{
    // One repository is named in three ways: repository picks the run and the loaded flag, kind
    // tells the loader what to read, and section says where the merged lines are stored. corpus
    // marks inputs that may be absent on a machine.
    const char *name;
    TRepository repository;
    TObjectType kind;
    TSection section;
    QString source, target, base;
    bool corpus;
};

// In each row the target is the same file as the base, so all differences come from the source
// branch and no conflict can arise. That makes the automatic write the expected way out for every
// kind.
TEST_F(MergeRunTest, EveryKindFillsRowZeroAndTheCountersAndWritesWithMergeChanges)
{
    const QString left = kTwoUsers + "left/Source/";
    const QString right = kTwoUsers + "right/Source/";
    // The source branch made the changes; the target branch is the ancestor.
    const KindCase cases[] = {
        { "models", rpModels, obModel, sModels, right + "Models.xml", left + "Models.xml",
          left + "Models.xml", true },
        { "data sources", rpDataSources, obDataSource, sDataSources, right + "DataSources.xml",
          left + "DataSources.xml", left + "DataSources.xml", true },
        { "helps", rpHelps, obHelp, sHelps, kMergeRunFixtures + "Helps_source.xml",
          kSmallProject + "Helps.xml", kSmallProject + "Helps.xml", false },
        { "rights", rpRights, obRight, sRights, kMergeRunFixtures + "Rights_source.xml",
          kSmallProject + "Rights.xml", kSmallProject + "Rights.xml", false },
        { "menus", rpMenus, obMenu, sMenus, right + "Menus.xml", left + "Menus.xml",
          left + "Menus.xml", true },
        { "components", rpCRR, obComponent, sCRR, right + "Comps.xml", left + "Comps.xml",
          left + "Comps.xml", true },
        { "programs list", rpProgs, obProgs, sProgs, right + "Progs.xml", left + "Progs.xml",
          left + "Progs.xml", true },
        { "project properties", rpProjProps, obProjProps, sProjProps, right + "ProjProps.xml",
          left + "ProjProps.xml", left + "ProjProps.xml", true },
    };
    // The corpus is optional. Without it the rows that need it are passed over, while helps and
    // rights still run from the fixtures.
    const bool haveCorpus = QDir(kTwoUsers).exists();
    for (const KindCase &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.corpus && !haveCorpus)
            continue;
        // Everything global goes before the next kind is loaded; the loaded flag and the switch go
        // with it, which is why both are set again below the load.
        resetAll();
        codes.clear();
        writes = 0;
        runScreens = HeadlessMergeRunScreens {};
        load(c.kind, c.source, c.target, c.base);
        // A failed ASSERT inside load only returned from load, so the test has to stop here itself
        // rather than merge missing sides.
        if (HasFailure())
            return;
        setLoaded(c.repository);
        setMergeChanges(true);
        finish(RunMerge(context, c.repository, false));

        // stored reads row 0, so an empty store must end the test before that.
        ASSERT_FALSE(mergeState().MergeStore.empty());
        const TSectionData &section = stored(c.section);
        EXPECT_FALSE(section.DataBase.empty());
        // The arrays of a section are parallel: one index means the same row in base, result and
        // result pointers. The other tests rely on this when they find a row in one array and read
        // it in another.
        EXPECT_EQ(section.DataResult.size(), section.DataBase.size());
        EXPECT_EQ(section.DataResultPointers.size(), section.DataResult.size());
        const MergeProgress &progress = mergeState().Progress;
        EXPECT_GE(progress.TotalChanges, 1);
        EXPECT_EQ(progress.TotalConflicts, 0);
        // The count shown on the progress screen has to agree with the one kept in the merge
        // state.
        EXPECT_EQ(progressScreens.conflictCounter, 0);
        // No conflict: written at once, without the summary, and ended with success.
        EXPECT_EQ(writes, 1);
        EXPECT_EQ(codes, std::vector<int> { foundation::MergeExit::Merged });
        EXPECT_TRUE(foundation::exitController().outputWritten());
        EXPECT_TRUE(runScreens.summaries.isEmpty());
    }
    // Skipping comes last so that the fixture rows are checked first; a run without the corpus is
    // then reported as skipped instead of passing as complete.
    if (!haveCorpus)
        GTEST_SKIP() << "corpus not found at " VELTRANE_CORPUS_DIR << "; fixture kinds ran";
}

// ---- the ways out ----------------------------------------------------------------------------

TEST_F(MergeRunTest, OneConflictAsksTheSummaryEvenWithMergeChangesAndOnceResolved)
{
    // Both branches renamed help 2, each its own way.
    load(obHelp, kMergeRunFixtures + "Helps_source.xml", kMergeRunFixtures + "Helps_target.xml",
         kSmallProject + "Helps.xml");
    setLoaded(rpHelps);
    setMergeChanges(true);
    // The scripted answer to the summary. It leads to the screens, so finish records no code and
    // calls no writer.
    runScreens.mergeResultsAnswer = MergeResults::ResolveConflicts;
    finish(RunMerge(context, rpHelps, false));
    EXPECT_EQ(mergeState().Progress.TotalConflicts, 1);
    EXPECT_EQ(writes, 0);
    EXPECT_TRUE(codes.empty());
    // The last number agrees with the single conflict counted above.
    EXPECT_EQ(runScreens.summaries, QStringList { QStringLiteral("4 0 1") });
    // The screens were refreshed for the user to resolve it.
    EXPECT_TRUE(contains(runScreens.calls, QStringLiteral("showRepositorySection 29")));
    EXPECT_TRUE(contains(runScreens.calls, QStringLiteral("enableRepositoryButtons 1")));
    EXPECT_TRUE(mergeState().Run.MergeScreensReady);

    // The user takes the source's line: the conflict still counts, so the summary is asked
    // again rather than writing behind the user's back.
    MrgLines base = stored(sHelps).DataBase;
    // Base and result are walked by the same index, and the choice is put into both so the two
    // arrays keep agreeing on the taken side.
    MrgLines result = stored(sHelps).DataResult;
    int taken = 0;
    for (std::size_t i = 0; i < base.size(); ++i) {
        if (base[i].ChangeSide == csBoth) {
            base[i].TakeLine = tlLeft;
            result[i].TakeLine = tlLeft;
            ++taken;
        }
    }
    // Exactly one row is marked csBoth, matching TotalConflicts of 1. Without this check the loop
    // could find nothing and the rest would prove nothing about a resolved conflict.
    ASSERT_EQ(taken, 1);
    // Emptied so that the size checked after ContinueMergeRun counts only the second question.
    runScreens.summaries.clear();
    finish(ContinueMergeRun(context, rpHelps, false));
    EXPECT_EQ(runScreens.summaries.size(), 1);
    // writes was never cleared, so zero covers both the first run and its continuation.
    EXPECT_EQ(writes, 0);
}

// The automatic switch stays off here, so the summary is asked although the inputs give no
// conflict. Each row scripts one answer and checks the write, the exit code and whether the
// screens were laid out.
TEST_F(MergeRunTest, SummaryAnswersDecideWhatFollows)
{
    struct Row
    {
        const char *name;
        int answer;
        bool writerSucceeds;
        int writes;
        // Empty when the run goes on to the screens and so must not end with a code.
        std::optional<int> code;
    };
    // A repository file: write-and-end ends 0 only when written, else 1; other answers go on
    // to the screens.
    const Row rows[] = {
        { "merge, written", MergeResults::Merge, true, 1, foundation::MergeExit::Merged },
        { "merge, write failed", MergeResults::Merge, false, 1,
          foundation::MergeExit::WriteFailed },
        { "resolve conflicts", MergeResults::ResolveConflicts, true, 0, std::nullopt },
        { "view changes", MergeResults::ViewChanges, true, 0, std::nullopt },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        resetAll();
        codes.clear();
        writes = 0;
        runScreens = HeadlessMergeRunScreens {};
        load(obRight, kMergeRunFixtures + "Rights_source.xml", kSmallProject + "Rights.xml",
             kSmallProject + "Rights.xml");
        setLoaded(rpRights);
        runScreens.mergeResultsAnswer = row.answer;
        // resetAll touches only global state, so this fixture member is set for every row;
        // otherwise the failing row would make the later ones fail to write too.
        writerSucceeds = row.writerSucceeds;
        finish(RunMerge(context, rpRights, false));
        // The last two numbers fit these inputs: one change, as the reload test counts for the
        // same files, and no conflict.
        EXPECT_EQ(runScreens.summaries, QStringList { QStringLiteral("5 1 0") });
        EXPECT_EQ(writes, row.writes);
        if (row.code) {
            EXPECT_EQ(codes, std::vector<int> { *row.code });
            EXPECT_EQ(foundation::exitController().outputWritten(), row.writerSucceeds);
            // The layout call separates the two ways out: it is absent when the run wrote and
            // ended, and present when the screens took over.
            EXPECT_FALSE(contains(runScreens.calls, QStringLiteral("initMrgScreenLayout")));
        } else {
            EXPECT_TRUE(codes.empty());
            EXPECT_TRUE(contains(runScreens.calls, QStringLiteral("initMrgScreenLayout")));
        }
    }
}

// The same failure as in the summary test, reached without the summary. For a repository file the
// code is WriteFailed, whereas a program that could not be written ends with NotMerged.
TEST_F(MergeRunTest, AutomaticWriteThatFailsEndsWithTheRepositoryFailureCode)
{
    load(obRight, kMergeRunFixtures + "Rights_source.xml", kSmallProject + "Rights.xml",
         kSmallProject + "Rights.xml");
    setLoaded(rpRights);
    setMergeChanges(true);
    writerSucceeds = false;
    finish(RunMerge(context, rpRights, false));
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(codes, std::vector<int> { foundation::MergeExit::WriteFailed });
    EXPECT_FALSE(foundation::exitController().outputWritten());
}

// The last argument of RunMerge marks the reload. The switch is on and the inputs have no
// conflict, so a first run would write at once; only the reload flag keeps it from doing so.
TEST_F(MergeRunTest, ReloadNeverWritesNorAsksTheSummary)
{
    load(obRight, kMergeRunFixtures + "Rights_source.xml", kSmallProject + "Rights.xml",
         kSmallProject + "Rights.xml");
    setLoaded(rpRights);
    setMergeChanges(true);
    finish(RunMerge(context, rpRights, true));
    EXPECT_EQ(writes, 0);
    EXPECT_TRUE(codes.empty());
    EXPECT_TRUE(runScreens.summaries.isEmpty());
    EXPECT_EQ(mergeState().Progress.TotalChanges, 1);
    // The section's panes were cleared before the merge and shown after it.
    EXPECT_EQ(runScreens.calls.value(0), QStringLiteral("clearSectionTrees 30"));
    EXPECT_TRUE(contains(runScreens.calls, QStringLiteral("showRepositorySection 30")));

    // A reloaded program merge acts on the first run's answer, but a kept write-and-end
    // answer never writes on a reload.
    mergeState().Run.MergeResultsChoice = MergeResults::Merge;
    // Goes straight to the continuation with the choice planted above, and with rpPrograms
    // although a rights file was loaded. The zero writes and empty codes below cover both calls.
    finish(ContinueMergeRun(context, rpPrograms, true));
    EXPECT_EQ(writes, 0);
    EXPECT_TRUE(codes.empty());
    EXPECT_TRUE(contains(runScreens.calls, QStringLiteral("showFirstChangedSectionPage")));
}

// ---- data sources added on both branches -----------------------------------------------------

// The row of the data source with the ISN in the stored data-source lines.
int rowOfDataSource(const MrgLines &aLines, int aISN)
{
    // A blank line stands for an object the side does not have, yet it can still carry an ISN, as
    // the right side built in mergeRow does. Matching on the ISN alone could return such a
    // placeholder.
    for (std::size_t i = 0; i < aLines.size(); ++i)
        if (!aLines[i].BlankLine && aLines[i].FlowISN == aISN)
            return static_cast<int>(i);
    // Callers must check for -1 before using the result as an index.
    return -1;
}

// Source and target are the same file, and both have data source 2. Equal additions are credited
// to the source side, so the row is csLeft and taken from the left, and the run may write without
// asking.
TEST_F(MergeRunTest, IdenticalDataSourcesAddedOnBothBranchesAreOneChange)
{
    load(obDataSource, kMergeRunFixtures + "ds_added.xml", kMergeRunFixtures + "ds_added.xml",
         kMergeRunFixtures + "ds_base.xml");
    setLoaded(rpDataSources);
    setMergeChanges(true);
    finish(RunMerge(context, rpDataSources, false));
    const TSectionData &ds = stored(sDataSources);
    // The row is looked up in the left lines, but its index serves base and result too, since the
    // arrays run in parallel.
    const int row = rowOfDataSource(ds.DataLeft, 2);
    ASSERT_GE(row, 0);
    EXPECT_EQ(ds.DataBase[row].ChangeSide, csLeft);
    EXPECT_EQ(ds.DataResult[row].TakeLine, tlLeft);
    EXPECT_FALSE(ds.DataResult[row].BlankLine);
    EXPECT_EQ(mergeState().Progress.TotalConflicts, 0);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(codes, std::vector<int> { foundation::MergeExit::Merged });
}

// Runs the pair both ways round, because the result must not depend on which branch has the extra
// column. In the first pass the source is ds_added.xml and the target the file with more columns;
// in the second they change places.
TEST_F(MergeRunTest, DifferingDataSourcesAddedOnBothBranchesStayAConflict)
{
    // The target's version has a column more: taking the source's would drop it.
    for (const bool targetHasMore : { true, false }) {
        SCOPED_TRACE(targetHasMore ? "target has more" : "source has more");
        resetAll();
        codes.clear();
        writes = 0;
        runScreens = HeadlessMergeRunScreens {};
        const QString more = kMergeRunFixtures + "ds_added_more_columns.xml";
        const QString fewer = kMergeRunFixtures + "ds_added.xml";
        load(obDataSource, targetHasMore ? fewer : more, targetHasMore ? more : fewer,
             kMergeRunFixtures + "ds_base.xml");
        setLoaded(rpDataSources);
        setMergeChanges(true);
        finish(RunMerge(context, rpDataSources, false));
        const TSectionData &ds = stored(sDataSources);
        const int row = rowOfDataSource(ds.DataLeft, 2);
        ASSERT_GE(row, 0);
        EXPECT_EQ(ds.DataBase[row].ChangeSide, csBoth);
        // tlNone: neither side is chosen for the user. Taking the left by default would silently
        // lose the target's column in the first pass.
        EXPECT_EQ(ds.DataResult[row].TakeLine, tlNone);
        EXPECT_GE(mergeState().Progress.TotalConflicts, 1);
        // The switch is on, yet the conflict prevents the automatic write and the summary is asked
        // instead.
        EXPECT_EQ(writes, 0);
        EXPECT_EQ(runScreens.summaries.size(), 1);
    }
}

// ---- components and aliases -----------------------------------------------------------------

TEST_F(MergeRunTest, AliasesOfBranchesWithoutAncestorAliasesAreAdditions)
{
    load(obComponent, kMergeRunFixtures + "Comps_source.xml",
         kMergeRunFixtures + "Comps_target.xml", kMergeRunFixtures + "Comps_base.xml");
    setLoaded(rpCRR);
    runScreens.mergeResultsAnswer = MergeResults::ViewChanges;
    finish(RunMerge(context, rpCRR, false));
    // Aliases have a section of their own in the store, though they are merged as part of the
    // components repository.
    const TSectionData &aliases = stored(sAliases);
    QStringList taken;
    for (std::size_t i = 0; i < aliases.DataResult.size(); ++i) {
        const TMrgCommon &r = aliases.DataResult[i];
        if (r.BlankLine)
            continue;
        // An alias found on one branch only must not be taken for a change by both, even with no
        // ancestor aliases to compare against.
        EXPECT_NE(aliases.DataBase[i].ChangeSide, csBoth);
        // Written as ISN and taken side, so "1:1" is alias 1 from the left and "2:2" is alias 2
        // from the right.
        taken << QStringLiteral("%1:%2").arg(r.FlowISN).arg(int(r.TakeLine));
    }
    // Sorted so that the check does not depend on the order of the alias rows.
    taken.sort();
    // Alias 1 from the source branch, alias 2 from the target branch.
    EXPECT_EQ(taken, (QStringList { QStringLiteral("1:1"), QStringLiteral("2:2") }));
    EXPECT_EQ(mergeState().Progress.TotalConflicts, 0);
    EXPECT_EQ(mergeState().Progress.TotalChanges, 2);
}

// ---- too complex at start --------------------------------------------------------------------

class TooComplexTest : public MergeRunTest
{
protected:
    // The ISN of the merged program's top task on each side.
    void setTopTasks(int aSource, int aTarget, int aBase)
    {
        // Builds the sides by hand, without files: the check needs only the top task of the
        // current program on each side.
        model::projectStore().Comp_Data.resize(303);
        for (const auto &[slot, isn] :
             { std::pair { LeftProjectSlot, aSource }, std::pair { RightProjectSlot, aTarget },
               std::pair { BaseProjectSlot, aBase } }) {
            model::TComp_Data *side = model::sideData(slot);
            // Two entries so that index 1 exists; CurrentProgramIndex is set to the same index
            // below.
            side->Programs.resize(2);
            side->Programs[1].ISN_2 = isn;
        }
        mergeState().CurrentProgramIndex = 1;
    }
};

// A refusal needs both branches to differ from the base and from each other. With 5, 6 and base 1
// all three differ, so it is refused; with 5, 5 and 1 the branches agree, and with 5, 1 and 1 only
// one of them moved.
TEST_F(TooComplexTest, BothBranchesChangingTheTopTaskDifferentlyAreRefused)
{
    struct Row
    {
        const char *name;
        int source, target, base;
        bool refused;
    };
    const Row rows[] = {
        { "each its own new top task", 5, 6, 1, true },
        { "the same new top task", 5, 5, 1, false },
        { "only the source", 5, 1, 1, false },
        { "only the target", 1, 6, 1, false },
        { "neither", 1, 1, 1, false },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Has to come before setTopTasks, since it clears both the model sides and the current
        // program index.
        resetAll();
        codes.clear();
        paneScreens = HeadlessMergeScreens {};
        setTopTasks(row.source, row.target, row.base);
        // The two functions answer in opposite senses: the first is true when the merge is too
        // complex, the second when it may go on.
        EXPECT_EQ(NewParentTasksInBothBranches(), row.refused);
        EXPECT_EQ(CheckTooComplexToMerge(&paneScreens), !row.refused);
        if (row.refused) {
            // Ends the test if nothing was recorded, as the next check reads the first entry.
            ASSERT_EQ(paneScreens.calls.size(), 1);
            EXPECT_TRUE(paneScreens.calls[0].contains(
                QStringLiteral("Possible new main parent tasks in both branches.")));
        } else {
            EXPECT_TRUE(codes.empty());
            EXPECT_TRUE(paneScreens.calls.isEmpty());
        }
    }
}

TEST_F(TooComplexTest, TakingABranchFileEndsWithSuccessAndTheSwitchSkipsTheCheck)
{
    setTopTasks(5, 6, 1);
    // Scripts the user's choice to take one branch's file instead of merging. The check still
    // returns false, because there is nothing left to merge.
    paneScreens.tooComplexTakesBranch = true;
    EXPECT_FALSE(CheckTooComplexToMerge(&paneScreens));
    // The run that meets it ends with success, the output being the taken branch's file.
    setLoaded(rpPrograms);
    const MergeOutcome outcome = finish(RunMergeOnStart(context));
    EXPECT_EQ(outcome.result, MergeOutcome::Result::TooComplex);
    EXPECT_EQ(codes, std::vector<int> { foundation::MergeExit::Merged });

    // Cleared so that the last check shows the switch case adds no code of its own.
    codes.clear();
    foundation::ParseCommandLine({ QStringLiteral("veltrane"), QStringLiteral("a.xml"),
                                   QStringLiteral("-dbg_ignore_cmplx") });
    // The top tasks are still 5, 6 and 1, which were refused above, so only the switch explains
    // the different answer.
    EXPECT_TRUE(CheckTooComplexToMerge(&paneScreens));
    EXPECT_TRUE(codes.empty());
}

// Here no branch is taken, so the same refusal ends with the TooComplex code instead of success.
TEST_F(TooComplexTest, StartOfARefusedProgramMergesNothing)
{
    setTopTasks(5, 6, 1);
    setLoaded(rpPrograms);
    int merged = 0;
    // Counts its calls and reports success. A count of zero then proves that the run stopped at
    // the check, before any task was merged.
    context.Merge.Tasks.MergeAndShowTask
        = [&](int, int, int, int, int, int, int, bool) { return ++merged > 0; };
    finish(RunMergeOnStart(context));
    EXPECT_EQ(codes, std::vector<int> { foundation::MergeExit::TooComplex });
    EXPECT_EQ(merged, 0);
    EXPECT_EQ(writes, 0);
    EXPECT_TRUE(runScreens.calls.isEmpty());
}

// ---- program files through the task merge --------------------------------------------------

// A task list of the main level and one task, the task's row merged with a change on the
// source branch while the target branch deleted the task.
class ProgramRunTest : public MergeRunTest
{
protected:
    void SetUp() override
    {
        MergeRunTest::SetUp();
        setLoaded(rpPrograms);
        // Stands in for the merge of one task. The unshown call for row 0 also builds the task
        // list, because the run goes through that list afterwards; calls that show a task are only
        // recorded and leave the list alone.
        context.Merge.Tasks.MergeAndShowTask
            = [this](int, int aLeft, int, int, int, int, int aRow, bool aShow) {
                  shown.push_back({ aRow, aLeft, aShow });
                  if (aRow == 0 && !aShow)
                      buildTaskList();
                  return true;
              };
        // Records each call as row:left/right/base, then stores the lines a real merge of that row
        // would leave. The returned rowMerges lets a test report a failed row even though its
        // sections were stored.
        context.Merge.Tasks.MergeTask = [this](int, int aLeft, int, int aRight, int, int aBase,
                                               int aRow) {
            merged << QStringLiteral("%1:%2/%3/%4").arg(aRow).arg(aLeft).arg(aRight).arg(aBase);
            mergeRow(aRow);
            return rowMerges;
        };
    }

    void buildTaskList()
    {
        MrgLines list;
        for (int row = 0; row < 2; ++row) {
            TMrgCommon line;
            line.Level = row;
            TMrgTaskSides &task = line.TaskSides().edit();
            // Row 0 is the main level, with 0 on all sides. Row 1 is task 2 on the left and in the
            // base but 0 on the right, which is how a task deleted by the target appears.
            task.Task_ID_Left = row == 0 ? 0 : 2;
            task.Task_ID_Right = row == 0 ? 0 : 0;
            task.Task_ID_Base = row == 0 ? 0 : 2;
            list.rows().push_back(line);
        }
        mergeState().TaskList = list;
    }

    // Row 0: the Tasks section, whose line 1 the target deleted. Row 1: a changed logic line
    // from the source branch, or none.
    void mergeRow(int aRow)
    {
        if (aRow == 0) {
            MrgLines left, right, base, result;
            for (int i = 0; i < 2; ++i) {
                TMrgCommon line;
                line.Level = i;
                line.FlowISN = i + 1;
                left.rows().push_back(line);
                base.rows().push_back(line);
                TMrgCommon r = line;
                r.BlankLine = i == 1;
                right.rows().push_back(r);
            }
            base[1].RightSideCompare.vMode = QStringLiteral("D");
            base[1].ChangeSide = csRight;
            // Cloned after the deletion is marked, so result and base both carry it.
            result = base.clone();
            // Mind the argument order: the result comes before the base.
            StoreSectionWorkingArrays(sTasks, left, right, MrgPointers {}, result, base);
            return;
        }
        // Nothing is stored for the task, so its row shows no source change and the target's
        // deletion stands unopposed.
        if (!sourceChangedTask)
            return;
        TMrgCommon changed;
        changed.FlowISN = 7;
        changed.vMode = QStringLiteral("C");
        changed.ChangeSide = csLeft;
        changed.TakeLine = tlLeft;
        MrgLines lines;
        lines.rows().push_back(changed);
        // The one changed line serves all four arrays, each given its own clone.
        StoreSectionWorkingArrays(sLogic, lines.clone(), lines.clone(), MrgPointers {},
                                  lines.clone(), lines.clone());
    }

    struct Shown
    {
        int row, left;
        bool show;
    };
    std::vector<Shown> shown;
    QStringList merged;
    bool sourceChangedTask = true;
    // Set to false to imitate a task row whose merge failed.
    bool rowMerges = true;
};

TEST_F(ProgramRunTest, TaskDeletedByTargetAndChangedBySourceIsAConflict)
{
    for (const bool changed : { true, false }) {
        SCOPED_TRACE(changed ? "changed by the source" : "unchanged by the source");
        mergeState().reset();
        codes.clear();
        sourceChangedTask = changed;
        runScreens = HeadlessMergeRunScreens {};
        runScreens.mergeResultsAnswer = MergeResults::ResolveConflicts;
        finish(RunMerge(context, rpPrograms, false));
        // merged is not emptied between the passes, so only its last two entries belong to this
        // one.
        EXPECT_EQ(merged.mid(merged.size() - 2),
                  (QStringList { QStringLiteral("0:0/0/0"), QStringLiteral("1:2/0/2") }));
        const TSectionData &tasks = stored(sTasks);
        ASSERT_EQ(tasks.DataBase.size(), 2u);
        if (changed) {
            // The line began as csRight with a "D" on its right side. The source's change adds a
            // "C" on the left, and the line itself turns into "CC" on both sides with nothing
            // taken.
            EXPECT_EQ(tasks.DataBase[1].vMode, QStringLiteral("CC"));
            EXPECT_EQ(tasks.DataBase[1].ChangeSide, csBoth);
            EXPECT_EQ(tasks.DataBase[1].LeftSideCompare.vMode, QStringLiteral("C"));
            EXPECT_EQ(tasks.DataResult[1].vMode, QStringLiteral("CC"));
            EXPECT_EQ(tasks.DataResult[1].TakeLine, tlNone);
            EXPECT_GE(mergeState().Progress.TotalConflicts, 1);
        } else {
            EXPECT_EQ(tasks.DataBase[1].ChangeSide, csRight);
            EXPECT_NE(tasks.DataBase[1].vMode, QStringLiteral("CC"));
        }
    }
}

TEST_F(ProgramRunTest, ProgramWriteFailureEndsWithTheProgramCodeWhateverTheWay)
{
    sourceChangedTask = false;
    // The automatic write (no conflict) and the summary's write-and-end both end with 2 when
    // nothing was written, and with 0 only when it was.
    for (const bool automatic : { true, false }) {
        for (const bool succeeds : { true, false }) {
            SCOPED_TRACE(std::string(automatic ? "automatic" : "summary")
                         + (succeeds ? ", written" : ", failed"));
            mergeState().reset();
            // The written flag of the previous pass must not carry over, as finish starts from it.
            foundation::exitController().reset();
            codes.clear();
            writes = 0;
            shown.clear();
            writerSucceeds = succeeds;
            // Resetting the merge state also dropped the loaded flag that SetUp had set.
            setLoaded(rpPrograms);
            setMergeChanges(automatic);
            runScreens = HeadlessMergeRunScreens {};
            runScreens.mergeResultsAnswer = MergeResults::Merge;
            finish(RunMerge(context, rpPrograms, false));
            EXPECT_EQ(writes, 1);
            EXPECT_EQ(codes,
                      std::vector<int> { succeeds ? foundation::MergeExit::Merged
                                                  : foundation::MergeExit::NotMerged });
            // The automatic way must not ask the summary, and the other way must.
            EXPECT_EQ(runScreens.summaries.isEmpty(), automatic);
            EXPECT_EQ(foundation::exitController().outputWritten(), succeeds);
        }
    }
}

TEST_F(ProgramRunTest, ResolvingConflictsShowsTheFirstConflictingTask)
{
    runScreens.mergeResultsAnswer = MergeResults::ResolveConflicts;
    finish(RunMerge(context, rpPrograms, false));
    EXPECT_EQ(mergeState().Run.MergeResultsChoice, MergeResults::ResolveConflicts);
    // Guards the front and back reads that follow.
    ASSERT_FALSE(shown.empty());
    // Row 0 merged without showing, then the conflicting task shown.
    EXPECT_EQ(shown.front().row, 0);
    EXPECT_FALSE(shown.front().show);
    // Row is negative when no conflicting task is found; the expected row below then falls back to
    // 0, the main level.
    const FirstConflictTask first = GetFirstConflictTaskIds();
    EXPECT_TRUE(shown.back().show);
    EXPECT_EQ(shown.back().row, first.Row >= 0 ? first.Row : 0);
    EXPECT_TRUE(contains(runScreens.calls, QStringLiteral("showFirstConflictSectionPage")));
}

} // namespace

namespace {

TEST_F(ProgramRunTest, IncompleteTaskMergeIsNeverWritten)
{
    // A task row whose comparison failed: the output would lack its changes.
    sourceChangedTask = false;
    // The switch is on and there is no conflict, so this failed row is the only thing that stands
    // between the run and an automatic write.
    rowMerges = false;
    setMergeChanges(true);
    finish(RunMerge(context, rpPrograms, false));
    EXPECT_TRUE(mergeState().Run.MergeIncomplete);
    EXPECT_EQ(writes, 0);
    // The run still ends, and with the code of a program that was not merged, so a caller cannot
    // take it for success.
    EXPECT_EQ(codes, std::vector<int> { foundation::MergeExit::NotMerged });
    EXPECT_FALSE(foundation::exitController().outputWritten());
}

} // namespace
