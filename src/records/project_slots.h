#pragma once
// The merge program's slots of the project store: the three inputs, the two comparisons against
// the ancestor, and the component projects, which take one slot each from kFirstComponentSlot on
// (slot kFirstComponentSlot + the component's number).

namespace records {

inline constexpr int kSourceBranchSlot = 300;
inline constexpr int kTargetBranchSlot = 301;
inline constexpr int kAncestorSlot = 302;
// The source and the target branch compared against the ancestor.
inline constexpr int kSourceComparisonSlot = 305;
inline constexpr int kTargetComparisonSlot = 306;
inline constexpr int kFirstComponentSlot = 310;

} // namespace records
