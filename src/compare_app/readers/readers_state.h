#pragma once
// What the compare program's readers keep between the files they read: how the program files
// are read and which were read on demand, the component projects the sides use, the versions
// the sources declare and the lookups built while a side is read. One state for the readers,
// emptied part by part by the clear of the compared data.

#include "compare_app/readers/program_names.h"
#include "compare_app/readers/program_readers.h"
#include "compare_app/readers/reading_lookups.h"
#include "compare_app/readers/source_versions.h"

namespace compare_app::readers {

struct ReadersState
{
    ProgramReadingState programs;
    ComponentProjectsState components;
    CompareVersionState versions;
    ReadingLookupsState lookups;

    void reset() { *this = ReadersState {}; }
};

ReadersState &readersState();

} // namespace compare_app::readers
