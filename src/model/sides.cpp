/*
 * Wraps the project store's slots as SideRef views, all built by SideInSlot, which pairs a slot's
 * rows with the merge program's component resolver.
 */
#include "model/sides.h"

#include "model/project_store.h"
#include "records/project_slots.h"

namespace model {

SideRef CurrentSide()
{
    return SideInSlot(-1);
}

bool IsCurrentSide(SideRef aSide)
{
    return aSide.data != nullptr && aSide.data == sideData(-1);
}

SideRef MergeComponentSide(int aComponentId)
{
    return SideInSlot(records::kFirstComponentSlot + aComponentId);
}

SideRef SideInSlot(int aSlot)
{
    // The resolver itself comes back through here, so a component's side can resolve components in
    // turn.
    return { sideData(aSlot), &MergeComponentSide };
}

Sides MergeInputSides()
{
    Sides sides;
    sides.source() = SideInSlot(records::kSourceBranchSlot);
    sides.target() = SideInSlot(records::kTargetBranchSlot);
    sides.ancestor() = SideInSlot(records::kAncestorSlot);
    return sides;
}

} // namespace model
