#pragma once
// Comparison of helps and rights, and of the property lists of helps, menu entries and models that
// the item comparisons of those repositories fall back on; the level of each menu entry line.

#include "compare/compared_sides.h"
#include "compare/comparison_frame.h"
#include "foundation/proper_names.h"
#include "model/sides.h"
#include "records/compare_repository_records.h"

#include <algorithm>
#include <vector>

namespace compare {

using namespace records;

// The help lines of a side; element 0 of the side's helps holds no help.
std::vector<TCompareHelp> FillHelps(const model::SideRef &aSide);
// True when the items of two help lines are equal (the item test of the section).
using HelpItemTest = std::function<bool(const TCompareHelp &aLeft, const TCompareHelp &aRight)>;
// A matched pair of helps whose items are equal is compared again by its property lists, read
// in the sides given.
ComparedRows<TCompareHelp> CompareHelps(std::vector<TCompareHelp> aLeft,
                                        std::vector<TCompareHelp> aRight,
                                        const foundation::CompareOptions &aOptions,
                                        const HelpItemTest &aItemsEqual, ComparedSides aSides);
// The properties of the help with the id in a side; pictures and blank values are not listed.
std::vector<TCompareProperty> FillHelpProperties(const model::SideRef &aSide, int aHelpID);

std::vector<TCompareRight> FillRights(const model::SideRef &aSide);
// True when the items of two right lines are equal (the item test of the section).
using RightItemTest = std::function<bool(const TCompareRight &aLeft, const TCompareRight &aRight)>;
ComparedRows<TCompareRight> CompareRights(std::vector<TCompareRight> aLeft,
                                          std::vector<TCompareRight> aRight,
                                          const foundation::CompareOptions &aOptions,
                                          const RightItemTest &aItemsEqual);

// Help properties: each named left row takes every right row of its name; right rows of other
// names follow. Both lists are marked "C" where they differ; the right list is rebuilt in the
// left list's order.
ComparedRows<TCompareProperty> CompareHelpProperties(std::vector<TCompareProperty> aLeft,
                                                     std::vector<TCompareProperty> aRight,
                                                     const foundation::CompareOptions &aOptions);

// Model properties, as the help properties but with the first right row of each name only,
// values compared by their comparison key where the row has one, and right-only properties
// holding their default value left out unless the option to mark them is on.
ComparedRows<TCompareProperty> CompareModelProperties(std::vector<TCompareProperty> aLeft,
                                                      std::vector<TCompareProperty> aRight,
                                                      const foundation::CompareOptions &aOptions);

// Whether CompareModelProperties would mark any row of the two lists, asked without making the
// marked lists: true at the first named left row whose value differs from its partner's (or
// from nothing), or at a right row of a name no left row has that would be listed. Row is
// TCompareProperty or a row with the four fields a comparison reads (PropName, PropValue,
// PropValueForCompare, ComparePropValueForCompare).
template<class Row>
bool ModelPropertiesDiffer(const std::vector<Row> &aLeft, const std::vector<Row> &aRight,
                           const foundation::CompareOptions &aOptions)
{
    const Row none {};
    for (const Row &row : aLeft) {
        if (row.PropName.isEmpty())
            continue;
        const Row *match = &none;
        for (const Row &candidate : aRight) {
            if (candidate.PropName == row.PropName) {
                match = &candidate;
                break;
            }
        }
        const bool differs = row.ComparePropValueForCompare
            ? row.PropValueForCompare != match->PropValueForCompare
            : row.PropValue != match->PropValue;
        if (differs)
            return true;
    }
    // A right row whose name a left row has is that row's partner or stands behind it; the
    // others are listed at the end where the option or their value says so.
    const bool markDefaults = aOptions.cbMarkChangedWhenChangedPropertyIsSameAsDefaultValue;
    for (const Row &row : aRight) {
        if (row.PropName.isEmpty()
            || std::any_of(aLeft.begin(), aLeft.end(), [&row](const Row &aLeftRow) {
                   return aLeftRow.PropName == row.PropName;
               }))
            continue;
        if (markDefaults || row.PropValue != foundation::GetProperDefaultValue(row.PropName))
            return true;
    }
    return false;
}

// Menu-entry properties, row by row: rows whose values differ are marked "C". Nothing is
// marked when either list is empty.
ComparedRows<TCompareProperty>
CompareMenuEntryProperties(std::vector<TCompareProperty> aLeft,
                           std::vector<TCompareProperty> aRight,
                           const foundation::CompareOptions &aOptions);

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
