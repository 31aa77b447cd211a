/*
 * Turns the menu data of one side into flat display lines and compares the lines of two sides.
 * FillMenus writes a header line for a menu and then that menu's entries, with nesting kept only
 * as a level number. CompareMenus hands both lists to the shared keyed comparison and supplies the
 * key, the equality test and the deeper test as functions. The deeper test goes back to the sides
 * and rebuilds the property and argument lists of a matched pair from the ids in its lines. The
 * sides must therefore still hold the data from which the lines were filled.
 */
#include "compare/menu_comparison.h"

#include "compare/catalog_comparison.h"
#include "compare/help_menu_comparison.h"
#include "foundation/event_names.h"
#include "foundation/translation.h"
#include "model/interned_texts.h"
#include "model/store.h"
#include "text/menu_texts.h"
#include "text/object_names.h"

namespace compare {

namespace {

// The words are returned untranslated, unlike the entry type names.
QString yesNo(bool aValue)
{
    return aValue ? QStringLiteral("Yes") : QStringLiteral("No");
}

struct EntryType
{
    const char *code;
    const char *name;
};

// Codes are matched as whole texts, so "01" would not match "1". There is no row for code "6",
// which therefore gets an empty type name.
constexpr EntryType kEntryTypes[]
    = { { "1", "Menu" },       { "2", "Program" },   { "3", "Event" },
        { "4", "OS Command" }, { "5", "Separator" }, { "7", "Window List" } };

// An unknown or empty code gives an empty text rather than an error, so the "Entry Type" row is
// still written, with no value.
QString entryTypeName(const QString &aType)
{
    for (const EntryType &type : kEntryTypes) {
        if (aType == QLatin1String(type.code))
            return foundation::TranslatePhrase(QString::fromLatin1(type.name));
    }
    return {};
}

// The event that a type-3 entry raises, from its first trigger.
QString entryEventText(const model::TComp_Data &aData, const model::SideRef &aSide,
                       const TMenu_Entry &aEntry)
{
    // The first trigger with both ids equal decides the result. If its type is none of I, S or U,
    // the text is empty and later triggers of the same entry are not tried.
    for (const TMenu_Event_Trigger &trigger : aData.Menu_Event_Triggers) {
        if (trigger.Main_Menu_ID != aEntry.Main_Menu_ID
            || trigger.Menu_Entry_ID != aEntry.Menu_Entry_ID)
            continue;
        if (trigger.Event_Type == QLatin1String("I"))
            return foundation::TranslatePhrase(QStringLiteral("Internal")) + QStringLiteral(": ")
                + foundation::GetInternalEventName(trigger.Event_Action);
        if (trigger.Event_Type == QLatin1String("S"))
            return foundation::TranslatePhrase(QStringLiteral("System")) + QStringLiteral(": ")
                + foundation::GetSystemEventName(trigger.Key_Action);
        if (trigger.Event_Type == QLatin1String("U"))
            return foundation::TranslatePhrase(QStringLiteral("User")) + QStringLiteral(": ")
                + text::GetEventName(aSide, 1, 0, trigger.User_Event);
        return {};
    }
    return {};
}

// Builds the one-line summary of what the entry does, chosen by its type code. A program entry
// with Call_Program 12 gives "Program: #12" before translation. A separator ("5") or an unknown
// code gives an empty text.
QString entryParameters(const model::TComp_Data &aData, const model::SideRef &aSide,
                        const TMenu_Entry &aEntry)
{
    const QString &type = aEntry.MType;
    if (type == QLatin1String("1"))
        return foundation::TranslatePhrase(QStringLiteral("SubMenu"));
    if (type == QLatin1String("2"))
        return foundation::TranslatePhrase(QStringLiteral("Program")) + QStringLiteral(": #")
            + QString::number(aEntry.Call_Program);
    if (type == QLatin1String("3"))
        return entryEventText(aData, aSide, aEntry);
    if (type == QLatin1String("4"))
        return foundation::TranslatePhrase(QStringLiteral("OS Command")) + QStringLiteral(":")
            + aEntry.Ext;
    if (type == QLatin1String("7"))
        return foundation::TranslatePhrase(QStringLiteral("Window List"));
    return {};
}

// The label is stored untranslated as the row's name. Level 0 is for a top row and level 1 for a
// row under the nearest level-0 row above it, so the order of the calls forms the groups.
void appendRow(std::vector<TCompareProperty> &aRows, int aLevel, const char *aLabel,
               const QString &aValue)
{
    TCompareProperty row;
    row.Level = aLevel;
    row.PropName = QString::fromLatin1(aLabel);
    row.PropValue = aValue;
    aRows.push_back(row);
}

// The set of rows depends on the entry type: a program entry gets context and outlet rows, an OS
// command gets "Show" and "Wait". Two entries of different types can thus give lists of different
// lengths. A field that has no row here has no part in the property comparison.
void appendEntryRows(std::vector<TCompareProperty> &aRows, const model::TComp_Data &aData,
                     const model::SideRef &aSide, const TMenu_Entry &aEntry)
{
    const QString &type = aEntry.MType;
    const bool program = type == QLatin1String("2");
    appendRow(aRows, 0, "Entry Type", entryTypeName(type));
    appendRow(aRows, 0, "Entry Text", aEntry.Desc);
    appendRow(aRows, 0, "Entry Name", aEntry.Name);
    appendRow(aRows, 0, "Menu Params", entryParameters(aData, aSide, aEntry));
    appendRow(aRows, 0, "Acc Key", QString::number(aEntry.AccessKey));
    // A level-0 row with an empty value acts as the title of the level-1 rows after it; "Toolbox"
    // and "States" below work the same way.
    appendRow(aRows, 0, "Properties", QString());
    appendRow(aRows, 1, "Rights", QString::number(aEntry.Rights));
    appendRow(aRows, 1, "Help", QString::number(aEntry.Help));
    appendRow(aRows, 1, "Prompt", QString::number(aEntry.Prompt));
    // Only the number of arguments is shown. Two entries with three different arguments each get
    // equal rows here, and the argument comparison in CompareMenus has to tell them apart.
    if (type == QLatin1String("1") || program || type == QLatin1String("3"))
        appendRow(aRows, 1, "Arguments",
                  QString::number(text::CountMenuEntryArguments(aSide, aEntry.Main_Menu_ID,
                                                                aEntry.Menu_Entry_ID)));
    if (program) {
        appendRow(aRows, 1, "Returned Context Id", QString::number(aEntry.ReturnedContextID));
        appendRow(
            aRows, 1, "Source Context",
            text::DecodeMenuEntryProperty(QStringLiteral("SOURCE_CONTEXT"), aEntry.SourceContext));
        appendRow(aRows, 1, "Outlet", aEntry.Outlet);
    }
    if (type == QLatin1String("3"))
        appendRow(aRows, 1, "Destination Context", aEntry.Destination_Context);
    if (type == QLatin1String("4")) {
        appendRow(
            aRows, 1, "Show",
            text::DecodeMenuEntryProperty(QStringLiteral("SHOW"), QString::number(aEntry.Show)));
        appendRow(aRows, 1, "Wait", aEntry.Wait);
    }
    QString imageFor;
    bool checked = false;
    bool visible = false;
    bool enabled = false;
    // The one flag number yields the image text and the three states, which are written out
    // further down. A Flag text that is not a number is decoded as 0, since toInt returns 0 on
    // failure.
    text::DecodeMenuEntryFlags(aEntry.Flag.toInt(), imageFor, checked, visible, enabled);
    appendRow(aRows, 0, "Toolbox", QString());
    appendRow(aRows, 1, "Image for", imageFor);
    appendRow(aRows, 1, "Tool image", aEntry.ToolImage);
    appendRow(aRows, 1, "Tool number", QString::number(aEntry.ToolNumber));
    appendRow(aRows, 1, "Tool group", QString::number(aEntry.ToolGroup));
    appendRow(aRows, 1, "Tooltip", aEntry.Tooltip);
    appendRow(aRows, 0, "States", QString());
    appendRow(aRows, 1, "Checked", yesNo(checked));
    appendRow(aRows, 1, "Visible", yesNo(visible));
    appendRow(aRows, 1, "Enabled", yesNo(enabled));
}

} // namespace

std::vector<TCompareMenu> FillMenus(const model::SideRef &aSide,
                                    foundation::CompareOptions &aOptions)
{
    // The caller's options are changed even when the side has no data and the returned list is
    // empty.
    aOptions.cbApplicationMenuDetails = true;
    const model::TComp_Data *data = aSide.data;
    std::vector<TCompareMenu> lines;
    if (data) {
        // Element 0 of Main_Menus is skipped, as are menus with an id of zero or less.
        for (std::size_t j = 1; j < data->Main_Menus.size(); ++j) {
            const TMain_Menu &menu = data->Main_Menus[j];
            if (menu.Main_Menu_ID <= 0)
                continue;
            TCompareMenu header;
            header.Main_Menu_ID = menu.Main_Menu_ID;
            header.Parent_Menu_Entry_ID = MenuHeaderParentID;
            header.Display_Text = menu.Name;
            header.Desc = menu.Description;
            header.Comment = model::GetCommentText(aSide, menu.Comment);
            // With comparison by ISN, FlowISN is the key of a line: a header takes it from the
            // menu's ToolNumber, an entry from its v10_ID.
            header.FlowISN = menu.ToolNumber;
            // For a header this is a position in Main_Menus, while for an entry line it is a
            // position in Menu_Entries. The parent id MenuHeaderParentID tells which array is
            // meant.
            header.IndexToData = static_cast<int>(j);
            header.XMLNode = menu.XMLNode;
            lines.push_back(header);

            // Menus are numbered by their position when loaded.
            bool hasEntries = false;
            for (const TMenu_Entry &entry : data->Menu_Entries)
                hasEntries = hasEntries || entry.Main_Menu_ID == static_cast<int>(j);
            // The header line is already in the list, so a menu without entries still shows as one
            // line.
            if (!hasEntries)
                continue;
            // Created anew for each menu, so the nesting of one menu does not carry over into the
            // next. Entries are passed to it in their stored order.
            MenuLevelStack levels;
            for (std::size_t i = 0; i < data->Menu_Entries.size(); ++i) {
                const TMenu_Entry &entry = data->Menu_Entries[i];
                if (entry.Main_Menu_ID != menu.Main_Menu_ID)
                    continue;
                TCompareMenu line;
                line.Level = levels.levelOf(entry.Parent_Menu_Entry_ID);
                line.Main_Menu_ID = entry.Main_Menu_ID;
                line.Parent_Menu_Entry_ID = entry.Parent_Menu_Entry_ID;
                line.Menu_Entry_ID = entry.Menu_Entry_ID;
                line.MType = entry.MType;
                line.Name = entry.Name;
                line.Flag = entry.Flag;
                line.Desc = entry.Desc;
                line.Rights = entry.Rights;
                line.Rights_Magic_Component_ID = entry.Rights_Magic_Component_ID;
                line.Help = entry.Help;
                line.Prompt = entry.Prompt;
                line.Call_Program = entry.Call_Program;
                line.Ext = entry.Ext;
                line.Prg_Magic_Component_ID = entry.Prg_Magic_Component_ID;
                line.Help_Magic_Component_ID = entry.Help_Magic_Component_ID;
                line.Prompt_Magic_Component_ID = entry.Prompt_Magic_Component_ID;
                line.Destination_Context = entry.Destination_Context;
                line.AccessKey = entry.AccessKey;
                // The comment is resolved to its text through this side, because CompareMenus
                // compares the texts of both sides directly.
                line.Comment = model::GetCommentText(aSide, entry.Comment);
                line.FlowISN = entry.v10_ID;
                line.IndexToData = static_cast<int>(i);
                line.XMLNode = entry.XMLNode;
                line.NoOfSubItems
                    = text::GetMenuEntryLevel(aSide, entry.Main_Menu_ID, entry.Menu_Entry_ID);
                lines.push_back(line);
            }
        }
    }
    return lines;
}

// Gives an empty list when the side has no data, the menu id is below 1 or no entry has both ids.
// If several entries share the ids, their rows follow one another in one list.
std::vector<TCompareProperty> FillMenuEntryProperties(const model::SideRef &aSide, int aMenuID,
                                                      int aEntryID)
{
    std::vector<TCompareProperty> rows;
    const model::TComp_Data *data = aSide.data;
    if (data && aMenuID >= 1) {
        for (const TMenu_Entry &entry : data->Menu_Entries) {
            if (entry.Main_Menu_ID == aMenuID && entry.Menu_Entry_ID == aEntryID)
                appendEntryRows(rows, *data, aSide, entry);
        }
    }
    return rows;
}

ComparedRows<TCompareMenu> CompareMenus(std::vector<TCompareMenu> aLeft,
                                        std::vector<TCompareMenu> aRight,
                                        const foundation::CompareOptions &aOptions,
                                        ComparedSides aSides)
{
    KeyedComparison<TCompareMenu> how;
    const bool byIsn = aOptions.cbCompareWithISN;
    how.key = [byIsn](const TCompareMenu &r) { return byIsn ? IsnKey(r.FlowISN) : r.Name; };
    // Covers only four texts of the line. A change in other fields, such as the rights or the help
    // number, shows up through the property rows compared in nestedDiffer.
    how.itemsEqual = [](const TCompareMenu &l, const TCompareMenu &r) {
        return l.MType == r.MType && l.Name == r.Name && l.Desc == r.Desc && l.Comment == r.Comment;
    };
    // An entry changed deep inside: in its properties, else in its arguments.
    how.nestedDiffer = [&aOptions, aSides](TCompareMenu &l, TCompareMenu &r) {
        const model::SideRef left = aSides.left;
        const model::SideRef right = aSides.right;
        if (CompareMenuEntryProperties(
                FillMenuEntryProperties(left, l.Main_Menu_ID, l.Menu_Entry_ID),
                FillMenuEntryProperties(right, r.Main_Menu_ID, r.Menu_Entry_ID), aOptions)
                .marked)
            return true;
        return CompareMenuArguments(FillMenuEntryArguments(left, l.Main_Menu_ID, l.Menu_Entry_ID),
                                    FillMenuEntryArguments(right, r.Main_Menu_ID, r.Menu_Entry_ID),
                                    aOptions)
            .marked;
    };
    // A filler sits at the depth of the line above it.
    how.afterRealign = [](std::vector<TCompareMenu> &lines) {
        // Going downwards lets a run of fillers inherit one after another: levels 2, 0, 0 with two
        // fillers become 2, 2, 2. The loop starts at 1 because the first line has none above it,
        // so a filler there keeps its level.
        for (std::size_t b = 1; b < lines.size(); ++b) {
            if (lines[b].BlankLine && lines[b].Level == 0)
                lines[b].Level = lines[b - 1].Level;
        }
    };
    how.blankRowsShowMark = true;
    return CompareKeyedRows(std::move(aLeft), std::move(aRight), how, aOptions, false);
}

} // namespace compare
