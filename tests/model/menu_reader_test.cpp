/*
 * Parses menu XML held in string literals and checks the rows that reading it leaves in the
 * loading workspace's current data. The fixture's read() goes through the load sequence of reset,
 * read and trim, and each test then inspects menus, entries, event triggers or arguments. The
 * first three tests share one document, so their expected numbers refer to the same tree. Anything
 * the reader depends on, such as the source version or a main program variable, has to be in place
 * before read() is called.
 */
#include "foundation/version_rules.h"
#include "model/capacities.h"
#include "model/loading/workspace.h"
#include "model/menu_reader.h"
#include "model/store.h"
#include "model_fixture.h"

#include <gtest/gtest.h>

using namespace model;

namespace {

class MenuReader : public model_test::ModelFixture
{
protected:
    // Reads the Menus element of a whole menus file, as the loader does.
    void read(const char *xml)
    {
        // A failed ASSERT returns from read() only, so the calling test would still go on to its
        // own checks.
        ASSERT_TRUE(doc.load_string(xml));
        ResetMenuArrays();
        ResetMenuReaderCounters();
        // pugixml gives a null node for a missing child, so a document without this path hands the
        // reader an empty node instead of failing here.
        ReadMenusXML(doc.document_element().child("MenusRepository").child("Menus"));
        // The tests compare exact array sizes, so trimming comes after the last row has been read.
        TrimMenuArrays();
    }
    // Nodes are handles into the document that owns them; as a member it outlives read() and lasts
    // as long as the test.
    pugi::xml_document doc;
};

// Two menus. The first holds entry 1 with a sub-menu (entries 2 and 3, entry 3 with its own
// sub-menu holding entry 4), then entry 5 at the top again; the second menu holds entry 6.
const char *kMenus = R"(<Application><MenusRepository><Menus>
  <Menu>
    <Name val="Main"/><MenuType val="4"/><ToolNumber val="2"/><Description_U val="Main menu"/>
    <MenuEntry id="1">
      <MenuType val="1"/><Description_U val="&amp;File"/>
      <Menu>
        <MenuEntry id="11"><MenuType val="3"/><Flags val="1088"/>
          <Right comp="-1" obj="4"/><Program obj="9"/>
          <Event><EventType val="I"/><InternalEventID val="23"/><KeyCombinationID val="7"/>
            <PublicObject comp="-1" obj="2"/></Event>
          <Tool><Icon val="i.png"/><ToolNumber val="3"/><ToolGroup val="1"/><Tooltip_U val="tip"/></Tool>
          <AccessKeyID val="37"/>
        </MenuEntry>
        <MenuEntry id="12"><MenuType val="1"/>
          <Menu><MenuEntry id="21"><Name val="deep"/></MenuEntry></Menu>
          <Event><EventType val="U"/></Event>
        </MenuEntry>
      </Menu>
    </MenuEntry>
    <MenuEntry id="2"><Name val="top again"/></MenuEntry>
  </Menu>
  <Menu>
    <Name val="Context"/>
    <MenuEntry id="1"><Name val="first of second"/>
      <Arguments>
        <Argument><Var val="A"/><Skip val="N"/><id val="77"/></Argument>
        <Argument><Variable val="3"/><id val="78"/></Argument>
      </Arguments>
    </MenuEntry>
  </Menu>
</Menus></MenusRepository></Application>)";

} // namespace

TEST_F(MenuReader, ParentsFollowTheDocumentDepthAndNumbersRunAcrossMenus)
{
    read(kMenus);
    const TComp_Data &cur = loadingWorkspace().current;
    ASSERT_EQ(cur.Main_Menus.size(), 3u); // row 0 empty, then menus 1 and 2
    EXPECT_EQ(cur.Main_Menus[1].Main_Menu_ID, 1);
    EXPECT_EQ(cur.Main_Menus[1].Name, "Main");
    EXPECT_EQ(cur.Main_Menus[1].MenuType, "4");
    EXPECT_EQ(cur.Main_Menus[1].ToolNumber, 2);
    EXPECT_EQ(cur.Main_Menus[1].Description, "Main menu");
    EXPECT_EQ(cur.Main_Menus[2].Name, "Context");

    ASSERT_EQ(cur.Menu_Entries.size(), 6u);
    struct Expected
    {
        // number runs on in document order across both menus, while v10 is the id attribute from
        // the file, which may repeat: id 1 is entry 1 in menu 1 and entry 6 in menu 2. parent is a
        // running number too, with 0 for the top of a menu, so id 21 inside id 12 has parent 3,
        // not 12.
        int menu, number, parent, v10;
    } expected[] = {
        { 1, 1, 0, 1 },  { 1, 2, 1, 11 }, { 1, 3, 1, 12 },
        { 1, 4, 3, 21 }, { 1, 5, 0, 2 },  { 2, 6, 0, 1 },
    };
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cur.Menu_Entries[i].Main_Menu_ID, expected[i].menu);
        EXPECT_EQ(cur.Menu_Entries[i].Menu_Entry_ID, expected[i].number);
        EXPECT_EQ(cur.Menu_Entries[i].Parent_Menu_Entry_ID, expected[i].parent);
        EXPECT_EQ(cur.Menu_Entries[i].v10_ID, expected[i].v10);
    }
    const TMenu_Entry &e = cur.Menu_Entries[1];
    EXPECT_EQ(e.MType, "3");
    EXPECT_EQ(e.Flag, "1088");
    EXPECT_EQ(e.Rights, 4);
    // The Right element has comp="-1", which is stored as component 0; its obj gives the 4 above.
    EXPECT_EQ(e.Rights_Magic_Component_ID, 0);
    EXPECT_EQ(e.Call_Program, 9);
    EXPECT_EQ(e.ToolImage, "i.png");
    EXPECT_EQ(e.ToolNumber, 3);
    EXPECT_EQ(e.ToolGroup, 1);
    EXPECT_EQ(e.Tooltip, "tip");
    EXPECT_EQ(e.AccessKey, 37);
    EXPECT_EQ(cur.Menu_Entries[0].Desc, "&File");
}

