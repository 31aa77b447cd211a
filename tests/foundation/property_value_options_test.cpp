/*
 * Checks the tables that turn property names, option codes and environment settings into readable
 * text. The lookups build their table on first use and keep it in Vocabulary(); the Init functions
 * build it directly and leave the same number of rows when called again. Names and codes are
 * compared exactly. If nothing matches, an option lookup gives an empty text, while a caption
 * lookup falls back on the name it was given.
 */
#include "foundation/property_value_options.h"
#include "foundation/vocabulary_state.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace foundation;

namespace {

class PropertyValueOptions : public testing::Test
{
protected:
    // The reset empties both tables, which the tests of building on first use rely on.
    void SetUp() override { Vocabulary().reset(); }
    void TearDown() override { Vocabulary().reset(); }
};

// Gives the first row with exactly this name, or null. It does not build the table, so
// InitPropertyValueOptions has to run first, and a rebuild makes earlier pointers invalid.
const TPropertyValueOptions *optionsRowOf(const QString &aXMLName)
{
    for (const TPropertyValueOptions &row : Vocabulary().PropertyValueOptions) {
        if (row.XMLName == aXMLName)
            return &row;
    }
    return nullptr;
}

TEST_F(PropertyValueOptions, TableShape)
{
    InitPropertyValueOptions();
    const QList<TPropertyValueOptions> &rows = Vocabulary().PropertyValueOptions;
    ASSERT_EQ(rows.size(), 287);
    EXPECT_EQ(rows.first().XMLName, QStringLiteral("ActionBarMenu"));
    EXPECT_EQ(rows.last().XMLName, QStringLiteral("StaticType"));

    // A set drops repeats, so 287 keys from 287 rows mean that no XMLName occurs twice and a
    // lookup by name has one row to find.
    QSet<QString> keys;
    int withOptions = 0, withV9 = 0, withDefault = 0;
    for (const TPropertyValueOptions &row : rows) {
        keys.insert(row.XMLName);
        withOptions += row.ValueOptions.isEmpty() ? 0 : 1;
        withV9 += row.v9Name.isEmpty() ? 0 : 1;
        withDefault += row.DefaultValue.isEmpty() ? 0 : 1;
        // No row of this table is an attribute or has a path, but each has a display name, so a
        // caption taken from a row is not empty.
        EXPECT_FALSE(row.IsAttribute);
        EXPECT_TRUE(row.XMLPath.isEmpty());
        EXPECT_FALSE(row.DisplayName.isEmpty()) << row.XMLName.toStdString();
    }
    EXPECT_EQ(keys.size(), 287);
    EXPECT_EQ(withOptions, 58);
    EXPECT_EQ(withV9, 51);
    EXPECT_EQ(withDefault, 64);

    // Option counts of a few lists, and the platform's own order where it is not by code.
    struct Count
    {
        const char *Name;
        int Options;
    };
    // ActionBarMenu has a row of its own but no options, which differs from having no row.
    const Count counts[] = {
        { "AllowedDirection", 3 }, { "GradientStyle", 16 }, { "StoredAs", 31 },
        { "StaticType", 129 },     { "WindowType", 8 },     { "ActionBarMenu", 0 },
    };
    for (const Count &c : counts) {
        const TPropertyValueOptions *row = optionsRowOf(QString::fromLatin1(c.Name));
        ASSERT_NE(row, nullptr) << c.Name;
        EXPECT_EQ(row->ValueOptions.size(), c.Options) << c.Name;
    }
    // Sorting the options by code would break this check, as LineStyle opens with code 4.
    EXPECT_EQ(optionsRowOf(QStringLiteral("LineStyle"))->ValueOptions.first().Option,
              QStringLiteral("4"));
    EXPECT_EQ(optionsRowOf(QStringLiteral("ConnectTo"))->ValueOptions.first().Value,
              QStringLiteral("None"));

    struct Fields
    {
        const char *Name, *V9Name, *DefaultValue;
    };
    // Each of these rows fills just one of the two fields, so mixing up v9Name and DefaultValue
    // would show. A default is kept as a code and not as its text: RowHighlightStyle has 4, which
    // the option lookup gives as "BG & Controls".
    const Fields fields[] = {
        { "HelpScreen", "HELP_SCR", "" }, { "TaskNumber", "PRGTSK_NUM", "" },
        { "AutoFit", "", "2" },           { "RowHighlightStyle", "", "4" },
        { "SelectMode", "", "B" },        { "PartOfDatetime", "", "0" },
        { "Modifiable", "", "Y" },        { "AllowColumnResize", "", "N" },
        { "ItemsList", "LABEL", "" },     { "_DisplayField", "DISPLAY_FIELD", "" },
    };
    for (const Fields &f : fields) {
        const TPropertyValueOptions *row = optionsRowOf(QString::fromLatin1(f.Name));
        ASSERT_NE(row, nullptr) << f.Name;
        EXPECT_EQ(row->v9Name, QString::fromLatin1(f.V9Name)) << f.Name;
        EXPECT_EQ(row->DefaultValue, QString::fromLatin1(f.DefaultValue)) << f.Name;
    }

    // Building again must replace the rows; appending them would give 574.
    InitPropertyValueOptions();
    EXPECT_EQ(Vocabulary().PropertyValueOptions.size(), 287);
}

TEST_F(PropertyValueOptions, OptionTexts)
{
    struct Case
    {
        const char *Name, *Code, *Text;
    };
    // StaticType codes up to 127 act as sums of bits: 1 Rect, 2 Rounded Rect, 4 Ellipse, 8 NW-SE,
    // 16 NE-SW, 32 Horiz. and 64 Vertic. line. So 5 = 1 + 4 gives "Rect,Ellipse" and 72 = 64 + 8
    // gives "NW-SE line,Vertic. line", with lines named before shapes. Code 0 is Text and 128 is
    // Group, each a text of its own.
    const Case cases[] = {
        { "AllowedDirection", "2", "Forward only" },
        { "AllowedDirection", "4", "" },
        { "Area", "D", "Detail" },
        { "Area", "d", "" },
        { "Area", "G", "Page Footer" },
        { "ActionBarMenu", "1", "" },
        { "ActionBarMenu", "", "" },
        { "allowedDirection", "2", "" },
        { "RowHighlightStyle", "4", "BG & Controls" },
        { "LineStyle", "4", "Dash+Dot Line" },
        { "StoredAs", "34", "Unicode" },
        { "StoredAs", "9", "" },
        { "_TabbingOrder", "2", "No" },
        { "TabbingOrder", "2", "" },
        { "WindowType", "12", "Overlay" },
        { "WindowType", "4", "" },
        { "WindowSortBy", "W", "Window Creation" },
        { "MultiMarking", "0", "False" },
        { "GradientStyle", "15", "Corner Bottom Right" },
        { "GradientStyle", "16", "Center" },
        { "GradientStyle", "17", "" },
        { "StaticType", "0", "Text" },
        { "StaticType", "3", "Rect,Rounded Rect" },
        { "StaticType", "5", "Rect,Ellipse" },
        { "StaticType", "24", "NW-SE line,NE-SW line" },
        { "StaticType", "72", "NW-SE line,Vertic. line" },
        { "StaticType", "127",
          "NW-SE line,NE-SW line,Horiz. line,Vertic. line,Rect,Rounded Rect,Ellipse" },
        { "StaticType", "128", "Group" },
        { "StaticType", "129", "" },
        { "StaticType", "05", "" },
    };
    // Codes are compared as text, so "05" does not find 5 and "d" does not find D. Codes may have
    // gaps: WindowType knows 12 but not 4. The underscore belongs to the name, so _TabbingOrder
    // has options here and TabbingOrder has none.
    for (const Case &c : cases) {
        EXPECT_EQ(
            LookupPropertyValueOptionText(QString::fromLatin1(c.Name), QString::fromLatin1(c.Code)),
            QString::fromLatin1(c.Text))
            << c.Name << " " << c.Code;
    }
}

TEST_F(PropertyValueOptions, DisplayNames)
{
    // A name without a row loses one leading underscore and is otherwise returned as it is:
    // "_width" gives "width", but a lone "_" stays. A row's own caption comes first and may be
    // quite different, as "Automatic Tab Order" for _TabbingOrder or "3 states" for ThreeStates.
    const std::pair<const char *, const char *> cases[] = {
        { "_Comment", "Comment" },
        { "_Border", "Border" },
        { "_Width", "Width" },
        { "Width", "Width" },
        { "width", "width" },
        { "_width", "width" },
        { "_", "_" },
        { "", "" },
        { "SwipeRefresh", "Swipe Refresh" },
        { "_TabbingOrder", "Automatic Tab Order" },
        { "_DisplayField", "Display field" },
        { "_Color", "Color" },
        { "ZoomButtonTooltip", "Button tooltip" },
        { "ThreeStates", "3 states" },
        { "DetailsLine", "Details Line #" },
        { "RowHighlightStyle", "Row Highlight Style" },
    };
    for (const auto &[name, caption] : cases) {
        EXPECT_EQ(LookupPropertyDisplayName(QString::fromLatin1(name)),
                  QString::fromLatin1(caption))
            << name;
    }
}

TEST_F(PropertyValueOptions, LookupBuildsTheTable)
{
    // Proves that the table starts empty, so the 287 rows counted afterwards come from the lookup
    // between.
    EXPECT_TRUE(Vocabulary().PropertyValueOptions.isEmpty());
    EXPECT_EQ(LookupPropertyDisplayName(QStringLiteral("Area")), QStringLiteral("Area"));
    EXPECT_EQ(Vocabulary().PropertyValueOptions.size(), 287);
}

TEST_F(PropertyValueOptions, EnvironmentSettings)
{
    // This first lookup also builds the settings table, whose nine rows are counted next.
    EXPECT_EQ(GetEnvironmentSettingDisplayName(QStringLiteral("DateMode")),
              QStringLiteral("Date Mode"));
    ASSERT_EQ(Vocabulary().EnvironmentSettings.size(), 9);
    // DateMode gave "Date Mode" above, but in lower case it finds no row and comes back unchanged,
    // as do unknown and empty names. A caption can differ in more than spacing, as IdleTime shows.
    const std::pair<const char *, const char *> cases[] = {
        { "datemode", "datemode" },
        { "Century", "Century start" },
        { "IdleTime", "Keyboard idle seconds" },
        { "ISAMTransaction", "ISAM Transactions" },
        { "Unknown", "Unknown" },
        { "", "" },
    };
    for (const auto &[name, caption] : cases) {
        EXPECT_EQ(GetEnvironmentSettingDisplayName(QString::fromLatin1(name)),
                  QString::fromLatin1(caption))
            << name;
    }
    int withDefault = 0;
    // Counts the rows whose default is exactly N, so a setting with another default is left out.
    for (const TPropertyValueOptions &row : Vocabulary().EnvironmentSettings)
        withDefault += row.DefaultValue == QStringLiteral("N") ? 1 : 0;
    EXPECT_EQ(withDefault, 2);
    // As with the property table, a second build replaces the nine rows and does not double them.
    InitEnvironmentSettings();
    EXPECT_EQ(Vocabulary().EnvironmentSettings.size(), 9);
}

} // namespace
