// The compare program's property rows, code words and form measurements, on a small side
// that refers to objects of its own and of a component project.

#include "compare_app/model/project_store.h"
#include "compare_app/readers/readers_state.h"
#include "compare_app/readers/source_versions.h"
#include "compare_app/text/code_texts.h"
#include "compare_app/text/property_display_texts.h"
#include "foundation/event_names.h"
#include "foundation/interned_names.h"
#include "fresh_state.h"
#include "model/interned_texts.h"
#include "model/project_store.h"
#include "text/property_decoders.h"

#include <gtest/gtest.h>

namespace {

using namespace compare_app::text;
using compare_app::model::compareStore;
using compare_app::model::TComp_Data;
using records::TCompareProperty;

// Turns property rows, event numbers, control types and menu flags into the texts a person reads,
// and checks them against a small made-up project. The fixture fills the working side,
// ::model::sideData(-1), builds its indexes and then stores it into the compare store, where the
// tests address it as side 0. A test that stores again gets side 1. Rows are made with just a name
// and a value, and a test adds further fields where a case needs them.
TCompareProperty propertyRow(const char *aName, const char *aValue)
{
    TCompareProperty row;
    row.PropName = QString::fromLatin1(aName);
    row.PropValue = QString::fromLatin1(aValue);
    return row;
}

// The sample objects carry an ID and a different v10_ID on purpose. Property values refer to the
// v10_ID while the shown texts carry the ID, so mixing the two up fails a test.
class PropertyTextsTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        // The base class goes first, so that the resets and the sample data below are laid on top
        // of its state and not wiped by it.
        FreshStateTest::SetUp();
        compareStore().reset();
        compare_app::readers::readersState().versions.reset();
        TComp_Data &d = *::model::sideData(-1);
        // The list is sized so that the slot number equals the ID: the help with ID 2 sits in slot
        // 2, and the slots before it keep their defaults.
        d.Help.resize(3);
        d.Help[2].Help_ID = 2;
        // A property value of "32" leads here and shows as "2  Order help".
        d.Help[2].v10_ID = 32;
        d.Help[2].Desc = QStringLiteral("Order help");
        d.Tables.resize(2);
        d.Tables[1].ID = 1;
        d.Tables[1].v10_ID = 21;
        d.Tables[1].Desc = QStringLiteral("Customers");
        d.Magic_Components.resize(3);
        d.Magic_Components[2].Component_ID = 2;
        d.Magic_Components[2].v10_ID = 9;
        d.Magic_Components[2].Component_Name = QStringLiteral("Lib");
        // An object offered by component 2. The letter H marks it as a help, and 77 is the number
        // that a property row uses for it.
        records::TMagic_Component_Item item;
        item.Component_ID = 2;
        item.Item_Type_Letter = QStringLiteral("H");
        item.Item_ID = 1;
        item.v10_ID = 77;
        item.Item_Public_Name = QStringLiteral("SharedHelp");
        d.Magic_Component_Items = { item };
        records::TMain_Menu menu;
        menu.Main_Menu_ID = 4;
        // Two menus share ID 4 and differ only in their comment, which lets a test tell which one
        // a lookup settles on.
        d.Main_Menus = { menu, menu };
        d.Main_Menus[0].Comment = ::model::AddCommentRecord(QStringLiteral("first"));
        d.Main_Menus[1].Comment = ::model::AddCommentRecord(QStringLiteral("second"));
        // Indexes are built after the last table is filled and before the side is stored; objects
        // added later would be missing from them.
        compare_app::model::BuildNewIndexes();
        // The compare store was just reset, so this first store lands in side 0.
        compare_app::model::StoreLoadedProjectIntoCompData(QString(), QString(), -1);
    }

    void TearDown() override
    {
        // The reverse of SetUp: this fixture's own stores are cleared first and the base class
        // finishes.
        compareStore().reset();
        compare_app::readers::readersState().versions.reset();
        FreshStateTest::TearDown();
    }
};

