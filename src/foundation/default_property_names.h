// The property and model names that the comparison, merge, painting and text code tests for,
// each with its interned id, so that a control's properties and kind are recognised by id.
#pragma once

#include "foundation/vocabulary_rows.h"

namespace foundation {

// Interns every default property and model name and stores the ids, unless that was done since
// the interning lists were last cleared. Safe to call any number of times.
void InitDefaultPropertyNames();

} // namespace foundation
