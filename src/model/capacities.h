#pragma once
// Capacities of the current-data arrays, the preparation of the arrays before a source is
// read and their cutting afterwards, and the property-type groups of the display styles. The
// capacities and fill counters themselves are part of the loading workspace
// (model/loading/fill_counters.h).
//
// A capacity is a hint: preparing an array reserves room for its rows but never creates
// rows. Readers create a row when they first write it (rowAt), and cutting sets each array
// to the number of rows its reader counted, which may add one trailing blank row where the
// reader's counter holds the last row written.

#include "model/side_arrays.h"

#include <QString>
#include <QtGlobal>

namespace model {

// Rows reserved at most for one array when it is prepared; larger capacities are left to
// the array's own growth, so that preparing a whole project does not commit memory for
// rows that a project may never have.
inline constexpr int kReserveCeiling = 256;

// Sets the capacities, and builds the property-type groups of the display styles. With
// aKeepProgramCapacities the program arrays' capacities keep the values they hold (raised to an
// earlier project's counts).
void InitGlobalTables(bool aKeepProgramCapacities = false);

// Raises the program arrays' capacities to the readers' counts of the project just read: the
// programs to their count + 1 and the tasks to their count whenever there are any, every other
// program array to its count when that is larger; the event arguments stay.
void RaiseProgramCapacitiesToLoadedCounts();

// The number the next program read takes; the readers number programs from 1 in reading order.
int NextProgramNumber();
void SetNextProgramNumber(int aNumber);

// Sets every capacity to its value for single-program loads.
void SetProgramLoadCapacities();

// The TypeID of a control kind within the group of a display-style number; 0 when the style
// number has no group or the group has no such kind (compared exactly).
int GetPropertyTypeID(quint8 styleNumber, const QString &typeName);

// Each preparation sizes its arrays (and starts their fill counters again); each cut sets
// them to the rows read, as the arrays' lists in model/side_arrays.h say.
void ResetComponentArrays();
void ResetModelArrays();
void ResetTableArrays();
void ResetHelpArrays();
void ResetMenuArrays();
void TrimMenuArrays();
void PresizeProgramArrays();
void TrimProgramArrays();
// Cuts the repository arrays of one preparation to their fill counters.
void CutRepositoryArrays(ArrayPreparation preparation);

} // namespace model
