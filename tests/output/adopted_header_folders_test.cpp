// The header of a newer input adopted by the output: its version and settings come along, the
// folder list stays the one the merge wrote.
#include "output/merged_source_steps.h"

#include <gtest/gtest.h>

#include <string>

using namespace output;

namespace {

std::string folderIds(const pugi::xml_document &aDocument)
{
    std::string ids;
    for (pugi::xml_node f :
         aDocument.document_element().child("Header").child("Folders").children("Folder"))
        ids += std::string(ids.empty() ? "" : " ") + f.attribute("id").value();
    return ids;
}

} // namespace

TEST(AdoptedHeader, KeepsTheMergedFolderList)
{
    struct Case
    {
        const char *name;
        const char *newer; // the newer branch's header children
        const char *output; // the merged output's header children
        const char *folders; // expected folder ids of the output
        const char *lastChild; // expected last child of the output's header
    };
    const Case cases[] = {
        // The folder added by the other branch (2) is not dropped for the newer branch's list.
        { "both have folders", "<Folders><Folder id='1'/></Folders>",
          "<Folders><Folder id='1'/><Folder id='2'/></Folders>", "1 2", "Folders" },
        // The newer branch had none: the merged list still goes into its header.
        { "the newer has none", "", "<Folders><Folder id='2'/></Folders>", "2", "Folders" },
        // Nothing merged into the output: the newer header is taken as it is.
        { "the output has none", "<Folders><Folder id='1'/></Folders>", "", "1", "Folders" },
        { "neither has folders", "", "", "", "LastIsn" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        pugi::xml_document source, target, output;
        ASSERT_TRUE(source.load_string(
            (std::string("<Application><Header><Version val='14081.00'/><LastIsn val='3'/>")
             + c.newer + "</Header><Programs/></Application>")
                .c_str()));
        ASSERT_TRUE(target.load_string(
            "<Application><Header><Version val='14050.00'/></Header></Application>"));
        ASSERT_TRUE(output.load_string(
            (std::string("<Application><Header><Version val='14050.00'/><LastIsn val='3'/>")
             + c.output + "</Header><Programs/></Application>")
                .c_str()));
        const pugi::xml_node merged = output.document_element().child("Header").child("Folders");

        AdoptNewestVersionHeader(source, QStringLiteral("14081.00"), target,
                                 QStringLiteral("14050.00"), output, QStringLiteral("14050.00"));

        const pugi::xml_node header = output.document_element().child("Header");
        EXPECT_STREQ(header.child("Version").attribute("val").value(), "14081.00");
        EXPECT_EQ(folderIds(output), c.folders);
        EXPECT_STREQ(header.last_child().name(), c.lastChild);
        EXPECT_FALSE(header.next_sibling("Header")) << "one header";
        if (merged) {
            // The merged list itself moved over: line nodes that point into it stay valid.
            EXPECT_EQ(header.child("Folders"), merged);
        }
    }
}
