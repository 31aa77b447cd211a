#pragma once
// The project properties of the compare program's two sides, one line per group caption and
// per property, diffed by property name: the merge program's comparison of the same lists,
// read from the compare store's left (slot 0) and right (slot 1) projects.

#include "compare/compared_sides.h"
#include "foundation/compare_options.h"
#include "records/compare_repository_records.h"

#include <vector>

namespace compare_app::compare {

using ProjectPropertyRows = std::vector<records::TCompareProjectProperty>;

// The lines of the side's project properties in the order read; empty for a side not loaded.
ProjectPropertyRows FillProjectProperties(int aSide);

// Both lists marked and aligned: a property of one side only is "D" or "A" and the blank row
// facing it takes its mark; with "Changed" checked, a deleted and an added property of the
// same name at one place whose value or arguments differ become one "C" pair, and a matched
// pair whose names differ in letter case or whose arguments differ is "C".
::compare::ComparedRows<records::TCompareProjectProperty>
CompareProjectProperties(ProjectPropertyRows aLeft, ProjectPropertyRows aRight,
                         const foundation::CompareOptions &aOptions);

} // namespace compare_app::compare
