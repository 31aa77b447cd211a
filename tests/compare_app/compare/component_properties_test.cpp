// A component of each side compared in its details: the settings group and one group per kind
// of item, diffed group by group and aligned row by row.

#include "compare_app/compare/compared_projects.h"
#include "compare_app/compare/component_properties.h"
#include "compare_app/compare/repository_details.h"
#include "compare_app/model/project_store.h"
#include "compare_app/side_handles.h"
#include "compared_sides_test.h"
#include "foundation/property_value_options.h"
#include "fresh_state.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using namespace compare_app::compare;
using compare_app::model::compareStore;
using records::TMagic_Component;
using records::TMagic_Component_Item;

// Two calls give components that differ at most in their ID, so a test changes just the field it
// is about. The comment, the MCI file, the folder, the assembly and the help key stay empty.
TMagic_Component component(int aID)
{
    TMagic_Component c;
    c.Component_ID = aID;
    c.Component_Name = QStringLiteral("Lib");
    c.Component_Description = QStringLiteral("shared objects");
    c.ComponentType = QStringLiteral("W");
    c.ProjectFile = QStringLiteral("lib.edp");
    return c;
}

// Ties an item to its component by aComponent alone. Named kinds are given a public name,
// environment settings a name and a value instead. The item's number in its own project is not set
// here; a test that needs it sets it afterwards.
TMagic_Component_Item item(int aComponent, records::TCompItem aKind, const char *aPublicName,
                           const char *aName = "", const char *aValue = "")
{
    TMagic_Component_Item i;
    i.Component_ID = aComponent;
    i.Item_Type = aKind;
    i.Item_Public_Name = QString::fromLatin1(aPublicName);
    i.ItemName = QString::fromLatin1(aName);
    i.ItemValue = QString::fromLatin1(aValue);
    return i;
}

// One text per row: "[caption]" for a group header, "name=mark" for a line (its caption, or
// its public name where it has no caption), "-=mark" for a blank filler.
QStringList lineTexts(const PropertyRows &aRows)
{
    // Turns a list into texts that can be compared whole, so a wrong order, a missing filler and a
    // wrong mark each fail the same check. A line without a difference ends in a bare "=".
    QStringList rows;
    for (const records::TCompareProperty &r : aRows) {
        // The header and filler flags are tested before any name is read, as these rows stand for
        // no property of their own.
        if (r.Header)
            rows << QLatin1Char('[') + r.Category + QLatin1Char(']');
        else if (r.BlankLine)
            rows << QStringLiteral("-=") + r.vMode_toShow;
        else
            rows << (r.ItemName_toShow.isEmpty() ? r.PublicName : r.ItemName_toShow)
                    + QLatin1Char('=') + r.vMode_toShow;
    }
    return rows;
}

// Works on two sides, slot 0 for the left and slot 1 for the right. The base class empties the
// store before and after each test, so components and items never pass from one test to the next.
class ComponentPropertiesTest : public ComparedSidesTest
{
protected:
    ComponentPropertiesTest()
        : ComparedSidesTest(2)
    { }
    // Gives write access to a slot that must already exist. A test that goes beyond slots 0 and 1
    // has to resize CompData first.
    static ::model::TComp_Data &side(int aSide) { return *compareStore().CompData.writable(aSide); }

    foundation::CompareOptions options;
    compare_app::compare::ComparedProjects projects;
};

