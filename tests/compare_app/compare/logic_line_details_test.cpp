// Two logic lines, unit headers or section items compared property by property: whether they are
// equal, and which items of the two line-detail panes are red.

#include "compare_app/compare/item_equality.h"
#include "compare_app/compare/logic_line_details.h"
#include "compare_app/detail_pane_text.h"
#include "compare_app/model/project_store.h"
#include "compare_app/side_handles.h"
#include "compared_sides_test.h"
#include "foundation/interned_names.h"
#include "fresh_state.h"
#include "model/project_store.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace compare_app::compare;
using ::model::TComp_Data;
using records::TOperationType;

// Two expressions with the same text under different numbers and FlowISNs, and one other.
void addExpressions(TComp_Data &d)
{
    // Appends one row to the Expressions array, so expression N of task 1 in program 1 stands at
    // position N - 1. A test that changes Expressions[0] therefore changes expression 1, and
    // reordering the calls below would redirect it.
    const auto add = [&](int aID, const char *aText, int aISN) {
        records::TExpression e;
        e.Program_ID = 1;
        e.Task_ID = 1;
        e.Exp_ID = aID;
        e.Expression = QLatin1String(aText);
        e.FlowISN = aISN;
        d.Expressions.push_back(e);
    };
    // A line that moves from expression 1 to expression 3 keeps the text A+1 but gets another
    // number and FlowISN (101 against 103). A line that moves to expression 2 gets another text.
    // The tests use this to tell a comparison by text from one by number or ISN.
    add(1, "A+1", 101);
    add(2, "B*2", 102);
    add(3, "A+1", 103);
}

// One line of every compared kind, at row 0 of its array, the same on both sides.
void addLines(TComp_Data &d)
{
    // The tests change these base values one at a time on the right side, so a value set here is
    // the left half of an expected difference. Changing one means going through the case tables
    // that name its text.
    records::TOperation_Update update;
    update.Program_ID = 1;
    update.Task_ID = 1;
    // The variable is shown in the pane but does not count towards equality: a right side with
    // variable 2 still compares equal, although its item is red.
    update.v10_VariableID = 1;
    update.Expression = 1;
    // A condition of -1 reads "Cnd: Yes" in the panes and -2 reads "Cnd: No". Positive values
    // refer to a stored expression, as the call line below does with its condition.
    update.Flow_CND = -1;
    update.Incremental = QStringLiteral("N");
    update.ForcedUpdate = QStringLiteral("N");
    d.Operations_Update.push_back(update);

    records::TOperation_Call_Task call;
    call.Program_ID = 1;
    call.Task_ID = 1;
    call.Mode = QLatin1Char('T');
    call.Call_Object = 2;
    // The call has no arguments here, so a different Lock on the other side is ignored. The lock
    // starts to count once a side sets HasArguments.
    call.Lock = QStringLiteral("N");
    // This condition names expression 1 instead of using a fixed yes or no. Changing it to 3 makes
    // the calls differ although expressions 1 and 3 have the same text, whereas an Update operand
    // changed in the same way stays equal.
    call.Flow_CND = 1;
    call.Display = 1;
    d.Operations_Call_Task.push_back(call);

    records::TOperation_Evaluate evaluate;
    evaluate.Program_ID = 1;
    evaluate.Task_ID = 1;
    evaluate.Expression = 2;
    evaluate.Return = QStringLiteral("A");
    // The result is compared by variable number. With variable 2 on the right the lines differ and
    // the item is red, even though both sides still show the text A.
    evaluate.v10_ReturnVariableID = 1;
    evaluate.Flow_CND = -1;
    d.Operations_Evaluate.push_back(evaluate);

    records::TOperation_Block block;
    block.Program_ID = 1;
    block.Task_ID = 1;
    block.Mode = QLatin1Char('I');
    block.Flow_CND = -1;
    d.Operations_Block.push_back(block);

    records::TOperation_Verify verify;
    verify.Program_ID = 1;
    verify.Task_ID = 1;
    verify.Mode = QLatin1Char('E');
    // Text, Buttons and Image are filled in so that a Verify line listed alone has something to
    // show for its optional items. In a pair that agrees on buttons and image, those two items are
    // left out of the panes.
    verify.Text = QStringLiteral("Hello");
    verify.Display = QLatin1Char('B');
    verify.Buttons = QLatin1Char('O');
    verify.Image = QLatin1Char('E');
    verify.Flow_CND = -1;
    d.Operations_Verify.push_back(verify);

    records::TOperation_Raise_Event raise;
    raise.Program_ID = 1;
    raise.Task_ID = 1;
    raise.Event_Type = QLatin1Char('I');
    // The event number is display only: 5 against 6 colours the item red and leaves the lines
    // equal. The Wait flag on the next line does count, so N against Y makes them differ.
    raise.Event_Action = 5;
    raise.Wait = QStringLiteral("Y");
    raise.Flow_CND = -1;
    d.Operations_Raise_Event.push_back(raise);

    records::TOperation_Invoke invoke;
    invoke.Program_ID = 1;
    invoke.Task_ID = 1;
    invoke.OperationType = QLatin1Char('W');
    invoke.Wait = QLatin1Char('Y');
    invoke.Flow_CND = -1;
    // The action is shown but not part of the key, so "get" against "put" gives a red item on
    // lines that compare equal.
    invoke.SoapAction = QStringLiteral("get");
    d.Operations_Invoke.push_back(invoke);

    records::TOperation_Link link;
    link.Program_ID = 1;
    link.Task_ID = 1;
    link.Mode = QLatin1Char('R');
    // The table number does not decide equality but the index does: Table_ID 2 on the right leaves
    // the links equal with a red item, while Key_ISN 2 makes them different.
    link.Table_ID = 1;
    link.Key_ISN = 1;
    link.Direction = QLatin1Char('A');
    link.Flow_CND = -1;
    link.Evaluate_Condition = QLatin1Char('R');
    d.Operations_Link.push_back(link);

    records::TOperation_Input_Form input;
    input.Program_ID = 1;
    input.Task_ID = 1;
    input.v10_ID = 1;
    input.IO_File = 1;
    // The letters C, S and D have names in the pane (Column, Single, Double). An unknown letter
    // shows no name, yet it still makes the line differ from one with C.
    input.Delimiter = QLatin1Char('C');
    input.Character = QStringLiteral("44");
    input.Flow_CND = -1;
    d.Operations_Input_Form.push_back(input);

    // The access of a declared table is kept on this DBTables row, not on the Declare line. The
    // line reaches it through Index_To_DBTables_Table_Declaration, which is 0 because this is the
    // first row pushed. A row added before this one would make the index point at the wrong
    // source.
    records::TDBTable source;
    source.Program_ID = 1;
    source.Task_ID = 1;
    source.Access = QStringLiteral("R");
    d.DBTables.push_back(source);
    records::TOperation_Declare declare;
    declare.Program_ID = 1;
    declare.Task_ID = 1;
    declare.Table_ID = 1;
    declare.Table_v10ID = 5;
    declare.Index_To_DBTables_Table_Declaration = 0;
    d.Operations_Declare.push_back(declare);

    records::TOperation_Remark remark;
    remark.Program_ID = 1;
    remark.Task_ID = 1;
    remark.Remark = QStringLiteral("note");
    d.Operations_Remark.push_back(remark);

    // Only the program and task are set. Without generic properties an Exit line puts nothing in
    // its pane, and the pair test expects an empty left pane for this kind alone.
    records::TOperation_Exit exit;
    exit.Program_ID = 1;
    exit.Task_ID = 1;
    d.Operations_Exit.push_back(exit);
}

