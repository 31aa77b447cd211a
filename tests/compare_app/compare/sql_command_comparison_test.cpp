// The direct SQL section of a task pair: its lines written from a side of the compare store,
// argument groups padded to the same length, a missing
// side shown as the other's structure, value lines compared with the line opposite (arguments
// and the return code by their variable), marks shown and lines coloured by the show options.

#include "compare_app/compare/sql_command_comparison.h"
#include "compare_app/model/project_store.h"
#include "compare_app/side_handles.h"
#include "compared_sides_test.h"
#include "fresh_state.h"
#include "model/project_store.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

using compare_app::compare::SQLCommandLines;
using records::TSQLCommand_array;

TSQLCommand_array sqlLine(int aLevel, const QString &aText)
{
    TSQLCommand_array line;
    line.Level = aLevel;
    line.Display_text = aText;
    return line;
}

// An argument or return-code line: compared by the variable it names.
TSQLCommand_array sqlVariableLine(const QString &aText, int aVariable)
{
    TSQLCommand_array line = sqlLine(2, aText);
    line.CompareISNs = true;
    line.FieldISN = aVariable;
    line.BoldFont = 1;
    return line;
}

struct SqlArgument
{
    const char *text;
    int variable;
};

// The lines of a direct SQL definition as the task section lists it: the title, the three
// values under their captions, the input and the output arguments, the return code.
SQLCommandLines sqlLines(const QString &aStatement, std::initializer_list<SqlArgument> aInputs,
                         std::initializer_list<SqlArgument> aOutputs, int aReturnVariable = 9)
{
    SQLCommandLines lines { sqlLine(0, QStringLiteral("SQL Command")),
                            sqlLine(1, QStringLiteral("Database")),
                            sqlLine(2, QStringLiteral("Orders DB")),
                            sqlLine(1, QStringLiteral("Result Database")),
                            sqlLine(2, QStringLiteral("Orders DB")),
                            sqlLine(1, QStringLiteral("SQL Command")),
                            sqlLine(2, aStatement),
                            sqlLine(1, QStringLiteral("Input Arguments")) };
    for (const SqlArgument &a : aInputs)
        lines.push_back(sqlVariableLine(QString::fromLatin1(a.text), a.variable));
    lines.push_back(sqlLine(1, QStringLiteral("Output Arguments")));
    for (const SqlArgument &a : aOutputs)
        lines.push_back(sqlVariableLine(QString::fromLatin1(a.text), a.variable));
    lines.push_back(sqlLine(1, QStringLiteral("Return Code")));
    lines.push_back(sqlVariableLine(QStringLiteral("[R]  Status"), aReturnVariable));
    return lines;
}

QStringList sqlTexts(const SQLCommandLines &aLines)
{
    QStringList texts;
    for (const TSQLCommand_array &line : aLines)
        texts << line.Display_text;
    return texts;
}

QStringList sqlMarks(const SQLCommandLines &aLines)
{
    QStringList marks;
    for (const TSQLCommand_array &line : aLines)
        marks << line.vMode;
    return marks;
}

const QString kC = QStringLiteral("C");

