// The order of keyed children merged three ways: a child a branch moved goes after the child that
// branch has before it, additions and removals already made in the output keep their places, and
// one child moved to two places is left alone.
#include "output/child_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Keys = std::vector<std::string>;

pugi::xml_node listOf(pugi::xml_document &aDocument, const Keys &aKeys)
{
    pugi::xml_node parent = aDocument.append_child("Columns");
    parent.append_child("Before");
    for (const std::string &key : aKeys)
        parent.append_child("Column").append_attribute("id").set_value(key.c_str());
    parent.append_child("After");
    return parent;
}

struct OrderCase
{
    const char *name;
    Keys ancestor;
    Keys source;
    Keys target;
    Keys output; // as the section lines left it: the ancestor's order with additions and removals
    Keys expected;
};

TEST(MergeChildOrder, CarriesEachBranchsMovesIntoTheOutput)
{
    const std::vector<OrderCase> cases = {
        { "nothing moved",
          { "1", "2", "3" },
          { "1", "2", "3", "4" },
          { "1", "3" },
          { "1", "3", "4" },
          { "1", "3", "4" } },
        { "the target moves one down",
          { "1", "2", "3", "4" },
          { "1", "2", "3", "4" },
          { "2", "3", "1", "4" },
          { "1", "2", "3", "4" },
          { "2", "3", "1", "4" } },
        { "the source moves one up while the target adds one",
          { "1", "2", "3", "4" },
          { "1", "4", "2", "3" },
          { "1", "2", "5", "3", "4" },
          { "1", "2", "5", "3", "4" },
          { "1", "4", "2", "5", "3" } },
        { "each branch moves another",
          { "1", "2", "3", "4", "5", "6" },
          { "2", "1", "3", "4", "5", "6" },
          { "1", "2", "3", "4", "6", "5" },
          { "1", "2", "3", "4", "5", "6" },
          { "2", "1", "3", "4", "6", "5" } },
        // Both branches keep 1 before 6: the target's 6 goes after the source's 1, not after
        // the 3 that stood before it.
        { "each branch moves another across the other's",
          { "1", "2", "3", "4", "5", "6" },
          { "2", "3", "1", "4", "5", "6" },
          { "1", "2", "3", "6", "4", "5" },
          { "1", "2", "3", "4", "5", "6" },
          { "2", "3", "1", "6", "4", "5" } },
        { "both make the same move",
          { "1", "2", "3" },
          { "2", "3", "1" },
          { "2", "3", "1" },
          { "1", "2", "3" },
          { "2", "3", "1" } },
        { "a moved child the other branch removed",
          { "1", "2", "3" },
          { "2", "3", "1" },
          { "2", "3" },
          { "2", "3" },
          { "2", "3" } },
        { "one child moved to two places",
          { "1", "2", "3", "4" },
          { "2", "1", "3", "4" },
          { "2", "3", "4", "1" },
          { "1", "2", "3", "4" },
          { "1", "2", "3", "4" } },
        // Long runs both lists open and end with, around the children a branch moved.
        { "a swap between a long head and tail",
          { "1", "2", "3", "4", "5", "6", "7", "8" },
          { "1", "2", "3", "5", "4", "6", "7", "8" },
          { "1", "2", "3", "4", "5", "6", "7", "8" },
          { "1", "2", "3", "4", "5", "6", "7", "8" },
          { "1", "2", "3", "5", "4", "6", "7", "8" } },
        { "the first child moved last and the last first",
          { "1", "2", "3", "4", "5" },
          { "2", "3", "4", "5", "1" },
          { "5", "1", "2", "3", "4" },
          { "1", "2", "3", "4", "5" },
          { "5", "2", "3", "4", "1" } },
        { "a branch that holds a key twice",
          { "1", "2", "3", "4", "5" },
          { "1", "3", "2", "4", "5", "3" },
          { "1", "2", "3", "4", "5" },
          { "1", "2", "3", "4", "5" },
          { "1", "3", "2", "4", "5" } },
        // The source keeps the ancestor's order through its second 2: nothing moved.
        { "an ancestor that holds a key twice",
          { "1", "2", "3", "2", "4" },
          { "1", "3", "2", "4" },
          { "1", "2", "3", "4" },
          { "1", "2", "3", "4" },
          { "1", "2", "3", "4" } },
    };
    for (const OrderCase &c : cases) {
        SCOPED_TRACE(c.name);
        pugi::xml_document documents[3];
        const pugi::xml_node output = listOf(documents[0], c.output);
        const pugi::xml_node source = listOf(documents[1], c.source);
        const pugi::xml_node target = listOf(documents[2], c.target);
        const bool changed
            = output::MergeChildOrder(output, c.ancestor, source, target, "Column", "id");
        EXPECT_EQ(output::ChildKeys(output, "Column", "id"), c.expected);
        EXPECT_EQ(changed, c.expected != c.output);
        // The other children stay where they were.
        EXPECT_STREQ(output.first_child().name(), "Before");
        EXPECT_STREQ(output.last_child().name(), "After");
    }
}

TEST(MergeChildOrder, LeavesChildrenThatAreNotSideBySideOrHaveNoKey)
{
    pugi::xml_document documents[3];
    const Keys ancestor { "1", "2" };
    pugi::xml_node output = listOf(documents[0], ancestor);
    output.insert_child_after("Other", output.child("Column"));
    const pugi::xml_node source = listOf(documents[1], { "2", "1" });
    const pugi::xml_node target = listOf(documents[2], ancestor);
    EXPECT_FALSE(output::MergeChildOrder(output, ancestor, source, target, "Column", "id"));
    EXPECT_EQ(output::ChildKeys(output, "Column", "id"), ancestor);

    pugi::xml_document keyless;
    pugi::xml_node list = listOf(keyless, ancestor);
    list.append_child("Column");
    EXPECT_FALSE(output::MergeChildOrder(list, ancestor, source, target, "Column", "id"));
}

} // namespace
