/*
 * Puts the shared start-up state back in place, and removes each window hook by installing an
 * empty one.
 */
#include "merge_app/state_reset.h"

#include "merge_app/external_tool.h"
#include "merge_app/merge_session.h"
#include "merge_app/shell_state.h"
#include "merge_app/startup.h"

namespace merge_app {

void ResetMergeApp()
{
    ResetShell();
    mergeSession().reset();
    SetMainWindowRun({});
    SetMergeWriterWindows({});
    SetToolLauncher({});
}

} // namespace merge_app
