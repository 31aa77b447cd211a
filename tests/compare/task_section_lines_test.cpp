// The display lines of a task's sections: which rows a fill takes, the fields it derives
// (event triggers, data-source names and ISNs, range expressions of range variables), the
// thirteen range lines and the direct SQL list with its arguments.
#include "compare/task_section_lines.h"
#include "task_section_fixture.h"

#include <QStringList>

using namespace task_section_test;

namespace {

// Checks the fills that turn a side's stored records into display lines, before any comparison
// takes place. A test appends records to the current data, moves them into a slot with storeInto
// and asks a fill for the lines of one program and task. The records must be appended grouped by
// program and task, because a fill finds them through the index ranges built at that moment. What
// is checked is mostly derived: names looked up in other lists, codes turned into text, and ISNs
// chosen by an option.
class TaskSectionLinesTest : public TaskSectionFixture
{
};

// Reduces a line to "level|type|text", with the argument type as its number, so that one
// comparison covers the count, order and nesting of the lines.
QStringList sqlShape(const std::vector<TSQLCommand_array> &lines)
{
    QStringList out;
    for (const TSQLCommand_array &l : lines)
        out << QStringLiteral("%1|%2|%3").arg(l.Level).arg(int(l.ArgumentType)).arg(l.Display_text);
    return out;
}

TEST_F(TaskSectionLinesTest, ScansTakeOnlyTheTasksOwnRowsAndWriteTheSideOfTheSlot)
{
    addPrograms(1);
    addTask(1, 1);
    addTask(1, 2);
    // Task 1 has neighbours on both sides in the list, from task 0 and task 2, so a scan that
    // starts or ends one entry off would be noticed.
    addExpression(1, 0, 1, QStringLiteral("A+1"), 11);
    addExpression(1, 1, 1, QStringLiteral("B*2"), 21);
    addExpression(1, 1, 2, QStringLiteral("C"), 22);
    addExpression(1, 2, 1, QStringLiteral("D"), 31);
    storeInto(0);

    const auto lines = TaskExpressionLines(model::SideInSlot(0), 1, 1);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Expression, QStringLiteral("B*2"));
    EXPECT_EQ(lines[1].ExprID, 2);
    EXPECT_EQ(lines[1].FlowISN, 22);
    // The index of the entry in the side's array, not the position in the list.
    EXPECT_EQ(lines[0].IndexToData, 1);
    EXPECT_EQ(lines[1].IndexToData, 2);

    // A task the side does not have, and a slot with nothing loaded: no lines.
    EXPECT_TRUE(TaskExpressionLines(model::SideInSlot(0), 1, 7).empty());
    EXPECT_TRUE(TaskExpressionLines(model::SideInSlot(1), 1, 1).empty());
}

TEST_F(TaskSectionLinesTest, EventTriggersGiveTheirTypeCodeAndText)
{
    addPrograms(1);
    addTask(1, 1);
    // The type and the four numbers are what gets stored; the last three fields are what the line
    // must show.
    struct Case
    {
        const char *type;
        int key, action, time, expression;
        const char *triggerType;
        int trigger;
        const char *display;
    };
    // 3661 seconds are 1 hour, 1 minute and 1 second. In the N and Q rows all four numbers are 5
    // and the trigger must still be 0, and the unknown Q gives an empty type and not "None".
    const Case cases[] = {
        { "N", 5, 5, 5, 5, "None", 0, "" },
        { "T", 0, 0, 3661, 0, "Timer", 3661, "01:01:01" },
        { "E", 0, 0, 0, 42, "Expression", 42, "42" },
        { "Q", 5, 5, 5, 5, "", 0, "" },
    };
    int id = 0;
    for (const Case &c : cases) {
        records::TEvent e;
        e.Program_ID = 1;
        e.Task_ID = 1;
        e.Event_ID = ++id;
        e.Trigger_Type = QLatin1String(c.type);
        e.Trigger_Key = c.key;
        e.Trigger_Action = c.action;
        e.Trigger_Time = c.time;
        e.Trigger_Expression = c.expression;
        // Only the first event is exposed, so that both outcomes can be checked after the loop.
        e.Expose = id == 1;
        e.FlowISN = 100 + id;
        current().Events.push_back(e);
    }
    storeInto(1);
    const auto lines = TaskEventLines(model::SideInSlot(1), 1, 1);
    // Lines come in stored order, so line i belongs to case i. The assertion keeps the loop from
    // reading past the cases.
    ASSERT_EQ(lines.size(), std::size(cases));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(cases[i].type);
        EXPECT_EQ(lines[i].TriggerType, QLatin1String(cases[i].triggerType));
        EXPECT_EQ(lines[i].Trigger, cases[i].trigger);
        EXPECT_EQ(lines[i].Display_text, QLatin1String(cases[i].display));
        // No event arguments are stored, and the count still shows as "0" and not as an empty
        // text.
        EXPECT_EQ(lines[i].Parameters, QStringLiteral("0"));
        EXPECT_EQ(lines[i].FlowISN, 101 + int(i));
    }
    EXPECT_EQ(lines[0].Expose, QStringLiteral("Y"));
    // An event that is not exposed gives an empty text, not "N".
    EXPECT_EQ(lines[1].Expose, QString());
}

