#pragma once
// The one reset of the comparison layer: the comparison lists and the options the comparisons
// read, back to how the program starts.

namespace compare {

// Empties the comparison store and restores the default comparison options.
void ResetCompare();

} // namespace compare
