// Two supporting XML files shown as indented text lines, left against right: line i of one
// list is compared with line i of the other. The merge engine owns the two lists; no loader
// of the merge program fills them, so in the merge program they stay empty.
#pragma once

#include "records/compare_records.h"

#include <vector>

namespace model {

using records::TXMLTextLine;

// Marks ("C" and the changed-line colour) every line whose text differs from the line at the
// same index on the other side, and every line beyond the end of the other list. Only when
// both lists have lines; true when a line was marked.
bool CompareSupportingFileLines(std::vector<TXMLTextLine> &aLeft, std::vector<TXMLTextLine> &aRight,
                                records::RgbColor aChangedColor);

// The larger of the two numbers of marked lines.
int GetSupportingFileChangeCount(const std::vector<TXMLTextLine> &aLeft,
                                 const std::vector<TXMLTextLine> &aRight);

} // namespace model
