#pragma once
// A fixture whose merge runs report to headless screens: the tests read what the run showed
// from these screens instead of windows, on a program state reset before each test.

#include "foundation/user_messages.h"
#include "fresh_state.h"
#include "merge/merge_counts.h"
#include "merge/merge_run.h"
#include "merge/merge_screens.h"

class HeadlessMergeRunTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        foundation::InitUserMessages();
        context.Merge.Section.Screens = &paneScreens;
        context.Screens = &runScreens;
        context.Progress = &progressScreens;
    }

    merge::HeadlessMergeScreens paneScreens;
    merge::HeadlessMergeRunScreens runScreens;
    merge::HeadlessProgressScreens progressScreens;
    merge::MergeRunContext context;
};