TEST_F(TaskSectionLinesTest, DataSourcesOfComponentsAndTheIsnChoice)
{
    addPrograms(1);
    addTask(1, 1);
    // Tables are placed at the position of their id, so entry 0 stays unused and two tables need
    // three entries. The components below follow the same pattern.
    current().Tables.resize(3);
    current().Tables[1].ID = 1;
    current().Tables[1].Desc = QStringLiteral("Customers");
    current().Tables[2].ID = 2;
    current().Tables[2].Desc = QStringLiteral("Orders");
    current().Tables[2].IsJSON = true;
    current().Magic_Components.resize(2);
    current().Magic_Components[1].Component_ID = 1;
    current().Magic_Components[1].Component_Name = QStringLiteral("Shared");
    // The item with id 4 in component 1 matches the second data source added below, which has the
    // same id and component.
    records::TMagic_Component_Item item;
    item.Component_ID = 1;
    item.Item_Type = ciDataSource;
    item.Item_ID = 4;
    item.Item_Public_Name = QStringLiteral("Rates");
    current().Magic_Component_Items.push_back(item);

    const auto addTable = [&](int id, int v10, int component, int componentV10) {
        records::TDBTable t;
        t.Program_ID = 1;
        t.Task_ID = 1;
        t.DBTable_ID = id;
        t.DBTable_v10ID = v10;
        t.Magic_Component_ID = component;
        t.Magic_Component_v10_ID = componentV10;
        t.Access = QStringLiteral("W");
        current().DBTables.push_back(t);
    };
    // Three cases: table 2 is in the project's own list, table 4 comes from component 1, and table
    // 9 is in neither.
    addTable(2, 502, 0, 0);
    addTable(4, 704, 1, 77);
    addTable(9, 909, 0, 0);
    storeInto(0);

    // With supporting files off, the component's data source shows just "in Comp", although its
    // item is stored in the slot.
    options.cbLoadSupportingFiles = false;
    options.rbCompareUsedExpressionsByISN = true;
    const auto lines = TaskDBTableLines(model::SideInSlot(0), 0, 1, 1, options);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].SeqNo, 1);
    EXPECT_EQ(lines[2].SeqNo, 3);
    EXPECT_EQ(lines[0].TableID, 2);
    EXPECT_EQ(lines[0].TableName, QStringLiteral("Orders"));
    EXPECT_TRUE(lines[0].IsJSON);
    EXPECT_EQ(lines[0].Access, QStringLiteral("Write"));
    // With the ISN option on, the line takes 502, the data source's v10 id; with it off, further
    // down, the same line takes its plain id 2.
    EXPECT_EQ(lines[0].FlowISN, 502);
    // A component's data source has no entry in the project's own tables, so its table id is 0. It
    // is identified by the component's v10 id instead.
    EXPECT_EQ(lines[1].TableID, 0);
    EXPECT_EQ(lines[1].TableName, QStringLiteral("in Comp"));
    EXPECT_EQ(lines[1].Table_Magic_Component_v10_ID, 77);
    EXPECT_EQ(lines[2].TableName, QStringLiteral("Unknown"));
    EXPECT_TRUE(lines[0].Display_text.isEmpty());

    // Both options are flipped together, but they act on different fields: the first on the name,
    // the second on the ISN.
    options.cbLoadSupportingFiles = true;
    options.rbCompareUsedExpressionsByISN = false;
    const auto named = TaskDBTableLines(model::SideInSlot(0), 0, 1, 1, options);
    ASSERT_EQ(named.size(), 3u);
    EXPECT_EQ(named[1].TableName, QStringLiteral("Shared.Rates"));
    EXPECT_EQ(named[0].FlowISN, 2);
    EXPECT_EQ(named[1].FlowISN, 4);
}

