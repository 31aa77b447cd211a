// Comparisons of a task's sections: expressions by exact text, data sources paired by position
// without ISNs, sorts keyed by segment, the range values by position, the removal of blank
// range-variable rows, and the direct SQL command with its arguments.
#include "compare/task_section_comparison.h"
#include "compare/task_section_lines.h"
#include "task_section_fixture.h"

#include <QStringList>

using namespace task_section_test;

namespace {

class TaskSectionComparisonTest : public TaskSectionFixture
{
protected:
    // "<mark>" per row, "_" for a blank row.
    template<class Row> static QStringList marks(const std::vector<Row> &rows)
    {
        QStringList out;
        for (const Row &r : rows)
            out << (r.BlankLine ? QStringLiteral("_") : r.vMode);
        return out;
    }
};

TEST_F(TaskSectionComparisonTest, ExpressionsDifferingOnlyInCaseAreChanged)
{
    const auto expr = [](const char *text, int isn) {
        TPrgTaskExpressions_Array e;
        e.Expression = QLatin1String(text);
        e.FlowISN = isn;
        return e;
    };
    options.cbCompareWithISN = false;
    for (const bool showChanged : { true, false }) {
        SCOPED_TRACE(showChanged);
        options.cbShowChanged = showChanged;
        store().Left_Expressions = { expr("Trim(A)", 1), expr("B", 2) };
        store().Right_Expressions = { expr("trim(A)", 7), expr("B", 2) };
        EXPECT_EQ(CompareTaskExpressions(false, options), showChanged);
        const QStringList expected { showChanged ? "C" : "", "" };
        EXPECT_EQ(marks(store().Left_Expressions), expected);
        EXPECT_EQ(marks(store().Right_Expressions), expected);
    }
}

TEST_F(TaskSectionComparisonTest, DataSourcesWithoutIsnsArePairedByPosition)
{
    const auto addTables = [&](int count) {
        addPrograms(1);
        addTask(1, 1);
        for (int i = 1; i <= count; ++i) {
            records::TDBTable t;
            t.Program_ID = 1;
            t.Task_ID = 1;
            t.DBTable_ID = i;
            t.DBTable_v10ID = 100 + i;
            t.Access = QStringLiteral("R");
            current().DBTables.push_back(t);
        }
    };
    addTables(2);
    storeInto(0);
    addTables(3);
    storeInto(1);
    options.cbCompareWithISN = false;
    FillTaskDBTables(0, model::SideInSlot(0), 1, 1, options);
    FillTaskDBTables(1, model::SideInSlot(1), 1, 1, options);
    EXPECT_TRUE(CompareTaskDBTables(false, options));
    EXPECT_EQ(marks(store().Left_DBTables), (QStringList { "", "", "_" }));
    EXPECT_EQ(marks(store().Right_DBTables), (QStringList { "", "", "A" }));
    EXPECT_EQ(store().Left_DBTables[2].LineBGColor, RgbColor(options.AddedColor));

    // A data source opened for writing on the right is the same row, changed.
    slot(1).DBTables[1].Access = QStringLiteral("W");
    FillTaskDBTables(0, model::SideInSlot(0), 1, 1, options);
    FillTaskDBTables(1, model::SideInSlot(1), 1, 1, options);
    EXPECT_TRUE(CompareTaskDBTables(false, options));
    EXPECT_EQ(marks(store().Left_DBTables), (QStringList { "", "C", "_" }));
    EXPECT_EQ(marks(store().Right_DBTables), (QStringList { "", "C", "A" }));
}

TEST_F(TaskSectionComparisonTest, EventsEqualItemByItemAreComparedByTheirParameters)
{
    // Two versions of one event with two parameters; the right one's second parameter has
    // another picture.
    const auto side = [&](int slotNumber, const char *secondPicture) {
        addPrograms(1);
        addTask(1, 1);
        records::TEvent e;
        e.Program_ID = 1;
        e.Task_ID = 1;
        e.Event_ID = 1;
        e.Description = QStringLiteral("Recalc");
        e.Trigger_Type = QStringLiteral("N");
        e.ParametersNo = 2;
        e.FlowISN = 5;
        current().Events.push_back(e);
        for (int p = 1; p <= 2; ++p) {
            records::TEventArgument a;
            a.Program_ID = 1;
            a.Task_ID = 1;
            a.Event_ID = 1;
            a.ParamID = p;
            a.Name = QStringLiteral("P%1").arg(p);
            a.Picture = p == 1 ? QStringLiteral("10") : QLatin1String(secondPicture);
            a.id = p;
            current().EventArguments.push_back(a);
        }
        storeInto(slotNumber);
        FillTaskEvents(slotNumber, model::SideInSlot(slotNumber), 1, 1);
    };
    side(0, "N8");
    side(1, "N10");
    const auto leftBefore = store().Left_Events;
    const auto rightBefore = store().Right_Events;

    EXPECT_TRUE(CompareTaskEvents(false, options));
    EXPECT_EQ(marks(store().Left_Events), (QStringList { "C" }));
    EXPECT_EQ(marks(store().Right_Events), (QStringList { "C" }));
    EXPECT_EQ(store().Right_Events[0].vMode_toShow, QStringLiteral("C"));

    // Asked only whether anything differs: true at the parameters, the pair marked.
    store().Left_Events = leftBefore;
    store().Right_Events = rightBefore;
    EXPECT_TRUE(CompareTaskEvents(true, options));
    EXPECT_EQ(store().Left_Events[0].vMode, QStringLiteral("C"));
    EXPECT_TRUE(store().Left_Events[0].vMode_toShow.isEmpty());

    // The same parameters: nothing differs.
    store().Left_Events = leftBefore;
    store().Right_Events = leftBefore;
    slot(1).EventArguments = slot(0).EventArguments;
    EXPECT_FALSE(CompareTaskEvents(true, options));
    EXPECT_FALSE(CompareTaskEvents(false, options));
}

TEST_F(TaskSectionComparisonTest, SortsAreKeyedBySegmentWhateverTheIsnOption)
{
    const auto sort = [](int segment, int isn) {
        TcodeView_PrgTaskSort_Array s;
        s.SegmentID = segment;
        s.FlowISN = isn;
        return s;
    };
    options.cbCompareWithISN = true;
    store().Left_Sort = { sort(1, 10), sort(2, 20) };
    store().Right_Sort = { sort(1, 11), sort(3, 30) };
    EXPECT_TRUE(CompareTaskSorts(false, options));
    EXPECT_EQ(marks(store().Left_Sort), (QStringList { "", "_", "D" }));
    EXPECT_EQ(marks(store().Right_Sort), (QStringList { "", "A", "_" }));
}

TEST_F(TaskSectionComparisonTest, RangeValuesAreMarkedWhateverChangedSays)
{
    addPrograms(1);
    addTask(1, 1).Range_Expr = 3;
    storeInto(0);
    addPrograms(1);
    addTask(1, 1).Range_Expr = 4;
    storeInto(1);
    for (const bool showChanged : { true, false }) {
        SCOPED_TRACE(showChanged);
        options.cbShowChanged = showChanged;
        FillTaskRanges(0, model::SideInSlot(0), 1, 1);
        FillTaskRanges(1, model::SideInSlot(1), 1, 1);
        EXPECT_TRUE(CompareTaskRanges(options));
        const auto &left = store().Left_Range;
        const auto &right = store().Right_Range;
        ASSERT_EQ(left.size(), std::size_t(kRangeLineCount));
        EXPECT_EQ(left[5].vMode, QStringLiteral("C"));
        EXPECT_EQ(right[5].vMode, QStringLiteral("C"));
        EXPECT_EQ(left[5].vMode_toShow, showChanged ? QStringLiteral("C") : QString());
        EXPECT_EQ(left[5].LineBGColor, showChanged ? RgbColor(options.ChangedColor) : 0u);
        EXPECT_EQ(left[4].vMode, QString()); // the group row is not compared
        EXPECT_EQ(left[1].vMode, QString());
    }
    // Lists of different lengths: only the common positions.
    store().Right_Range.resize(3);
    store().Left_Range[5].vMode.clear();
    EXPECT_FALSE(CompareTaskRanges(options));
}

TEST_F(TaskSectionComparisonTest, RemovingBlankRangeVariableRows)
{
    std::vector<TCodeView_PrgTaskRangeVariable_Array> left(5);
    left[1].BlankLine = true;
    left[3].BlankLine = true;
    left[4].vMode = QStringLiteral("D");
    store().Left_RangeVariables = left;
    store().Right_RangeVariables.resize(5);
    RemoveRangeVariableBlankLines();
    EXPECT_EQ(marks(store().Left_RangeVariables), (QStringList { "", "", "D" }));
    EXPECT_EQ(store().Right_RangeVariables.size(), 5u);
}

// Direct SQL: one program with one task per side.
class DirectSqlComparisonTest : public TaskSectionComparisonTest
{
protected:
    struct Arg
    {
        int id, expression, variable;
    };
    void side(int slotNumber, const char *database, std::initializer_list<Arg> inputs,
              int returnVariable = 0)
    {
        addPrograms(1);
        addTask(1, 1);
        records::TDirect_SQL sql;
        sql.Program_ID = 1;
        sql.Task_ID = 1;
        sql.Database = QLatin1String(database);
        sql.SQL_Statement = QStringLiteral("DELETE FROM T");
        sql.v10_ReturnVariableID = returnVariable;
        current().Direct_SQLs.push_back(sql);
        for (const Arg &a : inputs) {
            current().SQL_Input_Arguments.push_back(
                { 1, 1, a.id, a.expression, QString(), 1, a.variable, {} });
        }
        storeInto(slotNumber);
        FillTaskSQLCommands(slotNumber, model::SideInSlot(slotNumber), 1, 1, 1);
    }
    bool compare() { return CompareTaskSQLCommands(1, 1, 1, 1, options); }
};

TEST_F(DirectSqlComparisonTest, DatabaseChangeIsShownEvenWithChangedOff)
{
    options.cbShowChanged = false;
    side(0, "Main", {});
    side(1, "Archive", {});
    EXPECT_TRUE(compare());
    const auto &left = store().Left_SQL;
    const auto &right = store().Right_SQL;
    ASSERT_EQ(left.size(), std::size_t(kSQLFixedLineCount));
    ASSERT_EQ(right.size(), std::size_t(kSQLFixedLineCount));
    EXPECT_EQ(left[2].vMode, QStringLiteral("C"));
    EXPECT_EQ(right[2].vMode_toShow, QStringLiteral("C"));
    EXPECT_EQ(right[2].LineBGColor, RgbColor(options.ChangedColor));
    EXPECT_EQ(left[6].vMode, QString()); // same statement
    EXPECT_EQ(left[10].Arg_ID, 1);
    EXPECT_EQ(left[7].Display_text, QStringLiteral("Input Arguments"));
}

TEST_F(DirectSqlComparisonTest, ReturnCodeComparedByItsVariable)
{
    side(0, "Main", {}, 5);
    side(1, "Main", {}, 6);
    EXPECT_TRUE(compare());
    EXPECT_EQ(store().Left_SQL[10].vMode, QStringLiteral("C"));
    EXPECT_EQ(store().Right_SQL[10].vMode, QStringLiteral("C"));
    EXPECT_EQ(store().Left_SQL[2].vMode, QString());
}

TEST_F(DirectSqlComparisonTest, ArgumentsOfOneSideOnlyStandOppositeBlankRows)
{
    side(0, "Main", { { 1, 0, 7 }, { 2, 0, 8 } });
    side(1, "Main", {});
    EXPECT_TRUE(compare());
    const QStringList expectedLeft { "", "", "", "", "", "", "", "", "D", "D", "", "", "" };
    const QStringList expectedRight { "", "", "", "", "", "", "", "", "_", "_", "", "", "" };
    EXPECT_EQ(marks(store().Left_SQL), expectedLeft);
    EXPECT_EQ(marks(store().Right_SQL), expectedRight);
    EXPECT_EQ(store().Right_SQL[8].ArgumentType, sqInputArg);
    EXPECT_EQ(store().Right_SQL[8].LineBGColor, RgbColor(options.DeletedColor));
    EXPECT_EQ(store().Left_SQL[8].FieldISN, 7);
}

TEST_F(DirectSqlComparisonTest, ArgumentWithAnotherVariableIsReplacedOrChanged)
{
    for (const bool showChanged : { false, true }) {
        SCOPED_TRACE(showChanged);
        model::ResetModel();
        model::projectStore().Comp_Data.resize(2);
        options.cbShowChanged = showChanged;
        side(0, "Main", { { 1, 0, 7 } });
        side(1, "Main", { { 1, 0, 9 } });
        EXPECT_TRUE(compare());
        // The added row stands above the deleted one; changed pairs keep that order.
        const QStringList left = showChanged ? QStringList { "_", "C" } : QStringList { "_", "D" };
        const QStringList right = showChanged ? QStringList { "C", "_" } : QStringList { "A", "_" };
        EXPECT_EQ(marks(store().Left_SQL).mid(8, 2), left);
        EXPECT_EQ(marks(store().Right_SQL).mid(8, 2), right);
        EXPECT_EQ(store().Left_SQL.size(), std::size_t(kSQLFixedLineCount + 2));
    }
}

} // namespace
