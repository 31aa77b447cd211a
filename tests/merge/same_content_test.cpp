#include "fresh_state.h"
#include "merge/merge_store.h"
#include "merge/same_content.h"
#include "model/xml_read.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

using namespace merge;

namespace {

class SameContentTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        ASSERT_TRUE(
            document.load_string("<r>"
                                 "<DataObject id=\"1\"><Column id=\"1\" name=\"a\"/></DataObject>"
                                 "<DataObject id=\"1\"><Column id=\"1\" name=\"a\"/></DataObject>"
                                 "<DataObject id=\"1\"><Column id=\"1\" name=\"b\"/></DataObject>"
                                 "<DataObject id=\"1\"><Column id=\"1\" name=\"a\"/>x</DataObject>"
                                 "</r>"));
        for (pugi::xml_node child : document.child("r").children())
            nodes.push_back(child);
        ASSERT_EQ(nodes.size(), 4u);
    }

    pugi::xml_document document;
    std::vector<pugi::xml_node> nodes;
};

TEST_F(SameContentTest, TheMemoGivesTheComparisonsOwnAnswerInEitherOrder)
{
    const ScopedSameContentMemo memo;
    ASSERT_NE(mergeState().SameContent, nullptr);
    // Every pair twice over and in both orders: a remembered answer is the one first found,
    // and a pair asked the other way round is the same pair.
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            for (std::size_t j = 0; j < nodes.size(); ++j) {
                EXPECT_EQ(SameInputContent(nodes[i], nodes[j]),
                          model::SameXmlContent(nodes[i], nodes[j]))
                    << i << " " << j << " round " << round;
            }
        }
    }
    EXPECT_TRUE(SameInputContent(nodes[0], nodes[1]));
    EXPECT_FALSE(SameInputContent(nodes[2], nodes[0]));
    EXPECT_FALSE(SameInputContent(nodes[0], nodes[3]));
    // A missing element is never the same, not even as another missing one.
    EXPECT_FALSE(SameInputContent(pugi::xml_node(), nodes[0]));
    EXPECT_FALSE(SameInputContent(nodes[0], pugi::xml_node()));
    EXPECT_FALSE(SameInputContent(pugi::xml_node(), pugi::xml_node()));
}

TEST_F(SameContentTest, AnswersAreKeptOnlyWhileTheirScopeLasts)
{
    {
        const ScopedSameContentMemo outer;
        SameContentMemo *const outerMemo = mergeState().SameContent;
        EXPECT_TRUE(SameInputContent(nodes[0], nodes[1]));
        {
            const ScopedSameContentMemo inner;
            EXPECT_NE(mergeState().SameContent, outerMemo);
            // The inner step starts with nothing remembered: an element changed since the
            // outer step's answer is compared afresh.
            nodes[1].child("Column").attribute("name").set_value("z");
            EXPECT_FALSE(SameInputContent(nodes[0], nodes[1]));
        }
        EXPECT_EQ(mergeState().SameContent, outerMemo);
        nodes[1].child("Column").attribute("name").set_value("a");
    }
    EXPECT_EQ(mergeState().SameContent, nullptr);
    // Outside any step every question is compared: no answer outlives its step.
    nodes[1].child("Column").attribute("name").set_value("z");
    EXPECT_FALSE(SameInputContent(nodes[0], nodes[1]));
    nodes[1].child("Column").attribute("name").set_value("a");
    EXPECT_TRUE(SameInputContent(nodes[0], nodes[1]));
}

} // namespace
