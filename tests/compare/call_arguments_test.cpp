// Argument lines of operations, user events and menu entries; hyperlink texts; the heights of
// the supporting-files trees.
#include "compare/call_arguments.h"
#include "task_section_fixture.h"

using namespace task_section_test;

namespace {

class CallArgumentsTest : public TaskSectionFixture
{
};

// Three arguments of program 1, task 2 are stored in slot 1, and the list for operation 4 must
// take both of its rows though they stand in different units.
TEST_F(CallArgumentsTest, CallTaskArgumentsOfEveryUnitAreListed)
{
    // The argument number also sets the variable id and the FlowISN, so argument 2 carries 32 and
    // 92 and the checks below can tell which row a value came from.
    const auto callArg = [](int unit, int op, int arg, const char *name) {
        records::TOperation_Call_Task_Argument a;
        a.Program_ID = 1;
        a.Task_ID = 2;
        a.Break_ID = unit;
        a.Operation_ID = op;
        a.Arg_ID = arg;
        a.Arg_Name = QLatin1String(name);
        a.Arg_Var = QStringLiteral("C");
        a.Expression = 6;
        a.Skip = QStringLiteral("N");
        a.v10_VariableID = 30 + arg;
        a.v10_ParentID = 3;
        a.FlowISN = 90 + arg;
        return a;
    };
    // The row of operation 5 sits between the two rows of operation 4, so a search that stops at
    // the first foreign row would lose the second unit.
    current().Operations_Call_Task_Arguments
        = { callArg(1, 4, 1, "first"), callArg(2, 5, 1, "other operation"),
            callArg(3, 4, 2, "second unit") };
    storeInto(1);

    const auto lines = FillCallArguments(atCallOp, model::SideInSlot(1), 1, 2, 4, 0, -1);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Arg_Name, QStringLiteral("first"));
    EXPECT_EQ(lines[1].Arg_Name, QStringLiteral("second unit"));
    EXPECT_EQ(lines[1].Break_Level_ID, 3);
    EXPECT_EQ(lines[1].Operation_Type, QStringLiteral("CALL"));
    EXPECT_EQ(lines[1].Arg_Expr_ID, 6);
    EXPECT_EQ(lines[1].Arg_Skip, QStringLiteral("N"));
    EXPECT_EQ(lines[1].ArgVar_v10ID, 32);
    EXPECT_EQ(lines[1].ArgVar_v10ParentID, 3);
    EXPECT_EQ(lines[1].FlowISN, 92);
    EXPECT_EQ(lines[1].Level, 0);

    // A sub-form has no arguments.
    EXPECT_TRUE(FillCallArguments(atSubForm, model::SideInSlot(1), 1, 2, 4, 0, -1).empty());
}

