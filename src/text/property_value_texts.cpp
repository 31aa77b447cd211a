/*
 * Turns raw property values into the texts to show: names of referenced objects, option words,
 * dates, times and form sizes. FormatPropertyLine builds a caption and a value, then replaces the
 * value through FormatDateOrTimeValue for default and null values. Form sizes are divided by a
 * factor in FormUnitsToValue, with units and factors taken either from a model's properties or
 * from the property lines themselves. Model properties are read through the replaceable lookups of
 * property_texts, and dates, times and sizes are written with the shared DateFormatSettings.
 */
#include "text/property_value_texts.h"

#include "foundation/app_control.h"
#include "foundation/data_unit.h"
#include "foundation/default_property_names.h"
#include "foundation/interned_names.h"
#include "foundation/vocabulary_state.h"
#include "model/project_store.h"
#include "text/property_texts.h"
#include "text/side_addressing.h"
#include "text/value_texts.h"

#include <QLatin1StringView>

#include <cstdlib>

namespace text {

namespace {

// The last day that a day number is shown as a date.
const QDate kLastShownDate(9999, 12, 31);
constexpr qint64 kSecondsPerDay = 86400;
// The platform's day 0, the date part of a time alone.
const QDate kDayZero(1899, 12, 30);

// The unit sizes that a factor of 0 stands for.
struct UnitDefaults
{
    int formUnits;
    int vertical;
    int horizontal;
};
// Consulted only for a factor of 0: a centimetre value of 250 is then divided by 100 and becomes
// 2.5, while pixels stay unchanged.
constexpr UnitDefaults unitDefaults[] = {
    { records::fuDialogUnits, 8, 4 },
    { records::fuCentimeters, 100, 100 },
    { records::fuInches, 100, 100 },
    { records::fuPixels, 1, 1 },
};

enum class Direction { None, Horizontal, Vertical };

// By dimension code 0 to 8.
constexpr Direction dimensionDirections[] = {
    Direction::None,       Direction::Horizontal, Direction::Vertical,
    Direction::Horizontal, Direction::Vertical,   Direction::Horizontal,
    Direction::Vertical,   Direction::Horizontal, Direction::Vertical,
};

// The first occurrence of aFrom replaced, case-sensitively.
void replaceFirst(QString &aText, QLatin1StringView aFrom, QLatin1StringView aTo)
{
    const qsizetype at = aText.indexOf(aFrom);
    if (at >= 0)
        aText.replace(at, aFrom.size(), aTo);
}

bool translateFlag()
{
    // Read on each call, so a change of this setting takes effect with the next text.
    return foundation::AppCtrl().Japanese_version;
}

QString modelPropertyValue(model::SideRef aSide, int aModel,
                           QString foundation::TDefaultProperties::*aName)
{
    const auto &lookup = VariableAndExpressionLookups().ModelPropertyValue;
    if (!lookup)
        return {};
    // The names must be set up before one of them is read through aName on the next line.
    foundation::InitDefaultPropertyNames();
    return lookup(aSide, aModel, foundation::Vocabulary().DefaultProperties.*aName);
}

} // namespace

// A property that is no reference gets its option text. A reference is resolved to a name by
// aReferenceText, not by aValue; when that text is not a positive number there is nothing to look
// up and aValue is shown as it is.
QString FormatPropertyValue(model::SideRef aSide, const QString &aName, const QString &aValue,
                            const QString &aReferenceText, const TReferenceContext &aContext)
{
    if (!IsReferencePropertyWithID(aName, aValue))
        return GetPropertyOptionText(aName, aValue, translateFlag());
    if (TextToIntOrZero(aReferenceText) <= 0)
        return aValue;
    QString name;
    GetReferencedObjectName(aSide, aName, aReferenceText, name, aContext, translateFlag());
    return name;
}

TPropertyLineTexts FormatPropertyLine(model::SideRef aSide, const QString &aName,
                                      const QString &aValue, const QString &aPicture,
                                      TValueKind aKind, const TReferenceContext &aTableContext,
                                      int aExpressionFlowISN, int aProgram, int aTask)
{
    // Only these three fields are carried over from the caller's context; any other field keeps
    // its default.
    TReferenceContext context;
    context.TableComponent = aTableContext.TableComponent;
    context.TableID = aTableContext.TableID;
    context.ObjectComponent = aTableContext.ObjectComponent;

    TPropertyLineTexts texts;
    texts.Caption = GetPropertyDisplayName(aName, translateFlag());
    texts.Value = FormatPropertyValue(aSide, aName, aValue, aValue, context);
    if (aExpressionFlowISN > 0)
        texts.ExpressionNumber
            = GetExpressionNumberTextByFlowISN(aSide, aProgram, aTask, aExpressionFlowISN);
    // Runs last because it overwrites the value set above. For a kind other than date or time this
    // puts the raw aValue back, and a null value of a time ignores aPicture and uses the default
    // time format.
    if (aName == QLatin1String("DefaultValue"))
        texts.Value = FormatDateOrTimeValue(aKind, aValue, aPicture);
    else if (aName == QLatin1String("NullValue"))
        texts.Value = FormatDateOrTimeValue(aKind, aValue, QString());
    return texts;
}

QString GetExpressionNumberTextByFlowISN(model::SideRef aSide, int aProgram, int aTask,
                                         int aFlowISN)
{
    if (aFlowISN <= 0)
        return {};
    return QString::number(GetExpressionIDByFlowISN(aSide, aProgram, aTask, aFlowISN));
}

bool IsDateModel(model::SideRef aSide, int aModelV10ID)
{
    const model::TComp_Data *side = aSide.data;
    if (side == nullptr)
        return false;
    for (const model::TModel &m : side->Models) {
        // Id and attribute are tested together, so a row with the id but another attribute does
        // not end the search.
        if (m.v10_ID == aModelV10ID && m.Attribute == QLatin1String("FIELD_DATE"))
            return true;
    }
    return false;
}

QString MagicDateToText(qint64 aDayNumber)
{
    const QDate date = MagicDayNumberToDate(aDayNumber);
    // Day numbers below 1 and dates after the last shown one come back as plain numbers, so 0
    // gives "0" and not a date.
    if (aDayNumber < 1 || !date.isValid() || date > kLastShownDate)
        return QString::number(aDayNumber);
    const TDateFormatSettings &s = DateFormatSettings();
    return FormatDateTimeText(s.ShortDateFormat, date, QTime(0, 0), s);
}

// Rewrites the first hour, minute and second marks to the letters of the display format, where
// minutes are nn: "HH:MM:SS PM" becomes "hh:nn:ss AM/PM".
QString ConvertTimePicture(const QString &aPicture)
{
    QString format = aPicture;
    replaceFirst(format, QLatin1StringView("HH"), QLatin1StringView("hh"));
    replaceFirst(format, QLatin1StringView("MM"), QLatin1StringView("nn"));
    replaceFirst(format, QLatin1StringView("SS"), QLatin1StringView("ss"));
    for (const char *marker : { "PM", "pm", "Pm", "AM", "am", "Am" }) {
        if (format.contains(QLatin1StringView(marker))) {
            replaceFirst(format, QLatin1StringView(marker), QLatin1StringView("AM/PM"));
            // Stopping here matters: after "PM" has become "AM/PM", the later marker "AM" would
            // match the inserted text and make it "AM/PM/PM".
            break;
        }
    }
    return format;
}

QString MagicTimeToText(qint64 aSeconds, const QString &aPicture)
{
    const QString format
        = aPicture.isEmpty() ? QStringLiteral("hh:nn:ss") : ConvertTimePicture(aPicture);
    // The sign is dropped and whole days are cut off, which also keeps the number within the int
    // that addSecs takes: 90000 leaves 3600 and shows 01:00:00, and -60 shows 00:01:00.
    const QTime time = QTime(0, 0).addSecs(std::llabs(aSeconds) % kSecondsPerDay);
    return FormatDateTimeText(format, kDayZero, time, DateFormatSettings());
}

QString FormatDateOrTimeValue(TValueKind aKind, const QString &aValue, const QString &aPicture)
{
    switch (aKind) {
    case vkDate:
        return MagicDateToText(TextToIntOrZero(aValue));
    case vkTime:
        return MagicTimeToText(TextToIntOrZero(aValue), aPicture);
    default:
        return aValue;
    }
}

// A factor other than 0 wins over the unit's default. In dialog units with both factors 0, a value
// of 30 gives 30 / 4 = 7.5 for code 1 (horizontal) and 30 / 8 = 3.75 for code 2 (vertical).
double FormUnitsToValue(int aFormUnits, int aDimensionCode, int aValue, int aVerticalFactor,
                        int aHorizontalFactor)
{
    for (const UnitDefaults &d : unitDefaults) {
        if (d.formUnits != aFormUnits)
            continue;
        if (aVerticalFactor == 0)
            aVerticalFactor = d.vertical;
        if (aHorizontalFactor == 0)
            aHorizontalFactor = d.horizontal;
    }
    // Keeps the table index below in range and rules out code 0, so whatever is not horizontal
    // there is vertical.
    if (aDimensionCode < 1 || aDimensionCode >= int(std::size(dimensionDirections)))
        return 0;
    const int unitSize = dimensionDirections[aDimensionCode] == Direction::Horizontal
        ? aHorizontalFactor
        : aVerticalFactor;
    // A unit size of 0 (form units outside 1 to 4 without a factor) cannot be divided by:
    // the value is shown as stored.
    if (unitSize == 0)
        return aValue;
    return double(aValue) / double(unitSize);
}

records::TFormUnit GetModelFormUnits(model::SideRef aSide, int aModel)
{
    const QString value
        = modelPropertyValue(aSide, aModel, &foundation::TDefaultProperties::FormUnits);
    // Only a blank value gets the default; other text is read as the number of a unit.
    if (value.trimmed().isEmpty())
        return records::fuDialogUnits;
    return records::TFormUnit(TextToIntOrZero(value));
}

TMeasurementForRecalc GetModelMeasurement(model::SideRef aSide, int aModel)
{
    TMeasurementForRecalc m;
    const model::TComp_Data *side = aSide.data;
    if (side != nullptr && aModel >= 0 && std::size_t(aModel) < side->Models.size())
        m.FormTypeID = foundation::GetDisplayItemModelID(side->Models[std::size_t(aModel)].MClass);
    m.FormUnits = GetModelFormUnits(aSide, aModel);
    // A factor of 0 is passed on as 0, since FormUnitsToValue puts in the unit's default.
    m.HorzFactor = TextToIntOrZero(
        modelPropertyValue(aSide, aModel, &foundation::TDefaultProperties::HorizontalFactor));
    m.VertFactor = TextToIntOrZero(
        modelPropertyValue(aSide, aModel, &foundation::TDefaultProperties::VerticalFactor));
    return m;
}

// aValue is both the stored number and the result, so calling this twice on the same text divides
// twice. Code 0 or undefined units leave it untouched.
void RecalcFormDimensionValue(model::SideRef aSide, int aDimensionCode, int aModel, QString &aValue)
{
    const TMeasurementForRecalc m = GetModelMeasurement(aSide, aModel);
    if (aDimensionCode == 0 || m.FormUnits == records::fuUndefined)
        return;
    aValue = FloatToText(FormUnitsToValue(m.FormUnits, aDimensionCode, TextToIntOrZero(aValue),
                                          m.VertFactor, m.HorzFactor),
                         DateFormatSettings());
}

// Two passes are needed because the lines with the units and factors may come after the dimensions
// that depend on them. If a setting occurs twice, the last line wins. Every line must hold a form
// property, as both passes read it.
void RecalcFormDimensionLines(std::vector<records::TMrgCommon> &aLines)
{
    // The settings of the form, from the lines that hold them.
    struct Setting
    {
        const char *propName;
        int value;
    };
    // The order is relied on below: units at 0, vertical factor at 1, horizontal factor at 2.
    Setting settings[]
        = { { "Form units", 0 }, { "Vertical factor", 0 }, { "Horizontal factor", 0 } };
    for (const records::TMrgCommon &line : aLines) {
        for (Setting &s : settings) {
            if (line.FormProperty()->PropName == QLatin1StringView(s.propName))
                s.value = TextToIntOrZero(line.FormProperty()->PropValue);
        }
    }
    const int formUnits = settings[0].value;
    if (formUnits == 0)
        return;
    for (records::TMrgCommon &line : aLines) {
        const int code = foundation::GetDimensionPropertyCode(line.FormProperty()->PropName);
        if (code == 0)
            continue;
        const double value
            = FormUnitsToValue(formUnits, code, TextToIntOrZero(line.FormProperty()->PropValue),
                               settings[1].value, settings[2].value);
        // PropValue keeps the stored number and only the shown text changes, so running this again
        // gives the same result.
        line.FormProperty().edit().PropValue_toShow = FloatToText(value, DateFormatSettings());
    }
}

} // namespace text
