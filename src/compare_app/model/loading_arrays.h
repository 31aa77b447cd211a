#pragma once
// The sizing of the loading arrays for the compare program: the merge program's capacities,
// preparation and cuts (model/capacities.h), with what the compare program adds. When two
// projects are compared, the program arrays' capacities are raised to the first project's
// counts before the second is read, and the raised values stay for every later whole-project
// load until the loaded data is cleared.

namespace compare_app::model {

struct LoadingArraysState
{
    // The capacities hold values raised to a loaded project's counts.
    bool CapacitiesRaised = false;
    // The project being read was opened through its project file.
    bool ProjectFileImport = false;

    void reset() { *this = LoadingArraysState {}; }
};

// The start-up tables and capacities of a whole-project load; the program arrays' capacities
// keep their raised values while CapacitiesRaised is set.
void InitGlobalTables();

// Sets CapacitiesRaised and raises the program arrays' capacities to the readers' counts of the
// project just read: the programs to their count + 1 and the tasks to their count whenever
// there are any, every other program array to its count when that is larger (the event
// arguments are never raised).
void RaiseCapacitiesToLoadedCounts();

} // namespace compare_app::model
