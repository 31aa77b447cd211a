/*
 * Flattens the menu XML into rows of the current data, using counters in the shared loading
 * workspace. ResetMenuReaderCounters has to run before a file. ReadMenusXML then writes a menu row
 * and hands its MenuEntry children to a recursive reader, which stores an entry's row before
 * descending and passes the entry number on to the event and argument readers. Menu number, tree
 * level, previous depth and level stack live in the workspace, so entries have to be read in
 * document order for the parent links to come out right.
 */
#include "model/menu_reader.h"
#include "model/loading/workspace.h"

#include "foundation/text_helpers.h"
#include "foundation/variable_letters.h"
#include "foundation/version_rules.h"
#include "model/component_reader.h"
#include "model/dataview_operation_reader.h"
#include "model/interned_texts.h"
#include "model/loaded_lookups.h"
#include "model/store.h"
#include "model/xml_read.h"

#include <algorithm>
#include <cstring>

namespace model {

namespace {

// The letter name of the main program's variable (program 1, task 0) with that platform id,
// as the Select lines already loaded give it. While repositories are read for a project whose
// programs are not being read, the Selects of the load slot are searched; otherwise those of
// the current data.
QString mainProgramVariableLetters(int aFieldId)
{
    return GetLoadedSelectVariableLetters(1, 0, aFieldId);
}

// Reference attributes: obj as written, comp resolved to a loaded component.
void readReference(const pugi::xml_node &aNode, int &aObj, int &aComponent)
{
    // The component is stored just as the lookup returns it, whereas readEvent passes its own
    // through NonNegative first.
    aObj = AttrInt(aNode, "obj");
    aComponent = ResolveLoadedComponentID(AttrInt(aNode, "comp"), 0);
}

// Declared ahead because readMenuEntry calls both and is defined before them.
void readEvent(const pugi::xml_node &aEvent, int aEntryNumber);
void readArguments(const pugi::xml_node &aArguments, int aEntryNumber);

} // namespace

void ResetMenuReaderCounters()
{
    // Entries, triggers, arguments and tools start at -1 because their rows count from 0 and the
    // readers increment before they write. Main_Menus starts at 0 because menu rows count from 1.
    FillCounters &n = loadingWorkspace().counters;
    n.Main_Menus = 0;
    n.Menu_Entries = -1;
    n.Menu_Event_Triggers = -1;
    n.Menu_Arguments = -1;
    n.Menu_Tools = -1;
    n.menuLevel = 1;
    n.menuPreviousDepth = 0;
    n.menuLevelStack.clear();
}

void ReadMenusXML(const pugi::xml_node &aMenus)
{
    LoadingWorkspace &state = loadingWorkspace();
    // The Selects may have changed since they were last indexed.
    state.reading.program.selectLookup.clear();
    state.reading.program.sideSelectLookup.clear();
    int number = 1;
    for (pugi::xml_node menu = aMenus.first_child(); menu; menu = menu.next_sibling()) {
        // Nodes that are not elements take no menu number, so the numbering stays without gaps.
        if (menu.type() != pugi::node_element)
            continue;
        TMain_Menu fresh;
        fresh.Main_Menu_ID = number;
        fresh.XMLNode = menu;
        // The row is created before the children are read, which makes the plain indexing by
        // number further down valid.
        rowAt(state.current.Main_Menus, number) = fresh;
        // Has to be set before the children are read: entries, triggers and arguments take their
        // Main_Menu_ID from this counter.
        state.counters.Main_Menus = number;
        for (pugi::xml_node child = menu.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element)
                continue;
            if (NameIs(child, "MenuEntry")) {
                ReadMenuEntryXML(child);
                continue;
            }
            TMain_Menu &row = state.current.Main_Menus[std::size_t(number)];
            if (NameIs(child, "Name"))
                row.Name = propertyValue(child);
            else if (NameIs(child, "MenuType"))
                row.MenuType = propertyValue(child);
            else if (NameIs(child, "ToolNumber"))
                row.ToolNumber = propertyNumber(child);
            else if (NameIs(child, "Description_U"))
                row.Description = propertyValue(child);
            else if (NameIs(child, "Comment"))
                row.Comment = AddCommentRecord(propertyValue(child));
        }
        ++number;
    }
}

