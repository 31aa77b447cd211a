// The property lists of rights, components and helps of a compare side, and the comparisons
// special to the rights list and the menu-entry list.

#include "compare_app/compare/property_lists.h"
#include "compare_app/model/project_store.h"
#include "fresh_state.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using namespace compare_app::compare;
using compare_app::model::compareStore;
using records::TCompareProperty;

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
    QStringList rows;
    for (const TCompareProperty &r : aRows)
        rows << r.PropName + QLatin1Char('=') + r.PropValue
                + (r.vMode.isEmpty() ? QString() : QLatin1Char(':') + r.vMode);
    return rows;
}

class PropertyListsTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        compareStore().reset();
        compareStore().CompData.resize(2);
        ::model::TComp_Data &left = *compareStore().CompData.writable(0);
        records::TRight admin;
        admin.Right_ID = 1;
        admin.Name = QStringLiteral("Admin");
        admin.Key = QStringLiteral("ADM");
        admin.Folder = QStringLiteral("3");
        admin.PublicRight = true;
        records::TRight guest = admin;
        guest.Right_ID = 2;
        guest.Name = QStringLiteral("Guest");
        guest.Public_Name = QStringLiteral("guest");
        guest.PublicRight = false;
        left.Rights = { admin, guest };
        ::model::TComp_Data &right = *compareStore().CompData.writable(1);
        admin.Key = QStringLiteral("ADMIN");
        right.Rights = { admin };

        records::TMagic_Component lib;
        lib.Component_ID = 2;
        lib.Component_Name = QStringLiteral("Lib");
        lib.ComponentType = QStringLiteral("U");
        lib.Folder = QStringLiteral("4");
        lib.CabinetFile = QStringLiteral("lib.cab");
        lib.HelpKey = QStringLiteral("K");
        left.Magic_Components = { records::TMagic_Component {}, records::TMagic_Component {}, lib };

        left.Help.resize(3);
        for (int h = 1; h < 3; ++h) {
            left.Help[std::size_t(h)].Help_ID = h;
            left.Help[std::size_t(h)].Desc = QStringLiteral("Help %1").arg(h);
        }
        left.Help[2].FontID = 7;
        records::THelp_Property picture;
        picture.Help_ID = 2;
        picture.Name = QStringLiteral("Picture");
        picture.Value = QStringLiteral("x.png");
        records::THelp_Property blank = picture;
        blank.Name = QStringLiteral("Width");
        blank.Value = QStringLiteral("  ");
        records::THelp_Property height = picture;
        height.Name = QStringLiteral("Height");
        height.Value = QStringLiteral("12");
        left.Help_Properties = { picture, blank, height };
    }
    void TearDown() override
    {
        compareStore().reset();
        FreshStateTest::TearDown();
    }

    foundation::CompareOptions options;
};

TEST_F(PropertyListsTest, FillsOfOneItem)
{
    const struct
    {
        const char *what;
        PropertyRows rows;
        QStringList expected;
    } cases[] = {
        { "a right",
          FillRightProperties(0, 2),
          { "Name=Guest", "Key=ADM", "Folder=3", "Public name=guest", "Public right=No" } },
        { "a public right",
          FillRightProperties(0, 1),
          { "Name=Admin", "Key=ADM", "Folder=3", "Public name=", "Public right=Yes" } },
        { "a right the side lacks", FillRightProperties(1, 2), {} },
        { "right 0", FillRightProperties(0, 0), {} },
        { "a right of no slot", FillRightProperties(4, 1), {} },
        { "a component: the stored codes, the non-empty files",
          FillComponentProperties(0, 2),
          { "Name=Lib", "Description=", "Type=U", "Folder=4", "Cabinet File=lib.cab",
            "CRR Key=K" } },
        { "a component the side lacks", FillComponentProperties(1, 2), {} },
        { "a help without a font",
          FillHelpProperties(0, 1),
          { "Model=0", "Name=Help 1", "Type=", "Folder=", "Public name=", "Text=" } },
        { "a help with a font: no picture, no blank property",
          FillHelpProperties(0, 2),
          { "Model=0", "Name=Help 2", "Type=", "Folder=", "Public name=", "Text=", "Font=7",
            "Height=12" } },
        { "help 0", FillHelpProperties(0, 0), {} },
    };
    for (const auto &c : cases)
        EXPECT_EQ(propertyTexts(c.rows), c.expected) << c.what;
}

TEST_F(PropertyListsTest, RightsPairedByName)
{
    // The right is on both sides with another key, and on the left only.
    auto both
        = CompareRightProperties(FillRightProperties(0, 1), FillRightProperties(1, 1), options);
    EXPECT_TRUE(both.marked);
    EXPECT_EQ(propertyTexts(both.left),
              (QStringList { "Name=Admin", "Key=ADM:C", "Folder=3",
                             "Public name=", "Public right=Yes" }));
    EXPECT_EQ(propertyTexts(both.right),
              (QStringList { "Name=Admin", "Key=ADMIN:C", "Folder=3",
                             "Public name=", "Public right=Yes" }));
    EXPECT_EQ(both.left[1].LineBGColor, records::RgbColor(options.ChangedColor));

    auto leftOnly
        = CompareRightProperties(FillRightProperties(0, 2), FillRightProperties(1, 2), options);
    EXPECT_TRUE(leftOnly.marked);
    EXPECT_EQ(leftOnly.left.size(), 5u);
    ASSERT_EQ(leftOnly.right.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(leftOnly.left[i].vMode, "C") << i;
        EXPECT_EQ(leftOnly.right[i].vMode, "C") << i;
        EXPECT_TRUE(leftOnly.right[i].PropName.isEmpty()) << i;
    }

    auto same
        = CompareRightProperties(FillRightProperties(0, 1), FillRightProperties(0, 1), options);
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
    other[2].PropValue = QStringLiteral("13");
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
        EXPECT_EQ(rows.marked, c.marked) << c.what;
        EXPECT_EQ(propertyTexts(rows.left), c.leftRows) << c.what;
        EXPECT_EQ(propertyTexts(rows.right), c.rightRows) << c.what;
    }
}

} // namespace
