#include "merge/state_reset.h"

#include "merge/merge_line_texts.h"
#include "merge/merge_store.h"
#include "merge/program_names.h"
#include "merge/section_pane_controls.h"

namespace merge {

void ResetMerge()
{
    mergeState().reset();
    programNamesState().reset();
    paneControlsTable().reset();
    mergeLineTextHooks().reset();
}

} // namespace merge
