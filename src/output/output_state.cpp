/*
 * Keeps one writer state for all callers.
 */
#include "output/output_state.h"

#include "output/missing_references.h"

namespace output {

namespace {
OutputState gOutputState;
}

void OutputState::reset()
{
    *this = OutputState();
    // No member holds these, so assignment misses them.
    ClearMissingReferences();
}

OutputState &outputState()
{
    return gOutputState;
}

} // namespace output
