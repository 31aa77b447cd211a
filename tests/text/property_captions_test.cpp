#include "property_texts_fixture.h"
#include "text/property_captions.h"

using namespace text;

namespace {

using PropertyCaptionsTest = text_test::TextFixture;

} // namespace

TEST_F(PropertyCaptionsTest, PlatformConstantsGetTheirWording)
{
    const struct
    {
        const char *text;
        const char *wording;
    } cases[] = {
        { "CTRL_GUI0_EDIT", "GUI Display" },
        { "FIELD_DATE", "Date" },
        { "FORM_RICH_CLIENT_MDI_FRAME", "Rich Client MDI Frame" },
        { "ctrl_gui0_edit", "ctrl_gui0_edit" },
        { "Hello", "Hello" },
        { "", "" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(TranslateMagicConstant(c.text), c.wording) << c.text;
}

TEST_F(PropertyCaptionsTest, PropertyAndValueCaptions)
{
    EXPECT_EQ(GetPropertyDisplayName("HorizontalAlignment", false), "Horizontal Alignment");
    EXPECT_EQ(GetPropertyDisplayName("NoSuchProperty", false), "NoSuchProperty");

    const struct
    {
        const char *name;
        const char *value;
        const char *caption;
    } cases[] = {
        { "HorizontalAlignment", "2", "Center" },
        { "Direction", "B", "Backward" },
        { "HorizontalAlignment", "9", "9" }, // no such option
        { "horizontalalignment", "2", "2" }, // names are case-sensitive
        { "SourceTable", "FIELD_TIME", "Time" }, // a constant without an option
        { "HorizontalAlignment", "CTRL_GUI1_EDIT", "GUI Output" },
        { "NoSuchProperty", "", "" },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(GetPropertyValueDisplayText(c.name, c.value, false), c.caption)
            << c.name << "=" << c.value;
        EXPECT_EQ(GetPropertyOptionText(c.name, c.value, false), c.caption)
            << c.name << "=" << c.value;
    }
}

TEST_F(PropertyCaptionsTest, TranslateFlagTranslatesCaptions)
{
    useJapanese("Center\nCHUUOU\nHorizontal Alignment\nSUIHEI\n");
    EXPECT_EQ(GetPropertyValueDisplayText("HorizontalAlignment", "2", true), "CHUUOU");
    EXPECT_EQ(GetPropertyOptionText("HorizontalAlignment", "2", true), "CHUUOU");
    EXPECT_EQ(GetPropertyOptionText("HorizontalAlignment", "2", false), "Center");
    EXPECT_EQ(GetPropertyDisplayName("HorizontalAlignment", true), "SUIHEI");
    EXPECT_EQ(GetPropertyDisplayName("HorizontalAlignment", false), "Horizontal Alignment");
}

TEST_F(PropertyCaptionsTest, ReferencePropertiesWithAnId)
{
    const struct
    {
        const char *name;
        const char *value;
        bool reference;
    } cases[] = {
        { "SourceTable", "12", true },
        { "SourceTable", "-1", false },
        { "SourceTable", "abc", false },
        { "SourceTable", "", false },
        { "sourcetable", "12", false },
        { "Index", "0", true }, // 0 is an id here; only -1 means none
        { "Cell Model", "3", true },
        { "Returned Context Id", "5", true },
        { "Acc Key", "112", true },
        { "DescriptionVariable", "-2", true },
        { "Width", "12", false },
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsReferencePropertyWithID(c.name, c.value), c.reference)
            << c.name << "=" << c.value;
}
