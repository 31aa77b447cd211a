// Reader of the rights repository (Rights.xml): one TRight row per right, from row 0 in
// document order. Also the progress hook that long loads call to keep the window responsive.
#pragma once

#include "model/loading/workspace.h"
#include <functional>

#include <pugixml.hpp>

namespace model {

// Called by a long load where the window may process its pending events (progress display,
// Cancel button). It returns false when the user asked to stop; the load then sets LoadAborted.
// An empty hook does nothing.
using LoadProgress = std::function<bool()>;

// Runs the hook; a false answer sets LoadAborted to 1. Returns false when LoadAborted is set.
bool ReportLoadProgress(const LoadProgress &aProgress);

// Reads every element child of Rights as one right into the current data; the rights
// counter (loadingWorkspace().counters.Rights) ends at the number of rights read. Every 10th right
// the hook is called; a load that is aborted stops before the next right.
void ReadRightsXML(const pugi::xml_node &aRights, const LoadProgress &aProgress = {});

} // namespace model
