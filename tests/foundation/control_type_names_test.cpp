/*
 * Checks how constant names become display texts through a table held in the shared Vocabulary()
 * state. InitNamesTranslation fills the table, and the two lookups read it without ever filling
 * it, so it has to be called first. A name that is not found comes back unchanged, which makes an
 * unfilled table look the same as an unknown name.
 */
#include "foundation/control_type_names.h"
#include "foundation/vocabulary_state.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace foundation;

namespace {

class ControlTypeNames : public testing::Test
{
protected:
    // The table outlives a single test, so it is emptied on both sides: one test needs it empty at
    // the start, and later tests must not find it filled.
    void SetUp() override { Vocabulary().reset(); }
    void TearDown() override { Vocabulary().reset(); }
};

TEST_F(ControlTypeNames, TableHas133UniqueRowsAndIsRebuiltNotAppended)
{
    InitNamesTranslation();
    EXPECT_EQ(Vocabulary().NamesTranslation.size(), 133);
    // A set drops repeats, so reaching 133 keys from 133 rows proves that no constant occurs
    // twice.
    QSet<QString> keys;
    for (const TNamesTranslation &row : Vocabulary().NamesTranslation) {
        keys.insert(row.MagicStr);
        // A row holds both of its texts under two names, and the pairs have to stay equal.
        EXPECT_EQ(row.ClassName, row.LongTranslation) << row.MagicStr.toStdString();
        EXPECT_EQ(row.Attribute, row.ShortTranslation) << row.MagicStr.toStdString();
    }
    EXPECT_EQ(keys.size(), 133);
    // Appending would give 266 rows here.
    InitNamesTranslation();
    EXPECT_EQ(Vocabulary().NamesTranslation.size(), 133);
}

TEST_F(ControlTypeNames, Lookups)
{
    InitNamesTranslation();
    struct Case
    {
        const char *Constant;
        const char *Long; // selector 0 (and 1)
        const char *Short; // selector 2 and the short lookup
    };
    // The last rows show that the match is exact: other letter case, a trailing blank or a
    // shortened name all miss. The texts are exact too, as "Check box" and "Check Box" differ
    // between two constants.
    const Case cases[] = {
        { "CTRL_GUI0_EDIT", "GUI Display", "Edit" },
        { "FORM_RICH_CLIENT_MDI_FRAME", "Rich Client MDI Frame", "Frame" },
        { "HELP_SCR", "Help", "screen" },
        { "CTRL_RICH_CLIENT_CHECKBOX", "Rich Client Display", "Check box" },
        { "CTRL_GUI0_CHECKBOX", "GUI Display", "Check Box" },
        { "CTRL_GUI0_DOTNET", ".NET", ".NET" },
        { "CTRL_RICH_CLIENT_DOTNET", "Rich Client .NET", ".NET" },
        { "CTRL_GUI0_FRAME", "GUI Frames", "Frame" },
        { "CTRL_GUI0_OLE2", "GUI Display", "OLE" },
        { "CTRL_HTML_STATIC_TABLE", "HTML", "Static Table" },
        { "CTRL_WEB_CLIENT_RADIO", "Web Client Display", "Radio" },
        { "CTRL_TEXT_STATIC", "Text-based", "Static" },
        { "CTRL_BROWSER_IFRAME", "Browser", "IFrame" },
        { "FIELD_UNICODE", "Unicode", "Unicode" },
        { "FORM_GUI1", "GUI Output", "Form" },
        { "MODEL_GUI_INT", "GUI display", "GUI display" },
        { "WEBONLINE_RESPONSE", "Webonline Response", "Webonline Response" },
        // Without a row the constant comes back unchanged.
        { "ctrl_gui0_edit", "ctrl_gui0_edit", "ctrl_gui0_edit" },
        { "CTRL_GUI0_EDIT ", "CTRL_GUI0_EDIT ", "CTRL_GUI0_EDIT " },
        { "CTRL_GUI0", "CTRL_GUI0", "CTRL_GUI0" },
        { "", "", "" },
    };
    for (const Case &c : cases) {
        const QString constant = QString::fromLatin1(c.Constant);
        EXPECT_EQ(TranslateMagicName(constant, 0), QString::fromLatin1(c.Long)) << c.Constant;
        EXPECT_EQ(TranslateMagicName(constant, 1), QString::fromLatin1(c.Long)) << c.Constant;
        // 7 stands for a selector without a meaning of its own: it gives the long text, as 0 and 1
        // do.
        EXPECT_EQ(TranslateMagicName(constant, 7), QString::fromLatin1(c.Long)) << c.Constant;
        EXPECT_EQ(TranslateMagicName(constant, 2), QString::fromLatin1(c.Short)) << c.Constant;
        EXPECT_EQ(GetMagicNameShortTranslation(constant), QString::fromLatin1(c.Short))
            << c.Constant;
    }
}

TEST_F(ControlTypeNames, LookupsDoNotBuildTheTable)
{
    // Both constants have rows once the table is filled, as the test above shows, so getting them
    // back unchanged proves that the lookup did not fill it.
    EXPECT_EQ(TranslateMagicName(QStringLiteral("CTRL_GUI0_EDIT"), 0),
              QStringLiteral("CTRL_GUI0_EDIT"));
    EXPECT_EQ(GetMagicNameShortTranslation(QStringLiteral("HELP_SCR")), QStringLiteral("HELP_SCR"));
    EXPECT_TRUE(Vocabulary().NamesTranslation.isEmpty());
}

} // namespace
