// Change and conflict counts, the "Conflicts:" captions, the task summary, navigation between
// changes and conflicts, the user's takes, and the table of section pane controls.
#include "fresh_state.h"
#include "merge/manual_resolution.h"
#include "merge/merge_counts.h"
#include "merge/merge_store.h"
#include "merge/task_merge_driver.h"

#include <QObject>
#include <gtest/gtest.h>

using namespace merge;
using namespace records;

namespace {

// The key goes into FlowISN and stays 0 unless given. In these tests csBoth makes a conflict line,
// csLeft or csRight a one-sided change, and csNone an unchanged line.
TMrgCommon line(TChangeSide side, int key = 0)
{
    TMrgCommon l;
    l.ChangeSide = side;
    l.FlowISN = key;
    return l;
}

// Builds a new row array on each call, so two lines(rows) arguments in one store call give two
// sides that can be edited separately.
MrgLines lines(std::vector<TMrgCommon> rows)
{
    MrgLines result;
    result.rows() = std::move(rows);
    return result;
}

// The pointer array runs parallel to the Result lines. A take writes its TakeLine at the same
// index, so n has to equal the number of Result lines.
MrgPointers pointersFor(std::size_t n)
{
    MrgPointers p;
    p.rows().resize(n);
    return p;
}

// Keys of a side: a distinct text per side so a take shows where the line came from.
TMrgCommon sideLine(const char *text, int key, TChangeSide side = csNone)
{
    TMrgCommon l = line(side, key);
    l.Display_Text = QString::fromLatin1(text);
    return l;
}

// Tests share the global mergeState(), so data put there by storeRow is what the counting, take
// and navigation functions later read. gtest builds a new fixture for each test, but a loop inside
// one test keeps the same screens and has to reset what it checks.
class MergeProgressTest : public FreshStateTest
{
protected:
    // A task row whose section holds the given Base lines (and copies of them on every side).
    void storeRow(int aRow, TSection aSection, const MrgLines &aBase, const MrgLines &aResult = {})
    {
        // An empty aResult means "same as Base", so a row with a truly empty Result cannot be made
        // through this helper. The clone matters because a plain copy of MrgLines shares its rows:
        // without it, an edit to one side would show up in the others.
        MrgLines result = aResult.empty() ? aBase.clone() : aResult;
        // The arguments run Left, Right, pointers, Result, Base. Left and Right start as clones of
        // Base, so a test that needs differing sides edits them afterwards in the store.
        StoreSectionWorkingArrays(aSection, aBase.clone(), aBase.clone(),
                                  pointersFor(result.size()), result, aBase);
        // Saving takes the working sets of all the task's sections at once. Clearing them
        // afterwards keeps this row's section from being saved again under the next row stored.
        SaveTaskRowToStore(aRow);
        ClearTaskWorkingArrays();
    }

    HeadlessResolutionScreens screens;
};

} // namespace

// ---- Counting -------------------------------------------------------------------------------

