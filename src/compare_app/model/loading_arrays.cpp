#include "compare_app/model/loading_arrays.h"

#include "model/capacities.h"
#include "model/loading/workspace.h"

#include <algorithm>

namespace compare_app::model {

namespace {

LoadingArraysState g_loadingArrays;

} // namespace

LoadingArraysState &loadingArraysState()
{
    return g_loadingArrays;
}

void InitGlobalTables()
{
    ::model::DataCapacities &capacities = ::model::loadingWorkspace().capacities;
    const ::model::DataCapacities raised = capacities;
    ::model::InitGlobalTables();
    if (!g_loadingArrays.CapacitiesRaised)
        return;
    // The merge program's tables always start from their defaults; a comparison's second
    // project keeps the program capacities raised to the first.
    capacities.Programs = raised.Programs;
    capacities.Tasks = raised.Tasks;
#define COMPARE_KEEP_RAISED(field, ...) capacities.field = raised.field;
    MODEL_PROGRAM_LOADED_ARRAYS(COMPARE_KEEP_RAISED)
#undef COMPARE_KEEP_RAISED
}

void RaiseCapacitiesToLoadedCounts()
{
    g_loadingArrays.CapacitiesRaised = true;
    ::model::LoadingWorkspace &state = ::model::loadingWorkspace();
    ::model::DataCapacities &c = state.capacities;
    const ::model::ProgramFillCounters &n = state.counters.programs;
    // The readers count programs from 1: the next program's number is one past the last.
    const int programs = n.CurrentProgramID - 1;
    if (programs > 0)
        c.Programs = programs + 1;
    if (n.CurrentTaskRow > 0)
        c.Tasks = n.CurrentTaskRow;
    const int eventArguments = c.EventArguments;
#define COMPARE_RAISE(field, ...) c.field = std::max(c.field, n.field);
    MODEL_PROGRAM_LOADED_ARRAYS(COMPARE_RAISE)
#undef COMPARE_RAISE
    // Events carry few arguments each; their capacity stays at its start.
    c.EventArguments = eventArguments;
}

} // namespace compare_app::model
