// The missing-references check over merge results and loaded sides made by hand: each test
// builds the three sides' rows it needs (program 1 of slots 300, 301 and 302) and the merged
// lines of a few task rows, then reads the list and the counts the scan leaves.
#include "foundation/data_unit.h"
#include "foundation/messages.h"
#include "foundation/user_messages.h"
#include "fresh_state.h"
#include "merge/merge_store.h"
#include "model/project_store.h"
#include "output/merged_source_writer.h"
#include "output/missing_references.h"
#include "output/output_state.h"

#include <gtest/gtest.h>

using namespace output;
using namespace records;

namespace {

// Builds a tiny merge by hand in the shared project, merge and output stores, runs the
// missing-reference scan on it and reads back the resulting tree and counters. The fixture sizes
// the three project slots first; a test then creates its task rows, which also allocates the
// sections, and only after that fills sections and loaded data. A Result line points into a side's
// loaded rows by its take-side and index, so the order in which helper calls append rows must
// agree with the indexes given to the lines. The scan leaves its findings in missingReferences(),
// where a row's level gives its depth in the tree.
constexpr int kSource = 300;
constexpr int kTarget = 301;
constexpr int kAncestor = 302;

// Hands out a reference into the shared store with no range check, so Comp_Data must already be
// resized past aSlot, and the reference must not be kept across another resize.
model::TComp_Data &side(int aSlot)
{
    return model::projectStore().Comp_Data[std::size_t(aSlot)];
}

// Looks in row 1, the index entry of program 1. SetUp gives that entry four task details, so aTask
// has to be 0 to 3; a test with more task rows needs a larger resize there.
TNewTaskIndex &taskIndex(int aSlot, int aTask)
{
    return side(aSlot).NewIndexes.rows()[1].Tasks_Details[std::size_t(aTask)];
}

// A filler stands where a side has no element. In a side's own list the default tlNone is used; in
// a Result list aTake tells whose filler was chosen, so blank(tlLeft) means the source's deletion
// was accepted.
TMrgCommon blank(TMrgTakeLine aTake = tlNone)
{
    TMrgCommon line;
    line.BlankLine = true;
    line.TakeLine = aTake;
    return line;
}

// The FlowISN identifies the expression across sides, while aIndex is its position in the loaded
// Expressions of the side it is read from. A wrong aIndex would pair the line with another
// expression's text.
TMrgCommon expressionLine(int aFlowIsn, TMrgTakeLine aTake = tlNone, int aIndex = 0)
{
    TMrgCommon line;
    line.FlowISN = aFlowIsn;
    line.TakeLine = aTake;
    line.IndexToData = aIndex;
    return line;
}

// aIndex must be the operation's position in the list of the side named by aTake: the first
// addUpdate on a slot is 0, the second 1. The operation number itself is given separately, as it
// also appears in the expected texts.
TMrgCommon logicLine(TOperationType aOp, int aOperationId, int aIndex, TMrgTakeLine aTake)
{
    TMrgCommon line;
    line.TakeLine = aTake;
    line.IndexToData = aIndex;
    TMrgDataView &logic = line.Logic().edit();
    logic.OpType = aOp;
    logic.Operation_ID = aOperationId;
    logic.Break_Level_Id = 1;
    return line;
}

// Sets the data-view part only. The variable is recognised by FieldID, so no index into loaded
// rows is given.
TMrgCommon selectLine(int aFieldId)
{
    TMrgCommon line;
    line.DataView().edit().OpType = otSelect;
    line.DataView().edit().FieldID = aFieldId;
    return line;
}

// aTrigger is a bare number whose meaning depends on aTriggerType, which is why both are set
// together: 11 is an expression with type "E" but not with "S".
TMrgCommon eventLine(const QString &aTriggerType, int aTrigger)
{
    TMrgCommon line;
    line.Event().edit().TriggerType = aTriggerType;
    line.Event().edit().Trigger = aTrigger;
    return line;
}

MrgLines referenceLinesOf(std::initializer_list<TMrgCommon> aLines)
{
    MrgLines lines;
    lines.rows().assign(aLines);
    return lines;
}

// Declared ahead because treeText() calls it before its definition.
QStringList treeTexts();

// The tree as one readable text, a row per line.
std::string treeText()
{
    return treeTexts().join(QLatin1Char('\n')).toStdString();
}

// Reads whatever the latest scan left, so it must be called after the scan. Each row becomes
// level, bar and text, for example "0|Task: Orders", which lets one string comparison check
// nesting, order and wording together.
QStringList treeTexts()
{
    QStringList texts;
    for (const TMissingReference &r : missingReferences().List)
        texts << QStringLiteral("%1|%2").arg(r.Level).arg(r.DisplayText);
    return texts;
}

// The helpers have to be called in order: taskRows() allocates the merge sections, and section()
// and setSection() index into them. addExpression() and addUpdate() fill the loaded sides and
// depend only on SetUp().
class MissingReferencesTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        foundation::InitUserMessages();
        // The slots are used directly as indexes, so the highest one, 302, needs 303 entries.
        model::projectStore().Comp_Data.resize(kAncestor + 1);
        for (int slot : { kSource, kTarget, kAncestor }) {
            model::TComp_Data &d = side(slot);
            // Entry 0 stays unused: program 1 lives at index 1, matching CurrentProgramIndex and
            // ProgramIndex below.
            d.Programs.resize(2);
            d.Programs[1].Program_ID = 1;
            d.Programs[1].Name = QStringLiteral("Orders");
            d.NewIndexes.rows().resize(2);
            d.NewIndexes.rows()[1].Tasks_Details.resize(4);
        }
        merge::mergeState().CurrentProgramIndex = 1;
        // The search reads the merge the writer is handed.
        outputState().ProgramIndex = 1;
        outputState().TaskList = merge::mergeState().TaskList;
    }

    // Task rows of the given levels: row r is task r on every side, with ISN 100 * (r + 1).
    void taskRows(std::initializer_list<std::pair<int, const char *>> aRows)
    {
        // r is both the task number and the merge-row index. It restarts at 0 on each call, so a
        // test calls this once; a second call would append rows whose numbers no longer match
        // their position.
        int r = 0;
        for (const auto &[level, name] : aRows) {
            TMrgCommon row;
            row.Level = level;
            row.Program_ID = 1;
            TMrgTask &task = row.Task().edit();
            task.TaskName = QString::fromLatin1(name);
            TMrgTaskSides &sides = row.TaskSides().edit();
            sides.Task_ID_Left = sides.Task_ID_Right = sides.Task_ID_Base = r;
            // Row 0 gets ISN 100 and row 1 gets 200. Expression texts refer to tasks by this
            // number, so {200,3} means variable 3 of the task in row 1.
            sides.Task_ISN_Left = sides.Task_ISN_Right = sides.Task_ISN_Base = 100 * (r + 1);
            merge::mergeState().TaskList.rows().push_back(row);
            // The main task, row 0, gets no TTask entry; the loaded task list holds subtasks
            // alone.
            if (r > 0) {
                for (int slot : { kSource, kTarget, kAncestor }) {
                    TTask t;
                    t.Program_ID = 1;
                    t.Task_ID = r;
                    t.v10_ID = 100 * (r + 1);
                    t.Name = task.TaskName;
                    // Taken before the push_back, when the size is still the position the new task
                    // is about to get.
                    taskIndex(slot, r).Task_Index = int(side(slot).Tasks.size());
                    side(slot).Tasks.push_back(t);
                    side(slot).NewIndexes.rows()[1].Task_Index_Start = 0;
                    // The range is inclusive, hence the minus one: after three subtasks on a slot
                    // it runs from 0 to 2.
                    side(slot).NewIndexes.rows()[1].Task_Index_Stop
                        = int(side(slot).Tasks.size()) - 1;
                }
            }
            ++r;
        }
        // One store entry per task row, each with the full set of sections, so that section() can
        // index by row and by TSection without growing anything.
        merge::mergeState().MergeStore.resize(std::size_t(r));
        for (TMrgFullData &entry : merge::mergeState().MergeStore)
            entry.Sections.resize(SectionListLength);
    }

    // Needs taskRows() to have run, as neither index is checked. The returned reference lets a
    // test add lines to a section that setSection() has already filled.
    TSectionData &section(int aRow, TSection aSection)
    {
        return merge::mergeState().MergeStore[std::size_t(aRow)].Sections[std::size_t(aSection)];
    }

    // Replaces all four lists of the section at once. Where the sides are filled, equal positions
    // in the lists belong together: the Result's filler at row 0 is judged against what the sides
    // hold at row 0. Tests that need just a use in the Result pass {} for the sides.
    void setSection(int aRow, TSection aSection, MrgLines aLeft, MrgLines aRight, MrgLines aBase,
                    MrgLines aResult)
    {
        TSectionData &s = section(aRow, aSection);
        s.DataLeft = aLeft;
        s.DataRight = aRight;
        s.DataBase = aBase;
        s.DataResult = aResult;
    }

    // Appends the expression and widens the task's index range to cover it. The range is one
    // contiguous inclusive span, so a task's expressions on a slot must be added without another
    // task's in between. With task 2 added first and task 3 second, task 2 gets 0 to 0 and task 3
    // gets 1 to 1.
    void addExpression(int aSlot, int aTask, int aNumber, const QString &aText, int aFlowIsn)
    {
        TExpression e;
        e.Program_ID = 1;
        e.Task_ID = aTask;
        e.Exp_ID = aNumber;
        e.Expression = aText;
        e.FlowISN = aFlowIsn;
        std::vector<TExpression> &rows = side(aSlot).Expressions;
        TNewTaskIndex &index = taskIndex(aSlot, aTask);
        // A negative stop marks a task with no expressions yet; only then is the start set, so
        // later additions extend the span instead of moving it.
        if (index.Expressions_Index_Stop < 0)
            index.Expressions_Index_Start = int(rows.size());
        // Set before the push_back, so the size is the index of the row being added.
        index.Expressions_Index_Stop = int(rows.size());
        rows.push_back(e);
    }

    // Program 1's main task keeps expression 1 ("A+1", FlowISN 11) on the target and the
    // ancestor; the source deleted it, and the Result takes the source's filler.
    void sourceDeletesExpressionEleven()
    {
        // Creates the sections first; the setSection call below would index an empty store without
        // it.
        taskRows({ { 0, "Orders" } });
        for (int slot : { kTarget, kAncestor })
            addExpression(slot, 0, 1, QStringLiteral("A+1"), 11);
        setSection(0, sExpressions, referenceLinesOf({ blank() }),
                   referenceLinesOf({ expressionLine(11) }),
                   referenceLinesOf({ expressionLine(11) }), referenceLinesOf({ blank(tlLeft) }));
    }

    // The update belongs to the main task, number 0. aExpression is the value expression and
    // aCondition the condition; the default 0 leaves the update without a condition. The call
    // order fixes the index that logicLine() must be given.
    void addUpdate(int aSlot, int aOperationId, int aExpression, int aCondition = 0)
    {
        TOperation_Update u;
        u.Program_ID = 1;
        u.Task_ID = 0;
        u.Operation_ID = aOperationId;
        u.Expression = aExpression;
        u.Flow_CND = aCondition;
        side(aSlot).Operations_Update.push_back(u);
    }
};

