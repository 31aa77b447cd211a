/*
 * Looks up the arrays of one stored object in the merge store and keeps clones of them, so that a
 * detail window can undo its takes. The lookup functions turn a row, a menu entry, a component or
 * an argument line into a pointer into the store. save() runs its locators and clones what they
 * find, then notes the take records and the changed flag. restore() runs the same locators again
 * instead of trusting pointers from the save, and writes the clones back.
 */
#include "merge_views/ui/detail_store_snapshot.h"

#include "merge/manual_resolution.h"
#include "merge/merge_store.h"

namespace merge_views::ui {

using namespace records;

namespace {

// The section's number is its index in the list: a list of 3 entries answers sections 0 to 2 and
// gives null for section 3.
TSectionData *sectionOf(std::vector<TSectionData> &aSections, TSection aSection)
{
    return int(aSection) < int(aSections.size()) ? &aSections[std::size_t(aSection)] : nullptr;
}

// The pointer to member picks the menus or the components, so both lookups share the same bounds
// checks.
TSectionData *listSection(std::vector<TSectionArr> TMrgFullData::*aList, int aRow,
                          TSection aSection)
{
    std::vector<TMrgFullData> &store = merge::mergeState().MergeStore;
    // Entry 0 holds both lists, so an empty store has to be turned away before store[0] is read.
    if (store.empty())
        return nullptr;
    std::vector<TSectionArr> &list = store[0].*aList;
    if (aRow < 0 || aRow >= int(list.size()))
        return nullptr;
    return sectionOf(list[std::size_t(aRow)].Sections, aSection);
}

} // namespace

TSectionData *StoredRowSection(int aRow, TSection aSection)
{
    std::vector<TMrgFullData> &store = merge::mergeState().MergeStore;
    if (aRow < 0 || aRow >= int(store.size()))
        return nullptr;
    return sectionOf(store[std::size_t(aRow)].Sections, aSection);
}

TSectionData *StoredMenuSection(int aMenuRow, TSection aSection)
{
    return listSection(&TMrgFullData::Menus, aMenuRow, aSection);
}

TSectionData *StoredComponentSection(int aComponentRow, TSection aSection)
{
    return listSection(&TMrgFullData::Comps, aComponentRow, aSection);
}

TMrgArgumentLine *StoredArgumentList(int aRow, TSection aOwner, int aLine)
{
    TSectionData *owner = StoredRowSection(aRow, aOwner);
    if (!owner || aLine < 0 || aLine >= int(owner->Arguments.size()))
        return nullptr;
    return &owner->Arguments[std::size_t(aLine)];
}

void DetailStoreSnapshot::save(std::vector<Locator> aLocators)
{
    m_locators = std::move(aLocators);
    m_copies.clear();
    for (const Locator &locate : m_locators) {
        // An object that is not found still gets an entry, marked as not present: restore() pairs
        // m_copies with m_locators by index.
        Copy copy;
        if (const StoredArrays arrays = locate(); arrays.present()) {
            copy.present = true;
            copy.Left = arrays.Left->clone();
            copy.Right = arrays.Right->clone();
            copy.Base = arrays.Base->clone();
            copy.Result = arrays.Result->clone();
            copy.Pointers = arrays.Pointers->clone();
        }
        m_copies.push_back(std::move(copy));
    }
    const std::vector<TMrgChangedResultPointer> &records
        = merge::mergeState().ChangedResultPointers;
    m_takeRecords = records.size();
    m_argumentTakes.clear();
    for (const TMrgChangedResultPointer &record : records)
        m_argumentTakes.push_back(record.ArgumentsResultPointers.clone());
    m_changedByUser = merge::IsMergeChangedByUser();
    m_saved = true;
}

void DetailStoreSnapshot::restore()
{
    if (!m_saved)
        return;
    // Cleared before any work, so a second call finds no save and changes nothing.
    m_saved = false;
    for (std::size_t i = 0; i < m_locators.size(); ++i) {
        const Copy &copy = m_copies[i];
        const StoredArrays arrays = m_locators[i]();
        // An object missing at the save or now is passed over. One that came into being in between
        // keeps its arrays as they are.
        if (!copy.present || !arrays.present())
            continue;
        *arrays.Left = copy.Left.clone();
        *arrays.Right = copy.Right.clone();
        *arrays.Base = copy.Base.clone();
        *arrays.Result = copy.Result.clone();
        *arrays.Pointers = copy.Pointers.clone();
    }
    // A take files its pointers under a row, lengthening the records to reach it; the argument
    // lists' takes are the only ones the windows that use this replace.
    std::vector<TMrgChangedResultPointer> &records = merge::mergeState().ChangedResultPointers;
    // With 3 records at the save and 5 now, the last two go. A list that has become shorter is not
    // lengthened, which is why the loop below checks both sizes.
    if (records.size() > m_takeRecords)
        records.resize(m_takeRecords);
    for (std::size_t i = 0; i < records.size() && i < m_argumentTakes.size(); ++i)
        records[i].ArgumentsResultPointers = m_argumentTakes[i].clone();
    merge::SetMergeChangedByUser(m_changedByUser);
}

} // namespace merge_views::ui
