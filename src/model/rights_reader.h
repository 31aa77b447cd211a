// Reader of the rights repository (Rights.xml): one TRight row per right, from row 0 in
// document order.
#pragma once

#include "model/load_progress.h"

#include <pugixml.hpp>

namespace model {

// Reads every element child of Rights as one right into the current data; the rights
// counter (loadingWorkspace().counters.Rights) ends at the number of rights read. Every 10th right
// the hook is called; when it cancels, the read stops before that right and returns
// Cancelled. A load that was cancelled before it (aCourse) reads no right.
LoadCourse ReadRightsXML(const pugi::xml_node &aRights, const LoadProgress &aProgress = {},
                         LoadCourse aCourse = LoadCourse::Continue);

} // namespace model