// Two logic units of each kind that the header tests use: a Task prefix and a Function.
void addUnits(TComp_Data &d)
{
    // The order of the two pushes matters, because requests for unit headers name units by
    // position: 0 is this Task prefix and 1 is the function. Any index from 2 up is beyond the
    // list, which the missing unit test uses with 9.
    records::TBreak_Level prefix;
    prefix.Program_ID = 1;
    prefix.Task_ID = 1;
    prefix.Level = QLatin1Char('T');
    prefix.Typ = QLatin1Char('P');
    // Enabled is a number while Prop, on the next line, holds its value as text. Replacing 89 with
    // 78 in either makes the header differ, shown as "Cnd: No" for the first and "Propagate: No"
    // for the second.
    prefix.Enabled = 89;
    prefix.Prop = QStringLiteral("89");
    d.Break_Levels.push_back(prefix);

    records::TBreak_Level function;
    function.Program_ID = 1;
    function.Task_ID = 1;
    function.Level = QLatin1Char('F');
    function.TXT = QStringLiteral("Total");
    function.Scope = QLatin1Char('G');
    function.Enabled = 89;
    // Shown as "Returns: 1 A+1". Expression 3 on the other side has the same text and keeps the
    // headers equal; expression 2 does not.
    function.ReturnValueExpression = 1;
    d.Break_Levels.push_back(function);
}

// Adds one row for each section that the item tests ask for: MENUS reads the menu entry, RIGHTS
// the right, CRR the component and IODEVICE the device. Each is row 0 of its array, which is the
// index that items() requests.
void addRepositoryItems(TComp_Data &d)
{
    records::TMenu_Entry entry;
    entry.Main_Menu_ID = 1;
    entry.Menu_Entry_ID = 1;
    entry.Name = QStringLiteral("Open");
    entry.Tooltip = QStringLiteral("Opens");
    // A null Wait is no value, so a menu entry listed alone omits the item. When only the right
    // side has a wait, only the right pane shows it.
    entry.Wait = QString();
    d.Menu_Entries.push_back(entry);

    records::TRight right;
    right.Name = QStringLiteral("Admin");
    right.Key = QStringLiteral("A1");
    d.Rights.push_back(right);

    records::TMagic_Component component;
    component.Component_Name = QStringLiteral("Lib");
    component.ComponentType = QStringLiteral("U");
    d.Magic_Components.push_back(component);

    records::TIOFile device;
    device.Program_ID = 1;
    device.Task_ID = 1;
    device.Name = QStringLiteral("Out");
    // A device stores its expression number as text. Changing it to "3" keeps the device equal by
    // expression text, and makes it differ when the comparison goes by ISN.
    device.Expression = QStringLiteral("1");
    d.IOFiles.push_back(device);
}

using Change = std::function<void(TComp_Data &)>;

// Fixture for two stored sides. A test first calls buildSides, then builds a request with lines(),
// units() or items(), and runs it once in compare mode for the verdict and once through
// shownDetails for the panes. The two runs are separate because display mode does not report
// equality.
class LogicLineDetailsTest : public ComparedSidesTest
{
protected:
    LogicLineDetailsTest()
        : ComparedSidesTest(2)
    { }

    // Builds both sides alike, then changes the right one.
    void buildSides(const Change &aLeft, const Change &aRight)
    {
        // Slot 0 is the left side and slot 1 the right. Both are built in the current project,
        // sideData(-1), and then stored into their slot, so one pass has to finish storing before
        // the next one begins to fill.
        for (int slot = 0; slot < 2; ++slot) {
            TComp_Data &current = *::model::sideData(-1);
            // Two entries are needed so that Programs[1] exists: the program with Program_ID 1
            // stands at index 1, not at 0.
            current.Programs.resize(2);
            current.Programs[1].Program_ID = 1;
            records::TTask task;
            task.Program_ID = 1;
            task.Task_ID = 1;
            current.Tasks.push_back(task);
            addExpressions(current);
            addLines(current);
            addUnits(current);
            addRepositoryItems(current);
            // The change runs after the base rows exist, so it can address them by position, and
            // before the indexes are built, so that they cover what it adds or alters. An empty
            // Change means no alteration and has to be tested first, since calling an empty
            // std::function throws.
            if (slot == 0 && aLeft)
                aLeft(current);
            if (slot == 1 && aRight)
                aRight(current);
            // The indexes are built while the data is still the current project, and only then is
            // it stored into the slot. A change made to the rows between these two calls would not
            // be covered by the indexes.
            compare_app::model::BuildNewIndexes();
            compare_app::model::StoreLoadedProjectIntoCompData(QStringLiteral("side"), QString(),
                                                               slot);
        }
    }

    // Asks for row 0 of the same operation kind on both sides. Tests that need two unlike lines
    // take this request and overwrite one of the kinds.
    static LogicLineRequest lines(TOperationType aKind)
    {
        LogicLineRequest r;
        r.LeftKind = aKind;
        r.RightKind = aKind;
        r.LeftIndex = 0;
        r.RightIndex = 0;
        return r;
    }
    // Asks for two unit headers by their positions in Break_Levels. No operation kind or section
    // is set, which is what separates this request from one for lines or items.
    static LogicLineRequest units(int aLeft, int aRight)
    {
        LogicLineRequest r;
        r.LeftUnitIndex = aLeft;
        r.RightUnitIndex = aRight;
        return r;
    }
    // Asks for row 0 of a named section on both sides. A test can replace one section name
    // afterwards to put items of different sections side by side.
    static LogicLineRequest items(const char *aSection)
    {
        LogicLineRequest r;
        r.LeftSection = QLatin1String(aSection);
        r.RightSection = QLatin1String(aSection);
        r.LeftIndex = 0;
        r.RightIndex = 0;
        r.LeftUnitIndex = 0;
        r.RightUnitIndex = 0;
        return r;
    }