// Covers the basic case: the Result accepted the source's deletion of expression 11, yet took from
// the target an update that still uses it.
TEST_F(MissingReferencesTest, AnExpressionDeletedOnOneBranchButUsedByTheOtherIsListedAsATree)
{
    sourceDeletesExpressionEleven();
    // Update 5 lands at index 0 and update 6 at index 1 of the target's operations, the indexes
    // used by the two logic lines below.
    addUpdate(kTarget, 5, 11);
    addUpdate(kTarget, 6, 11);
    TMrgCommon used = logicLine(otUpdate, 5, 0, tlRight);
    // A use in a conflict still open is not the Result's: it is left out.
    TMrgCommon open = logicLine(otUpdate, 6, 1, tlRight);
    open.Conflict = true;
    setSection(0, sLogic, {}, {}, {}, referenceLinesOf({ used, open }));

    HeadlessMissingReferencesScreen screen;
    // The return value says whether something is missing. False as first argument suppresses the
    // message for an empty result, which does not matter here.
    EXPECT_TRUE(ShowMissingReferences(false, &screen));

    EXPECT_EQ(missingReferences().MissingReferencedExpressions, 1);
    EXPECT_EQ(missingReferences().MissingReferencedVariables, 0);
    // Four levels: the task, the kind of item, the missing item and its use. Update 6 would have
    // added a fifth row had the open conflict been counted.
    EXPECT_EQ(treeText(),
              "0|Task: Orders\n"
              "1|Expressions\n"
              "2|Expression: #1  A+1\n"
              "3|Logic view -- #5 Update");
    const TMissingReference &use = missingReferences().List.last();
    EXPECT_EQ(use.Project, kTarget);
    EXPECT_EQ(use.Side, msRight);
    EXPECT_EQ(use.ExprISN, 11);
    EXPECT_EQ(use.Section, sLogic);
    // The first two rows are headings of no side; the missing item carries the side of its use.
    EXPECT_EQ(missingReferences().List[0].Project, 0);
    EXPECT_EQ(missingReferences().List[1].Project, 0);
    EXPECT_EQ(missingReferences().List[2].Project, kTarget);
    // The screen is shown once and receives the same texts and count that the scan left in
    // missingReferences().
    EXPECT_EQ(screen.shown, 1);
    EXPECT_EQ(screen.lastTexts, treeTexts());
    EXPECT_EQ(screen.lastExpressions, 1);
}

