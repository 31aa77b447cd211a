/*
 * Holds one set of merge options for the whole program, copied in as a whole and handed out by
 * reference, so a change made through that reference reaches later readers.
 */
#include "compare/comparison_options.h"

namespace compare {

namespace {

struct ComparisonOptionsState
{
    foundation::MergeOptions options;
};

ComparisonOptionsState g_comparisonOptions;

ComparisonOptionsState &state()
{
    return g_comparisonOptions;
}

} // namespace

foundation::MergeOptions &comparisonOptions()
{
    return state().options;
}

void UseComparisonOptions(const foundation::MergeOptions &aOptions)
{
    state().options = aOptions;
}

void ResetComparisonOptions()
{
    state().options = foundation::MergeOptions();
}

} // namespace compare
