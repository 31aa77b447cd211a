/*
 * Turns help screen elements into rows of the current workspace data. The outer loop builds a
 * screen's row first, then goes through its children. Properties with a field of their own go into
 * that row, and the rest of the property list becomes separate rows. Both functions share the
 * workspace counters, so a property row is tied to its screen only through the help counter's
 * value at that moment.
 */
#include "model/help_reader.h"

#include "model/component_reader.h"
#include "model/interned_texts.h"
#include "model/loaded_lookups.h"
#include "model/loading/workspace.h"
#include "model/reading_conventions.h"
#include "model/store.h"
#include "model/xml_read.h"

#include <cstring>

namespace model {

namespace {

// The property number of the next property of the help screen being read.
int &helpPropertyNumber()
{
    return loadingWorkspace().reading.helpPropertyNumber;
}

} // namespace

// Relies on counters.Help still holding the number of the screen being read. With screen 2 current
// and two properties already added, the new row gets Help_ID 2 and Property_ID 3.
void AddHelpProperty(const pugi::xml_node &aProperty)
{
    LoadingWorkspace &state = loadingWorkspace();
    THelp_Property row;
    row.Help_ID = state.counters.Help;
    row.Property_ID = helpPropertyNumber()++;
    row.Name = NodeName(aProperty);
    row.Value = AttrText(aProperty, "val");
    // The plain attribute wins; valUnicode is consulted only when val yields empty text.
    if (row.Value.isEmpty())
        row.Value = AttrText(aProperty, "valUnicode");
    // Runs after both attributes were tried, so an explicit value is kept and only these two names
    // get a default.
    if (row.Value.isEmpty()
        && (row.Name == QLatin1String("TitleBar") || row.Name == QLatin1String("SystemMenu")))
        row.Value = QStringLiteral("N");
    rowAt(state.current.Help_Properties, state.counters.Help_Properties++) = row;
}

void ReadHelpsXML(const pugi::xml_node &aHelpScreens)
{
    LoadingWorkspace &state = loadingWorkspace();
    int &count = state.counters.Help;
    count = 1;
    for (pugi::xml_node help = aHelpScreens.first_child(); help; help = help.next_sibling()) {
        if (help.type() != pugi::node_element)
            continue;
        const int row = count;
        THelp fresh;
        fresh.Help_ID = row;
        fresh.Desc = AttrText(help, "name");
        fresh.HType = AttrText(help, "Type");
        fresh.Folder = ReadFolderReference(help);
        fresh.v10_ID = AttrInt(help, "id");
        fresh.XMLNode = help;
        rowAt(state.current.Help, row) = fresh;
        // Property numbers restart for each screen, while counters.Help_Properties runs on across
        // screens.
        helpPropertyNumber() = 1;
        for (pugi::xml_node child = help.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element)
                continue;
            THelp &h = state.current.Help[std::size_t(row)];
            if (NameIs(child, "Public")) {
                h.Public_Name = GetXMLPropertyValue(child, false);
            } else if (NameIs(child, "Comment")) {
                h.Comment = AddCommentRecord(GetXMLPropertyValue(child, false));
            } else if (NameIs(child, "PropertyList")) {
                h.HelpType = AttrText(child, "model");
                for (pugi::xml_node p = child.first_child(); p; p = p.next_sibling()) {
                    if (p.type() != pugi::node_element)
                        continue;
                    THelp &hp = state.current.Help[std::size_t(row)];
                    if (NameIs(p, "Text")) {
                        hp.Text = GetXMLPropertyValue(p, false);
                    } else if (NameIs(p, "Model")) {
                        hp.Model_ID = AttrInt(p, "obj");
                        hp.Magic_Component_ID = ResolveLoadedComponentID(AttrInt(p, "comp"), 0);
                    } else if (NameIs(p, "Font")) {
                        hp.FontID = XMLPropertyNumber(p, false);
                    } else {
                        // Text, Model and Font take no property number: Text, TitleBar, Font,
                        // SystemMenu gives TitleBar 1 and SystemMenu 2.
                        AddHelpProperty(p);
                    }
                }
            }
        }
        // Must come after the children, because AddHelpProperty reads this counter as the owner's
        // id.
        ++count;
    }
}

} // namespace model
