// Reader of the relationships between data sources declared in the data repository file.
#pragma once

#include <pugixml.hpp>

namespace model {

// Reads a Relationships element (or a DataRepositoryProperties element whose first child is
// one) into the current DataRelationships and DataRelationshipFields, replacing both; an
// element of any other name changes nothing. The tables' ids are filled later, by
// ResolveDataSourceReferences.
void ReadDataRepositoryRelationships(const pugi::xml_node &aElement);

} // namespace model
