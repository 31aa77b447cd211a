/*
 * Keeps one run state, shared by reference.
 */
#include "merge_app/shell_state.h"

namespace merge_app {

namespace {

ShellState shellState;

} // namespace

ShellState &Shell()
{
    return shellState;
}

void ResetShell()
{
    // Assigning in place keeps earlier references valid.
    shellState = ShellState();
}

} // namespace merge_app
