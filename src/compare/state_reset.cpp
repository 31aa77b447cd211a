/*
 * Hands the whole reset to the shared store's own reset.
 */
#include "compare/state_reset.h"

#include "compare/comparison_store.h"

namespace compare {

void ResetCompare()
{
    comparisonStore().reset();
}

} // namespace compare
