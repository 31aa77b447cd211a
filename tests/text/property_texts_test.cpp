/*
 * Checks the functions that look up one property of a task, data source or logic unit by its ids.
 * The fixture fills the current data, reached as side -1, with two programs and their tasks; a
 * test may add further records and then calls storeCurrentInto, which builds the index ranges and
 * moves everything into a slot. The getters then read that slot through SideInSlot. Records
 * therefore have to be complete before the store step, since later changes to the current data
 * would not reach the slot. One test skips the move and reads the current data itself.
 */
#include "model/interned_texts.h"
#include "model/project_store.h"
#include "property_texts_fixture.h"
#include "record_fill.h"
#include "text/property_texts.h"
#include "text/value_texts.h"

using namespace text;

namespace {

// The slot the tests store into and read back from. It has to differ from -1, which stands for the
// current data.
constexpr int kPropertySlot = 300;

// Program 1 with subtasks 1 and 2, program 2 without subtasks; their property values differ
// in every field read, so that a field read from the wrong row or member shows.
class PropertyTextsTest : public text_test::TextFixture
{
protected:
    // Builds the common data in the current side and leaves it unindexed, so that each test can
    // add its own records before it builds the ranges.
    void SetUp() override
    {
        // Has to come first: the base set-up resets the state, and the records below are meant to
        // be added to the empty store.
        TextFixture::SetUp();
        auto &d = (*model::sideData(-1));
        // Programs are addressed by id, so three entries make ids 1 and 2 usable and leave entry 0
        // as a default record. Program 5 in the tests lies past the end.
        d.Programs.resize(3);
        model::TProgram &p = d.Programs[1];
        p.Program_ID = 1;
        p.End_Task_Cnd = "Y";
        p.Evaluate_Cnd = QLatin1Char('B');
        p.Return_Value = 12;
        p.Form_Records = 4;
        p.Main_display = 2;
        p.Transaction_Mode = QLatin1Char('D');
        p.Error_Behavior_Strategy = QLatin1Char('R');
        p.Allow_IOFiles = "Y";
        p.TaskID_Property = "PRG-ID";
        p.Main_Table = 7;
        p.Main_Table_v10_ID = 70;
        p.Main_Table_Magic_Component_ID = 3;
        // Deliberately not the description of table 7, which a later test sets to "Customers
        // table", so the two sources of the name can be told apart.
        p.MainTable_ChangedName = "Customers";
        // An ISN, not a key number: GetMainKeyIndex has to find the key of table 7 that carries
        // it.
        p.Key_ISN = 5;
        p.Key_Expression = 9;
        p.Task_Type = QLatin1Char('B');
        // Lower case on purpose, to show that IsSQLTask accepts it.
        p.SQL = QLatin1Char('y');
        p.Initial_Mode = "M";
        // The field takes what AddCommentRecord returns for the text; GetTaskCommentText is
        // expected to lead back to the text itself.
        p.Comment = model::AddCommentRecord("program comment");
        d.Programs[2].Program_ID = 2;
        // A number in place of a mode letter stands for an expression and is shown unchanged.
        d.Programs[2].Initial_Mode = "12";

        // A decoy. Program 1 also has a row for task 0, but the properties of task 0 must come
        // from the program record, so END_TASK has to give "Y" and not this text.
        model::TTask t0;
        t0.Program_ID = 1;
        t0.Task_ID = 0;
        t0.End_Task_Cnd = "task zero row";
        model::TTask t1;
        t1.Program_ID = 1;
        t1.Task_ID = 1;
        t1.End_Task_Cnd = "-5";
        t1.Evaluate_Cnd = QLatin1Char('A');
        t1.Return_Value = 3;
        // Zero is a real value here: RCORDS must come back as "0", not as empty text.
        t1.Form_Records = 0;
        t1.Transaction_Mode = "N";
        t1.Allow_IOFiles = "N";
        t1.TaskID_Property = "SUB-ID";
        t1.Main_Table = 8;
        t1.Task_Type = QLatin1Char('O');
        t1.SQL = "N";
        t1.IOFileCountStart = 4;
        t1.Initial_Mode = "X";
        t1.Comment = model::AddCommentRecord("task comment");
        // Subtask 2 leaves nearly everything at its default: no main source, SQL flag or comment.
        // It serves the checks of unset values on a task that does exist.
        model::TTask t2;
        t2.Program_ID = 1;
        t2.Task_ID = 2;
        t2.Initial_Mode = "0";
        model::TTask p2t0;
        p2t0.Program_ID = 2;
        p2t0.Task_ID = 0;
        // Sorted by program and then by task, so that the rows of one program lie together.
        d.Tasks = { t0, t1, t2, p2t0 };
    }
};

} // namespace

