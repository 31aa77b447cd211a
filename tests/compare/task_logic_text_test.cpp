// The logic text of a task: order of units and operations, the end lines of links and blocks,
// the split into data view and logic, levels, numbering and columns.

#include "compare/decimal_text.h"
#include "compare/task_logic_text.h"
#include "record_fill.h"
#include "task_logic_fixture.h"

#include <QStringList>

#include <limits>

namespace compare_test {
namespace {

using compare::CollectTaskLogicLines;
using compare::comparisonStore;

// A unit's header has the id 0, so one string such as "0 3 5 7 0 2" checks the order, the number
// of lines and where each unit starts.
QString opIds(const std::vector<TCodeView_Logic> &aLines)
{
    QStringList ids;
    for (const TCodeView_Logic &line : aLines)
        ids << QString::number(line.Operation_ID);
    return ids.join(QLatin1Char(' '));
}

// Expected strings are put together from the enum constants, so the tests do not depend on their
// numeric values. A header counts as otNone.
QString kinds(const std::vector<TCodeView_Logic> &aLines)
{
    QStringList names;
    for (const TCodeView_Logic &line : aLines)
        names << QString::number(line.OpType);
    return names.join(QLatin1Char(' '));
}

// The brackets keep empty and blank texts apart: an empty column gives "[]", a single blank "[ ]".
template<typename Field> QString column(const std::vector<TCodeView_Logic> &aLines, Field aField)
{
    QStringList texts;
    for (const TCodeView_Logic &line : aLines)
        texts << QLatin1Char('[') + aField(line) + QLatin1Char(']');
    return texts.join(QLatin1Char(' '));
}

class TaskLogicText : public TaskLogicFixture
{
protected:
    foundation::CompareOptions options;
};

// Unit 5 receives Update 7, Update 3 and Remark 5 and comes out as 3, 5, 7 behind its header.
// Sorting stays within a unit, which is why the 2 of unit 6 follows the 7.
TEST_F(TaskLogicText, OperationsOfAUnitComeInIdOrderAfterItsHeader)
{
    addProgram();
    unit(5, 'T', 'P', 900);
    update(5, 7, 71);
    update(5, 3, 31);
    op(current().Operations_Remark, 5, 5, 51);
    unit(6, 'T', 'S', 910);
    update(6, 2, 21);
    storeInto(0);

    const auto lines = CollectTaskLogicLines(model::SideInSlot(0), kProgram, 0, options);
    EXPECT_TRUE(lines.DataView.empty());
    EXPECT_EQ(opIds(lines.Logic), "0 3 5 7 0 2");
    // The unit was created with ISN 900, which its header does not show here; the second unit's
    // header keeps its own 910.
    EXPECT_EQ(lines.Logic[0].FlowISN, 1) << "the first line of the collection carries ISN 1";
    EXPECT_EQ(lines.Logic[4].FlowISN, 910);
    EXPECT_EQ(lines.Logic[0].Break_Level, "TP");
    // Six pieces have five blanks between them: one between "Task" and "Prefix", and the four at
    // the end.
    EXPECT_EQ(lines.Logic[0].Display_text, "Task Prefix    ")
        << "six header pieces joined by single blanks, empty ones included";
    EXPECT_EQ(lines.Logic[1].Display_text, "Update");
    EXPECT_EQ(lines.Logic[2].Display_text, "Remark");
    // Operation_Index follows the order of appending, not the id: Update 7 went in first and has
    // 0, Update 3 has 1, and the Remark starts again at 0 in its own array.
    EXPECT_EQ(lines.Logic[2].Operation_Index, 0);
    EXPECT_EQ(lines.Logic[3].Operation_Index, 0) << "position in the kind's own array";
    EXPECT_EQ(lines.Logic[1].Operation_Index, 1);
}

// A stable sort would give Evaluate, Update, Remark. The expected order is Evaluate, Remark,
// Update, because exchanging the first entry with the smallest one moves the Update to the end.
// Another sorting method in the collection would therefore change the text of tasks with equal
// ids.
TEST_F(TaskLogicText, EqualIdsKeepTheOrderOfTheSelectionSwap)
{
    // Collected Update 5, Remark 5, Evaluate 2: the swap that brings the Evaluate forward puts
    // the Update behind the Remark.
    addProgram();
    unit(1, 'T', 'P', 100);
    update(1, 5, 11);
    op(current().Operations_Remark, 1, 5, 12);
    op(current().Operations_Evaluate, 1, 2, 13).Flow_CND = -1;
    storeInto(0);

    const auto lines = CollectTaskLogicLines(model::SideInSlot(0), kProgram, 0, options);
    EXPECT_EQ(
        kinds(lines.Logic),
        QStringLiteral("%1 %2 %3 %4").arg(otNone).arg(otEvaluate).arg(otRemark).arg(otUpdate));
}

TEST_F(TaskLogicText, EndLinesOfLinksAndBlocks)
{
    addProgram();
    unit(1, 'R', 'P', 100);
    // The end id 0 does not suppress the End Link: the line appears with id 3, one after the
    // Link's 2, and with the ISN 21 given here.
    TOperation_Link &l = link(1, 2, 20, 0, 21);
    l.Disabled = 1;
    block(1, 4, 40, 'I', 4, 41); // ends at itself: no End Block
    block(1, 5, 50, 'E', 9, 51); // an Else never gets one
    // This flag belongs to the end line, and the End Block derived from this row is expected to
    // show as disabled.
    block(1, 6, 60, 'I', 8, 61).Disabled_End_Block = 1;
    block(1, 7, 70, 'L', 8, 71); // the same end as the If before it: none
    storeInto(0);

    const auto lines = CollectTaskLogicLines(model::SideInSlot(0), kProgram, 0, options);
    const auto &logic = lines.Logic;
    EXPECT_EQ(opIds(logic), "0 2 3 4 5 6 7 8");
    // Blocks 4, 5, 6 and 7 together produce a single end line, the one with id 8.
    EXPECT_EQ(kinds(logic),
              QStringLiteral("%1 %2 %3 %4 %4 %4 %4 %5")
                  .arg(otNone)
                  .arg(otLink)
                  .arg(otEndLink)
                  .arg(otBlock)
                  .arg(otEndBlock));
    const TCodeView_Logic &endLink = logic[2];
    EXPECT_EQ(endLink.FlowISN, 21);
    EXPECT_EQ(endLink.Operation_Index, 0) << "the Link's position";
    EXPECT_EQ(endLink.Display_text, "End Link");
    EXPECT_FALSE(logic[1].DisabledOperation) << "a Link never shows as disabled";
    const TCodeView_Logic &endBlock = logic[7];
    // Blocks 6 and 7 both name 8 as their end. The ISN 61 shows that the line was derived from the
    // first of them; block 7 would have given 71.
    EXPECT_EQ(endBlock.FlowISN, 61);
    EXPECT_EQ(endBlock.Operation_Index, 2) << "the If's position among the Blocks";
    EXPECT_TRUE(endBlock.DisabledOperation);
    EXPECT_EQ(endBlock.Columns.Column3, "End Block");
}

// Seven lines result: the header and four operations of unit 1, then the header and one operation
// of unit 2. Column1 runs on across the units, so the Exit takes number 3 without showing it and
// the next Update shows 4.
TEST_F(TaskLogicText, LogicNumberingAndHeaderColumns)
{
    addProgram();
    unit(1, 'T', 'P', 100);
    update(1, 1, 11);
    op(current().Operations_Exit, 1, 2, 12);
    update(1, 3, 13);
    select(1, 4, 14, 'V');
    TBreak_Level &f = unit(2, 'F', 0, 200);
    f.TXT = QStringLiteral("Total");
    f.Scope = QLatin1Char('T');
    select(2, 1, 21, 'V', true);
    storeInto(0);

    const auto logic = CollectTaskLogicLines(model::SideInSlot(0), kProgram, 0, options).Logic;
    ASSERT_EQ(logic.size(), 7u);
    EXPECT_EQ(column(logic, [](const auto &l) { return l.Columns.Column1; }),
              "[1] [2] [] [4] [5] [6] [7]")
        << "an Exit shows nothing but uses up its number";
    // A virtual and a parameter share one counter in the logic: the Select of unit 1 is 1 and the
    // parameter of unit 2 is 2. The data view counts the two apart.
    EXPECT_EQ(logic[4].Columns.Column4, "1");
    EXPECT_EQ(logic[6].Columns.Column4, "2") << "Selects are counted across the units";
    EXPECT_EQ(logic[6].VariableType, vtParameter);
    EXPECT_EQ(logic[1].Columns.Column2, " ");

    const TCodeView_Logic &prefix = logic[0];
    EXPECT_TRUE(prefix.LogicUnitHeader);
    EXPECT_EQ(prefix.Columns.Column2, "Task Prefix");
    EXPECT_EQ(prefix.Columns.Column7, " ") << "no scope: a blank";
    EXPECT_TRUE(prefix.Columns.Column9.isEmpty()) << "always enabled: no condition";

    const TCodeView_Logic &function = logic[5];
    EXPECT_EQ(function.Break_Level, "F") << "a unit without type letter is coded by its level";
    EXPECT_EQ(function.Columns.Column2, "Function Total");
    // The scope letter 'T' is written out in Column6 and leaves Column7 empty, whereas the prefix,
    // which has no scope, holds a blank in Column7.
    EXPECT_EQ(function.Columns.Column6, "Scope: Task");
    EXPECT_TRUE(function.Columns.Column7.isEmpty());
}

// The Updates vary one text at a time: the second changes field and condition but keeps the
// expression, the third comes after a Select and changes the expression, and the fourth repeats
// the third. If texts are shared between lines of one kind, each column has to be compared on its
// own, and with the right earlier line.
TEST_F(TaskLogicText, LinesOfOneKindKeepTheirOwnColumnTextsWhereTheyDiffer)
{
    addProgram();
    unit(1, 'T', 'P', 100);
    const auto updateOf = [&](int aId, const char *aField, int aExpression, int aCondition) {
        TOperation_Update &u = update(1, aId, 10 + aId);
        u.Field = QString::fromLatin1(aField);
        u.Expression = aExpression;
        u.Flow_CND = aCondition;
    };
    updateOf(1, "A", 3, -1);
    updateOf(2, "B", 3, -2);
    select(1, 3, 13, 'V');
    updateOf(4, "A", 5, -1);
    updateOf(5, "A", 5, -1);
    storeInto(0);

    const auto logic = CollectTaskLogicLines(model::SideInSlot(0), kProgram, 0, options).Logic;
    ASSERT_EQ(logic.size(), 6u);
    const TCodeView_Logic &first = logic[1];
    const TCodeView_Logic &second = logic[2];
    const TCodeView_Logic &third = logic[4];
    const TCodeView_Logic &fourth = logic[5];
    // The Select sits at index 3, so the third Update is at 4. The checks below rely on these
    // positions.
    ASSERT_EQ(third.OpType, otUpdate);
    // Splitting at blanks works because no Column4 text here contains one; mid(1) drops the
    // header.
    EXPECT_EQ(column(logic, [](const auto &l) { return l.Columns.Column4; }).split(' ').mid(1),
              (QStringList { "[A]", "[B]", "[1]", "[A]", "[A]" }));
    // The same label and the same expression, a different condition: each line keeps its own.
    EXPECT_EQ(first.Columns.Column3, second.Columns.Column3);
    EXPECT_EQ(first.Columns.Column6, second.Columns.Column6);
    EXPECT_NE(first.Columns.Column9, second.Columns.Column9);
    // A text that differs from the line before but equals an earlier one is still right.
    EXPECT_EQ(third.Columns.Column9, first.Columns.Column9);
    EXPECT_NE(third.Columns.Column6, second.Columns.Column6);
    // Only the end is checked, the expression number 5, so the label in front of it is free to
    // change.
    EXPECT_TRUE(third.Columns.Column6.endsWith(QLatin1Char('5')))
        << third.Columns.Column6.toStdString();
    EXPECT_EQ(fourth.Columns.Column6, third.Columns.Column6);
    EXPECT_NE(logic[3].Columns.Column3, first.Columns.Column3) << "a Select has its own label";
}

TEST_F(TaskLogicText, DataViewLevelsCountersAndMainSource)
{
    addProgram();
    unit(1, 'R', 'M', 100);
    // Operation id 3 is not appended below; it is the id that the derived End Link takes between
    // the Selects 2 and 4.
    link(1, 1, 11, 3, 13);
    select(1, 2, 12, 'V', true);
    select(1, 4, 14, 'V');
    unit(2, 'R', 'S', 200);
    update(2, 1, 21);
    storeInto(0);

    const auto lines = CollectTaskLogicLines(model::SideInSlot(0), kProgram, 0, options);
    const auto &view = lines.DataView;
    ASSERT_EQ(view.size(), 5u);
    EXPECT_EQ(
        kinds(view),
        QStringLiteral("%1 %2 %3 %4 %3").arg(otNone).arg(otLink).arg(otSelect).arg(otEndLink));
    // Only the Select between the Link and its End Link lies one level deeper; the End Link itself
    // is back at level 0.
    EXPECT_EQ(column(view, [](const auto &l) { return QString::number(l.Level); }),
              "[0] [0] [1] [0] [0]");
    EXPECT_EQ(view[2].Columns.Column4, "1");
    EXPECT_EQ(view[4].Columns.Column4, "1") << "parameters and virtuals are counted apart";
    // The first Select has Variable_AA_ID 1, which is shown as the letter A.
    EXPECT_EQ(view[2].Columns.Column2, "[A]");
    EXPECT_EQ(view[2].Columns.Column3, "Parameter");
    EXPECT_EQ(view[3].Columns.Column2, "End Link");
    EXPECT_EQ(view[1].Columns.Column2, "Link Query: ");
    EXPECT_EQ(view[1].Columns.Column5, "Orders");

    const TCodeView_Logic &header = view[0];
    EXPECT_EQ(column(view, [](const auto &l) { return l.Columns.Column1; }), "[1] [2] [3] [4] [5]");
    EXPECT_EQ(header.Columns.Column2, "Main Source");
    // The columns show the table's ID 1 and the Key_ID 1 that was found through the program's key
    // ISN, while TableISN and Key_ISN keep the raw 101 and 31.
    EXPECT_EQ(header.Columns.Column4, "1");
    EXPECT_EQ(header.Columns.Column5, "Orders");
    EXPECT_EQ(header.Columns.Column7, "Index:");
    EXPECT_EQ(header.Columns.Column8, "1");
    EXPECT_EQ(header.TableISN, 101);
    EXPECT_EQ(header.Key_ISN, 31);

    ASSERT_EQ(lines.Logic.size(), 2u) << "every unit but the Record Main goes to the logic";
    EXPECT_EQ(lines.Logic[0].Columns.Column1, "1") << "each list numbers its own lines";
}

TEST_F(TaskLogicText, MainSourceOfAComponent)
{
    addProgram();
    // No component row is added for id 3, so the name "Stock" can only come from the program's own
    // MainTable_ChangedName.
    current().Programs[kProgram].Main_Table_Magic_Component_ID = 3;
    current().Programs[kProgram].MainTable_ChangedName = QStringLiteral("Stock");
    unit(1, 'R', 'M', 100);
    storeInto(0);

    options.cbLoadSupportingFiles = false;
    // Held by value, since the collected lines are a temporary that ends with this statement. The
    // option is read at each collection, so the same stored slot serves both halves of the test.
    const TCodeView_Logic notLoaded
        = CollectTaskLogicLines(model::SideInSlot(0), kProgram, 0, options).DataView.at(0);
    EXPECT_EQ(notLoaded.Columns.Column5, "in Comp");
    EXPECT_EQ(notLoaded.Columns.Column4, "");
    EXPECT_EQ(notLoaded.Columns.Column8, "0");
    // The component id stays on the line even when its name cannot be shown.
    EXPECT_EQ(notLoaded.TableComponentID, 3);

    options.cbLoadSupportingFiles = true;
    const TCodeView_Logic loaded
        = CollectTaskLogicLines(model::SideInSlot(0), kProgram, 0, options).DataView.at(0);
    EXPECT_EQ(loaded.Columns.Column5, "Stock");
    EXPECT_EQ(loaded.Columns.Column8, "31") << "a component's key is named by its ISN";
}

TEST_F(TaskLogicText, CallOfAComponentsProgramKeepsItsNumberOnlyWhenAsked)
{
    addProgram();
    // Component 1 sits at index 1, while its items form a flat list in which each row carries its
    // component id, type and item id.
    current().Magic_Components.resize(2);
    current().Magic_Components[1].Component_ID = 1;
    current().Magic_Components[1].Component_Name = QStringLiteral("Shared");
    records::TMagic_Component_Item &item = current().Magic_Component_Items.emplace_back();
    item.Component_ID = 1;
    item.Item_Type = ciProgram;
    item.Item_ID = 7;
    item.Item_Public_Name = QStringLiteral("Billing");
    unit(1, 'R', 'P', 100);
    TOperation_Call_Task &c = call(1, 1, 10);
    c.Magic_Component_ID = 1;
    c.Magic_Component_v10_ID = 77;
    // Matches the Item_ID of the "Billing" item; together with component 1 this gives the name
    // "Shared.Billing".
    c.Call_Object = 7;
    storeInto(0);

    using compare::ComponentCallNumber;
    struct Case
    {
        bool loaded;
        ComponentCallNumber number;
        const char *column4;
        const char *column5;
    };
    // The number 7 appears in one combination only: supporting files loaded and ShownWhileNamed.
    // Without the files both modes give "in Comp" and no number.
    const Case cases[] = {
        { true, ComponentCallNumber::Hidden, "", "Shared.Billing" },
        { false, ComponentCallNumber::Hidden, "", "in Comp" },
        { true, ComponentCallNumber::ShownWhileNamed, "7", "Shared.Billing" },
        { false, ComponentCallNumber::ShownWhileNamed, "", "in Comp" },
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(testing::Message() << "loaded " << k.loaded << ", number shown "
                                        << (k.number == ComponentCallNumber::ShownWhileNamed));
        options.cbLoadSupportingFiles = k.loaded;
        const auto logic
            = CollectTaskLogicLines(model::SideInSlot(0), kProgram, 0, options, k.number).Logic;
        ASSERT_EQ(logic.size(), 2u);
        // Trimmed because an empty column may hold a single blank, which the expected texts leave
        // out.
        EXPECT_EQ(logic[1].Columns.Column4.trimmed(), QLatin1String(k.column4));
        EXPECT_EQ(logic[1].Columns.Column5.trimmed(), QLatin1String(k.column5));
    }
}

// The values lie where the number of digits changes, such as 9 and 10 or 99 and 100, on both sides
// of zero and at the limits of int. The minimum matters most, as its negation does not fit an int,
// while that of the minimum plus one just does.
TEST(DecimalText, WritesWhatTheGeneralConversionWrites)
{
    for (const int value :
         { 0, 7, 9, 10, 99, 100, 1234, -1, -10, -905, 1999999999, std::numeric_limits<int>::max(),
           std::numeric_limits<int>::min(), std::numeric_limits<int>::min() + 1 })
        EXPECT_EQ(compare::DecimalText(value), QString::number(value)) << value;
}

TEST(FillEmptyLogicColumns, BlankPiecesBecomeOneBlank)
{
    text::LogicLineTexts pieces;
    pieces.t(1) = QString();
    pieces.t(2) = QStringLiteral("   ");
    pieces.t(3) = QStringLiteral(" x ");
    // Any whitespace counts, as trimming sees it; text with it at one end only stays.
    pieces.t(4) = QStringLiteral("\t\r\n");
    pieces.t(5) = QString(QChar(0x00A0));
    pieces.t(6) = QStringLiteral("\tx");
    pieces.t(7) = QString(QChar(0x200B)); // no whitespace: a zero-width space is a format mark
    compare::FillEmptyLogicColumns(pieces);
    EXPECT_EQ(pieces.t(1), " ");
    EXPECT_EQ(pieces.t(2), " ");
    // A text with content keeps its outer blanks; trimming only decides whether a piece counts as
    // empty.
    EXPECT_EQ(pieces.t(3), " x ");
    EXPECT_EQ(pieces.t(4), " ");
    EXPECT_EQ(pieces.t(5), " ");
    EXPECT_EQ(pieces.t(6), "\tx");
    EXPECT_EQ(pieces.t(7), QString(QChar(0x200B)));
    // Piece 11 was never assigned, so untouched pieces are filled as well.
    EXPECT_EQ(pieces.t(11), " ");
}

TEST_F(TaskLogicText, EventDescriptionByKind)
{
    addProgram();
    current().Events.push_back(filled<records::TEvent>([&](records::TEvent &r) {
        r.Program_ID = kProgram;
        r.Task_ID = 0;
        r.Event_ID = 4;
        r.Description = "Recalc";
    }));
    storeInto(0);
    // Kind 'U' finds the event row added above by its id 4.
    EXPECT_EQ(compare::GetEventDescription(model::SideInSlot(0), kProgram, 0, QLatin1Char('U'), 4),
              "Recalc");
    // No row was added for this one, so the text for kind 'I' does not come from the program's
    // events.
    EXPECT_EQ(compare::GetEventDescription(model::SideInSlot(0), kProgram, 0, QLatin1Char('I'), 8),
              "Menu Bar");
    // Event 4 exists, yet kind 'T' returns nothing for it: the kind decides whether the events are
    // consulted at all.
    EXPECT_TRUE(compare::GetEventDescription(model::SideInSlot(0), kProgram, 0, QLatin1Char('T'), 4)
                    .isEmpty());
}

TEST_F(TaskLogicText, TaskListRowsFromTheProgramArray)
{
    addProgram();
    TTask &t = current().Tasks.emplace_back();
    t.Program_ID = kProgram;
    t.Task_ID = 1;
    t.Task_No = 1;
    // The same slot has to be named in the call below, because the task's number is looked up in
    // the stored side.
    storeInto(1);
    TProgram_Array top;
    top.Program_ID = kProgram;
    top.Display_Text = QStringLiteral("Orders");
    top.vMode = QStringLiteral("C");
    // Copied from the program's row, so the program id, the text and the mark "C" carry over and
    // only task and level differ.
    TProgram_Array sub = top;
    sub.Task_ID = 1;
    sub.Level = 2;

    const std::vector<TCompareTask> rows
        = compare::CompareTaskListRows({ top, sub }, model::SideInSlot(1));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0].TaskMagicID.isEmpty()) << "the program's own row has no task number";
    // Program 2 followed by the task's number 1.
    EXPECT_EQ(rows[1].TaskMagicID, "2.1");
    EXPECT_EQ(rows[1].Level, 2);
    EXPECT_EQ(rows[1].vMode, "C");
}

} // namespace
} // namespace compare_test
