#pragma once
// The texts of references to help screens, rights and the main program's user events as a
// side's slot holds them. Older sources name these objects by identifier; the passes after a
// load turn the references into the objects' numbers, so the texts look them up by number
// where the side's references were resolved and by identifier where they were not (newer
// sources, component projects, a side the passes left alone).

#include "records/compare_records.h"

#include <QString>
#include <vector>

namespace compare_app::text {

// The help screen's number, two blanks and its name ("0  Unknown" when there is none).
QString GetHelpNumberAndNameOfSide(int aSide, int aReference);
// The right's number, two blanks and its name ("0  " when there is none).
QString GetRightNumberAndNameOfSide(int aSide, int aReference);
// The description of the main program's user event; "Unknown" when there is none.
QString GetMainProgramEventNameOfSide(int aSide, int aReference);

// The "Execution right" row of program aProgram's own properties (aRows) names the right the
// program's execution right refers to; the row is left as it stands where the side's rights
// are named by identifier, and for a right of a component.
void NameProgramExecutionRight(int aSide, int aProgram,
                               std::vector<records::TCompareProperty> &aRows);

} // namespace compare_app::text
