/*
 * Adapts the compare store to the shared project-property comparison: a slot number becomes a side
 * reference for filling, and the comparison itself is passed straight on.
 */
#include "compare_app/compare/project_properties.h"

#include "compare/catalog_comparison.h"
#include "compare_app/model/project_store.h"

namespace compare_app::compare {

ProjectPropertyRows FillProjectProperties(int aSide)
{
    return ::compare::FillProjectProperties(compare_app::model::CompareSide(aSide));
}

::compare::ComparedRows<records::TCompareProjectProperty>
CompareProjectProperties(ProjectPropertyRows aLeft, ProjectPropertyRows aRight,
                         const foundation::CompareOptions &aOptions)
{
    // Both lists are this function's own by-value parameters, so they can be moved on.
    return ::compare::CompareProjectProperties(std::move(aLeft), std::move(aRight), aOptions);
}

} // namespace compare_app::compare
