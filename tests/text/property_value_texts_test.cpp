/*
 * Checks how stored property values become the text a reader sees: day numbers and seconds turn
 * into fixed date and time formats, form measurements are divided by unit factors, and a whole
 * property line yields a caption, a value and an expression number. The pure conversions run from
 * tables of inputs and expected results. Tests that need models or expressions fill the current
 * data through sideData(-1), put it into a numbered slot with storeCurrentInto, and then query
 * that slot through SideInSlot, so rows have to be in place before the store.
 */
#include "foundation/interned_names.h"
#include "model/project_store.h"
#include "property_texts_fixture.h"
#include "record_fill.h"
#include "text/property_texts.h"
#include "text/property_value_texts.h"

using namespace text;

namespace {

using PropertyValueTextsTest = text_test::TextFixture;

// The slot that the lookup tests store into and read back; any other number, such as 9999 below,
// stands for a side that was never stored.
constexpr int kValueSlot = 300;

} // namespace

// The fixed formats: d/m/yyyy with "-" between date parts, "." between time parts, "am"/"pm".
TEST_F(PropertyValueTextsTest, DayNumbersAsDates)
{
    // Day 1 is the first of January of year 1. The 1999 years before 2000 hold 1999 * 365 + 484
    // leap days = 730119 days, so 1-1-2000 is day 730120. The convertible range is 1 to 3652059,
    // and the rows just outside both ends must come back as plain numbers.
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
    // A token is replaced once, at its first place, and a single am/pm marker becomes AM/PM. The
    // order in which the markers are tried therefore decides which one stays behind as literal
    // text when a picture holds two.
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
    // 45296 is 12 * 3600 + 34 * 60 + 56, hence 12.34.56. A marker in the picture switches to the
    // 12-hour clock, so 46800 (13 hours) shows as 01 with pm. An empty picture gives hours,
    // minutes and seconds.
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
    // The kind picks the conversion: a date ignores the picture, a time follows it, and another
    // kind returns its text unchanged.
    EXPECT_EQ(FormatDateOrTimeValue(vkDate, "730120", "##/##/####"), "1-1-2000");
    EXPECT_EQ(FormatDateOrTimeValue(vkTime, "3600", "HH:MM"), "01.00");
    EXPECT_EQ(FormatDateOrTimeValue(vkTime, "3600", ""), "01.00.00");
    EXPECT_EQ(FormatDateOrTimeValue(vkOther, "730120", ""), "730120");
    // Text that is no number counts as day 0, and day 0 is no date, so the result is "0" and not
    // the original text.
    EXPECT_EQ(FormatDateOrTimeValue(vkDate, "abc", ""), "0");
}

TEST_F(PropertyValueTextsTest, FormUnitConversions)
{
    // The result is the value divided by a factor: the horizontal one for codes such as 1 and 3,
    // the vertical one for 2 and 8. A factor of 0 selects the unit's default, which for dialog
    // units is 4 across and 8 down, so 100 gives 25 and 12.5. Centimetres and inches are stored in
    // hundredths. Given factors win: with 10 and 20, width is 100 / 20 = 5. The vertical factor
    // comes before the horizontal one in the argument order.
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
    // A model sits at the index equal to its ID, so element 0 is only a filler. The platform ids
    // 11 and 12 differ from the IDs, which lets the test tell the two kinds of number apart.
    auto &models = (*model::sideData(-1)).Models;
    models.resize(3);
    models[1] = filled<records::TModel>([&](records::TModel &r) {
        r.ID = 1;
        r.Attribute = "FIELD_DATE";
        r.v10_ID = 11;
    });
    models[2] = filled<records::TModel>([&](records::TModel &r) {
        r.ID = 2;
        r.Attribute = "FIELD_TIME";
        r.v10_ID = 12;
    });
    storeCurrentInto(kValueSlot);
    EXPECT_TRUE(IsDateModel(model::SideInSlot(kValueSlot), 11));
    EXPECT_FALSE(IsDateModel(model::SideInSlot(kValueSlot), 12));
    EXPECT_FALSE(IsDateModel(model::SideInSlot(kValueSlot), 1)); // by platform id, not by number
    EXPECT_FALSE(IsDateModel(model::SideInSlot(9999), 11));
}

namespace {

// Calling edit() is what gives a line its form part. The stored and the shown value start out
// equal, so a difference afterwards can only come from the recalculation.
records::TMrgCommon formLine(const char *aName, const char *aValue)
{
    records::TMrgCommon line;
    line.FormProperty().edit().PropName = aName;
    line.FormProperty().edit().PropValue = aValue;
    line.FormProperty().edit().PropValue_toShow = aValue;
    return line;
}

// Reads through the const accessor, which also works for a line without a form part and then
// yields an empty text.
std::vector<QString> shownValues(const std::vector<records::TMrgCommon> &aLines)
{
    std::vector<QString> shown;
    for (const records::TMrgCommon &line : aLines)
        shown.push_back(line.FormProperty()->PropValue_toShow);
    return shown;
}

} // namespace

