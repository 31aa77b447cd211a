#include "output/state_reset.h"

#include "output/output_state.h"

namespace output {

void ResetOutput()
{
    // Clears the missing references too.
    outputState().reset();
}

} // namespace output
