#include "compare_app/model/loading_arrays.h"

#include "model/capacities.h"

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
    // The merge program's tables always start from their defaults; a comparison's second
    // project keeps the program capacities raised to the first.
    ::model::InitGlobalTables(g_loadingArrays.CapacitiesRaised);
}

void RaiseCapacitiesToLoadedCounts()
{
    g_loadingArrays.CapacitiesRaised = true;
    ::model::RaiseProgramCapacitiesToLoadedCounts();
}

} // namespace compare_app::model
