/*
 * Checks the table of proper names in the vocabulary: the shape of its rows, the default values
 * looked up in it and the values attached to rows. InitProperNames builds the table, AddProperName
 * and AddProperValue extend it, and GetProperDefaultValue reads it without building it. They all
 * work on Vocabulary(), so the fixture resets that around each test.
 */
#include "foundation/interned_names.h"
#include "foundation/proper_names.h"
#include "foundation/vocabulary_state.h"

#include <gtest/gtest.h>

using namespace foundation;

namespace {

class ProperNames : public testing::Test
{
protected:
    // The reset before a test keeps earlier rows out of the counts; the one after it keeps these
    // rows from reaching other tests.
    void SetUp() override { Vocabulary().reset(); }
    void TearDown() override { Vocabulary().reset(); }
};

// Gives the first row with exactly this name, or null. The pointer leads into the live list and
// holds only until the list changes.
const TProperName *rowOf(const QString &aName)
{
    for (const TProperName &row : Vocabulary().ProperNames) {
        if (row.OrigName == aName)
            return &row;
    }
    return nullptr;
}

TEST_F(ProperNames, TableShapeSurvivesARebuild)
{
    InitProperNames();
    // The second call must replace the rows; appending them would give 200.
    InitProperNames();
    const QList<TProperName> &rows = Vocabulary().ProperNames;
    ASSERT_EQ(rows.size(), 100);
    EXPECT_EQ(rows.first().OrigName, QStringLiteral("_FieldStyle"));
    EXPECT_EQ(rows.last().OrigName, QStringLiteral("Width"));
    int withDefault = 0, withValues = 0;
    for (const TProperName &row : rows) {
        withDefault += row.DefaultValue.isEmpty() ? 0 : 1;
        withValues += row.Values.isEmpty() ? 0 : 1;
    }
    EXPECT_EQ(withDefault, 16);
    // These two are CharSet and SelectMode, whose values are checked next.
    EXPECT_EQ(withValues, 2);

    const TProperName *charSet = rowOf(QStringLiteral("CharSet"));
    ASSERT_NE(charSet, nullptr);
    ASSERT_EQ(charSet->Values.size(), 2);
    // ValueID is a code kept as text, so it is compared with the string "2" and not with a number.
    EXPECT_EQ(charSet->Values.at(1).ValueID, QStringLiteral("2"));
    EXPECT_EQ(charSet->Values.at(1).Value, QStringLiteral("OEM"));
    const TProperName *selectMode = rowOf(QStringLiteral("SelectMode"));
    ASSERT_NE(selectMode, nullptr);
    ASSERT_EQ(selectMode->Values.size(), 3);
    EXPECT_EQ(selectMode->Values.at(2).Value, QStringLiteral("Prompt"));

    const TProperName *partOfDataview = rowOf(QStringLiteral("PartOfDataview"));
    ASSERT_NE(partOfDataview, nullptr);
    EXPECT_EQ(partOfDataview->ProperName, QStringLiteral("Part of Dataview"));
    // v9Name cannot be worked out from the other names: PartOfDataview has DB_DEFAULT_VALUE and
    // ControlName has LAYER.
    EXPECT_EQ(partOfDataview->v9Name, QStringLiteral("DB_DEFAULT_VALUE"));
    EXPECT_EQ(rowOf(QStringLiteral("ControlName"))->v9Name, QStringLiteral("LAYER"));
    EXPECT_EQ(rowOf(QStringLiteral("ScrollBar"))->ProperName, QStringLiteral("Scroll bar"));
}

TEST_F(ProperNames, DefaultValues)
{
    // Asked before the table is built, so the answer is empty although Modifiable has the default
    // Y afterwards.
    EXPECT_EQ(GetProperDefaultValue(QStringLiteral("Modifiable")), QString());
    InitProperNames();
    // An empty answer also stands for a name in the wrong case, an empty name or an unknown one,
    // so it does not show whether a row exists.
    const std::pair<const char *, const char *> cases[] = {
        { "Modifiable", "Y" }, { "modifiable", "" },  { "Color", "" },      { "", "" },
        { "CharSet", "1" },    { "SelectMode", "B" }, { "ScrollBar", "Y" }, { "Sortable", "N" },
        { "TopBorder", "Y" },  { "Unknown", "" },
    };
    for (const auto &[name, value] : cases)
        EXPECT_EQ(GetProperDefaultValue(QString::fromLatin1(name)), QString::fromLatin1(value))
            << name;
}

TEST_F(ProperNames, AddedValuesGoToEveryRowOfThatName)
{
    // A repeated name is not refused: both rows stay, with the defaults 1 and 2.
    AddProperName(QStringLiteral("X"), QStringLiteral("First"), QString(), QStringLiteral("1"));
    AddProperName(QStringLiteral("X"), QStringLiteral("Second"), QString(), QStringLiteral("2"));
    AddProperValue(QStringLiteral("X"), QStringLiteral("1"), QStringLiteral("One"));
    // There is no row named Y, so this value is dropped and no row is made for it, which leaves
    // the size at 2.
    AddProperValue(QStringLiteral("Y"), QStringLiteral("1"), QStringLiteral("One"));
    ASSERT_EQ(Vocabulary().ProperNames.size(), 2);
    EXPECT_EQ(Vocabulary().ProperNames.at(0).Values.size(), 1);
    EXPECT_EQ(Vocabulary().ProperNames.at(1).Values.size(), 1);
    // Of the two rows the first one decides, hence 1 and not 2.
    EXPECT_EQ(GetProperDefaultValue(QStringLiteral("X")), QStringLiteral("1"));
}

} // namespace
