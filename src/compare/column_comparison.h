#pragma once
// The columns of one data source of a side, the property list of one column, and the
// comparison of a left and a right column list: matched columns are compared by their own
// fields and then by their property lists.

#include "compare/compared_sides.h"
#include "compare/comparison_frame.h"
#include "model/sides.h"
#include "records/compare_repository_records.h"

#include <vector>

namespace compare {

using namespace records;

// The columns of data source aTableID of a side, in array order; empty for id 0, an id
// outside the side, or a side with no rows.
std::vector<TColumn> FillDataSourceColumns(const model::SideRef &aSide, int aTableID);
// The property rows of column aIndex of the side's Table_Fields: its database name, its visible
// non-blank properties with their sub-properties and raised events. Index -1, or an index
// outside the array, gives an empty list.
std::vector<TCompareProperty> FillColumnProperties(const model::SideRef &aSide, int aIndex);
// Two column property lists by name, each row against every row of its name on the other
// side, without alignment.
ComparedRows<TCompareProperty> CompareColumnProperties(std::vector<TCompareProperty> aLeft,
                                                       std::vector<TCompareProperty> aRight,
                                                       const foundation::CompareOptions &aOptions);
// Two column lists, returned aligned and marked; the columns behind the rows and their
// property lists are read in the sides given.
ComparedRows<TColumn> CompareDataSourceColumns(std::vector<TColumn> aLeft,
                                               std::vector<TColumn> aRight,
                                               const foundation::CompareOptions &aOptions,
                                               bool aCheckOnly, ComparedSides aSides);

} // namespace compare
