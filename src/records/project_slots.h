#pragma once
// The merge program's slots of the project store: the three inputs and the component projects,
// which take one slot each from kFirstComponentSlot on (slot kFirstComponentSlot + the
// component's number).

namespace records {

inline constexpr int kSourceBranchSlot = 300;
inline constexpr int kTargetBranchSlot = 301;
inline constexpr int kAncestorSlot = 302;
inline constexpr int kFirstComponentSlot = 310;

} // namespace records
