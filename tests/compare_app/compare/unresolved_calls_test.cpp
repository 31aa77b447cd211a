// The programs a side calls but does not hold, for the debugging view.

#include "compare_app/compare/unresolved_calls.h"
#include "compare_app/model/project_store.h"
#include "compared_sides_test.h"
#include "fresh_state.h"
#include "model/comp_data.h"

#include <gtest/gtest.h>

namespace {

using compare_app::model::compareStore;

class CompareUnresolvedCallsTest : public ComparedSidesTest
{
};

TEST_F(CompareUnresolvedCallsTest, OnlyProgramCallsOfTheOwnProjectToProgramsNotHeldCount)
{
    compareStore().CompData.resize(2);
    ::model::TComp_Data &side = *compareStore().CompData.writable(1);
    side.Programs.resize(3); // entry 0 holds no program
    side.Programs[1].v10_ID = 5;
    side.Programs[2].v10_ID = 7;
    const struct
    {
        char mode;
        int target;
        int component;
    } calls[] = {
        { 'P', 5, 0 }, // held
        { 'P', 9, 0 }, // missing
        { 'P', 9, 0 }, // the same again: once
        { 'P', 3, 2 }, // a component's program
        { 'T', 4, 0 }, // a task, not a program
        { 'P', 0, 0 }, // no target
        { 'P', 11, 0 }, // missing
        { 'P', 7, 0 }, // held
    };
    for (const auto &c : calls) {
        records::TOperation_Call_Task call;
        call.Mode = QLatin1Char(c.mode);
        call.CallObject_v10ID = c.target;
        call.Magic_Component_ID = c.component;
        side.Operations_Call_Task.push_back(call);
    }
    EXPECT_EQ(
        compare_app::compare::CollectUnresolvedCallTargets(compare_app::model::CompareSide(1)),
        (std::vector<int> { 9, 11 }));
    // The left side has no calls; a slot outside the store has nothing.
    EXPECT_TRUE(
        compare_app::compare::CollectUnresolvedCallTargets(compare_app::model::CompareSide(0))
            .empty());
    EXPECT_TRUE(
        compare_app::compare::CollectUnresolvedCallTargets(compare_app::model::CompareSide(4))
            .empty());
}

} // namespace