// Task 0 is answered from the program record and a higher task from its own row: TASK_ID gives
// "PRG-ID" for task 0 and "SUB-ID" for task 1. Codes are matched exactly, including spellings such
// as "RCORDS" and "MAIN_DISPAY"; correcting one here or in a caller would turn the answer into
// empty text. Missing tasks, a negative task and a program past the end also give empty text.
TEST_F(PropertyTextsTest, TaskPropertyValuesByCode)
{
    storeCurrentInto(kPropertySlot);
    const struct
    {
        int program, task;
        const char *code;
        const char *value;
    } cases[] = {
        { 1, 0, "END_TASK", "Y" },
        { 1, 1, "END_TASK", "-5" },
        { 1, 0, "EVAL_CND", "B" },
        { 1, 1, "EVAL_CND", "A" },
        { 1, 0, "RET_VALUE", "12" },
        { 1, 1, "RET_VALUE", "3" },
        { 1, 0, "RCORDS", "4" },
        { 1, 1, "RCORDS", "0" },
        { 1, 0, "MAIN_DISPAY", "2" },
        { 1, 0, "TRANS_MODE", "D" },
        { 1, 1, "TRANS_MODE", "N" },
        { 1, 0, "ERROR", "R" },
        { 1, 1, "ERROR", "" }, // never read
        { 1, 0, "IO_REDIRECT", "Y" },
        { 1, 1, "IO_REDIRECT", "N" },
        { 1, 0, "TASK_ID", "PRG-ID" },
        { 1, 1, "TASK_ID", "SUB-ID" },
        // The spellings that the merge knows are the only keys.
        { 1, 0, "RECORDS", "" },
        { 1, 0, "MAIN_DISPLAY", "" },
        { 1, 0, "end_task", "" },
        { 1, 9, "END_TASK", "" }, // no such task
        { 1, -1, "END_TASK", "" },
        { 5, 0, "END_TASK", "" }, // beyond the programs
    };
    for (const auto &c : cases) {
        // Refilled for every row, because the result comes back through this parameter. A getter
        // that returned early without clearing it would leave "stale" and fail the rows that
        // expect empty text.
        QString value = "stale";
        GetTaskPropertyValue(model::SideInSlot(kPropertySlot), c.program, c.task, value, c.code);
        EXPECT_EQ(value, c.value) << c.program << "/" << c.task << " " << c.code;
    }
}

// Covers the typed getters, again with task 0 read from the program and task 1 from its row. Where
// the task is missing or the field is unset the answer is 0, empty text or false: task 7 does not
// exist and gives table 0, while subtask 2 exists but has neither SQL flag nor comment.
TEST_F(PropertyTextsTest, MainSourceAndTaskFacts)
{
    storeCurrentInto(kPropertySlot);
    EXPECT_EQ(GetMainTableID(model::SideInSlot(kPropertySlot), 1, 0), 7);
    EXPECT_EQ(GetMainTableID(model::SideInSlot(kPropertySlot), 1, 1), 8);
    EXPECT_EQ(GetMainTableID(model::SideInSlot(kPropertySlot), 1, 7), 0);
    EXPECT_EQ(GetMainTableV10ID(model::SideInSlot(kPropertySlot), 1, 0), 70);
    EXPECT_EQ(GetMainTableComponentID(model::SideInSlot(kPropertySlot), 1, 0), 3);
    EXPECT_EQ(GetMainTableChangedName(model::SideInSlot(kPropertySlot), 1, 0), "Customers");
    EXPECT_EQ(GetMainTableChangedName(model::SideInSlot(kPropertySlot), 1, 1), "");
    EXPECT_EQ(GetMainKeyISN(model::SideInSlot(kPropertySlot), 1, 0), 5);
    EXPECT_EQ(GetMainKeyExpression(model::SideInSlot(kPropertySlot), 1, 0), 9);
    EXPECT_EQ(GetTaskTypeCode(model::SideInSlot(kPropertySlot), 1, 0), "B");
    EXPECT_EQ(GetTaskTypeCode(model::SideInSlot(kPropertySlot), 1, 1), "O");
    EXPECT_EQ(GetTaskIOFileCountStart(model::SideInSlot(kPropertySlot), 1, 1), 4);
    EXPECT_EQ(GetTaskIOFileCountStart(model::SideInSlot(kPropertySlot), 1, 0), 0);
    EXPECT_TRUE(IsSQLTask(model::SideInSlot(kPropertySlot), 1, 0)); // "y" counts
    EXPECT_FALSE(IsSQLTask(model::SideInSlot(kPropertySlot), 1, 1));
    EXPECT_FALSE(IsSQLTask(model::SideInSlot(kPropertySlot), 1, 2));
    EXPECT_EQ(GetTaskCommentText(model::SideInSlot(kPropertySlot), 1, 0), "program comment");
    EXPECT_EQ(GetTaskCommentText(model::SideInSlot(kPropertySlot), 1, 1), "task comment");
    EXPECT_EQ(GetTaskCommentText(model::SideInSlot(kPropertySlot), 0, 0), "");
    EXPECT_EQ(GetTaskCommentText(model::SideInSlot(kPropertySlot), 1, 2), "");
}

