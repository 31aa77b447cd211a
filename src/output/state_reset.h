#pragma once
// The one reset of the merged-source writer: its property-element tables, what the checks hand
// the writer and the missing references, back to how the program starts.

namespace output {

void ResetOutput();

} // namespace output
