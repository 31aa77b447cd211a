#pragma once
// The main window's settings as the item and logic-line comparisons read them. Those routines
// are called from deep inside every section comparison with a fixed argument list, so the
// options reach them here rather than as an argument: the merge engine (or a test) copies its
// options in before it compares, and ResetComparisonOptions restores the defaults.

#include "foundation/merge_options.h"

namespace compare {

// The options the next comparisons read.
foundation::MergeOptions &comparisonOptions();

// Copies the caller's options in.
void UseComparisonOptions(const foundation::MergeOptions &aOptions);

// Back to the defaults of a fresh options record; every test starts from it.
void ResetComparisonOptions();

} // namespace compare
