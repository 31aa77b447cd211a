// Reader of the components repository: the components a project uses with the items each one
// exports, the project's aliases, and the lookup that turns a "comp" number met while a
// source is read into the component's row.
#pragma once

#include <pugixml.hpp>

namespace model {

// Reads every child of a Components element into the current Magic_Components (from row 1)
// and Magic_Component_Items (from row 0). Leaves the component counter at the last component
// + 1 and the item counter at the number of items. Stops before the next component while the
// load is aborted.
void ReadComponentsXML(const pugi::xml_node &aComponents);

// Reads the section elements (ComponentModels, ComponentDataObjects ...) of one component
// into Magic_Component_Items; items are numbered from 1 within each section.
void ReadComponentSectionsXML(const pugi::xml_node &aComponent);

// Reads every child of an Aliases element into the current Aliases; a null node leaves them
// as they are.
void ReadAliasesXML(const pugi::xml_node &aAliases);

} // namespace model
