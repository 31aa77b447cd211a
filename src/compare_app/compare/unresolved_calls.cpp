/*
 * Puts the numbers of the side's own programs in a set, then walks the Call operations and keeps
 * the targets the set lacks.
 */
#include "compare_app/compare/unresolved_calls.h"

#include "model/comp_data.h"

#include <algorithm>
#include <set>

namespace compare_app::compare {

std::vector<int> CollectUnresolvedCallTargets(::model::SideRef aSide)
{
    std::vector<int> missing;
    const ::model::TComp_Data *side = aSide.data;
    if (!side)
        return missing;
    std::set<int> held;
    // Element 0 is left out; with an empty list the loop does not run.
    for (size_t i = 1; i < side->Programs.size(); ++i)
        held.insert(side->Programs[i].v10_ID);
    for (const records::TOperation_Call_Task &call : side->Operations_Call_Task) {
        const int target = call.CallObject_v10ID;
        // With programs 3 and 5 held, calls to 7, 3, 9 and 7 give 7 and 9.
        if (call.Mode != QLatin1Char('P') || call.Magic_Component_ID != 0 || target <= 0
            || held.count(target) != 0
            || std::find(missing.begin(), missing.end(), target) != missing.end())
            continue;
        missing.push_back(target);
    }
    return missing;
}

} // namespace compare_app::compare
