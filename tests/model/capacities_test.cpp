/*
 * Checks how the program, table, menu, component and model arrays of the loading workspace are
 * emptied or reserved before a load and cut back after it, and how a property-type ID is found
 * from a style number and a type name. The array tests share one pattern: they plant rows and
 * counters by hand, call a Reset, Presize or Trim function, then compare sizes, capacities and
 * counters. Preparing reserves room without creating rows, so the size of an array still tells
 * what was written. Trimming goes by the counters, so these must be right before it is called.
 */
#include "model/capacities.h"
#include "model/loading/workspace.h"
#include "model/store.h"
#include "model_fixture.h"

#include <gtest/gtest.h>

using namespace model;

namespace {

// The start-up tables are built by the fixture, as a run builds them before its loads.
class CapacitiesTest : public model_test::ModelFixture
{
};

TEST_F(CapacitiesTest, PropertyTypeIDsByStyleGroup)
{
    struct Case
    {
        quint8 style;
        const char *typeName;
        int typeID;
    };
    // An ID counts only within its style group: FORM_BROWSER is 1 for style 2 but 0 for style 3.
    // The result 0 covers an unknown style, a different letter case and a name of another group.
    const Case cases[] = {
        { 3, "CTRL_GUI0_EDIT", 2 }, // listed twice in its group: the first entry decides
        { 4, "CTRL_GUI0_ACTIVEX", 19 }, { 1, "CTRL_BROWSER_OPAQUE", 13 },
        { 2, "FORM_BROWSER", 1 },       { 5, "CTRL_GUI1_COLUMN", 8 },
        { 7, "CTRL_TEXT_LINE", 4 },     { 7, "ctrl_text_line", 0 }, // exact comparison
        { 8, "CTRL_HTML_SOUND", 19 },   { 9, "CTRL_RICH_CLIENT_BROWSER", 9 },
        { 10, "FORM_RICH_CLIENT", 1 },  { 11, "FORM_HTML", 0 },
        { 0, "FORM_BROWSER", 0 },       { 3, "FORM_BROWSER", 0 }, // a kind of another group
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.style) << " " << c.typeName);
        EXPECT_EQ(GetPropertyTypeID(c.style, c.typeName), c.typeID);
    }
    EXPECT_EQ(loadingWorkspace().propertyTypes.size(), 8u);
    // Entry 6 exists but has no names, so code that walks the eight groups must cope with an empty
    // list.
    EXPECT_TRUE(loadingWorkspace().propertyTypes[6].PropertyTypes.empty());
}

TEST_F(CapacitiesTest, PreparingTheProgramArraysCreatesNoRows)
{
    EXPECT_EQ(loadingWorkspace().capacities.Operations_Select, 1432000);
    EXPECT_EQ(loadingWorkspace().capacities.Display_Items, 1475800);
    PresizeProgramArrays();
    const TComp_Data &cur = loadingWorkspace().current;
    EXPECT_TRUE(cur.Operations_Select.empty());
    EXPECT_TRUE(cur.Display_Items.empty());
    // The two bounds together pin the capacity to exactly kReserveCeiling, while the size stays 0.
    EXPECT_LE(cur.Operations_Select.capacity(), std::size_t(kReserveCeiling));
    EXPECT_GE(cur.Operations_Select.capacity(), std::size_t(kReserveCeiling));
    EXPECT_GE(cur.Events.capacity(), 100u);
}

