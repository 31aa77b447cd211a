// The plain full-table LCS diff, kept as the reference that the system's engine must match
// line for line.
#pragma once

#include "foundation/diff_engine.h"

namespace reference {

// Same contract as TDiffEngine::Diff, with the options of aOptions.
int FullTableDiff(const foundation::TDiffEngine &aOptions, const QStringList *aDoc1,
                  const QStringList *aDoc2, foundation::TDiffLineList &aDiffs);

} // namespace reference
