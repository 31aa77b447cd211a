#pragma once
// Index ranges of the current data: for each program and task, each data source with its
// columns and keys, and each model, the first and last row of its entries in every flat array
// that holds them. Built after a program, a component project or a repository has been read,
// before the current data is stored into a slot; the lists are indexed by the owner's id.
//
// Every builder walks an array once, in order, and expects its rows grouped by owner as the
// readers append them; an owner whose rows form more than one run keeps the bounds of its
// last run. A row whose owner has no entry in the list being filled (a program id beyond the
// program list, a task, column or key id beyond its owner's list where that list is not grown)
// is recorded nowhere: no other owner's bounds change and no list grows for it.

#include "model/comp_data.h"

#include <cstddef>
#include <span>

namespace model {

// The owner of a row of an array bounded per program and task.
struct RowOwner
{
    int Program_ID = 0;
    int Task_ID = 0;
};

// One pair of the program and task index records together with the flat array it bounds.
struct ProgramChildArray
{
    // The array's name, which its pair carries before _Index_Start and _Index_Stop.
    const char *name;
    int TNewIndex::*programStart;
    int TNewIndex::*programStop;
    int TNewTaskIndex::*taskStart;
    int TNewTaskIndex::*taskStop;
    // The array's rows seen through their owner fields. Null for the Literals_VAR entry of the
    // 43, which bounds no array there; Literals_var is walked among the superset arrays.
    std::size_t (*rowCount)(const TComp_Data &data);
    RowOwner (*rowOwner)(const TComp_Data &data, std::size_t row);
    // Appends a row of the given owner (fixtures fill the arrays through it).
    void (*appendRow)(TComp_Data &data, RowOwner owner);
};

// The 43 pairs of a program's record in their fixed order, which is also the order in which
// the arrays are walked.
std::span<const ProgramChildArray> ProgramChildArrays();

// Builds the model, table and program lists of the current data, in that order.
void BuildNewIndexes();

// NewIndexes: one entry per row of Programs, each with one Tasks_Details entry per task id.
// Starts from a new list, so a list that a slot still holds is never changed.
void BuildNewIndexPrograms();

// NewIndexes_Tables: one entry per row of Tables, with per-column and per-key lists.
void BuildNewIndexTables();

// NewIndexes_Models: one entry per row of Models; a single unassigned entry when there is
// no model.
void BuildNewIndexModels();

} // namespace model
