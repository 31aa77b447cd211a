/*
 * Searches a list of described properties for one id and value.
 */
#include "views/detail_line_props.h"

#include <algorithm>

namespace views {

bool DetailPropDiffers(const std::vector<records::TDetailLineProp> &aProps, int aPropertyNameID,
                       const QString &aValue)
{
    // One matching row suffices, even beside others with that id.
    return std::none_of(aProps.begin(), aProps.end(), [&](const records::TDetailLineProp &p) {
        return p.PropertyNameID == aPropertyNameID && p.ToCompare == aValue;
    });
}

} // namespace views
