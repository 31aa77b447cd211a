#pragma once
// The comparisons read and fill the compare store's sides: a test starts with the number of
// empty sides it asks for and ends with the store emptied.

#include "compare_app/model/project_store.h"
#include "fresh_state.h"

class ComparedSidesTest : public FreshStateTest
{
protected:
    explicit ComparedSidesTest(int aSides = 0)
        : m_sides(aSides)
    { }

    void SetUp() override
    {
        FreshStateTest::SetUp();
        compare_app::model::compareStore().reset();
        if (m_sides > 0)
            compare_app::model::compareStore().CompData.resize(m_sides);
    }
    void TearDown() override
    {
        compare_app::model::compareStore().reset();
        FreshStateTest::TearDown();
    }

private:
    int m_sides;
};
