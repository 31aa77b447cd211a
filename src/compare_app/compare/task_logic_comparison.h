#pragma once
// The compare program's comparison of a task's data view (the Record Main unit) and of its
// logic (every other unit), the lines of each side built by the logic-line texts. Lines are
// keyed by their ISN with "Compare by ISN" (cbCompareWithISN), else by what they show, and the
// diff runs over the CRC-32 of each key; paired lines are tested item by item, and Call Task,
// Invoke and Raise Event lines that are otherwise equal also by their arguments. The left lines
// are read in the left side and the right ones in the right side.

#include "compare_app/compare/project_sides.h"
#include "foundation/compare_options.h"
#include "records/compare_records.h"

#include <QStringList>

#include <vector>

namespace compare_app::compare {

// The key text of every data-view line of a side, before hashing.
QStringList BuildDataViewCompareKeys(const ProjectSideRef &aSide,
                                     const std::vector<records::TCodeView_Logic> &aLines,
                                     bool aByISN);
// The key text of every logic line of a side, before hashing.
QStringList BuildLogicCompareKeys(const ProjectSideRef &aSide,
                                  const std::vector<records::TCodeView_Logic> &aLines, bool aByISN);

// Marks and realigns the two data views; true when they differ. With aCheckOnly the answer may
// come before the lists are aligned, and they are then left as they were.
bool CompareTaskDataView(std::vector<records::TCodeView_Logic> &aLeft,
                         std::vector<records::TCodeView_Logic> &aRight,
                         const foundation::CompareOptions &aOptions, bool aCheckOnly,
                         const ::compare::ComparedSides &aSides);
// The same for the logic; a filler line takes the level of the line opposite it. Two empty
// lists give false and stay as they are.
bool CompareTaskLogic(std::vector<records::TCodeView_Logic> &aLeft,
                      std::vector<records::TCodeView_Logic> &aRight,
                      const foundation::CompareOptions &aOptions, bool aCheckOnly,
                      const ::compare::ComparedSides &aSides);

} // namespace compare_app::compare