namespace {

// Reads one entry at its document depth (ancestors less 4) and, through itself, its
// sub-entries: the depth is handed down rather than counted again from the root for every
// entry. The loaders refuse files nested deeper than kMaxSourceNesting, which bounds this
// recursion.
void readMenuEntry(const pugi::xml_node &aEntry, int aDepth)
{
    LoadingWorkspace &state = loadingWorkspace();
    FillCounters &n = state.counters;
    // The row is claimed before any child is read, so a parent has a lower number than its
    // sub-entries. Row and entry number are kept in locals because the recursion moves the counter
    // on: the first entry gets row 0 and number 1.
    const int row = ++n.Menu_Entries;
    const int entryNumber = row + 1;

    // The level of the entry in the menu tree, from its depth against the entry before.
    const int depth = aDepth;
    // A step down adds one level however large the jump in depth; a step up removes half the
    // difference. For example, depths 0, 2, 4, 0 after a reset give levels 1, 2, 3, 1, the last
    // being 3 - (4 - 0) / 2. Entries of equal depth stay on the same level.
    if (depth > n.menuPreviousDepth)
        n.menuLevel += 1;
    else if (depth < n.menuPreviousDepth)
        n.menuLevel -= (n.menuPreviousDepth - depth) / 2;
    // The level is used as an index into the stack, so it must not go below 0.
    n.menuLevel = std::max(n.menuLevel, 0);
    // Slot n holds the entry read last on level n. As entries come in document order, the slot one
    // level up holds the parent. Slots of deeper levels may be out of date, but the level rises by
    // one at a time, so they are written again before a child looks them up.
    rowAt(n.menuLevelStack, n.menuLevel) = entryNumber;
    const int parent = n.menuLevel > 0 ? n.menuLevelStack[std::size_t(n.menuLevel - 1)] : 0;
    n.menuPreviousDepth = depth;

    TMenu_Entry fresh;
    fresh.Main_Menu_ID = n.Main_Menus;
    fresh.Parent_Menu_Entry_ID = parent;
    fresh.Menu_Entry_ID = entryNumber;
    fresh.v10_ID = AttrInt(aEntry, "id");
    fresh.XMLNode = aEntry;
    // Stored before the loop below, which finds the row again by its index.
    rowAt(state.current.Menu_Entries, row) = fresh;

    for (pugi::xml_node child = aEntry.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        // Sub-entries and rows appended below may move the array: the row is taken afresh.
        if (NameIs(child, "MenuEntry")) {
            readMenuEntry(child, depth + 1);
            continue;
        }
        // The Menu wrapper gets no row of its own, but it counts as a document level, hence depth
        // + 2 for the entries inside it.
        if (NameIs(child, "Menu")) {
            for (pugi::xml_node sub = child.child("MenuEntry"); sub;
                 sub = sub.next_sibling("MenuEntry"))
                readMenuEntry(sub, depth + 2);
            continue;
        }
        if (NameIs(child, "Event")) {
            readEvent(child, entryNumber);
            continue;
        }
        if (NameIs(child, "Arguments")) {
            readArguments(child, entryNumber);
            continue;
        }
        TMenu_Entry &e = state.current.Menu_Entries[std::size_t(row)];
        if (NameIs(child, "MenuType"))
            e.MType = propertyValue(child);
        else if (NameIs(child, "Name"))
            e.Name = propertyValue(child);
        else if (NameIs(child, "Flags"))
            e.Flag = propertyValue(child);
        else if (NameIs(child, "Description_U"))
            e.Desc = propertyValue(child);
        else if (NameIs(child, "Right"))
            readReference(child, e.Rights, e.Rights_Magic_Component_ID);
        else if (NameIs(child, "Help"))
            readReference(child, e.Help, e.Help_Magic_Component_ID);
        else if (NameIs(child, "Prompt"))
            readReference(child, e.Prompt, e.Prompt_Magic_Component_ID);
        else if (NameIs(child, "Program"))
            readReference(child, e.Call_Program, e.Prg_Magic_Component_ID);
        else if (NameIs(child, "Ext"))
            e.Ext = propertyValue(child);
        else if (NameIs(child, "DestinationContext"))
            e.Destination_Context = propertyValue(child);
        else if (NameIs(child, "SourceContext"))
            e.SourceContext = propertyValue(child);
        else if (NameIs(child, "Wait"))
            e.Wait = propertyValue(child);
        else if (NameIs(child, "Show"))
            e.Show = propertyNumber(child);
        else if (NameIs(child, "FieldID"))
            e.ReturnedContextID = propertyNumber(child);
        else if (NameIs(child, "AccessKeyID"))
            e.AccessKey = propertyNumber(child);
        else if (NameIs(child, "Outlet"))
            e.Outlet = propertyValue(child);
        else if (NameIs(child, "Comment"))
            e.Comment = AddCommentRecord(propertyValue(child));
        else if (NameIs(child, "Tool")) {
            // No test for the node type is needed: nodes without a name match none of the names
            // below.
            for (pugi::xml_node t = child.first_child(); t; t = t.next_sibling()) {
                if (NameIs(t, "Icon"))
                    e.ToolImage = propertyValue(t);
                else if (NameIs(t, "ToolNumber"))
                    e.ToolNumber = propertyNumber(t);
                else if (NameIs(t, "ToolGroup"))
                    e.ToolGroup = propertyNumber(t);
                else if (NameIs(t, "Tooltip_U"))
                    e.Tooltip = propertyValue(t);
            }
        }
    }
}

} // namespace

