#pragma once
// Comparison of helps and rights, and of the property lists of helps, menu entries and models that
// the item comparisons of those repositories fall back on; the level of each menu entry line.

#include "compare/comparison_frame.h"
#include "compare/comparison_store.h"

namespace compare {

void FillHelps(int aSide);
// True when the items of two help lines are equal (the item test of the section).
using HelpItemTest = std::function<bool(const TCompareHelp &aLeft, const TCompareHelp &aRight)>;
// A matched pair of helps whose items are equal is compared again by its property lists.
bool CompareHelps(const foundation::CompareOptions &aOptions, const HelpItemTest &aItemsEqual);
// The properties of the help with the id in a slot into list 0 (left) or 1 (right); pictures
// and blank values are not listed.
void FillHelpProperties(int aList, int aSlot, int aHelpID);
void SetHelpBlankLineColor(int aList, int aIndex, RgbColor aColour);

void FillRights(int aSide);
// True when the items of two right lines are equal (the item test of the section).
using RightItemTest = std::function<bool(const TCompareRight &aLeft, const TCompareRight &aRight)>;
bool CompareRights(const foundation::CompareOptions &aOptions, const RightItemTest &aItemsEqual);
void SetRightBlankLineColor(int aList, int aIndex, RgbColor aColour);

// Left_HelpProps against Right_HelpProps: each named left row takes every right row of its
// name; right rows of other names follow. Both lists are marked "C" where they differ; the
// right list is rebuilt in the left list's order. True when any row was marked.
bool CompareHelpProperties(const foundation::CompareOptions &aOptions);

// Left_ModelProps against Right_ModelProps, as the help properties but with the first right
// row of each name only, values compared by their comparison key where the row has one, and
// right-only properties holding their default value left out unless the option to mark them
// is on.
bool CompareModelProperties(const foundation::CompareOptions &aOptions);

// Left_MenuEntryProps against Right_MenuEntryProps, row by row: rows whose values differ are
// marked "C". False, and nothing marked, when either list is empty.
bool CompareMenuEntryProperties(const foundation::CompareOptions &aOptions);

// The nesting of the entries of one menu, given in menu order by their parent entry ids: a
// parent above the current one opens a level, a parent seen before returns to its level, and
// a parent never seen keeps the level of the entry before.
class MenuLevelStack
{
public:
    // The level (1 for a top entry) of the next entry, whose parent entry id is given.
    int levelOf(int aParentEntryID);

private:
    std::vector<int> m_parents { 0 };
    std::size_t m_top = 0;
};

} // namespace compare
