#pragma once
// The three sides of a merge in one vocabulary: the source branch, the target branch and their
// common ancestor, a value per side, and a view of the three loaded sides that a caller builds
// once and hands down, so that the layers above the model read a side where it is.

#include "model/comp_data.h"

#include <array>
#include <cstddef>

namespace model {

enum class Side { Source = 0, Target = 1, Ancestor = 2 };

// One value per side, indexed by Side.
template<class T> struct PerSide
{
    std::array<T, 3> values {};

    T &operator[](Side aSide) { return values[std::size_t(aSide)]; }
    const T &operator[](Side aSide) const { return values[std::size_t(aSide)]; }
    T &source() { return (*this)[Side::Source]; }
    const T &source() const { return (*this)[Side::Source]; }
    T &target() { return (*this)[Side::Target]; }
    const T &target() const { return (*this)[Side::Target]; }
    T &ancestor() { return (*this)[Side::Ancestor]; }
    const T &ancestor() const { return (*this)[Side::Ancestor]; }
};

// One loaded side as the comparison reads it: its rows, and the slot under which the text
// lookups (which address a side by its slot) find the same rows. A side that is not loaded has
// no rows; every list filled from it is empty.
struct SideRef
{
    const TComp_Data *data = nullptr;
    int slot = -1;

    explicit operator bool() const { return data != nullptr; }
};

// The three loaded sides of a merge.
using Sides = PerSide<SideRef>;

// The side loaded in a slot of the project store; no rows for a slot beyond the store.
SideRef SideInSlot(int aSlot);

// The three inputs of a merge as the loaders put them into the store (source branch, target
// branch, ancestor), looked up once.
Sides MergeInputSides();

} // namespace model
