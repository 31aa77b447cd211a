/*
 * Checks how component and alias XML becomes rows of the current load, and how component
 * references are resolved against those rows. A short document is parsed and handed to
 * ReadComponentsXML or ReadAliasesXML, and the rows and counters left in the shared loading
 * workspace are compared with it. Component rows start at 1 behind a blank row 0, while items and
 * aliases fill their arrays from index 0. The source version has to be set before reading, because
 * it decides which folder attribute is stored, and references resolve only once the components
 * have been read.
 */
#include "model/capacities.h"
#include "model/component_reader.h"
#include "model/loaded_lookups.h"
#include "model/loading/workspace.h"
#include "model/store.h"
#include "reader_fixture.h"

#include <gtest/gtest.h>

using namespace model;

namespace {

class ComponentReaderTest : public model_test::ReaderFixture
{
};

// Folder and FolderIsn differ so that a test can tell which one was taken. The second model item
// has no PublicName, the Unknown section holds an item that must not be counted, and the second
// component has attributes only.
constexpr const char *kTwoComponents = R"(
<Components>
  <Component id="7" name="Utils" Folder="2" FolderIsn="9">
    <Description val="Shared helpers"/>
    <MciFile val="a.eci"/>
    <CABINET_FILE val="a.ecf"/>
    <Type val="U"/>
    <LoadImmediate val="Y"/>
    <CtlIndex val="4"/>
    <HLP_KEY val="K"/>
    <WCFServiceEndPointUrl val="http://x"/>
    <Comment val="first"/>
    <Comment val="second"/>
    <ComponentModels>
      <Object><id val="12"/><PublicName val="Amount"/><ItemIsn val="3"/></Object>
      <Object><id val="13"/><ItemIsn val="4"/></Object>
    </ComponentModels>
    <Unknown><Object><id val="99"/></Object></Unknown>
    <ComponentEnvSettings>
      <Logical val="X=1"/>
    </ComponentEnvSettings>
  </Component>
  <Component id="9" name="Bare"/>
</Components>)";

TEST_F(ComponentReaderTest, ComponentsAreRowsFromOneWithTheirFieldsAndItems)
{
    ReadComponentsXML(parse(kTwoComponents));
    const TComp_Data &cur = loadingWorkspace().current;
    // The component counter is the next free row: the blank row 0 and two components give 3. The
    // item counter is a plain count, here two models and one setting.
    EXPECT_EQ(loadingWorkspace().counters.Magic_Components, 3);
    EXPECT_EQ(loadingWorkspace().counters.Magic_Component_Items, 3);
    ASSERT_EQ(cur.Magic_Components.size(), 3u);
    EXPECT_EQ(cur.Magic_Components[0].Component_ID, 0) << "row 0 stays empty";
    EXPECT_TRUE(cur.Magic_Components[0].Component_Name.isEmpty());

    const TMagic_Component &c1 = cur.Magic_Components[1];
    // Component_ID is the row number, while the id of the file goes to v10_ID. This pair is what
    // lets reference 7 lead back to row 1.
    EXPECT_EQ(c1.Component_ID, 1);
    EXPECT_EQ(c1.v10_ID, 7);
    EXPECT_EQ(c1.Component_Name, "Utils");
    EXPECT_EQ(c1.Folder, "2") << "before version 13 the folder is the Folder attribute";
    EXPECT_EQ(c1.Component_Description, "Shared helpers");
    EXPECT_EQ(c1.MciFile, "a.eci");
    EXPECT_EQ(c1.CabinetFile, "a.ecf");
    EXPECT_EQ(c1.ComponentType, "U");
    EXPECT_EQ(c1.CtlIndex, 4);
    EXPECT_EQ(c1.HelpKey, "K");
    EXPECT_EQ(c1.EndPointUrl, "http://x");
    EXPECT_EQ(c1.Comments, "second") << "a repeated child overwrites the first value";
    EXPECT_TRUE(c1.LoadImmediate.isEmpty()) << "no reader fills LoadImmediate";
    // XMLNode is a pugixml handle that owns nothing, so the parsed document must outlive its use.
    EXPECT_EQ(QString::fromUtf8(c1.XMLNode.attribute("name").value()), "Utils");

    const TMagic_Component &c2 = cur.Magic_Components[2];
    EXPECT_EQ(c2.Component_ID, 2);
    EXPECT_EQ(c2.v10_ID, 9);

    ASSERT_EQ(cur.Magic_Component_Items.size(), 3u);
    const TMagic_Component_Item &i0 = cur.Magic_Component_Items[0];
    EXPECT_EQ(i0.Component_ID, 1);
    EXPECT_EQ(i0.Item_Type, ciModel);
    // Item_ID is the position within the section, Item_ISN_In_Project comes from the id child and
    // v10_ID from ItemIsn.
    EXPECT_EQ(i0.Item_ID, 1);
    EXPECT_EQ(i0.Item_ISN_In_Project, 12);
    EXPECT_EQ(i0.Item_Public_Name, "Amount");
    EXPECT_EQ(i0.v10_ID, 3);
    EXPECT_EQ(cur.Magic_Component_Items[1].Item_ID, 2);
    // The unknown section is skipped; the next section numbers its items from 1 again.
    const TMagic_Component_Item &i2 = cur.Magic_Component_Items[2];
    EXPECT_EQ(i2.Item_Type, ciEnvSetting);
    EXPECT_EQ(i2.Item_ID, 1);
    // A setting has no id or name children: its element name becomes ItemName and its val
    // ItemValue.
    EXPECT_EQ(i2.ItemName, "Logical");
    EXPECT_EQ(i2.ItemValue, "X=1");
    EXPECT_EQ(i2.v10_ID, 0);
}

