#pragma once
// The two checks that two Select lines whose own fields match must still pass: the selected
// variables carry the same properties, and the operations hold the same recompile references.

#include "model/sides.h"
#include "records/compare_records.h"
#include "records/operation_records.h"

#include <vector>

namespace compare {

// The property rows of the variable with that ISN in the program and task of a side: one row per
// property with a value (blanks count as a value), in array order, with its name id, name, value
// and component id. With aWithPicture a first row gives the variable's picture. A variable that
// is not found gives an empty list.
void BuildVariablePropertyList(const model::SideRef &aSide, int aProgramID, int aTaskID,
                               int aVariableISN, bool aWithPicture,
                               std::vector<records::TCompareProperty> &aList);

// True when the two variables' property lists differ: rows are paired by property name id,
// never by position or name text, and values compare exactly.
bool CompareVariableProperties(const model::SideRef &aLeftSide, const model::SideRef &aRightSide,
                               int aLeftProgramID, int aLeftTaskID, int aLeftVariableISN,
                               int aRightProgramID, int aRightTaskID, int aRightVariableISN);

// True when the five recompile-reference lists of the two Select lines hold the same references
// in the same order; their XML nodes are not compared.
bool AreRecompileReferencesEqual(const records::TOperation_Select &aLeft,
                                 const records::TOperation_Select &aRight);

} // namespace compare
