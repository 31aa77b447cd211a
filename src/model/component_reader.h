// Reader of the components repository: the components a project uses with the items each one
// exports, the project's aliases, and the lookup that turns a "comp" number met while a
// source is read into the component's row.
#pragma once

#include "model/load_progress.h"

#include <pugixml.hpp>

namespace model {

// Reads every child of a Components element into the current Magic_Components (from row 1)
// and Magic_Component_Items (from row 0). Leaves the component counter at the last component
// + 1 and the item counter at the number of items. Nothing in it asks the user; a load that
// was cancelled before it (aCourse) reads no component.
void ReadComponentsXML(const pugi::xml_node &aComponents,
                       LoadCourse aCourse = LoadCourse::Continue);

// Reads the section elements (ComponentModels, ComponentDataObjects ...) of one component
// into Magic_Component_Items; items are numbered from 1 within each section.
void ReadComponentSectionsXML(const pugi::xml_node &aComponent);

// Reads every child of an Aliases element into the current Aliases; a null node leaves them
// as they are. A load cancelled before it (aCourse) sizes them and reads none.
void ReadAliasesXML(const pugi::xml_node &aAliases, LoadCourse aCourse = LoadCourse::Continue);

} // namespace model
