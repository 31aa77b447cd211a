/*
 * Exercises the steps of the task merge on small hand-made line lists, without screens or program
 * files. Most tests build MrgLines with flows() or levels(), call one function and read the marks,
 * sizes or order it leaves in the same lists. The questions about tasks and the merge of a whole
 * row take only a row number: they work on shared state, the TaskList of mergeState() and the
 * arrays from WorkingSet(), so a test has to fill these before the call. For whole rows,
 * mergeRow() swaps the form merge and the argument builder for counters, which show how far the
 * merge of that row went.
 */
#include "fresh_state.h"
#include "merge/merge_store.h"
#include "merge/task_merge.h"

#include <gtest/gtest.h>

#include <vector>

using namespace merge;
using namespace records;

namespace {

// Only Level is set, so every other field keeps its default and the level tests depend on nothing
// else.
MrgLines levels(std::initializer_list<int> aLevels)
{
    MrgLines result;
    for (int level : aLevels) {
        TMrgCommon line;
        line.Level = level;
        result.rows().push_back(line);
    }
    return result;
}

std::vector<int> levelsOf(const MrgLines &aLines)
{
    std::vector<int> result;
    for (const TMrgCommon &line : aLines)
        result.push_back(line.Level);
    return result;
}

// Lines with the given FlowISNs; 0 makes a blank filler.
MrgLines flows(std::initializer_list<int> aKeys)
{
    MrgLines result;
    for (int key : aKeys) {
        TMrgCommon line;
        line.FlowISN = key;
        // Key 0 gives a line both FlowISN 0 and the blank flag, so flows({ 0, 7, 0, 9 }) has
        // fillers at 0 and 2 and real lines at 1 and 3.
        line.BlankLine = key == 0;
        result.rows().push_back(line);
    }
    return result;
}

// The three missing flags say where the task does not exist, the reverse of what TaskExistsOnSide
// answers. A task added on Left is therefore mode "A" with Right and Base missing, and one deleted
// on Left is "D" with only Left missing.
TMrgCommon taskRow(const QString &aMode, bool aBlank, bool aMissingLeft, bool aMissingRight,
                   bool aMissingBase)
{
    TMrgCommon line;
    line.vMode = aMode;
    line.BlankLine = aBlank;
    line.TaskSides().edit().Task_BlankLines_Left = aMissingLeft;
    line.TaskSides().edit().Task_BlankLines_Right = aMissingRight;
    line.TaskSides().edit().Task_BlankLines_Base = aMissingBase;
    return line;
}

// Adds nothing of its own to FreshStateTest. The tests address TaskList by fixed row numbers, so
// each one relies on starting with an empty list.
class TaskMergeTest : public FreshStateTest
{
};

} // namespace