// An expression is lost when its FlowISN is nowhere in the Result, not when it is gone from its
// old row.
TEST_F(MissingReferencesTest, AnExpressionTheResultStillHoldsElsewhereIsNotMissing)
{
    sourceDeletesExpressionEleven();
    // The Result holds FlowISN 11 in another row (moved): nothing is missing.
    section(0, sExpressions).DataResult.rows().push_back(expressionLine(11, tlRight));
    addUpdate(kTarget, 5, 11);
    setSection(0, sLogic, {}, {}, {}, referenceLinesOf({ logicLine(otUpdate, 5, 0, tlRight) }));

    foundation::RecordingMessageService messages;
    // Declared after the recorder it installs, so it is destroyed first and the recorder outlives
    // its use.
    foundation::ScopedMessageService scoped(messages);
    HeadlessMissingReferencesScreen screen;
    // True asks for a message when nothing is found, as for a check started by hand; the screen
    // stays closed in that case.
    EXPECT_FALSE(ShowMissingReferences(true, &screen));
    EXPECT_EQ(screen.shown, 0);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("No missing references found."));
    // The writer's check says nothing when there is nothing.
    EXPECT_FALSE(ShowMissingReferences(false, &screen));
    // Still 1, the message from the first call: the second call with false added none.
    EXPECT_EQ(messages.shown.size(), 1);
}

