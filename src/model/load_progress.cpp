/*
 * Asks the progress hook whether a load goes on; without a hook it does.
 */
#include "model/load_progress.h"

namespace model {

LoadCourse ReportLoadProgress(const LoadProgress &aProgress)
{
    return aProgress && !aProgress() ? LoadCourse::Cancelled : LoadCourse::Continue;
}

} // namespace model
