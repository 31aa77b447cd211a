/*
 * Thins out property lists in place, where a Level-0 row is followed by its children of other
 * levels. Three filters judge each row of a single list by its mark or its children's marks
 * through one shared helper; the fourth walks two aligned lists together so that they stay
 * aligned.
 */
#include "compare_app/compare/property_filters.h"

#include <algorithm>

namespace compare_app::compare {

namespace {

// Whether a child of the Level-0 row at aRow carries a mark.
bool filterChildMarked(const PropertyRowList &aRows, size_t aRow)
{
    // Children end at the next Level-0 row or at the end of the list.
    for (size_t i = aRow + 1; i < aRows.size() && aRows[i].Level != 0; ++i) {
        if (!aRows[i].vMode.isEmpty())
            return true;
    }
    return false;
}

bool filterHasChildren(const PropertyRowList &aRows, size_t aRow)
{
    return aRow + 1 < aRows.size() && aRows[aRow + 1].Level != 0;
}

// Keeps the rows the rule keeps, in their order; the rule sees the whole list.
template<class Keep> void filterRows(PropertyRowList &aRows, Keep aKeep)
{
    // All verdicts are reached before any row is moved, because a rule also reads the rows after
    // its own, and a moved-from row may have lost its mark.
    std::vector<bool> keep(aRows.size());
    bool dropAny = false;
    for (size_t i = 0; i < aRows.size(); ++i) {
        keep[i] = aKeep(aRows, i);
        dropAny = dropAny || !keep[i];
    }
    if (!dropAny)
        return;
    PropertyRowList kept;
    kept.reserve(aRows.size());
    for (size_t i = 0; i < aRows.size(); ++i) {
        if (keep[i])
            kept.push_back(std::move(aRows[i]));
    }
    aRows = std::move(kept);
}

} // namespace

void KeepChangedModelProperties(PropertyRowList &aRows)
{
    filterRows(aRows, [](const PropertyRowList &aList, size_t i) {
        const records::TCompareProperty &row = aList[i];
        return row.IsHeader || row.Level != 0 || !row.vMode.isEmpty();
    });
}

void KeepChangedDataSourceProperties(PropertyRowList &aRows)
{
    filterRows(aRows, [](const PropertyRowList &aList, size_t i) {
        const records::TCompareProperty &row = aList[i];
        if (row.Level != 0)
            return !row.vMode.isEmpty();
        // A parent stands or falls by its children, its own mark ignored; only a childless row is
        // judged by its own mark.
        if (filterHasChildren(aList, i))
            return filterChildMarked(aList, i);
        return !row.vMode.isEmpty();
    });
}

void KeepChangedTaskProperties(PropertyRowList &aRows)
{
    filterRows(aRows, [](const PropertyRowList &aList, size_t i) {
        const records::TCompareProperty &row = aList[i];
        if (row.Level != 0)
            return !row.vMode.isEmpty();
        // A Level-0 row without children is dropped even when it is marked itself.
        return filterChildMarked(aList, i);
    });
}

void KeepApplicableTaskProperties(PropertyRowList &aLeft, PropertyRowList &aRight)
{
    // Rows pair up by index, and a pair stays if either side applies; with 5 and 3 rows, the last
    // 2 of the longer list are dropped.
    const size_t common = std::min(aLeft.size(), aRight.size());
    PropertyRowList left, right;
    for (size_t i = 0; i < common; ++i) {
        if (!aLeft[i].ApplicableInThisTask && !aRight[i].ApplicableInThisTask)
            continue;
        left.push_back(std::move(aLeft[i]));
        right.push_back(std::move(aRight[i]));
    }
    aLeft = std::move(left);
    aRight = std::move(right);
}

} // namespace compare_app::compare
