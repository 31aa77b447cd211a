#pragma once
// Before a program file is merged: when the source branch and the target branch each put
// another new task over the program's top, the two task trees share no root and cannot be
// merged line by line. The user is told so in the too-complex window, may take one branch file
// whole there, and the program ends.

namespace merge {

class MergeScreens;

// Both branches changed the ISN of the merged program's top task, each to another value.
bool NewParentTasksInBothBranches();

// True at once when the merge may go on (also with the switch "dbg_ignore_cmplx"). Otherwise
// shows the too-complex window (which may take a branch file whole) and gives false: the run
// ends as too complex.
bool CheckTooComplexToMerge(MergeScreens *aScreens);

} // namespace merge
