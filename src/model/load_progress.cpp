#include "model/load_progress.h"

#include "model/loading/workspace.h"

namespace model {

bool ReportLoadProgress(const LoadProgress &aProgress)
{
    LoadState &load = loadingWorkspace().load;
    if (aProgress && !aProgress())
        load.LoadAborted = 1;
    return load.LoadAborted != 1;
}

} // namespace model
