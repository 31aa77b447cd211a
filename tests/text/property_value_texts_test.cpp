#include "property_texts_fixture.h"
#include "text/property_value_texts.h"

using namespace text;

namespace {

using PropertyValueTextsTest = text_test::TextFixture;

constexpr int slot = 300;

} // namespace

// The fixed formats: d/m/yyyy with "-" between date parts, "." between time parts, "am"/"pm".
TEST_F(PropertyValueTextsTest, DayNumbersAsDates)
{
    const struct
    {
        qint64 day;
        const char *text;
    } cases[] = {
        { 1, "1-1-0001" },
        { 730120, "1-1-2000" },
        { 738945, "29-2-2024" },
        { 3652059, "31-12-9999" },
        // No date: the number as stored.
        { 0, "0" },
        { -5, "-5" },
        { 3652060, "3652060" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(MagicDateToText(c.day), c.text) << c.day;
}

TEST_F(PropertyValueTextsTest, TimePictures)
{
    const struct
    {
        const char *picture;
        const char *format;
    } cases[] = {
        { "HH:MM:SS", "hh:nn:ss" },
        { "HH:MM", "hh:nn" },
        { "HH:HH", "hh:HH" }, // only the first
        { "MM:SS", "nn:ss" },
        { "hh:mm", "hh:mm" }, // case-sensitive
        { "HH:MM PM", "hh:nn AM/PM" },
        { "HH:MM AM PM", "hh:nn AM AM/PM" }, // PM is tested before AM
        { "HH:MM Pm pm", "hh:nn Pm AM/PM" }, // pm before Pm
        { "HH:MM am", "hh:nn AM/PM" },
        { "", "" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(ConvertTimePicture(c.picture), c.format) << c.picture;
}

TEST_F(PropertyValueTextsTest, SecondsAsTimes)
{
    const struct
    {
        qint64 seconds;
        const char *picture;
        const char *text;
    } cases[] = {
        { 45296, "", "12.34.56" },
        { 45296, "HH:MM", "12.34" },
        { 45296, "HH:MM:SS PM", "12.34.56 pm" },
        { 46800, "HH:MM:SS PM", "01.00.00 pm" },
        { 3600, "HH:MM am", "01.00 am" },
        { 0, "", "00.00.00" },
        { 86400 + 60, "", "00.01.00" }, // whole days are dropped
    };
    for (const auto &c : cases)
        EXPECT_EQ(MagicTimeToText(c.seconds, c.picture), c.text) << c.seconds << " " << c.picture;
}

TEST_F(PropertyValueTextsTest, DateOrTimeValues)
{
    EXPECT_EQ(FormatDateOrTimeValue(vkDate, "730120", "##/##/####"), "1-1-2000");
    EXPECT_EQ(FormatDateOrTimeValue(vkTime, "3600", "HH:MM"), "01.00");
    EXPECT_EQ(FormatDateOrTimeValue(vkTime, "3600", ""), "01.00.00");
    EXPECT_EQ(FormatDateOrTimeValue(vkOther, "730120", ""), "730120");
    EXPECT_EQ(FormatDateOrTimeValue(vkDate, "abc", ""), "0");
}

TEST_F(PropertyValueTextsTest, FormUnitConversions)
{
    const struct
    {
        int units, code, value, vertical, horizontal;
        double expected;
    } cases[] = {
        { records::fuDialogUnits, 1, 100, 0, 0, 25 }, // Width
        { records::fuDialogUnits, 2, 100, 0, 0, 12.5 }, // Height
        { records::fuDialogUnits, 3, 100, 0, 0, 25 }, // X
        { records::fuDialogUnits, 8, 100, 0, 0, 12.5 }, // MinimumHeight
        { records::fuPixels, 1, 100, 0, 0, 100 },
        { records::fuPixels, 2, 100, 0, 0, 100 },
        { records::fuCentimeters, 5, 250, 0, 0, 2.5 },
        { records::fuInches, 6, 50, 0, 0, 0.5 },
        { records::fuDialogUnits, 1, 100, 10, 20, 5 }, // given factors
        { records::fuDialogUnits, 2, 100, 10, 20, 10 },
        { records::fuDialogUnits, 9, 100, 0, 0, 0 }, // not a dimension
        { records::fuDialogUnits, 0, 100, 0, 0, 0 },
        { 7, 1, 100, 5, 2, 50 }, // unknown units keep the factors
        // A unit size of 0 is no divisor: the value stays as stored.
        { records::fuUndefined, 1, 100, 0, 0, 100 },
        { 7, 2, 100, 0, 3, 100 },
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(FormUnitsToValue(c.units, c.code, c.value, c.vertical, c.horizontal),
                         c.expected)
            << c.units << "/" << c.code;
}

TEST_F(PropertyValueTextsTest, DateModels)
{
    auto &models = model::modelState().current.Models;
    models.resize(3);
    models[1] = { .ID = 1, .Attribute = "FIELD_DATE", .v10_ID = 11 };
    models[2] = { .ID = 2, .Attribute = "FIELD_TIME", .v10_ID = 12 };
    storeCurrentInto(slot);
    EXPECT_TRUE(IsDateModel(slot, 11));
    EXPECT_FALSE(IsDateModel(slot, 12));
    EXPECT_FALSE(IsDateModel(slot, 1)); // by platform id, not by number
    EXPECT_FALSE(IsDateModel(9999, 11));
}