TEST_F(MergeProgressTest, ConflictsCountPlainLinesAndConnectedPairs)
{
    auto resolved = [](TMrgCommon l) {
        l.ResolvedConflict = true;
        return l;
    };
    // A connected line records its resolution in ConnectedConflictDtls. The line's own
    // ResolvedConflict flag is left alone, so the open count has to look at the details for these
    // lines.
    auto connected = [](bool resolvedPair) {
        TMrgCommon l;
        l.ConnectedConflict = true;
        l.Extras().edit().ConnectedConflictDtls.ResolvedConflict = resolvedPair;
        return l;
    };
    TMrgCommon cc;
    // Marked through vMode alone, with ChangeSide left at its default. The first case reaches 3
    // conflicts just when this mark counts as well as csBoth.
    cc.vMode = QStringLiteral("CC");
    TMrgCommon body = line(csBoth);
    // The line is csBoth and would count by itself; SubConnectedConflict takes it out, because the
    // connected pair it belongs to already stands for the conflict.
    body.SubConnectedConflict = true;

    struct Case
    {
        const char *name;
        std::vector<TMrgCommon> rows;
        int all;
        int open;
    };
    // Connected lines count in pairs, rounded down: 2 lines give 1 conflict and 3 lines still give
    // 1. In the first case three conflicts with one resolved give 3 in all and 2 open.
    const Case cases[] = {
        { "plain conflicts, one resolved", { line(csBoth), resolved(line(csBoth)), cc }, 3, 2 },
        { "changes are no conflicts", { line(csLeft), line(csRight), line(csNone) }, 0, 0 },
        { "two connected lines are one conflict", { connected(false), connected(false) }, 1, 1 },
        { "an odd connected line adds nothing",
          { connected(false), connected(false), connected(false) },
          1,
          1 },
        { "a resolved connected pair is not open", { connected(true), connected(true) }, 1, 0 },
        { "lines of a connected body never count", { body, body }, 0, 0 },
    };
    for (const Case &c : cases) {
        // The second argument chooses the count: false takes in resolved conflicts, true leaves
        // them out.
        EXPECT_EQ(CountConflictsInLines(lines(c.rows), false), c.all) << c.name;
        EXPECT_EQ(CountConflictsInLines(lines(c.rows), true), c.open) << c.name;
    }
}

TEST_F(MergeProgressTest, ConflictLabelShowsOpenAndAllOrHides)
{
    // Six conflicts with two resolved leave 4 open. The flags are set before storing, so the
    // clones on the other sides carry them too.
    std::vector<TMrgCommon> rows(6, line(csBoth));
    rows[0].ResolvedConflict = true;
    rows[1].ResolvedConflict = true;
    storeRow(1, sLogic, lines(rows));

    UpdateConflictsCounters(1, 0, sLogic, screens);
    // The open count comes first and the full count follows in brackets. When the two are equal,
    // as in the 6 and 6 call below, a single number is shown.
    EXPECT_EQ(screens.progress.shownLabels.value("MrgLogicConflictsNo"),
              QStringLiteral("Conflicts: 4 (6)"));

    SetConflictsCountLabel(QStringLiteral("MrgLogicConflictsNo"), 6, 6, screens);
    EXPECT_EQ(screens.progress.shownLabels.value("MrgLogicConflictsNo"),
              QStringLiteral("Conflicts: 6"));
    // With no conflicts at all the label is hidden rather than shown as zero, so its name
    // disappears from shownLabels.
    SetConflictsCountLabel(QStringLiteral("MrgLogicConflictsNo"), 0, 0, screens);
    EXPECT_FALSE(screens.progress.shownLabels.contains("MrgLogicConflictsNo"));

    // A detail window that does not exist has no label to set.
    screens.progress.missingLabels << QStringLiteral("MrgFormDetailsConflictsNo");
    EXPECT_TRUE(GetSectionConflictsLabel(sFormTags, screens).isEmpty());
    EXPECT_EQ(GetSectionConflictsLabel(sFormItems, screens.progress).isEmpty(), true);
    // No missing label was registered for this section; it gives an empty name because it has no
    // conflicts label of its own.
    EXPECT_TRUE(GetSectionConflictsLabel(sTaskStructure, screens).isEmpty());
}

