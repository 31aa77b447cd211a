/*
 * Pins down the numbers and words that menu entries yield: an image and three settings packed into
 * one integer and back, the depth of an entry, its argument count and the words for property
 * values. The flag and word tests hand plain values straight to the functions. The level test
 * writes rows into the current data, stores them into a slot and reads them through a side
 * reference, so the rows must be complete before the store call.
 */
#include "property_texts_fixture.h"
#include "text/menu_texts.h"

#include <set>

using namespace text;

namespace {

using MenuTextsTest = text_test::TextFixture;

constexpr int kMenuSlot = 300;

// An entry id counts within its own menu, so two menus can both hold an entry 3. Parent 0 puts the
// entry at the top level.
model::TMenu_Entry entry(int aMenu, int aId, int aParent)
{
    model::TMenu_Entry e;
    e.Main_Menu_ID = aMenu;
    e.Menu_Entry_ID = aId;
    e.Parent_Menu_Entry_ID = aParent;
    return e;
}

model::TMenu_Arguments argument(int aMenu, int aEntry)
{
    model::TMenu_Arguments a;
    a.Main_Menu_ID = aMenu;
    a.Menu_Entry_ID = aEntry;
    return a;
}

} // namespace

// Each of the four images with each of the eight settings has a value of its own, and the value
// decodes back to that image and those settings.
TEST_F(MenuTextsTest, EveryImageAndSettingsHaveAValueOfTheirOwn)
{
    std::set<qint32> values;
    for (const char *image : { "None", "Both", "Toolbar", "Menu" }) {
        for (int bits = 0; bits < 8; ++bits) {
            // The loop counter's bits are the test's own choice, not the layout of the encoded
            // value: 5 means checked and enabled but not visible.
            const bool checked = bits & 1, visible = bits & 2, enabled = bits & 4;
            const qint32 flags
                = EncodeMenuEntryFlags(QLatin1String(image), checked, visible, enabled);
            values.insert(flags);
            QString decodedImage;
            // Starting from the opposite of what is expected makes a setting that the decoder
            // leaves unwritten fail the test.
            bool decodedChecked = !checked, decodedVisible = !visible, decodedEnabled = !enabled;
            DecodeMenuEntryFlags(flags, decodedImage, decodedChecked, decodedVisible,
                                 decodedEnabled);
            EXPECT_EQ(decodedImage, QLatin1String(image)) << flags;
            EXPECT_EQ(decodedChecked, checked) << flags;
            EXPECT_EQ(decodedVisible, visible) << flags;
            EXPECT_EQ(decodedEnabled, enabled) << flags;
        }
    }
    EXPECT_EQ(values.size(), 32u);
    // The first image with nothing set, and the last with everything set.
    EXPECT_EQ(EncodeMenuEntryFlags(QStringLiteral("None"), false, false, false), 40);
    // 1040 is 1024 for Menu plus 16 for checked; visible and enabled add nothing.
    EXPECT_EQ(EncodeMenuEntryFlags(QStringLiteral("Menu"), true, true, true), 1040);
}

TEST_F(MenuTextsTest, DecodingFlags)
{
    // Two bits work in reverse: 8 means not enabled and 32 not visible, which is why 0 reads as
    // None, visible and enabled. 1144 is 1024 + 64 + 16 + 8 + 32: Both, checked, not visible, not
    // enabled. 7 and -1 match no image and clear the three settings.
    const struct
    {
        qint32 flags;
        const char *image;
        bool checked, visible, enabled;
    } cases[] = {
        { 0, "None", false, true, true },
        { 1088, "Both", false, true, true },
        { 7, "", false, false, false },
        { 40, "None", false, false, false },
        { 1040, "Menu", true, true, true },
        { 1144, "Both", true, false, false },
        { 64 + 16 + 8, "Toolbar", true, true, false },
        { -1, "", false, false, false },
    };
    for (const auto &c : cases) {
        // The presets show that a rejected value still overwrites the outputs.
        QString image = "stale";
        bool checked = true, visible = true, enabled = true;
        DecodeMenuEntryFlags(c.flags, image, checked, visible, enabled);
        EXPECT_EQ(image, c.image) << c.flags;
        EXPECT_EQ(checked, c.checked) << c.flags;
        EXPECT_EQ(visible, c.visible) << c.flags;
        EXPECT_EQ(enabled, c.enabled) << c.flags;
    }
}