// Two fillers lose expression 11 and one update uses it twice. Without duplicate checks the count
// would be 2 and the use would be listed more than once.
TEST_F(MissingReferencesTest, TheSameMissingExpressionFoundTwiceIsCountedAndListedOnce)
{
    sourceDeletesExpressionEleven();
    // A second filler loses the ancestor's copy of the same expression.
    TSectionData &expressions = section(0, sExpressions);
    expressions.DataLeft.rows().push_back(blank());
    expressions.DataRight.rows().push_back(blank());
    expressions.DataBase.rows().push_back(expressionLine(11));
    // Row 1 of the section drops the expression too, this time through the ancestor's filler,
    // while row 0 drops it through the source's.
    expressions.DataResult.rows().push_back(blank(tlBase));
    // The one operation uses it twice (value and condition).
    addUpdate(kTarget, 5, 11, 11);
    setSection(0, sLogic, {}, {}, {}, referenceLinesOf({ logicLine(otUpdate, 5, 0, tlRight) }));

    EXPECT_TRUE(ScanMissingReferences());
    EXPECT_EQ(missingReferences().MissingReferencedExpressions, 1);
    // The task, the Expressions heading, the expression and a single use.
    EXPECT_EQ(treeTexts().size(), 4);

    // A use recorded again is a duplicate.
    TMissingReference again = missingReferences().List.last();
    EXPECT_FALSE(AddMissingReference(again));
    // A different operation number makes it another use, so the same record is now accepted.
    again.OperID = 7;
    EXPECT_TRUE(AddMissingReference(again));
}

