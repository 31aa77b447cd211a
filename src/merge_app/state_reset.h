#pragma once
// The one reset of the merge program's start-up and session: the shell state, the merge
// session and the hooks the window layer installs, back to how the program starts.

namespace merge_app {

// Empties the shell state and the merge session, and removes the main window's run, the merge
// checks' windows and the external-tool launcher that a window layer installed. A running
// input-archive task is left to finish; WaitForSaveInputSourcesTask still waits for it.
void ResetMergeApp();

} // namespace merge_app
