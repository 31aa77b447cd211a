// Helpers over the dynamic arrays of records (std::vector or QList) that the merge keeps per
// section and side.
#pragma once

#include <algorithm>

namespace foundation::TArray {

// True when the array is not empty and 0 <= aIndex <= its last index.
template<class Arr> bool IndexInRange(const Arr &aArray, long long aIndex)
{
    return aIndex >= 0 && aIndex < static_cast<long long>(aArray.size());
}

// Largest length of the arrays; 0 for none.
template<class... Arr> int MaxArrayLength(const Arr &...aArrays)
{
    int result = 0;
    ((result = std::max(result, static_cast<int>(aArrays.size()))), ...);
    return result;
}

// Largest last index (length - 1) of the arrays, never below 0.
template<class... Arr> int MaxHighIndex(const Arr &...aArrays)
{
    return std::max(0, MaxArrayLength(aArrays...) - 1);
}

// Dest := Source[0 .. aIndex - 1], aCount empty records, Source[aIndex ..]. aIndex may equal the
// length of Source, which appends.
template<class Arr> void InsertEmptyItems(const Arr &aSource, Arr &aDest, int aCount, int aIndex)
{
    const long long cut = std::clamp<long long>(aIndex, 0, static_cast<long long>(aSource.size()));
    Arr result;
    result.reserve(aSource.size() + std::max(aCount, 0));
    for (long long i = 0; i < cut; ++i)
        result.push_back(aSource[i]);
    for (int i = 0; i < aCount; ++i)
        result.push_back(typename Arr::value_type {});
    for (long long i = cut; i < static_cast<long long>(aSource.size()); ++i)
        result.push_back(aSource[i]);
    aDest = std::move(result);
}

// Dest[i + aOffset] := Source[i] for i from aStart to aStart + aCount - 1; a copy whose source or
// target index is outside its array is skipped and the next one follows.
template<class Arr>
void CopyRecordsGuarded(const Arr &aSource, Arr &aDest, int aStart, int aOffset, int aCount)
{
    for (int i = aStart; i < aStart + aCount; ++i) {
        if (IndexInRange(aSource, i) && IndexInRange(aDest, static_cast<long long>(i) + aOffset))
            aDest[i + aOffset] = aSource[i];
    }
}

template<class Arr> void SetLengthOfThree(Arr &aA, Arr &aB, Arr &aC, int aLength)
{
    aA.resize(aLength);
    aB.resize(aLength);
    aC.resize(aLength);
}

// Moves the record at aFromIndex to aToIndex, shifting the records between by one place.
// Nothing happens for equal indexes or an index outside the array.
template<class Arr> void MoveArrayItem(Arr &aArray, int aFromIndex, int aToIndex)
{
    if (aFromIndex == aToIndex || !IndexInRange(aArray, aFromIndex)
        || !IndexInRange(aArray, aToIndex))
        return;
    const auto from = aArray.begin() + aFromIndex;
    const auto to = aArray.begin() + aToIndex;
    if (aFromIndex < aToIndex)
        std::rotate(from, from + 1, to + 1);
    else
        std::rotate(to, from, from + 1);
}

} // namespace foundation::TArray
