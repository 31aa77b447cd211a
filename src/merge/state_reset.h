#pragma once
// The one reset of the merge engine: the merge store with its working sets, the program-name
// state, the per-section controls table and the merge-line text hooks, back to how the program
// starts.

namespace merge {

void ResetMerge();

} // namespace merge