// Seven settings lines appear even when their values are empty; Folder, Assembly and Help Key
// appear only when filled. The bare component therefore gives seven lines and the full one ten,
// with Folder placed between Comment and Mci File rather than at the end.
TEST_F(ComponentPropertiesTest, SettingsLinesKeepOrDropEmptyValues)
{
    TMagic_Component bare;
    bare.Component_ID = 3;
    TMagic_Component full = component(4);
    full.Folder = QStringLiteral("2");
    full.MciFile = QStringLiteral("lib.mci");
    full.AssemblyName = QStringLiteral("Lib.dll");
    full.HelpKey = QStringLiteral("K1");
    side(0).Magic_Components = { bare, full };
    // Joins caption and XML name of each line, so one string checks the choice of lines, their
    // order and both names.
    const auto captions = [](const PropertyRows &aRows) {
        QStringList c;
        for (const records::TCompareProperty &r : aRows)
            c << r.ItemName_toShow + QLatin1Char(':') + r.ItemXMLName;
        return c.join(QLatin1Char(' '));
    };
    EXPECT_EQ(captions(BuildComponentPropertyLines(compare_app::model::CompareSide(0), 3)),
              "Name:name Description:Description Type:Type Comment:Comment Mci File:MciFile "
              "Project File:ProjectFile Cabinet File:CABINET_FILE");
    EXPECT_EQ(captions(BuildComponentPropertyLines(compare_app::model::CompareSide(0), 4)),
              "Name:name Description:Description Type:Type Comment:Comment Folder:FolderIsn "
              "Mci File:MciFile Project File:ProjectFile Cabinet File:CABINET_FILE "
              "Assembly:AssemblyName Help Key:HLP_KEY");
    // Component 5 is on neither list and slot 7 lies beyond the two sides. Both give an empty list
    // rather than an error.
    EXPECT_TRUE(BuildComponentPropertyLines(compare_app::model::CompareSide(0), 5).empty());
    EXPECT_TRUE(BuildComponentPropertyLines(compare_app::model::CompareSide(7), 3).empty());

    const PropertyRows lines = BuildComponentPropertyLines(compare_app::model::CompareSide(0), 4);
    EXPECT_EQ(lines[2].ItemXMLValue, "W");
    EXPECT_EQ(lines[2].ItemValue_toShow, "WCF");
    for (const records::TCompareProperty &line : lines) {
        EXPECT_EQ(line.Level, 1);
        EXPECT_EQ(line.Item_Type, records::ciProperty);
        EXPECT_EQ(line.PropName, line.ItemXMLName);
        EXPECT_EQ(line.PropValue, line.ItemXMLValue);
    }
}

