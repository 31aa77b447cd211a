/*
 * Translates between a menu entry's packed flag number and its display settings, and answers
 * questions about a side's menu entries by scanning its rows. Both directions of the flag
 * translation search one table, which is built once during static initialization, so a number that
 * encoding finds there decodes to the same settings. The level and the argument count are worked
 * out anew on each call and are 0 when there is no side.
 */
#include "text/menu_texts.h"

#include "foundation/translation.h"
#include "model/project_store.h"

#include <QLatin1StringView>

#include <array>
#include <vector>

namespace text {

namespace {

struct ImageBase
{
    const char *imageFor;
    qint32 base;
};
// The bases lie at least 64 apart where they are neighbours, and the three flag bits add at most
// 16 + 8 + 32 = 56, so no two combinations share a number. A new base has to keep that distance.
constexpr ImageBase imageBases[] = {
    { "None", 0 },
    { "Both", 1088 },
    { "Toolbar", 64 },
    { "Menu", 1024 },
};

// The flag bits of a menu entry's check, enabled and visible settings; an entry that is
// disabled or hidden sets its bit.
constexpr qint32 kCheckedFlag = 16;
constexpr qint32 kDisabledFlag = 8;
constexpr qint32 kHiddenFlag = 32;

struct Settings
{
    bool checked;
    bool visible;
    bool enabled;
};
// The values are positional, in the member order checked, visible, enabled. Each of the eight
// combinations has to appear once, or its flag numbers could not be decoded.
constexpr Settings settingsOrder[] = {
    { false, false, false }, { true, false, false }, { false, true, false }, { false, false, true },
    { true, true, false },   { true, false, true },  { false, true, true },  { true, true, true },
};

// One row for each image and each order of the settings.
constexpr std::size_t kFlagsRows = std::size(imageBases) * std::size(settingsOrder);

std::array<TFlagsLookup, kFlagsRows> buildFlagsTable()
{
    std::array<TFlagsLookup, kFlagsRows> table;
    // Ends at 4 * 8 = 32, the size of the table, because kFlagsRows is computed from the same two
    // arrays that the loops run over.
    std::size_t row = 0;
    for (const ImageBase &image : imageBases) {
        for (const Settings &s : settingsOrder) {
            // For example "Toolbar", checked, visible and not enabled gives 64 + 16 + 8 + 0 = 88.
            const qint32 flags = image.base + (s.checked ? kCheckedFlag : 0)
                + (s.enabled ? 0 : kDisabledFlag) + (s.visible ? 0 : kHiddenFlag);
            table[row++] = TFlagsLookup::New(QString::fromLatin1(image.imageFor), s.checked,
                                             s.visible, s.enabled, flags);
        }
    }
    return table;
}

// A fixed table, the same for the whole run.
const std::array<TFlagsLookup, kFlagsRows> flagsTable = buildFlagsTable();

struct PropertyValueWord
{
    const char *property;
    const char *value;
    const char *word;
};
constexpr PropertyValueWord menuEntryPropertyWords[] = {
    { "SOURCE_CONTEXT", "67", "Current context" },
    { "SOURCE_CONTEXT", "77", "Main context" },
    { "SHOW", "1", "Hide" },
    { "SHOW", "2", "Normal" },
    { "SHOW", "3", "Maximize" },
    { "SHOW", "4", "Minimize" },
};

// Each entry with these ids counts 1 and the level of its parent; an entry already on the chain
// being followed counts nothing, so that a looping chain ends.
int entryLevel(const model::TComp_Data &aSide, int aMenuID, int aEntryID, std::vector<int> &aChain)
{
    for (const int onChain : aChain) {
        if (onChain == aEntryID)
            return 0;
    }
    aChain.push_back(aEntryID);
    int level = 0;
    // Entry 7 with parent 3, whose own parent 0 is no entry, gets 1 + (1 + 0) = 2. The scan does
    // not stop at the first hit: two rows with the same ids add up their levels.
    for (const model::TMenu_Entry &e : aSide.Menu_Entries) {
        if (e.Main_Menu_ID == aMenuID && e.Menu_Entry_ID == aEntryID)
            level += 1 + entryLevel(aSide, aMenuID, e.Parent_Menu_Entry_ID, aChain);
    }
    // The chain holds only the path now being followed. Without this removal, a second row with
    // the same ids could not count the parent that the first one went through.
    aChain.pop_back();
    return level;
}

} // namespace

void DecodeMenuEntryFlags(qint32 aFlags, QString &aImageFor, bool &aChecked, bool &aVisible,
                          bool &aEnabled)
{
    // Clearing first keeps a caller's old values from surviving a miss. Three false values are
    // also a valid result (40 is "None" with all three off), so only the empty image text tells
    // that nothing matched.
    aImageFor.clear();
    aChecked = aVisible = aEnabled = false;
    for (const TFlagsLookup &row : flagsTable) {
        if (row.Flags == aFlags) {
            aImageFor = row.ImageFor;
            aChecked = row.Checked;
            aVisible = row.Visible;
            aEnabled = row.Enabled;
            return;
        }
    }
}

qint32 EncodeMenuEntryFlags(const QString &aImageFor, bool aChecked, bool aVisible, bool aEnabled)
{
    for (const TFlagsLookup &row : flagsTable) {
        if (row.ImageFor == aImageFor && row.Checked == aChecked && row.Visible == aVisible
            && row.Enabled == aEnabled)
            return row.Flags;
    }
    // 0 is also the number of "None", unchecked, visible and enabled, so the result alone does not
    // show a miss.
    return 0;
}

int GetMenuEntryLevel(model::SideRef aSide, int aMenuID, int aEntryID)
{
    const model::TComp_Data *side = aSide.data;
    if (side == nullptr)
        return 0;
    std::vector<int> chain;
    return entryLevel(*side, aMenuID, aEntryID, chain);
}

int CountMenuEntryArguments(model::SideRef aSide, int aMenuID, int aEntryID)
{
    const model::TComp_Data *side = aSide.data;
    if (side == nullptr)
        return 0;
    int count = 0;
    for (const model::TMenu_Arguments &a : side->Menu_Arguments) {
        if (a.Main_Menu_ID == aMenuID && a.Menu_Entry_ID == aEntryID)
            ++count;
    }
    return count;
}

QString DecodeMenuEntryProperty(const QString &aProperty, const QString &aValue)
{
    for (const PropertyValueWord &w : menuEntryPropertyWords) {
        // Both parts are compared as exact text, not as numbers: "067" would not match "67".
        if (aProperty == QLatin1StringView(w.property) && aValue == QLatin1StringView(w.value))
            return foundation::TranslatePhrase(QString::fromLatin1(w.word));
    }
    return {};
}

} // namespace text