TEST_F(PropertyValueTextsTest, FormDimensionLinesInTheFormsUnits)
{
    // The settings may follow the dimensions; a later line of a name replaces an earlier one.
    std::vector<records::TMrgCommon> lines = {
        formLine("Width", "100"),    formLine("Height", "100"),   formLine("X", "30"),
        formLine("Color", "100"),    formLine("Form units", "2"), formLine("Vertical factor", "8"),
        formLine("Form units", "1"), records::TMrgCommon(), // a line without a form part
    };
    // Width comes first but depends on the units in the seventh line, so all settings must be
    // gathered before a dimension is changed. The last units line says 1, giving 100 / 4 = 25, 100
    // / 8 = 12,5 and 30 / 4 = 7,5; Color is no dimension and keeps its 100.
    RecalcFormDimensionLines(lines);
    // Dialog units, horizontal factor 0 (4), vertical factor 8; the decimal separator is ",".
    EXPECT_EQ(shownValues(lines),
              (std::vector<QString> { "25", "12,5", "7,5", "100", "2", "8", "1", "" }));
    // Neither the recalculation nor the read may create a form part on a line that had none.
    EXPECT_FALSE(lines.back().FormProperty().isAllocated());

    // Without a units line nothing is recalculated, even though a factor is present.
    std::vector<records::TMrgCommon> withoutUnits
        = { formLine("Width", "100"), formLine("Vertical factor", "8") };
    RecalcFormDimensionLines(withoutUnits);
    EXPECT_EQ(shownValues(withoutUnits), (std::vector<QString> { "100", "8" }));
}

namespace {

// Models 1 (a form model in centimetres with its factors) and 2 (no form units), a date model,
// and an expression; the model properties are answered from the side's Model_Properties.
class PropertyLinesTest : public text_test::TextFixture
{
protected:
    void SetUp() override
    {
        TextFixture::SetUp();
        auto &d = (*model::sideData(-1));
        d.Programs.resize(2);
        d.Programs[1].Program_ID = 1;
        d.Tasks = { filled<records::TTask>([&](records::TTask &r) {
            r.Program_ID = 1;
            r.Task_ID = 0;
        }) };
        // The expression has number 4 and FlowISN 77; property lines refer to it by 77 and must
        // show 4.
        d.Expressions = { { 1, 0, 4, "A+1", 77, {} } };
        d.Models.resize(4);
        d.Models[1] = filled<records::TModel>([&](records::TModel &r) {
            r.ID = 1;
            r.MClass = "FORM_GUI0";
            r.v10_ID = 11;
        });
        d.Models[2] = filled<records::TModel>([&](records::TModel &r) {
            r.ID = 2;
            r.MClass = "FORM_GUI0";
            r.v10_ID = 12;
        });
        d.Models[3] = filled<records::TModel>([&](records::TModel &r) {
            r.ID = 3;
            r.Attribute = "FIELD_DATE";
            r.v10_ID = 13;
        });
        // Model 2 has a blank unit and model 3 has no row, two separate ways of having no units.
        d.Model_Properties = {
            { .Model_ID = 1, .Name = QStringLiteral("FormUnits"), .Value = QStringLiteral("2") },
            { .Model_ID = 1,
              .Name = QStringLiteral("HorizontalFactor"),
              .Value = QStringLiteral("10") },
            { .Model_ID = 1,
              .Name = QStringLiteral("VerticalFactor"),
              .Value = QStringLiteral("20") },
            { .Model_ID = 2, .Name = QStringLiteral("FormUnits"), .Value = QStringLiteral(" ") }
        };
        // Answers from the rows of the side it is handed, so the result depends on the slot being
        // queried. The first matching row wins, and no match gives an empty string.
        VariableAndExpressionLookups().ModelPropertyValue
            = [](model::SideRef side, int modelID, const QString &name) {
                  for (const auto &p : side.data->Model_Properties) {
                      if (p.Model_ID == modelID && p.Name == name)
                          return p.Value.text();
                  }
                  return QString();
              };
    }
};

} // namespace