    // Runs the comparison in display mode and returns the panes it filled. The answer is false in
    // this mode even for equal lines, so callers must take the verdict from a separate call with
    // true as first argument.
    static DetailLinePanes shownDetails(const LogicLineRequest &aRequest,
                                        const LogicLineSwitches &aSwitches = {})
    {
        DetailLinePanes panes;
        // This is an EXPECT and not an ASSERT because the function returns a value, and the fatal
        // GoogleTest assertions compile only in functions returning void.
        EXPECT_FALSE(CompareLogicLines(false, aRequest, aSwitches, side_handles::sides(), &panes))
            << "display mode never answers equal";
        return panes;
    }
};

// The red items of a pane, trimmed.
QStringList redItems(const std::vector<DetailPiece> &aPane)
{
    // Keeps the order of the pane, so expected lists must be written in that order. Trimming drops
    // the four blanks that end an item but leaves blanks inside it. A red piece of blanks only
    // still counts, as an empty string.
    QStringList texts;
    for (const DetailPiece &piece : aPane) {
        if (piece.colour == kDetailDiffColor)
            texts << piece.text.trimmed();
    }
    return texts;
}

// Equality and colour are checked separately because they follow different rules. A property
// outside the key can be red on equal lines, as with the variable of an Update, and lines can be
// unequal with nothing red, as with two identical Remarks.
TEST_F(LogicLineDetailsTest, OperationPairsAreEqualOnlyWhenTheirKeysAgree)
{
    // Used by the case that repeats the Update with expression 3 in place of 1. By text both are
    // A+1 and equal; by ISN they differ, and the right pane then marks "With: 3" in red.
    LogicLineSwitches byISN;
    byISN.CompareByISN = true;
    const struct
    {
        const char *what;
        TOperationType kind;
        Change right;
        bool equal;
        QStringList red; // the right pane's red items in display mode
        LogicLineSwitches switches = {};
    } cases[] = {
        { "Update alike", records::otUpdate, {}, true, {} },
        { "Update of another variable: not in the key, shown red",
          records::otUpdate,
          [](TComp_Data &d) { d.Operations_Update[0].v10_VariableID = 2; },
          true,
          { QStringLiteral("2") } },
        { "Update with another expression of the same text",
          records::otUpdate,
          [](TComp_Data &d) { d.Operations_Update[0].Expression = 3; },
          true,
          {} },
        { "the same, compared by ISN",
          records::otUpdate,
          [](TComp_Data &d) { d.Operations_Update[0].Expression = 3; },
          false,
          { QStringLiteral("With: 3") },
          byISN },
        { "Update incremental",
          records::otUpdate,
          [](TComp_Data &d) { d.Operations_Update[0].Incremental = QStringLiteral("I"); },
          false,
          { QStringLiteral("Incremental: Yes") } },
        { "Call lock without arguments is ignored",
          records::otCallTask,
          [](TComp_Data &d) { d.Operations_Call_Task[0].Lock = QStringLiteral("Y"); },
          true,
          {} },
        { "Call lock counts when a side has arguments",
          records::otCallTask,
          [](TComp_Data &d) {
              // The right side alone gets arguments, which shows that one side having them is
              // enough for the lock to count. The case before changes the same lock without
              // arguments and stays equal.
              d.Operations_Call_Task[0].Lock = QStringLiteral("Y");
              d.Operations_Call_Task[0].HasArguments = true;
          },
          false,
          { QStringLiteral("Lock: Yes") } },
        { "Call condition naming another expression of the same text",
          records::otCallTask,
          [](TComp_Data &d) { d.Operations_Call_Task[0].Flow_CND = 3; },
          false,
          { QStringLiteral("Cnd: 3") } },
        { "Call form",
          records::otCallTask,
          [](TComp_Data &d) { d.Operations_Call_Task[0].Display = 2; },
          false,
          { QStringLiteral("Form: 2") } },
        { "Evaluate result variable",
          records::otEvaluate,
          [](TComp_Data &d) { d.Operations_Evaluate[0].v10_ReturnVariableID = 2; },
          false,
          { QStringLiteral("Result: A") } },
        { "Evaluate of another expression",
          records::otEvaluate,
          [](TComp_Data &d) { d.Operations_Evaluate[0].Expression = 1; },
          false,
          { QStringLiteral("1 A+1") } },
        { "Block condition",
          records::otBlock,
          [](TComp_Data &d) { d.Operations_Block[0].Flow_CND = -2; },
          false,
          { QStringLiteral("Cnd: No") } },
        { "Block of another mode: not in the key",
          records::otBlock,
          [](TComp_Data &d) { d.Operations_Block[0].Mode = QLatin1Char('L'); },
          true,
          { QStringLiteral("Block While") } },
        { "Verify of another mode: only the head is red",
          records::otVerify,
          [](TComp_Data &d) { d.Operations_Verify[0].Mode = QLatin1Char('W'); },
          true,
          { QStringLiteral("Verify: Verify Warning 0 Hello") } },
        { "Verify buttons",
          records::otVerify,
          [](TComp_Data &d) { d.Operations_Verify[0].Buttons = QLatin1Char('Y'); },
          false,
          { QStringLiteral("Buttons: Yes No Cancel") } },
        { "Raise Event of another event: not in the key, shown red",
          records::otRaiseEvent,
          [](TComp_Data &d) { d.Operations_Raise_Event[0].Event_Action = 6; },
          true,
          { QStringLiteral("Mark To Beginning") } },
        { "Raise Event wait",
          records::otRaiseEvent,
          [](TComp_Data &d) { d.Operations_Raise_Event[0].Wait = QStringLiteral("N"); },
          false,
          { QStringLiteral("Wait: No") } },
        { "Invoke SOAP action: shown, not keyed",
          records::otInvoke,
          [](TComp_Data &d) { d.Operations_Invoke[0].SoapAction = QStringLiteral("put"); },
          true,
          { QStringLiteral("Soap action:  put") } },
        { "Link to another table: not in the key",
          records::otLink,
          [](TComp_Data &d) { d.Operations_Link[0].Table_ID = 2; },
          true,
          { QStringLiteral("2") } },
        { "Link by another index",
          records::otLink,
          [](TComp_Data &d) { d.Operations_Link[0].Key_ISN = 2; },
          false,
          { QStringLiteral("Index:0") } },
        { "Input form delimiter",
          records::otInputForm,
          [](TComp_Data &d) { d.Operations_Input_Form[0].Delimiter = QLatin1Char('S'); },
          false,
          { QStringLiteral("Delimiter: Single") } },
        { "Remarks are never equal", records::otRemark, {}, false, {} },
        { "Exit lines are never equal", records::otExit, {}, false, {} },
    };
    for (const auto &c : cases) {
        // Both sides are rebuilt for each case, with the left one unchanged, so a difference can
        // come only from the case's own change.
        buildSides({}, c.right);
        EXPECT_EQ(CompareLogicLines(true, lines(c.kind), c.switches, side_handles::sides()),
                  c.equal)
            << c.what;
        const DetailLinePanes panes = shownDetails(lines(c.kind), c.switches);
        // The loop below shortens texts but never the list. For an expected "Cnd: 3" the actual
        // item is cut to its first 6 characters, while a missing or additional red item still
        // changes the length of the list and fails the comparison.
        QStringList red = redItems(panes.right);
        // Only the starts of the red items are named: the rest of a text is its lookups'.
        for (int i = 0; i < red.size() && i < c.red.size(); ++i)
            red[i] = red[i].left(c.red[i].size());
        EXPECT_EQ(red, c.red) << c.what << ": " << DetailPaneText(panes.right).toStdString();
        // An Exit line lists only its generic properties, and this one has none.
        EXPECT_EQ(panes.left.empty(), c.kind == records::otExit) << c.what;
    }
}

