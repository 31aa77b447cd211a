// The property lists of rights, components and helps of a compare side, and the comparisons
// special to the rights list and the menu-entry list.

#include "compare_app/compare/property_lists.h"
#include "compare_app/model/project_store.h"
#include "compare_app/side_handles.h"
#include "compared_sides_test.h"
#include "fresh_state.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using namespace compare_app::compare;
using compare_app::model::compareStore;
using records::TCompareProperty;

// Makes a row by hand, without the store, for the menu-entry comparison. Its mark and all other
// fields keep their defaults.
TCompareProperty propertyRow(const char *aName, const char *aValue)
{
    TCompareProperty p;
    p.PropName = QString::fromLatin1(aName);
    p.PropValue = QString::fromLatin1(aValue);
    return p;
}

// "name=value" per row, with ":mark" for a marked one.
QStringList propertyTexts(const PropertyRows &aRows)
{
    // A changed key reads "Key=ADM:C", an unmarked one "Key=ADM", so one text list checks the
    // names, values, marks and order together.
    QStringList rows;
    for (const TCompareProperty &r : aRows)
        rows << r.PropName + QLatin1Char('=') + r.PropValue
                + (r.vMode.isEmpty() ? QString() : QLatin1Char(':') + r.vMode);
    return rows;
}

