// What the "Cancel" of a detail window puts back: the stored arrays of the object the window
// shows, the records of the user's takes that its take buttons lengthen or replace, and whether
// the merge counts as changed by the user. Every array is copied when the window opens, so the
// takes that change the stored arrays in place never reach the copy.
#pragma once

#include "records/merge_store_records.h"

#include <functional>
#include <vector>

namespace merge_views::ui {

// The five arrays of one stored object (a section entry of a row, or the argument list of a
// line); all null where the store has none.
struct StoredArrays
{
    records::MrgLines *Left = nullptr;
    records::MrgLines *Right = nullptr;
    records::MrgLines *Base = nullptr;
    records::MrgLines *Result = nullptr;
    records::MrgPointers *Pointers = nullptr;

    bool present() const { return Left != nullptr; }
};

// The arrays of a stored section entry or argument list; none for null.
template<typename Entry> StoredArrays StoredArraysOf(Entry *aEntry)
{
    if (!aEntry)
        return {};
    return { &aEntry->DataLeft, &aEntry->DataRight, &aEntry->DataBase, &aEntry->DataResult,
             &aEntry->DataResultPointers };
}

// The store's section entry of a task row (row 0: the repositories), of entry 0's menu entries
// (aList Menus) or components (Comps), and the argument list of a line of a task row's section;
// null where the store has none.
records::TSectionData *StoredRowSection(int aRow, records::TSection aSection);
records::TSectionData *StoredMenuSection(int aMenuRow, records::TSection aSection);
records::TSectionData *StoredComponentSection(int aComponentRow, records::TSection aSection);
records::TMrgArgumentLine *StoredArgumentList(int aRow, records::TSection aOwner, int aLine);

class DetailStoreSnapshot
{
public:
    // Finds the arrays of one object in the store, now and again at the restore (the store's
    // lists may have grown in between).
    using Locator = std::function<StoredArrays()>;

    // Copies the arrays the locators find, the take records and the user's-change flag.
    void save(std::vector<Locator> aLocators);
    // Puts the copies back as the store's arrays (each a new array: holders that shared a
    // stored array keep what they hold) and shortens the take records to their saved length.
    // Nothing without a save; a save is restored once.
    void restore();
    bool saved() const { return m_saved; }

private:
    struct Copy
    {
        bool present = false;
        records::MrgLines Left;
        records::MrgLines Right;
        records::MrgLines Base;
        records::MrgLines Result;
        records::MrgPointers Pointers;
    };

    std::vector<Locator> m_locators;
    std::vector<Copy> m_copies;
    std::size_t m_takeRecords = 0;
    std::vector<records::MrgPointers> m_argumentTakes;
    bool m_changedByUser = false;
    bool m_saved = false;
};

} // namespace merge_views::ui