// The same pair of calls gives opposite verdicts under the two settings of ConditionKeyByValue. By
// value, 101 is compared with 201 and differs. By number, each value is first looked up among its
// own side's expressions, both lead to expression 1, and the calls are equal.
TEST_F(LogicLineDetailsTest, ACallConditionKeyedByItsValueOrByItsExpressionNumber)
{
    // The right side stores expression 1 under another FlowISN: the two conditions name the
    // same expression number by different values.
    buildSides([](TComp_Data &d) { d.Operations_Call_Task[0].Flow_CND = 101; },
               [](TComp_Data &d) {
                   // The expression and the condition have to change together. With only the
                   // condition set to 201, the right side would have no expression with that
                   // FlowISN to lead back to number 1.
                   d.Expressions[0].FlowISN = 201;
                   d.Operations_Call_Task[0].Flow_CND = 201;
               });
    LogicLineRequest request = lines(records::otCallTask);
    request.ConditionKeyByValue = true;
    EXPECT_FALSE(CompareLogicLines(true, request, {}, side_handles::sides()));
    request.ConditionKeyByValue = false;
    EXPECT_TRUE(CompareLogicLines(true, request, {}, side_handles::sides()));
}

TEST_F(LogicLineDetailsTest, WhatALineShowsOfItsTableAndCodes)
{
    // The verdict and the text are independent here too: the renamed table changes what the link
    // shows and leaves the links equal, while the access and the delimiter make their lines
    // differ.
    const struct
    {
        const char *what;
        TOperationType kind;
        Change right;
        bool equal;
        QString shownRight; // a text the right pane holds
    } cases[] = {
        { "a link's changed table name stands for the table's own", records::otLink,
          [](TComp_Data &d) {
              d.Operations_Link[0].Table_Changed_Name = QStringLiteral(" Renamed ");
          },
          true, QStringLiteral("1 Renamed    ") },
        { "a declared data source opened for another access", records::otDeclare,
          [](TComp_Data &d) { d.DBTables[0].Access = QStringLiteral("W"); }, false,
          QStringLiteral("Access: ") },
        { "an input form's unknown delimiter shows an empty item", records::otInputForm,
          [](TComp_Data &d) { d.Operations_Input_Form[0].Delimiter = QLatin1Char('X'); }, false,
          QStringLiteral("Cnd: Yes        ,    ") },
    };
    for (const auto &c : cases) {
        buildSides({}, c.right);
        EXPECT_EQ(CompareLogicLines(true, lines(c.kind), {}, side_handles::sides()), c.equal)
            << c.what;
        // The whole pane is searched as one text because the unknown delimiter gives an item
        // without words. The expected eight blanks after "Cnd: Yes" are the four that end that
        // item and the four of the empty item that follows.
        const QString right = DetailPaneText(shownDetails(lines(c.kind)).right);
        EXPECT_TRUE(right.contains(c.shownRight)) << c.what << ": " << right.toStdString();
    }
    // The declared access pair is the one that is red.
    buildSides({}, [](TComp_Data &d) { d.DBTables[0].Access = QStringLiteral("W"); });
    const QStringList red = redItems(shownDetails(lines(records::otDeclare)).right);
    // This has to be fatal: front() on an empty list is undefined, so the test must stop here if
    // nothing is red.
    ASSERT_EQ(red.size(), 1);
    EXPECT_TRUE(red.front().startsWith(QStringLiteral("Access: "))) << red.front().toStdString();
}

// For a pair, the two panes are written in step, one item on each side, so equal positions hold
// the same property. Only the forced update differs here, which leaves exactly one red item in
// each pane.
TEST_F(LogicLineDetailsTest, PairedLinesWriteBothPanesItemByItem)
{
    buildSides({},
               [](TComp_Data &d) { d.Operations_Update[0].ForcedUpdate = QStringLiteral("Y"); });
    const DetailLinePanes panes = shownDetails(lines(records::otUpdate));
    ASSERT_EQ(panes.left.size(), panes.right.size());
    // The prefix runs into the next item; every other item ends with four blanks.
    EXPECT_EQ(panes.left.front().text, QStringLiteral("Update: "));
    // Starts at 1 because the item at 0 is the prefix "Update: ", which ends with a single blank
    // so that the next text follows it directly.
    for (std::size_t i = 1; i < panes.left.size(); ++i)
        EXPECT_TRUE(panes.left[i].text.endsWith(QStringLiteral("    "))) << i;
    // The stored flag says whether the update is skipped, hence the inverted words.
    EXPECT_EQ(redItems(panes.left), QStringList { QStringLiteral("Force update: Yes") });
    EXPECT_EQ(redItems(panes.right), QStringList { QStringLiteral("Force update: No") });
}

// Whether these items appear depends on the variable and its parent, not on the text. The test
// goes through five variables of an Invoke and checks for each both a pair that names different
// variables and a pair that names the same one.
TEST_F(LogicLineDetailsTest, AnInvokeShowsItsVariablesOnlyWhereTheyNameAnotherVariable)
{
    using Op = records::TOperation_Invoke;
    // Each row ties a caption to three members of the record through pointers to members, so a
    // single loop can set and check any of the variables. A row that mixes members of two
    // variables would compile without complaint, as the types are the same.
    const struct
    {
        const char *caption;
        int Op::*variable;
        int Op::*parent;
        QString Op::*text;
    } fields[] = {
        { "Return value", &Op::v10_ReturnValueVariableID, &Op::v10_ReturnValueParentID,
          &Op::ReturnValue },
        { "Return code", &Op::v10_ReturnCodeVariableID, &Op::v10_ReturnCodeParentID,
          &Op::ReturnCode },
        { "Result", &Op::v10_ResultVariableID, &Op::v10_ResultParentID, &Op::Result },
        { "Fault", &Op::v10_FaultVariableID, &Op::v10_FaultParentID, &Op::Fault },
        { "Headers", &Op::v10_HeadersVariableID, &Op::v10_HeadersParentID, &Op::Headers },
    };
    for (const auto &f : fields) {
        // Makes a Change that fills one variable of the Invoke at row 0. It holds f by reference,
        // which works because buildSides runs the change before the loop moves on to the next
        // field.
        const auto side = [&f](int aVariable, int aParent, const char *aText) {
            return [&f, aVariable, aParent, aText](TComp_Data &d) {
                Op &invoke = d.Operations_Invoke[0];
                invoke.*f.variable = aVariable;
                invoke.*f.parent = aParent;
                invoke.*f.text = QLatin1String(aText);
            };
        };
        // The two blanks after the colon are inside the finished item, as in "Result:  Left", so
        // trimming in redItems does not remove them and they must be part of the expected text.
        const QString caption = QLatin1String(f.caption) + QStringLiteral(":  ");

        // Variables 4 and 5 under the same parent differ, so each pane shows the caption with its
        // own side's text. The other four variables keep equal values on both sides and add no red
        // item.
        buildSides(side(4, 0, "Left"), side(5, 0, "Right"));
        DetailLinePanes panes = shownDetails(lines(records::otInvoke));
        EXPECT_EQ(redItems(panes.left), QStringList { caption + QStringLiteral("Left") })
            << f.caption;
        EXPECT_EQ(redItems(panes.right), QStringList { caption + QStringLiteral("Right") })
            << f.caption;

        // The same variable under the same parent: nothing to show, whatever its text.
        buildSides(side(4, 2, "Left"), side(4, 2, "Right"));
        panes = shownDetails(lines(records::otInvoke));
        EXPECT_FALSE(DetailPaneText(panes.right).contains(caption)) << f.caption;
    }
}

