#pragma once
// The tests name the compared projects by their place in the compare store (0 the left, 1 the
// right), as the window does where a person acts; these turn a place into what the comparison
// and the views take, resolved at the moment of the call.

#include "compare_app/compare/project_sides.h"

namespace side_handles {

inline compare_app::compare::ProjectSide pane(int aSide)
{
    return aSide == 0 ? compare_app::compare::ProjectSide::Left
                      : compare_app::compare::ProjectSide::Right;
}
inline compare_app::compare::ProjectSideRef side(int aSide)
{
    return compare_app::compare::StoreSide(pane(aSide));
}
inline ::compare::ComparedSides sides()
{
    return compare_app::compare::CompareStoreSides();
}

} // namespace side_handles
