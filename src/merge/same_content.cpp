/*
 * Forwards the merge's element comparison to the compare layer, holding no state itself.
 */
#include "merge/same_content.h"

namespace merge {

bool SameInputContent(const pugi::xml_node &aOne, const pugi::xml_node &aOther)
{
    return compare::SameElements(aOne, aOther);
}

} // namespace merge
