// The lookup of the kept inputs' first task elements that the merge engine reads.
#pragma once

#include "merge/merge_run_state.h"
#include "merge/result_lines.h"
#include "output/merged_source_writer.h"
#include "output/program_file_writer.h"

#include <functional>

namespace output {

// The first program task element of each side's kept input document (Left the source branch,
// Right the target branch, Base the ancestor); an empty node when that input is not kept. The
// merge engine's lookup for Result lines whose side line has no element of its own.
merge::FirstTaskNodeFn FirstTaskNodeOfKeptInputs();

} // namespace output
