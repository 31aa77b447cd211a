/*
 * Clears shared merge state by calling reset on the three objects its accessors return.
 */
#include "merge/state_reset.h"

#include "merge/merge_line_texts.h"
#include "merge/merge_store.h"
#include "merge/program_names.h"

namespace merge {

void ResetMerge()
{
    mergeState().reset();
    programNamesState().reset();
    mergeLineTextHooks().reset();
}

} // namespace merge