TEST_F(PropertyTextsTest, RowsGetCaptionsAndValueTexts)
{
    // Covers, in order, an unknown property, a zero reference, a table, a help, a component's
    // help, a field of a component's table and a row whose text is already set.
    std::vector<TCompareProperty> rows
        = { propertyRow("NoSuchProperty", "raw"), propertyRow("SourceTable", "0"),
            propertyRow("SourceTable", "21"),     propertyRow("Tooltip", "32"),
            propertyRow("HelpScreen", "77"),      propertyRow("_DisplayField", "5"),
            propertyRow("HelpScreen", "32") };
    // With a component number the value is looked up among that component's items, not among the
    // side's own helps, so 77 is found although the side has no such help.
    rows[4].MagicComponentID = 2; // a component's help, the component data not loaded
    // The field belongs to table 3 of component 2. Its name is not at hand, so the row shows "in
    // Comp" and not a field text.
    rows[5].SourceTable = 3;
    rows[5].SourceTable_MagicComponent = 2;
    // The value 32 would give "2  Order help" if it were converted, so "kept" proves that the flag
    // held. The caption is still filled in, as checked below.
    rows[6].SkipCoverting_PropValue_toShow = true;
    rows[6].PropValue_toShow = QStringLiteral("kept");
    FillPropertyDisplayTexts(0, rows, false, prOther, 0);

    EXPECT_EQ(rows[0].PropName_toShow, "NoSuchProperty");
    EXPECT_EQ(rows[0].PropValue_toShow, "raw");
    // Zero refers to no table and stays as it is.
    EXPECT_EQ(rows[1].PropValue_toShow, "0");
    // The value 21 is the table's v10_ID; the text shows its ID, 1, then two spaces and the
    // description.
    EXPECT_EQ(rows[2].PropValue_toShow, "1  Customers");
    EXPECT_EQ(rows[3].PropValue_toShow, "2  Order help");
    EXPECT_EQ(rows[4].PropValue_toShow, "Lib.SharedHelp");
    EXPECT_EQ(rows[5].PropValue_toShow, "in Comp");
    EXPECT_EQ(rows[6].PropValue_toShow, "kept");
    EXPECT_FALSE(rows[6].PropName_toShow.isEmpty());

    // A menu entry's tooltip is its text.
    std::vector<TCompareProperty> menuRows = { propertyRow("Tooltip", "32") };
    // The same name and value gave "2  Order help" under prOther. The prMenus argument alone makes
    // the value stay as written.
    FillPropertyDisplayTexts(0, menuRows, false, prMenus, 0);
    EXPECT_EQ(menuRows[0].PropValue_toShow, "32");
}

TEST_F(PropertyTextsTest, RaisedEventsByTheirSource)
{
    ReferenceRow row;
    // The source decides how the number is understood: with I, the 4 is an internal event.
    row.EventSource = QStringLiteral("I");
    const QString internal = foundation::GetInternalEventName(4);
    // If the name were empty, the comparison below would pass even when the lookup found nothing.
    ASSERT_FALSE(internal.isEmpty());
    EXPECT_EQ(GetReferencedObjectName(0, QStringLiteral("RaiseEvent"), QStringLiteral("4"), prOther,
                                      false, row),
              internal);
    // Only the source changes on the reused row; for this one the result is empty text and not the
    // number.
    row.EventSource = QStringLiteral("X");
    EXPECT_EQ(GetReferencedObjectName(0, QStringLiteral("RaiseEvent"), QStringLiteral("1"), prOther,
                                      false, row),
              "");
}

TEST_F(PropertyTextsTest, BorderStyleByControlType)
{
    // Control types are looked up by name, so the test does not depend on the numbers behind them.
    const int checkBox = foundation::GetDisplayItemModelID(QStringLiteral("CTRL_GUI0_CHECKBOX"));
    const int radio = foundation::GetDisplayItemModelID(QStringLiteral("CTRL_GUI0_RADIO"));
    const int edit = foundation::GetDisplayItemModelID(QStringLiteral("CTRL_GUI0_EDIT"));
    struct Case
    {
        const char *name;
        const char *value;
        int control;
        const char *expected;
    };
    // The value 2 means "Thick" on a check box and "3-D Sunken" on a radio button. An edit
    // control, the value 7 on a check box and a property of another name fall outside the decoder.
    for (const Case &c : std::vector<Case> { { "BorderStyle", "2", checkBox, "Thick" },
                                             { "BorderStyle", "2", radio, "3-D Sunken" },
                                             { "BorderStyle", "3", radio, "No Border" },
                                             { "BorderStyle", "2", edit, "incoming" },
                                             { "BorderStyle", "7", checkBox, "incoming" },
                                             { "Border", "2", checkBox, "incoming" } }) {
        // The decoder changes this text in place and leaves it alone when it has no word for the
        // case, so it is set afresh each time to show which happened.
        QString text = QStringLiteral("incoming");
        DecodeBorderStyleText(QString::fromLatin1(c.name), QString::fromLatin1(c.value), c.control,
                              text, false);
        EXPECT_EQ(text, QString::fromLatin1(c.expected)) << c.name << " " << c.value;
    }
}