// The one place where the depth is counted from the root; the recursion adds to it from there. The
// entry is filed under the menu number the counter holds at the time of the call.
void ReadMenuEntryXML(const pugi::xml_node &aEntry)
{
    readMenuEntry(aEntry, AncestorCount(aEntry) - 4);
}

namespace {

// Collects the children into a local row and appends it at the end, so an Event element without
// known children still yields a row.
void readEvent(const pugi::xml_node &aEvent, int aEntryNumber)
{
    LoadingWorkspace &state = loadingWorkspace();
    FillCounters &n = state.counters;
    TMenu_Event_Trigger row;
    row.Main_Menu_ID = n.Main_Menus;
    row.Menu_Entry_ID = aEntryNumber;
    for (pugi::xml_node child = aEvent.first_child(); child; child = child.next_sibling()) {
        if (NameIs(child, "EventType"))
            row.Event_Type = propertyValue(child);
        else if (NameIs(child, "InternalEventID"))
            row.Event_Action = propertyNumber(child);
        else if (NameIs(child, "KeyCombinationID"))
            row.Key_Action = propertyNumber(child);
        else if (NameIs(child, "PublicObject")) {
            row.User_Event = AttrInt(child, "obj");
            row.Magic_Component_ID = foundation::TPropertyClass::NonNegative(
                ResolveLoadedComponentID(AttrInt(child, "comp"), 1));
        }
    }
    // Trigger numbers run on over the whole file and do not restart for an entry: index 0 becomes
    // trigger 1.
    const int index = ++n.Menu_Event_Triggers;
    row.Menu_Event_Trigger_ID = index + 1;
    rowAt(state.current.Menu_Event_Triggers, index) = row;
}

// Argument positions restart at 1 for every Arguments element, while the row index runs on through
// the file.
void readArguments(const pugi::xml_node &aArguments, int aEntryNumber)
{
    LoadingWorkspace &state = loadingWorkspace();
    FillCounters &n = state.counters;
    int position = 1;
    for (pugi::xml_node arg = aArguments.child("Argument"); arg;
         arg = arg.next_sibling("Argument")) {
        TMenu_Arguments row;
        row.Main_Menu_ID = n.Main_Menus;
        row.Menu_Entry_ID = aEntryNumber;
        row.Arg_ID = position;
        row.XMLNode = arg;
        QString idValue;
        for (pugi::xml_node child = arg.first_child(); child; child = child.next_sibling()) {
            if (NameIs(child, "Var")) {
                row.Arg_Var = propertyValue(child);
            } else if (NameIs(child, "Variable")) {
                row.ArgVar_v10ID = propertyNumber(child);
                // Needs the main program's Select lines to be loaded already. Var and Variable
                // fill the same field, so if an argument has both, the later one in the document
                // stands.
                row.Arg_Var = mainProgramVariableLetters(row.ArgVar_v10ID);
            } else if (NameIs(child, "Skip")) {
                row.Skip = propertyValue(child);
            } else if (NameIs(child, "id")) {
                idValue = propertyValue(child);
            }
        }
        // Decided after the loop, since the id child may come anywhere among the others. With the
        // SourceIsV13Or14A flag the position serves as FlowISN and the id that was read is
        // ignored.
        row.FlowISN = foundation::SourceVersionFlags().SourceIsV13Or14A ? row.Arg_ID
                                                                        : TextToIntOrZero(idValue);
        rowAt(state.current.Menu_Arguments, ++n.Menu_Arguments) = row;
        ++position;
    }
}

} // namespace

} // namespace model
