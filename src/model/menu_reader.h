// Reader of the menu repository (Menus.xml): TMain_Menu rows (row n is menu n, from 1), the
// menu entries of the whole file with their parent links (rows from 0, entry numbers from 1),
// and the entries' event triggers and arguments.
#pragma once

#include <pugixml.hpp>

namespace model {

// Sets the readers' counters and the entry level to their start values before a file: no
// menu, entry, trigger or argument read yet, level 1, previous depth 0, empty level stack.
// After reading, each counter holds the last row written, so TrimMenuArrays keeps exactly
// the rows read (Main_Menus with its empty row 0).
void ResetMenuReaderCounters();

// Reads every element child of the element as one menu.
void ReadMenusXML(const pugi::xml_node &aMenus);

// Reads one MenuEntry element and, recursively, its sub-entries. The entry's level, and so its
// parent, follows from its depth in the document compared with the entry read before: two
// document levels (MenuEntry/Menu) make one level of the menu tree.
void ReadMenuEntryXML(const pugi::xml_node &aEntry);

} // namespace model
