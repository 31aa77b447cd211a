#pragma once
// The columns of one data source of a side, the property list of one column, and the
// comparison of a left and a right column list: matched columns are compared by their own
// fields and then by their property lists.

#include "compare/comparison_frame.h"
#include "compare/comparison_store.h"

#include <vector>

namespace compare {

// The columns of data source aTableID of a slot, in array order; empty for id 0 or an id
// outside the slot.
std::vector<TColumn> FillDataSourceColumns(int aSlot, int aTableID);
// The property rows of column aIndex of the slot's Table_Fields: its database name, its visible
// non-blank properties with their sub-properties and raised events. Index -1, or an index
// outside the array, gives an empty list.
std::vector<TCompareProperty> FillColumnProperties(int aSlot, int aIndex);
// Left_ColumnProps against Right_ColumnProps by name, each row against every row of its name
// on the other side, without alignment. True when any row was marked.
bool CompareColumnProperties(const foundation::CompareOptions &aOptions);
// Left_Columns against Right_Columns, rebuilt aligned; aLeftSlot and aRightSlot serve the item
// test and the property lists. True when any line carries a mark.
bool CompareDataSourceColumns(int aLeftSlot, int aRightSlot,
                              const foundation::CompareOptions &aOptions, bool aCheckOnly);
// aWhich 1 the left column list, 2 the right one.
void SetColumnBlankLineColor(int aWhich, int aRow, RgbColor aColour);

} // namespace compare
