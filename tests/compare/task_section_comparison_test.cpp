// Comparisons of a task's sections: expressions by exact text, data sources paired by position
// without ISNs, sorts keyed by segment, the range values by position, range variables returned
// without blank rows, and the direct SQL command with its arguments.
#include "compare/task_section_comparison.h"
#include "compare/task_section_lines.h"
#include "task_section_fixture.h"

#include <QStringList>

using namespace task_section_test;

namespace {

// Checks how the row lists of two sides are paired and marked: A for added, D for deleted, C for
// changed, and a blank row opposite a row without partner. Tests that need stored data fill slot 0
// as the left side and slot 1 as the right one, turn them into lines with the fill functions and
// hand both lists to the comparison. The simpler tests build their rows by hand. The marks of a
// list are flattened into strings, so that one check covers order, blank rows and marks together.
// The direct SQL tests share a derived class that writes the records and keeps the last result.
class TaskSectionComparisonTest : public TaskSectionFixture
{
protected:
    // "<mark>" per row, "_" for a blank row.
    template<class Row> static QStringList marks(const std::vector<Row> &rows)
    {
        // Blank wins over the mark: a blank row gives "_" even if it carries a mode.
        QStringList out;
        for (const Row &r : rows)
            out << (r.BlankLine ? QStringLiteral("_") : r.vMode);
        return out;
    }
    // The two sides the rows were read from.
    static ComparedSides workingSides() { return { model::SideInSlot(0), model::SideInSlot(1) }; }
};

TEST_F(TaskSectionComparisonTest, ExpressionsDifferingOnlyInCaseAreChanged)
{
    const auto expr = [](const char *text, int isn) {
        TPrgTaskExpressions_Array e;
        e.Expression = QLatin1String(text);
        e.FlowISN = isn;
        return e;
    };
    // The first rows have ISNs 1 and 7, so they can stand opposite each other only while ISNs are
    // ignored.
    options.cbCompareWithISN = false;
    for (const bool showChanged : { true, false }) {
        SCOPED_TRACE(showChanged);
        options.cbShowChanged = showChanged;
        const auto rows = CompareExpressionRows({ expr("Trim(A)", 1), expr("B", 2) },
                                                { expr("trim(A)", 7), expr("B", 2) }, options);
        // With "changed" switched off the difference is not reported at all: neither list has a
        // mark and the result counts as equal.
        EXPECT_EQ(rows.marked, showChanged);
        const QStringList expected { showChanged ? "C" : "", "" };
        EXPECT_EQ(marks(rows.left), expected);
        EXPECT_EQ(marks(rows.right), expected);
    }
}

TEST_F(TaskSectionComparisonTest, DataSourcesWithoutIsnsArePairedByPosition)
{
    // Fills the current data with one task and the given number of data sources, numbered from 1
    // and opened for reading. Two calls give equal entries as far as both counts reach.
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
    // Reads the lines from the slots again on every call, so an edit made to a slot between two
    // calls is seen.
    const auto compared = [&] {
        return CompareDBTableRows(TaskDBTableLines(model::SideInSlot(0), 0, 1, 1, options),
                                  TaskDBTableLines(model::SideInSlot(1), 1, 1, 1, options), options,
                                  workingSides());
    };
    const auto added = compared();
    EXPECT_TRUE(added.marked);
    EXPECT_EQ(marks(added.left), (QStringList { "", "", "_" }));
    EXPECT_EQ(marks(added.right), (QStringList { "", "", "A" }));
    // The blank row takes the colour of the added row opposite it, so the whole line looks alike
    // in both lists.
    EXPECT_EQ(added.left[2].LineBGColor, RgbColor(options.AddedColor));

    // A data source opened for writing on the right is the same row, changed.
    slot(1).DBTables[1].Access = QStringLiteral("W");
    const auto changed = compared();
    EXPECT_TRUE(changed.marked);
    // The second pair stays together although its access went from R to W, and the third line
    // keeps its blank row.
    EXPECT_EQ(marks(changed.left), (QStringList { "", "C", "_" }));
    EXPECT_EQ(marks(changed.right), (QStringList { "", "C", "A" }));
}

TEST_F(TaskSectionComparisonTest, EventsEqualItemByItemAreComparedByTheirParameters)
{
    // Two versions of one event with two parameters; the right one's second parameter has
    // another picture.
    const auto side = [&](int slotNumber, const char *secondPicture) {
        // Both calls store the same event with the same ISN and parameter count, and they differ
        // in nothing but the picture of parameter 2.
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
    };
    side(0, "N8");
    side(1, "N10");
    const auto compared = [&] {
        // The event lines are equal on both sides, so the difference can be found only through the
        // sides, which lead to the parameters.
        return CompareEventRows(TaskEventLines(model::SideInSlot(0), 1, 1),
                                TaskEventLines(model::SideInSlot(1), 1, 1), options,
                                workingSides());
    };

    const auto differing = compared();
    EXPECT_TRUE(differing.marked);
    EXPECT_EQ(marks(differing.left), (QStringList { "C" }));
    EXPECT_EQ(marks(differing.right), (QStringList { "C" }));
    EXPECT_EQ(differing.right[0].vMode_toShow, QStringLiteral("C"));

    // The same parameters: nothing differs.
    slot(1).EventArguments = slot(0).EventArguments;
    // The copied parameters have the same number and order as the ones they replace, so the index
    // ranges built for slot 1 still fit.
    const auto same = compared();
    EXPECT_FALSE(same.marked);
    EXPECT_EQ(marks(same.left), (QStringList { "" }));
}

TEST_F(TaskSectionComparisonTest, SortsAreKeyedBySegmentWhateverTheIsnOption)
{
    const auto sort = [](int segment, int isn) {
        TcodeView_PrgTaskSort_Array s;
        s.SegmentID = segment;
        s.FlowISN = isn;
        return s;
    };
    // The ISN option is on, yet segment 1 pairs despite ISNs 10 and 11. Segment 2 exists only on
    // the left and segment 3 only on the right.
    options.cbCompareWithISN = true;
    const auto rows = CompareSortRows({ sort(1, 10), sort(2, 20) }, { sort(1, 11), sort(3, 30) },
                                      options, workingSides());
    EXPECT_TRUE(rows.marked);
    // Unpaired rows do not share a line: the added segment 3 comes first, then the deleted segment
    // 2, each opposite a blank row.
    EXPECT_EQ(marks(rows.left), (QStringList { "", "_", "D" }));
    EXPECT_EQ(marks(rows.right), (QStringList { "", "A", "_" }));
}

TEST_F(TaskSectionComparisonTest, RangeValuesAreMarkedWhateverChangedSays)
{
    addPrograms(1);
    // The range expression is the one thing that differs between the two tasks: 3 on the left and
    // 4 on the right.
    addTask(1, 1).Range_Expr = 3;
    storeInto(0);
    addPrograms(1);
    addTask(1, 1).Range_Expr = 4;
    storeInto(1);
    for (const bool showChanged : { true, false }) {
        SCOPED_TRACE(showChanged);
        options.cbShowChanged = showChanged;
        const auto rows = CompareRangeRows(TaskRangeLines(model::SideInSlot(0), 1, 1),
                                           TaskRangeLines(model::SideInSlot(1), 1, 1), options);
        EXPECT_TRUE(rows.marked);
        const auto &left = rows.left;
        const auto &right = rows.right;
        ASSERT_EQ(left.size(), std::size_t(kRangeLineCount));
        EXPECT_EQ(left[5].vMode, QStringLiteral("C"));
        EXPECT_EQ(right[5].vMode, QStringLiteral("C"));
        EXPECT_EQ(left[5].vMode_toShow, showChanged ? QStringLiteral("C") : QString());
        EXPECT_EQ(left[5].LineBGColor, showChanged ? RgbColor(options.ChangedColor) : 0u);
        EXPECT_EQ(left[4].vMode, QString()); // the group row is not compared
        EXPECT_EQ(left[1].vMode, QString());
    }
    // Lists of different lengths: only the common positions.
    std::vector<TCodeView_PrgTaskRange_Array> shorter = TaskRangeLines(model::SideInSlot(1), 1, 1);
    // Three rows cover positions 0 to 2, which ends before the difference at position 5, so
    // nothing is marked.
    shorter.resize(3);
    EXPECT_FALSE(
        CompareRangeRows(TaskRangeLines(model::SideInSlot(0), 1, 1), shorter, options).marked);
}

TEST_F(TaskSectionComparisonTest, RangeVariablesComeBackWithoutBlankRows)
{
    // Keyed by text: five rows on the left, two of them only there; three on the right, one of
    // them only there. The rows of one side only are marked, and the blank rows opposite them
    // are gone, so the lists are no longer aligned.
    const auto variable = [](const char *text, int isn) {
        TCodeView_PrgTaskRangeVariable_Array v;
        v.Display_text = QLatin1String(text);
        v.FlowISN = isn;
        return v;
    };
    // A and C pair by text. B, D and E stand only on the left, X only on the right, so an aligned
    // list would have 2 + 3 + 1 = 6 lines.
    options.cbCompareWithISN = false;
    options.cbShowChanged = false;
    const auto rows = CompareRangeVariableRows(
        { variable("A", 1), variable("B", 2), variable("C", 3), variable("D", 4),
          variable("E", 5) },
        { variable("A", 1), variable("C", 3), variable("X", 9) }, options, workingSides());
    EXPECT_TRUE(rows.marked);
    EXPECT_EQ(marks(rows.left).size(), 5);
    EXPECT_FALSE(marks(rows.left).contains(QStringLiteral("_")));
    // B, D and E are marked even though "changed" is off, since that option does not hide deleted
    // rows.
    EXPECT_EQ(marks(rows.left).count(QStringLiteral("D")), 3);
    EXPECT_EQ(marks(rows.right), (QStringList { "", "", "A" }));
}

// Direct SQL: one program with one task per side.
class DirectSqlComparisonTest : public TaskSectionComparisonTest
{
protected:
    // One input argument: { 1, 0, 7 } is argument 1 with no expression and variable 7.
    struct Arg
    {
        int id, expression, variable;
    };
    // Stores a side that always has the same statement, so that a test can vary the database, the
    // input arguments or the return variable alone. The return variable is 0 unless given.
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
            // The letters stay empty. The number after the variable's parent program, here 1, is
            // what the argument line gives back as FieldISN.
            current().SQL_Input_Arguments.push_back(
                { 1, 1, a.id, a.expression, QString(), 1, a.variable, {} });
        }
        storeInto(slotNumber);
    }
    // Both sides' lists compared; the result is kept for the checks.
    bool compare()
    {
        // Fills both lists anew from the slots and keeps the result, because the caller gets only
        // the flag and then reads the rows from the member.
        compared = CompareSQLCommandRows(TaskSQLCommandLines(model::SideInSlot(0), 1, 1, 1),
                                         TaskSQLCommandLines(model::SideInSlot(1), 1, 1, 1), 1, 1,
                                         1, 1, options, workingSides());
        return compared.marked;
    }
    ComparedRows<TSQLCommand_array> compared;
};