TEST_F(TaskMergeTest, TaskListQuestionsAreAnsweredWithoutScreens)
{
    // A reference to the shared list, since the functions asked below receive a row number and no
    // list. The order of the pushes fixes the numbers 0 to 4.
    MrgLines &tasks = mergeState().TaskList;
    tasks.rows().push_back(taskRow(QString(), false, false, false, false)); // row 0
    tasks.rows().push_back(taskRow(QString(), false, false, false, false)); // on all sides
    tasks.rows().push_back(taskRow(QStringLiteral("A"), false, false, true, true)); // added Left
    tasks.rows().push_back(taskRow(QStringLiteral("D"), false, true, false, false)); // deleted
    tasks.rows().push_back(taskRow(QString(), true, false, false, false)); // blank filler

    EXPECT_FALSE(IsTaskAddedOrDeleted(0));
    EXPECT_FALSE(IsTaskAddedOrDeleted(1));
    // Rows 2 and 3 count by their modes "A" and "D". The filler in row 4 counts too although its
    // mode is empty, while row 9, past the end of the five rows, gives false.
    EXPECT_TRUE(IsTaskAddedOrDeleted(2));
    EXPECT_TRUE(IsTaskAddedOrDeleted(3));
    EXPECT_TRUE(IsTaskAddedOrDeleted(4));
    EXPECT_FALSE(IsTaskAddedOrDeleted(9));

    EXPECT_TRUE(IsTaskListLineAdded(2));
    EXPECT_FALSE(IsTaskListLineAdded(3));
    EXPECT_TRUE(IsTaskListLineBlank(4));
    EXPECT_FALSE(IsTaskListLineBlank(2));

    // Sides are numbered 1 for Left, 2 for Right and 3 for Base. Row 2 lacks Right and Base, so
    // only side 1 has it; row 3 lacks Left, so side 1 fails and side 3 holds.
    EXPECT_TRUE(TaskExistsOnSide(2, 1));
    EXPECT_FALSE(TaskExistsOnSide(2, 2));
    EXPECT_FALSE(TaskExistsOnSide(2, 3));
    EXPECT_FALSE(TaskExistsOnSide(3, 1));
    EXPECT_TRUE(TaskExistsOnSide(3, 3));
    // Row 0 is the program's main level: on every side whatever its line says.
    tasks[0].TaskSides().edit().Task_BlankLines_Base = true;
    EXPECT_TRUE(TaskExistsOnSide(0, 3));

    tasks[1].TakeLine = tlRight;
    EXPECT_TRUE(IsTaskTakenFromSide(1, tlRight));
    EXPECT_FALSE(IsTaskTakenFromSide(1, tlLeft));
    // Row 7 does not exist. The answer is false even for tlNone, so a row outside the list is not
    // mistaken for one with no side taken.
    EXPECT_FALSE(IsTaskTakenFromSide(7, tlNone));
}

TEST_F(TaskMergeTest, DataViewIsEmptyUnlessLineZeroNamesASourceOrAnotherLineIsReal)
{
    struct Case
    {
        const char *column4;
        bool empty;
    };
    // Column4 has to read as a number above zero to name a source: "5" makes the section count as
    // filled, while "0", "abc" and "-3" leave it empty.
    for (const Case &c : { Case { "0", true }, Case { "abc", true }, Case { "", true },
                           Case { "5", false }, Case { "-3", true } }) {
        MrgLines lines = flows({ 1, 0 });
        lines[0].DataView().edit().Columns.Column4 = QString::fromLatin1(c.column4);
        EXPECT_EQ(IsSectionEmpty(sDataView, lines), c.empty) << "Column4 " << c.column4;
    }
    // A real line after line 0 counts whatever line 0 says.
    MrgLines withColumn = flows({ 1, 2 });
    EXPECT_FALSE(IsSectionEmpty(sDataView, withColumn));
    EXPECT_TRUE(IsSectionEmpty(sDataView, MrgLines()));
}

TEST_F(TaskMergeTest, OtherSectionsAreEmptyByTheirOwnRule)
{
    EXPECT_TRUE(IsSectionEmpty(sFormItems, flows({ 0, 0 })));
    // One real line is enough, even behind a filler.
    EXPECT_FALSE(IsSectionEmpty(sFormItems, flows({ 0, 4 })));
    EXPECT_TRUE(IsSectionEmpty(sDataSources, flows({ 0 })));
    // Fillers alone do not empty an argument list or a logic section.
    EXPECT_FALSE(IsSectionEmpty(sArguments, flows({ 0 })));
    EXPECT_FALSE(IsSectionEmpty(sLogic, flows({ 0 })));
    EXPECT_TRUE(IsSectionEmpty(sArguments, MrgLines()));
}

TEST_F(TaskMergeTest, LevelsNeverJumpMoreThanOneDeeper)
{
    struct Case
    {
        std::vector<int> in;
        std::vector<int> out;
    };
    const std::vector<Case> cases = {
        { { 0, 3, 5, 1 }, { 0, 1, 2, 1 } },
        { { 2, 4 }, { 2, 3 } },
        { { 1, 2, 3, 0, 0 }, { 1, 2, 3, 0, 0 } },
        { { 5 }, { 5 } },
    };
    for (const Case &c : cases) {
        // The list is filled by hand because levels() takes an initializer_list, which cannot be
        // made from the vector in the case.
        MrgLines lines;
        for (int level : c.in) {
            TMrgCommon line;
            line.Level = level;
            lines.rows().push_back(line);
        }
        // Each line is held to one more than the corrected level before it, not the original one:
        // in 0, 3, 5, 1 the 3 becomes 1, the 5 then becomes 2, and the final 1 stays because going
        // up is not limited. The first line has nothing before it and keeps its level, as 2 and 5
        // show.
        NormalizeLineLevels(lines);
        EXPECT_EQ(levelsOf(lines), c.out);
    }
}

