#pragma once
// Two property lists side by side: rows paired by property name, the right list rebuilt in the
// left list's order with blank rows opposite a property one side lacks, header groups paired
// by their header's name and aligned the same way inside, and differing pairs marked "C".

#include "foundation/compare_options.h"
#include "records/compare_records.h"

#include <vector>

namespace compare {

// Marks a row of a property list as changed ("C"), in the options' colour for changes.
void MarkPropertyChanged(records::TCompareProperty &aRow,
                         const foundation::CompareOptions &aOptions);

// Aligns and compares the property lists of a left and a right object. The lists hold level-0
// properties, level-0 headers and the level-1 sub-properties of the header above them. On
// return both lists have the same length and row i faces row i. True when a row was marked
// at the top level or inside a group both sides have. When either list is empty both lists
// are left exactly as they were and the result is false.
bool AlignAndCompareProperties(std::vector<records::TCompareProperty> &aLeft,
                               std::vector<records::TCompareProperty> &aRight,
                               const foundation::CompareOptions &aOptions);

} // namespace compare
