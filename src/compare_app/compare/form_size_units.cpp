/*
 * Turns the stored size numbers of a form's property rows into the numbers shown to the user.
 * ApplyFormUnits passes over the rows twice: first to collect the factors and the units, then to
 * convert the rows whose names GetFormSizeKind knows. One pass would not do, since a factor row
 * may come after the size rows it applies to. Results go to PropValue_toShow alone, so PropValue
 * keeps the stored number and a second run gives the same result.
 */
#include "compare_app/compare/form_size_units.h"

#include <QLocale>

namespace compare_app::compare {

namespace form_units_detail {

// A number read from a property value; 0 when the text is none.
double numberIn(const QString &aText)
{
    bool ok = false;
    const double value = aText.trimmed().toDouble(&ok);
    return ok ? value : 0;
}

double defaultFactor(int aUnits, bool aVertical)
{
    switch (aUnits) {
    case 1:
        return aVertical ? 8 : 4;
    case 2:
    case 3:
        return 100;
    case 4:
        return 1;
    default:
        return 0;
    }
}

} // namespace form_units_detail

int GetFormSizeKind(const QString &aPropertyName)
{
    const QString name = aPropertyName.toUpper();
    const struct
    {
        const char *name;
        int kind;
    } kinds[] = {
        { "WIDTH", 1 },
        { "HEIGHT", 2 },
        { "X", 3 },
        { "Y", 4 },
        { "GRIDX", 5 },
        { "GRID X", 5 },
        { "GRIDY", 6 },
        { "GRID Y", 6 },
        { "MINIMUMWIDTH", 7 },
        { "MINIMUM WIDTH", 7 },
        { "MINIMUMHEIGHT", 8 },
        { "MINIMUM HEIGHT", 8 },
    };
    for (const auto &k : kinds) {
        if (name == QLatin1String(k.name))
            return k.kind;
    }
    return 0;
}

double ConvertFormSize(int aUnits, int aKind, double aValue, double aVerticalFactor,
                       double aHorizontalFactor)
{
    if (aKind < 1 || aKind > 8)
        return 0;
    // The parity of the kind picks the direction, so a new kind has to keep odd for horizontal and
    // even for vertical. With units 1 and no factors, a stored 80 gives 80 / 4 = 20 as a width and
    // 80 / 8 = 10 as a height.
    const bool vertical = aKind % 2 == 0;
    double factor = vertical ? aVerticalFactor : aHorizontalFactor;
    if (factor == 0)
        factor = form_units_detail::defaultFactor(aUnits, vertical);
    return factor == 0 ? aValue : aValue / factor;
}

void ApplyFormUnits(std::vector<records::TCompareProperty> &aRows, int aUnits)
{
    double vertical = 0;
    double horizontal = 0;
    int units = aUnits;
    for (const records::TCompareProperty &row : aRows) {
        // These names are matched with their case, unlike the size names.
        if (row.PropName == QLatin1String("VerticalFactor"))
            vertical = form_units_detail::numberIn(row.PropValue);
        else if (row.PropName == QLatin1String("HorizontalFactor"))
            horizontal = form_units_detail::numberIn(row.PropValue);
        else if (units == 0 && row.PropName == QLatin1String("FormUnits"))
            units = int(form_units_detail::numberIn(row.PropValue));
    }
    // Without units the rows stay as they are, even when factor rows were found.
    if (units == 0)
        return;
    const QLocale locale = QLocale::system();
    for (records::TCompareProperty &row : aRows) {
        const int kind = GetFormSizeKind(row.PropName);
        if (kind == 0)
            continue;
        row.PropValue_toShow = locale.toString(
            ConvertFormSize(units, kind, form_units_detail::numberIn(row.PropValue), vertical,
                            horizontal),
            'g', QLocale::FloatingPointShortest);
    }
}

} // namespace compare_app::compare
