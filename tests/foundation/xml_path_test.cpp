#include "foundation/xml_path.h"

#include <gtest/gtest.h>

using foundation::FindXMLNodeByPath;

namespace {

const char *kTask = "<Task><Header><Description val='x'/></Header><Header><ReturnValue/></Header>"
                    "</Task>";

} // namespace

TEST(XmlPath, WalksFirstChildOfEachNameAndGivesNullWhenAStepIsMissing)
{
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(kTask));
    const pugi::xml_node task = doc.document_element();

    EXPECT_EQ(FindXMLNodeByPath(task, { "Header", "Description" }, false),
              task.child("Header").child("Description"));
    // Only the first Header is followed, so the second one's ReturnValue is not reached.
    EXPECT_FALSE(FindXMLNodeByPath(task, { "Header", "ReturnValue" }, false));
    EXPECT_FALSE(FindXMLNodeByPath(pugi::xml_node(), { "Header" }, false));
    EXPECT_EQ(FindXMLNodeByPath(task, {}, false), task);
    // Names are exact.
    EXPECT_FALSE(FindXMLNodeByPath(task, { "header" }, false));
    // Looking does not create.
    EXPECT_EQ(std::distance(task.children().begin(), task.children().end()), 2);
}

TEST(XmlPath, CreatesTheMissingRestOfThePath)
{
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(kTask));
    const pugi::xml_node task = doc.document_element();

    const pugi::xml_node created
        = FindXMLNodeByPath(task, { "Header", "ReturnValue", "ParametersAttributes" }, true);
    ASSERT_TRUE(created);
    EXPECT_STREQ(created.name(), "ParametersAttributes");
    EXPECT_EQ(created.parent().parent(), task.child("Header"));
    EXPECT_STREQ(created.parent().name(), "ReturnValue");
    // Found now without creating, and an existing path creates nothing more.
    EXPECT_EQ(FindXMLNodeByPath(task, { "Header", "ReturnValue", "ParametersAttributes" }, false),
              created);
    EXPECT_EQ(FindXMLNodeByPath(task, { "Header", "ReturnValue", "ParametersAttributes" }, true),
              created);
    EXPECT_FALSE(FindXMLNodeByPath(pugi::xml_node(), { "Header" }, true));
}
