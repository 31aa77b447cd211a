#pragma once
// The two compared projects as the comparison takes them. Which pane a value belongs to is a
// ProjectSide (a value per side in a PerProjectSide); a routine that reads a project's rows is
// handed its side at each use, never a slot number: the window resolves the sides where a person
// acts, and a resolved side is not kept, as a load replaces the record behind it.

#include "compare/compared_sides.h"
#include "model/comp_data.h"
#include "model/sides.h"

#include <array>
#include <cstddef>

namespace compare_app::compare {

enum class ProjectSide { Left = 0, Right = 1 };

inline constexpr ProjectSide kBothSides[] = { ProjectSide::Left, ProjectSide::Right };

// One value per side, indexed by sideIndex.
template<class T> using PerProjectSide = std::array<T, 2>;

constexpr std::size_t sideIndex(ProjectSide aSide)
{
    return aSide == ProjectSide::Left ? 0 : 1;
}
constexpr ProjectSide otherSide(ProjectSide aSide)
{
    return aSide == ProjectSide::Left ? ProjectSide::Right : ProjectSide::Left;
}
template<class T> T &sideOf(PerProjectSide<T> &aValues, ProjectSide aSide)
{
    return aValues[sideIndex(aSide)];
}
template<class T> const T &sideOf(const PerProjectSide<T> &aValues, ProjectSide aSide)
{
    return aValues[sideIndex(aSide)];
}
// The left or the right of a pair of values named left and right.
template<class T> T &pick(ProjectSide aSide, T &aLeft, T &aRight)
{
    return aSide == ProjectSide::Left ? aLeft : aRight;
}

// One compared project handed to a routine: which side it is and its rows. The program's own text
// lookups still name a side by its place in the compare store, which lookupSlot gives.
struct ProjectSideRef
{
    ProjectSide Side = ProjectSide::Left;
    ::model::SideRef Rows;

    const ::model::TComp_Data *data() const { return Rows.data; }
    explicit operator bool() const { return bool(Rows); }
    // A routine that reads rows takes the side's rows; one that says which pane takes its side.
    operator ::model::SideRef() const { return Rows; }
    operator ProjectSide() const { return Side; }
    // The left project lies in the store's slot 0, the right one in slot 1.
    int lookupSlot() const { return int(sideIndex(Side)); }
};

// One side of a pair.
inline ProjectSideRef sideOf(const ::compare::ComparedSides &aSides, ProjectSide aSide)
{
    return { aSide, aSide == ProjectSide::Left ? aSides.left : aSides.right };
}

// The two projects the compare store holds now (slot 0 left, slot 1 right), for the window to
// hand down: resolve them again after a load.
::compare::ComparedSides CompareStoreSides();
ProjectSideRef StoreSide(ProjectSide aSide);

} // namespace compare_app::compare