TEST_F(MergeProgressTest, TaskSummaryListsChangedNewAndDeletedTasksOnly)
{
    // Rows: 0 main level with a conflict and a change, 1 unchanged, 2 added, 3 deleted.
    MrgLines &tasks = mergeState().TaskList;
    // Rows 2 and 3 get no stored sections. Their place in the summary comes from the "A" and "D"
    // marks on the task list alone.
    tasks.rows().resize(4);
    tasks[0].Task().edit().TaskName = QStringLiteral("Main");
    tasks[2].vMode = QStringLiteral("A");
    tasks[3].vMode = QStringLiteral("D");
    for (std::size_t i = 0; i < 4; ++i)
        tasks[i].Program_ID = 7;
    storeRow(0, sLogic, lines({ line(csBoth), line(csLeft), line(csNone) }));
    storeRow(1, sLogic, lines({ line(csNone) }));

    CountChangesByTask(1, &screens);
    const MergeProgress &p = mergeState().Progress;
    // Row 1 is unchanged and gets no entry, so summary positions are not task rows: entry 1
    // describes task row 2. The assertion stops the test here if the size is wrong, before the
    // entries are indexed.
    ASSERT_EQ(p.ChangeByTask.size(), 3u);
    EXPECT_EQ(p.ChangeByTask[0].TaskName, QStringLiteral("Main"));
    EXPECT_EQ(p.ChangeByTask[0].ConflictsNo, 1);
    EXPECT_EQ(p.ChangeByTask[0].ChangesNo, 1);
    EXPECT_TRUE(p.ChangeByTask[1].NewTask);
    EXPECT_EQ(p.ChangeByTask[1].TaskIdx, 2);
    EXPECT_TRUE(p.ChangeByTask[2].DeletedTask);
    // The three changes are the one-sided line of row 0, the added task and the deleted task. The
    // csBoth line is counted under conflicts instead.
    EXPECT_EQ(p.TotalChanges, 3);
    EXPECT_EQ(p.TotalConflicts, 1);
    EXPECT_EQ(screens.progress.conflictCounter, 1);
    // The count is also written back to the task's own line in the task list, in its Extras part.
    EXPECT_EQ(tasks[0].Extras()->NoOfConflictsInTasks, 1);

    // The colour is looked up by program id and task row. Row 1 of program 7 and the unknown
    // program 8 have no summary entry, and both come out as unchanged.
    EXPECT_EQ(GetTaskStatusColor(7, 0), TaskWithConflictsColor);
    EXPECT_EQ(GetTaskStatusColor(7, 1), TaskUnchangedColor);
    EXPECT_EQ(GetTaskStatusColor(8, 0), TaskUnchangedColor);
}

TEST_F(MergeProgressTest, DataSourceWithTwoColumnConflictsCountsTwo)
{
    // Entry 0 holds the data source's details; the columns section has two conflicts.
    StoreSectionWorkingArrays(sDataSourcesColumns, lines({ line(csBoth), line(csBoth) }),
                              lines({ line(csBoth), line(csBoth) }), pointersFor(2),
                              lines({ line(csNone), line(csNone) }),
                              lines({ line(csBoth), line(csBoth) }));
    KeepDataSourceDetailsInStore(0, 1, 1, 1);
    SeparateDataSourceDetailWorkingSets();
    // Sections is indexed by TSection, so the entry needs its full length before a section such as
    // sDataSources is looked up in it.
    mergeState().MergeStore[0].Sections.resize(SectionListLength);
    // The count is asked for the data source list, yet the 2 comes from the columns: conflicts in
    // an object's details are added to the object's own section.
    EXPECT_EQ(UpdateSectionConflictsCount(0, 0, sDataSources, false), 2);
    EXPECT_EQ(CountStoreConflicts(-1), 2);
}

// ---- Store-wide tests and the user's takes ----------------------------------------------------

