#pragma once
// The programs a loaded side calls but does not hold: the called program numbers (ISNs) of its
// Call operations to a program of its own project (not of a component) that no program of the
// side carries. For the debugging view of the compare window.

#include "model/sides.h"

#include <vector>

namespace compare_app::compare {

// In the order of the side's Call operations, each number once; empty for a side not
// loaded.
std::vector<int> CollectUnresolvedCallTargets(::model::SideRef aSide);

} // namespace compare_app::compare
