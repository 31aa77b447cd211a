#pragma once
// What a comparison of two lists reads besides the lists: the sides whose loaded items the item
// tests and text lookups read for the left and the right rows, and what it gives back, the two
// lists aligned and marked.

#include "model/sides.h"

#include <vector>

namespace compare {

// The two sides a comparison reads: each program hands them down where it keeps its projects
// (the merge compares its loaded inputs, the comparison screens their two working projects).
// A side left empty has no rows, so every item read from it is "not found".
struct ComparedSides
{
    model::SideRef left;
    model::SideRef right;
};

// Two lists after their comparison: aligned (blank rows opposite unmatched ones) and marked.
template<class Row> struct ComparedRows
{
    std::vector<Row> left;
    std::vector<Row> right;
    // Whether any row carries a mark.
    bool marked = false;
};

} // namespace compare