// Each case gives the two aligned lists as they should be shown: C for a changed pair, A for a
// line on the right only, D for one on the left only. A group header stands on both sides even if
// just one side has items of that kind.
TEST_F(ComponentPropertiesTest, ComparedListsByGroup)
{
    const struct
    {
        const char *what;
        // Edits the left and the right component, in that order, before they are stored. An empty
        // function leaves them equal, so that any difference comes from the items.
        std::function<void(TMagic_Component &, TMagic_Component &)> components;
        std::vector<TMagic_Component_Item> leftItems;
        std::vector<TMagic_Component_Item> rightItems;
        // Row n of one list faces row n of the other, so both have the same length. With an
        // assembly on the left only, row 8 is "Assembly=D" on the left and the filler "-=" on the
        // right.
        QStringList left;
        QStringList right;
        // True as soon as one row differs in any group, be it a setting or an item; in this table
        // only the equal components give false.
        bool marked;
    } cases[] = {
        { "equal components",
          [](TMagic_Component &, TMagic_Component &) {},
          {},
          {},
          { "[Properties]", "Name=", "Description=", "Type=", "Comment=", "Mci File=",
            "Project File=", "Cabinet File=" },
          { "[Properties]", "Name=", "Description=", "Type=", "Comment=", "Mci File=",
            "Project File=", "Cabinet File=" },
          false },
        { "only the description differs",
          [](TMagic_Component &, TMagic_Component &r) {
              // The line exists on both sides and only its value differs, so it stays one pair
              // marked C on each side and needs no filler.
              r.Component_Description = QStringLiteral("other");
          },
          {},
          {},
          { "[Properties]", "Name=", "Description=C",
            "Type=", "Comment=", "Mci File=", "Project File=", "Cabinet File=" },
          { "[Properties]", "Name=", "Description=C",
            "Type=", "Comment=", "Mci File=", "Project File=", "Cabinet File=" },
          true },
        { "an assembly on the left only",
          [](TMagic_Component &l, TMagic_Component &) { l.AssemblyName = QStringLiteral("A"); },
          {},
          {},
          { "[Properties]", "Name=", "Description=", "Type=", "Comment=", "Mci File=",
            "Project File=", "Cabinet File=", "Assembly=D" },
          { "[Properties]", "Name=", "Description=", "Type=", "Comment=", "Mci File=",
            "Project File=", "Cabinet File=", "-=" },
          true },
        { "a folder on the right only",
          [](TMagic_Component &, TMagic_Component &r) { r.Folder = QStringLiteral("1"); },
          {},
          {},
          { "[Properties]", "Name=", "Description=", "Type=", "Comment=", "-=", "Mci File=",
            "Project File=", "Cabinet File=" },
          { "[Properties]", "Name=", "Description=", "Type=", "Comment=", "Folder=A",
            "Mci File=", "Project File=", "Cabinet File=" },
          true },
        { "the right component adds a model",
          [](TMagic_Component &, TMagic_Component &) {},
          {},
          { item(1, records::ciModel, "Money") },
          { "[Properties]", "Name=", "Description=", "Type=", "Comment=", "Mci File=",
            "Project File=", "Cabinet File=", "[Models]", "-=" },
          { "[Properties]", "Name=", "Description=", "Type=", "Comment=", "Mci File=",
            "Project File=", "Cabinet File=", "[Models]", "Money=A" },
          true },
        // Items are keyed by the checksum of their public name, which letter case changes.
        { "a program whose public name changed case",
          [](TMagic_Component &, TMagic_Component &) {},
          { item(1, records::ciProgram, "Print") },
          { item(1, records::ciProgram, "PRINT") },
          { "[Properties]", "Name=", "Description=", "Type=", "Comment=", "Mci File=",
            "Project File=", "Cabinet File=", "[Programs]", "-=", "Print=D" },
          { "[Properties]", "Name=", "Description=", "Type=", "Comment=", "Mci File=",
            "Project File=", "Cabinet File=", "[Programs]", "PRINT=A", "-=" },
          true },
        // Environment settings have no key of their own: they pair by their order and differ
        // by their value.
        { "environment settings paired by order",
          [](TMagic_Component &, TMagic_Component &) {},
          { item(1, records::ciEnvSetting, "", "DateMode", "E"),
            item(1, records::ciEnvSetting, "", "Century", "1920") },
          { item(1, records::ciEnvSetting, "", "DateMode", "E"),
            item(1, records::ciEnvSetting, "", "Century", "1930"),
            item(1, records::ciEnvSetting, "", "Language", "EN") },
          { "[Properties]", "Name=", "Description=", "Type=", "Comment=", "Mci File=",
            "Project File=", "Cabinet File=", "[Environment Settings]", "DateMode=", "Century=C",
            "-=" },
          { "[Properties]", "Name=", "Description=", "Type=", "Comment=", "Mci File=",
            "Project File=", "Cabinet File=", "[Environment Settings]", "DateMode=", "Century=C",
            "Language=A" },
          true },
    };
    for (const auto &c : cases) {
        // Both components are built anew for each case, so an edit made by one case cannot reach
        // the next.
        TMagic_Component left = component(1);
        TMagic_Component right = component(1);
        c.components(left, right);
        side(0).Magic_Components = { left };
        side(1).Magic_Components = { right };
        // Assigning replaces the whole item list, which also drops the foreign item that the
        // previous round added to the right side.
        side(0).Magic_Component_Items = c.leftItems;
        side(1).Magic_Component_Items = c.rightItems;
        // Another component's items never take part.
        side(1).Magic_Component_Items.push_back(item(2, records::ciHelp, "Elsewhere"));
        // The two numbers are the component IDs on the left and on the right. The item of
        // component 2 would otherwise bring in a Helps group that no expected list has.
        const auto lists
            = BuildComparedComponentPropertyLists(side_handles::sides(), 1, 1, options);
        EXPECT_EQ(lineTexts(lists.left), c.left) << c.what;
        EXPECT_EQ(lineTexts(lists.right), c.right) << c.what;
        EXPECT_EQ(lists.marked, c.marked) << c.what;
    }
}