// The same Verify line is shown in two ways. Paired with an equal line it leaves out buttons and
// image; opposite a line of another kind there is nothing to pair, so it lists them.
TEST_F(LogicLineDetailsTest, VerifyPairsShowTheOptionalItemsOnlyWhenTheyDiffer)
{
    buildSides({}, {});
    const QString same = DetailPaneText(shownDetails(lines(records::otVerify)).right);
    EXPECT_FALSE(same.contains(QStringLiteral("Buttons:"))) << same.toStdString();
    EXPECT_FALSE(same.contains(QStringLiteral("Image:"))) << same.toStdString();

    // A line alone lists them all.
    LogicLineRequest alone = lines(records::otVerify);
    // Making only the right kind an Update turns the request into two unrelated lines. Both
    // indexes stay 0, so the right side is the Update at row 0 of its own array.
    alone.RightKind = records::otUpdate;
    const DetailLinePanes panes = shownDetails(alone);
    const QString left = DetailPaneText(panes.left);
    EXPECT_TRUE(left.contains(QStringLiteral("Buttons:"))) << left.toStdString();
    EXPECT_TRUE(left.contains(QStringLiteral("Image:"))) << left.toStdString();
    EXPECT_TRUE(DetailPaneText(panes.right).startsWith(QStringLiteral("Update: ")));
    // Nothing is red when the sides are listed separately, since no item has a partner to differ
    // from. The verdict in compare mode is still unequal, so an absence of red does not mean that
    // the lines match.
    EXPECT_TRUE(redItems(panes.left).isEmpty());
    EXPECT_FALSE(CompareLogicLines(true, alone, {}, side_handles::sides()))
        << "lines of different kinds differ";
}

TEST_F(LogicLineDetailsTest, GenericPropertiesOnOneSideMakeTheLinesDifferent)
{
    // Builds a generic property whose name is kept as a number obtained from the interned names.
    // Both sides ask for the number with the same name, so a property called Comment on the left
    // matches the one on the right.
    const auto property = [](const char *aName, const char *aValue) {
        records::TOperProp p;
        p.PropertyNameID = foundation::GetDisplayItemPropertyID(QLatin1String(aName));
        p.PropertyValue = QLatin1String(aValue);
        return p;
    };
    buildSides({}, [&](TComp_Data &d) {
        d.Operations_Block[0].Properties.push_back(property("Comment", "why"));
    });
    EXPECT_FALSE(CompareLogicLines(true, lines(records::otBlock), {}, side_handles::sides()));
    const DetailLinePanes panes = shownDetails(lines(records::otBlock));
    const QStringList left = redItems(panes.left);
    const QStringList right = redItems(panes.right);
    // Both checks are fatal because front() is called on these lists next. The left side has no
    // such property and still gets a red item, which keeps the two panes in step.
    ASSERT_EQ(left.size(), 1);
    ASSERT_EQ(right.size(), 1);
    // The value stands on the side that has the property; the other side shows it empty.
    EXPECT_TRUE(right.front().endsWith(QStringLiteral(": why"))) << right.front().toStdString();
    EXPECT_FALSE(left.front().contains(QStringLiteral("why"))) << left.front().toStdString();

    // With the same name and value on both sides the blocks are equal again. It is therefore the
    // difference in properties that counted above, not merely their presence.
    buildSides(
        [&](TComp_Data &d) {
            d.Operations_Block[0].Properties.push_back(property("Comment", "why"));
        },
        [&](TComp_Data &d) {
            d.Operations_Block[0].Properties.push_back(property("Comment", "why"));
        });
    EXPECT_TRUE(CompareLogicLines(true, lines(records::otBlock), {}, side_handles::sides()));
}

// The headers follow the rule of the Update operands for the returned expression: expression 3 in
// place of 1 has the same text and is neither unequal nor red. Condition and propagation are
// compared by their stored values.
TEST_F(LogicLineDetailsTest, UnitHeadersColourOnlyThePairThatDiffers)
{
    const struct
    {
        const char *what;
        // Position in Break_Levels, 0 for the Task prefix and 1 for the function, used for both
        // sides of the request. The change of a case must alter the same unit, or the pair
        // compared would stay alike.
        int unit;
        Change right;
        bool equal;
        QStringList red;
    } cases[] = {
        { "alike", 0, {}, true, {} },
        { "condition",
          0,
          [](TComp_Data &d) { d.Break_Levels[0].Enabled = 78; },
          false,
          { QStringLiteral("Cnd: No") } },
        { "propagate",
          0,
          [](TComp_Data &d) { d.Break_Levels[0].Prop = QStringLiteral("78"); },
          false,
          { QStringLiteral("Propagate: No") } },
        { "function returns another text",
          1,
          [](TComp_Data &d) { d.Break_Levels[1].ReturnValueExpression = 2; },
          false,
          { QStringLiteral("Returns: 2 B*2") } },
        { "function returns another expression of the same text",
          1,
          [](TComp_Data &d) { d.Break_Levels[1].ReturnValueExpression = 3; },
          true,
          {} },
    };
    for (const auto &c : cases) {
        buildSides({}, c.right);
        EXPECT_EQ(CompareLogicLines(true, units(c.unit, c.unit), {}, side_handles::sides()),
                  c.equal)
            << c.what;
        EXPECT_EQ(redItems(shownDetails(units(c.unit, c.unit)).right), c.red) << c.what;
    }
}

