#pragma once
// Lookups the compare program makes while it reads a side, beside the merge program's (model's
// loaded_lookups, which it calls where they are the same): programs found by their ISN through
// a sorted index, the pass that turns the program ISNs of older sources into program numbers
// once the programs are read, a task found by its ISN in a stored side, and the program count
// that the load's progress is measured against.

#include "records/compare_records.h"

#include <QString>

#include <vector>

namespace compare_app::readers {

struct TProgramByISN
{
    int ISN = 0;
    int IndexToData = 0; // the row in the current Programs
};

struct TProgramsByISNArray
{
    bool Prepared = false;
    std::vector<TProgramByISN> ProgramsByISN; // sorted by ISN
};

struct ReadingLookupsState
{
    // Built on first use after the programs of a load are read; emptied before the next.
    TProgramsByISNArray ProgramsByISNIndex;
    // The programs of each side as their single-program lists name them, for the programs
    // read on demand, one at a time, while the rest of the side is stored.
    std::vector<records::TSinglePrg> LeftSinglePrograms;
    std::vector<records::TSinglePrg> RightSinglePrograms;
    // Program names come from the single-program lists (the programs are held without their
    // bodies and read one at a time).
    bool OnDemandNaming = false;
    // The program run was started with two files, and their comparison is not loaded yet.
    bool CommandLineDiffMode = false;
    bool ComparisonLoaded = false;
    // While the two files of a command-line run are compared, a task named by its ISN keeps the
    // ISN: the tasks are matched by their keys. The texts written after it (and any load of
    // whole projects) read numbers again.
    bool KeepISNKeys = false;
    // Both sides hold whole projects, not only the programs read on selection: a logic unit's
    // scope is then shown as a whole load's.
    bool WholeProjectsRead = false;

    void reset() { *this = ReadingLookupsState {}; }
};

// Empties the programs-by-ISN index: programs are about to be read.
void ClearProgramsByISNIndex();

// Builds the index over every row of the current Programs (row 0 and rows past the count
// included), sorted by ISN; Prepared once it holds a row.
void PrepareProgramsByISNArray();

// Binary search for the ISN in the sorted list: its position, or -1.
int FindProgramByISN(const std::vector<TProgramByISN> &aList, int aISN);

// The number of the program a reference names by its ISN while a side is read. The ISN itself
// in a command-line run before its comparison is loaded and while references are kept as
// keys; 0 for ISN 0. Program of the project (component 0): from the load slot's single-program
// list while a side's program is read on demand, else from the index (row 0 never); of a
// component: the Item_ID of the program item with that v10_ID of the components with that id,
// the last such component deciding. 0 when none.
int GetLoadedProgramIDByISN(int aISN, int aComponent);

// For sources before 13.10, whose references name programs by their ISN: every program
// reference of the current data (model, column and variable properties, calls and their
// arguments, subform controls and control properties) becomes the program's number, and a
// control's SourceTable property its data source's number. Newer sources are left alone.
void ResolveProgramISNReferences();

// A task's number by its ISN in the program of a stored side: its Task_No, 0 when none; the
// ISN itself while references are kept as keys or KeepISNKeys is set.
int GetTaskNumberByISN(int aSide, int aProgram, int aISN);

// A control of a form of a stored side's task by its id: its Item_ID; 0 for id 0.
int GetDisplayItemIDByV10ID(int aSide, int aProgram, int aTask, int aForm, int aID);

// The programs in the folder's Progs.xml (the last outline's Programs list that has any), plus
// one tenth of each 90: what the load's progress counts up to. 0 when there is no such file.
int EstimateProgramCountFromOutline(const QString &aSourceFolder);

} // namespace compare_app::readers