TEST_F(TaskMergeTest, TaskLineLevelsAreNormalizedOnTheChosenSidesOnly)
{
    SectionArrays *tasks = WorkingSet(sTasks);
    // Stops the test here on a null pointer, before the lines below go through it.
    ASSERT_NE(tasks, nullptr);
    tasks->Left = levels({ 0, 3 });
    tasks->Right = levels({ 0, 3 });
    tasks->Base = levels({ 0, 3 });
    tasks->Result = levels({ 0, 3 });
    // Only Right may change; Left, with the same jump from 0 to 3, shows that the side argument is
    // respected.
    NormalizeTaskLineLevels(msRight);
    EXPECT_EQ(levelsOf(tasks->Right), (std::vector<int> { 0, 1 }));
    EXPECT_EQ(levelsOf(tasks->Left), (std::vector<int> { 0, 3 }));
    NormalizeTaskLineLevels(msAll);
    for (const MrgLines *lines : { &tasks->Left, &tasks->Base, &tasks->Result })
        EXPECT_EQ(levelsOf(*lines), (std::vector<int> { 0, 1 }));
}

TEST_F(TaskMergeTest, BlankLinesAreCountedAndRemovedInOrder)
{
    MrgLines lines = flows({ 0, 7, 0, 9 });
    EXPECT_EQ(CountBlankLines(lines), 2);
    RemoveBlankMrgLines(lines);
    // An assertion that ends the test, because the checks below index both lines.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].FlowISN, 7);
    EXPECT_EQ(lines[1].FlowISN, 9);
}

TEST_F(TaskMergeTest, AReplacedSingleFormCollapsesToOneLinePerSide)
{
    // The ancestor's form 1 was replaced by form 2 on both branches.
    MrgLines left = flows({ 0, 2 });
    MrgLines right = flows({ 0, 2 });
    MrgLines base = flows({ 1, 0 });
    // The state before the collapse is two rows: form 1 deleted in row 0, form 2 added in row 1.
    base[0].vMode = QStringLiteral("D");
    base[0].vMode_toShow = QStringLiteral("D");
    // The branches lose their filler in front and Base the one behind it, so form 2 ends up facing
    // form 1 in a single row. That row is then a change: "C" on both branches, with the deletion
    // mark gone from Base's vMode but kept in vMode_toShow.
    CollapseReplacedFormLines(left, right, base);
    ASSERT_EQ(left.size(), 1u);
    ASSERT_EQ(right.size(), 1u);
    ASSERT_EQ(base.size(), 1u);
    EXPECT_EQ(left[0].FlowISN, 2);
    EXPECT_EQ(base[0].FlowISN, 1);
    EXPECT_EQ(left[0].vMode, QStringLiteral("C"));
    EXPECT_EQ(right[0].vMode, QStringLiteral("C"));
    EXPECT_TRUE(base[0].vMode.isEmpty());
    EXPECT_EQ(base[0].vMode_toShow, QStringLiteral("D"));
}

TEST_F(TaskMergeTest, FormLinesThatAreNotASingleReplacementStayAsTheyAre)
{
    // Two real forms on Right: a form was added, not replaced.
    MrgLines left = flows({ 0, 2 });
    MrgLines right = flows({ 1, 2 });
    MrgLines base = flows({ 1, 0 });
    // Left alone would pass for a replacement, but Right still has form 1, so no side is shortened
    // or marked.
    CollapseReplacedFormLines(left, right, base);
    EXPECT_EQ(left.size(), 2u);
    EXPECT_EQ(right.size(), 2u);
    EXPECT_EQ(base.size(), 2u);
    EXPECT_TRUE(left[1].vMode.isEmpty());

    MrgLines shortLeft = flows({ 1 });
    MrgLines longRight = flows({ 1, 2, 3 });
    MrgLines shortBase = flows({});
    PadFormArrays(shortLeft, longRight, shortBase);
    ASSERT_EQ(shortLeft.size(), 3u);
    ASSERT_EQ(shortBase.size(), 3u);
    EXPECT_FALSE(shortLeft[0].BlankLine);
    EXPECT_TRUE(shortLeft[2].BlankLine);
    EXPECT_TRUE(shortBase[0].BlankLine);
}

