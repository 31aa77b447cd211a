#include "compare/state_reset.h"

#include "compare/comparison_options.h"
#include "compare/comparison_store.h"

namespace compare {

void ResetCompare()
{
    comparisonStore().reset();
    ResetComparisonOptions();
}

} // namespace compare
