// Form coordinates to pixels. A form measures its controls in its unit kind (1 dialog units,
// 2 centimetres, 3 inches, 4 pixels; 0 counts as 1) scaled by the form's factors; a text-mode
// form ("FORM_TEXT") measures in columns and rows whatever its unit kind.
#pragma once

#include <QString>

namespace views {

struct UnitPair
{
    double horizontal = 0;
    double vertical = 0;
};

struct SizePair
{
    int width = 0;
    int height = 0;
};

// Rounding to nearest, halves to even.
int RoundHalfEven(double aValue);

UnitPair GetDefaultUnitFactors(const QString &aFormModel, int aUnitKind);
UnitPair GetPixelsPerFormUnit(const QString &aFormModel, int aUnitKind);
// In form units: framesets 160 x 160, text-mode forms 40 x 18, all others 320 x 200.
SizePair GetDefaultFormSize(const QString &aFormModel);

// |value / factor x pixels per unit|; a factor below 1 is replaced by its direction's default.
double FormUnitsToPixelsX(const QString &aFormModel, int aUnitKind, int aHorFactor, double aValue);
double FormUnitsToPixelsY(const QString &aFormModel, int aUnitKind, int aVertFactor, double aValue);
// Converted in place, signs kept. Each factor below 1 is replaced by its own default, so a
// vertical factor of 0 never divides by zero.
void FormRectToPixels(const QString &aFormModel, int aUnitKind, int aHorFactor, int aVertFactor,
                      double &aLeft, double &aTop, double &aWidth, double &aHeight);
void FormPointToPixels(const QString &aFormModel, int aUnitKind, int aHorFactor, int aVertFactor,
                       double &aWidth, double &aHeight);

} // namespace views
