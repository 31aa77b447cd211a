// The progress hook that long loads call to keep the window responsive and to learn that the
// user asked to stop, and the answer that a load hands back to its caller.
#pragma once

#include <functional>

namespace model {

// Called by a long load where the window may process its pending events (progress display,
// Cancel button). It returns false when the user asked to stop. An empty hook does nothing.
using LoadProgress = std::function<bool()>;

// Whether a load goes on or the user cancelled it. A reader or loader that gets Cancelled
// from a step returns it at once; the loaders turn it into LoadOutcome::Aborted. Each load
// holds its own answer, so a cancel never reaches a later load.
enum class [[nodiscard]] LoadCourse { Continue, Cancelled };

// Runs the hook: Cancelled when it answers false.
LoadCourse ReportLoadProgress(const LoadProgress &aProgress);

} // namespace model