TEST_F(MergeProgressTest, TakesResolveAndBaseReopensAConflict)
{
    // Base and Result get different texts under the same key 5, so each check below can tell which
    // side a line was taken from.
    storeRow(1, sExpressions, lines({ sideLine("base", 5, csBoth) }),
             lines({ sideLine("result", 5, csBoth) }));
    // Give the sides their own texts.
    GetMrgTaskSectionData(1, 0, sExpressions, msLeft)[0].Display_Text = QStringLiteral("left");
    GetMrgTaskSectionData(1, 0, sExpressions, msRight)[0].Display_Text = QStringLiteral("right");
    // This copy shares its rows with the store, so the writes to result[0] reach the stored Result
    // line. The NodePointer check after the take depends on that.
    MrgLines result = GetMrgTaskSectionData(1, 0, sExpressions, msResult);
    result[0].Seq = 9;
    int node = 0;
    result[0].NodePointer = &node;
    EXPECT_FALSE(AllConflictsResolved());
    EXPECT_EQ(FindFirstConflictOrChangeTask(), 1);

    // A take replaces the Result line's content with the chosen side's but keeps its NodePointer.
    // ChangeSide stays csBoth as well: the decision is recorded in TakeLine, in the pointer at the
    // same index and in ResolvedConflict on the Base line, not by removing the conflict mark.
    TakeMrgLine(1, 0, sExpressions, tlLeft, 0, screens);
    MrgLines base = GetMrgTaskSectionData(1, 0, sExpressions, msBase);
    result = GetMrgTaskSectionData(1, 0, sExpressions, msResult);
    EXPECT_EQ(result[0].Display_Text, QStringLiteral("left"));
    EXPECT_EQ(result[0].NodePointer, &node);
    EXPECT_EQ(result[0].ChangeSide, csBoth);
    EXPECT_EQ(result[0].TakeLine, tlLeft);
    EXPECT_TRUE(base[0].ResolvedConflict);
    EXPECT_EQ(GetMrgResultPointers(1, 0, sExpressions)[0].TakeLine, tlLeft);
    EXPECT_TRUE(AllConflictsResolved());
    EXPECT_TRUE(IsMergeChangedByUser());

    // Base keeps the conflict open for the store-wide test but counts as taken for a detail
    // window's test.
    TakeMrgLine(1, 0, sExpressions, tlBase, 0, screens);
    base = GetMrgTaskSectionData(1, 0, sExpressions, msBase);
    EXPECT_FALSE(base[0].ResolvedConflict);
    EXPECT_EQ(GetMrgTaskSectionData(1, 0, sExpressions, msResult)[0].Display_Text,
              QStringLiteral("base"));
    EXPECT_FALSE(AllConflictsResolved());

    // Out of range and no-take requests change nothing.
    TakeMrgLine(1, 0, sExpressions, tlLeft, 3, screens);
    TakeMrgLine(1, 0, sExpressions, tlNone, 0, screens);
    EXPECT_EQ(GetMrgTaskSectionData(1, 0, sExpressions, msResult)[0].Display_Text,
              QStringLiteral("base"));
}

// A take is recorded under the task row shown, whatever task id its Left line carries: a filler
// carries 0, and a task's id on the source branch is not its row once the target branch added a
// task before it. The writer reads the user's takes of a row only where the row has a record.
TEST_F(MergeProgressTest, ATakeIsRecordedUnderTheRowShown)
{
    for (const int leftTaskID : { 0, 1 }) {
        SCOPED_TRACE(leftTaskID);
        // Without the reset, the record made in the first pass would still be there and
        // HasChangedResult would hold in the second pass whatever the take did.
        mergeState().reset();
        TMrgCommon filler = sideLine("filler", 0);
        filler.BlankLine = true;
        // Neither 0 nor 1 is the shown row 3, so a record filed under the Left line's Task_ID
        // would not be found by the checks below.
        filler.Task_ID = leftTaskID;
        storeRow(3, sExpressions, lines({ sideLine("base", 5, csBoth) }),
                 lines({ sideLine("result", 5, csBoth) }));
        GetMrgTaskSectionData(3, 0, sExpressions, msLeft)[0] = filler;
        TakeMrgLine(3, 0, sExpressions, tlRight, 0, screens);
        EXPECT_TRUE(HasChangedResult(3, 0, sExpressions));
        ASSERT_EQ(GetChangedResultPointers(3, 0, sExpressions).size(), 1u);
        EXPECT_EQ(GetChangedResultPointers(3, 0, sExpressions)[0].TakeLine, tlRight);
    }
}

