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

struct SideRef;

// Finds the side of a component project by the component's id. Each program keeps its
// component projects where its own store numbering puts them and hands down sides whose
// resolver knows that numbering, so that the layers below it never count slots.
using ComponentResolver = SideRef (*)(int aComponentId);

// One loaded side as the lookups and the comparison read it: its rows, and the resolver of the
// component projects it refers to. A side that is not loaded has no rows; every list filled
// from it is empty.
struct SideRef
{
    const TComp_Data *data = nullptr;
    ComponentResolver components = nullptr;

    explicit operator bool() const { return data != nullptr; }
    // The side of one of its component projects; no rows when it has no resolver.
    SideRef component(int aComponentId) const
    {
        return components ? components(aComponentId) : SideRef {};
    }
};

// The three loaded sides of a merge.
using Sides = PerSide<SideRef>;

// The side the readers are filling (or filled last), its components resolved as the merge
// program's.
SideRef CurrentSide();
// True for the side the readers fill: some lookups answer differently while a side is read.
bool IsCurrentSide(SideRef aSide);

// The merge program's component projects: component id N is in slot kFirstComponentSlot + N.
SideRef MergeComponentSide(int aComponentId);

// The side loaded in a slot of the project store, its components resolved as the merge
// program's; the current data for a negative slot, no rows for a slot beyond the store.
SideRef SideInSlot(int aSlot);

// The three inputs of a merge as the loaders put them into the store (source branch, target
// branch, ancestor), looked up once.
Sides MergeInputSides();

} // namespace model