// Fills the left side with items of every kind the tests read, but the right side with a single
// right. Side 1 therefore serves as the side that lacks an item.
class PropertyListsTest : public ComparedSidesTest
{
protected:
    PropertyListsTest()
        : ComparedSidesTest(2)
    { }
    void SetUp() override
    {
        ComparedSidesTest::SetUp();
        ::model::TComp_Data &left = *compareStore().CompData.writable(0);
        records::TRight admin;
        admin.Right_ID = 1;
        admin.Name = QStringLiteral("Admin");
        admin.Key = QStringLiteral("ADM");
        admin.Folder = QStringLiteral("3");
        admin.PublicRight = true;
        // The copy keeps the key ADM and folder 3, so both rights show the same values there and
        // differ in ID, name, public name and the public flag.
        records::TRight guest = admin;
        guest.Right_ID = 2;
        guest.Name = QStringLiteral("Guest");
        guest.Public_Name = QStringLiteral("guest");
        guest.PublicRight = false;
        left.Rights = { admin, guest };
        ::model::TComp_Data &right = *compareStore().CompData.writable(1);
        // The left list already holds its own copy of admin, so the new key reaches the right side
        // only. Right 1 then differs between the sides in just its Key row.
        admin.Key = QStringLiteral("ADMIN");
        right.Rights = { admin };

        records::TMagic_Component lib;
        lib.Component_ID = 2;
        lib.Component_Name = QStringLiteral("Lib");
        lib.ComponentType = QStringLiteral("U");
        lib.Folder = QStringLiteral("4");
        lib.CabinetFile = QStringLiteral("lib.cab");
        lib.HelpKey = QStringLiteral("K");
        // Two default components come first, so that lib stands at index 2, the same number as its
        // Component_ID.
        left.Magic_Components = { records::TMagic_Component {}, records::TMagic_Component {}, lib };

        // Entry 0 stays a default one; helps 1 and 2 stand at the index equal to their ID.
        left.Help.resize(3);
        for (int h = 1; h < 3; ++h) {
            left.Help[std::size_t(h)].Help_ID = h;
            left.Help[std::size_t(h)].Desc = QStringLiteral("Help %1").arg(h);
        }
        // Only help 2 gets a font, so the Font row is expected for it and not for help 1.
        left.Help[2].FontID = 7;
        records::THelp_Property picture;
        picture.Help_ID = 2;
        picture.Name = QStringLiteral("Picture");
        picture.Value = QStringLiteral("x.png");
        records::THelp_Property blank = picture;
        blank.Name = QStringLiteral("Width");
        // Two spaces: the value is blank without being empty, and no Width row may come of it. Of
        // the three properties of help 2, only Height=12 is expected in its list.
        blank.Value = QStringLiteral("  ");
        records::THelp_Property height = picture;
        height.Name = QStringLiteral("Height");
        height.Value = QStringLiteral("12");
        left.Help_Properties = { picture, blank, height };

        // Model 3: a blank folder, a cell model, a style flag with its sub-model, events
        // raised by a property and by a sub-property.
        left.Models.resize(4);
        // The reference points into Models, so the vector must not be resized while m is in use.
        records::TModel &m = left.Models[3];
        m.ID = 3;
        m.Desc = QStringLiteral("Amount");
        m.MClass = QStringLiteral("NO_SUCH_CLASS");
        m.Folder = QStringLiteral("  ");
        m.Pub_name = QStringLiteral("amount");
        m.Cell_Model = 2;
        // The component number has no text of its own in the list; the test reads it from the
        // MagicComponentID of the Cell Model row.
        m.Cell_Model_Magic_Component_ID = 4;
        const auto modelProperty = [](int aModel, int aID, const char *aName, const char *aValue) {
            records::TModel_Property p;
            p.Model_ID = aModel;
            p.Property_ID = aID;
            p.Name = QString::fromLatin1(aName);
            p.Value = QString::fromLatin1(aValue);
            return p;
        };
        records::TModel_Property style = modelProperty(3, 1, "GuiDisplay", "");
        // The sub-model makes GuiDisplay a header row of level 0 with the row "Model=12" below it
        // at level 1.
        style.SubModel_ID = 12;
        style.SubModel_Magic_Component_ID = 4;
        // The first property belongs to model 2 and must not show up among the rows of model 3.
        left.Model_Properties
            = { modelProperty(2, 1, "Format", "elsewhere"), style,
                modelProperty(3, 2, "RaiseEvent", ""), modelProperty(3, 3, "SelectProgram", "17") };
        // Property 2 is RaiseEvent and no sub-property is set, so this trigger gives the level 0
        // row "RaiseEvent=Zoom".
        records::TModel_Trigger raised;
        raised.Model_ID = 3;
        raised.Property_ID = 2;
        raised.Trigger = QStringLiteral("Zoom");
        raised.Trigger_Type = QStringLiteral("I");
        // The copy keeps model 3 and type I. With property 1 and sub-property 5 it belongs to the
        // Width row below, and its own row "RaiseEvent=Click" is expected at level 1.
        records::TModel_Trigger subRaised = raised;
        subRaised.Property_ID = 1;
        subRaised.SubProperty_ID = 5;
        subRaised.Trigger = QStringLiteral("Click");
        left.Model_Triggers = { raised, subRaised };
        // Model 3, property 1 and sub-property 5 are the same three numbers that the Click trigger
        // carries.
        records::TSubModel_Property sub;
        sub.Model_ID = 3;
        sub.Property_ID = 1;
        sub.SubProperty_ID = 5;
        sub.Name = QStringLiteral("Width");
        sub.Value = QStringLiteral("10");
        left.SubModel_Properties = { sub };

        // Menu 1: one entry of each type, entry 6 the separator.
        left.Main_Menus.resize(2);
        left.Main_Menus[1].Main_Menu_ID = 1;
        left.Main_Menus[1].Description = QStringLiteral("Main");
        // The menu's Comment is 1, the index of the text in this list, so entry 0 is only a
        // filler. The carriage return reference inside the text is expected to vanish, leaving
        // "firstsecond".
        left.gCommentsList.rows().resize(2);
        left.gCommentsList.rows()[1].Comment = QStringLiteral("first&#xD;second");
        left.Main_Menus[1].Comment = 1;
        // The position gives the entry number less one: entry 1 has type 2, entry 5 type 7 and
        // entry 6 type 5. The row counts expected in MenuEntryPropertiesByType depend on this
        // order.
        const char *types[] = { "2", "1", "3", "4", "7", "5" };
        for (int e = 0; e < 6; ++e) {
            records::TMenu_Entry entry;
            entry.Main_Menu_ID = 1;
            entry.Menu_Entry_ID = e + 1;
            entry.MType = QString::fromLatin1(types[e]);
            // Each entry carries program 12, though only entry 1 may show it as its parameter. A
            // fill that ignored the type would show 12 for the others too.
            entry.Call_Program = 12;
            entry.Rights_Magic_Component_ID = 3;
            left.Menu_Entries.push_back(entry);
        }
        // Tied to entry 3 by menu and entry number; its user event 5 becomes the parameter of that
        // entry.
        records::TMenu_Event_Trigger userEvent;
        userEvent.Main_Menu_ID = 1;
        userEvent.Menu_Entry_ID = 3;
        userEvent.Event_Type = QStringLiteral("U");
        userEvent.User_Event = 5;
        left.Menu_Event_Triggers = { userEvent };

        // Data source 1, its index setting -1.
        left.Tables.resize(2);
        left.Tables[1].ID = 1;
        left.Tables[1].Desc = QStringLiteral("Customers");
        left.Tables[1].Folder = QStringLiteral("2");
        // The list is expected to show this setting as 0, not as -1.
        left.Tables[1].Index = -1;
        left.Tables[1].v10_ID = 41;
    }

