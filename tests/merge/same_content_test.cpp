#include "compare/comparison_store.h"
#include "fresh_state.h"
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
    ASSERT_NE(compare::comparisonStore().SameContent, nullptr);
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

// A walk over a larger element takes the answers kept for the pairs of subtrees it meets: asked
// first about the columns, then about the data sources, the memo still gives every pair the
// comparison's own answer.
TEST_F(SameContentTest, AWalkTakesTheAnswersKeptForItsSubtrees)
{
    pugi::xml_document sourcesDocument;
    ASSERT_TRUE(sourcesDocument.load_string(
        "<r>"
        "<DataObject id=\"1\"><Columns><Column id=\"1\"><Size val=\"1\"/></Column>"
        "<Column id=\"2\"><Size val=\"2\"/></Column></Columns><Cache val=\"D\"/></DataObject>"
        "<DataObject id=\"1\"><Columns><Column id=\"1\"><Size val=\"1\"/></Column>"
        "<Column id=\"2\"><Size val=\"2\"/></Column></Columns><Cache val=\"D\"/></DataObject>"
        "<DataObject id=\"1\"><Columns><Column id=\"1\"><Size val=\"1\"/></Column>"
        "<Column id=\"2\"><Size val=\"3\"/></Column></Columns><Cache val=\"D\"/></DataObject>"
        "<DataObject id=\"1\"><Columns><Column id=\"1\"><Size val=\"1\"/></Column>"
        "<Column id=\"2\"><Size val=\"2\"/></Column></Columns><Cache val=\"N\"/></DataObject>"
        "<DataObject id=\"1\"><Columns><Column id=\"1\"><Size val=\"1\"/></Column>"
        "</Columns><Cache val=\"D\"/></DataObject>"
        "</r>"));
    std::vector<pugi::xml_node> sources;
    std::vector<pugi::xml_node> columns;
    for (pugi::xml_node source : sourcesDocument.child("r").children()) {
        sources.push_back(source);
        for (pugi::xml_node column : source.child("Columns").children())
            columns.push_back(column);
    }
    ASSERT_EQ(sources.size(), 5u);
    const compare::ScopedSameContentMemo memo;
    for (const std::vector<pugi::xml_node> *nodes : { &columns, &sources })
        for (const pugi::xml_node &a : *nodes)
            for (const pugi::xml_node &b : *nodes)
                EXPECT_EQ(SameInputContent(a, b), model::SameXmlContent(a, b))
                    << a.path() << " " << b.path();
    EXPECT_TRUE(SameInputContent(sources[0], sources[1]));
    for (std::size_t other : { 2u, 3u, 4u })
        EXPECT_FALSE(SameInputContent(sources[0], sources[other])) << other;

    // The answer kept for a pair of columns stands for their walk: within one step no input
    // changes, and a column changed all the same is not walked again.
    pugi::xml_document more;
    more.append_copy(sources[0]);
    more.append_copy(sources[1]);
    const pugi::xml_node copyOf0 = more.first_child();
    const pugi::xml_node copyOf1 = copyOf0.next_sibling();
    EXPECT_TRUE(SameInputContent(copyOf0.child("Columns").first_child(),
                                 copyOf1.child("Columns").first_child()));
    copyOf1.child("Columns").first_child().child("Size").attribute("val").set_value("9");
    EXPECT_TRUE(SameInputContent(copyOf0, copyOf1));
    EXPECT_FALSE(model::SameXmlContent(copyOf0, copyOf1));
}

TEST_F(SameContentTest, AnswersAreKeptOnlyWhileTheirScopeLasts)
{
    {
        const ScopedSameContentMemo outer;
        SameContentMemo *const outerMemo = compare::comparisonStore().SameContent;
        EXPECT_TRUE(SameInputContent(nodes[0], nodes[1]));
        {
            const ScopedSameContentMemo inner;
            EXPECT_NE(compare::comparisonStore().SameContent, outerMemo);
            // The inner step starts with nothing remembered: an element changed since the
            // outer step's answer is compared afresh.
            nodes[1].child("Column").attribute("name").set_value("z");
            EXPECT_FALSE(SameInputContent(nodes[0], nodes[1]));
        }
        EXPECT_EQ(compare::comparisonStore().SameContent, outerMemo);
        nodes[1].child("Column").attribute("name").set_value("a");
    }
    EXPECT_EQ(compare::comparisonStore().SameContent, nullptr);
    // Outside any step every question is compared: no answer outlives its step.
    nodes[1].child("Column").attribute("name").set_value("z");
    EXPECT_FALSE(SameInputContent(nodes[0], nodes[1]));
    nodes[1].child("Column").attribute("name").set_value("a");
    EXPECT_TRUE(SameInputContent(nodes[0], nodes[1]));
}

} // namespace
