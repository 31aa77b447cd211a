#pragma once
// Moving what the readers loaded into the store: the loaders call these once the current data
// holds a whole project or one program read on demand.

#include "model/project_store.h"

#include <QString>

namespace model {

// Moves the current data into the slot (no row is copied) and leaves the current arrays
// empty; the current scalar values keep their values. Slot -1 appends a slot whose App_ID
// is its 1-based position. A slot beyond the end grows the store to slot + 10 slots.
void StoreParsedSourcesToSide(const QString &projectName, const QString &projectFile, int slot);

// Steps of StoreParsedSourcesToSide that any store of sides shares: moves the current arrays
// and index ranges into the side and copies the current scalar values; a non-empty project
// file replaces the side's.
void MoveCurrentDataIntoSide(TComp_Data &side, const QString &projectFile);

// Makes the current arrays independent copies of the side's (index ranges excepted: they are
// built again over the copies) and takes the side's main-program counts, project name,
// parent-task set, version flag and Select totals.
void CopyCurrentDataFromSide(const TComp_Data &side);

// Stores the program just read into a slot that may already hold a project: the program row
// is appended to the slot's programs, its child rows replace the slot's (user events are
// appended), and the slot shares the current lookup lists. The current index ranges move to
// the slot only in a command-line run.
void StoreLoadedProgramToSide(int slot, bool commandLineRun);

} // namespace model