// The right component has ID 6 and the left one ID 1: the caller names the two to compare, and
// they need not share an ID.
TEST_F(ComponentPropertiesTest, FillerTakesTheColourOfTheLineOpposite)
{
    TMagic_Component left = component(1);
    left.AssemblyName = QStringLiteral("A");
    side(0).Magic_Components = { left };
    side(1).Magic_Components = { component(6) };
    // Marks are shown even with every mark box unchecked.
    options.cbShowDeleted = false;
    // With this box and the one for deleted lines unchecked, the test still expects the D of the
    // assembly and the C of the comment.
    options.cbShowChanged = false;
    side(1).Magic_Components[0].Comments = QStringLiteral("new");
    const auto lists = BuildComparedComponentPropertyLists(side_handles::sides(), 1, 6, options);
    ASSERT_EQ(lists.left.size(), lists.right.size());
    // The assembly is the last line because the help key, which would follow it, is empty and gets
    // no line.
    const records::TCompareProperty &assembly = lists.left.back();
    EXPECT_EQ(assembly.vMode_toShow, "D");
    EXPECT_EQ(assembly.LineBGColor, records::RgbColor(options.DeletedColor));
    EXPECT_TRUE(lists.right.back().BlankLine);
    // The filler has no value of its own, yet it is coloured as deleted like the assembly line it
    // faces, so the row reads as one across both lists.
    EXPECT_EQ(lists.right.back().LineBGColor, records::RgbColor(options.DeletedColor));
    // Index 4 is the comment: the header is 0, then come Name, Description and Type.
    EXPECT_EQ(lineTexts(lists.right)[4], "Comment=C");
}

// Covers the two outcomes of a check: a pair that differs in value is marked, while a line on one
// side only gives the answer before any mark or filler is written.
TEST_F(ComponentPropertiesTest, CheckOnlyLeavesTheListsAsTheyWere)
{
    PropertyRows left;
    PropertyRows right;
    int count = 0;
    AddCompPropertyLine(left, count, QStringLiteral("Name"), true, QStringLiteral("A"),
                        QStringLiteral("A"), QStringLiteral("name"));
    // The count belongs to one list, so it starts again at zero for the right one.
    count = 0;
    AddCompPropertyLine(right, count, QStringLiteral("Name"), true, QStringLiteral("B"),
                        QStringLiteral("B"), QStringLiteral("name"));
    AddCompPropertyLine(right, count, QStringLiteral("Help Key"), false, QString(), QString(),
                        QStringLiteral("HLP_KEY"));
    AddCompPropertyLine(right, count, QStringLiteral("Help Key"), false, QStringLiteral("K"),
                        QStringLiteral("K"), QStringLiteral("HLP_KEY"));
    // Three calls were made for the right list but only two lines were added: the first Help Key
    // has the flag false and an empty value and is dropped, the second has the value "K" and is
    // kept.
    ASSERT_EQ(count, 2);
    // Without a line of one side only, a check marks the lists as a diff does.
    PropertyRows checkedLeft = left;
    // Copies are used because this check writes marks into the lists it is given; left and right
    // must still be unmarked for the next check.
    PropertyRows justChanged = { right[0] };
    EXPECT_TRUE(DiffCompPropertyLines(checkedLeft, justChanged, true, options));
    EXPECT_EQ(checkedLeft[0].vMode, "C");
    EXPECT_EQ(justChanged[0].vMode, "C");
    // A line of one side only ends the check at once.
    EXPECT_TRUE(DiffCompPropertyLines(left, right, true, options));
    // The right list has a Help Key line that the left one lacks. The left list still has one
    // line, so no filler was put in, and its Name line stays unmarked although "A" and "B" differ.
    EXPECT_EQ(left.size(), 1u);
    EXPECT_EQ(right.size(), 2u);
    EXPECT_TRUE(left[0].vMode.isEmpty());
    EXPECT_TRUE(right[1].vMode.isEmpty());
}

