/*
 * Keeps integers in one QList and checks indexes before touching it. While the sorted flag is set,
 * Add places values by the binary search in Find, which relies on ascending order. Calls that take
 * a position do not restore that order, so their callers must keep it.
 */
#include "foundation/integer_list.h"

#include <algorithm>
#include <stdexcept>

namespace foundation {

void TIntegerList::checkIndex(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw std::out_of_range("TIntegerList: list index out of bounds");
}

int TIntegerList::Add(int aValue)
{
    if (!FSorted) {
        FList.append(aValue);
        return Count() - 1;
    }
    int index = 0;
    if (Find(aValue, index) && (FDuplicates == dupIgnore || FDuplicates == dupError))
        return index;
    FList.insert(index, aValue);
    return index;
}

bool TIntegerList::Find(int aValue, int &Index) const
{
    bool found = false;
    int lo = 0;
    int hi = Count() - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (FList.at(mid) < aValue) {
            lo = mid + 1;
        } else {
            // A match with dupAccept keeps searching left for the first equal value: for 5 in 3,
            // 5, 5, 8 it meets index 1, then 0, and ends with Index 1. Otherwise lo = mid ends the
            // loop at the match.
            hi = mid - 1;
            if (FList.at(mid) == aValue) {
                found = true;
                if (FDuplicates != dupAccept)
                    lo = mid;
            }
        }
    }
    Index = lo;
    return found;
}

void TIntegerList::Sort()
{
    if (!FSorted && Count() > 1)
        std::sort(FList.begin(), FList.end());
}

void TIntegerList::Insert(int Index, int aValue)
{
    if (Index < 0 || Index > Count())
        throw std::out_of_range("TIntegerList: list index out of bounds");
    FList.insert(Index, aValue);
}

int TIntegerList::First() const
{
    return GetItems(0);
}

int TIntegerList::Last() const
{
    // On an empty list this asks for index -1, which raises out_of_range.
    return GetItems(Count() - 1);
}

void TIntegerList::Delete(int Index)
{
    checkIndex(Index);
    FList.removeAt(Index);
}

void TIntegerList::Exchange(int Index1, int Index2)
{
    checkIndex(Index1);
    checkIndex(Index2);
    FList.swapItemsAt(Index1, Index2);
}

void TIntegerList::Move(int CurIndex, int NewIndex)
{
    if (CurIndex == NewIndex)
        return;
    checkIndex(CurIndex);
    checkIndex(NewIndex);
    FList.move(CurIndex, NewIndex);
}

void TIntegerList::Pack()
{
    FList.removeAll(0);
}

int TIntegerList::GetItems(int Index) const
{
    checkIndex(Index);
    return FList.at(Index);
}

void TIntegerList::SetItems(int Index, int aValue)
{
    checkIndex(Index);
    FList[Index] = aValue;
}

void TIntegerList::SetSorted(bool aSorted)
{
    if (aSorted == FSorted)
        return;
    // Must come before the flag is set, because Sort does nothing on a list already marked sorted.
    if (aSorted)
        Sort();
    FSorted = aSorted;
}

int TUniqueIntegerList::Add(int aValue)
{
    if (Duplicates() == dupIgnore) {
        // A scan from the front, since the list may be unsorted and Find would then miss values.
        const qsizetype found = values().indexOf(aValue);
        if (found >= 0)
            return int(found);
    }
    return TIntegerList::Add(aValue);
}

} // namespace foundation
