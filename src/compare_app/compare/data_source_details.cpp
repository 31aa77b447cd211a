#include "compare_app/compare/data_source_details.h"

#include "compare/column_comparison.h"
#include "compare/index_comparison.h"
#include "compare/relationship_comparison.h"
#include "compare_app/model/project_store.h"

#include <algorithm>

namespace compare_app::compare {

::compare::ComparedSides CompareStoreSides()
{
    return { compare_app::model::CompareSide(0), compare_app::model::CompareSide(1) };
}

std::vector<records::TColumn> FillDataSourceColumns(int aSide, int aTableID)
{
    return ::compare::FillDataSourceColumns(compare_app::model::CompareSide(aSide), aTableID);
}

std::vector<records::TIndexSegment> FillIndexSegments(int aSide, int aTableID, int aIndexID)
{
    return ::compare::FillIndexSegments(compare_app::model::CompareSide(aSide), aTableID, aIndexID);
}

std::vector<records::TForeignKey> FillDataSourceForeignKeys(int aSide, int aTableID)
{
    return ::compare::FillDataSourceForeignKeys(compare_app::model::CompareSide(aSide), aTableID);
}

std::vector<records::TCompareRelationship> FillDataSourceRelationships(int aSide, int aTableID)
{
    return ::compare::FillDataSourceRelationships(compare_app::model::CompareSide(aSide), aTableID);
}

::compare::ComparedRows<records::TColumn>
CompareDataSourceColumns(std::vector<records::TColumn> aLeft, std::vector<records::TColumn> aRight,
                         const foundation::CompareOptions &aOptions, bool aCheckOnly)
{
    return ::compare::CompareDataSourceColumns(std::move(aLeft), std::move(aRight), aOptions,
                                               aCheckOnly, CompareStoreSides());
}

bool CompareDataSourceRelationships(std::vector<records::TCompareRelationship> &aLeft,
                                    std::vector<records::TCompareRelationship> &aRight,
                                    const foundation::CompareOptions &aOptions, bool aCheckOnly)
{
    const bool differ = ::compare::CompareDataSourceRelationships(aLeft, aRight, aOptions,
                                                                  aCheckOnly, CompareStoreSides());
    if (aCheckOnly)
        return differ;
    // The merge asks whether the data source changed, which relationships of one side alone do
    // not make it; the compare program asks whether the lists show a change.
    const auto marked = [](const std::vector<records::TCompareRelationship> &aRows) {
        return std::any_of(aRows.begin(), aRows.end(), [](const records::TCompareRelationship &r) {
            return !r.vMode.isEmpty();
        });
    };
    return differ || marked(aLeft) || marked(aRight);
}

} // namespace compare_app::compare
