// The merge run's writer: the merged-source writer bound to the request of the run, for the
// hook through which the merge engine writes (merge::MergeRunContext::SaveMergedOutput).
#pragma once

#include "merge/result_lines.h"
#include "output/merged_source_writer.h"
#include "output/program_file_writer.h"

#include <functional>

namespace output {

// The kind of file the run merges, from the merge run's input-kind flags.
TMergedFileKind MergedFileKindOfRun();

// The first program task element of each side's kept input document (Left the source branch,
// Right the target branch, Base the ancestor); an empty node when that input is not kept. The
// merge engine's lookup for Result lines whose side line has no element of its own.
merge::FirstTaskNodeFn FirstTaskNodeOfKeptInputs();

// Writes with SaveMergedXMLToFile. An empty Kind is taken from the run's input-kind flags; a
// program file gets the program-file writer with aProgramFile (the defaults when null).
std::function<bool()> BindMergedOutputWriter(TMergedWriteRequest aRequest,
                                             const TProgramFileServices *aProgramFile = nullptr);

} // namespace output
