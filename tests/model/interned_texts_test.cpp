/*
 * Tests how names, comments and break levels get their numbers and how the texts are read back.
 * New texts go into the lists of the loading workspace's current side, which the getters read
 * under side number -1. StoreParsedSourcesToSide files them under a project side number, and the
 * getters then find them there. The order of the calls matters, because a text's number depends on
 * what was added before it.
 */
#include "model/interned_texts.h"
#include "model/loading/workspace.h"
#include "model/store.h"
#include "model_fixture.h"

#include <gtest/gtest.h>

using namespace model;

namespace {

class InternedTextsTest : public model_test::ModelFixture
{
};

TEST_F(InternedTextsTest, NamesAreNumberedFromOneAndSharedOnlyWhenExactlyEqual)
{
    struct Case
    {
        QString name;
        int attributeID;
    };
    // The repeated "Alpha" gets 1 again, "alpha" gets its own 3 because case counts, and the empty
    // name is numbered like any other.
    const Case cases[]
        = { { "Alpha", 1 }, { "Alpha", 1 }, { "Numeric", 2 }, { "alpha", 3 }, { "", 4 } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(GetVirtualAttributeID(c.name), c.attributeID);
        EXPECT_EQ(GetVirtualFieldTypeID(c.name), c.attributeID);
    }
    // Five cases but four different names; unlike the comments, this list has no extra entry for
    // number 0.
    EXPECT_EQ(loadingWorkspace().current.gVirtualAttributesList.size(), 4u);
    EXPECT_EQ(GetVirtualAttributeName(-1, 2), "Numeric");
    // 5 is one past the last name and 0 is below the first.
    EXPECT_EQ(GetVirtualAttributeName(-1, 5), "");
    EXPECT_EQ(GetVirtualAttributeName(-1, 0), "");
}

TEST_F(InternedTextsTest, CommentsAreNumberedFromOneAfterAnEmptyEntry)
{
    EXPECT_EQ(GetCommentText(-1, 0), "");
    EXPECT_EQ(GetCommentText(-1, 3), ""); // empty list
    EXPECT_EQ(AddCommentRecord(""), 0);
    EXPECT_TRUE(loadingWorkspace().current.gCommentsList.empty());

    EXPECT_EQ(AddCommentRecord("first"), 1);
    // The empty entry at 0 arrives together with the first real comment, so one added text makes
    // two entries.
    EXPECT_EQ(loadingWorkspace().current.gCommentsList.size(), 2u);
    EXPECT_EQ(AddCommentRecord("first"), 2); // comments are never shared
    EXPECT_EQ(AddCommentRecord(""), 0);
    EXPECT_EQ(GetCommentText(-1, 0), "");
    EXPECT_EQ(GetCommentText(-1, 1), "first");
    EXPECT_EQ(GetCommentText(-1, 3), "");
    EXPECT_EQ(GetCommentText(-1, -1), "");
}

TEST_F(InternedTextsTest, BreakLevelsAreNumberedFromZero)
{
    EXPECT_EQ(GetBreakLevelID("RM"), 0);
    EXPECT_EQ(GetBreakLevelID("TP"), 1);
    EXPECT_EQ(GetBreakLevelID("RM"), 0);
    EXPECT_EQ(GetBreakLevelID("rm"), 2);
}

TEST_F(InternedTextsTest, EachStoredSideNumbersItsTextsAfresh)
{
    // Sides 300 and 301 must exist before anything is stored to them; 999 below stays out of
    // range.
    projectStore().Comp_Data.resize(310);
    AddCommentRecord("source comment");
    GetVirtualAttributeID("Source attribute");
    StoreParsedSourcesToSide("", "", 300);
    AddCommentRecord("target comment");
    GetVirtualAttributeID("Target attribute");
    StoreParsedSourcesToSide("", "", 301);

    EXPECT_EQ(GetCommentText(300, 1), "source comment");
    EXPECT_EQ(GetCommentText(301, 1), "target comment");
    EXPECT_EQ(GetVirtualAttributeName(300, 1), "Source attribute");
    EXPECT_EQ(GetVirtualAttributeName(301, 1), "Target attribute");
    // Storing the second side left the current side empty.
    EXPECT_EQ(GetCommentText(-1, 1), "");
    EXPECT_EQ(GetCommentText(999, 1), "");
}

} // namespace