TEST_F(TaskSectionLinesTest, RangeVariablesTakeTheExpressionOfTheirMode)
{
    addPrograms(1);
    addTask(1, 1);
    // The first three modes are known ones; X stands for a mode the fill does not know.
    const char *modes[] = { "F", "T", "E", "X" };
    for (int i = 0; i < 4; ++i) {
        // Minimum and maximum lie in separate hundreds and end in the row number, so a result such
        // as 201 tells at once that it is the maximum of row 1.
        records::TOperation_Select &s = addSelect(1, 1, i + 1, 10 + i, 20 + i);
        s.Range_Min = 100 + i;
        s.Range_Max = 200 + i;
        // The field has the same letters and ISN as the select of its row, which connects the name
        // to the variable.
        addVirtual(1, 1, i + 1, i + 1, 20 + i, QStringLiteral("v%1").arg(i));
        records::TRange_Field r;
        r.Program_ID = 1;
        r.Task_ID = 1;
        r.Segment_ID = i + 1;
        r.Variable_ID = 40 + i;
        r.Variable_AA = QString(QChar('A' + i));
        r.Mode = QLatin1String(modes[i]);
        current().Range_Fields.push_back(r);
    }
    storeInto(0);
    const auto lines = TaskRangeVariableLines(model::SideInSlot(0), 1, 1);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].Range_Exp, 100); // from: minimum
    EXPECT_EQ(lines[1].Range_Exp, 201); // to: maximum
    EXPECT_EQ(lines[2].Range_Exp, 102); // equal: minimum, like from
    // An unknown mode takes neither bound, although both are stored.
    EXPECT_EQ(lines[3].Range_Exp, 0);
    EXPECT_EQ(lines[1].Variable_Name, QStringLiteral("v1"));
    // The ISN is the range field's own variable id, 40 + 1, and not the select's 21.
    EXPECT_EQ(lines[1].FlowISN, 41);
    EXPECT_EQ(lines[1].DataType, dtRangeField);
}

TEST_F(TaskSectionLinesTest, RangeListAlwaysHasThirteenLines)
{
    addPrograms(1);
    addTask(1, 1);
    // The reference stays valid because no further task is added before storeInto. Task 1 keeps
    // its default values and serves as the empty case.
    records::TTask &withRange = addTask(1, 2);
    withRange.Range_Expr = 4;
    withRange.Range_Dir = QLatin1Char('D');
    withRange.Position_Usage = QLatin1Char('L');
    storeInto(0);

    const auto empty = TaskRangeLines(model::SideInSlot(0), 1, 1);
    ASSERT_EQ(empty.size(), std::size_t(kRangeLineCount));
    const QStringList names {
        "Magic SQL",         "Expression:",  "DB SQL", "SQL Expression:",    "Range",
        "Range expression:", "Range order:", "Locate", "Locate expression:", "Locate order:",
        "Position",          "Position:",    "Usage:"
    };
    // The order of the lines is fixed, which is why the checks here and those of the comparison
    // can go by position.
    for (int i = 0; i < kRangeLineCount; ++i) {
        EXPECT_EQ(empty[std::size_t(i)].PropName, names[i]);
        EXPECT_EQ(empty[std::size_t(i)].Task_ID, 1);
    }
    // An expression that is not set shows as "0", while a direction that is not set leaves its
    // value empty.
    EXPECT_EQ(empty[1].PropValue, QStringLiteral("0"));
    EXPECT_EQ(empty[1].Level, 1);
    EXPECT_EQ(empty[0].Level, 0);
    EXPECT_TRUE(empty[3].MultiLine);
    EXPECT_TRUE(empty[6].PropValue.isEmpty());

    // Slot 1 holds nothing: still thirteen lines.
    EXPECT_EQ(TaskRangeLines(model::SideInSlot(1), 1, 2).size(), std::size_t(kRangeLineCount));

    const auto ranged = TaskRangeLines(model::SideInSlot(0), 1, 2);
    ASSERT_EQ(ranged.size(), std::size_t(kRangeLineCount));
    EXPECT_EQ(ranged[5].PropValue, QStringLiteral("4"));
    // The one-letter codes are written out: D as "Descending", and L as "Locate" in the usage
    // line.
    EXPECT_EQ(ranged[6].PropValue, QStringLiteral("Descending"));
    EXPECT_EQ(ranged[12].PropValue, QStringLiteral("Locate"));
}

