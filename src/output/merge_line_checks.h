// Checks over the merge lines of a task that the writer makes before it edits the output.
#pragma once

#include "records/merge_records.h"

#include <vector>

namespace output {

// Whether the logic unit whose header is Result row aHeader is taken whole from one side:
// true unless, before the next unit begins, a row takes another side than the header's row
// while that side's line is not the header of the next unit. The next unit begins at a
// non-blank Base header of another break level, or at a taken side's non-blank header line.
// False for a header row outside the pointers.
bool IsLogicUnitTakenFromOneSide(const std::vector<records::TMrgCommon> &aBase,
                                 const std::vector<records::TMrgCommon> &aLeft,
                                 const std::vector<records::TMrgCommon> &aRight,
                                 const std::vector<records::TMrgPointer> &aPointers, int aHeader);

} // namespace output
