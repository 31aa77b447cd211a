#pragma once
// Cutting compared property lists down to the rows that tell a change, for the detail panes.
// Each filter works on one side's list as the compare left it; a row's children are the rows
// that follow it with a Level other than 0, up to the next row of Level 0. When nothing is
// dropped the list is left exactly as it was.

#include "records/compare_records.h"

#include <vector>

namespace compare_app::compare {

using PropertyRowList = std::vector<records::TCompareProperty>;

// Model properties: drops every row that is no header, stands at Level 0 and carries no mark.
// Header rows and deeper rows stay.
void KeepChangedModelProperties(PropertyRowList &aRows);

// Data-source properties: a Level-0 row with children stays when one of its children carries
// a mark (its own mark is not looked at); a Level-0 row without children stays when it carries
// a mark; a deeper row stays when it carries a mark.
void KeepChangedDataSourceProperties(PropertyRowList &aRows);

// Task properties: a Level-0 row stays only when one of its children carries a mark (a row
// without children goes); a deeper row stays when it carries a mark.
void KeepChangedTaskProperties(PropertyRowList &aRows);

// Both task property lists together: row i stays on both sides when it applies to the task on
// either side; rows beyond the shorter list go, so the two lists stay aligned.
void KeepApplicableTaskProperties(PropertyRowList &aLeft, PropertyRowList &aRight);

} // namespace compare_app::compare
