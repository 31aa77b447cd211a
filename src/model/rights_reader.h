// Reader of the rights repository (Rights.xml): one TRight row per right, from row 0 in
// document order.
#pragma once

#include "model/load_progress.h"

#include <pugixml.hpp>

namespace model {

// Reads every element child of Rights as one right into the current data; the rights
// counter (loadingWorkspace().counters.Rights) ends at the number of rights read. Every 10th right
// the hook is called; a load that is aborted stops before the next right.
void ReadRightsXML(const pugi::xml_node &aRights, const LoadProgress &aProgress = {});

} // namespace model