TEST_F(MenuReader, EventsAndArgumentsBelongToTheEntryThatHoldsThem)
{
    foundation::SetSourceVersionFlags(QStringLiteral("9000"));
    read(kMenus);
    const TComp_Data &cur = loadingWorkspace().current;

    ASSERT_EQ(cur.Menu_Event_Triggers.size(), 2u);
    const TMenu_Event_Trigger &t = cur.Menu_Event_Triggers[0];
    EXPECT_EQ(t.Menu_Event_Trigger_ID, 1);
    EXPECT_EQ(t.Menu_Entry_ID, 2);
    EXPECT_EQ(t.Event_Type, "I");
    EXPECT_EQ(t.Event_Action, 23);
    EXPECT_EQ(t.Key_Action, 7);
    EXPECT_EQ(t.User_Event, 2);
    EXPECT_EQ(t.Magic_Component_ID, 0);
    // Entry 3's event comes after its sub-menu (entry 4) and still belongs to entry 3.
    EXPECT_EQ(cur.Menu_Event_Triggers[1].Menu_Entry_ID, 3);
    // Triggers are numbered across entries: this is the first one of entry 3, yet its number is 2.
    EXPECT_EQ(cur.Menu_Event_Triggers[1].Menu_Event_Trigger_ID, 2);

    ASSERT_EQ(cur.Menu_Arguments.size(), 2u);
    EXPECT_EQ(cur.Menu_Arguments[0].Main_Menu_ID, 2);
    // The running entry number links the argument to its entry, not the id 1 that the file gives
    // it.
    EXPECT_EQ(cur.Menu_Arguments[0].Menu_Entry_ID, 6);
    EXPECT_EQ(cur.Menu_Arguments[0].Arg_ID, 1);
    EXPECT_EQ(cur.Menu_Arguments[0].Arg_Var, "A");
    EXPECT_EQ(cur.Menu_Arguments[0].Skip, "N");
    EXPECT_EQ(cur.Menu_Arguments[0].FlowISN, 77); // before version 13: the id child
    EXPECT_EQ(cur.Menu_Arguments[1].Arg_ID, 2);
    EXPECT_EQ(cur.Menu_Arguments[1].ArgVar_v10ID, 3);
    // No main program is loaded, so the variable has no letters.
    EXPECT_TRUE(cur.Menu_Arguments[1].Arg_Var.isEmpty());
    // Entry 2 does have a Tool element, but it makes no row in this array.
    EXPECT_TRUE(cur.Menu_Tools.empty());
}

TEST_F(MenuReader, ArgumentsOfVersion13AreNumberedByPositionAndNamedByTheMainProgram)
{
    foundation::SetSourceVersionFlags(QStringLiteral("14121.00"));
    TOperation_Select select;
    select.Program_ID = 1;
    select.Task_ID = 0;
    // Matches the second argument's Variable value of 3. The row must exist before read(), which
    // looks up the letters for that variable.
    select.v10_Field_ID = 3;
    // The expected lettering doubles the letter, unlike spreadsheet columns, where 28 would be AB.
    select.Variable_AA_ID = 28; // BB
    loadingWorkspace().current.Operations_Select.push_back(select);

    read(kMenus);
    const auto &args = loadingWorkspace().current.Menu_Arguments;
    ASSERT_EQ(args.size(), 2u);
    // The position replaces the id children, 77 and 78, that the same document gives under the
    // older version.
    EXPECT_EQ(args[0].FlowISN, 1);
    EXPECT_EQ(args[1].FlowISN, 2);
    EXPECT_EQ(args[1].Arg_Var, "BB");
}

TEST_F(MenuReader, AMenuFileWithoutEntriesLeavesOnlyTheEmptyMenuRow)
{
    read("<Application><MenusRepository><Menus/></MenusRepository></Application>");
    const TComp_Data &cur = loadingWorkspace().current;
    // Row 0 exists even without a menu, which keeps the index of a menu equal to its Main_Menu_ID.
    EXPECT_EQ(cur.Main_Menus.size(), 1u);
    EXPECT_TRUE(cur.Menu_Entries.empty());
    EXPECT_TRUE(cur.Menu_Event_Triggers.empty());
    EXPECT_TRUE(cur.Menu_Arguments.empty());
}