TEST_F(CallArgumentsTest, InvokeUserEventAndMenuArguments)
{
    records::TOperation_Invoke invoke;
    invoke.Program_ID = 1;
    invoke.Task_ID = 1;
    invoke.Operation_ID = 8;
    invoke.OperationType = QLatin1Char('W');
    // An empty record takes place 0, so the invoke stands at place 1, the same number the call for
    // it passes last.
    current().Operations_Invoke = { {}, invoke };
    records::TOperation_Invoke_Argument ia;
    ia.Program_ID = 1;
    ia.Task_ID = 1;
    ia.Operation_ID = 8;
    ia.Arg_ID = 1;
    ia.Arg_Var_AA_ID = 3; // C
    ia.Skip = QLatin1Char('Y');
    ia.Arg_ExternalType = QStringLiteral("string");
    current().Operations_Invoke_Arguments = { ia };

    records::TEventArgument ea;
    ea.Program_ID = 1;
    ea.Task_ID = 1;
    ea.Event_ID = 3;
    ea.ParamID = 2;
    ea.Name = QStringLiteral("amount");
    ea.Picture = QStringLiteral("N8");
    ea.id = 44;
    current().EventArguments = { ea };

    records::TMenu_Arguments ma;
    ma.Main_Menu_ID = 1;
    ma.Menu_Entry_ID = 5;
    ma.Arg_ID = 1;
    ma.Arg_Var = QStringLiteral("A");
    ma.ArgVar_v10ID = 17;
    ma.FlowISN = 61;
    // A copy that differs in its menu entry alone; the list for entry 5 must leave it out.
    records::TMenu_Arguments otherEntry = ma;
    otherEntry.Menu_Entry_ID = 6;
    current().Menu_Arguments = { ma, otherEntry };
    storeInto(0);

    const auto invLines = FillCallArguments(atInvokeWS, model::SideInSlot(0), 1, 1, 8, 0, 1);
    ASSERT_EQ(invLines.size(), 1u);
    const TCodeView_Argument &inv = invLines[0];
    EXPECT_EQ(inv.Operation_Type, QStringLiteral("INVOKE"));
    // The sub-type W is set only on the invoke record, while the skip flag and the external type
    // are set only on its argument, so one line draws on both.
    EXPECT_EQ(inv.Operation_SubType, QStringLiteral("W"));
    EXPECT_EQ(inv.Arg_Var, QStringLiteral("C"));
    EXPECT_EQ(inv.Arg_Skip, QStringLiteral("Y"));
    EXPECT_EQ(inv.Arg_ExternalType, QStringLiteral("string"));

    const auto evLines = FillCallArguments(atUserEvent, model::SideInSlot(0), 1, 1, 3, 0, -1);
    ASSERT_EQ(evLines.size(), 1u);
    const TCodeView_Argument &ev = evLines[0];
    EXPECT_TRUE(ev.Operation_Type.isEmpty());
    EXPECT_EQ(ev.EventID, 3);
    // ParamID, not Event_ID, becomes the argument number: 2 here, while the event keeps 3.
    EXPECT_EQ(ev.Arg_ID, 2);
    EXPECT_EQ(ev.Arg_Name, QStringLiteral("amount"));
    EXPECT_EQ(ev.Arg_Picture, QStringLiteral("N8"));
    EXPECT_EQ(ev.ArgVar_v10ID, 44);
    EXPECT_EQ(ev.FlowISN, 44);

    // Program and task play no part for a menu's arguments.
    const auto menuLines = FillCallArguments(atMenuArg, model::SideInSlot(0), 7, 7, 1, 5, -1);
    ASSERT_EQ(menuLines.size(), 1u);
    const TCodeView_Argument &menu = menuLines[0];
    EXPECT_EQ(menu.Operation_Type, QStringLiteral("MENUARG"));
    EXPECT_EQ(menu.ArgVar_v10ParentID, 32768);
    EXPECT_EQ(menu.ArgVar_v10ID, 17);
    // The call passed 7 for both program and task, yet the line holds 0 and the menu's row was
    // still found.
    EXPECT_EQ(menu.Program_ID, 0);
    EXPECT_EQ(menu.Task_ID, 0);
    EXPECT_EQ(menu.MenuEntryID, 5);
    EXPECT_EQ(menu.FlowISN, 61);
}

TEST_F(CallArgumentsTest, HyperlinkTexts)
{
    addPrograms(1);
    current().Programs[1].HyperlinkType = 1;
    current().Programs[1].HyperlinkApp = QStringLiteral("prog");
    current().Programs[1].HyperlinkPublicName = QStringLiteral("entry");
    // Name, frame and application each have a text and an expression number; the texts are the
    // same for all four tasks, so these differ only in type and expression numbers.
    const auto task
        = [&](int id, int type, const char *name, int nameExpr, int frameExpr, int appExpr = 0) {
              records::TTask &t = addTask(1, id);
              t.HyperlinkType = type;
              t.HyperlinkApp = QStringLiteral("app");
              t.HyperlinkAppExpr = appExpr;
              t.HyperlinkPublicName = QLatin1String(name);
              t.HyperlinkPublicNameExpr = nameExpr;
              t.HyperlinkDestFrame = QStringLiteral("main");
              t.HyperlinkDestFramExpr = frameExpr;
          };
    task(1, 0, "pub", 0, 0);
    task(2, 1, "pub", 0, 0);
    task(3, 0, "pub", 0, 2);
    // The application's expression is -1 and the result still shows the plain text app, so a
    // negative number does not count as an expression.
    task(4, 1, "pub", 3, 0, -1);
    // Each expression belongs to one task: number 2 to task 3, for the frame, and number 3 to task
    // 4, for the public name.
    addExpression(1, 3, 2, QStringLiteral("'frame'"), 20);
    addExpression(1, 4, 3, QStringLiteral("'name'"), 30);
    storeInto(0);

    struct Case
    {
        int task;
        const char *text;
    };
    // Type 0 leaves the public name out, type 1 adds it after a dot, and an expression replaces
    // the stored text: task 4 gives app, then .'name', then [main]. Task 9 does not exist and
    // yields only the empty frame, while task 0 takes the program's own hyperlink.
    const Case cases[] = {
        { 1, "app [main]" },    { 2, "app.pub [main]" },
        { 3, "app ['frame']" }, { 4, "app.'name' [main]" },
        { 9, " []" },           { 0, "prog.entry []" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.task);
        EXPECT_EQ(BuildHyperlinkText(model::SideInSlot(0), 1, c.task), QLatin1String(c.text));
    }
    EXPECT_EQ(BuildHyperlinkText(model::SideInSlot(0), 5, 0), QStringLiteral(" []"));
}

} // namespace
