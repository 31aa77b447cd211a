// The comparison screens' tests load their two working projects into the project store's first
// two slots; every test of this executable finds them there.
#include "compare/comparison_store.h"

#include "model/sides.h"

#include <gtest/gtest.h>

namespace {

class WorkingSidesInFirstSlots : public testing::Environment
{
public:
    void SetUp() override
    {
        compare::SetWorkingSidesResolver([] {
            return compare::ComparedSides { model::SideInSlot(0), model::SideInSlot(1) };
        });
    }
    void TearDown() override { compare::SetWorkingSidesResolver(nullptr); }
};

[[maybe_unused]] testing::Environment *const workingSidesEnvironment
    = testing::AddGlobalTestEnvironment(new WorkingSidesInFirstSlots);

} // namespace
