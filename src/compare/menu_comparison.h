#pragma once
// Comparison of the menus repository: one line per menu (a header line) and per menu entry,
// nested by the entries' parents; a matched pair of entries is compared again through its
// property list and its argument list.

#include "compare/comparison_frame.h"
#include "compare/comparison_store.h"

namespace compare {

// Header lines carry this parent entry id.
constexpr int MenuHeaderParentID = 9999;

// The menu lines of a slot into aList; switches the detailed menu view on.
void FillMenus(int aSlot, std::vector<TCompareMenu> &aList, foundation::CompareOptions &aOptions);

// Marks and aligns the two menu line lists in place; the slots are those the lines were filled
// from. True when any line carries a mark.
bool CompareMenus(int aLeftSlot, int aRightSlot, std::vector<TCompareMenu> &aLeft,
                  std::vector<TCompareMenu> &aRight, const foundation::CompareOptions &aOptions);

// The property rows of one menu entry of a slot into list 0 (left) or 1 (right).
void FillMenuEntryProperties(int aList, int aSlot, int aMenuID, int aEntryID);

} // namespace compare
