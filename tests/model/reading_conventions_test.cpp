/*
 * Pins down the small rules by which source XML is read: which attribute wins, what a missing or
 * empty value becomes, and how the source version changes the choice. The tests parse short
 * documents, call one reading function and compare its result or the lists it fills in the current
 * data. Several functions depend on or change global state, namely the version flags and the
 * loading workspace, so the order of calls within a test matters.
 */
#include "foundation/version_rules.h"
#include "model/loading/workspace.h"
#include "model/reading_conventions.h"
#include "model/xml_read.h"
#include "model_fixture.h"

#include <gtest/gtest.h>

using namespace model;

namespace {

class ReadingConventions : public model_test::ModelFixture
{
protected:
    // Reloads the one document of the fixture, so nodes returned by an earlier call become
    // invalid. A test that needs two trees at once must bring its own document.
    pugi::xml_node parse(const char *xml)
    {
        EXPECT_TRUE(doc.load_string(xml));
        return doc.document_element();
    }

    pugi::xml_document doc;
};

} // namespace

// The first attribute that is not empty wins, in the order val, valUnicode, obj. Exp also serves
// as a source unless withoutExp is set. Attributes of child elements are not looked at.
TEST_F(ReadingConventions, PropertyValueFallsThroughEmptyAttributes)
{
    struct Case
    {
        const char *xml;
        bool withoutExp;
        const char *expected;
    } cases[] = {
        { R"(<P val="" valUnicode="u" obj="5"/>)", false, "u" },
        { R"(<P val="v" valUnicode="u"/>)", false, "v" },
        { R"(<P val="" obj="5"/>)", false, "5" },
        // The order of the attributes does not matter, nor a name that only starts as "val".
        { R"(<P obj="5" val="v"/>)", false, "v" },
        { R"(<P valUnicode="u" val="v"/>)", false, "v" },
        { R"(<P value="x" obj="5"/>)", false, "5" },
        { R"(<P Exp="12"/>)", false, "12" },
        { R"(<P Exp="12"/>)", true, "" },
        { R"(<P><Child val="x"/></P>)", false, "" },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(GetXMLPropertyValue(parse(c.xml), c.withoutExp), c.expected) << c.xml;
    }
    EXPECT_EQ(GetXMLPropertyValue(pugi::xml_node(), false), "");
}

TEST_F(ReadingConventions, RectanglesImpliedValuesAndYesNoCodes)
{
    // The values come out as left, right, top, bottom, so left 3 and top 4 give {3,0,4,0}. A
    // missing or empty attribute becomes 0.
    EXPECT_EQ(GetRectAttributesText(parse(R"(<Placement left="3" top="4"/>)")), "{3,0,4,0}");
    EXPECT_EQ(GetRectAttributesText(parse(R"(<Placement/>)")), "{0,0,0,0}");
    EXPECT_EQ(GetRectAttributesText(parse(R"(<Placement left="1" right="2" top="" bottom="9"/>)")),
              "{1,2,0,9}");
    // Text that is not ASCII, and a long value, are kept whole.
    EXPECT_EQ(GetRectAttributesText(parse(R"(<Placement left="–1" bottom="éé"/>)")),
              QString::fromUtf8("{–1,0,0,éé}"));
    EXPECT_EQ(
        GetRectAttributesText(parse(R"(<Placement right="123456789012345678901234567890"/>)")),
        "{0,123456789012345678901234567890,0,0}");

    // The implied N needs both kind 1 and one of the listed names; the same name with kind 2 gives
    // an empty text.
    EXPECT_EQ(GetDefaultNoValueForProperty(1, "TitleBar"), "N");
    EXPECT_EQ(GetDefaultNoValueForProperty(1, "Modifiable"), "N");
    EXPECT_EQ(GetDefaultNoValueForProperty(2, "TitleBar"), "");
    EXPECT_EQ(GetDefaultNoValueForProperty(1, "Color"), "");
    EXPECT_EQ(GetDefaultNoValueForProperty(1, ""), "");

    // Y and N map to negative codes, which keeps them apart from a plain number such as 17.
    // Letters are case-sensitive, and text that is not wholly a number gives 0.
    EXPECT_EQ(ParseYNOrNumber("Y"), -1);
    EXPECT_EQ(ParseYNOrNumber("N"), -2);
    EXPECT_EQ(ParseYNOrNumber("y"), 0);
    EXPECT_EQ(ParseYNOrNumber("17"), 17);
    EXPECT_EQ(ParseYNOrNumber("1x"), 0);
    EXPECT_EQ(AttrInt(parse(R"(<A n="-4" bad="4a" e=""/>)"), "n"), -4);
    // The rest of these checks reuse the document parsed in the line above. A partly numeric "4a"
    // gives 0, not 4.
    EXPECT_EQ(AttrInt(doc.document_element(), "bad"), 0);
    EXPECT_EQ(AttrInt(doc.document_element(), "e"), 0);
    EXPECT_EQ(AttrInt(doc.document_element(), "missing"), 0);
}