TEST_F(MissingReferencesTest, UserEventsTriggeredByTheMissingExpressionAreReported)
{
    // The expression has to be missing first; a trigger naming an expression the Result still
    // holds would not be reported.
    sourceDeletesExpressionEleven();
    // Only a trigger of type "E" names an expression; a system event with the same number does
    // not.
    setSection(0, sEvents, {}, {}, {},
               referenceLinesOf(
                   { eventLine(QStringLiteral("S"), 11), eventLine(QStringLiteral("E"), 11) }));
    // Row 1 is the "E" event. Its index is set to a value the other row does not have, so DataIdx
    // 4 below proves which of the two events was reported.
    section(0, sEvents).DataResult.rows()[1].IndexToData = 4;

    EXPECT_TRUE(ScanMissingReferences());
    const QStringList texts = treeTexts();
    // Three heading levels and one use; a fifth row would mean the "S" event had been taken for an
    // expression use.
    ASSERT_EQ(texts.size(), 4);
    EXPECT_EQ(texts[3], QStringLiteral("3|User Event"));
    EXPECT_EQ(missingReferences().List[3].Section, sEvents);
    EXPECT_EQ(missingReferences().List[3].DataIdx, 4);
}

TEST_F(MissingReferencesTest, AVariableUsedInASubtaskExpressionIsListedUnderItsDefiningTask)
{
    // Lines (row 1) defines variable 3; the source deleted its Select. Detail (row 2, below
    // Lines) uses it as {200,3}; Sibling (row 3) uses the same text but is not below Lines.
    taskRows({ { 0, "Orders" }, { 1, "Lines" }, { 2, "Detail" }, { 1, "Sibling" } });
    // The Select is present on the target and the ancestor, absent on the source, and the Result
    // took the source's filler: variable 3 of task ISN 200 is lost.
    setSection(1, sDataView, referenceLinesOf({ blank() }), referenceLinesOf({ selectLine(3) }),
               referenceLinesOf({ selectLine(3) }), referenceLinesOf({ blank(tlLeft) }));
    // Loaded on the ancestor because the Result lines below have tlNone, and such lines are read
    // from the ancestor's data; the expected Project at the end confirms this.
    addExpression(kAncestor, 2, 1, QStringLiteral("{200,3}*2"), 21);
    addExpression(kAncestor, 3, 1, QStringLiteral("{200,3}"), 31);
    setSection(2, sExpressions, {}, {}, {}, referenceLinesOf({ expressionLine(21, tlNone, 0) }));
    // Index 1, since Sibling's expression was the second one added to the ancestor.
    setSection(3, sExpressions, {}, {}, {}, referenceLinesOf({ expressionLine(31, tlNone, 1) }));
    // The line is gone from the Result, but the definition is still in the ancestor's loaded data,
    // which gives the missing variable a label to show.
    TOperation_Select select;
    select.Program_ID = 1;
    select.Task_ID = 1;
    select.v10_Field_ID = 3;
    select.Variable_AA_ID = 3;
    side(kAncestor).Operations_Select.push_back(select);

    EXPECT_TRUE(ScanMissingReferences());
    EXPECT_EQ(missingReferences().MissingReferencedVariables, 1);
    EXPECT_EQ(missingReferences().MissingReferencedExpressions, 0);
    const QStringList texts = treeTexts();
    // Sibling's expression would bring further rows, so a size of five shows that the same text
    // outside the defining task's subtree is not counted.
    ASSERT_EQ(texts.size(), 5) << texts.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(texts[0], QStringLiteral("0|Task: Lines"));
    EXPECT_EQ(texts[1], QStringLiteral("1|Variables"));
    // Only the start of the label is fixed by this test.
    EXPECT_TRUE(texts[2].startsWith(QStringLiteral("2|Variable: [C]"))) << texts[2].toStdString();
    EXPECT_EQ(texts[3], QStringLiteral("3|Task: Detail"));
    EXPECT_EQ(texts[4], QStringLiteral("4|Expression: #1"));
    const TMissingReference &use = missingReferences().List[4];
    // VarISN and VarParentISN are the two halves of {200,3}: the variable and the ISN of the task
    // that defines it. TaskIdx names the row of the using task, and ReferencedExprISN is the
    // FlowISN of the expression containing the text.
    EXPECT_EQ(use.VarISN, 3);
    EXPECT_EQ(use.VarParentISN, 200);
    EXPECT_EQ(use.TaskIdx, 2);
    EXPECT_EQ(use.ReferencedExprISN, 21);
    EXPECT_EQ(use.Project, kAncestor);
    // The check's diagnostic lines are in the loading log for "Save Log".
    EXPECT_TRUE(
        foundation::GetLoadingLog().join(QLatin1Char('\n')).contains(QStringLiteral("EXPR: ")));
}

