#pragma once
// The compare program's project store: every project it has loaded, one slot per project.
// Slot 0 holds the left project, slot 1 the right one and slot 10 + component id a component
// project; slots 2 to 9 stay empty. The readers never write a slot: they fill the current data
// (the model's), which the routines here move, copy or share into a slot and back.
//
// A slot is a handle to its side record. Sharing a slot (comparing a project with itself) makes
// two slots hold one record, so a row changed through one is seen through the other; the first
// store, clear or append into either slot gives that slot a record of its own.

#include "compare_app/model/loading_arrays.h"
#include "model/comp_data.h"
#include "model/sides.h"
#include "records/record_enums.h"

#include <QString>
#include <cstddef>
#include <memory>
#include <vector>

namespace compare_app::model {

using ::model::TComp_Data;

class CompDataSlots
{
public:
    std::size_t size() const { return m_slots.size(); }
    // Grows or cuts the store; new slots are empty records.
    void resize(std::size_t aCount);
    void clear() { m_slots.clear(); }
    // The slot's record, null outside the store.
    TComp_Data *find(int aSlot) const;
    // The slot's record for writing: a record shared with another slot is first copied, so the
    // other slot keeps what it held. Null outside the store.
    TComp_Data *writable(int aSlot);
    // The slot's record, replaced by an empty one when shared, keeping the slot's own number,
    // names, file and program headers: for a store that replaces every list anyway.
    TComp_Data *replaceable(int aSlot);
    // Makes aTarget hold aSource's record.
    void share(int aSource, int aTarget);
    bool shared(int aFirst, int aSecond) const;

private:
    std::vector<std::shared_ptr<TComp_Data>> m_slots;
};

struct CompareStore
{
    CompDataSlots CompData;
    // How the loading arrays are sized and how the project being read was opened; the clear of
    // the compared data resets it, a store reset leaves it.
    LoadingArraysState Arrays;

    void reset() { CompData.clear(); }
};

// The process's one compare store.
CompareStore &compareStore();

// Moves the current data into a slot, leaving the current arrays and index ranges empty while
// the current counters keep their values. Slot -1 appends a slot whose App_ID is its 1-based
// position and whose name and file are the given ones until the move replaces the name with the
// current project name; a non-empty project file replaces an existing slot's.
void StoreLoadedProjectIntoCompData(const QString &aName, const QString &aProjectFile, int aSlot);

// Empties the current repository and program arrays (the lookup lists, program index values,
// folders, outline and index ranges stay) and zeroes the main-program counts and parent tasks.
void ClearRepositoryArrays();

// Makes the current data an independent copy of slot aSlotNumber - 1 (a 1-based number) and
// builds the current index ranges over it. A number outside the store does nothing.
void RestoreCompDataSlot(int aSlotNumber);

// Makes slot aTarget share every list and value of slot aSource; a one-slot store grows to two.
// Nothing happens on an empty store or for a source outside it.
void CopyCompDataSlot(int aSource, int aTarget);

// Merges the program just read into a slot: appended after the slot's rows (aAppend), or
// replacing them. aCommandLineDiffMode: the compare of two program files from the command line.
void AppendLoadedDataToCompData(int aSlot, int aProgram, bool aAppend, bool aCommandLineDiffMode);

// Shifts the row indexes that the current rows of one operation kind hold into another list of
// their side: Select rows into Operations_Link, declaration rows into DBTables.
void RebaseOperationIndexes(records::TOperationType aKind, int aOffset);

// Builds the current index ranges (models, data sources, programs).
void BuildNewIndexes();

// Component project N lies in slot kFirstComponentSlot + N.
constexpr int kFirstComponentSlot = 10;

// The side in a slot as the shared lookups read it, its component projects resolved to their
// slots: no rows for a slot outside the store, the current data for a negative slot.
::model::SideRef CompareSide(int aSlot);
// The side of component project N.
::model::SideRef CompareComponentSide(int aComponentId);

// The number in its component project (Item_ISN_In_Project) of the first item of slot aSide
// whose Component_ID is the component, whose kind letter is aItemType (exactly) and whose
// v10_ID is the key; 0 when none matches or the slot is outside the store. Its data lies in
// slot component + 10.
int GetComponentItemID(int aSide, int aComponent, const QString &aItemType, int aKey);

// The Component_ID of the first component of slot aSide whose v10_ID is the key; 0 when none
// matches or the slot is outside the store.
int GetComponentIDByV10ID(int aSide, int aKey);

} // namespace compare_app::model
