#pragma once
// Aligning compared lines across two comparisons that share the ancestor. The merge compares
// the ancestor with each branch apart; DiffItemLists joins the two lists of compared lines into
// one three-way list, in which each line names its source, ancestor and target lines.

#include "foundation/compared_lines.h"

#include <QStringList>

namespace compare {

using foundation::TComparedLine;
using foundation::TComparedLines;

// Appends one text per line of aLines: the text of column aKnownColumn for a line of both
// documents or of document 1 only, the text of column aOnlyColumn for a line of document 2
// only; a line of any other mode adds nothing. Column codes as in foundation/compared_lines.h.
void CollectComparedLineTexts(const TComparedLines &aLines, QStringList &aTexts, int aKnownColumn,
                              int aOnlyColumn);

// Joins aFirst (ancestor against the source branch) and aSecond (ancestor against the target
// branch) into aOut, one line per line of the exact diff of their texts (letter case and
// blanks count): a line found in both takes Source and Base from aFirst, then Base and Target
// from aSecond, so a common line's Base comes from aSecond. The merge passes the columns
// Base, Source, Base, Target. Always false.
bool DiffItemLists(const TComparedLines &aFirst, const TComparedLines &aSecond,
                   TComparedLines &aOut, int aFirstKnownColumn, int aFirstOnlyColumn,
                   int aSecondKnownColumn, int aSecondOnlyColumn);

} // namespace compare
