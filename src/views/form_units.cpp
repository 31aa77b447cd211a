/*
 * Converts lengths and positions from a form's own units to pixels using two lookup tables: how
 * many units make up one step, and how many pixels that step covers. A conversion divides by the
 * factor, then multiplies by the pixels. The functions keep no state, so they can be called in any
 * order. The X and Y functions return a magnitude, while the point and rectangle functions
 * overwrite their arguments.
 */
#include "views/form_units.h"

#include <cmath>

namespace views {

namespace {

bool isTextForm(const QString &aFormModel)
{
    return aFormModel == QLatin1String("FORM_TEXT");
}

// Unit kinds beyond the four known ones are measured as dialog units, the platform's default
// kind, rather than leaving a form without a scale.
int knownUnitKind(int aUnitKind)
{
    // The switches below rely on this range: their default branch is reached by kind 4 alone. A
    // kind of 0 or 9 becomes 1.
    return aUnitKind >= 1 && aUnitKind <= 4 ? aUnitKind : 1;
}

double factorOrDefault(int aFactor, double aDefault)
{
    return aFactor < 1 ? aDefault : double(aFactor);
}

} // namespace

int RoundHalfEven(double aValue)
{
    // nearbyint follows the current rounding mode, which is to nearest even unless changed: 2.5
    // gives 2 and 3.5 gives 4.
    return int(std::nearbyint(aValue));
}

UnitPair GetDefaultUnitFactors(const QString &aFormModel, int aUnitKind)
{
    if (isTextForm(aFormModel))
        return { 1, 1 };
    switch (knownUnitKind(aUnitKind)) {
    case 1:
        return { 4, 8 };
    case 2:
    case 3:
        return { 100, 100 };
    default:
        return { 1, 1 };
    }
}

UnitPair GetPixelsPerFormUnit(const QString &aFormModel, int aUnitKind)
{
    if (isTextForm(aFormModel))
        return { 10, 18 };
    switch (knownUnitKind(aUnitKind)) {
    case 1:
        return { 5, 13 };
    case 2:
        return { 36, 36 };
    case 3:
        return { 96, 96 };
    default:
        return { 1, 1 };
    }
}

SizePair GetDefaultFormSize(const QString &aFormModel)
{
    if (aFormModel == QLatin1String("FORM_FRAMESET"))
        return { 160, 160 };
    if (isTextForm(aFormModel))
        return { 40, 18 };
    return { 320, 200 };
}

double FormUnitsToPixelsX(const QString &aFormModel, int aUnitKind, int aHorFactor, double aValue)
{
    const double factor
        = factorOrDefault(aHorFactor, GetDefaultUnitFactors(aFormModel, aUnitKind).horizontal);
    // For dialog units with factor 0, a value of 8 gives 8 / 4 * 5 = 10 pixels, and so does -8.
    return std::abs(aValue / factor * GetPixelsPerFormUnit(aFormModel, aUnitKind).horizontal);
}

double FormUnitsToPixelsY(const QString &aFormModel, int aUnitKind, int aVertFactor, double aValue)
{
    const double factor
        = factorOrDefault(aVertFactor, GetDefaultUnitFactors(aFormModel, aUnitKind).vertical);
    return std::abs(aValue / factor * GetPixelsPerFormUnit(aFormModel, aUnitKind).vertical);
}

void FormPointToPixels(const QString &aFormModel, int aUnitKind, int aHorFactor, int aVertFactor,
                       double &aWidth, double &aHeight)
{
    const UnitPair defaults = GetDefaultUnitFactors(aFormModel, aUnitKind);
    const UnitPair perUnit = GetPixelsPerFormUnit(aFormModel, aUnitKind);
    aWidth = aWidth / factorOrDefault(aHorFactor, defaults.horizontal) * perUnit.horizontal;
    aHeight = aHeight / factorOrDefault(aVertFactor, defaults.vertical) * perUnit.vertical;
}

void FormRectToPixels(const QString &aFormModel, int aUnitKind, int aHorFactor, int aVertFactor,
                      double &aLeft, double &aTop, double &aWidth, double &aHeight)
{
    // The conversion only scales and adds no offset, so the same call serves the corner and the
    // size.
    FormPointToPixels(aFormModel, aUnitKind, aHorFactor, aVertFactor, aLeft, aTop);
    FormPointToPixels(aFormModel, aUnitKind, aHorFactor, aVertFactor, aWidth, aHeight);
}

} // namespace views
