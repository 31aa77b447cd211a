#pragma once
// The property list of a task (or of a program at its top level): group header rows (level 0)
// and one row per property (level 1) holding the value as compared (PropValue) and the value
// as shown (PropValue_toShow). The two sides' lists are compared row by row.

#include "compare/compared_sides.h"
#include "compare/comparison_store.h"
#include "foundation/compare_options.h"
#include "model/sides.h"

#include <QString>

namespace compare {

// The label of the row that the "Last update" option governs.
inline const QString kLastUpdateLabel = QStringLiteral("Last update");

// The property list of the program (task 0) or task of a side. A task whose index range is
// empty gives an empty list; a program number beyond the side's programs, or a task range
// without the task, gives the full list with empty values. aSourceBranchVersion is the platform
// version of the source-branch input: from version 14 on, the list has a "Dataview result set
// limit" row.
std::vector<TCompareProperty> TaskPropertyRows(const model::SideRef &aSide, int aProgram, int aTask,
                                               const QString &aSourceBranchVersion);

// A property that may hold an expression reference holds the expression's ISN: with aFlowISN
// above 0, aText becomes the number of that expression of the program and task ("0" when there
// is none); otherwise aText stays as it is.
void GetExpressionNumberText(const model::SideRef &aSide, int aProgram, int aTask, QString &aText,
                             int aFlowISN);

// Compares two property lists position by position and marks both rows of a differing pair "C"
// in the changed colour, returning them compared; expression texts are read in the sides given.
// Values that reference an expression are compared by the expression's number with "Compare
// referenced Expressions by: ISN", else by its text. The "Last update" row is compared only when
// its option is ticked. Marks already present stay. Marked when a pair was marked; never when
// either list is empty.
ComparedRows<TCompareProperty> CompareTaskPropertyRows(std::vector<TCompareProperty> aLeft,
                                                       std::vector<TCompareProperty> aRight,
                                                       const foundation::CompareOptions &aOptions,
                                                       ComparedSides aSides);

} // namespace compare
