#pragma once
// The program-name lookup of a loaded side (number, ISN, name, task type, last update and
// public name of every program of its outline), read from the project's Progs.xml and
// ProgramHeaders.xml, and from the programs' own files where the headers are missing or out of
// step with the outline. Both programs build it; each chooses the folder and keeps the list in
// its own slot.

#include "model/program_lists.h"
#include "model/sides.h"
#include "records/compare_records.h"

#include <QString>

#include <vector>

namespace text {

struct ProgramNameLookupOptions
{
    // A header's entry takes the header's position as its ProgramID; otherwise the entry keeps
    // its position in the outline.
    bool headerPositions = false;
};

// The lookup of the source folder aFolder: one entry more than the outline's programs (entry 0
// stays empty), the outline's programs with an id above 0 numbered from 1, each named from the
// first header with its ISN. When ProgramHeaders.xml is missing or lists another number of
// programs than the outline, the programs aSide refers to are read from their own
// "Prg_<ISN>.xml" for what the headers left empty (name and public name): a header's values are
// never wiped, and a program file that is missing leaves its entry as it was. aHeaders receives
// the headers read.
std::vector<records::TProgramNameLookup>
ReadProgramNameLookups(model::SideRef aSide, const QString &aFolder,
                       std::vector<model::TProgramHeaders> &aHeaders,
                       const ProgramNameLookupOptions &aOptions = {});

} // namespace text