TEST_F(LogicLineDetailsTest, AFunctionShowsItsNameAndScopeAndAMissingUnitNothing)
{
    buildSides({}, {});
    LogicLineSwitches whole;
    // With this switch on, the scope is shown for a function and left out for a task unit. The
    // test asks for both under the same switch, so the difference comes from the kind of unit.
    whole.WholeProjectLoaded = true;
    const QString function = DetailPaneText(shownDetails(units(1, 1), whole).left);
    EXPECT_TRUE(function.startsWith(QStringLiteral("Function Total    ")))
        << function.toStdString();
    EXPECT_TRUE(function.contains(QStringLiteral("Scope: Global    "))) << function.toStdString();
    EXPECT_TRUE(function.contains(QStringLiteral("Returns: 1 A+1    "))) << function.toStdString();
    // Loaded from whole projects a task unit shows no scope; a function does.
    EXPECT_FALSE(
        DetailPaneText(shownDetails(units(0, 0), whole).left).contains(QStringLiteral("Scope")));

    // A unit beyond the list gives no items; the other side is listed alone.
    const DetailLinePanes alone = shownDetails(units(0, 9));
    EXPECT_TRUE(alone.right.empty());
    EXPECT_TRUE(DetailPaneText(alone.left).startsWith(QStringLiteral("Task Prefix")));
    EXPECT_FALSE(CompareLogicLines(true, units(0, 9), {}, side_handles::sides()));
}

// Each operation's mode letter names it in the pane; an unknown letter names nothing.
TEST_F(LogicLineDetailsTest, ModeLettersNameTheirOperations)
{
    // The base lines contain no output form, so these cases have to add the line themselves before
    // they can ask for row 0 of that kind. The returned change runs once for each side and gives
    // both the same page letter.
    const auto outputForm = [](char aPage) {
        return [aPage](TComp_Data &d) {
            records::TOperation_Output_Form form;
            form.Program_ID = 1;
            form.Task_ID = 1;
            form.Page = QLatin1Char(aPage);
            form.Flow_CND = -1;
            d.Operations_Output_Form.push_back(form);
        };
    };
    // A case has two ways to fail: a text that is missing and a text that should not be there.
    // Known letters need only the first. For an unknown letter the second matters, because the
    // pane must not present a name for it.
    const struct
    {
        TOperationType kind;
        Change change; // applied to both sides
        const char *shown; // a text of the left pane, empty when none is expected
        const char *absent; // a text the left pane must not hold (or, ending in "^", not begin
                            // with), or null
    } cases[] = {
        { records::otCallTask,
          [](TComp_Data &d) { d.Operations_Call_Task[0].Mode = QLatin1Char('T'); },
          "Call SubTask: ", nullptr },
        { records::otCallTask,
          [](TComp_Data &d) { d.Operations_Call_Task[0].Mode = QLatin1Char('P'); },
          "Call Program: ", nullptr },
        { records::otCallTask,
          [](TComp_Data &d) { d.Operations_Call_Task[0].Mode = QLatin1Char('E'); },
          "Call Exp: ", nullptr },
        { records::otCallTask,
          [](TComp_Data &d) { d.Operations_Call_Task[0].Mode = QLatin1Char('B'); },
          "Call By Name: ", nullptr },
        { records::otCallTask,
          [](TComp_Data &d) { d.Operations_Call_Task[0].Mode = QLatin1Char('U'); },
          "Call UDP: ", nullptr },
        { records::otCallTask,
          [](TComp_Data &d) { d.Operations_Call_Task[0].Mode = QLatin1Char('C'); },
          "Call COM: ", nullptr },
        { records::otCallTask,
          [](TComp_Data &d) { d.Operations_Call_Task[0].Mode = QLatin1Char('R'); },
          "Call Remote: ", nullptr },
        { records::otCallTask,
          [](TComp_Data &d) { d.Operations_Call_Task[0].Mode = QLatin1Char('W'); },
          "Call Web.S: ", nullptr },
        { records::otCallTask,
          [](TComp_Data &d) { d.Operations_Call_Task[0].Mode = QLatin1Char('X'); }, "", "Call^" },
        { records::otInvoke,
          [](TComp_Data &d) { d.Operations_Invoke[0].OperationType = QLatin1Char('U'); },
          "Invoke UDP    ", nullptr },
        { records::otInvoke,
          [](TComp_Data &d) { d.Operations_Invoke[0].OperationType = QLatin1Char('W'); },
          "Invoke Web S    ", nullptr },
        { records::otInvoke,
          [](TComp_Data &d) { d.Operations_Invoke[0].OperationType = QLatin1Char('L'); },
          "Invoke Web S Lite    ", nullptr },
        { records::otInvoke,
          [](TComp_Data &d) { d.Operations_Invoke[0].OperationType = QLatin1Char('O'); },
          "Invoke OS Cmd    ", nullptr },
        { records::otInvoke,
          [](TComp_Data &d) { d.Operations_Invoke[0].OperationType = QLatin1Char('.'); },
          "Invoke .NET    ", nullptr },
        { records::otInvoke,
          [](TComp_Data &d) { d.Operations_Invoke[0].OperationType = QLatin1Char('X'); },
          "Invoke     ", nullptr },
        { records::otInvoke,
          [](TComp_Data &d) {
              // An Invoke of type C shows a second name taken from Option: M is Method, G is Get
              // and S is Set. Both letters have to be set, as the base line has type W.
              d.Operations_Invoke[0].OperationType = QLatin1Char('C');
              d.Operations_Invoke[0].Option = QLatin1Char('M');
          },
          "Invoke COM    Method ", nullptr },
        { records::otInvoke,
          [](TComp_Data &d) {
              d.Operations_Invoke[0].OperationType = QLatin1Char('C');
              d.Operations_Invoke[0].Option = QLatin1Char('G');
          },
          "Invoke COM    Get ", nullptr },
        { records::otInvoke,
          [](TComp_Data &d) {
              d.Operations_Invoke[0].OperationType = QLatin1Char('C');
              d.Operations_Invoke[0].Option = QLatin1Char('S');
          },
          "Invoke COM    Set ", nullptr },
        { records::otInvoke,
          [](TComp_Data &d) {
              // The type is known and the option is not, so "Invoke COM" remains and only the
              // option's name is absent.
              d.Operations_Invoke[0].OperationType = QLatin1Char('C');
              d.Operations_Invoke[0].Option = QLatin1Char('X');
          },
          "Invoke COM    ", "Method" },
        { records::otLink, [](TComp_Data &d) { d.Operations_Link[0].Mode = QLatin1Char('A'); },
          "Link Create: ", nullptr },
        { records::otLink, [](TComp_Data &d) { d.Operations_Link[0].Mode = QLatin1Char('R'); },
          "Link Query: ", nullptr },
        { records::otLink, [](TComp_Data &d) { d.Operations_Link[0].Mode = QLatin1Char('W'); },
          "Link Write: ", nullptr },
        { records::otLink, [](TComp_Data &d) { d.Operations_Link[0].Mode = QLatin1Char('J'); },
          "Link I.Join: ", nullptr },
        { records::otLink, [](TComp_Data &d) { d.Operations_Link[0].Mode = QLatin1Char('O'); },
          "Link L.O.Join: ", nullptr },
        { records::otLink, [](TComp_Data &d) { d.Operations_Link[0].Mode = QLatin1Char('X'); }, "",
          "Link^" },
        { records::otBlock, [](TComp_Data &d) { d.Operations_Block[0].Mode = QLatin1Char('I'); },
          "Block If    ", nullptr },
        { records::otBlock, [](TComp_Data &d) { d.Operations_Block[0].Mode = QLatin1Char('E'); },
          "Block Else    ", nullptr },
        { records::otBlock, [](TComp_Data &d) { d.Operations_Block[0].Mode = QLatin1Char('L'); },
          "Block While    ", nullptr },
        { records::otBlock, [](TComp_Data &d) { d.Operations_Block[0].Mode = QLatin1Char('X'); },
          "", "Block^" },
        { records::otInputForm,
          [](TComp_Data &d) { d.Operations_Input_Form[0].Delimiter = QLatin1Char('C'); },
          "Delimiter: Column    ", nullptr },
        { records::otInputForm,
          [](TComp_Data &d) { d.Operations_Input_Form[0].Delimiter = QLatin1Char('S'); },
          "Delimiter: Single    ", nullptr },
        { records::otInputForm,
          [](TComp_Data &d) { d.Operations_Input_Form[0].Delimiter = QLatin1Char('D'); },
          "Delimiter: Double    ", nullptr },
        { records::otInputForm,
          [](TComp_Data &d) { d.Operations_Input_Form[0].Delimiter = QLatin1Char('X'); },
          "Form Input:", "Delimiter" },
        { records::otOutputForm, outputForm('S'), "Page: Skip    ", nullptr },
        { records::otOutputForm, outputForm('A'), "Page: Auto    ", nullptr },
        { records::otOutputForm, outputForm('T'), "Page: Top    ", nullptr },
        { records::otOutputForm, outputForm('X'), "Form Output:", "Page" },
    };
    for (const auto &c : cases) {
        buildSides(c.change, c.change);
        const QString left = DetailPaneText(shownDetails(lines(c.kind)).left);
        // An empty expected text is contained in any string, so this check passes by itself for
        // the cases that only say what must be absent.
        EXPECT_TRUE(left.contains(QLatin1String(c.shown))) << left.toStdString();
        if (c.absent) {
            // The mark "^" at the end is part of the table's notation and not of the pane text.
            // "Call^" is cut to "Call" and must not begin the pane, although it may occur later;
            // "Page" without the mark must not occur anywhere.
            QString absent = QLatin1String(c.absent);
            if (absent.endsWith(QLatin1Char('^')))
                EXPECT_FALSE(left.startsWith(absent.chopped(1))) << left.toStdString();
            else
                EXPECT_FALSE(left.contains(absent)) << left.toStdString();
        }
        // The store is reset after every case and then given its two slots back, because the next
        // buildSides stores into slots 0 and 1. Without the resize those slots would not be there.
        compare_app::model::compareStore().reset();
        compare_app::model::compareStore().CompData.resize(2);
    }
}

