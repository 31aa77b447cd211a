#pragma once
// The one reset of the text layer: the date format read from the system and the variable and
// expression lookups back to how the program starts.

namespace text {

// The date format is read from the system again on next use; the lookups are the text layer's
// own again.
void ResetText();

} // namespace text