TEST_F(MergeProgressTest, ConnectedLogicTakeCopiesTheUnitAndDecidesItsCounterpart)
{
    // Left has the unit (header + 2 operations) at rows 0-2, Right has it at rows 3-5.
    auto op = [](const char *text, bool header = false) {
        TMrgCommon l = sideLine(text, 1);
        l.Logic().edit().OpType = header ? otNone : otUpdate;
        l.Logic().edit().LogicUnitHeader = header;
        return l;
    };
    TMrgCommon filler;
    filler.BlankLine = true;
    std::vector<TMrgCommon> left { op("L-head", true), op("L1"), op("L2"), filler, filler, filler };
    std::vector<TMrgCommon> right {
        filler, filler, filler, op("R-head", true), op("R1"), op("R2")
    };
    // This index links the two copies of the unit: from Left's first line at row 0 the take finds
    // the Right copy starting at row 3.
    left[0].Extras().edit().ConnectedConflictDtls.ConnectedConflictRightIdx = 3;
    left[0].Logic().edit().OpType = otUpdate; // the unit's first line carries an operation
    std::vector<TMrgCommon> base(6, filler);
    // Base carries the connected mark for the first line while Result's is explicitly false, so
    // the take cannot rely on Result to recognise a connected conflict.
    base[0].ConnectedConflict = true;
    std::vector<TMrgCommon> result(6, filler);
    result[0].ConnectedConflict = false;
    StoreSectionWorkingArrays(sLogic, lines(left), lines(right), pointersFor(6), lines(result),
                              lines(base));
    SaveTaskRowToStore(1);
    ClearTaskWorkingArrays();

    // One take on row 0 carries the whole unit: rows 1 and 2 of Left follow into Result, and the
    // unit ends before the filler at row 3.
    TakeMrgLine(1, 0, sLogic, tlLeft, 0, screens);
    const MrgLines r = GetMrgTaskSectionData(1, 0, sLogic, msResult);
    const MrgLines b = GetMrgTaskSectionData(1, 0, sLogic, msBase);
    EXPECT_EQ(r[1].Display_Text, QStringLiteral("L1"));
    EXPECT_EQ(r[2].Display_Text, QStringLiteral("L2"));
    EXPECT_TRUE(r[1].Extras()->ConnectedConflictDtls.AcceptedConflict);
    EXPECT_EQ(b[1].TakeLine, tlLeft);
    // The counterpart at the Right side's index: resolved, not accepted, and left undecided in
    // Base.
    EXPECT_TRUE(r[3].Extras()->ConnectedConflictDtls.ResolvedConflict);
    EXPECT_FALSE(r[3].Extras()->ConnectedConflictDtls.AcceptedConflict);
    EXPECT_EQ(b[3].TakeLine, tlNone);
    EXPECT_TRUE(b[0].Extras()->ConnectedConflictDtls.ResolvedConflict);
}

