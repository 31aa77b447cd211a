#pragma once
// The capacities of the current-data arrays and the readers' fill counters: part of the loading
// workspace, seen only by the readers and loaders. The per-array fields come from the loaded
// arrays' lists (model/side_arrays.h).

#include "model/side_arrays.h"

#include <vector>

namespace model {

// The start size of each current array: a reserve hint, and the most rows that preparing
// keeps of an earlier load.
struct DataCapacities
{
#define MODEL_CAPACITY_FIELD(field, ...) int field = 0;
    MODEL_REPOSITORY_LOADED_ARRAYS(MODEL_CAPACITY_FIELD)
    MODEL_PROGRAM_LOADED_ARRAYS(MODEL_CAPACITY_FIELD)
#undef MODEL_CAPACITY_FIELD
    int Programs = 0;
    int Tasks = 0;
    // The menu reader's stack of open levels (FillCounters::menuLevelStack).
    int Menu_Level_Stack = 0;
};

#define MODEL_COUNTER_FIELD(field, ...) int field = 0;

// The program readers' position and fill counters, which preparing the program arrays
// sets back to 0.
struct ProgramFillCounters
{
    int CurrentProgramID = 0;
    int CurrentTaskID = 0;
    int CurrentTaskRow = 0; // the last row written in Tasks
    MODEL_PROGRAM_LOADED_ARRAYS(MODEL_COUNTER_FIELD)
};

// The readers' fill counter of each current array and the reading state that preparing the
// arrays resets. Whether a counter counts rows or holds the last row written is the
// reader's; cutting uses it as the array's cut rule says.
struct FillCounters
{
    MODEL_REPOSITORY_LOADED_ARRAYS(MODEL_COUNTER_FIELD)
    int modelPropertyNumber = 0;
    int modelSubPropertyNumber = 0;
    int Help = 0;
    int Rights = 0;
    int menuLevel = 0;
    int menuPreviousDepth = 0; // document depth of the entry read before, less 4
    std::vector<int> menuLevelStack;
    ProgramFillCounters programs;
};

#undef MODEL_COUNTER_FIELD

// The row at a reader's counter, created (with blank rows before it) when the array is
// shorter.
template<typename T> T &rowAt(std::vector<T> &rows, int row)
{
    const std::size_t at = std::size_t(row);
    if (row < int(rows.size()))
        return rows[at];
    // Readers mostly write the row just after the last: one row is added in place.
    if (at == rows.size())
        return rows.emplace_back();
    rows.resize(at + 1);
    return rows[at];
}

} // namespace model
