#pragma once

#include "compare_app/app/project_comparison.h"
#include "compare_app/corpus_comparison.h"
#include "compare_app/views/ui/detail_pair_window.h"
#include "compare_app/views/ui/tree_look.h"
#include "foundation/messages.h"
#include "fresh_state.h"
#include "store_look.h"

#include <QTemporaryDir>

// The detail windows read the shared compared lists: each test starts and ends with them empty.
class DetailWindowStateTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        compare_app::app::ClearAllCompareData();
    }
    void TearDown() override
    {
        compare_app::app::ClearAllCompareData();
        FreshStateTest::TearDown();
    }

    // The look the views paint in and the answer hook of their modal windows, as the window owns
    // and hands them.
    compare_app::views::ui::TreeViewState look = store_look::StoreLook();
    compare_app::views::ui::ModalAnswer answer;
};

// The same over a real comparison: messages recorded, and a corpus pair compared through
// readable copies in a scratch folder.
class CorpusDetailWindowTest : public DetailWindowStateTest
{
protected:
    // False when the corpus is not there or the comparison failed (which fails the test).
    bool compareCorpusPair(const char *aPair, const char *aProject)
    {
        return compare_test::CompareCorpusPair(aPair, aProject, scratch.path(), projects);
    }

    compare_app::compare::ComparedProjects projects;
    foundation::RecordingMessageService messages;
    foundation::ScopedMessageService scoped { messages };
    QTemporaryDir scratch;
};
