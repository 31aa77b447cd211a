// A form's size properties shown in the designer's numbers: the kinds of size by name, the
// units' default factors, factors given by the form, and lists without units.

#include "compare_app/compare/form_size_units.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

using compare_app::compare::ApplyFormUnits;
using compare_app::compare::GetFormSizeKind;
using records::TCompareProperty;

// The preset shown value works as a marker: a row that the conversion leaves alone still reads "as
// stored", so the tests can tell an untouched row from a rewritten one.
TCompareProperty sizeRow(const char *aName, const char *aValue)
{
    TCompareProperty row;
    row.PropName = QLatin1String(aName);
    row.PropValue = QLatin1String(aValue);
    row.PropValue_toShow = QStringLiteral("as stored");
    return row;
}

// Formats an expected number with the system locale and the fewest digits that still give back the
// same double, so 12.5 is expected as "12,5" where the decimal separator is a comma.
QString shown(double aValue)
{
    return QLocale::system().toString(aValue, 'g', QLocale::FloatingPointShortest);
}

TEST(FormSizeUnits, SizeKindsByName)
{
    // Letter case and the space between words don't matter, but the whole name must match:
    // "GridWidth" and "Widths" give 0. Horizontal kinds are odd and vertical ones even.
    const struct
    {
        const char *name;
        int kind;
    } cases[] = {
        { "Width", 1 },
        { "HEIGHT", 2 },
        { "x", 3 },
        { "Y", 4 },
        { "Grid x", 5 },
        { "GridY", 6 },
        { "Minimum Width", 7 },
        { "MinimumHeight", 8 },
        { "GridWidth", 0 },
        { "Widths", 0 },
        { "", 0 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetFormSizeKind(QLatin1String(c.name)), c.kind) << c.name;
}

TEST(FormSizeUnits, SizesAreDividedByTheFactorOfTheirDirection)
{
    // With units 1, a width of 200 shows 50 (divided by 4) and a height of 200 shows 25 (divided
    // by 8). A form's horizontal factor of 10 turns the width into 20, while Y still uses 8: 16 /
    // 8 = 2.
    const struct
    {
        const char *what;
        std::vector<TCompareProperty> rows;
        int units;
        std::vector<QString> expected; // shown value of each row, in order
    } cases[] = {
        { "units 1, default factors",
          { sizeRow("Width", "200"), sizeRow("Height", "200"), sizeRow("Color", "200") },
          1,
          { shown(50), shown(25), QStringLiteral("as stored") } },
        { "units 2, a fraction with the locale's separator",
          { sizeRow("Width", "1250"), sizeRow("Minimum Height", "50") },
          2,
          { shown(12.5), shown(0.5) } },
        { "a horizontal factor of the form; the vertical one keeps its default",
          { sizeRow("HorizontalFactor", "10"), sizeRow("Width", "200"), sizeRow("Y", "16") },
          1,
          { QStringLiteral("as stored"), shown(20), shown(2) } },
        { "units from the first FormUnits row holding a number other than 0",
          { sizeRow("FormUnits", "0"), sizeRow("FormUnits", "4"), sizeRow("X", "37"),
            sizeRow("FormUnits", "1") },
          0,
          { QStringLiteral("as stored"), QStringLiteral("as stored"), shown(37),
            QStringLiteral("as stored") } },
        { "no units: the list stays as it was",
          { sizeRow("Width", "200"), sizeRow("Height", "100") },
          0,
          { QStringLiteral("as stored"), QStringLiteral("as stored") } },
        { "a value that is no number counts 0", { sizeRow("Width", "wide") }, 3, { shown(0) } },
    };
    for (const auto &c : cases) {
        // The cases are const and ApplyFormUnits changes the rows in place, so each case works on
        // a copy.
        std::vector<TCompareProperty> rows = c.rows;
        ApplyFormUnits(rows, c.units);
        // Stops the test on a size mismatch, because the loop below indexes the expected values by
        // row.
        ASSERT_EQ(rows.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i].PropValue_toShow, c.expected[i]) << c.what << ", row " << i;
    }
}

TEST(FormSizeUnits, UnitsWithoutADefaultAndNoFactorKeepTheValue)
{
    // With both factors 0 the value comes back undivided.
    EXPECT_DOUBLE_EQ(compare_app::compare::ConvertFormSize(7, 1, 300, 0, 0), 300);
    // One factor is enough here: 300 / 3 = 100.
    EXPECT_DOUBLE_EQ(compare_app::compare::ConvertFormSize(7, 2, 300, 3, 0), 100);
    // The result is 0, neither the 300 kept nor the 100 that dividing by 3 would give.
    EXPECT_DOUBLE_EQ(compare_app::compare::ConvertFormSize(1, 0, 300, 3, 3), 0);
}

} // namespace
