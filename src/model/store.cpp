#include "model/store.h"

#include "model/loading/workspace.h"
#include "model/side_arrays.h"

#include <utility>

namespace model {

namespace {

ProjectStore g_projectStore;

// Calls f(a.X, b.X) for every array of the side-array list, in field order.
template<typename A, typename B, typename F> void forEachMovedArray(A &a, B &b, F &&f)
{
#define MODEL_MOVE_ONE(field, rule) f(a.field, b.field);
    MODEL_SIDE_ARRAYS(MODEL_MOVE_ONE)
    MODEL_SUPERSET_SIDE_ARRAYS(MODEL_MOVE_ONE)
#undef MODEL_MOVE_ONE
}

template<typename T> void takeArray(std::vector<T> &to, std::vector<T> &from)
{
    to = std::exchange(from, std::vector<T> {});
    // A reader's array grew a row at a time and may have room for as many rows again; the side
    // keeps it for the whole merge, so it keeps only its rows.
    to.shrink_to_fit();
}

template<typename T> void takeArray(ArrayHandle<T> &to, ArrayHandle<T> &from)
{
    to = std::exchange(from, ArrayHandle<T> {});
}

template<typename T> void copyArray(std::vector<T> &to, const std::vector<T> &from)
{
    to = from;
}

template<typename T> void copyArray(ArrayHandle<T> &to, const ArrayHandle<T> &from)
{
    to = from.clone();
}

template<typename T> void emptyArray(std::vector<T> &rows)
{
    std::vector<T>().swap(rows);
}

template<typename T> void emptyArray(ArrayHandle<T> &rows)
{
    rows.release();
}

// Stores one array of a program read on demand into its slot, as the array's rule says.
template<ProgramStoreRule Rule, typename A> void storeProgramArray(A &slotRows, A &currentRows)
{
    if constexpr (Rule == ProgramStoreRule::Program) {
        // The program row is the last one read; element 0 of the slot's programs stays
        // empty. With no program read there is no row to add.
        if (currentRows.empty())
            return;
        slotRows.resize(slotRows.empty() ? 2 : slotRows.size() + 1);
        slotRows.back() = std::move(currentRows.back());
        emptyArray(currentRows);
    } else if constexpr (Rule == ProgramStoreRule::Replaced) {
        takeArray(slotRows, currentRows);
    } else if constexpr (Rule == ProgramStoreRule::Appended) {
        // Rows of every program stored into the slot stay, in the order stored.
        slotRows.insert(slotRows.end(), std::make_move_iterator(currentRows.begin()),
                        std::make_move_iterator(currentRows.end()));
        emptyArray(currentRows);
    } else if constexpr (Rule == ProgramStoreRule::Dropped) {
        emptyArray(currentRows);
    } else if constexpr (Rule == ProgramStoreRule::Shared) {
        // Shared, not copied: the slot and the current data hold the same lookup list.
        slotRows = currentRows.share();
    }
}

void copyStoredScalars(TComp_Data &to, const TComp_Data &from)
{
    to.StartIndexLength = from.StartIndexLength;
    to.GlobalIndex = from.GlobalIndex;
    to.MAIN_PRG_DSPS = from.MAIN_PRG_DSPS;
    to.MAIN_PRG_VARS = from.MAIN_PRG_VARS;
    to.Main_Prg_Events = from.Main_Prg_Events;
    to.ProjectName = from.ProjectName;
    to.UpTasks_Set = from.UpTasks_Set;
    to.UniPaaS2 = from.UniPaaS2;
    to.SelectVirtualTotal = from.SelectVirtualTotal;
    to.SelectRealTotal = from.SelectRealTotal;
}

} // namespace

void ProjectStore::reset()
{
    // The component projects are the user's settings, not merge data: emptying the store for
    // the next merge keeps them, or saving the settings afterwards would store an empty list.
    std::vector<TApp_File> componentProjects = std::move(App_Files);
    *this = ProjectStore {};
    App_Files = std::move(componentProjects);
}

ProjectStore &projectStore()
{
    return g_projectStore;
}

void ResetModel()
{
    projectStore().reset();
    loadingWorkspace().reset();
}

TComp_Data *sideData(int slot)
{
    if (slot < 0)
        return &loadingWorkspace().current;
    SideSlots &store = projectStore().Comp_Data;
    if (std::size_t(slot) >= store.size())
        return nullptr;
    return &store[std::size_t(slot)];
}

void StoreParsedSourcesToSide(const QString &projectName, const QString &projectFile, int slot)
{
    SideSlots &store = projectStore().Comp_Data;
    if (slot < -1)
        return;
    if (slot == -1) {
        store.emplace_back();
        slot = int(store.size()) - 1;
        store.back().App_ID = int(store.size());
        store.back().ProjectName = projectName;
        store.back().ProjectFile = projectFile;
    }
    if (std::size_t(slot) >= store.size())
        store.resize(std::size_t(slot) + 10);

    MoveCurrentDataIntoSide(store[std::size_t(slot)], projectFile);
}

void MoveCurrentDataIntoSide(TComp_Data &side, const QString &projectFile)
{
    TComp_Data &current = loadingWorkspace().current;
    if (!projectFile.isEmpty())
        side.ProjectFile = projectFile;
    forEachMovedArray(side, current, [](auto &to, auto &from) { takeArray(to, from); });
#define MODEL_TAKE_RANGES(field) takeArray(side.field, current.field);
    MODEL_SIDE_INDEX_RANGES(MODEL_TAKE_RANGES)
#undef MODEL_TAKE_RANGES
    copyStoredScalars(side, current);
    // The side's rows are complete: what they share of their texts they keep.
    loadingWorkspace().releaseSharedTexts();
}

void CopyCurrentDataFromSide(const TComp_Data &side)
{
    TComp_Data &current = loadingWorkspace().current;
    forEachMovedArray(current, side, [](auto &to, const auto &from) { copyArray(to, from); });
    current.MAIN_PRG_DSPS = side.MAIN_PRG_DSPS;
    current.MAIN_PRG_VARS = side.MAIN_PRG_VARS;
    current.Main_Prg_Events = side.Main_Prg_Events;
    current.ProjectName = side.ProjectName;
    current.UpTasks_Set = side.UpTasks_Set;
    current.UniPaaS2 = side.UniPaaS2;
    current.SelectVirtualTotal = side.SelectVirtualTotal;
    current.SelectRealTotal = side.SelectRealTotal;
}

void ClearSideData(int slot)
{
    TComp_Data *side = sideData(slot);
    if (side == nullptr)
        return;
    ClearSideArrays(*side, SideClear::EveryArray);
}

void ClearSideArrays(TComp_Data &side, SideClear which)
{
    // The program index values stay only where the caller asks: the compare program's clear
    // keeps them, as it keeps the rest of what it does not name.
    std::vector<TProgIDX> keptProgramIndex;
    if (which == SideClear::KeepProgramIndexValues)
        keptProgramIndex = std::move(side.ProgIDX_Values);
    forEachMovedArray(side, side, [](auto &rows, auto &) { emptyArray(rows); });
    if (which == SideClear::KeepProgramIndexValues)
        side.ProgIDX_Values = std::move(keptProgramIndex);
    side.MAIN_PRG_DSPS = 0;
    side.MAIN_PRG_VARS = 0;
    side.Main_Prg_Events = 0;
    side.UpTasks_Set.reset();
}

void StoreLoadedProgramToSide(int slot, bool commandLineRun)
{
    SideSlots &store = projectStore().Comp_Data;
    if (slot < 0)
        return;
    if (std::size_t(slot) >= store.size())
        store.resize(std::size_t(slot) + 10);
    TComp_Data &side = store[std::size_t(slot)];
    TComp_Data &current = loadingWorkspace().current;

#define MODEL_STORE_ONE(field, rule)                                                               \
    storeProgramArray<ProgramStoreRule::rule>(side.field, current.field);
    MODEL_SIDE_ARRAYS(MODEL_STORE_ONE)
    MODEL_SUPERSET_SIDE_ARRAYS(MODEL_STORE_ONE)
#undef MODEL_STORE_ONE

    if (commandLineRun) {
#define MODEL_TAKE_RANGES(field) takeArray(side.field, current.field);
        MODEL_SIDE_INDEX_RANGES(MODEL_TAKE_RANGES)
#undef MODEL_TAKE_RANGES
    }

    side.StartIndexLength = current.StartIndexLength;
    side.GlobalIndex = current.GlobalIndex;
    side.MAIN_PRG_DSPS = current.MAIN_PRG_DSPS;
    side.MAIN_PRG_VARS = current.MAIN_PRG_VARS;
    side.Main_Prg_Events = current.Main_Prg_Events;
}

} // namespace model