TEST_F(TaskMergeTest, TheResultMainLineGetsTheMergedProgramEntryOnlyWhenItHasNone)
{
    // The program's entry in the slots' Programs: 1 when the program was loaded alone.
    MrgLines result = flows({ 1 });
    // The line has no program entry yet, so it gets 1. The 3 set by hand afterwards survives the
    // call with 2.
    SetResultMainProgram(result, 1);
    EXPECT_EQ(result[0].Program_ID, 1);
    result[0].Program_ID = 3;
    SetResultMainProgram(result, 2);
    EXPECT_EQ(result[0].Program_ID, 3);
    MrgLines none;
    // With no main line to write to, nothing is added.
    SetResultMainProgram(none, 2);
    EXPECT_TRUE(none.empty());
}

TEST_F(TaskMergeTest, BothBranchesAddingADataViewMarksTheMainSourceForLeft)
{
    // The ancestor's data view: line 0 without a source. Both branches add a main source and a
    // column; Left also adds a second column.
    MrgLines base = flows({ 1 });
    MrgLines left = flows({ 1, 10, 11 });
    MrgLines right = flows({ 1, 10 });
    left[0].DataView().edit().Columns.Column4 = QStringLiteral("3");
    right[0].DataView().edit().Columns.Column4 = QStringLiteral("4");
    left[0].DataView().edit().TableISN = 3;
    right[0].DataView().edit().TableISN = 4;
    ASSERT_TRUE(BothBranchesAddedDataView(false, left, right, base));
    EXPECT_FALSE(BothBranchesAddedDataView(true, left, right, base));

    // The branches' compared data views: the column rows line up with a Base filler.
    base.rows().push_back(TMrgCommon());
    base[1].BlankLine = true;
    MarkBothAddedDataView(left, right, base);
    ASSERT_EQ(base.size(), 3u);
    // The sources differ, 3 against 4, but neither line was marked beforehand, so the change goes
    // to Left alone and Right stays unmarked.
    EXPECT_EQ(base[0].ChangeSide, csLeft);
    EXPECT_EQ(left[0].vMode, QStringLiteral("C"));
    EXPECT_EQ(left[0].vMode_toShow, QStringLiteral("C"));
    EXPECT_TRUE(right[0].vMode.isEmpty());
    // Row 1: both added the same column: a conflict.
    EXPECT_EQ(base[1].ChangeSide, csBoth);
    EXPECT_EQ(right[1].vMode, QStringLiteral("C"));
    // Row 2: the lengthened Base line is an empty line, not a filler, and stays unmarked.
    EXPECT_FALSE(base[2].BlankLine);
    EXPECT_EQ(base[2].ChangeSide, csNone);
}

TEST_F(TaskMergeTest, BothAddedMainSourcesConflictWhenTheComparisonChangedOne)
{
    MrgLines base = flows({ 1 });
    MrgLines left = flows({ 1 });
    MrgLines right = flows({ 1 });
    left[0].DataView().edit().TableISN = 3;
    right[0].DataView().edit().TableISN = 4;
    // This earlier mark is what turns the outcome from Left's change into a conflict; Left's line
    // then gets its "C" as well.
    right[0].vMode = QStringLiteral("C");
    MarkBothAddedDataView(left, right, base);
    EXPECT_EQ(base[0].ChangeSide, csBoth);
    EXPECT_EQ(left[0].vMode, QStringLiteral("C"));

    MrgLines base2 = flows({ 1 });
    MrgLines left2 = flows({ 1 });
    MrgLines right2 = flows({ 1 });
    // Only Right has a TableISN here, so only Right has added a source and the change is its own.
    right2[0].DataView().edit().TableISN = 4;
    MarkBothAddedDataView(left2, right2, base2);
    EXPECT_EQ(base2[0].ChangeSide, csRight);
    EXPECT_EQ(right2[0].vMode, QStringLiteral("C"));
    EXPECT_TRUE(left2[0].vMode.isEmpty());
}