// A letter goes through the mode words, while a positive number is kept as text: "M" gives
// "Modify" and "12" stays "12". "0" does not count as an expression number and falls back to "By
// Expression", the same text as "X".
TEST_F(PropertyTextsTest, InitialModeText)
{
    storeCurrentInto(kPropertySlot);
    EXPECT_EQ(GetTaskInitialModeText(model::SideInSlot(kPropertySlot), 1, 0), "Modify");
    EXPECT_EQ(GetTaskInitialModeText(model::SideInSlot(kPropertySlot), 2, 0),
              "12"); // an expression number stays
    EXPECT_EQ(GetTaskInitialModeText(model::SideInSlot(kPropertySlot), 1, 1), "By Expression");
    EXPECT_EQ(GetTaskInitialModeText(model::SideInSlot(kPropertySlot), 1, 2),
              "By Expression"); // "0" is no number here
    // The side was stored under the English interface and is not stored again, so this shows that
    // the word is translated when it is read.
    useJapanese("Modify\nHENKOU\n");
    EXPECT_EQ(GetTaskInitialModeText(model::SideInSlot(kPropertySlot), 1, 0), "HENKOU");
}

TEST_F(PropertyTextsTest, CurrentDataIsReadThroughANegativeSide)
{
    // Just the index step of storeCurrentInto; the full helper would move the records out of the
    // current data that this test wants to read.
    model::BuildNewIndexes();
    QString value;
    GetTaskPropertyValue(model::SideInSlot(-1), 1, 1, value, "TASK_ID");
    EXPECT_EQ(value, "SUB-ID");
    EXPECT_EQ(GetMainTableID(model::SideInSlot(-1), 1, 0), 7);
}

