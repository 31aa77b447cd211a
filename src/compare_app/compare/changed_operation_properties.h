#pragma once
// Two small services of the compare program's logic-line comparison: the generic properties of
// two operations that differ or stand on one side only, and whether two operations' task
// references (of a form or an I/O file) name the same task.

#include "compare/compared_sides.h"
#include "compare/logic_line_comparison.h"
#include "records/operation_records.h"
#include "records/record_enums.h"

#include <QString>

#include <vector>

namespace compare_app::compare {

using ::compare::TChangedOperProp;

// The properties of aFirst and aSecond that differ, paired by the display name of their
// property name id (the first property of the other list with that name answers): a property
// whose values differ (exactly) or that the other list lacks. The first list's properties come
// first, with the first list's value in PropertyValue1; then those of the second list not yet
// listed under their name id, with the second list's value in PropertyValue1. Only
// PropertyNameID and the two values are set.
std::vector<TChangedOperProp> BuildChangedOperProps(const std::vector<records::TOperProp> &aFirst,
                                                    const std::vector<records::TOperProp> &aSecond);

// Whether a reference of a left operation of task aLeftTask of aLeftProgram and one of a right
// operation name the same task: 32768, the main program, on both sides is the
// same; 0 against a reference above 0 is not; otherwise each is resolved to its task (by the
// task's ISN where the program names objects by unique ISNs, else as a count of parent levels)
// and the tasks' ISNs decide.
bool AreTaskReferencesEqual(const ::compare::ComparedSides &aSides, int aLeftProgram,
                            int aRightProgram, int aLeftReference, int aRightReference,
                            int aLeftTask, int aRightTask);

} // namespace compare_app::compare
