/*
 * Looks the compare store's slots up again on each call and caches nothing here; one side is
 * picked from the resolved pair.
 */
#include "compare_app/compare/project_sides.h"

#include "compare_app/model/project_store.h"

namespace compare_app::compare {

::compare::ComparedSides CompareStoreSides()
{
    return { compare_app::model::CompareSide(0), compare_app::model::CompareSide(1) };
}

ProjectSideRef StoreSide(ProjectSide aSide)
{
    return sideOf(CompareStoreSides(), aSide);
}

} // namespace compare_app::compare