TEST_F(ReadingConventions, FolderReferenceFollowsTheSourceVersion)
{
    const pugi::xml_node item = parse(R"(<Item Folder="2" FolderIsn="77"/>)");
    EXPECT_EQ(ReadFolderReference(item), "2");
    // The same node now yields FolderIsn instead of Folder, since the choice is made from the
    // global flags at each call.
    foundation::SetSourceVersionFlags("14050.00");
    EXPECT_EQ(ReadFolderReference(item), "77");
    EXPECT_EQ(ReadFolderReference(pugi::xml_node()), "");
}

TEST_F(ReadingConventions, FolderListsReplaceTheKindsListAndTheLastRead)
{
    const pugi::xml_node folders = parse(
        R"(<Folders><Folder id="4"><Name val="Orders"/></Folder> <Folder id="9"/></Folders>)");
    // Kind 1 fills both its own list, gFolders_Models, and gFolders, which holds the folders read
    // last.
    ReadFoldersXML(1, folders);
    const TComp_Data &current = loadingWorkspace().current;
    ASSERT_EQ(current.gFolders_Models.size(), 2u);
    EXPECT_EQ(current.gFolders_Models[0].FolderIsn, 4);
    EXPECT_EQ(current.gFolders_Models[0].FolderName, "Orders");
    EXPECT_EQ(current.gFolders_Models[1].FolderName, "");
    // The row points into the parsed document instead of copying it, so the document must outlive
    // the list.
    EXPECT_EQ(current.gFolders_Models[1].XMLNode, folders.last_child());
    EXPECT_EQ(current.gFolders.size(), 2u);

    // A separate document, because parse would reload the fixture's one and invalidate folders,
    // which is used again below.
    pugi::xml_document other;
    other.load_string("<Folders/>");
    ReadFoldersXML(1, other.document_element());
    EXPECT_TRUE(current.gFolders_Models.empty());
    EXPECT_TRUE(current.gFolders.empty());

    ReadFoldersXML(6, folders); // menus keep no list of their own
    EXPECT_EQ(current.gFolders.size(), 2u);
    EXPECT_TRUE(current.gFolders_Models.empty());
}

TEST_F(ReadingConventions, ModeLiteralsChangeAtMostOnce)
{
    struct Case
    {
        const char *before;
        const char *after;
    } cases[] = {
        { "'R'MODE and 'L'MODE", "'L'MODE and 'P'MODE" },
        { "'O'MODE", "'S'MODE" },
        { "'E'MODE+'K'MODE+'S'MODE+'N'MODE", "'Q'MODE+'R'MODE+'K'MODE+'F'MODE" },
        { "'r'MODE", "'r'MODE" },
        { "'R'mode", "'R'mode" },
    };
    for (const Case &c : cases) {
        TExpression row;
        row.Expression = c.before;
        // Rows are added in the order of the cases, so index i below pairs each row with its case.
        loadingWorkspace().current.Expressions.push_back(row);
    }
    ConvertModeLiteralsInExpressions();
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(loadingWorkspace().current.Expressions[i].Expression, cases[i].after);
}

TEST_F(ReadingConventions, ProjectElementAndSourceVersion)
{
    pugi::xml_node root = parse(R"(<Root><_Project/><Other/></Root>)");
    EXPECT_STREQ(FindProjectNode(root).name(), "_Project");
    // Project is preferred even when _Project comes first in the document.
    root = parse(R"(<Root><_Project/><Project/></Root>)");
    EXPECT_STREQ(FindProjectNode(root).name(), "Project");
    EXPECT_FALSE(FindProjectNode(parse("<Root/>")));

    // The old text shows that the argument is overwritten each time. An empty val falls back to
    // min, the element's own text is used when there are no attributes, and a missing Version or a
    // null node clears the result.
    QString version = "stale";
    ReadSourceVersionText(
        parse(R"(<Application><Header><Version val="" min="1301"/></Header></Application>)"),
        version);
    EXPECT_EQ(version, "1301");
    ReadSourceVersionText(
        parse(R"(<Application><Header><Version>14050.00</Version></Header></Application>)"),
        version);
    EXPECT_EQ(version, "14050.00");
    ReadSourceVersionText(parse(R"(<Application><Header/></Application>)"), version);
    EXPECT_EQ(version, "");
    ReadSourceVersionText(pugi::xml_node(), version);
    EXPECT_EQ(version, "");

    ApplySourceVersion(
        parse(R"(<Application><Header><Version val="13021"/></Header></Application>)"));
    EXPECT_TRUE(foundation::SourceVersionFlags().SourceIsV13Or14A);
    EXPECT_TRUE(foundation::SourceVersionFlags().SourceIsV1310OrLater);
    EXPECT_EQ(loadingWorkspace().load.sourceVersionText, "13021");
    // Unlike ReadSourceVersionText, which clears its argument, a null node here leaves the stored
    // version text as it was.
    ApplySourceVersion(pugi::xml_node());
    EXPECT_EQ(loadingWorkspace().load.sourceVersionText, "13021");
}