// The details pane names an item a component makes public as the component's own project
// calls it; without that project, as the item was stored.
TEST_F(ComponentPropertiesTest, PublicItemsShowTheirNameInTheComponentProject)
{
    // The four items cover the ways to a name: by number in the project, by public name, by a
    // number that is not found, and an environment setting, whose name does not depend on the
    // project.
    TMagic_Component_Item model = item(1, records::ciModel, "PubMoney", "stored model");
    model.Item_ISN_In_Project = 5;
    // No number in the project: found by its public name.
    TMagic_Component_Item table = item(1, records::ciDataSource, "PubCustomers", "stored table");
    TMagic_Component_Item unknown = item(1, records::ciHelp, "PubNothing", "stored help");
    // No help with this number is stored in the test, so the lookup fails once the project is
    // there.
    unknown.Item_ISN_In_Project = 9;
    TMagic_Component_Item setting = item(1, records::ciEnvSetting, "", "DateMode", "E");
    // Both sides get the same component and items, so the comparison adds no fillers and the left
    // list alone shows the four names in order.
    for (int s = 0; s < 2; ++s) {
        side(s).Magic_Components = { component(1) };
        side(s).Magic_Component_Items = { model, table, unknown, setting };
    }
    // Runs the steps in the order they build on each other: fill both sides, compare them, then
    // set the texts to show. The reset at the start lets the second call begin without rows from
    // the first.
    const auto shownNames = [this] {
        projects.details.reset();
        for (int s = 0; s < 2; ++s)
            FillItemDetails(projects.details, records::rpCRR, side_handles::side(s), { 1, 0 },
                            options);
        CompareItemDetails(projects.details, records::rpCRR, options, side_handles::sides());
        FillDetailDisplayTexts(projects.details, records::rpCRR, side_handles::sides());
        QStringList names;
        for (const records::TCompareProperty &r : projects.details.Components.Properties[0]) {
            // Leaves out headers, fillers and the component's own settings lines, so that only
            // item names remain.
            if (!r.Header && !r.BlankLine && r.Item_Type != records::ciProperty)
                names << r.PropName_toShow;
        }
        return names;
    };
    const QString dateMode
        = foundation::GetEnvironmentSettingDisplayName(QStringLiteral("DateMode"));
    // CompData has just the two compared sides here, so there is no project to look in and the
    // stored names are shown. The environment setting already has its display name.
    EXPECT_EQ(shownNames(),
              QStringList({ "stored model", "stored table", "stored help", dateMode }));

    // Slot 11 holds the component's own project in this test, so the store must have twelve
    // entries before it can be written. The two compared sides keep their contents.
    compareStore().CompData.resize(12);
    records::TModel money;
    // Equals the model item's number in the project. The model has no public name here, so only
    // the number can lead to "Money amount".
    money.v10_ID = 5;
    money.Desc = QStringLiteral("Money amount");
    records::TTable customers;
    customers.Public_Name = QStringLiteral("PubCustomers");
    customers.Desc = QStringLiteral("Customers");
    side(11).Models = { money };
    side(11).Tables = { customers };
    // The model is found by number 5 and the table by its public name. The help has a number
    // without a match, so it becomes "Unknown" and does not fall back to "stored help" as it did
    // without the project.
    EXPECT_EQ(shownNames(), QStringList({ "Money amount", "Customers", "Unknown", dateMode }));
    projects.details.reset();
}

TEST(ComponentItemKindCaption, EveryKindAndNone)
{
    // The last entry has no caption: for ciNA the text passed in must stay as it was.
    const std::pair<records::TCompItem, const char *> kinds[] = {
        { records::ciProperty, "Properties" },
        { records::ciModel, "Models" },
        { records::ciDataSource, "Data Sources" },
        { records::ciProgram, "Programs" },
        { records::ciHelp, "Helps" },
        { records::ciRight, "Rights" },
        { records::ciEvent, "Events" },
        { records::ciEnvSetting, "Environment Settings" },
        { records::ciFunction, "Functions" },
        { records::ciNA, "as before" },
    };
    for (const auto &[kind, caption] : kinds) {
        // Set again for every kind, so a kind that got no caption would show up as "as before" and
        // not as the caption of the kind before it.
        QString text = QStringLiteral("as before");
        GetComponentItemKindCaption(kind, text);
        EXPECT_EQ(text, QString::fromLatin1(caption)) << int(kind);
    }
}

} // namespace
