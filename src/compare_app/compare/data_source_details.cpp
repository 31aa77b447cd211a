/*
 * Passes the filling and comparing of one data source's details on to the shared functions of the
 * same names, with the sides handed through as they came. The relationship comparison alone adds a
 * step, looking at the marks in both lists after a full run.
 */
#include "compare_app/compare/data_source_details.h"

#include "compare/column_comparison.h"
#include "compare/index_comparison.h"
#include "compare/relationship_comparison.h"

#include <algorithm>

namespace compare_app::compare {

std::vector<records::TColumn> FillDataSourceColumns(::model::SideRef aSide, int aTableID)
{
    // The leading :: is essential here and in the functions below. Inside this namespace a plain
    // compare:: would find compare_app::compare, and the function would call itself without end.
    return ::compare::FillDataSourceColumns(aSide, aTableID);
}

std::vector<records::TIndexSegment> FillIndexSegments(::model::SideRef aSide, int aTableID,
                                                      int aIndexID)
{
    return ::compare::FillIndexSegments(aSide, aTableID, aIndexID);
}

std::vector<records::TForeignKey> FillDataSourceForeignKeys(::model::SideRef aSide, int aTableID)
{
    return ::compare::FillDataSourceForeignKeys(aSide, aTableID);
}

std::vector<records::TCompareRelationship> FillDataSourceRelationships(::model::SideRef aSide,
                                                                       int aTableID)
{
    return ::compare::FillDataSourceRelationships(aSide, aTableID);
}

::compare::ComparedRows<records::TColumn>
CompareDataSourceColumns(std::vector<records::TColumn> aLeft, std::vector<records::TColumn> aRight,
                         const foundation::CompareOptions &aOptions, bool aCheckOnly,
                         const ::compare::ComparedSides &aSides)
{
    // Both lists are this function's own copies, so they can be moved on instead of being copied
    // again.
    return ::compare::CompareDataSourceColumns(std::move(aLeft), std::move(aRight), aOptions,
                                               aCheckOnly, aSides);
}

bool CompareDataSourceRelationships(std::vector<records::TCompareRelationship> &aLeft,
                                    std::vector<records::TCompareRelationship> &aRight,
                                    const foundation::CompareOptions &aOptions, bool aCheckOnly,
                                    const ::compare::ComparedSides &aSides)
{
    const bool differ
        = ::compare::CompareDataSourceRelationships(aLeft, aRight, aOptions, aCheckOnly, aSides);
    // A check-only run leaves the lists unmarked, so there is nothing more to learn from them.
    if (aCheckOnly)
        return differ;
    // The merge asks whether the data source changed, which relationships of one side alone do
    // not make it; the compare program asks whether the lists show a change.
    const auto marked = [](const std::vector<records::TCompareRelationship> &aRows) {
        return std::any_of(aRows.begin(), aRows.end(), [](const records::TCompareRelationship &r) {
            return !r.vMode.isEmpty();
        });
    };
    // With a relationship on the left side alone, differ can be false while its row carries a
    // mark; the result is then true.
    return differ || marked(aLeft) || marked(aRight);
}

} // namespace compare_app::compare