// The form picture writes the word "SubForm" on a subform control that has a destination; any
// other control, or one the side does not hold, keeps the text it would show.
TEST_F(PropertyTextsTest, SubFormLabelOnlyForAControlWithADestination)
{
    // SetUp has already stored side 0 without display items. The control added here goes into the
    // working side only, until the store below.
    TComp_Data &d = *::model::sideData(-1);
    d.Display_Items.resize(2);
    d.Display_Items[1].PrgTask_Num = 3;
    d.Display_Items[1].SubForm_Type = QLatin1Char('P');
    // This second store becomes side 1, which is why side 1 has the control and side 0 does not.
    compare_app::model::StoreLoadedProjectIntoCompData(QString(), QString(), -1);
    struct Case
    {
        int side;
        int item;
        const char *expected;
    };
    // Item 0 of side 1 exists but has no destination, item 2 is one past the end, and -1 and side
    // 7 do not exist. They keep the caption, as does side 0.
    for (const Case &c :
         { Case { 1, 1, "SubForm" }, Case { 1, 0, "Caption" }, Case { 1, 2, "Caption" },
           Case { 1, -1, "Caption" }, Case { 0, 1, "Caption" }, Case { 7, 1, "Caption" } }) {
        QString text = QStringLiteral("Caption");
        GetSubFormLabel(c.side, c.item, text);
        EXPECT_EQ(text, QString::fromLatin1(c.expected)) << c.side << " " << c.item;
    }
}

TEST_F(PropertyTextsTest, CodeWords)
{
    // The second argument decides whether the letter has a word: R is spelled out with C and comes
    // back unchanged with B.
    EXPECT_EQ(DecodeTabbingCycleText(QStringLiteral("R"), QStringLiteral("C")),
              "Remain in current record");
    EXPECT_EQ(DecodeTabbingCycleText(QStringLiteral("R"), QStringLiteral("B")), "R");

    struct FlagsCase
    {
        int flags;
        const char *placement;
        bool checked;
        bool enabled;
        bool visible;
    };
    // The numbers are sums of bits. 64 gives Toolbar and 1024 gives Menu, so 1128, which is 1024 +
    // 64 + 40, gives Both, and its 40 turns Enabled and Visible off as in the row for 40 alone. 16
    // only adds the check mark. 1 switches off both states and leaves the placement empty, which
    // is not the same as "None".
    for (const FlagsCase &c : std::vector<FlagsCase> { { 0, "None", false, true, true },
                                                       { 1, "", false, false, false },
                                                       { 40, "None", false, false, false },
                                                       { 16, "None", true, true, true },
                                                       { 1128, "Both", false, false, false },
                                                       { 64, "Toolbar", false, true, true },
                                                       { 1024, "Menu", false, true, true } }) {
        const MenuToolbarFlags f = DecodeMenuToolbarFlags(c.flags);
        EXPECT_EQ(f.Placement, QString::fromLatin1(c.placement)) << c.flags;
        EXPECT_EQ(f.Checked, c.checked) << c.flags;
        EXPECT_EQ(f.Enabled, c.enabled) << c.flags;
        EXPECT_EQ(f.Visible, c.visible) << c.flags;
    }

    // The device and form words the compare program shares with the merge program.
    struct DecoderCase
    {
        const char *name;
        const char *value;
        const char *expected;
        // Chooses the decoder: true for the form area words, false for the device words.
        bool formArea;
    };
    for (const DecoderCase &c : std::vector<DecoderCase> { { "MEDIA", "I", "File", false },
                                                           { "MEDIA", "T", "File", false },
                                                           { "MEDIA", "X", "", false },
                                                           { "PDLG", "Q", "Q", false },
                                                           { "PAPERSIZE", "65", "A4", false },
                                                           { "CHARSET", "4", "UTF-8", false },
                                                           { "AREA", "G", "Page Footer", true },
                                                           { "CHILD", "1", "Yes", true },
                                                           { "CHILD", "0", "", true } }) {
        const QString name = QString::fromLatin1(c.name);
        const QString value = QString::fromLatin1(c.value);
        EXPECT_EQ(c.formArea ? ::text::DecodeFormAreaProperty(name, value)
                             : ::text::DecodeIODeviceProperty(name, value),
                  QString::fromLatin1(c.expected))
            << c.name << " " << c.value;
    }

    // Both menus have ID 4 and the later one's comment is returned. An ID that no menu has gives
    // empty text.
    EXPECT_EQ(GetMenuCommentText(0, 4, 0), "second");
    EXPECT_EQ(GetMenuCommentText(0, 5, 0), "");

    // The word for U depends on the version flags, which SetUp cleared, so this check must run
    // before the flags are set on the next line.
    EXPECT_EQ(DecodeServiceType(QStringLiteral("U")), "uniPaaS");
    compare_app::readers::SetSourceVersionFlags(QStringLiteral("1320"));
    EXPECT_EQ(DecodeServiceType(QStringLiteral("U")), "Magic xpa");
    EXPECT_EQ(DecodeServiceType(QStringLiteral("W")), "WCF");
    // The letters are case-sensitive: a small u has no word.
    EXPECT_EQ(DecodeServiceType(QStringLiteral("u")), "");
}

} // namespace
