#include "compare_app/model/project_store.h"

#include "model/index_builders.h"
#include "model/project_store.h"
#include "model/side_arrays.h"
#include "model/store.h"
#include "text/side_addressing.h"

#include <string_view>
#include <utility>

namespace compare_app::model {

namespace {

CompareStore g_compareStore;

TComp_Data &currentData()
{
    return *::model::sideData(-1);
}

// A slot's own values, which a new record for the slot keeps.
void keepSlotValues(TComp_Data &to, const TComp_Data &from)
{
    to.App_ID = from.App_ID;
    to.ProjectName = from.ProjectName;
    to.ProjectFile = from.ProjectFile;
    to.ProgramHeaders = from.ProgramHeaders;
    to.MAIN_PRG_DSPS = from.MAIN_PRG_DSPS;
    to.MAIN_PRG_VARS = from.MAIN_PRG_VARS;
    to.MainProgramNotRead = from.MainProgramNotRead;
    to.Main_Prg_Events = from.Main_Prg_Events;
    to.UpTasks_Set = from.UpTasks_Set;
    to.UniPaaS2 = from.UniPaaS2;
    to.SelectVirtualTotal = from.SelectVirtualTotal;
    to.SelectRealTotal = from.SelectRealTotal;
}

template<typename T> void emptyList(std::vector<T> &rows)
{
    std::vector<T>().swap(rows);
}
template<typename T> void emptyList(records::ArrayHandle<T> &rows)
{
    rows.release();
}

template<typename T> void moveList(std::vector<T> &to, std::vector<T> &from)
{
    to = std::exchange(from, std::vector<T> {});
}
template<typename T> void moveList(records::ArrayHandle<T> &to, records::ArrayHandle<T> &from)
{
    to = std::exchange(from, records::ArrayHandle<T> {});
}

template<typename T> void appendList(std::vector<T> &to, std::vector<T> &from)
{
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
    emptyList(from);
}
template<typename T> void appendList(records::ArrayHandle<T> &to, records::ArrayHandle<T> &from)
{
    appendList(to.rows(), from.rows());
    from.release();
}

// A plain list cannot be held twice: the slot takes a copy and the current data keeps its own.
template<typename T> void shareList(std::vector<T> &to, const std::vector<T> &from)
{
    to = from;
}
template<typename T>
void shareList(records::ArrayHandle<T> &to, const records::ArrayHandle<T> &from)
{
    to = from.share();
}

// What merging a program read on demand does with each list of a slot.
enum class AppendRule {
    Kept, // a repository list: left alone
    ProgramRow, // the program row (step 1)
    ByMode, // appended after the slot's rows, or replacing them
    Appended, // appended in both modes
    Dropped, // the current list is emptied, nothing stored
    Shared, // the slot holds the current list, which the current data keeps too
    Moved, // the slot's list becomes the current one, which is emptied; see appendOneList
};

// The merge program's store rule of a list, with the lists that the compare program treats
// otherwise: the outline and project properties are shared, aliases and folders moved.
constexpr AppendRule appendRuleOf(std::string_view aField, ::model::ProgramStoreRule aRule)
{
    if (aField == "Progs" || aField == "ProjectProperties")
        return AppendRule::Shared;
    if (aField == "Aliases" || aField.starts_with("gFolders"))
        return AppendRule::Moved;
    switch (aRule) {
    case ::model::ProgramStoreRule::Kept:
        return AppendRule::Kept;
    case ::model::ProgramStoreRule::Program:
        return AppendRule::ProgramRow;
    case ::model::ProgramStoreRule::Replaced:
        return AppendRule::ByMode;
    case ::model::ProgramStoreRule::Appended:
        return AppendRule::Appended;
    case ::model::ProgramStoreRule::Dropped:
        return AppendRule::Dropped;
    case ::model::ProgramStoreRule::Shared:
        return AppendRule::Shared;
    }
    return AppendRule::Kept;
}

template<AppendRule Rule, typename L>
void appendOneList(L &aSlotRows, L &aCurrentRows, bool aAppend)
{
    if constexpr (Rule == AppendRule::ByMode) {
        if (aAppend)
            appendList(aSlotRows, aCurrentRows);
        else
            moveList(aSlotRows, aCurrentRows);
    } else if constexpr (Rule == AppendRule::Appended) {
        appendList(aSlotRows, aCurrentRows);
    } else if constexpr (Rule == AppendRule::Dropped) {
        emptyList(aCurrentRows);
    } else if constexpr (Rule == AppendRule::Shared) {
        shareList(aSlotRows, aCurrentRows);
    } else if constexpr (Rule == AppendRule::Moved) {
        // A program file holds no folder list and no alias: a program read on demand brings
        // none, and would otherwise leave the side without the folders its repositories were
        // read with, so that their details named no folder from then on. A list the read did
        // bring (the components' folders, read again with each program) replaces the side's.
        if (!aCurrentRows.empty())
            moveList(aSlotRows, aCurrentRows);
    }
    // Kept and ProgramRow: nothing here.
}

// The lists that outlive a clear of the current repositories: the program index values, the
// lookup lists, the outline, the project properties, the aliases and the folders.
constexpr bool outlivesRepositoryClear(std::string_view aField)
{
    return aField == "ProgIDX_Values" || aField == "Display_Items_Tree_Controls"
        || aField.starts_with("g") || aField == "Progs" || aField == "ProjectProperties"
        || aField == "Aliases";
}

} // namespace

void CompDataSlots::resize(std::size_t aCount)
{
    const std::size_t old = m_slots.size();
    m_slots.resize(aCount);
    for (std::size_t i = old; i < aCount; ++i)
        m_slots[i] = std::make_shared<TComp_Data>();
}

TComp_Data *CompDataSlots::find(int aSlot) const
{
    if (aSlot < 0 || std::size_t(aSlot) >= m_slots.size())
        return nullptr;
    return m_slots[std::size_t(aSlot)].get();
}

TComp_Data *CompDataSlots::writable(int aSlot)
{
    if (!find(aSlot))
        return nullptr;
    std::shared_ptr<TComp_Data> &slot = m_slots[std::size_t(aSlot)];
    if (slot.use_count() > 1) {
        auto own = std::make_shared<TComp_Data>(*slot);
        // The record's copy still holds the shared lookup lists and index ranges: its own
        // copies of them, so that the other slot keeps what it has.
        own->Display_Items_Tree_Controls = slot->Display_Items_Tree_Controls.clone();
        own->gVirtualAttributesList = slot->gVirtualAttributesList.clone();
        own->gVirtualFieldTypeList = slot->gVirtualFieldTypeList.clone();
        own->gCommentsList = slot->gCommentsList.clone();
        own->gChangedNamesList = slot->gChangedNamesList.clone();
        own->gBreakLevelList = slot->gBreakLevelList.clone();
        own->NewIndexes = slot->NewIndexes.clone();
        own->NewIndexes_Tables = slot->NewIndexes_Tables.clone();
        own->NewIndexes_Models = slot->NewIndexes_Models.clone();
        slot = std::move(own);
    }
    return slot.get();
}

TComp_Data *CompDataSlots::replaceable(int aSlot)
{
    if (!find(aSlot))
        return nullptr;
    std::shared_ptr<TComp_Data> &slot = m_slots[std::size_t(aSlot)];
    if (slot.use_count() > 1) {
        auto own = std::make_shared<TComp_Data>();
        keepSlotValues(*own, *slot);
        slot = std::move(own);
    }
    return slot.get();
}

void CompDataSlots::share(int aSource, int aTarget)
{
    if (!find(aSource) || !find(aTarget))
        return;
    m_slots[std::size_t(aTarget)] = m_slots[std::size_t(aSource)];
}

bool CompDataSlots::shared(int aFirst, int aSecond) const
{
    const TComp_Data *first = find(aFirst);
    return first != nullptr && first == find(aSecond);
}

CompareStore &compareStore()
{
    return g_compareStore;
}

void StoreLoadedProjectIntoCompData(const QString &aName, const QString &aProjectFile, int aSlot)
{
    CompDataSlots &store = compareStore().CompData;
    if (aSlot < -1)
        return;
    if (aSlot == -1) {
        aSlot = int(store.size());
        store.resize(store.size() + 1);
        TComp_Data &added = *store.find(aSlot);
        added.App_ID = aSlot + 1;
        added.ProjectName = aName;
        added.ProjectFile = aProjectFile;
    }
    // A store past the end grows the store to reach the slot rather than writing nowhere.
    if (std::size_t(aSlot) >= store.size())
        store.resize(std::size_t(aSlot) + 1);
    // The arrays move as they are, not cut to their rows as the shared move cuts them: cutting
    // copies each array while the other side is held too, and raised the peak of a whole load
    // by more than the room it saved (the room at the end of a large array, never written,
    // mostly holds no memory). They are set aside, the shared move takes the rest (the index
    // ranges and the scalar values), and they are put in the side.
    TComp_Data moved;
    TComp_Data &current = currentData();
#define COMPARE_HOLD_ONE(field, rule) moved.field = std::exchange(current.field, {});
    MODEL_SIDE_ARRAYS(COMPARE_HOLD_ONE)
    MODEL_SUPERSET_SIDE_ARRAYS(COMPARE_HOLD_ONE)
#undef COMPARE_HOLD_ONE
    TComp_Data &side = *store.replaceable(aSlot);
    ::model::MoveCurrentDataIntoSide(side, aProjectFile);
#define COMPARE_PUT_ONE(field, rule) side.field = std::exchange(moved.field, {});
    MODEL_SIDE_ARRAYS(COMPARE_PUT_ONE)
    MODEL_SUPERSET_SIDE_ARRAYS(COMPARE_PUT_ONE)
#undef COMPARE_PUT_ONE
}

void ClearRepositoryArrays()
{
    TComp_Data &current = currentData();
#define COMPARE_CLEAR_ONE(field, rule)                                                             \
    if constexpr (!outlivesRepositoryClear(#field))                                                \
        emptyList(current.field);
    MODEL_SIDE_ARRAYS(COMPARE_CLEAR_ONE)
    MODEL_SUPERSET_SIDE_ARRAYS(COMPARE_CLEAR_ONE)
#undef COMPARE_CLEAR_ONE
    current.MAIN_PRG_DSPS = 0;
    current.MAIN_PRG_VARS = 0;
    current.Main_Prg_Events = 0;
    current.UpTasks_Set.reset();
}

void RestoreCompDataSlot(int aSlotNumber)
{
    const TComp_Data *slot = compareStore().CompData.find(aSlotNumber - 1);
    if (!slot)
        return;
    ::model::CopyCurrentDataFromSide(*slot);
    currentData().gOperationPropertiesList = slot->gOperationPropertiesList;
    // The slot's own index ranges are never copied back: they are built over the copies.
    BuildNewIndexes();
}

void CopyCompDataSlot(int aSource, int aTarget)
{
    CompDataSlots &store = compareStore().CompData;
    if (store.size() == 0)
        return;
    if (store.size() == 1)
        store.resize(2);
    store.share(aSource, aTarget);
}

void RebaseOperationIndexes(records::TOperationType aKind, int aOffset)
{
    TComp_Data &current = currentData();
    if (aKind == records::otDeclare) {
        // A line tied to no data source (-1) stays so.
        for (auto &row : current.Operations_Declare) {
            if (row.Index_To_DBTables_Table_Declaration >= 0)
                row.Index_To_DBTables_Table_Declaration += aOffset;
        }
    } else if (aKind == records::otSelect) {
        for (auto &row : current.Operations_Select)
            row.OperationLink_index += aOffset;
    }
}

void AppendLoadedDataToCompData(int aSlot, int aProgram, bool aAppend, bool aCommandLineDiffMode)
{
    TComp_Data *slot = compareStore().CompData.writable(aSlot);
    if (!slot)
        return;
    TComp_Data &current = currentData();

    // The program row.
    if (!aAppend || aCommandLineDiffMode) {
        if (!current.Programs.empty()) {
            slot->Programs.resize(slot->Programs.empty() ? 2 : slot->Programs.size() + 1);
            slot->Programs.back() = current.Programs.back();
            if (!aAppend)
                emptyList(current.Programs);
        }
    } else if (aProgram > 0) {
        const auto withId
            = [aProgram](const records::TProgram &p) { return p.Program_ID == aProgram; };
        const auto slotRow = std::find_if(slot->Programs.begin(), slot->Programs.end(), withId);
        const auto currentRow
            = std::find_if(current.Programs.begin(), current.Programs.end(), withId);
        if (slotRow != slot->Programs.end() && currentRow != current.Programs.end())
            *slotRow = *currentRow;
    }

    // Appended rows point past the slot's rows of the lists they refer to.
    if (aAppend) {
        RebaseOperationIndexes(records::otSelect, int(slot->Operations_Link.size()));
        RebaseOperationIndexes(records::otDeclare, int(slot->DBTables.size()));
    }

#define COMPARE_APPEND_ONE(field, rule)                                                            \
    appendOneList<appendRuleOf(#field, ::model::ProgramStoreRule::rule)>(slot->field,              \
                                                                         current.field, aAppend);
    MODEL_SIDE_ARRAYS(COMPARE_APPEND_ONE)
    MODEL_SUPERSET_SIDE_ARRAYS(COMPARE_APPEND_ONE)
#undef COMPARE_APPEND_ONE
    shareList(slot->gOperationPropertiesList, current.gOperationPropertiesList);

    if (aCommandLineDiffMode) {
        moveList(slot->NewIndexes, current.NewIndexes);
        moveList(slot->NewIndexes_Tables, current.NewIndexes_Tables);
        moveList(slot->NewIndexes_Models, current.NewIndexes_Models);
    }

    slot->MAIN_PRG_DSPS = current.MAIN_PRG_DSPS;
    slot->MAIN_PRG_VARS = current.MAIN_PRG_VARS;
    slot->Main_Prg_Events = current.Main_Prg_Events;
    slot->StartIndexLength = current.StartIndexLength;
    slot->GlobalIndex = current.GlobalIndex;
}

void BuildNewIndexes()
{
    ::model::BuildNewIndexes();
}

::model::SideRef CompareSide(int aSlot)
{
    const TComp_Data *data
        = aSlot < 0 ? ::model::sideData(-1) : compareStore().CompData.find(aSlot);
    return ::model::SideRef { data, CompareComponentSide };
}

::model::SideRef CompareComponentSide(int aComponentId)
{
    if (aComponentId <= 0)
        return {};
    return CompareSide(kFirstComponentSlot + aComponentId);
}

int GetComponentItemID(int aSide, int aComponent, const QString &aItemType, int aKey)
{
    // Callers pass a slot: the current data holds no component items to search.
    if (aSide < 0)
        return 0;
    return ::text::GetComponentItemID(CompareSide(aSide), aComponent, aItemType, aKey);
}

int GetComponentIDByV10ID(int aSide, int aKey)
{
    if (aSide < 0)
        return 0;
    return ::text::GetComponentIDByV10ID(CompareSide(aSide), aKey);
}

} // namespace compare_app::model
