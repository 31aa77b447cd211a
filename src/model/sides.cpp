#include "model/sides.h"

#include "model/project_store.h"
#include "records/project_slots.h"

namespace model {

SideRef SideInSlot(int aSlot)
{
    return { aSlot < 0 ? nullptr : sideData(aSlot), aSlot };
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
