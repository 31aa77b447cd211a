// The texts of the form details window without a loaded project: what a property line shows,
// the described properties of property and tag rows, and which branch entries are marked
// changed against the ancestor's.

#include "merge_views/form_details_texts.h"

#include "fresh_state.h"
#include "records/project_slots.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace merge_views;
using namespace records;

namespace {

class FormDetailsTexts : public FreshStateTest
{
};

TMrgCommon propertyLine(const char *aName, const char *aValue, int aExpression = 0, int aId = 0)
{
    TMrgCommon line;
    TMrgFormProperty &p = line.FormProperty().edit();
    p.PropName = QString::fromLatin1(aName);
    p.PropValue = QString::fromLatin1(aValue);
    p.Expression = aExpression;
    p.PropertyNameID = aId;
    return line;
}

TMrgCommon tagLine(int aTagNo, const char *aName, const char *aPicture)
{
    TMrgCommon line;
    TMrgFormTag &t = line.FormTag().edit();
    t.TagNo = aTagNo;
    t.Tag_Name = QString::fromLatin1(aName);
    t.Tag_Name_toShow = t.Tag_Name;
    t.Tag_Picture = QString::fromLatin1(aPicture);
    return line;
}

TMrgCommon filler()
{
    TMrgCommon line;
    line.BlankLine = true;
    line.FormProperty().edit().PropName = QStringLiteral("FormName");
    line.FormTag().edit().Tag_Name = QStringLiteral("T");
    return line;
}

TEST_F(FormDetailsTexts, AValueThatIsItsExpressionIdShowsEmpty)
{
    MrgLines lines;
    lines.rows().push_back(propertyLine("Width", "17", 17));
    lines.rows().push_back(propertyLine("FormName", "Customers"));
    lines.rows().push_back(propertyLine("Height", "18", 17));
    lines.rows().push_back(filler());
    PrepareFormPropertyTexts(lines, kAncestorSlot);
    EXPECT_TRUE(lines[0].FormProperty()->PropValue_toShow.isEmpty());
    EXPECT_EQ(lines[1].FormProperty()->PropValue_toShow, QStringLiteral("Customers"));
    // Another value than the expression's id stays.
    EXPECT_EQ(lines[2].FormProperty()->PropValue_toShow, QStringLiteral("18"));
    EXPECT_FALSE(lines[1].FormProperty()->PropName_toShow.isEmpty());
    // A filler gets no texts and shows empty cells.
    EXPECT_TRUE(lines[3].FormProperty()->PropName_toShow.isEmpty());
    for (int column = 0; column < 3; ++column)
        EXPECT_TRUE(FormPropertyCellText(lines[3], msLeft, column).isEmpty()) << column;
    EXPECT_EQ(FormPropertyCellText(lines[1], msLeft, 1), QStringLiteral("Customers"));
    // Without an expression the expression column is empty.
    EXPECT_TRUE(FormPropertyCellText(lines[1], msResult, 2).isEmpty());
}

TEST_F(FormDetailsTexts, PropertyAndTagEntriesCarryTheirNames)
{
    TMrgCommon property = propertyLine("FormName", "Customers", 0, 311);
    property.FormProperty().edit().PropValue_toShow = QStringLiteral("Customers");
    const std::vector<TDetailLineProp> entries = FormPropertyDetailEntries(property, kAncestorSlot);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].PropName, QStringLiteral("FormName"));
    EXPECT_EQ(entries[0].PropertyNameID, 311);
    EXPECT_EQ(entries[0].ToCompare, QStringLiteral("Customers"));
    EXPECT_TRUE(entries[0].ToShow.endsWith(QStringLiteral(": Customers")))
        << entries[0].ToShow.toStdString();
    // No entry for a filler or a line without a property name.
    EXPECT_TRUE(FormPropertyDetailEntries(filler(), kAncestorSlot).empty());
    EXPECT_TRUE(FormPropertyDetailEntries(propertyLine("", "x"), kAncestorSlot).empty());

    const std::vector<TDetailLineProp> tags = FormTagDetailEntries(tagLine(3, "Title", "30"));
    ASSERT_EQ(tags.size(), 6u);
    QStringList names;
    for (const TDetailLineProp &e : tags)
        names << e.PropName;
    EXPECT_EQ(names.size(), QSet<QString>(names.begin(), names.end()).size())
        << "two tag entries share a name: " << names.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(tags[0].ToShow, QStringLiteral("Tag Name: Title"));
    EXPECT_EQ(tags[0].ToCompare, QStringLiteral("Title"));
    EXPECT_EQ(tags[4].ToCompare, QStringLiteral("30"));
    EXPECT_TRUE(FormTagDetailEntries(filler()).empty());
}

