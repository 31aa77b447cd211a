/*
 * Builds small menu and help repositories in memory for two sides and checks the lines filled from
 * them and the marks the comparisons set. The fixture gives the project store two slots; a test
 * writes records into a slot, a Fill function turns them into lines through a SideRef, and a
 * Compare function takes the lines of both sides. Menus are checked for nesting and for changes
 * that reach an entry from its arguments, helps for changes that reach them from their properties.
 * Slots and options keep their state within a test, so each later fill sees the earlier edits.
 */
#include "compare/catalog_comparison.h"
#include "compare/comparison_store.h"
#include "compare/help_menu_comparison.h"
#include "compare/menu_comparison.h"
#include "first_slots.h"
#include "foundation/proper_names.h"
#include "foundation/vocabulary_state.h"
#include "fresh_state.h"
#include "model/project_store.h"
#include "model/store.h"

#include <gtest/gtest.h>

using namespace compare;

namespace {

using Shape = std::vector<std::string>;

class NestedRepositoryTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        model::projectStore().Comp_Data.resize(2);
    }
    model::TComp_Data &slot(int i) { return model::projectStore().Comp_Data[i]; }

    foundation::CompareOptions options;
};

TMain_Menu menu(int id, const char *name, int tool)
{
    TMain_Menu m;
    m.Main_Menu_ID = id;
    m.Name = QString::fromLatin1(name);
    m.ToolNumber = tool;
    return m;
}

// A parent of 0 puts the entry directly under its menu; any other value is the entryID of another
// entry in that menu. The isn comes back as FlowISN of the line.
TMenu_Entry entry(int menuID, int entryID, int parent, const char *name, int isn)
{
    TMenu_Entry e;
    e.Main_Menu_ID = menuID;
    e.Menu_Entry_ID = entryID;
    e.Parent_Menu_Entry_ID = parent;
    e.Name = QString::fromLatin1(name);
    e.MType = QStringLiteral("2");
    e.v10_ID = isn;
    return e;
}

THelp help(int id, const char *name, int isn)
{
    THelp h;
    h.Help_ID = id;
    h.Desc = QString::fromLatin1(name);
    h.HType = QStringLiteral("I");
    h.v10_ID = isn;
    return h;
}

THelp_Property helpProperty(int helpID, const char *name, const char *value)
{
    THelp_Property p;
    p.Help_ID = helpID;
    p.Name = QString::fromLatin1(name);
    p.Value = QString::fromLatin1(value);
    return p;
}

} // namespace

TEST_F(NestedRepositoryTest, MenuLinesNestByParentAndSkipMenusWithoutId)
{
    // Neither the empty element 0 nor the menu with id 0 yields a line, while "Empty" keeps its
    // header although it has no entries.
    slot(0).Main_Menus
        = { TMain_Menu {}, menu(1, "Main", 1), menu(0, "Unnumbered", 2), menu(3, "Empty", 3) };
    // Parents 0, 1, 2, 0 give levels 1, 2, 3, 1; with the two headers at 0 that makes 0, 1, 2, 3,
    // 1, 0.
    slot(0).Menu_Entries = { entry(1, 1, 0, "File", 10), entry(1, 2, 1, "Open", 11),
                             entry(1, 3, 2, "Recent", 12), entry(1, 4, 0, "Edit", 13) };
    // Starts at false so that the check after the call proves FillMenus sets it on the caller's
    // options.
    options.cbApplicationMenuDetails = false;
    const std::vector<TCompareMenu> lines = FillMenus(model::SideInSlot(0), options);
    EXPECT_TRUE(options.cbApplicationMenuDetails);
    std::vector<int> levels;
    QStringList names;
    for (const TCompareMenu &line : lines) {
        levels.push_back(line.Level);
        // A header line carries its title in Display_Text, an entry in Name; the parent id tells
        // them apart.
        names.append(line.Parent_Menu_Entry_ID == MenuHeaderParentID ? line.Display_Text
                                                                     : line.Name);
    }
    EXPECT_EQ(levels, (std::vector<int> { 0, 1, 2, 3, 1, 0 }));
    EXPECT_EQ(names, (QStringList { "Main", "File", "Open", "Recent", "Edit", "Empty" }));
    EXPECT_EQ(lines[0].FlowISN, 1);
    EXPECT_EQ(lines[2].FlowISN, 11);
    EXPECT_EQ(lines[3].NoOfSubItems, 3);
}

