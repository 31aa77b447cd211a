#pragma once
// The comparison tests load the two sides they compare into the project store's first two
// slots: the items behind the compared rows are read there.

#include "compare/compared_sides.h"
#include "model/sides.h"

namespace compare_test {

inline compare::ComparedSides FirstTwoSlots()
{
    return { model::SideInSlot(0), model::SideInSlot(1) };
}

} // namespace compare_test