// Only entries whose value differs from the ancestor's entry of the same property are changed.
TEST_F(FormDetailsTexts, EntriesAreMarkedAgainstTheAncestorsEntryOfTheSameName)
{
    const auto e = [](int aId, const char *aName, const char *aCompare) {
        TDetailLineProp p;
        p.PropertyNameID = aId;
        p.PropName = QString::fromLatin1(aName);
        p.ToCompare = QString::fromLatin1(aCompare);
        return p;
    };
    const std::vector<TDetailLineProp> base
        = { e(311, "FormName", "Customers"), e(0, "Tag Name", "Title"), e(0, "Exp", "0"),
            e(0, "Picture Exp", "4") };
    const struct
    {
        TDetailLineProp entry;
        bool changed;
    } cases[] = {
        { e(311, "FormName", "Customers"), false }, // same id, same value
        { e(311, "Other name", "Customers"), false }, // the id decides
        { e(311, "FormName", "Clients"), true },
        { e(312, "FormName", "Customers"), true }, // no ancestor entry of that id
        { e(0, "Tag Name", "Title"), false }, // paired by name
        { e(0, "Tag Name", "Caption"), true },
        { e(0, "Picture Exp", "4"), false }, // not confused with "Exp"
        { e(0, "Exp", "4"), true },
        { e(0, "", "Title"), true }, // without a name nothing pairs
        { e(0, "Width", "10"), true }, // a property the ancestor lacks
    };
    for (const auto &c : cases) {
        std::vector<TDetailLineProp> branch { c.entry };
        MarkChangedDetailEntries(branch, base);
        EXPECT_EQ(branch[0].Changed, c.changed)
            << c.entry.PropertyNameID << " " << c.entry.PropName.toStdString() << " "
            << c.entry.ToCompare.toStdString();
    }
    // The same tag row on both sides: nothing is red.
    std::vector<TDetailLineProp> left = FormTagDetailEntries(tagLine(1, "Title", "30"));
    MarkChangedDetailEntries(left, FormTagDetailEntries(tagLine(1, "Title", "30")));
    for (const TDetailLineProp &entry : left)
        EXPECT_FALSE(entry.Changed) << entry.PropName.toStdString();
    std::vector<TDetailLineProp> changed = FormTagDetailEntries(tagLine(1, "Title", "31"));
    MarkChangedDetailEntries(changed, FormTagDetailEntries(tagLine(1, "Title", "30")));
    int red = 0;
    for (const TDetailLineProp &entry : changed)
        red += entry.Changed ? 1 : 0;
    EXPECT_EQ(red, 1);
    EXPECT_TRUE(changed[4].Changed);
}

TEST_F(FormDetailsTexts, MustInputIsRequiredInWebClientFormsOfNewerAncestors)
{
    const struct
    {
        const char *version;
        const char *model;
        bool required;
    } cases[] = {
        // Version texts as the sources write them: major in the first two characters, the
        // minor number in the next three.
        { "14600.00", "FORM_WEB_CLIENT", true },
        { "14600.00", "Web Client Display", true },
        { "14060.00", "FORM_WEB_CLIENT", true },
        { "15000.00", "FORM_WEB_CLIENT", false }, // minor 0
        { "14050.00", "FORM_WEB_CLIENT", false }, // minor below 60
        { "13900.00", "FORM_WEB_CLIENT", false }, // major 13
        { "14600.00", "FORM_GUI0", false }, // not a web-client form
        { "", "FORM_WEB_CLIENT", false },
        { "1x600.00", "FORM_WEB_CLIENT", false },
    };
    for (const auto &c : cases)
        EXPECT_EQ(
            ShowsMustInputAsRequired(QString::fromLatin1(c.version), QString::fromLatin1(c.model)),
            c.required)
            << c.version << " " << c.model;
}

TEST_F(FormDetailsTexts, FramesetModels)
{
    for (const char *model : { "FORM_GUI0_FRAMESET", "FORM_FRAMESET", "FORM_RC_FRAMESET" })
        EXPECT_TRUE(IsFramesetFormModel(QString::fromLatin1(model))) << model;
    for (const char *model : { "FORM_GUI0", "FORM_WEB_CLIENT", "", "FORM_frameset" })
        EXPECT_FALSE(IsFramesetFormModel(QString::fromLatin1(model))) << model;
}

} // namespace