TEST_F(NestedRepositoryTest, MenuEntriesDifferingInOneArgumentSkipAreChanged)
{
    for (int side = 0; side < 2; ++side) {
        slot(side).Main_Menus = { TMain_Menu {}, menu(1, "Main", 1) };
        slot(side).Menu_Entries = { entry(1, 1, 0, "Run", 10) };
        TMenu_Arguments argument;
        argument.Main_Menu_ID = 1;
        argument.Menu_Entry_ID = 1;
        argument.Arg_Var = QStringLiteral("A");
        argument.FlowISN = 1;
        argument.Skip = side == 0 ? QStringLiteral("N") : QStringLiteral("Y");
        slot(side).Menu_Arguments = { argument };
    }
    const model::SideRef leftSide = model::SideInSlot(0);
    const model::SideRef rightSide = model::SideInSlot(1);
    // Refills both sides on each call, so edits to the slots or options between calls take effect.
    const auto compareMenus = [&] {
        return CompareMenus(FillMenus(leftSide, options), FillMenus(rightSide, options), options,
                            { leftSide, rightSide });
    };
    ComparedRows<TCompareMenu> menus = compareMenus();
    EXPECT_TRUE(menus.marked);
    // These refer to the members of menus, so they show the new rows after menus is assigned again
    // below.
    std::vector<TCompareMenu> &left = menus.left;
    std::vector<TCompareMenu> &right = menus.right;
    ASSERT_EQ(left.size(), 2u);
    // The header stays unmarked although an entry below it changed.
    EXPECT_TRUE(left[0].vMode.isEmpty());
    EXPECT_EQ(left[1].vMode, "C");
    EXPECT_EQ(right[1].vMode, "C");
    const ComparedRows<TMenu_Argument> arguments = CompareMenuArguments(
        FillMenuEntryArguments(leftSide, 1, 1), FillMenuEntryArguments(rightSide, 1, 1), options);
    ASSERT_EQ(arguments.left.size(), 1u);
    EXPECT_EQ(arguments.left[0].vMode, "C");

    // With "Changed" off no line gets "C"; a removed entry is still deleted, and the blank line
    // opposite shows it at the depth of the line above.
    options.cbShowChanged = false;
    // "Sub" lies under entry 1 and so at level 2; its blank partner takes level 1 from "Run" above
    // it.
    slot(0).Menu_Entries.push_back(entry(1, 2, 1, "Sub", 20));
    menus = compareMenus();
    EXPECT_TRUE(menus.marked);
    ASSERT_EQ(left.size(), 3u);
    EXPECT_TRUE(left[1].vMode.isEmpty());
    EXPECT_EQ(left[2].vMode, "D");
    EXPECT_EQ(left[2].Level, 2);
    ASSERT_TRUE(right[2].BlankLine);
    // On a menu's blank line the mark goes to vMode_toShow only.
    EXPECT_TRUE(right[2].vMode.isEmpty());
    EXPECT_EQ(right[2].vMode_toShow, "D");
    EXPECT_EQ(right[2].LineBgColor, RgbColor(options.DeletedColor));
    EXPECT_EQ(right[2].Level, 1);
}

TEST_F(NestedRepositoryTest, MenuEntryPropertiesByType)
{
    TMenu_Entry program = entry(1, 1, 0, "Run", 10);
    program.Call_Program = 5;
    slot(0).Menu_Entries = { program };
    const std::vector<TCompareProperty> rows = FillMenuEntryProperties(model::SideInSlot(0), 1, 1);
    QStringList labels;
    for (const TCompareProperty &row : rows)
        labels.append(row.PropName);
    EXPECT_TRUE(labels.contains("Returned Context Id"));
    EXPECT_FALSE(labels.contains("Destination Context"));
    ASSERT_GT(rows.size(), 3u);
    EXPECT_EQ(rows[3].PropValue, "Program: #5");
    EXPECT_EQ(rows[0].PropValue, "Program");

    // The entry exists in menu 1, but menu id 0 still gives an empty list.
    EXPECT_TRUE(FillMenuEntryProperties(model::SideInSlot(0), 0, 1).empty());
}

TEST_F(NestedRepositoryTest, HelpsChangeThroughTheirPropertiesButNeverThroughPictures)
{
    for (int side = 0; side < 2; ++side)
        slot(side).Help = { THelp {}, help(1, "Intro", 5) };
    // The sides differ in the picture and in a property with a blank value, and neither may count
    // as a change.
    slot(0).Help_Properties = { helpProperty(1, "Picture", "a.png"), helpProperty(1, "Width", "10"),
                                helpProperty(1, "Blank", "   ") };
    slot(1).Help_Properties
        = { helpProperty(1, "Picture", "b.png"), helpProperty(1, "Width", "10") };
    // Reports the helps themselves as equal, so a mark can only come from their properties.
    const auto allEqual = [](const TCompareHelp &, const TCompareHelp &) { return true; };
    const auto compareHelps = [&] {
        return CompareHelps(FillHelps(model::SideInSlot(0)), FillHelps(model::SideInSlot(1)),
                            options, allEqual, compare_test::FirstTwoSlots());
    };
    const std::vector<TCompareHelp> helps = FillHelps(model::SideInSlot(0));
    ASSERT_EQ(helps.size(), 1u);
    EXPECT_EQ(helps[0].HType, "Internal");
    EXPECT_FALSE(compareHelps().marked);
    EXPECT_EQ(FillHelpProperties(model::SideInSlot(0), 1).size(), 7u);

    // Index 1 is Width here: 10 against 11 is the one difference that counts.
    slot(1).Help_Properties[1].Value = QStringLiteral("11");
    const ComparedRows<TCompareHelp> changed = compareHelps();
    EXPECT_TRUE(changed.marked);
    EXPECT_EQ(changed.left[0].vMode, "C");

    slot(0).Help = { THelp {} };
    slot(1).Help = { THelp {} };
    EXPECT_FALSE(compareHelps().marked);
}
