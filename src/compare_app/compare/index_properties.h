#pragma once
// The settings of one index of each side as a property list, for the index comparison: two
// groups ("Advanced" and "SQL") with their settings below them, compared value by value.

#include "compare/compared_sides.h"
#include "records/compare_records.h"
#include "records/record_enums.h"

#include <vector>

namespace compare_app::compare {

struct IndexPropertyLists
{
    std::vector<records::TCompareProperty> IndexPropertiesLeft;
    std::vector<records::TCompareProperty> IndexPropertiesRight;

    void reset() { *this = IndexPropertyLists {}; }
};

// The nine rows of the left index (its place in the left side's Table_Keys) and of the right one
// (in the right side's): "Advanced" with its direction and range mode, "SQL" with its database
// settings; coded settings are written as their words. An index a side does not have gives that
// side no rows.
IndexPropertyLists FillIndexProperties(const ::compare::ComparedSides &aSides, int aLeftIndex,
                                       int aRightIndex);

// Marks both rows "C", in the changed colour, where the two values of a row differ. False when
// either list is empty or nothing differs.
bool CompareIndexProperties(IndexPropertyLists &aLists, records::RgbColor aChangedColor);

} // namespace compare_app::compare