TEST_F(CapacitiesTest, CuttingTheProgramArraysFollowsTheCounters)
{
    TComp_Data &cur = loadingWorkspace().current;
    // Leftovers of an earlier program, which PresizeProgramArrays has to clear along with the
    // arrays.
    cur.UpTasks_Set.set(3);
    cur.Source_Table_Ranges.resize(4);
    cur.SelectVirtualTotal = 5;
    cur.SelectRealTotal = 2;
    PresizeProgramArrays();
    EXPECT_TRUE(cur.UpTasks_Set.none());
    EXPECT_EQ(cur.SelectVirtualTotal, 0);
    EXPECT_EQ(cur.SelectRealTotal, 0);
    EXPECT_TRUE(cur.Source_Table_Ranges.empty());
    EXPECT_EQ(loadingWorkspace().counters.programs.CurrentTaskRow, 0);

    // A program without subtasks: the loader leaves the task row at -1.
    ProgramFillCounters &n = loadingWorkspace().counters.programs;
    n.CurrentTaskRow = -1;
    // The counters follow two conventions. Expressions counts rows, so 3 keeps indexes 0 to 2;
    // Virtuals holds the index of the last row, so 1 keeps rows 0 and 1.
    rowAt(cur.Expressions, 2).Exp_ID = 3;
    n.Expressions = 3;
    rowAt(cur.Virtuals, 1).Field_ID = 2;
    n.Virtuals = 1; // the last row written
    n.Display_Items = 0;
    TrimProgramArrays();
    EXPECT_TRUE(cur.Tasks.empty());
    EXPECT_EQ(cur.Expressions.size(), 3u);
    EXPECT_EQ(cur.Expressions[2].Exp_ID, 3);
    EXPECT_EQ(cur.Virtuals.size(), 2u);
    EXPECT_EQ(cur.Display_Items.size(), 1u); // a trailing blank row
    EXPECT_TRUE(cur.Operations_Select.empty());
}

TEST_F(CapacitiesTest, TableKeysOfAnEarlierLoadAreKeptUpToTheCapacity)
{
    TComp_Data &cur = loadingWorkspace().current;
    cur.Table_Keys.resize(3);
    cur.Table_Keys[2].Name = "earlier";
    cur.Tables.resize(3);
    ResetTableArrays();
    EXPECT_EQ(cur.Table_Keys.size(), 3u);
    EXPECT_EQ(cur.Table_Keys[2].Name, "earlier");
    EXPECT_TRUE(cur.Tables.empty());
    // The field counter starts at -1, not at 0 like the key counter, so straight after this reset
    // it is no row count.
    EXPECT_EQ(loadingWorkspace().counters.Table_Fields, -1);
    EXPECT_EQ(loadingWorkspace().counters.Table_Keys, 0);

    loadingWorkspace().capacities.Table_Keys = 2;
    ResetTableArrays();
    EXPECT_EQ(cur.Table_Keys.size(), 2u);
}

TEST_F(CapacitiesTest, MenuArraysAreCutToTheirCountersPlusOne)
{
    TComp_Data &cur = loadingWorkspace().current;
    ResetMenuArrays();
    FillCounters &n = loadingWorkspace().counters;
    rowAt(cur.Main_Menus, 2).Main_Menu_ID = 2;
    n.Main_Menus = 2;
    // The array reaches index 4, but the counter of 1 decides: rows 0 and 1 remain. Menu_Tools, to
    // which nothing was written, still ends with one row.
    rowAt(cur.Menu_Entries, 4);
    n.Menu_Entries = 1;
    TrimMenuArrays();
    EXPECT_EQ(cur.Main_Menus.size(), 3u);
    EXPECT_EQ(cur.Menu_Entries.size(), 2u);
    EXPECT_EQ(cur.Menu_Tools.size(), 1u);
}

TEST_F(CapacitiesTest, ComponentAndModelArraysStartEmpty)
{
    TComp_Data &cur = loadingWorkspace().current;
    cur.Magic_Components.resize(5);
    cur.Aliases.resize(2);
    cur.Models.resize(4);
    loadingWorkspace().counters.Models = 4;
    ResetComponentArrays();
    ResetModelArrays();
    EXPECT_TRUE(cur.Magic_Components.empty());
    EXPECT_TRUE(cur.Aliases.empty());
    EXPECT_TRUE(cur.Models.empty());
    EXPECT_EQ(loadingWorkspace().counters.Models, 0);
    // Only the size is zero; the room for items is already reserved.
    EXPECT_GE(cur.Magic_Component_Items.capacity(), std::size_t(kReserveCeiling));
}

} // namespace
