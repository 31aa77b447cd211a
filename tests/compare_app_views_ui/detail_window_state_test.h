#pragma once

#include "compare_app/app/project_comparison.h"
#include "compare_app/views/ui/detail_pair_window.h"
#include "compare_app/views/ui/tree_look.h"
#include "fresh_state.h"

// The detail windows read the shared compared lists and tree state: each test starts and ends
// with both empty, and with no answer hook left behind for the next window.
class DetailWindowStateTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        compare_app::views::ui::treeViewState().reset();
        compare_app::app::ClearAllCompareData();
    }
    void TearDown() override
    {
        compare_app::views::ui::DetailPairWindow::answerHook() = nullptr;
        compare_app::app::ClearAllCompareData();
        compare_app::views::ui::treeViewState().reset();
        FreshStateTest::TearDown();
    }
};