TEST_F(ComponentReaderTest, FromVersion13TheFolderIsTheFolderIsnAttribute)
{
    foundation::SetSourceVersionFlags("14121.00");
    ReadComponentsXML(parse(kTwoComponents));
    EXPECT_EQ(loadingWorkspace().current.Magic_Components[1].Folder, "9");
}

TEST_F(ComponentReaderTest, TheArrayGrowsBeyondWhatTheLoaderPrepared)
{
    QByteArray xml = "<Components>";
    for (int i = 1; i <= 300; ++i)
        xml += "<Component id=\"" + QByteArray::number(i) + "\"/>";
    xml += "</Components>";
    // The capacity of 2 is a preparation, not a limit: 300 components fill rows 1 to 300, which
    // with row 0 makes 301.
    loadingWorkspace().capacities.Magic_Components = 2;
    ResetComponentArrays();
    ReadComponentsXML(parse(xml.constData()));
    const auto &components = loadingWorkspace().current.Magic_Components;
    ASSERT_EQ(components.size(), 301u);
    EXPECT_EQ(components[300].Component_ID, 300);
    EXPECT_EQ(components[300].v10_ID, 300);
}

TEST_F(ComponentReaderTest, AnAbortedLoadStopsBeforeTheNextComponent)
{
    ReadComponentsXML(parse(kTwoComponents), LoadCourse::Cancelled);
    // The load state is checked before the first component too. The counter is already at 1, the
    // first row to fill, but not even the blank row 0 has been created.
    EXPECT_EQ(loadingWorkspace().counters.Magic_Components, 1);
    EXPECT_TRUE(loadingWorkspace().current.Magic_Components.empty());
}

TEST_F(ComponentReaderTest, AliasesAreNumberedFromOneAndAMissingElementKeepsThem)
{
    ReadAliasesXML(parse(R"(<Aliases>
        <Alias id="5"><name val="Sys"/><DotNetType val="System"/></Alias>
        <Alias id="6"><name val="Col"/></Alias>
        <Alias id="8"><Other val="x"/></Alias></Aliases>)"));
    const auto &aliases = loadingWorkspace().current.Aliases;
    ASSERT_EQ(aliases.size(), 3u);
    EXPECT_EQ(aliases[0].ID, 1);
    EXPECT_EQ(aliases[0].ISN, 5);
    EXPECT_EQ(aliases[0].Name, "Sys");
    EXPECT_EQ(aliases[0].DotNetType, "System");
    EXPECT_EQ(aliases[1].ID, 2);
    EXPECT_TRUE(aliases[1].DotNetType.isEmpty());
    // The third alias has no known child and still gets its row and number.
    EXPECT_EQ(aliases[2].ID, 3);
    EXPECT_EQ(aliases[2].ISN, 8);

    // A null node stands for a missing Aliases element and does not clear the array, so emptying
    // it is left to ResetComponentArrays.
    ReadAliasesXML(pugi::xml_node());
    EXPECT_EQ(loadingWorkspace().current.Aliases.size(), 3u);
}

TEST_F(ComponentReaderTest, ComponentReferencesResolveToTheirRows)
{
    ReadComponentsXML(parse(kTwoComponents));
    struct Case
    {
        int reference;
        bool referencesAreIds;
        int expected;
    };
    // References of 0 and -1 give 0, but a positive one that matches nothing gives -1, so a caller
    // must tell the two apart. The number 7 finds row 1 as an ISN and nothing when references are
    // IDs.
    const Case cases[] = {
        { 7, false, 1 }, { 9, false, 2 },  { 5, false, -1 }, // no such component: -1, not 0
        { 0, false, 0 }, { -1, false, 0 }, { 7, true, -1 },  { 0, true, 0 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.reference << " ids " << c.referencesAreIds);
        loadingWorkspace().load.referencesAreIds = c.referencesAreIds;
        EXPECT_EQ(ResolveLoadedComponentID(c.reference, 0), c.expected);
        EXPECT_EQ(ResolveLoadedComponentID(c.reference, 1), c.expected);
    }
}

} // namespace