    foundation::CompareOptions options;
};

TEST_F(PropertyListsTest, FillsOfOneItem)
{
    // The fills run while this table is built, before the first check. An empty expected list
    // stands for an item that isn't there: ID 0, an item absent from the side, or side 4 when only
    // two are set up.
    const struct
    {
        const char *what;
        PropertyRows rows;
        QStringList expected;
    } cases[] = {
        { "a right",
          FillRightProperties(compare_app::model::CompareSide(0), 2),
          { "Name=Guest", "Key=ADM", "Folder=3", "Public name=guest", "Public right=No" } },
        { "a public right",
          FillRightProperties(compare_app::model::CompareSide(0), 1),
          { "Name=Admin", "Key=ADM", "Folder=3", "Public name=", "Public right=Yes" } },
        { "a right the side lacks",
          FillRightProperties(compare_app::model::CompareSide(1), 2),
          {} },
        { "right 0", FillRightProperties(compare_app::model::CompareSide(0), 0), {} },
        { "a right of no slot", FillRightProperties(compare_app::model::CompareSide(4), 1), {} },
        { "a component: the stored codes, the non-empty files",
          FillComponentProperties(compare_app::model::CompareSide(0), 2),
          { "Name=Lib", "Description=", "Type=U", "Folder=4", "Cabinet File=lib.cab",
            "CRR Key=K" } },
        { "a component the side lacks",
          FillComponentProperties(compare_app::model::CompareSide(1), 2),
          {} },
        { "a help without a font",
          FillHelpProperties(compare_app::model::CompareSide(0), 1),
          { "Model=0", "Name=Help 1", "Type=", "Folder=", "Public name=", "Text=" } },
        { "a help with a font: no picture, no blank property",
          FillHelpProperties(compare_app::model::CompareSide(0), 2),
          { "Model=0", "Name=Help 2", "Type=", "Folder=", "Public name=", "Text=", "Font=7",
            "Height=12" } },
        { "help 0", FillHelpProperties(compare_app::model::CompareSide(0), 0), {} },
    };
    // Filling alone sets no mark, so no expected text ends in ":C".
    for (const auto &c : cases)
        EXPECT_EQ(propertyTexts(c.rows), c.expected) << c.what;
}

TEST_F(PropertyListsTest, RightsPairedByName)
{
    // The right is on both sides with another key, and on the left only.
    auto both = CompareRightProperties(FillRightProperties(compare_app::model::CompareSide(0), 1),
                                       FillRightProperties(compare_app::model::CompareSide(1), 1),
                                       options);
    EXPECT_TRUE(both.marked);
    EXPECT_EQ(propertyTexts(both.left),
              (QStringList { "Name=Admin", "Key=ADM:C", "Folder=3",
                             "Public name=", "Public right=Yes" }));
    EXPECT_EQ(propertyTexts(both.right),
              (QStringList { "Name=Admin", "Key=ADMIN:C", "Folder=3",
                             "Public name=", "Public right=Yes" }));
    // Row 1 is the Key row, the only one that differs; a changed row also takes the background
    // colour from the options.
    EXPECT_EQ(both.left[1].LineBGColor, records::RgbColor(options.ChangedColor));

    // The right side has no right 2, so five rows are compared with an empty list.
    auto leftOnly = CompareRightProperties(
        FillRightProperties(compare_app::model::CompareSide(0), 2),
        FillRightProperties(compare_app::model::CompareSide(1), 2), options);
    EXPECT_TRUE(leftOnly.marked);
    EXPECT_EQ(leftOnly.left.size(), 5u);
    // The loop below indexes the right list up to 4, so the test must stop here if that list was
    // not filled up.
    ASSERT_EQ(leftOnly.right.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        // A right of one side only counts as changed on both sides, not as deleted. The rows
        // opposite it carry the mark but no name.
        EXPECT_EQ(leftOnly.left[i].vMode, "C") << i;
        EXPECT_EQ(leftOnly.right[i].vMode, "C") << i;
        EXPECT_TRUE(leftOnly.right[i].PropName.isEmpty()) << i;
    }

    // The same side is filled twice, so the lists are equal and nothing may be marked.
    auto same = CompareRightProperties(FillRightProperties(compare_app::model::CompareSide(0), 1),
                                       FillRightProperties(compare_app::model::CompareSide(0), 1),
                                       options);
    EXPECT_FALSE(same.marked);
}