TEST_F(PropertyLinesTest, ModelMeasurements)
{
    storeCurrentInto(kValueSlot);
    EXPECT_EQ(GetModelFormUnits(model::SideInSlot(kValueSlot), 1), records::fuCentimeters);
    EXPECT_EQ(GetModelFormUnits(model::SideInSlot(kValueSlot), 2), records::fuDialogUnits); // blank
    EXPECT_EQ(GetModelFormUnits(model::SideInSlot(kValueSlot), 3),
              records::fuDialogUnits); // absent

    // The model's class becomes the form type and its properties become units and factors, while
    // the property name stays empty.
    const TMeasurementForRecalc m = GetModelMeasurement(model::SideInSlot(kValueSlot), 1);
    EXPECT_EQ(m.FormTypeID, foundation::GetDisplayItemModelID("FORM_GUI0"));
    EXPECT_EQ(m.FormUnits, records::fuCentimeters);
    EXPECT_EQ(m.HorzFactor, 10);
    EXPECT_EQ(m.VertFactor, 20);
    EXPECT_EQ(m.PropName, "");

    // Model 1 supplies factors 10 and 20, which override the hundredths of its centimetres: 100 /
    // 10 = 10 and 100 / 20 = 5. Code 0 leaves the text alone, whereas code 9 is still converted
    // and ends as 0.
    const struct
    {
        int code, model;
        const char *value, *shown;
    } cases[] = {
        { 1, 1, "100", "10" }, // width over the horizontal factor
        { 2, 1, "100", "5" }, // height over the vertical one
        { 1, 2, "100", "25" }, // dialog units by default
        { 2, 2, "100", "12,5" }, { 0, 1, "100", "100" }, // not a dimension
        { 9, 1, "100", "0" },
    };
    for (const auto &c : cases) {
        // The value is rewritten in place, so each row needs its own string.
        QString value = c.value;
        RecalcFormDimensionValue(model::SideInSlot(kValueSlot), c.code, c.model, value);
        EXPECT_EQ(value, c.shown) << c.code << "/" << c.model;
    }
}

TEST_F(PropertyLinesTest, PropertyValuesAndLines)
{
    storeCurrentInto(kValueSlot);
    const TReferenceContext none;
    EXPECT_EQ(
        FormatPropertyValue(model::SideInSlot(kValueSlot), "HorizontalAlignment", "3", "3", none),
        "Right");
    EXPECT_EQ(FormatPropertyValue(model::SideInSlot(kValueSlot), "Model", "-1", "-1", none), "-1");
    EXPECT_EQ(FormatPropertyValue(model::SideInSlot(kValueSlot), "Model", "0", "0", none),
              "0"); // no object 0
    // The platform id 13 leads to model 3. That model has no description, so only the number and
    // its separating blanks remain.
    EXPECT_EQ(FormatPropertyValue(model::SideInSlot(kValueSlot), "Model", "13", "13", none), "3  ");
    // The reference is read from the first text; the 13 in the second does not replace it.
    EXPECT_EQ(FormatPropertyValue(model::SideInSlot(kValueSlot), "Model", "x", "13", none),
              "x"); // not a reference

    const TPropertyLineTexts plain = FormatPropertyLine(
        model::SideInSlot(kValueSlot), "HorizontalAlignment", "2", "", vkOther, none, 77, 1, 0);
    EXPECT_EQ(plain.Caption, "Horizontal Alignment");
    EXPECT_EQ(plain.Value, "Center");
    EXPECT_EQ(plain.ExpressionNumber, "4");
    // FlowISN 0 means that no expression is attached, which shows as an empty text and not as "0".
    EXPECT_EQ(FormatPropertyLine(model::SideInSlot(kValueSlot), "HorizontalAlignment", "2", "",
                                 vkOther, none, 0, 1, 0)
                  .ExpressionNumber,
              "");

    // The kind matters for both properties, but only DefaultValue passes the picture on. With no
    // date or time kind the stored text is shown as it is, even when it is not a number.
    const struct
    {
        const char *name, *value, *picture;
        TValueKind kind;
        const char *shown;
    } cases[] = {
        { "DefaultValue", "730120", "DD/MM/YYYY", vkDate, "1-1-2000" },
        { "DefaultValue", "45296", "HH:MM", vkTime, "12.34" },
        { "DefaultValue", "45296", "", vkOther, "45296" },
        { "NullValue", "730120", "", vkDate, "1-1-2000" },
        // A null time ignores the column's picture.
        { "NullValue", "45296", "HH:MM", vkTime, "12.34.56" },
        { "NullValue", "abc", "", vkOther, "abc" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatPropertyLine(model::SideInSlot(kValueSlot), c.name, c.value, c.picture,
                                     c.kind, none, 0, 1, 0)
                      .Value,
                  c.shown)
            << c.name << "=" << c.value;
}