// Both ways of finding a form use are exercised with one missing expression, so the two uses hang
// under the same item.
TEST_F(MissingReferencesTest, FormUsesAreFoundInControlLinesOrElseInTheSidesControls)
{
    sourceDeletesExpressionEleven();
    // Form 1: a control line taken from the target whose colour is the expression, and a
    // control property naming it. Form 2 has no control lines: its controls are read in the
    // target's data, where one control's top is the expression.
    TDisplay_Item colour;
    colour.Program_ID = 1;
    colour.Display_ID = 1;
    colour.Item_ID = 4;
    colour.ColorExpr = 11;
    TDisplay_Item top;
    top.Program_ID = 1;
    top.Display_ID = 2;
    top.Item_ID = 6;
    top.TopExpr = 11;
    // The positions matter: colour is 0 and top is 1. The control line of form 1 refers to colour
    // by IndexToData 0, and the inclusive range below covers both.
    side(kTarget).Display_Items = { colour, top };
    taskIndex(kTarget, 0).Display_Items_Index_Start = 0;
    taskIndex(kTarget, 0).Display_Items_Index_Stop = 1;

    TMrgCommon form1;
    form1.TakeLine = tlRight;
    form1.Form().edit().Display_ID = 1;
    // Copied with its take-side before its Display_ID is changed; form1 has to keep 1, as the
    // expected FormID values 1 and 2 show.
    TMrgCommon form2 = form1;
    form2.Form().edit().Display_ID = 2;
    setSection(0, sForms, referenceLinesOf({ form1, form2 }), referenceLinesOf({ form1, form2 }),
               referenceLinesOf({ form1, form2 }), referenceLinesOf({ form1, form2 }));
    TMrgFullData &entry = merge::mergeState().MergeStore[0];
    // Entry 0 is unused, so forms 1 and 2 sit at their own numbers.
    entry.Form.resize(3);
    for (TSectionArr &f : entry.Form)
        f.Sections.resize(SectionListLength);
    TMrgCommon item;
    item.TakeLine = tlRight;
    item.IndexToData = 0;
    // Entry 2 gets no control lines, and that is what sends the search for form 2 to the target's
    // Display_Items.
    entry.Form[1].Sections[sFormItems].DataResult = referenceLinesOf({ item });

    EXPECT_TRUE(ScanMissingReferences());
    const QList<TMissingReference> &list = missingReferences().List;
    // Three heading rows and two uses. The count of missing expressions below stays 1, as it
    // counts items and not their uses.
    ASSERT_EQ(list.size(), 5) << treeText();
    EXPECT_EQ(list[3].Section, sFormItems);
    EXPECT_EQ(list[3].PropertyName, QStringLiteral("Color"));
    EXPECT_EQ(list[3].FormID, 1);
    EXPECT_EQ(list[3].ItemID, 4);
    EXPECT_EQ(list[4].PropertyName, QStringLiteral("Top"));
    EXPECT_EQ(list[4].FormID, 2);
    EXPECT_EQ(list[4].ItemID, 6);
    EXPECT_EQ(list[4].Project, kTarget);
    EXPECT_EQ(missingReferences().MissingReferencedExpressions, 1);
}

