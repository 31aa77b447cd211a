#pragma once
// The one reset of the text layer: the date format read from the system, the variable and
// expression lookups and the wording of a component's unnamed items back to how the program
// starts.

namespace text {

// The date format is read from the system again on next use; the lookups are the text layer's
// own again.
void ResetText();

} // namespace text
