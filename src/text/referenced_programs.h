#pragma once
// The programs that a loaded side refers to, by ISN: called programs, program literals in
// expressions, subforms and SelectProgram properties. The caller reads those programs' own
// source files for their names when the side has no usable program-header list.

#include "model/sides.h"
#include "records/compare_records.h"

#include <QList>
#include <QString>

#include <vector>

namespace text {

// The distinct ISNs (all above 0) of the program literals '{isn,component}'PROG of an
// expression text, in order of appearance.
QList<int> ExtractProgLiteralISNs(const QString &expression);

// Every distinct program ISN that the side refers to, in order of first reference; only
// ProgramISN of each row is filled.
std::vector<records::TProgramNameLookup> CollectReferencedProgramISNs(model::SideRef aSide);

} // namespace text
