// Lists of 32-bit integers: TIntegerList can keep its values in ascending order with a rule for
// equal values; TUniqueIntegerList refuses values it already holds.
#pragma once

#include <QList>

namespace foundation {

enum TDuplicates { dupIgnore, dupAccept, dupError };

// Index arguments out of range raise std::out_of_range, as the list's users expect an index
// error rather than undefined behaviour.
class TIntegerList
{
public:
    TIntegerList() = default;
    virtual ~TIntegerList() = default;

    // Returns the index of the value. A sorted list inserts in order; with dupIgnore or dupError
    // an equal value already present is not added and its index is returned.
    virtual int Add(int aValue);
    // Binary search of a sorted list: true when found; Index is the position found or the
    // position to insert at.
    virtual bool Find(int aValue, int &Index) const;
    virtual void Sort();

    void Insert(int Index, int aValue); // keeps no order; that is the caller's duty
    int First() const;
    int Last() const;
    void Clear() { FList.clear(); }
    void Delete(int Index);
    void Exchange(int Index1, int Index2);
    void Move(int CurIndex, int NewIndex);
    void Pack(); // removes every 0

    int GetItems(int Index) const;
    void SetItems(int Index, int aValue);
    int Count() const { return int(FList.size()); }
    void SetSorted(bool aSorted);
    TDuplicates Duplicates() const { return FDuplicates; }
    void SetDuplicates(TDuplicates aDuplicates) { FDuplicates = aDuplicates; }

    const QList<int> &values() const { return FList; }

private:
    void checkIndex(int Index) const;

    QList<int> FList;
    TDuplicates FDuplicates = dupIgnore;
    bool FSorted = false;
};

class TUniqueIntegerList : public TIntegerList
{
public:
    // With dupIgnore, a value already present is not added and its first index is returned.
    int Add(int aValue) override;
};

} // namespace foundation
