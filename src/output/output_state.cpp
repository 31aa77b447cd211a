#include "output/output_state.h"

namespace output {

namespace {
OutputState gOutputState;
}

void OutputState::reset()
{
    *this = OutputState();
}

OutputState &outputState()
{
    return gOutputState;
}

} // namespace output