TEST(SqlCommandComparisonTest, ArgumentCountsTakeTheValueLinesUnderTheirCaptionOnly)
{
    const struct
    {
        const char *name;
        SQLCommandLines lines;
        int inputs;
        int outputs;
    } cases[] = {
        { "two in, one out",
          sqlLines(QStringLiteral("select 1"), { { "#1", 3 }, { "#2", 4 } }, { { "#1", 5 } }), 2,
          1 },
        // The return code's value line follows its own caption: no output argument.
        { "none", sqlLines(QStringLiteral("select 1"), {}, {}), 0, 0 },
        { "no lines", {}, 0, 0 },
        // A caption at the end of the list still counts what follows it.
        { "group runs to the end",
          { sqlLine(1, QStringLiteral("Input Arguments")), sqlLine(2, QStringLiteral("#1")),
            sqlLine(2, QStringLiteral("#2")) },
          2,
          0 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(compare_app::compare::CountSQLInputArguments(c.lines), c.inputs);
        EXPECT_EQ(compare_app::compare::CountSQLOutputArguments(c.lines), c.outputs);
    }
}

TEST(SqlCommandComparisonTest, InsertedLinesCloseTheGroupBeforeTheNextCaption)
{
    SQLCommandLines lines = sqlLines(QStringLiteral("select 1"), { { "#1", 3 } }, { { "#1", 5 } });
    const int before = int(lines.size());
    compare_app::compare::InsertSQLArgumentLines(lines, QStringLiteral("Input Arguments"), 2);
    ASSERT_EQ(int(lines.size()), before + 2);
    // After the first input argument, before the "Output Arguments" caption.
    EXPECT_EQ(lines[8].Display_text, QStringLiteral("#1"));
    for (int i : { 9, 10 }) {
        EXPECT_EQ(lines[std::size_t(i)].Level, 2);
        EXPECT_TRUE(lines[std::size_t(i)].Display_text.isEmpty());
        EXPECT_FALSE(lines[std::size_t(i)].CompareISNs);
    }
    EXPECT_EQ(lines[11].Display_text, QStringLiteral("Output Arguments"));
    EXPECT_EQ(compare_app::compare::CountSQLInputArguments(lines), 3);

    // No caption after the group, no caption at all, or nothing to add: the list stays.
    SQLCommandLines last { sqlLine(1, QStringLiteral("Input Arguments")),
                           sqlLine(2, QStringLiteral("#1")) };
    compare_app::compare::InsertSQLArgumentLines(last, QStringLiteral("Input Arguments"), 1);
    EXPECT_EQ(last.size(), 2U);
    SQLCommandLines other = sqlLines(QStringLiteral("select 1"), {}, {});
    const std::size_t otherSize = other.size();
    compare_app::compare::InsertSQLArgumentLines(other, QStringLiteral("Arguments"), 1);
    compare_app::compare::InsertSQLArgumentLines(other, QStringLiteral("Input Arguments"), 0);
    EXPECT_EQ(other.size(), otherSize);
}

TEST(SqlCommandComparisonTest, EqualDefinitionsMarkNothing)
{
    foundation::CompareOptions options;
    SQLCommandLines left = sqlLines(QStringLiteral("select * from t"), { { "#1", 3 }, { "#2", 4 } },
                                    { { "#1", 5 } });
    SQLCommandLines right = left;
    EXPECT_FALSE(compare_app::compare::CompareTaskSQLCommands(left, right, options));
    EXPECT_EQ(sqlMarks(left).join(QString()), QString());
    EXPECT_EQ(sqlMarks(right).join(QString()), QString());
    EXPECT_EQ(left.size(), right.size());
}

TEST(SqlCommandComparisonTest, TheSideWithFewerArgumentsIsPaddedAndThePaddingFacesTheExtraOne)
{
    foundation::CompareOptions options;
    const struct
    {
        const char *name;
        SQLCommandLines left;
        SQLCommandLines right;
        int paddedIndex; // of the padding line, on the side with fewer arguments
        bool leftPadded;
    } cases[] = {
        { "two inputs against three",
          sqlLines(QStringLiteral("q"), { { "#1", 3 }, { "#2", 4 } }, {}),
          sqlLines(QStringLiteral("q"), { { "#1", 3 }, { "#2", 4 }, { "#3", 6 } }, {}), 10, true },
        { "two outputs against one",
          sqlLines(QStringLiteral("q"), {}, { { "#1", 5 }, { "#2", 7 } }),
          sqlLines(QStringLiteral("q"), {}, { { "#1", 5 } }), 10, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SQLCommandLines left = c.left;
        SQLCommandLines right = c.right;
        EXPECT_TRUE(compare_app::compare::CompareTaskSQLCommands(left, right, options));
        ASSERT_EQ(left.size(), right.size());
        const SQLCommandLines &padded = c.leftPadded ? left : right;
        const SQLCommandLines &full = c.leftPadded ? right : left;
        const std::size_t at = std::size_t(c.paddedIndex);
        EXPECT_TRUE(padded[at].Display_text.isEmpty());
        EXPECT_FALSE(full[at].Display_text.isEmpty());
        // The padding and the extra argument are the only marked lines.
        QStringList expected;
        for (std::size_t i = 0; i < left.size(); ++i)
            expected << (i == at ? kC : QString());
        EXPECT_EQ(sqlMarks(left), expected);
        EXPECT_EQ(sqlMarks(right), expected);
    }
}

TEST(SqlCommandComparisonTest, ArgumentsStandByPositionAndCompareByTheirVariable)
{
    foundation::CompareOptions options;
    // The same two variables in the other order, and a renamed variable behind the same id.
    SQLCommandLines left
        = sqlLines(QStringLiteral("q"), { { "#1 Var: [A]  Code", 3 }, { "#2 Var: [B]  Name", 4 } },
                   { { "#1 Var: [C]  Total", 5 } });
    SQLCommandLines right
        = sqlLines(QStringLiteral("q"), { { "#1 Var: [B]  Name", 4 }, { "#2 Var: [A]  Code", 3 } },
                   { { "#1 Var: [C]  Sum", 5 } });
    EXPECT_TRUE(compare_app::compare::CompareTaskSQLCommands(left, right, options));
    QStringList expected;
    for (std::size_t i = 0; i < left.size(); ++i)
        expected << ((i == 8 || i == 9) ? kC : QString());
    EXPECT_EQ(sqlMarks(left), expected);
    EXPECT_EQ(sqlMarks(right), expected);
}

// Expression arguments name no variable (0): they compare by their texts, so an added one is
// not hidden by the padding line opposite and a changed expression shows.
TEST(SqlCommandComparisonTest, ExpressionArgumentsCompareByTheirText)
{
    foundation::CompareOptions options;
    const struct
    {
        const char *name;
        SQLCommandLines left;
        SQLCommandLines right;
        std::vector<int> marked;
    } cases[] = {
        { "same expressions",
          sqlLines(QStringLiteral("q"), { { "#1 Exp: 'A'", 0 } }, {}),
          sqlLines(QStringLiteral("q"), { { "#1 Exp: 'A'", 0 } }, {}),
          {} },
        { "changed expression",
          sqlLines(QStringLiteral("q"), { { "#1 Exp: 'A'", 0 } }, {}),
          sqlLines(QStringLiteral("q"), { { "#1 Exp: 'B'", 0 } }, {}),
          { 8 } },
        { "an added expression faces the padding",
          sqlLines(QStringLiteral("q"), { { "#1 Var: [A]  Code", 3 }, { "#2 Exp: 'A'", 0 } }, {}),
          sqlLines(QStringLiteral("q"), { { "#1 Var: [A]  Code", 3 } }, {}),
          { 9 } },
        { "a variable against an expression",
          sqlLines(QStringLiteral("q"), { { "#1 Var: [A]  Code", 3 } }, {}),
          sqlLines(QStringLiteral("q"), { { "#1 Exp: 'A'", 0 } }, {}),
          { 8 } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SQLCommandLines left = c.left;
        SQLCommandLines right = c.right;
        EXPECT_EQ(compare_app::compare::CompareTaskSQLCommands(left, right, options),
                  !c.marked.empty());
        ASSERT_EQ(left.size(), right.size());
        QStringList expected;
        for (std::size_t i = 0; i < left.size(); ++i)
            expected << (std::count(c.marked.begin(), c.marked.end(), int(i)) ? kC : QString());
        EXPECT_EQ(sqlMarks(left), expected);
        EXPECT_EQ(sqlMarks(right), expected);
    }
}

TEST(SqlCommandComparisonTest, ValuesCompareByTheirExactText)
{
    foundation::CompareOptions options;
    SQLCommandLines left = sqlLines(QStringLiteral("select * from t"), {}, {});
    SQLCommandLines right = sqlLines(QStringLiteral("SELECT * from t"), {}, {});
    EXPECT_TRUE(compare_app::compare::CompareTaskSQLCommands(left, right, options));
    QStringList expected;
    for (std::size_t i = 0; i < left.size(); ++i)
        expected << (i == 6 ? kC : QString());
    EXPECT_EQ(sqlMarks(left), expected);
    EXPECT_EQ(sqlMarks(right), expected);
}

TEST(SqlCommandComparisonTest, ASideWithoutTheSectionShowsTheOthersLinesWithoutValues)
{
    foundation::CompareOptions options;
    const SQLCommandLines full
        = sqlLines(QStringLiteral("select 1"), { { "#1 Var: [A]  Code", 3 } }, {});
    for (bool leftMissing : { true, false }) {
        SCOPED_TRACE(leftMissing ? "left missing" : "right missing");
        SQLCommandLines left = leftMissing ? SQLCommandLines {} : full;
        SQLCommandLines right = leftMissing ? full : SQLCommandLines {};
        EXPECT_TRUE(compare_app::compare::CompareTaskSQLCommands(left, right, options));
        const SQLCommandLines &copy = leftMissing ? left : right;
        ASSERT_EQ(copy.size(), full.size());
        QStringList expectedTexts;
        QStringList expectedMarks;
        for (const TSQLCommand_array &line : full) {
            expectedTexts << (line.Level == 2 ? QString() : line.Display_text);
            // Database, result database and statement differ; the argument and the return code
            // name the same variables.
            expectedMarks << ((line.Level == 2 && !line.CompareISNs) ? kC : QString());
        }
        EXPECT_EQ(sqlTexts(copy), expectedTexts);
        EXPECT_EQ(sqlMarks(left), expectedMarks);
        EXPECT_EQ(sqlMarks(right), expectedMarks);
    }

    SQLCommandLines none;
    SQLCommandLines alsoNone;
    EXPECT_FALSE(compare_app::compare::CompareTaskSQLCommands(none, alsoNone, options));
    EXPECT_TRUE(none.empty());
}

TEST(SqlCommandComparisonTest, TheShowOptionsDecideWhatIsShownNotWhatIsMarked)
{
    for (bool shown : { true, false }) {
        SCOPED_TRACE(shown ? "changes shown" : "changes hidden");
        foundation::CompareOptions options;
        options.cbShowChanged = shown;
        SQLCommandLines left = sqlLines(QStringLiteral("select 1"), {}, {});
        SQLCommandLines right = sqlLines(QStringLiteral("select 2"), {}, {});
        for (TSQLCommand_array &line : left)
            line.LineBGColor = 1;
        for (TSQLCommand_array &line : right)
            line.LineBGColor = 1;
        EXPECT_TRUE(compare_app::compare::CompareTaskSQLCommands(left, right, options));
        for (const SQLCommandLines *lines : { &left, &right }) {
            const TSQLCommand_array &statement = (*lines)[6];
            EXPECT_EQ(statement.vMode, kC);
            EXPECT_EQ(statement.vMode_toShow, shown ? kC : QString());
            EXPECT_EQ(statement.LineBGColor,
                      shown ? records::RgbColor(options.ChangedColor) : records::RgbColor(1));
            EXPECT_EQ((*lines)[2].LineBGColor, records::RgbColor(1));
        }
    }
}

// A side whose program 2 calls a stored procedure: a variable and an expression as input, a
// variable as output and as return code. The load has written each variable's letter name
// into the argument; the variable ids point at the defining task by its ISN, which is no
// task number.
class SqlCommandFillTest : public ComparedSidesTest
{
protected:
    SqlCommandFillTest()
        : ComparedSidesTest(2)
    { }
    void SetUp() override
    {
        ComparedSidesTest::SetUp();
        ::model::TComp_Data &d = *::model::sideData(-1);
        d.Programs.resize(3);
        d.Programs[2].Program_ID = 2;
        const char *const names[] = { "Code", "Name", "Status" };
        for (int n = 1; n <= 3; ++n) {
            records::TOperation_Select select;
            select.Program_ID = 2;
            select.Variable_AA_ID = n;
            select.Select_MOD = QLatin1Char('V');
            select.Field_ISN = n;
            select.v10_Field_ID = n;
            d.Operations_Select.push_back(select);
            records::TVirtual_Field field;
            field.Program_ID = 2;
            field.ISN = n;
            field.Field_ID = n;
            field.Field_Name = QLatin1String(names[n - 1]);
            d.Virtuals.push_back(field);
        }
        records::TExpression expression;
        expression.Program_ID = 2;
        expression.Exp_ID = 5;
        expression.Expression = QStringLiteral("Date()");
        d.Expressions.push_back(expression);
        records::TDirect_SQL sql;
        sql.Program_ID = 2;
        sql.Database = QStringLiteral("Orders DB");
        sql.SQL_Statement = QStringLiteral("EXEC FILL(:1,:2)");
        sql.Return_Code = QStringLiteral("C");
        sql.v10_ReturnVariableID = 3;
        sql.v10_ReturnParentID = 9001;
        d.Direct_SQLs.push_back(sql);
        d.SQL_Input_Arguments = { { 2, 0, 1, 0, QStringLiteral("A"), 9001, 1, {} },
                                  { 2, 0, 2, 5, QString(), 0, 0, {} } };
        d.SQL_Output_Arguments = { { 2, 0, 1, 0, QStringLiteral("B"), 0, 2, {} } };
        compare_app::model::BuildNewIndexes();
        compare_app::model::StoreLoadedProjectIntoCompData(QStringLiteral("side"), QString(), 0);
    }
};

TEST_F(SqlCommandFillTest, ArgumentsAndTheReturnCodeShowTheLettersTheLoadResolved)
{
    const SQLCommandLines lines
        = compare_app::compare::FillTaskSQLCommands(side_handles::side(0), 2, 0);
    QStringList values;
    for (const TSQLCommand_array &line : lines) {
        if (line.Level == 2)
            values << line.Display_text;
    }
    EXPECT_EQ(
        values,
        (QStringList { QStringLiteral("Orders DB"), QString(), QStringLiteral("EXEC FILL(:1,:2)"),
                       QStringLiteral("#1 Var:  [A]  Code"), QStringLiteral("#2 Exp: Date()"),
                       QStringLiteral("#1 Var:  [B]  Name"), QStringLiteral("[C]  Status") }));
    // The variables they compare by stay those of the source.
    EXPECT_EQ(lines[8].FieldISN, 1);
    EXPECT_EQ(lines.back().FieldISN, 3);

    // A program without a definition still lists the captions and an empty return code.
    const SQLCommandLines none
        = compare_app::compare::FillTaskSQLCommands(side_handles::side(0), 1, 0);
    ASSERT_FALSE(none.empty());
    EXPECT_EQ(none.back().Display_text, QStringLiteral("[]  "));
    EXPECT_EQ(compare_app::compare::CountSQLInputArguments(none), 0);
}

} // namespace
