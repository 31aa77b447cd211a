#pragma once
// Comparison of the menus repository: one line per menu (a header line) and per menu entry,
// nested by the entries' parents; a matched pair of entries is compared again through its
// property list and its argument list.

#include "compare/compared_sides.h"
#include "compare/comparison_frame.h"
#include "model/sides.h"
#include "records/compare_repository_records.h"

namespace compare {

using namespace records;

// Header lines carry this parent entry id.
constexpr int MenuHeaderParentID = 9999;

// The menu lines of a side; switches the detailed menu view on.
std::vector<TCompareMenu> FillMenus(const model::SideRef &aSide,
                                    foundation::CompareOptions &aOptions);

// Marks and aligns the two menu line lists; the entries behind them are read in the sides
// given. The result is marked when any line carries a mark.
ComparedRows<TCompareMenu> CompareMenus(std::vector<TCompareMenu> aLeft,
                                        std::vector<TCompareMenu> aRight,
                                        const foundation::CompareOptions &aOptions,
                                        ComparedSides aSides);

// The property rows of one menu entry of a side.
std::vector<TCompareProperty> FillMenuEntryProperties(const model::SideRef &aSide, int aMenuID,
                                                      int aEntryID);

} // namespace compare