TEST_F(PropertyListsTest, MenuEntriesRowByRow)
{
    const PropertyRows program
        = { propertyRow("Entry Type", "Program"), propertyRow("Entry Text", "Run"),
            propertyRow("Menu Params", "12") };
    const PropertyRows windowList
        = { propertyRow("Entry Type", "Program"), propertyRow("Entry Text", "Run") };
    PropertyRows other = program;
    // Row 2 is Menu Params, so other differs from program in 12 against 13 and nothing else.
    other[2].PropValue = QStringLiteral("13");
    // Unlike the rights, these lists are not padded: three rows against two stay three and two.
    // Surplus rows stay unmarked when both lists have rows, but an empty left list makes every
    // right row changed.
    const struct
    {
        const char *what;
        PropertyRows left;
        PropertyRows right;
        bool marked;
        QStringList leftRows;
        QStringList rightRows;
    } cases[] = {
        { "equal",
          program,
          program,
          false,
          { "Entry Type=Program", "Entry Text=Run", "Menu Params=12" },
          { "Entry Type=Program", "Entry Text=Run", "Menu Params=12" } },
        { "one value differs",
          program,
          other,
          true,
          { "Entry Type=Program", "Entry Text=Run", "Menu Params=12:C" },
          { "Entry Type=Program", "Entry Text=Run", "Menu Params=13:C" } },
        { "lengths differ: a difference, the extra row unmarked",
          program,
          windowList,
          true,
          { "Entry Type=Program", "Entry Text=Run", "Menu Params=12" },
          { "Entry Type=Program", "Entry Text=Run" } },
        { "the left is empty: every right row changed",
          {},
          windowList,
          true,
          {},
          { "Entry Type=Program:C", "Entry Text=Run:C" } },
        { "both empty", {}, {}, false, {}, {} },
    };
    for (const auto &c : cases) {
        const auto rows = CompareMenuEntryProperties(c.left, c.right, options);
        // The answer is checked apart from the row marks, because lists of unequal length count as
        // different even when no row is marked.
        EXPECT_EQ(rows.marked, c.marked) << c.what;
        EXPECT_EQ(propertyTexts(rows.left), c.leftRows) << c.what;
        EXPECT_EQ(propertyTexts(rows.right), c.rightRows) << c.what;
    }
}

TEST_F(PropertyListsTest, ModelProperties)
{
    const PropertyRows rows = FillModelProperties(compare_app::model::CompareSide(0), 3, false);
    QStringList texts;
    // Each text gives the level, name and value, then the flags: "1 RaiseEvent=Click by value" is
    // a row of level 1 with ComparePropValueForCompare set.
    for (const TCompareProperty &r : rows)
        texts << QString::number(r.Level) + QLatin1Char(' ') + r.PropName + QLatin1Char('=')
                + r.PropValue + (r.IsHeader ? QStringLiteral(" header") : QString())
                + (r.ComparePropValueForCompare ? QStringLiteral(" by value") : QString());
    // No folder row for a blank folder; a class the name table lacks shows no texts; the
    // event property has no row of its own, its trigger one.
    EXPECT_EQ(texts,
              (QStringList { "0 Name=Amount", "0 Class=", "0 Attribute=", "0 Public name=amount",
                             "0 Cell Model=2", "0 GuiDisplay= header", "1 Model=12", "1 Width=10",
                             "1 RaiseEvent=Click by value", "0 RaiseEvent=Zoom by value",
                             "0 SelectProgram=17 by value" }));
    // Row 4 is the Cell Model row: its model number 2 and component 4 are held in separate fields.
    EXPECT_EQ(rows[4].MagicComponentID, 4);
    EXPECT_EQ(rows[4].PropValueForCompare, "2");
    // Row 6 is the sub-model row "Model=12", whose component comes from the GuiDisplay property.
    EXPECT_EQ(rows[6].MagicComponentID, 4);
    // Row 9 is the Zoom event, which takes over the type of its trigger.
    EXPECT_EQ(rows[9].Trigger_Type, "I");
    // Models[0] exists as a default entry after the resize, yet ID 0 must give no rows. Side 1 was
    // given no models at all.
    EXPECT_TRUE(FillModelProperties(compare_app::model::CompareSide(0), 0, false).empty());
    EXPECT_TRUE(FillModelProperties(compare_app::model::CompareSide(1), 3, false).empty());
}