TEST_F(MergeProgressTest, DataSourceTakeResolvesItsDetailConflicts)
{
    for (bool xml : { false, true }) {
        mergeState().reset();
        // The fixture's screens outlive mergeState().reset(). The message from the first pass
        // would otherwise remain and fail the XML pass, which expects none.
        screens.messages.clear();
        // The data-source list with one line, and its column details with two conflicts.
        TMrgCommon ds = sideLine("DS", 3, csBoth);
        ds.DataSource_IsXML = xml;
        StoreSectionWorkingArrays(sDataSources, lines({ ds }), lines({ ds }), pointersFor(1),
                                  lines({ ds }), lines({ ds }));
        StoreSectionWorkingArrays(sDataSourcesColumns,
                                  lines({ sideLine("c1", 1, csBoth), sideLine("c2", 2, csBoth) }),
                                  lines({ sideLine("c1", 1, csBoth), sideLine("c2", 2, csBoth) }),
                                  pointersFor(2), lines({ line(csBoth, 1), line(csBoth, 2) }),
                                  lines({ line(csBoth, 1), line(csBoth, 2) }));
        // The three 3s repeat the key given to ds, tying the stored column details to that data
        // source on each side.
        KeepDataSourceDetailsInStore(0, 3, 3, 3);
        SeparateDataSourceDetailWorkingSets();
        mergeState().MergeStore[0].Sections.resize(SectionListLength);
        // The list section is put into store entry 0 by hand. Each side gets its own lines() call,
        // so a take that writes one side leaves the others as they were.
        mergeState().MergeStore[0].Sections[sDataSources].DataLeft = lines({ ds });
        mergeState().MergeStore[0].Sections[sDataSources].DataRight = lines({ ds });
        mergeState().MergeStore[0].Sections[sDataSources].DataBase = lines({ ds });
        mergeState().MergeStore[0].Sections[sDataSources].DataResult = lines({ ds });

        // A take on the object's line is passed down to its details: both column conflicts become
        // tlRight. The XML flag changes just the message, not the resolution.
        ResolveDetailsConflicts({ TMrgTakeBtnTV { sDataSources, 0, 0 } }, 0, tlRight, screens);
        const MrgLines columns = GetMrgTaskSectionData(0, 0, sDataSourcesColumns, msBase);
        ASSERT_EQ(columns.size(), 2u);
        EXPECT_EQ(columns[0].TakeLine, tlRight);
        EXPECT_EQ(columns[1].TakeLine, tlRight);
        if (xml)
            EXPECT_TRUE(screens.messages.isEmpty());
        else
            EXPECT_EQ(screens.messages, QStringList { "Resolved Conflicts in details: 2" });
    }
}

TEST_F(MergeProgressTest, TaskStructureTakeFromRightClearsBothSideMarks)
{
    MrgLines &tasks = mergeState().TaskList;
    tasks.rows().resize(2);
    tasks[1].LeftSideCompare.vMode = QStringLiteral("C");
    tasks[1].RightSideCompare.vMode = QStringLiteral("D");
    storeRow(1, sTasks, lines({ sideLine("t0", 1), sideLine("t1", 2, csBoth) }));
    TakeMrgLine(1, 0, sTasks, tlRight, 1, screens);
    EXPECT_EQ(tasks[1].TakeLine, tlRight);
    EXPECT_EQ(tasks[1].vMode, QStringLiteral("C"));
    EXPECT_TRUE(tasks[1].LeftSideCompare.vMode.isEmpty());
    EXPECT_TRUE(tasks[1].RightSideCompare.vMode.isEmpty());
    EXPECT_TRUE(screens.calls.contains("refreshTaskStructureTree"));
}

// ---- Sections with conflicts and navigation ---------------------------------------------------

TEST_F(MergeProgressTest, SectionSetsAndOneSidedTask)
{
    // Saving a task row saves every task section's working set at once.
    StoreSectionWorkingArrays(sEvents, {}, {}, {}, {}, lines({ line(csLeft) }));
    storeRow(1, sLogic, lines({ line(csBoth) }));
    GetSectionsWithConflicts(1, 0, sAll, sLogic, false);
    const MergeProgress &p = mergeState().Progress;
    EXPECT_TRUE(p.SectionsWithConflicts.test(sLogic));
    EXPECT_FALSE(p.SectionsWithChanges.test(sLogic));
    EXPECT_TRUE(p.SectionsWithChanges.test(sEvents));

    // With true as the last argument both sets come out empty although the logic conflict is still
    // stored. The set found by the call before is kept in PreviousSectionsWithConflicts.
    GetSectionsWithConflicts(1, 0, sLogic, sLogic, true);
    EXPECT_TRUE(p.SectionsWithConflicts.none());
    EXPECT_TRUE(p.SectionsWithChanges.none());
    EXPECT_TRUE(p.PreviousSectionsWithConflicts.test(sLogic));
}