TEST_F(TaskSectionLinesTest, DirectSqlListHasElevenFixedLinesPlusOnePerArgument)
{
    addPrograms(2);
    addTask(2, 1);
    addTask(2, 2);
    // Variable B (v10 field 7) of task 1 in program 1, where an input argument finds it.
    addSelect(1, 1, 2, 7, 70);
    // Letters are numbered from 1 for A, so 3 is C. This select and the field "Total" belong
    // together through letters 3 and ISN 90, as the next ones do through 4 and 91.
    addSelect(2, 2, 3, 9, 90);
    addVirtual(2, 2, 1, 3, 90, QStringLiteral("Total"));
    addVirtual(2, 2, 2, 4, 91, QStringLiteral("Code"));
    addSelect(2, 2, 4, 12, 91);
    addExpression(2, 2, 5, QStringLiteral("Str(A,'3')"), 55);

    records::TDirect_SQL sql;
    sql.Program_ID = 2;
    sql.Task_ID = 2;
    sql.Database = QStringLiteral("Main DB");
    sql.SQL_Statement = QStringLiteral("SELECT 1");
    sql.Return_Code = QStringLiteral("ignored");
    sql.v10_ReturnVariableID = 12;
    current().Direct_SQLs.push_back(sql);
    // The stored letter is C, but parent program 1 and field 7 lead to variable B. The line
    // therefore shows B as letter and, through C, the name "Total".
    records::TSQL_Input_Argument in1 { 2, 2, 1, 0, QStringLiteral("C"), 1, 7, {} };
    // The second argument has no variable and refers to expression 5 instead, whose text is shown.
    records::TSQL_Input_Argument in2 { 2, 2, 2, 5, QString(), 0, 0, {} };
    current().SQL_Input_Arguments = { in1, in2 };
    records::TSQL_Output_Argument out1 { 2, 2, 1, 0, QStringLiteral("D"), 2, 12, {} };
    records::TSQL_Output_Argument out2 { 2, 2, 2, 5, QString(), 0, 0, {} };
    current().SQL_Output_Arguments = { out1, out2 };
    storeInto(0);

    // No direct SQL in task 1.
    EXPECT_EQ(sqlShape(TaskSQLCommandLines(model::SideInSlot(0), 2, 1, 1)),
              (QStringList { "0|0|SQL Command", "1|0|Database", "2|0|", "1|0|Result Database",
                             "2|0|", "1|0|SQL Command", "2|0|", "1|5|Input Arguments",
                             "1|6|Output Arguments", "1|7|Return Code", "2|4|" }));

    const auto lines = TaskSQLCommandLines(model::SideInSlot(0), 2, 2, 1);
    // Two input and two output arguments make 11 + 4 = 15 lines: inputs at 8 and 9, the output
    // heading at 10, outputs at 11 and 12, and the return code at 13 and 14.
    ASSERT_EQ(lines.size(), std::size_t(kSQLFixedLineCount + 4));
    EXPECT_EQ(lines[2].PropValue, QStringLiteral("Main DB"));
    EXPECT_EQ(lines[2].BoldFont, 1);
    EXPECT_EQ(lines[6].Display_text, QStringLiteral("SELECT 1"));
    // Input variable: letters found by its platform ids in the merged program, name by the
    // stored letters in the task.
    EXPECT_EQ(lines[8].Display_text, QStringLiteral("#1 Var:  [B]  Total"));
    EXPECT_EQ(lines[8].FieldISN, 7);
    EXPECT_EQ(lines[8].ParentISN, 1);
    EXPECT_TRUE(lines[8].CompareISNs);
    EXPECT_EQ(lines[9].Display_text, QStringLiteral("#2 Exp: Str(A,'3')"));
    // Output variable: the stored letters; output expressions take two blanks.
    EXPECT_EQ(lines[11].Display_text, QStringLiteral("#1 Var:  [D]  Code"));
    EXPECT_EQ(lines[12].Display_text, QStringLiteral("#2 Exp:  Str(A,'3')"));
    EXPECT_EQ(lines[13].ArgumentType, sqRetCodeHeader);
    // The return code shows the variable's letters, not the stored text.
    EXPECT_EQ(lines[14].Display_text, QStringLiteral("[D]  "));
    // Variable 12 is the select with letters 4, hence D in the text, while the id itself is kept
    // for comparing.
    EXPECT_EQ(lines[14].FieldISN, 12);
}

} // namespace