TEST_F(TaskMergeTest, AFormOutcomeComesFromItsDetailsResultLines)
{
    MrgLines props = flows({ 1, 2 });
    MrgLines items = flows({ 5 });
    MrgLines itemBase = flows({ 5 });
    EXPECT_EQ(EvaluateFormOutcome(props, items, itemBase), FormOutcome::Unchanged);
    // A mark on the Base line's comparison with one branch is enough for Changed, even though the
    // result lines carry none.
    itemBase[0].RightSideCompare.vMode = QStringLiteral("A");
    EXPECT_EQ(EvaluateFormOutcome(props, items, itemBase), FormOutcome::Changed);
    // The "A" on Base is still there, so this also shows that a conflict outranks a change.
    items[0].vMode = QStringLiteral("CC");
    EXPECT_EQ(EvaluateFormOutcome(props, items, itemBase), FormOutcome::Conflict);
}

TEST_F(TaskMergeTest, FormLinesAreMarkedByTheFormOutcome)
{
    MrgLines left = flows({ 1 }), right = flows({ 1 }), base = flows({ 1 }), result = flows({ 1 });
    // In a conflict each branch line names the opposite side, csRight on Left and csLeft on Right,
    // while Result gets csBoth.
    MarkFormLineOutcome(FormOutcome::Conflict, 0, left, right, base, result);
    EXPECT_EQ(base[0].vMode, QStringLiteral("CC"));
    EXPECT_EQ(result[0].ChangeSide, csBoth);
    EXPECT_EQ(left[0].vMode, QStringLiteral("C"));
    EXPECT_EQ(left[0].ChangeSide, csRight);
    EXPECT_EQ(right[0].ChangeSide, csLeft);

    // A section-level conflict whose details merged cleanly is only a change.
    MrgLines l2 = flows({ 1 }), r2 = flows({ 1 }), b2 = flows({ 1 }), res2 = flows({ 1 });
    b2[0].vMode = QStringLiteral("CC");
    b2[0].ChangeSide = csBoth;
    res2[0].ChangeSide = csRight;
    // Base drops from "CC" to "C" and from csBoth to csLeft. Result already names a side, csRight,
    // and keeps it.
    MarkFormLineOutcome(FormOutcome::Changed, 0, l2, r2, b2, res2);
    EXPECT_EQ(b2[0].vMode, QStringLiteral("C"));
    EXPECT_EQ(b2[0].ChangeSide, csLeft);
    EXPECT_EQ(res2[0].ChangeSide, csRight);

    MrgLines l3 = flows({ 1 }), r3 = flows({ 1 }), b3 = flows({ 1 }), res3 = flows({ 1 });
    b3[0].vMode = QStringLiteral("CC");
    // With nothing changed in the details, the section's own conflict mark is cleared.
    MarkFormLineOutcome(FormOutcome::Unchanged, 0, l3, r3, b3, res3);
    EXPECT_TRUE(b3[0].vMode.isEmpty());
    EXPECT_TRUE(l3[0].vMode.isEmpty());
}