TEST_F(DirectSqlComparisonTest, DatabaseChangeIsShownEvenWithChangedOff)
{
    options.cbShowChanged = false;
    side(0, "Main", {});
    side(1, "Archive", {});
    EXPECT_TRUE(compare());
    const auto &left = compared.left;
    const auto &right = compared.right;
    // Without arguments a list consists of the fixed lines alone, so the positions used below are
    // those of the fixed layout.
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
    // No variable is added to either task, so the ids 5 and 6 are all that distinguishes the two
    // sides.
    side(0, "Main", {}, 5);
    side(1, "Main", {}, 6);
    EXPECT_TRUE(compare());
    EXPECT_EQ(compared.left[10].vMode, QStringLiteral("C"));
    EXPECT_EQ(compared.right[10].vMode, QStringLiteral("C"));
    EXPECT_EQ(compared.left[2].vMode, QString());
}

TEST_F(DirectSqlComparisonTest, ArgumentsOfOneSideOnlyStandOppositeBlankRows)
{
    side(0, "Main", { { 1, 0, 7 }, { 2, 0, 8 } });
    side(1, "Main", {});
    EXPECT_TRUE(compare());
    const QStringList expectedLeft { "", "", "", "", "", "", "", "", "D", "D", "", "", "" };
    const QStringList expectedRight { "", "", "", "", "", "", "", "", "_", "_", "", "", "" };
    EXPECT_EQ(marks(compared.left), expectedLeft);
    EXPECT_EQ(marks(compared.right), expectedRight);
    // The blank row keeps the argument type of the row opposite it, so it still counts as part of
    // the input arguments.
    EXPECT_EQ(compared.right[8].ArgumentType, sqInputArg);
    EXPECT_EQ(compared.right[8].LineBGColor, RgbColor(options.DeletedColor));
    EXPECT_EQ(compared.left[8].FieldISN, 7);
}

TEST_F(DirectSqlComparisonTest, ArgumentWithAnotherVariableIsReplacedOrChanged)
{
    for (const bool showChanged : { false, true }) {
        SCOPED_TRACE(showChanged);
        // Both slots are filled again in each pass, so the data of the previous pass has to go
        // first. The options belong to the fixture and are set separately.
        model::ResetModel();
        model::projectStore().Comp_Data.resize(2);
        options.cbShowChanged = showChanged;
        side(0, "Main", { { 1, 0, 7 } });
        side(1, "Main", { { 1, 0, 9 } });
        EXPECT_TRUE(compare());
        // The added row stands above the deleted one; changed pairs keep that order.
        const QStringList left = showChanged ? QStringList { "_", "C" } : QStringList { "_", "D" };
        const QStringList right = showChanged ? QStringList { "C", "_" } : QStringList { "A", "_" };
        EXPECT_EQ(marks(compared.left).mid(8, 2), left);
        EXPECT_EQ(marks(compared.right).mid(8, 2), right);
        // One argument per side takes two lines, because 7 and 9 do not share one even when both
        // are marked as changed.
        EXPECT_EQ(compared.left.size(), std::size_t(kSQLFixedLineCount + 2));
    }
}

} // namespace
