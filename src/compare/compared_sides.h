#pragma once
// What a comparison of two lists reads besides the lists: the slots whose loaded items the item
// tests and text lookups read for the left and the right rows, and what it gives back, the two
// lists aligned and marked.

#include <vector>

namespace compare {

// The comparison screens compare working slots 0 (left) and 1 (right); the merge compares the
// loaded inputs where they are.
struct ComparedSlots
{
    int left = 0;
    int right = 1;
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