namespace {

// Puts one expression line on each side (Left and Right with a second, added one), one form and
// one logic call with arguments into the working arrays of task row 1.
void fillRowSections()
{
    SectionArrays &expr = *WorkingSet(sExpressions);
    expr.Left = flows({ 1, 2 });
    expr.Right = flows({ 1, 3 });
    expr.Base = flows({ 1 });
    SectionArrays &forms = *WorkingSet(sForms);
    forms.Left = flows({ 1 });
    forms.Right = flows({ 1 });
    forms.Base = flows({ 1 });
    SectionArrays &logic = *WorkingSet(sLogic);
    logic.Left = flows({ 1 });
    logic.Right = flows({ 1 });
    logic.Base = flows({ 1 });
    // The loop goes through pointers so that it edits the working arrays themselves. These three
    // lines, one per side, account for the three argument lists counted in the last test.
    for (MrgLines *lines : { &logic.Left, &logic.Right, &logic.Base }) {
        (*lines)[0].HasArguments = true;
        (*lines)[0].Logic().edit().OpType = otRaiseEvent;
    }
}

// Counts the callbacks made during one row merge; two zeros mean that neither forms nor argument
// lists were reached.
struct RowRun
{
    int formsMerged = 0;
    int argumentListsBuilt = 0;
};

RowRun mergeRow(int aRow)
{
    RowRun run;
    TaskSectionsContext context;
    // Both callbacks hold run by reference, so they may be called only while mergeRow is still
    // running.
    context.MergeForm = [&run](const TaskFormRequest &) { ++run.formsMerged; };
    context.BuildArguments = [&run](int, const ArgumentListSource &, int, int, int) {
        ++run.argumentListsBuilt;
        return MrgLines();
    };
    MergeTaskRowSections(context, aRow);
    return run;
}

} // namespace

TEST_F(TaskMergeTest, AnAddedTaskIsStoredAndStopsBeforeAnySectionMerge)
{
    MrgLines &tasks = mergeState().TaskList;
    // Row 0 is the program's main level, so a plain row goes in first and the task under test
    // becomes row 1.
    tasks.rows().push_back(taskRow(QString(), false, false, false, false));
    tasks.rows().push_back(taskRow(QStringLiteral("A"), false, false, true, true));
    fillRowSections();
    const RowRun run = mergeRow(1);
    EXPECT_EQ(run.formsMerged, 0);
    EXPECT_EQ(run.argumentListsBuilt, 0);
    // Stored as converted, and not aligned.
    EXPECT_EQ(GetMrgTaskSectionData(1, 0, sExpressions, msLeft).size(), 2u);
    // Left has two lines and Base one, which is the unaligned state: alignment would have brought
    // Base to two, as the next test shows.
    EXPECT_EQ(GetMrgTaskSectionData(1, 0, sExpressions, msBase).size(), 1u);
    EXPECT_EQ(WorkingSet(sExpressions)->Base.size(), 1u);
}

TEST_F(TaskMergeTest, ADeletedTaskMergesItsSectionsButNoFormsOrArguments)
{
    MrgLines &tasks = mergeState().TaskList;
    tasks.rows().push_back(taskRow(QString(), false, false, false, false));
    // Missing on Left only: Right and Base still have the task, so there are sections to align.
    tasks.rows().push_back(taskRow(QStringLiteral("D"), false, true, false, false));
    fillRowSections();
    const RowRun run = mergeRow(1);
    EXPECT_EQ(run.formsMerged, 0);
    EXPECT_EQ(run.argumentListsBuilt, 0);
    // The expressions were aligned three-way: Base got a filler opposite the branches' additions.
    const SectionArrays &expr = *WorkingSet(sExpressions);
    ASSERT_EQ(expr.Base.size(), 2u);
    EXPECT_TRUE(expr.Base[1].BlankLine);
    EXPECT_EQ(expr.Left.size(), expr.Base.size());
    EXPECT_EQ(expr.Right.size(), expr.Base.size());
}

TEST_F(TaskMergeTest, ATaskOnEverySideMergesItsFormsAndArgumentLists)
{
    MrgLines &tasks = mergeState().TaskList;
    tasks.rows().push_back(taskRow(QString(), false, false, false, false));
    tasks.rows().push_back(taskRow(QString(), false, false, false, false));
    fillRowSections();
    const RowRun run = mergeRow(1);
    // The form is requested once for its row, not once for each side that has it.
    EXPECT_EQ(run.formsMerged, 1);
    // One raise-event line with arguments: one list per side.
    EXPECT_EQ(run.argumentListsBuilt, 3);
    EXPECT_EQ(WorkingSet(sExpressions)->Base.size(), 2u);
    EXPECT_FALSE(WorkingSet(sExpressions)->Result.empty());
}
