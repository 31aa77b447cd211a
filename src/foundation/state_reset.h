#pragma once
// The one reset of the foundation: every state object of this layer back to how the program
// starts. Each object keeps its own reset (ResetAppCtrl, ResetCommandLine, ...), which the
// routines that clear one object go on calling; this calls them all.

namespace foundation {

// Empties the application control record, the command line, the loading log, the software
// settings and translation table, the user messages, the registry configuration, the settings
// table, the file helpers' state, the source-version flags, the vocabulary tables, the
// user-entry property ids and the exit controller's code and flags. The exit controller's
// terminate hook and a message service put in place by a ScopedMessageService stay: both
// belong to whoever installed them.
void ResetFoundation();

} // namespace foundation
