#pragma once
// The size properties of a form (width, height, position, grid and minimum sizes) as the
// platform's form designer shows them: the stored numbers divided by the factor of the form's
// units, horizontal sizes by the horizontal factor and vertical ones by the vertical factor.

#include "records/compare_records.h"

#include <QString>

#include <vector>

namespace compare_app::compare {

// The size kind of a property by its name, upper-cased first: "WIDTH" 1, "HEIGHT" 2, "X" 3,
// "Y" 4, "GRIDX" or "GRID X" 5, "GRIDY" or "GRID Y" 6, "MINIMUMWIDTH" or "MINIMUM WIDTH" 7,
// "MINIMUMHEIGHT" or "MINIMUM HEIGHT" 8, and 0 for any other name. Odd kinds are horizontal,
// even ones vertical.
int GetFormSizeKind(const QString &aPropertyName);

// The value in the designer's numbers. A factor of 0 takes the default of the units (units 1:
// 4 across and 8 down; units 2 and 3: 100; units 4: 1); kind 0 gives 0. Units without a default
// and a factor of 0 give the value as stored: nothing to divide by.
double ConvertFormSize(int aUnits, int aKind, double aValue, double aVerticalFactor,
                       double aHorizontalFactor);

// Rewrites the shown value of every size row of a form's property list. The factors are the
// values of the last "VerticalFactor" and "HorizontalFactor" rows; units 0 take the value of
// the first "FormUnits" row that holds a number other than 0, and without one nothing changes.
// The shown number is the shortest decimal text, with the decimal separator of the user's
// locale.
void ApplyFormUnits(std::vector<records::TCompareProperty> &aRows, int aUnits);

} // namespace compare_app::compare
