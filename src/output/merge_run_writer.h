// The merge run's write: the request of the merged-source writer completed from what the run
// merged, and the lookup of the kept inputs' first task elements that the engine reads.
#pragma once

#include "merge/merge_run_state.h"
#include "merge/result_lines.h"
#include "output/merged_source_writer.h"
#include "output/program_file_writer.h"

#include <functional>

namespace output {

// The kind of file the run merges, from the merge run's input-kind flags.
TMergedFileKind MergedFileKindOfRun(const merge::TInputKindFlags &aLoaded);

// The first program task element of each side's kept input document (Left the source branch,
// Right the target branch, Base the ancestor); an empty node when that input is not kept. The
// merge engine's lookup for Result lines whose side line has no element of its own.
merge::FirstTaskNodeFn FirstTaskNodeOfKeptInputs();

// The request for SaveMergedXMLToFile: an empty Kind is taken from the run's input-kind flags;
// a program file gets the program-file writer with aProgramFile (the defaults when null).
TMergedWriteRequest CompleteRunWriteRequest(TMergedWriteRequest aRequest,
                                            const merge::TInputKindFlags &aLoaded,
                                            const TProgramFileServices *aProgramFile = nullptr);

} // namespace output