TEST_F(LogicLineDetailsTest, DisplayModeWritesNothingWhileThePanesAreNotReady)
{
    buildSides({}, {});
    LogicLineSwitches notReady;
    notReady.DetailPanesReady = false;
    DetailLinePanes panes;
    // A piece put in beforehand makes both kinds of interference visible: clearing the pane would
    // remove it and writing would add to it. Checking an empty pane would not detect a clear.
    panes.left.push_back(DetailPiece { QStringLiteral("kept"), kDetailSameColor });
    EXPECT_FALSE(CompareLogicLines(false, lines(records::otUpdate), notReady, side_handles::sides(),
                                   &panes));
    ASSERT_EQ(panes.left.size(), 1u);
    EXPECT_EQ(panes.left.front().text, QStringLiteral("kept"));
    // Compare-only never touches them either.
    EXPECT_TRUE(
        CompareLogicLines(true, lines(records::otUpdate), {}, side_handles::sides(), &panes));
    EXPECT_EQ(panes.left.size(), 1u);
}

// Repository items have their own keys for each section. Both panes are checked here, since a
// property can be present on one side only, and then the other pane has no red item to match.
TEST_F(LogicLineDetailsTest, SectionItemsByTheirKeys)
{
    LogicLineSwitches byISN;
    byISN.CompareByISN = true;
    // Changes only how a component type is named: the same type U on the left gets a different
    // word under this switch. The verdict is the same as without it, because the stored types U
    // and N differ either way.
    LogicLineSwitches later;
    later.LaterSourceVersion = true;
    const struct
    {
        const char *what;
        const char *section;
        Change right;
        bool equal;
        QStringList leftRed;
        QStringList rightRed;
        // The default lets most rows leave the switches out. Rows that do set them repeat the
        // change of the row before, so the switch is the only thing that can alter the result.
        LogicLineSwitches switches = {};
    } cases[] = {
        { "menu entries alike", "MENUS", {}, true, {}, {} },
        { "menu entries differing in their tooltip",
          "MENUS",
          [](TComp_Data &d) { d.Menu_Entries[0].Tooltip = QStringLiteral("Shows"); },
          false,
          { QStringLiteral("Tooltip: Opens") },
          { QStringLiteral("Tooltip: Shows") } },
        { "a wait on one side only shows on that side",
          "MENUS",
          [](TComp_Data &d) { d.Menu_Entries[0].Wait = QStringLiteral("Y"); },
          false,
          {},
          { QStringLiteral("Wait: Y") } },
        { "a public right",
          "RIGHTS",
          [](TComp_Data &d) { d.Rights[0].PublicRight = true; },
          false,
          { QStringLiteral("Public: No") },
          { QStringLiteral("Public: Yes") } },
        { "a device naming another expression of the same text",
          "IODEVICE",
          [](TComp_Data &d) { d.IOFiles[0].Expression = QStringLiteral("3"); },
          true,
          {},
          {} },
        { "the same, compared by ISN",
          "IODEVICE",
          [](TComp_Data &d) { d.IOFiles[0].Expression = QStringLiteral("3"); },
          false,
          { QStringLiteral("Exp/Var: 1") },
          { QStringLiteral("Exp/Var: 3") },
          byISN },
        { "a component of another type",
          "CRR",
          [](TComp_Data &d) { d.Magic_Components[0].ComponentType = QStringLiteral("N"); },
          false,
          { QStringLiteral("Type: uniPaaS") },
          { QStringLiteral("Type: .Net") } },
        { "the same under a later source",
          "CRR",
          [](TComp_Data &d) { d.Magic_Components[0].ComponentType = QStringLiteral("N"); },
          false,
          { QStringLiteral("Type: Magic xpa") },
          { QStringLiteral("Type: .Net") },
          later },
    };
    // The sides are rebuilt for each row, and the verdict and the panes are then asked for with
    // the same switches. Using different switches for the two calls could pair the verdict of one
    // rule with the colours of another.
    for (const auto &c : cases) {
        buildSides({}, c.right);
        EXPECT_EQ(CompareLogicLines(true, items(c.section), c.switches, side_handles::sides()),
                  c.equal)
            << c.what;
        const DetailLinePanes panes = shownDetails(items(c.section), c.switches);
        EXPECT_EQ(redItems(panes.left), c.leftRed) << c.what;
        EXPECT_EQ(redItems(panes.right), c.rightRed) << c.what;
    }
}

