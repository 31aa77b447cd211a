// The argument lists of two operations compared row by row: the rows of one side only, the
// changed pairs, and the answer of a check-only comparison.

#include "compare_app/compare/operation_argument_lists.h"
#include "compare_app/model/project_store.h"
#include "compared_sides_test.h"
#include "fresh_state.h"
#include "model/comp_data.h"

#include <gtest/gtest.h>

namespace {

using compare_app::compare::CompareOperationArguments;
using records::TCodeView_Argument;
using Arguments = std::vector<TCodeView_Argument>;

// Builds a row of program 1, the one whose HasUniqueISN the table test sets. ArgVar_v10ID keeps
// its default, so these rows differ by expression number, FlowISN and picture only.
TCodeView_Argument expression(int aExpression, int aISN, const char *aPicture = "")
{
    TCodeView_Argument a;
    a.Program_ID = 1;
    a.Arg_Expr_ID = aExpression;
    a.FlowISN = aISN;
    a.Arg_Picture = QLatin1String(aPicture);
    return a;
}

// The number goes into both ArgVar_v10ID and FlowISN, so two rows made with 5 differ in their
// description alone. The renamed-variable cases rest on this: HasUniqueISN then decides whether
// the two rows pair.
TCodeView_Argument variable(int aV10ID, const char *aDescription)
{
    TCodeView_Argument a;
    a.Program_ID = 1;
    a.ArgVar_v10ID = aV10ID;
    a.Arg_Description = QLatin1String(aDescription);
    a.FlowISN = aV10ID;
    return a;
}

// The marks of a list, "." for a blank row. The diff puts a row added in a place before the
// row deleted there.
QString marks(const Arguments &aRows)
{
    // An unmarked row adds an empty text: two of them join to "|", but a single one joins to "",
    // just like an empty list. The marks alone can't tell those two apart.
    QStringList texts;
    for (const TCodeView_Argument &row : aRows)
        texts << (row.BlankLine ? QStringLiteral(".") : row.vMode);
    return texts.join(QLatin1Char('|'));
}

class OperationArgumentsTest : public ComparedSidesTest
{
protected:
    OperationArgumentsTest()
        : ComparedSidesTest(2)
    { }
    void SetUp() override
    {
        ComparedSidesTest::SetUp();
        // Two entries make Programs[1] exist, which the table test writes before each comparison.
        compare_app::model::compareStore().CompData.find(0)->Programs.resize(2);
    }
};

TEST_F(OperationArgumentsTest, RowsAreMarkedAlignedAndTold)
{
    foundation::CompareOptions changedHidden;
    changedHidden.cbShowChanged = false;
    // In the case with the order swapped, expression 1 is the pair: the left becomes blank, 1, 2
    // and the right 2, 1, blank. Expression 2 is thus both added and deleted.
    const struct
    {
        const char *what;
        Arguments left;
        Arguments right;
        bool uniqueISN;
        bool differ;
        QString leftMarks;
        QString rightMarks;
        foundation::CompareOptions options = {};
    } cases[] = {
        { "alike",
          { expression(1, 11), variable(5, "A") },
          { expression(1, 11), variable(5, "A") },
          false,
          false,
          "|",
          "|" },
        { "both empty", {}, {}, false, false, "", "" },
        { "an empty left list: every right row is added",
          {},
          { expression(1, 11), expression(2, 12) },
          false,
          true,
          ".|.",
          "A|A" },
        { "a matched pair of another picture is changed",
          { expression(1, 11, "5") },
          { expression(1, 11, "6") },
          false,
          true,
          "C",
          "C" },
        { "not with changes hidden",
          { expression(1, 11, "5") },
          { expression(1, 11, "6") },
          false,
          false,
          "",
          "",
          changedHidden },
        { "the same expressions in another order",
          { expression(1, 11), expression(2, 12) },
          { expression(2, 12), expression(1, 11) },
          false,
          true,
          ".||D",
          "A||." },
        { "another expression at a place of the same row, content changed",
          { expression(1, 11, "5") },
          { expression(2, 11, "6") },
          false,
          true,
          ".|C",
          "C|." },
        { "a variable renamed: by text it is another row",
          { variable(5, "A") },
          { variable(5, "B") },
          false,
          true,
          ".|D",
          "A|." },
        { "by number it stays the same row",
          { variable(5, "A") },
          { variable(5, "B") },
          true,
          false,
          "",
          "" },
    };
    for (const auto &c : cases) {
        // Set anew for each case, because the store keeps the value of the case before.
        compare_app::model::compareStore().CompData.find(0)->Programs[1].HasUniqueISN = c.uniqueISN;
        // The comparison marks rows and inserts blank ones in the lists it is given, so it gets
        // copies of the constant case data.
        Arguments left = c.left;
        Arguments right = c.right;
        EXPECT_EQ(CompareOperationArguments(left, right, false, c.options), c.differ) << c.what;
        // Blank rows even out the lengths, so an index means the same line on both sides: two
        // right rows against none leave two blanks on the left.
        EXPECT_EQ(left.size(), right.size()) << c.what;
        EXPECT_EQ(marks(left), c.leftMarks) << c.what;
        EXPECT_EQ(marks(right), c.rightMarks) << c.what;
    }
}

TEST_F(OperationArgumentsTest, CheckOnlyAnswersAtTheFirstRowOfOneSide)
{
    Arguments left = { expression(1, 11), expression(2, 12) };
    Arguments right = { expression(1, 11) };
    EXPECT_TRUE(CompareOperationArguments(left, right, true, {}));
    // Left as they were: no blank row, no mark.
    EXPECT_EQ(marks(left), QStringLiteral("|"));
    // The one unmarked row joins to an empty text; an inserted blank row would give "|." here.
    EXPECT_EQ(marks(right), QString());

    // The lists can be used again because the check left them unchanged. Now expression 1 pairs
    // and expression 2 is marked as deleted, opposite a blank row.
    EXPECT_TRUE(CompareOperationArguments(left, right, false, {}));
    EXPECT_EQ(marks(left), QStringLiteral("|D"));
    EXPECT_EQ(marks(right), QStringLiteral("|."));
}

} // namespace