TEST_F(MergeProgressTest, NavigationMovesBetweenStops)
{
    // Navigation stops are built from Result, the one array filled here. Conflicts stand at
    // indexes 1 and 3, changes at 2 and 4.
    StoreSectionWorkingArrays(
        sLogic, {}, {}, {},
        lines({ line(csNone), line(csBoth), line(csLeft), line(csBoth), line(csRight) }), {});
    FillChangesAndConflictsIndexes();
    ASSERT_EQ(GetNavigationDetails(sLogic).ListOfConflicts.size(), 2u);
    ASSERT_EQ(GetNavigationDetails(sLogic).ListOfChanges.size(), 2u);
    screens.progress.active = sLogic;

    struct Case
    {
        const char *name;
        int kind;
        bool forward;
        int selected;
        int expected;
    };
    // Kind 1 steps through conflicts and kind 0 through changes; -1 means there was nowhere to go.
    // From selection 1 the next conflict is 3, while the previous change gives -1 because the
    // first change is at 2.
    const Case cases[] = {
        { "next with nothing selected goes to the first", 1, true, -1, 1 },
        { "prev with nothing selected does nothing", 1, false, -1, -1 },
        { "next after a selection", 1, true, 1, 3 },
        { "next on the last conflict stays", 1, true, 3, -1 },
        { "prev from the last", 1, false, 3, 1 },
        { "next change from the top", 0, true, 0, 2 },
        { "prev change before the first does nothing", 0, false, 1, -1 },
    };
    for (const Case &c : cases) {
        screens.progress.selectedLine = c.selected;
        EXPECT_EQ(GoToChangeOrConflict(c.kind, c.forward, screens), c.expected) << c.name;
    }
    // A section whose Result is empty now has no stops left from before.
    StoreSectionWorkingArrays(sLogic, {}, {}, {}, {}, {});
    FillChangesAndConflictsIndexes();
    EXPECT_TRUE(GetNavigationDetails(sLogic).ListOfConflicts.empty());
    screens.progress.selectedLine = -1;
    EXPECT_EQ(GoToChangeOrConflict(1, true, screens), -1);
}