// Builds the texts from records filled by hand, without a scan, so each row pins the wording for
// one combination of section, operation type and property.
TEST_F(MissingReferencesTest, UseTextsNameThePlaceOfUse)
{
    taskRows({ { 0, "Orders" } });
    // The struct mirrors the fields the text is made from; zero or an empty string means the field
    // plays no part in that case.
    struct Case
    {
        TSection section;
        TOperationType op;
        const char *property;
        int operation;
        int argument;
        const char *text;
    };
    // The same section can give different forms: a data-view record without an operation type
    // shows the bare property name, while otSelect with operation 4 gives "Data view -- (#4)
    // Select -- " and then the property.
    const Case cases[] = {
        { sTaskProps, otNone, "Locate", 0, 0, "Task property:  -- Locate" },
        { sDataView, otNone, "Main Source Index", 0, 0, "Main Source Index" },
        { sDataView, otSelect, "Locate Min", 4, 0, "Data view -- (#4) Select -- Locate Min" },
        { sDataView, otLink, "Link - Condition", 9, 0,
          "Data view -- (#9) Link -- Link - Condition" },
        { sDBTables, otNone, "", 0, 2, "Data sources -- (#2) -- Name" },
        { sIODevices, otNone, "IO Device", 0, 0, "IO Device" },
        { sLogic, otNone, "", 3, 0, "Logic view -- #3 Handler" },
    };
    for (const Case &c : cases) {
        TMissingReference r;
        r.Project = kTarget;
        r.Section = c.section;
        r.OperType = c.op;
        r.PropertyName = QString::fromLatin1(c.property);
        r.OperID = c.operation;
        r.ArgId = c.argument;
        EXPECT_EQ(BuildMissingReferenceText(r), QString::fromLatin1(c.text)) << c.text;
    }
    // With Arguments set, the argument number follows the operation: operation 8 and argument 2
    // end in "#8 Call -- Argument: #2".
    TMissingReference argument;
    argument.Section = sLogic;
    argument.OperType = otCallTask;
    argument.OperID = 8;
    argument.Arguments = true;
    argument.ArgId = 2;
    EXPECT_EQ(BuildMissingReferenceText(argument),
              QStringLiteral("Logic view -- #8 Call -- Argument: #2"));
}

TEST_F(MissingReferencesTest, TheWriterWritesNothingWhileReferencesAreMissing)
{
    sourceDeletesExpressionEleven();
    addUpdate(kTarget, 5, 11);
    setSection(0, sLogic, {}, {}, {}, referenceLinesOf({ logicLine(otUpdate, 5, 0, tlRight) }));
    TMergedWriteRequest request;
    foundation::RecordingMessageService messages;
    foundation::ScopedMessageService scoped(messages);
    HeadlessMissingReferencesScreen screen;
    // Installs the check as a hook in the write request; the test then calls the hook as a writer
    // would, without writing anything.
    SetMissingReferencesCheck(request, &screen);
    ASSERT_TRUE(request.Hooks.ShowMissingReferences);
    // True tells the writer that references are missing and that it must not go on.
    EXPECT_TRUE(request.Hooks.ShowMissingReferences());
    // The screen is still handed the result once, besides the console lines checked below. Those
    // list both counters first and then the tree with two spaces per level, so the use at level 3
    // is indented by six.
    EXPECT_EQ(screen.shown, 1);
    // An unattended run has no window: the console says why nothing is written.
    EXPECT_EQ(messages.consoleLines.join(QLatin1Char('\n')),
              QStringLiteral("Missing references\n"
                             "Missing referenced expressions: 1\n"
                             "Missing referenced variables: 0\n"
                             "Task: Orders\n"
                             "  Expressions\n"
                             "    Expression: #1  A+1\n"
                             "      Logic view -- #5 Update"));
}

} // namespace