TEST_F(LogicLineDetailsTest, AMenuEntryAloneListsOnlyItsValuedItems)
{
    buildSides({}, {});
    LogicLineRequest request = items("MENUS");
    // A menu entry against a right cannot be compared property by property, so each is listed
    // alone under its own section. The tooltip has a value and appears; the wait has none and is
    // left out instead of being shown empty.
    request.RightSection = QStringLiteral("RIGHTS");
    const DetailLinePanes panes = shownDetails(request);
    const QString menu = DetailPaneText(panes.left);
    EXPECT_TRUE(menu.contains(QStringLiteral("Tooltip: Opens    "))) << menu.toStdString();
    EXPECT_FALSE(menu.contains(QStringLiteral("Wait:"))) << menu.toStdString();
    EXPECT_TRUE(DetailPaneText(panes.right).startsWith(QStringLiteral("Name: Admin")));
    EXPECT_FALSE(CompareLogicLines(true, request, {}, side_handles::sides()));
}

TEST_F(LogicLineDetailsTest, TheItemTestAsksTheLineComparisonAboutEqualFields)
{
    foundation::CompareOptions options;
    const auto equal = [&](const char *aSection) {
        // The pair of sides is formed inside the lambda, so each call works on what the latest
        // buildSides stored. The section name is the only thing that varies, and both rows are
        // always 0.
        const ::compare::ComparedSides sides { compare_app::model::CompareSide(0),
                                               compare_app::model::CompareSide(1) };
        return AreRepositoryItemsEqual(options, sides, QLatin1String(aSection), 0, 0);
    };
    buildSides({}, {});
    EXPECT_TRUE(equal("MENUS"));
    // The entries' own fields are equal; the tooltip is a property of the line comparison.
    buildSides({}, [](TComp_Data &d) { d.Menu_Entries[0].Tooltip = QStringLiteral("Shows"); });
    // This can be false only if the item test goes on to the line comparison, as the entries have
    // the same own fields. Stopping after those fields would report the changed tooltip as equal.
    EXPECT_FALSE(equal("MENUS"));
}

// A form line names its form's definition task by a reference that counts levels up from the
// line's own task: two lines in tasks of different depths name the same form when their
// references climb to the same task, whatever the numbers written.
TEST_F(LogicLineDetailsTest, AFormLineNamesItsDefinitionTaskByTheTaskReached)
{
    foundation::CompareOptions options;
    // Task 1 at the top, task 2 under it, task 3 under task 2; the input form line in aTask.
    const auto formIn = [](int aTask, int aReference) {
        return [aTask, aReference](TComp_Data &d) {
            // Task 1 comes from buildSides and is only given its number here. The loop below adds
            // tasks 2 and 3 with numbers 12 and 13, each under the task before it: UpTask_ID is 1
            // for task 2 and 2 for task 3.
            d.Tasks[0].v10_ID = 11;
            for (int task : { 2, 3 }) {
                records::TTask t;
                t.Program_ID = 1;
                t.Task_ID = task;
                t.UpTask_ID = task - 1;
                t.v10_ID = 10 + task;
                d.Tasks.push_back(t);
            }
            // The line at row 0 was created in task 1 and is moved, not copied, so it stays the
            // only input form and index 0 still finds it.
            records::TOperation_Input_Form &input = d.Operations_Input_Form[0];
            input.Task_ID = aTask;
            input.Form_Definition_Task = aReference;
            input.IO_File = 0;
        };
    };
    const struct
    {
        const char *what;
        int leftTask, leftReference, rightTask, rightReference;
        bool equal;
    } cases[] = {
        { "two levels up and one level up reach task 1", 3, 2, 2, 1, true },
        { "one level up from tasks of different depths", 3, 1, 2, 1, false },
        { "the main program on both sides", 3, 32768, 2, 32768, true },
        { "the line's own task against a task above it", 2, 0, 2, 1, false },
    };
    for (const auto &c : cases) {
        buildSides(formIn(c.leftTask, c.leftReference), formIn(c.rightTask, c.rightReference));
        const ::compare::ComparedSides sides { compare_app::model::CompareSide(0),
                                               compare_app::model::CompareSide(1) };
        const records::TLogicLineColumn noColumns;
        EXPECT_EQ(compare_app::compare::AreSectionItemsEqual(
                      options, sides, records::otInputForm, records::otInputForm, QString(),
                      QString(), noColumns, noColumns, 0, 0, -1, -1),
                  c.equal)
            << c.what;
    }
}

// A menu entry's own fields, changed one at a time on the right: each makes the two entries
// differ, although the line comparison that follows equal fields weighs none of them.
TEST_F(LogicLineDetailsTest, EachOwnFieldOfAMenuEntryMakesItDiffer)
{
    foundation::CompareOptions options;
    // Formed once, before the first buildSides, and used for every case. The test thus relies on a
    // CompareSide standing for its slot, so that it gives the data stored there later and not what
    // was there when it was made.
    const ::compare::ComparedSides sides { compare_app::model::CompareSide(0),
                                           compare_app::model::CompareSide(1) };
    const struct
    {
        const char *field;
        Change right;
    } cases[] = {
        { "type", [](TComp_Data &d) { d.Menu_Entries[0].MType = QStringLiteral("2"); } },
        { "name", [](TComp_Data &d) { d.Menu_Entries[0].Name = QStringLiteral("Close"); } },
        { "description",
          [](TComp_Data &d) { d.Menu_Entries[0].Desc = QStringLiteral("Opens a file"); } },
        { "comment number", [](TComp_Data &d) { d.Menu_Entries[0].Comment = 4; } },
    };
    buildSides({}, {});
    // The unchanged entries must be equal first, and the check is fatal because otherwise the
    // unequal results in the loop would prove nothing about the fields that are changed.
    ASSERT_TRUE(AreRepositoryItemsEqual(options, sides, QStringLiteral("MENUS"), 0, 0));
    for (const auto &c : cases) {
        buildSides({}, c.right);
        EXPECT_FALSE(AreRepositoryItemsEqual(options, sides, QStringLiteral("MENUS"), 0, 0))
            << c.field;
    }
}

} // namespace