TEST_F(PropertyListsTest, MenuEntryPropertiesByType)
{
    const struct
    {
        int entry;
        // The number of rows depends on the entry type: 23 for the program, down to none for the
        // separator.
        std::size_t rows;
        // Null for the separator is not read, as the loop goes on before it gets to the parameter.
        const char *parameters;
    } entries[] = {
        { 1, 23, "12" }, // a program: its number
        { 2, 20, "" }, // a menu
        { 3, 21, "5" }, // an event: the user event of its trigger
        { 4, 21, "" }, // an operating-system command without one
        { 5, 19, "" }, // the window list
        { 6, 0, nullptr }, // a separator
    };
    for (const auto &e : entries) {
        PropertyRows rows;
        FillMenuEntryProperties(rows, side_handles::side(0), 1, e.entry);
        // Rows 3 and 6 are read below, so a wrong count has to end the test before the list is
        // indexed.
        ASSERT_EQ(rows.size(), e.rows) << e.entry;
        if (e.rows == 0)
            continue;
        EXPECT_EQ(rows[3].PropName, "Menu Params") << e.entry;
        EXPECT_EQ(rows[3].PropValue, QString::fromLatin1(e.parameters)) << e.entry;
        EXPECT_EQ(rows[6].PropName, "Rights") << e.entry;
        EXPECT_EQ(rows[6].MagicComponentID, 3) << e.entry;
    }
    PropertyRows event;
    FillMenuEntryProperties(event, side_handles::side(0), 1, 3);
    EXPECT_EQ(event[3].Trigger_Type, "U");
    // The row takes the entry's type as a number: entry 3 was stored with the text "3".
    EXPECT_EQ(event[3].MType, 3);

    PropertyRows menu;
    // Entry 0 asks for the menu itself, which gives its comment and its name.
    FillMenuEntryProperties(menu, side_handles::side(0), 1, 0);
    EXPECT_EQ(propertyTexts(menu), (QStringList { "Comment=firstsecond", "Entry Name=Main" }));
    // With neither a menu nor an entry the list is kept.
    FillMenuEntryProperties(menu, side_handles::side(0), 0, 0);
    // The two rows are still those of the call before.
    EXPECT_EQ(menu.size(), 2u);
    // Here a menu and an entry are named but side 1 has neither, so the old rows must go. This
    // differs from the call with both numbers 0.
    FillMenuEntryProperties(menu, side_handles::side(1), 1, 1);
    EXPECT_TRUE(menu.empty());
}

TEST_F(PropertyListsTest, DataSourceAndColumnProperties)
{
    const PropertyRows rows
        = FillDataSourceProperties(compare_app::model::CompareSide(0), 1, false);
    // Guards the fixed positions read below, the last of which is 20.
    ASSERT_EQ(rows.size(), 21u);
    EXPECT_EQ(rows[0].PropName, "Name");
    EXPECT_EQ(rows[0].PropValue, "Customers");
    EXPECT_EQ(rows[3].PropName, "Folder");
    EXPECT_EQ(rows[3].PropValue, "2");
    EXPECT_EQ(rows[5].PropName, "Advanced");
    EXPECT_EQ(rows[5].Level, 0);
    EXPECT_EQ(rows[15].PropName, "Index");
    // The stored index -1 comes out as 0, while the row's SourceTable holds the v10_ID 41 of the
    // data source.
    EXPECT_EQ(rows[15].PropValue, "0");
    EXPECT_EQ(rows[15].SourceTable, 41);
    EXPECT_EQ(rows[20].PropName, "Array size");
    EXPECT_TRUE(FillDataSourceProperties(compare_app::model::CompareSide(0), 0, false).empty());
    EXPECT_TRUE(FillDataSourceProperties(compare_app::model::CompareSide(1), 1, false).empty());

    records::TTable_Field column;
    column.Table_ID = 1;
    column.Field_ID = 1;
    column.DB_Name = QStringLiteral("CUST_ID");
    // Assigned here and not in SetUp, since no other test needs a column; it stands at position 0
    // of Table_Fields.
    compareStore().CompData.writable(0)->Table_Fields = { column };
    // Both sides are filled in one call. The 0 picks the column just stored for the left, and with
    // -1 the right list stays empty. Only the column's database name is set, and it makes the
    // single row.
    const auto columns = FillColumnProperties(side_handles::sides(), 0, -1);
    EXPECT_EQ(propertyTexts(columns.left), QStringList { "DB Column name=CUST_ID" });
    EXPECT_TRUE(columns.right.empty());
}

} // namespace
