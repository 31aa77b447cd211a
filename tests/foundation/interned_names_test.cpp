/*
 * Exercises the two interning lists of the vocabulary, one for property names and one for model
 * names, in which a name's id is its place counted from 1. The first tests reach the lists through
 * the getters and by editing rows directly; the later ones run InitDefaultPropertyNames, which
 * fills both lists and stores the resulting ids in DefaultProperties and DefaultModelIDs. The
 * lists are shared state and a lookup can add a row, so an expected number depends on the names
 * interned before it in the same test. Reordering calls therefore changes the ids.
 */
#include "foundation/default_property_names.h"
#include "foundation/interned_names.h"
#include "foundation/text_helpers.h"
#include "foundation/vocabulary_state.h"
#include "fresh_state.h"

#include <gtest/gtest.h>

using namespace foundation;

namespace {

// The tests below count from empty lists: the first name interned in a test is expected to get id
// 1.
class InternedNames : public FreshStateTest
{
};

TEST_F(InternedNames, IdsArePositionsAndNamesCompareExactly)
{
    // Asking for an unknown name appends it, so Color takes 1 and Font takes 2. The repeated Color
    // finds row 1 and adds nothing, which the size of 2 confirms.
    EXPECT_EQ(GetDisplayItemPropertyID(QStringLiteral("Color")), 1);
    EXPECT_EQ(GetDisplayItemPropertyID(QStringLiteral("Font")), 2);
    EXPECT_EQ(GetDisplayItemPropertyID(QStringLiteral("Color")), 1);
    EXPECT_EQ(Vocabulary().DisplayItemPropertyList.size(), 2);
    // Case counts, so the lower-case spelling becomes a third name. A null string is a name as
    // well: it takes id 4 once and is found again the second time.
    EXPECT_EQ(GetDisplayItemPropertyID(QStringLiteral("color")), 3);
    EXPECT_EQ(GetDisplayItemPropertyID(QString()), 4);
    EXPECT_EQ(GetDisplayItemPropertyID(QString()), 4);

    // Ids 0, -1 and 5 lie outside the four rows and give an empty text instead of failing. Id 4
    // gives the same text because the empty name was really interned, so an empty result alone
    // does not prove that an id is unknown.
    const std::pair<qint32, const char *> names[] = {
        { 1, "Color" }, { 2, "Font" }, { 3, "color" }, { 4, "" }, { 0, "" }, { -1, "" }, { 5, "" },
    };
    for (const auto &[id, name] : names)
        EXPECT_EQ(GetDisplayItemPropertyName(id), QString::fromLatin1(name)) << id;

    // The model list is a list of its own.
    EXPECT_EQ(GetDisplayItemModelID(QStringLiteral("CTRL_GUI0_EDIT")), 1);
    // Color already has property id 1, yet here it takes the next free model place, 2.
    EXPECT_EQ(GetDisplayItemModelID(QStringLiteral("Color")), 2);
    EXPECT_EQ(GetDisplayItemModelID(QStringLiteral("CTRL_GUI0_EDIT")), 1);
    EXPECT_EQ(GetDisplayItemModelName(2), QStringLiteral("Color"));
    EXPECT_EQ(GetDisplayItemModelName(3), QString());
    EXPECT_EQ(GetDisplayItemModelName(0), QString());
    // The model lookups above must leave the property list at its four rows.
    EXPECT_EQ(Vocabulary().DisplayItemPropertyList.size(), 4);

    // A row stores its id besides implying it by its place, and the two have to agree: the row at
    // index 0 carries 1.
    for (qsizetype i = 0; i < Vocabulary().DisplayItemPropertyList.size(); ++i)
        EXPECT_EQ(Vocabulary().DisplayItemPropertyList.at(i).PropertyID, i + 1);
}

// The names are found without a scan, yet a list emptied, refilled or reordered directly (not
// through the interning functions) still gives each name the id of its first row.
TEST_F(InternedNames, IdsFollowTheListWhenItIsChangedDirectly)
{
    // Hands out Color 1, Font 2 and Width 3 first, so the edits below change names whose ids were
    // already in use.
    for (const char *name : { "Color", "Font", "Width" })
        GetDisplayItemPropertyID(QString::fromLatin1(name));
    // A reference, because the edits must reach the list that the getter reads.
    QList<TDisplayItemPropertyList> &list = Vocabulary().DisplayItemPropertyList;

    // The same number of rows, other names in other places.
    list[0].PropertyName = QStringLiteral("Width");
    // The rows now read Width, Font, Color. The count is still 3, so comparing sizes would not be
    // enough to notice this edit.
    list[2].PropertyName = QStringLiteral("Color");
    EXPECT_EQ(GetDisplayItemPropertyID(QStringLiteral("Color")), 3);
    EXPECT_EQ(GetDisplayItemPropertyID(QStringLiteral("Width")), 1);
    EXPECT_EQ(GetDisplayItemPropertyID(QStringLiteral("Font")), 2);

    // Emptied and refilled in another order.
    list.clear();
    list.append({ 1, QStringLiteral("Font") });
    list.append({ 2, QStringLiteral("Height") });
    EXPECT_EQ(GetDisplayItemPropertyID(QStringLiteral("Height")), 2);
    EXPECT_EQ(GetDisplayItemPropertyID(QStringLiteral("Font")), 1);
    // The clear dropped Color, so this lookup appends it behind Font and Height. That it had id 3
    // before as well is a coincidence.
    EXPECT_EQ(GetDisplayItemPropertyID(QStringLiteral("Color")), 3);
    EXPECT_EQ(list.size(), 3);

    // A name written twice keeps the id of its first row.
    list.append({ 4, QStringLiteral("Height") });
    EXPECT_EQ(GetDisplayItemPropertyID(QStringLiteral("Height")), 2);
}

class DefaultPropertyNames : public InternedNames
{
};

TEST_F(DefaultPropertyNames, EveryIdIsThePositionOfItsName)
{
    InitDefaultPropertyNames();
    const VocabularyState &v = Vocabulary();
    ASSERT_TRUE(v.DefaultPropertiesReady);
    // 95 property names, all different; 83 model names.
    EXPECT_EQ(v.DisplayItemPropertyList.size(), 95);
    EXPECT_EQ(v.DisplayItemModelNameList.size(), 83);

    const TDefaultProperties &p = v.DefaultProperties;
    // Text and ID come from the filled struct, Element is the spelling expected in the list. Text
    // refers into p, which lives as long as the test.
    struct PropertyCase
    {
        const QString &Text;
        qint32 ID;
        const char *Element;
        qint32 Position; // in declared order, from 1
    };
    // A member's name and its text can differ: ButtonTooltip holds ZoomButtonTooltip and DBType
    // holds Type. The last case, 95, equals the size of the list and so pins its end.
    const PropertyCase properties[] = {
        { p._FieldStyle, p._FieldStyleID, "_FieldStyle", 1 },
        { p._Whole, p._WholeID, "_Whole", 2 },
        { p.ButtonTooltip, p.ButtonTooltipID, "ZoomButtonTooltip", 12 },
        { p.Color, p.ColorID, "Color", 14 },
        { p.DBColumnName, p.DBColumnNameID, "DbColumnName", 21 },
        { p.Format, p.FormatID, "Format", 35 },
        { p.JSONDefinition, p.JSONDefinitionID, "JsonDefinition", 55 },
        { p.Text, p.TextID, "Text", 76 },
        { p.DBType, p.DBTypeID, "Type", 84 },
        { p.UserType, p.UserTypeID, "UserType", 85 },
        { p.ZoomButtonImageFile, p.ZoomButtonImageFileID, "ZoomButtonImageFile", 95 },
    };
    for (const PropertyCase &c : properties) {
        EXPECT_EQ(c.Text, QString::fromLatin1(c.Element)) << c.Element;
        EXPECT_EQ(c.ID, c.Position) << c.Element;
        EXPECT_EQ(GetDisplayItemPropertyName(c.ID), c.Text) << c.Element;
    }

    const TDefaultModelIDs &m = v.DefaultModelIDs;
    // Places 1 and 83 pin both ends of the model list. The ones between would shift if a name were
    // inserted or dropped before them.
    const std::pair<qint32, qint32> models[] = {
        { m.FORM_GUI0, 1 },        { m.FORM_WEB_CLIENT, 10 }, { m.CTRL_GUI0_EDIT, 11 },
        { m.CTRL_GUI0_TABLE, 53 }, { m.GROUP, 66 },           { m.CTRL_WEB_CLIENT_TABLE, 83 },
    };
    for (const auto &[id, position] : models)
        EXPECT_EQ(id, position);
    EXPECT_EQ(GetDisplayItemModelName(m.CTRL_RICH_CLIENT_TABLE),
              QStringLiteral("CTRL_RICH_CLIENT_TABLE"));
    EXPECT_EQ(GetDisplayItemModelName(m.FORM_MERGE), QStringLiteral("FORM_MERGE"));

    // A control property written as "ButtonTooltip" is not the zoom button's tooltip.
    EXPECT_NE(GetDisplayItemPropertyID(QStringLiteral("ButtonTooltip")), p.ButtonTooltipID);
    // A lookup may append a name, so these two checks come after the list sizes were compared.
    EXPECT_NE(GetDisplayItemPropertyID(QStringLiteral("DBType")), p.DBTypeID);
}

TEST_F(DefaultPropertyNames, SecondCallChangesNothing)
{
    InitDefaultPropertyNames();
    // A copy, so that it still holds the first call's ids after the second call has run.
    const TDefaultModelIDs models = Vocabulary().DefaultModelIDs;
    const qint32 formatID = Vocabulary().DefaultProperties.FormatID;
    // One extra name makes 95 + 1 = 96 rows. The second call must neither drop it nor add to it.
    GetDisplayItemPropertyID(QStringLiteral("SomethingNew"));
    InitDefaultPropertyNames();
    EXPECT_EQ(Vocabulary().DisplayItemPropertyList.size(), 96);
    EXPECT_EQ(Vocabulary().DisplayItemModelNameList.size(), 83);
    EXPECT_EQ(Vocabulary().DefaultProperties.FormatID, formatID);
    EXPECT_EQ(Vocabulary().DefaultModelIDs.CTRL_GUI0_TABLE, models.CTRL_GUI0_TABLE);
}

TEST_F(DefaultPropertyNames, NamesInternedEarlierKeepTheirIds)
{
    EXPECT_EQ(GetDisplayItemPropertyID(QStringLiteral("Format")), 1);
    EXPECT_EQ(GetDisplayItemModelID(QStringLiteral("CTRL_GUI0_TABLE")), 1);
    InitDefaultPropertyNames();
    const VocabularyState &v = Vocabulary();
    // The setup finds Format in row 1 and reuses it, so _FieldStyle, otherwise 1, moves to 2. The
    // totals stay at 95 and 83 because both early names belong to the default sets. An id must
    // therefore be read from these structs and not be assumed.
    EXPECT_EQ(v.DefaultProperties.FormatID, 1);
    EXPECT_EQ(v.DefaultProperties._FieldStyleID, 2);
    EXPECT_EQ(v.DefaultModelIDs.CTRL_GUI0_TABLE, 1);
    EXPECT_EQ(v.DefaultModelIDs.FORM_GUI0, 2);
    EXPECT_EQ(v.DisplayItemPropertyList.size(), 95);
    EXPECT_EQ(v.DisplayItemModelNameList.size(), 83);
}

TEST_F(DefaultPropertyNames, AnEmptyVocabularyNumbersTheDefaultNamesFromOne)
{
    InitDefaultPropertyNames();
    const VocabularyState &v = Vocabulary();
    EXPECT_TRUE(v.DefaultPropertiesReady);
    // The counterpart of the case above: with nothing interned before, Format gets 35 and
    // CTRL_GUI0_TABLE gets 53, where interning them first gave 1 for both.
    EXPECT_EQ(v.DefaultProperties._FieldStyleID, 1);
    EXPECT_EQ(v.DefaultProperties.FormatID, 35);
    EXPECT_EQ(v.DefaultModelIDs.FORM_GUI0, 1);
    EXPECT_EQ(v.DefaultModelIDs.CTRL_GUI0_TABLE, 53);
    EXPECT_EQ(GetDisplayItemPropertyName(v.DefaultProperties.FormatID), QStringLiteral("Format"));
}

} // namespace

TEST_F(DefaultPropertyNames, SettingUpTheNamesMarksTheUserEntryProperties)
{
    // The user entry marks are held by TPropertyClass, apart from the vocabulary, and have a reset
    // of their own. The 15 ids counted below must come from this setup alone.
    TPropertyClass::Reset();
    InitDefaultPropertyNames();
    const TDefaultProperties &d = Vocabulary().DefaultProperties;
    EXPECT_TRUE(TPropertyClass::IsPropertyAUserEntry(d.FormatID));
    EXPECT_TRUE(TPropertyClass::IsPropertyAUserEntry(d.WallpaperID));
    EXPECT_EQ(TPropertyClass::UserEntryPropertyIDs().size(), 15);
    // The two ends come from separate calls, which form one range only if both calls give the same
    // container.
    EXPECT_TRUE(std::is_sorted(TPropertyClass::UserEntryPropertyIDs().begin(),
                               TPropertyClass::UserEntryPropertyIDs().end()));
}
