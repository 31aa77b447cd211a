// The order of a form's property lines in the form details, and the Result pointers of a
// line array.
#pragma once

#include "merge/merge_store.h"
#include "records/merge_records.h"

namespace merge_views {

// Puts the Result lines of the form-properties working set in the order conflicts ("CC"),
// other changes, unchanged (each group keeping its order), and realigns the Left, Right and
// Base lines to it by property name: the same property on the same row, a blank filler where
// a side lacks it, and after the aligned rows the side's properties the Result does not have.
// The arrays are reordered in place: every holder of them sees the new order.
void SortFormDetailLinesByChange();
// The same on the given arrays.
void SortFormDetailLinesByChange(merge::SectionArrays &aArrays);

// One pointer per line, in line order: tlLeft for csLeft, tlRight for csRight, else tlNone;
// IndexToArray is the line's position.
records::MrgPointers BuildLinePointers(const records::MrgLines &aLines);
// As BuildLinePointers, with IndexToArray the line's IndexToData.
records::MrgPointers BuildTakeLinePointers(const records::MrgLines &aLines);

} // namespace merge_views
