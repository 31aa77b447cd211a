#pragma once
// What one comparison of two projects found, as one value: the compared repository lists, the
// program and task rows, the change counts, the details of the items the pages show, the index
// settings, the range lines and called program names of the programs shown, and the places of
// the changes that "Prev" and "Next" step through. The main window owns one and hands it (or the
// part it shows) to what it fills and shows; a new load replaces it whole.

#include "compare_app/compare/change_counts.h"
#include "compare_app/compare/change_records.h"
#include "compare_app/compare/comparison_lines.h"
#include "compare_app/compare/index_properties.h"
#include "compare_app/compare/program_comparison.h"
#include "compare_app/compare/repository_details.h"
#include "compare_app/compare/repository_lists.h"

namespace compare_app::compare {

struct ComparedProjects
{
    RepositoryLists lists;
    ProgramComparisonState programs;
    RepositoryChangeCounts counts;
    RepositoryDetailsState details;
    IndexPropertyLists indexProperties;
    ComparedTaskRanges taskRanges;
    CalledProgramNames calledPrograms;
    ChangeRecordsState changes;

    void reset() { *this = ComparedProjects {}; }
};

} // namespace compare_app::compare