TEST_F(MenuTextsTest, EncodingFlags)
{
    EXPECT_EQ(EncodeMenuEntryFlags("Toolbar", true, false, true), 112);
    // An unknown image, here one in the wrong case, gives 0, the same value as None with visible
    // and enabled set.
    EXPECT_EQ(EncodeMenuEntryFlags("toolbar", true, false, true), 0);
    EXPECT_EQ(EncodeMenuEntryFlags("None", false, true, true), 0);
    EXPECT_EQ(EncodeMenuEntryFlags("Menu", false, false, false), 1024 + 8 + 32);
    EXPECT_EQ(EncodeMenuEntryFlags("", false, false, false), 0);
}

TEST_F(MenuTextsTest, EntryLevelsAndArgumentCounts)
{
    auto &current = (*model::sideData(-1));
    current.Menu_Entries = {
        entry(1, 1, 0), entry(1, 2, 1),
        entry(1, 3, 2), entry(2, 3, 99), // same entry id in another menu, top level there
        entry(1, 5, 6), entry(1, 6, 5), // a looping chain
    };
    current.Menu_Arguments = { argument(1, 3), argument(1, 3), argument(2, 3), argument(1, 2) };
    storeCurrentInto(kMenuSlot);

    // Levels count the entry and its ancestors: entry 3 of menu 1 climbs to 2 and 1, so 3. Parent
    // 99 does not exist, which leaves level 1. The loop between 5 and 6 ends after both were
    // counted, giving 2, and an entry that is not found gives 0.
    const struct
    {
        int menu, entry, level;
    } cases[] = {
        { 1, 1, 1 }, { 1, 2, 2 }, { 1, 3, 3 }, { 2, 3, 1 },
        { 1, 9, 0 }, { 3, 1, 0 }, { 1, 5, 2 }, { 1, 6, 2 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetMenuEntryLevel(model::SideInSlot(kMenuSlot), c.menu, c.entry), c.level)
            << c.menu << "/" << c.entry;
    EXPECT_EQ(GetMenuEntryLevel(model::SideInSlot(kMenuSlot + 1), 1, 3), 0); // an empty slot
    EXPECT_EQ(GetMenuEntryLevel(model::SideInSlot(9999), 1, 3), 0); // beyond the store

    // Both ids must match: entry 3 has two arguments in menu 1 and one in menu 2.
    EXPECT_EQ(CountMenuEntryArguments(model::SideInSlot(kMenuSlot), 1, 3), 2);
    EXPECT_EQ(CountMenuEntryArguments(model::SideInSlot(kMenuSlot), 2, 3), 1);
    EXPECT_EQ(CountMenuEntryArguments(model::SideInSlot(kMenuSlot), 1, 1), 0);

    // A negative side reads the current data.
    (*model::sideData(-1)).Menu_Entries = { entry(4, 1, 0), entry(4, 2, 1) };
    EXPECT_EQ(GetMenuEntryLevel(model::SideInSlot(-1), 4, 2), 2);
}

TEST_F(MenuTextsTest, EntryPropertyWords)
{
    const struct
    {
        const char *property, *value, *word;
    } cases[] = {
        { "SOURCE_CONTEXT", "67", "Current context" },
        { "SOURCE_CONTEXT", "77", "Main context" },
        { "SOURCE_CONTEXT", "1", "" },
        { "SHOW", "1", "Hide" },
        { "SHOW", "2", "Normal" },
        { "SHOW", "3", "Maximize" },
        { "SHOW", "4", "Minimize" },
        { "SHOW", "5", "" },
        { "show", "1", "" },
        { "WAIT", "1", "" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(DecodeMenuEntryProperty(c.property, c.value), c.word)
            << c.property << " " << c.value;

    // The text pairs an English word with its translation, line by line, and the decoded word goes
    // through it.
    useJapanese("Minimize\nSAISHOKA\n");
    EXPECT_EQ(DecodeMenuEntryProperty("SHOW", "4"), "SAISHOKA");
}
