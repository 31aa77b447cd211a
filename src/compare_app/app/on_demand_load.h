// Loading two projects (or one project on both sides) without their programs, and reading a
// program when its row is chosen. A big project pair is compared quickly this way: only the
// repositories are read and compared at once, and each side's programs tree lists the programs
// from the programs outline and the program headers. A program's body is read into its side's
// slot the first time one of its rows is chosen; its tasks then appear below its row.
#pragma once

#include "compare_app/app/project_comparison.h"

#include <QString>

namespace compare_app::app {

// Clears what an earlier load left, reads the two project files for their source folders, loads
// the repositories of both sides but no program, compares them (with aCompare; without it the
// lists are filled unmarked, as one project shown on both sides is) and lists each side's
// programs, one row per program of the outline, none of them loaded. From then on the readers
// answer lookups of a program read alone from its side's stored slot. A side that does not
// load, or whose project is of a version that is not read, leaves nothing behind.
ProjectComparisonResult
LoadRepositoriesForOnDemand(const QString &aLeftProjectFile, const QString &aRightProjectFile,
                            const ProjectComparisonHooks &aHooks = {}, bool aCompare = true,
                            const foundation::CompareOptions &aOptions = {});

// Reads the program of row aRow of a side's program rows (0 left, 1 right) into that side's
// slot unless the row is marked loaded already; the program's rows are then marked loaded and
// its task rows are placed right after its program row, so the indexes of the rows up to the
// program row stay. Before any other program the side's main program is read into the slot,
// its rows left as they are until it is chosen itself. True when the program's rows were loaded
// now; false for a loaded program, a blank row, a row outside the list or a side that is not 0
// or 1.
bool LoadProgramOfRowOnDemand(compare_app::compare::ProgramComparisonState &aPrograms, int aSide,
                              int aRow);

// Whether the left and right rows stand for the same program or task: both program rows or
// both task rows, with one ISN.
bool RowsHoldTheSameProgram(const compare_app::compare::ProgramComparisonState &aPrograms,
                            int aLeftRow, int aRightRow);

// The row of the other side that stands for the same program or task as row aRow of side
// aSide (0 left, 1 right): its partner, which a plain press on the row compares it with while
// programs are read on selection. -1 when the other side has no such row (a program of one
// side only, or a task of a program the other side has not read yet).
int PartnerRowOnDemand(const compare_app::compare::ProgramComparisonState &aPrograms, int aSide,
                       int aRow);

// The partner of the program row of row aRow's program (the row itself for a program row);
// -1 when there is none.
int PartnerProgramRowOnDemand(const compare_app::compare::ProgramComparisonState &aPrograms,
                              int aSide, int aRow);

// Marks the left and right rows "C", the program pair they stand for having been found changed
// when it was compared on selection. Rows outside the lists are left alone.
void MarkOnDemandPairChanged(compare_app::compare::ProgramComparisonState &aPrograms, int aLeftRow,
                             int aRightRow);

// The programs counted as changed while they are compared on selection: the program rows (task
// 0) of the left list whose mark or shown mark is not empty.
int CountOnDemandChangedPrograms(const compare_app::compare::ProgramComparisonState &aPrograms);

} // namespace compare_app::app
