#pragma once
// The compare program's equality test of two paired items. It is the shared test of the
// comparison layer, with the fields that the compare program weighs besides: a help's font and
// comment number, and a component's MCI file. The left item is read in the left side given and
// the right one in the right side.

#include "compare/compared_sides.h"
#include "foundation/compare_options.h"
#include "records/compare_records.h"
#include "records/record_enums.h"

#include <QString>

namespace compare_app::compare {

// True when the two items count as equal. The arguments mean what they mean to the shared
// test (compare/item_equality.h); aByISN is its DecideByFields. For "HELPS" and "CRR" a
// difference in a field that only the compare program weighs is a difference like any other:
// with Mark "M" or "C", or aByISN set, the items differ; otherwise the shared test decides, as
// it would for a difference in its own fields.
bool AreSectionItemsEqual(const foundation::CompareOptions &aOptions,
                          const ::compare::ComparedSides &aSides, records::TOperationType aLeftKind,
                          records::TOperationType aRightKind, const QString &aSectionName,
                          const QString &aSectionName2,
                          const records::TLogicLineColumn &aLeftColumns,
                          const records::TLogicLineColumn &aRightColumns, int aLeftIndex,
                          int aRightIndex, int aLeftUnitIndex, int aRightUnitIndex,
                          const QString &aMark = QStringLiteral("C"), bool aByISN = false);

// The test of two items of a repository section, as every section compare asks it: both kinds
// otNone, the section name twice, mark "C", not by ISN.
bool AreRepositoryItemsEqual(const foundation::CompareOptions &aOptions,
                             const ::compare::ComparedSides &aSides, const QString &aSectionName,
                             int aLeftIndex, int aRightIndex);

} // namespace compare_app::compare