TEST_F(MergeProgressTest, ARecountFollowsTheTakesOfTheShownTask)
{
    // Task row 1: a logic conflict, an expressions conflict and a one-sided events change.
    storeRow(0, sTasks, lines({ line(csNone), line(csNone) }));
    // Base and Result carry the given sides while both branches stay csNone, so the recount has to
    // take its marks from Base or Result.
    const auto put = [](TSection aSection, std::vector<TChangeSide> aSides) {
        std::vector<TMrgCommon> base;
        for (TChangeSide side : aSides)
            base.push_back(line(side));
        const std::vector<TMrgCommon> branch(aSides.size(), line(csNone));
        StoreSectionWorkingArrays(aSection, lines(branch), lines(branch),
                                  pointersFor(aSides.size()), lines(base), lines(base));
    };
    put(sLogic, { csNone, csBoth, csLeft });
    put(sExpressions, { csBoth });
    put(sEvents, { csRight });
    SaveTaskRowToStore(1);
    mergeState().TaskList.rows() = { line(csNone), line(csNone) };
    const MergeProgress &p = mergeState().Progress;
    RecountScope scope;
    scope.Program = true;
    scope.ShownRow = 1;
    scope.Active = sLogic;
    // The task is loaded once, before the steps. The takes below must show up in the navigation
    // stops without another load.
    LoadTaskFromMrgStore(1, nullptr);

    struct Step
    {
        const char *name;
        TSection section; // the take's section, sNA for none
        int line;
        TMrgTakeLine take;
        int open;
        bool logicConflict;
        bool logicChange;
        std::vector<int> logicConflictStops;
    };
    // The steps build on one another, so their order matters: open conflicts go 2, 2, 1, 0. Logic
    // has a one-sided line from the start, yet it is listed under changes only once its conflict
    // is decided, since a page with an open conflict is listed under conflicts alone.
    const Step steps[] = {
        { "as merged", sNA, 0, tlNone, 2, true, false, { 1 } },
        // Taking the ancestor decides nothing.
        { "the ancestor taken", sLogic, 1, tlBase, 2, true, false, { 1 } },
        // A decided conflict leaves the conflicts and is a change of its page from then on.
        { "the source taken", sLogic, 1, tlLeft, 1, false, true, {} },
        { "the other page's conflict taken", sExpressions, 0, tlRight, 0, false, true, {} },
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        if (step.section != sNA)
            TakeMrgLine(1, 0, step.section, step.take, step.line, screens);
        RecountMerge(scope, &screens.progress);
        // The total includes decided conflicts and stays 2 through all the steps; a take lowers
        // just the open count.
        EXPECT_EQ(p.TotalConflicts, 2);
        EXPECT_EQ(p.OpenConflicts, step.open);
        ASSERT_EQ(p.ChangeByTask.size(), 1u);
        EXPECT_EQ(p.ChangeByTask[0].OpenConflictsNo, step.open);
        EXPECT_EQ(GetTaskStatusColor(0, 1),
                  step.open > 0 ? TaskWithConflictsColor : TaskWithChangesColor);
        EXPECT_EQ(p.SectionsWithConflicts.test(sLogic), step.logicConflict);
        EXPECT_EQ(p.SectionsWithChanges.test(sLogic), step.logicChange);
        EXPECT_TRUE(p.SectionsWithChanges.test(sEvents));
        std::vector<int> stops;
        const TMrgChangeDetails details = GetNavigationDetails(sLogic);
        for (const TMrgChangeIndexDetail &d : details.ListOfConflicts)
            stops.push_back(d.IdxToData);
        EXPECT_EQ(stops, step.logicConflictStops);
        // The full count is shown in brackets once it differs from the open one. At the last step
        // the label reads 0 (2) rather than being hidden, because the total is not zero.
        EXPECT_EQ(screens.progress.shownLabels.value("MrgTotalConflictsNo"),
                  step.open == 2 ? QStringLiteral("Conflicts in Program: 2")
                                 : QStringLiteral("Conflicts in Program: %1 (2)").arg(step.open));
    }
}

TEST_F(MergeProgressTest, AnObjectShowsTheSideItsDetailWindowTookForEveryConflict)
{
    const auto taken = [](TMrgTakeLine aTake, TChangeSide aSide = csBoth) {
        TMrgCommon l = line(aSide);
        l.TakeLine = aTake;
        return l;
    };
    struct Case
    {
        const char *name;
        std::vector<TMrgCommon> columns;
        TMrgTakeLine side;
    };
    // Conflict lines alone decide the side. In the second case the untaken csLeft line does not
    // spoil tlLeft, and in the last the taken csLeft line does not make up for the open conflict.
    const Case cases[] = {
        { "every conflict from the target", { taken(tlRight), taken(tlRight) }, tlRight },
        { "every conflict from the source", { taken(tlLeft), taken(tlNone, csLeft) }, tlLeft },
        { "both sides taken", { taken(tlLeft), taken(tlRight) }, tlNone },
        { "nothing decided", { taken(tlNone), taken(tlLeft, csLeft) }, tlNone },
    };
    for (const Case &c : cases) {
        // Both the working sets and the store are emptied, so the details kept for the previous
        // case cannot be found under the same ids.
        ClearTaskWorkingArrays();
        mergeState().MergeStore.clear();
        StoreSectionWorkingArrays(sDataSourcesColumns, lines(c.columns), lines(c.columns),
                                  pointersFor(c.columns.size()), lines(c.columns),
                                  lines(c.columns));
        KeepDataSourceDetailsInStore(0, 1, 1, 1);
        SeparateDataSourceDetailWorkingSets();
        EXPECT_EQ(DetailsTakenSide(sDataSources, 0, 0), c.side) << c.name;
    }
}
