// The task property list: its rows for a task, a program and the main program (with and
// without the version-14 row), values that reference expressions, and the row-by-row marking
// with its "Last update" option.
#include "compare/task_properties.h"
#include "task_section_fixture.h"

using namespace task_section_test;

namespace {

// Hands small hand-built projects to TaskPropertyRows and CompareTaskPropertyRows and checks the
// rows that come back. The fill tests append programs, tasks and expressions to the current data,
// call storeInto to index them and move them into a slot, and then look rows up by their label.
// Records appended after storeInto belong to the next side, so a side has to be complete before
// that call. The marking tests build rows by hand and pass them in with the fixture's options,
// which they switch between calls.
class TaskPropertiesTest : public TaskSectionFixture
{
protected:
    // Returns the first row with exactly this label, or null when there is none. The pointer goes
    // into the caller's vector, so with a temporary list it may be used only within the same
    // expression.
    const TCompareProperty *row(const std::vector<TCompareProperty> &rows, const char *name)
    {
        for (const TCompareProperty &r : rows) {
            if (r.PropName == QLatin1String(name))
                return &r;
        }
        return nullptr;
    }
};

// One version on each side of the switch: 14 brings the additional "Dataview result set limit"
// row, 13 does not.
const QString kVersion13 = QStringLiteral("13.20");
const QString kVersion14 = QStringLiteral("14.10");

TEST_F(TaskPropertiesTest, RowCountsOfTaskProgramAndMainProgram)
{
    // Program 1 becomes the main program and program 2 an ordinary one. Task 0 in the cases below
    // asks for the program itself, for which no task record is added.
    addPrograms(2, true);
    addTask(2, 1);
    storeInto(0);

    struct Case
    {
        int program, task;
        const QString &version;
        std::size_t rows;
    };
    // An ordinary program has four rows more than a task (61 and 65), the main program two more
    // again (67), and version 14 adds one to each of the three.
    const Case cases[] = {
        { 2, 1, kVersion13, 61 }, { 2, 1, kVersion14, 62 }, { 2, 0, kVersion13, 65 },
        { 2, 0, kVersion14, 66 }, { 1, 0, kVersion13, 67 }, { 1, 0, kVersion14, 68 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1.%2 %3").arg(c.program).arg(c.task).arg(c.version).toStdString());
        const auto rows = TaskPropertyRows(model::SideInSlot(0), c.program, c.task, c.version);
        EXPECT_EQ(rows.size(), c.rows);
        for (const TCompareProperty &r : rows) {
            EXPECT_EQ(r.ProgramID, c.program);
            EXPECT_EQ(r.TaskID, c.task);
        }
        const TCompareProperty *limit = row(rows, "Dataview result set limit");
        EXPECT_EQ(limit != nullptr, c.version == kVersion14);
        if (limit)
            EXPECT_TRUE(limit->SkipCoverting_PropValue_toShow);
    }

    // The main program's two extra rows follow "Route name".
    const auto main = TaskPropertyRows(model::SideInSlot(0), 1, 0, kVersion13);
    // Stays -1 when the row is missing. The assertion after the loop must stop the test then,
    // because -1 + 1 as an index would wrap round to row 0 and check the wrong rows.
    int route = -1;
    for (std::size_t i = 0; i < main.size(); ++i) {
        if (main[i].PropName == QLatin1String("Route name"))
            route = int(i);
    }
    ASSERT_GE(route, 0);
    EXPECT_EQ(main[std::size_t(route) + 1].PropName,
              QStringLiteral("Close tasks when activating a program from the menu"));
    EXPECT_EQ(main[std::size_t(route) + 2].PropName, QStringLiteral("Run project as"));
    // The two additional rows close their group: the next row is already the level 0 row "Data".
    EXPECT_EQ(main[std::size_t(route) + 3].PropName, QStringLiteral("Data"));
    EXPECT_EQ(main[std::size_t(route) + 3].Level, 0);
    EXPECT_EQ(main.front().PropName, QStringLiteral("Folder"));
}

TEST_F(TaskPropertiesTest, MissingTasksAndPrograms)
{
    addPrograms(2);
    addTask(2, 1).Name = QStringLiteral("Lines");
    storeInto(0);

    // A task without index range: empty list.
    EXPECT_TRUE(TaskPropertyRows(model::SideInSlot(0), 2, 50, kVersion13).empty());

    // A range whose row is not the task: the full list with empty values.
    EXPECT_EQ(row(TaskPropertyRows(model::SideInSlot(0), 2, 1, kVersion13), "Task name")->PropValue,
              QStringLiteral("Lines"));
    // The id is changed after the index was built, so the range of task 1 still leads to entry 0,
    // which now says it is task 9.
    slot(0).Tasks[0].Task_ID = 9;
    const auto notTheTask = TaskPropertyRows(model::SideInSlot(0), 2, 1, kVersion13);
    EXPECT_EQ(notTheTask.size(), 61u);
    EXPECT_TRUE(row(notTheTask, "Task name")->PropValue.isEmpty());

    // A program beyond the slot's programs: the program rows with empty values.
    const auto beyond = TaskPropertyRows(model::SideInSlot(0), 8, 0, kVersion13);
    // 65 is the count of an ordinary program; a number that is not found does not get the main
    // program's 67.
    EXPECT_EQ(beyond.size(), 65u);
    EXPECT_TRUE(row(beyond, "Task name")->PropValue.isEmpty());
}

TEST_F(TaskPropertiesTest, ValuesThatMayReferenceAnExpressionShowItsNumber)
{
    addPrograms(1);
    // The reference points into the current task list. All fields must be set before storeInto
    // moves that list away.
    records::TTask &t = addTask(1, 1);
    t.End_Task_Cnd = QStringLiteral("12");
    t.Confirm_Update = QStringLiteral("13");
    t.Allow_IOFiles = QStringLiteral("Y");
    t.Allow_Modify = QStringLiteral("N");
    t.ExitURL = QStringLiteral("http://stored");
    t.HyperlinkApp = QStringLiteral("app");
    t.HyperlinkDestFrame = QStringLiteral("main");
    // The expression has id 3 and ISN 12. "End Task Condition" stores the ISN 12 and therefore
    // shows 3, while 13, stored for "Confirm update", matches no expression.
    addExpression(1, 1, 3, QStringLiteral("A>0"), 12);
    storeInto(0);

    const auto rows = TaskPropertyRows(model::SideInSlot(0), 1, 1, kVersion13);
    const TCompareProperty *end = row(rows, "End Task Condition");
    EXPECT_EQ(end->PropValue, QStringLiteral("12"));
    EXPECT_EQ(end->ExprID, 12);
    EXPECT_EQ(end->PropValue_toShow, QStringLiteral("3"));
    // No expression with that ISN: "0".
    EXPECT_EQ(row(rows, "Confirm update")->PropValue_toShow, QStringLiteral("0"));
    // A stored letter is no expression number: Y becomes "Yes" both as value and as shown text,
    // and the expression id stays 0.
    const TCompareProperty *io = row(rows, "Allow I/O files");
    EXPECT_EQ(io->PropValue, QStringLiteral("Yes"));
    EXPECT_EQ(io->PropValue_toShow, QStringLiteral("Yes"));
    EXPECT_EQ(io->ExprID, 0);
    EXPECT_EQ(row(rows, "Allow modify")->PropValue, QStringLiteral("No"));
    // "Last update" is compared but not shown.
    EXPECT_TRUE(row(rows, "Last update")->PropValue_toShow.isEmpty());
    // The value is put together from the application and the destination frame; the stored ExitURL
    // does not appear in it.
    EXPECT_EQ(row(rows, "Exit URL")->PropValue, QStringLiteral("app [main]"));
}

TEST_F(TaskPropertiesTest, CloseTasksFromMenuShowsYesOnlyForY)
{
    // The match is exact, so a lower-case y counts as "No", and so does a number.
    const std::pair<const char *, const char *> cases[]
        = { { "Y", "Yes" }, { "N", "No" }, { "", "No" }, { "y", "No" }, { "7", "No" } };
    // Declared outside the loop because the rows of the last case, "7", are checked once more
    // after it.
    std::vector<TCompareProperty> rows;
    for (const auto &[stored, shown] : cases) {
        SCOPED_TRACE(stored);
        // Each pass fills slot 0 anew, so the model is emptied and its slots are sized again
        // first.
        model::ResetModel();
        model::projectStore().Comp_Data.resize(2);
        addPrograms(1, true);
        current().Programs[1].CloseOpenTasks = QLatin1String(stored);
        storeInto(0);
        rows = TaskPropertyRows(model::SideInSlot(0), 1, 0, kVersion13);
        const TCompareProperty *close
            = row(rows, "Close tasks when activating a program from the menu");
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->PropValue, QLatin1String(stored));
        EXPECT_EQ(close->PropValue_toShow, QLatin1String(shown));
    }
    // The stored 7 is still taken as an expression id, although the row shows "No".
    EXPECT_EQ(row(rows, "Close tasks when activating a program from the menu")->ExprID, 7);
}

TEST_F(TaskPropertiesTest, RowByRowMarkingAndTheLastUpdateOption)
{
    const auto prop = [](const char *name, const char *value, int expr = 0) {
        TCompareProperty p;
        p.Level = 1;
        p.PropName = QLatin1String(name);
        p.PropValue = QLatin1String(value);
        p.ExprID = expr;
        p.ProgramID = 1;
        p.TaskID = 1;
        return p;
    };
    // The lists are taken by value, so marks set in one call do not reach leftRows and rightRows,
    // and both can be used again. The options are captured by reference, so a switch changed
    // between two calls takes effect.
    const auto compared
        = [&](std::vector<TCompareProperty> aLeft, std::vector<TCompareProperty> aRight) {
              return CompareTaskPropertyRows(std::move(aLeft), std::move(aRight), options,
                                             { model::SideInSlot(0), model::SideInSlot(1) });
          };
    // Either list empty: nothing compared.
    EXPECT_FALSE(compared({ prop("Task name", "a") }, {}).marked);

    options.cbMarkChangedIfLastUpdateHasChanged = false;
    // Rows pair by position. The left list has one more row than the right, which leaves "Extra"
    // without a partner.
    std::vector<TCompareProperty> leftRows { prop("Last update", "01/01 10:00"),
                                             prop("Task name", "a"), prop("Offline", "No"),
                                             prop("Extra", "x") };
    const std::vector<TCompareProperty> rightRows { prop("Last update", "02/01 10:00"),
                                                    prop("Task name", "b"), prop("Offline", "No") };
    leftRows[2].vMode = QStringLiteral("C"); // kept although equal
    const auto rows = compared(leftRows, rightRows);
    EXPECT_TRUE(rows.marked);
    const auto &left = rows.left;
    const auto &right = rows.right;
    EXPECT_EQ(left[0].vMode, QString());
    EXPECT_EQ(left[1].vMode, QStringLiteral("C"));
    EXPECT_EQ(right[1].vMode, QStringLiteral("C"));
    EXPECT_EQ(right[1].LineBGColor, RgbColor(options.ChangedColor));
    EXPECT_EQ(left[2].vMode, QStringLiteral("C"));
    // The mark set beforehand on the left is neither cleared nor copied to the equal right row.
    EXPECT_EQ(right[2].vMode, QString());
    EXPECT_EQ(left[3].vMode, QString()); // no right row at that position

    options.cbMarkChangedIfLastUpdateHasChanged = true;
    const auto withLastUpdate = compared(leftRows, rightRows);
    // This was true in the first run as well, because "Task name" differs. The mark on row 0 is
    // what shows the effect of the option.
    EXPECT_TRUE(withLastUpdate.marked);
    EXPECT_EQ(withLastUpdate.left[0].vMode, QStringLiteral("C"));
}

TEST_F(TaskPropertiesTest, ExpressionValuesComparedByIsnOrByText)
{
    addPrograms(1);
    addTask(1, 1);
    addExpression(1, 1, 4, QStringLiteral("A=1"), 40);
    storeInto(0);
    // The second side starts from empty current data. Its expression has the same text as the left
    // one but another id and another ISN.
    addPrograms(1);
    addTask(1, 1);
    addExpression(1, 1, 5, QStringLiteral("A=1"), 50);
    storeInto(1);

    const auto exprRow = [](int id) {
        TCompareProperty p;
        p.Level = 1;
        p.PropName = QStringLiteral("End Task Condition");
        p.PropValue = QString::number(id);
        p.ExprID = id;
        p.ProgramID = 1;
        p.TaskID = 1;
        return p;
    };
    // The rows carry numbers only, so a comparison by text needs the sides to find the
    // expressions.
    const ComparedSides sides { model::SideInSlot(0), model::SideInSlot(1) };
    options.rbCompareUsedExpressionsByISN = false;
    // 4 against 5 is no difference while texts count; with the ISN option on, the same pair is
    // marked.
    EXPECT_FALSE(CompareTaskPropertyRows({ exprRow(4) }, { exprRow(5) }, options, sides).marked);
    options.rbCompareUsedExpressionsByISN = true;
    EXPECT_TRUE(CompareTaskPropertyRows({ exprRow(4) }, { exprRow(5) }, options, sides).marked);
}

} // namespace