TEST_F(PropertyTextsTest, DirectSQLAndDataSourceProperties)
{
    auto &d = (*model::sideData(-1));
    d.Direct_SQLs.resize(3);
    // Task 1 has two statements. GetDirectSQLText returns the first of them, "SELECT 2", and
    // program 2, which has none, gives empty text.
    d.Direct_SQLs[0] = { .Program_ID = 1, .Task_ID = 0, .SQL_Statement = "SELECT 1" };
    d.Direct_SQLs[1] = { .Program_ID = 1, .Task_ID = 1, .SQL_Statement = "SELECT 2" };
    d.Direct_SQLs[2] = { .Program_ID = 1, .Task_ID = 1, .SQL_Statement = "SELECT 3" };
    // Tables are addressed by id as well: 3 is the last valid one, 2 is an untouched default
    // record and 4 is just past the end.
    d.Tables.resize(4);
    model::TTable &t = d.Tables[3];
    t.ID = 3;
    t.Array_size = 250;
    t.Cache_strategy = QLatin1Char('D');
    t.Index = 2;
    t.Owner = "dbo";
    t.Hint = "INDEX(a)";
    t.Has_Hint = QLatin1Char('Y');
    t.RootName = "root";
    t.IsJSON = true;
    storeCurrentInto(kPropertySlot);

    EXPECT_EQ(GetDirectSQLText(model::SideInSlot(kPropertySlot), 1, 1), "SELECT 2");
    EXPECT_EQ(GetDirectSQLText(model::SideInSlot(kPropertySlot), 1, 0), "SELECT 1");
    EXPECT_EQ(GetDirectSQLText(model::SideInSlot(kPropertySlot), 2, 0), "");

    // Numbers come back in decimal, so the unset PositionIndex is "0" while the unset Position is
    // empty. Names are case-sensitive, and an unknown name or a table id outside the list,
    // negative ones included, gives empty text.
    const struct
    {
        int table;
        const char *name;
        const char *value;
    } cases[] = {
        { 3, "ArraySize", "250" },   { 3, "Cache", "D" },       { 3, "Index", "2" },
        { 3, "PositionIndex", "0" }, { 3, "Owner", "dbo" },     { 3, "Hint", "INDEX(a)" },
        { 3, "HasHint", "Y" },       { 3, "RootName", "root" }, { 3, "Position", "" },
        { 3, "cache", "" },          { 3, "Name", "" },         { 4, "ArraySize", "" },
        { -1, "ArraySize", "" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetDataSourcePropertyValue(model::SideInSlot(kPropertySlot), c.table, c.name),
                  c.value)
            << c.table << " " << c.name;

    // Four ways to arrive at the answer: the flag set, a record without it, an id past the end,
    // and a slot this test has not stored anything into. The last three must all be false.
    EXPECT_TRUE(IsJSONDataSource(model::SideInSlot(kPropertySlot), 3));
    EXPECT_FALSE(IsJSONDataSource(model::SideInSlot(kPropertySlot), 2));
    EXPECT_FALSE(IsJSONDataSource(model::SideInSlot(kPropertySlot), 4));
    EXPECT_FALSE(IsJSONDataSource(model::SideInSlot(9999), 3));
}

// A logic unit's code is its level letter followed by its type letter, so level R and type S give
// "RS". The argument counters return the number of rows that match program, task, operation and
// logic unit together.
TEST_F(PropertyTextsTest, LogicUnitCodesAndArgumentCounts)
{
    auto &d = (*model::sideData(-1));
    auto unit = [](int task, int id, char level, char type) {
        model::TBreak_Level u;
        u.Program_ID = 1;
        u.Task_ID = task;
        u.Break_Level_ID = id;
        u.Level = QLatin1Char(level);
        u.Typ = QLatin1Char(type);
        return u;
    };
    // Unit ids start again in each task, so id 1 occurs in both. Within task 1 it occurs twice,
    // which shows that the earlier row, "UU", is taken.
    d.Break_Levels = { unit(0, 1, 'T', 'P'), unit(0, 2, 'R', 'S'), unit(1, 1, 'U', 'U'),
                       unit(1, 1, 'X', 'X') };
    auto raiseArg = [](int task, int op, int brk) {
        model::TOperation_Raise_Event_Argument a;
        a.Program_ID = 1;
        a.Task_ID = task;
        a.Operation_ID = op;
        a.Break_ID = brk;
        return a;
    };
    // The rows differ in one part of the key at a time. For operation 3, task 0 has two rows in
    // unit 1 and one in unit 2, and task 1 has one in unit 1; a counter that ignored the task
    // would find 3 instead of 2 for unit 1.
    d.Operations_Raise_Event_Args
        = { raiseArg(0, 3, 1), raiseArg(0, 3, 1), raiseArg(0, 3, 2), raiseArg(1, 3, 1) };
    model::TOperation_Invoke_Argument inv;
    inv.Program_ID = 1;
    inv.Task_ID = 1;
    inv.Operation_ID = 2;
    inv.Break_ID = 4;
    // Three identical rows must count as 3: rows are counted, not distinct arguments.
    d.Operations_Invoke_Arguments = { inv, inv, inv };
    auto callArg = [](int task, int op, int brk) {
        model::TOperation_Call_Task_Argument a;
        a.Program_ID = 1;
        a.Task_ID = task;
        a.Operation_ID = op;
        a.Break_ID = brk;
        return a;
    };
    // This time the operation varies within a unit: in task 0, operation 5 has two rows and
    // operation 6 has one.
    d.Operations_Call_Task_Arguments
        = { callArg(0, 5, 1), callArg(0, 5, 1), callArg(0, 6, 1), callArg(1, 5, 1) };
    storeCurrentInto(kPropertySlot);

    QString code = "stale";
    GetLogicUnitCode(model::SideInSlot(kPropertySlot), 1, 0, code, 2);
    EXPECT_EQ(code, "RS");
    GetLogicUnitCode(model::SideInSlot(kPropertySlot), 1, 1, code, 1);
    EXPECT_EQ(code, "UU"); // the first unit with the id
    // The variable still holds "UU" from the call before, so expecting empty text proves that a
    // failed lookup clears it.
    GetLogicUnitCode(model::SideInSlot(kPropertySlot), 1, 0, code, 3);
    EXPECT_EQ(code, "");
    GetLogicUnitCode(model::SideInSlot(kPropertySlot), 2, 0, code, 1);
    EXPECT_EQ(code, "");

    EXPECT_EQ(CountRaiseEventArguments(model::SideInSlot(kPropertySlot), 1, 0, 3, 1), 2);
    EXPECT_EQ(CountRaiseEventArguments(model::SideInSlot(kPropertySlot), 1, 0, 3, 2), 1);
    EXPECT_EQ(CountRaiseEventArguments(model::SideInSlot(kPropertySlot), 1, 1, 3, 1), 1);
    EXPECT_EQ(CountRaiseEventArguments(model::SideInSlot(kPropertySlot), 1, 1, 4, 1), 0);
    EXPECT_EQ(CountInvokeArguments(model::SideInSlot(kPropertySlot), 1, 1, 2, 4), 3);
    EXPECT_EQ(CountInvokeArguments(model::SideInSlot(kPropertySlot), 1, 0, 2, 4), 0);
    EXPECT_EQ(CountCallTaskArguments(model::SideInSlot(kPropertySlot), 1, 0, 5, 1), 2);
    EXPECT_EQ(CountCallTaskArguments(model::SideInSlot(kPropertySlot), 1, 0, 6, 1), 1);
    EXPECT_EQ(CountCallTaskArguments(model::SideInSlot(kPropertySlot), 1, 1, 5, 1), 1);
    EXPECT_EQ(CountCallTaskArguments(model::SideInSlot(kPropertySlot), 2, 0, 5, 1),
              0); // empty range
}

TEST_F(PropertyTextsTest, MainSourceNameAndKeyNumber)
{
    auto &d = (*model::sideData(-1));
    // Nine entries, so that ids 7 and 8, the main sources of tasks 0 and 1, are valid positions.
    d.Tables.resize(9);
    d.Tables[7] = filled<records::TTable>([&](records::TTable &r) {
        r.ID = 7;
        r.Desc = "Customers table";
    });
    d.Tables[8] = filled<records::TTable>([&](records::TTable &r) {
        r.ID = 8;
        r.Desc = "Orders table";
    });
    // ISN and key number differ in both rows, so a getter that returned the ISN would answer 5
    // where key number 2 is expected.
    d.Table_Keys = { filled<records::TTable_Key>([&](records::TTable_Key &r) {
                         r.Table_ID = 7;
                         r.Key_ID = 1;
                         r.ISN = 4;
                     }),
                     filled<records::TTable_Key>([&](records::TTable_Key &r) {
                         r.Table_ID = 7;
                         r.Key_ID = 2;
                         r.ISN = 5;
                     }) };
    // Judging by the lookups below, the fifth value is what an expression is searched by and the
    // third is the number returned: 41 leads to "2". Both rows belong to task 0 of program 1.
    d.Expressions = { { 1, 0, 1, "A", 40, {} }, { 1, 0, 2, "B", 41, {} } };
    storeCurrentInto(kPropertySlot);
    EXPECT_EQ(GetMainTableName(model::SideInSlot(kPropertySlot), 1, 0),
              "Customers"); // the changed name wins
    EXPECT_EQ(GetMainTableName(model::SideInSlot(kPropertySlot), 1, 1), "Orders table");
    EXPECT_EQ(GetMainTableName(model::SideInSlot(kPropertySlot), 1, 2), ""); // no main source
    EXPECT_EQ(GetMainKeyIndex(model::SideInSlot(kPropertySlot), 1, 0), 2); // key ISN 5 of table 7
    EXPECT_EQ(GetMainKeyIndex(model::SideInSlot(kPropertySlot), 1, 1), 0);

    // -1 and -2 are fixed answers for "Y" and "N" and need no expression. Other values are looked
    // up within the given task: 42 matches no row and gives "0", and so does 41 for task 1,
    // although task 0 has it.
    EXPECT_EQ(YNOrExpressionNumber(model::SideInSlot(kPropertySlot), 1, 0, -1), "Y");
    EXPECT_EQ(YNOrExpressionNumber(model::SideInSlot(kPropertySlot), 1, 0, -2), "N");
    EXPECT_EQ(YNOrExpressionNumber(model::SideInSlot(kPropertySlot), 1, 0, 41), "2");
    EXPECT_EQ(YNOrExpressionNumber(model::SideInSlot(kPropertySlot), 1, 0, 42), "0");
    EXPECT_EQ(YNOrExpressionNumber(model::SideInSlot(kPropertySlot), 1, 1, 41), "0");
}
