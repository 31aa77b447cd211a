#include "compare_app/model/loading_arrays.h"

#include "compare_app/model/project_store.h"
#include "model/capacities.h"

namespace compare_app::model {

void InitGlobalTables()
{
    // The merge program's tables always start from their defaults; a comparison's second
    // project keeps the program capacities raised to the first.
    ::model::InitGlobalTables(compareStore().Arrays.CapacitiesRaised);
}

void RaiseCapacitiesToLoadedCounts()
{
    compareStore().Arrays.CapacitiesRaised = true;
    ::model::RaiseProgramCapacitiesToLoadedCounts();
}

} // namespace compare_app::model
