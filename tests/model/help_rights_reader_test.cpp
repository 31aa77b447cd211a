/*
 * Checks how help screens and rights are read from XML into the loading workspace. Each test
 * parses a literal into the fixture's document, passes the root node to ReadHelpsXML or
 * ReadRightsXML, and then compares the workspace's rows and counters. The two counters work
 * differently: three help elements leave Help at 4, with rows 1 to 3 filled, while three rights
 * leave Rights at 3, with rows 0 to 2 filled.
 */
#include "model/help_reader.h"
#include "model/interned_texts.h"
#include "model/loading/workspace.h"
#include "model/rights_reader.h"
#include "model/store.h"
#include "model_fixture.h"

#include <gtest/gtest.h>

using namespace model;

namespace {

class HelpRightsReader : public model_test::ModelFixture
{
protected:
    // The returned node is only a handle into doc, so a second parse in the same test would
    // invalidate nodes from the first.
    pugi::xml_node parse(const char *xml)
    {
        EXPECT_TRUE(doc.load_string(xml));
        return doc.document_element();
    }
    pugi::xml_document doc;
};

} // namespace

TEST_F(HelpRightsReader, HelpScreensAreNumberedFromOneWithTheirProperties)
{
    // The ids 7, 8 and 9 differ from the positions, so numbering by position shows up. The third
    // element has another tag name and is still read as a screen.
    const pugi::xml_node screens = parse(R"(<HelpScreens>
      <Help id="7" name="First" Type="W" Folder="2">
        <Public val="pub1"/>
        <Comment val="a comment"/>
        <PropertyList model="HELP_WINDOW">
          <Text valUnicode="hello"/>
          <Model comp="-1" obj="12"/>
          <Font val="5"/>
          <TitleBar/>
          <SystemMenu val="Y"/>
          <Width valUnicode="40"/>
        </PropertyList>
      </Help>
      <Help id="8" name="Second"/>
      <Other id="9" name="Third"><PropertyList model="M"><Height val="3"/></PropertyList></Other>
    </HelpScreens>)");

    ReadHelpsXML(screens);
    const LoadingWorkspace &s = loadingWorkspace();
    const auto &help = s.current.Help;
    EXPECT_EQ(s.counters.Help, 4);
    ASSERT_GE(help.size(), 4u);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(help[std::size_t(i)].Help_ID, i);
    EXPECT_EQ(help[1].Desc, "First");
    EXPECT_EQ(help[1].HType, "W");
    EXPECT_EQ(help[1].Folder, "2");
    EXPECT_EQ(help[1].Public_Name, "pub1");
    EXPECT_EQ(GetCommentText(-1, help[1].Comment), "a comment");
    EXPECT_EQ(help[1].HelpType, "HELP_WINDOW");
    EXPECT_EQ(help[1].Text, "hello");
    EXPECT_EQ(help[1].Model_ID, 12);
    // The component written as -1 is stored as 0, while the object number 12 is kept as it is.
    EXPECT_EQ(help[1].Magic_Component_ID, 0);
    EXPECT_EQ(help[1].FontID, 5);
    EXPECT_EQ(help[1].v10_ID, 7);
    EXPECT_EQ(help[1].XMLNode, screens.first_child());
    // Without a PropertyList: no help type and no properties.
    EXPECT_TRUE(help[2].HelpType.isEmpty());
    EXPECT_EQ(help[3].Desc, "Third");

    // Text, Model and Font went into fields of the help row, so only TitleBar, SystemMenu, Width
    // and Height remain as property rows, stored from index 0.
    ASSERT_EQ(s.counters.Help_Properties, 4);
    const auto &props = s.current.Help_Properties;
    struct Expected
    {
        // The number restarts at 1 for each screen, so Height is number 1 of help 3. TitleBar has
        // no val and is expected as "N".
        int help, number;
        const char *name, *value;
    } expected[] = { { 1, 1, "TitleBar", "N" },
                     { 1, 2, "SystemMenu", "Y" },
                     { 1, 3, "Width", "40" },
                     { 3, 1, "Height", "3" } };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(props[std::size_t(i)].Help_ID, expected[i].help);
        EXPECT_EQ(props[std::size_t(i)].Property_ID, expected[i].number);
        EXPECT_EQ(props[std::size_t(i)].Name, expected[i].name);
        EXPECT_EQ(props[std::size_t(i)].Value, expected[i].value);
    }
}

TEST_F(HelpRightsReader, RightsTakeOnlyAnUpperCaseYAsPublic)
{
    const pugi::xml_node rights = parse(R"(<Rights>
      <Right id="3" name="R1" Folder="1"><Key val="K1"/><PublicRight val="Y"/>
        <PublicName val="P1"/><Comment val="c"/></Right>
      <Right id="4" name="R2"><PublicRight val="y"/></Right>
      <Right id="5" name="R3"><PublicRight val="N"/><Key/></Right>
    </Rights>)");

    EXPECT_EQ(ReadRightsXML(rights), LoadCourse::Continue);
    const auto &r = loadingWorkspace().current.Rights;
    ASSERT_EQ(loadingWorkspace().counters.Rights, 3);
    // Right_ID is the position counted from 1, although the row itself sits at index 0; the id
    // from the XML goes to v10_ID.
    EXPECT_EQ(r[0].Right_ID, 1);
    EXPECT_EQ(r[0].Name, "R1");
    EXPECT_EQ(r[0].Key, "K1");
    EXPECT_EQ(r[0].Folder, "1");
    EXPECT_EQ(r[0].Public_Name, "P1");
    EXPECT_TRUE(r[0].PublicRight);
    EXPECT_EQ(r[0].v10_ID, 3);
    EXPECT_EQ(GetCommentText(-1, r[0].Comment), "c");
    EXPECT_FALSE(r[1].PublicRight);
    EXPECT_FALSE(r[2].PublicRight);
    EXPECT_EQ(r[2].Right_ID, 3);
    EXPECT_TRUE(r[1].Key.isEmpty());
}

TEST_F(HelpRightsReader, RightsStopWhenTheProgressHookCancels)
{
    QByteArray xml = "<Rights>";
    for (int i = 1; i <= 25; ++i)
        xml += "<Right id='" + QByteArray::number(i) + "'/>";
    xml += "</Rights>";
    const pugi::xml_node rights = parse(xml.constData());

    int calls = 0;
    // The hook is called at right 10 and 20; answering "stop" at 20 ends the read there.
    const LoadCourse course = ReadRightsXML(rights, [&calls] { return ++calls < 2; });
    EXPECT_EQ(calls, 2);
    // The right at which the hook says stop is not counted, which leaves 19 rather than 20.
    EXPECT_EQ(loadingWorkspace().counters.Rights, 19);
    EXPECT_EQ(course, LoadCourse::Cancelled);

    // An aborted load reads nothing more.
    loadingWorkspace().counters.Rights = 0;
    // No hook is passed here, so the result can only come from the course handed in.
    EXPECT_EQ(ReadRightsXML(rights, {}, course), LoadCourse::Cancelled);
    EXPECT_EQ(loadingWorkspace().counters.Rights, 0);
}
