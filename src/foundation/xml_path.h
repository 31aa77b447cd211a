// Walking a path of element names from an XML node, optionally creating the missing steps.
// The loaders find a repository file's folder list and relationships with it; the merged-source
// writer reuses it to reach and create elements of the output document.
#pragma once

#include <QStringList>

#include <pugixml.hpp>

namespace foundation {

// From aStart, takes for each name in order the first child element of that name and returns
// the node reached. A null start gives a null node; an empty path gives the start itself.
// Without aCreate a missing step gives a null node. With aCreate the path is completed
// instead: at the first missing name that element and every following one is appended as a
// new child of the one before, and the last of them is returned.
pugi::xml_node FindXMLNodeByPath(const pugi::xml_node &aStart, const QStringList &aPath,
                                 bool aCreate);

} // namespace foundation
