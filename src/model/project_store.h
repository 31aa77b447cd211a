#pragma once
// The project store: every loaded project side in one array of slots, with the parsed inputs
// that rows point into. This is the one face of the model that the layers above it see; it
// includes nothing but the records and the side vocabulary, and takes the sides as slot
// numbers or TComp_Data values.
//
// Slots of the merge program: 300 source branch, 301 target branch, 302 common ancestor,
// 310 + Component_ID a component project. A repository comparison reads the ancestor and a branch
// where they stand, so no slot holds a working copy of a side. A negative slot means the current
// data, the side that the readers are filling (or filled last).
//
// The readers' own state (counters, reading positions, capacities, load flags) is the loading
// workspace of model/loading/, which no layer above the model includes.

#include "model/comp_data.h"
#include "model/sides.h"

#include <QString>
#include <array>
#include <memory>
#include <stdexcept>
#include <vector>

namespace pugi {
class xml_document;
}

namespace model {

// The former name of Side, still used by the writer and the merge session.
using SourceSide = Side;

// A parsed input kept alive for the writing of the merged output, with its source version.
struct KeptDocument
{
    std::shared_ptr<pugi::xml_document> document;
    QString version;
};

// The source folder of one branch's project, set by the shell before loading.
struct TProjectInfo
{
    QString SourceFolder;
};

// The slots of the store, numbered as above. A slot's record is made when the slot is first
// reached: a run uses a handful of the slots, and making every one at the start touched a
// megabyte of memory before the first file was read.
class SideSlots
{
public:
    std::size_t size() const { return m_slots.size(); }
    bool empty() const { return m_slots.empty(); }
    void resize(std::size_t aCount) { m_slots.resize(aCount); }
    void clear() { m_slots.clear(); }
    TComp_Data &operator[](std::size_t aSlot) const { return reach(aSlot); }
    TComp_Data &at(std::size_t aSlot) const
    {
        if (aSlot >= m_slots.size())
            throw std::out_of_range("no such side slot");
        return reach(aSlot);
    }
    TComp_Data &back() const { return reach(m_slots.size() - 1); }
    TComp_Data &emplace_back()
    {
        m_slots.push_back(std::make_unique<TComp_Data>());
        return *m_slots.back();
    }

private:
    TComp_Data &reach(std::size_t aSlot) const
    {
        std::unique_ptr<TComp_Data> &slot = m_slots[aSlot];
        if (!slot)
            slot = std::make_unique<TComp_Data>();
        return *slot;
    }
    // Made on first reach even through a const store: an unmade slot reads as an empty one.
    mutable std::vector<std::unique_ptr<TComp_Data>> m_slots;
};

struct ProjectStore
{
    SideSlots Comp_Data;
    std::vector<TApp_File> App_Files; // component projects kept in the settings
    // The merge inputs kept for the writer, indexed by Side. Kept documents are held per side
    // rather than by the order of loading, so an input that fails never moves another side's
    // document into its place.
    std::array<KeptDocument, 3> keptDocuments;
    // Every document read into the current data or a slot: rows hold node handles into them,
    // so they live until the store is emptied.
    std::vector<std::shared_ptr<pugi::xml_document>> readDocuments;
    // The views' single-program lists, left and right. The merge program never adds rows to
    // them, so the file-number lookup of a program finds nothing there.
    std::array<std::vector<TSinglePrg>, 2> singleProgramLists;
    // The source folders of the source and the target branch's projects.
    TProjectInfo SourceProjectInfo;
    TProjectInfo TargetProjectInfo;
    // On while component projects' data are loaded into their slots.
    bool componentDataLoaded = false;
    // Matching component items by their platform ids rather than by position.
    bool matchComponentItemsByV10ID = false;

    void reset();
};

// The process's one store.
ProjectStore &projectStore();

// Empties the store and the loading workspace: what the clear-all routine and every test
// start from.
void ResetModel();

// The side of a slot: the current data for a negative slot, null beyond the store.
TComp_Data *sideData(int slot);

// Empties the arrays of the slot and zeroes its main-program counts and parent-task set;
// names, files, index ranges and comparison rows stay.
void ClearSideData(int slot);

// Which arrays ClearSideArrays empties.
enum class SideClear { EveryArray, KeepProgramIndexValues };

// ClearSideData over a side record wherever it is held.
void ClearSideArrays(TComp_Data &side, SideClear which);

} // namespace model
