// The progress hook that long loads call to keep the window responsive and to learn that the
// user asked to stop.
#pragma once

#include <functional>

namespace model {

// Called by a long load where the window may process its pending events (progress display,
// Cancel button). It returns false when the user asked to stop; the load then sets LoadAborted.
// An empty hook does nothing.
using LoadProgress = std::function<bool()>;

// Runs the hook; a false answer sets LoadAborted to 1. Returns false when LoadAborted is set.
bool ReportLoadProgress(const LoadProgress &aProgress);

} // namespace model
