// Reader of the data repository: data sources with their columns (properties, per-style
// sub-properties, triggers), indexes and foreign keys with their segments; the pass that
// turns table and column references into ids after the file; and the lookups of tables and
// columns made while other sources are read.
#pragma once

#include <QString>

#include <pugixml.hpp>

namespace model {

// Reads one DataObject element into the current Tables row at the table counter and its
// child arrays; an element of another name is skipped. The loader sets the table counter to 1
// and the column and column-property counters to 0 before the first data source of a file.
void ReadDataObjectsXML(const pugi::xml_node &aDataObject);

// The steps of ReadDataObjectsXML, each for the data source being read.
void ReadDataObjectDetailsXML(const pugi::xml_node &aDataObject);
void ReadColumnsXML(const pugi::xml_node &aColumns);
// Stores "Picture" and "DbColumnName" into the column being read (false); appends any other
// property as a row at the property counter, which the caller advances (true).
bool AddTableFieldProperty(const QString &aName, const QString &aValue, int aComponentID);
void ReadColumnSubPropertiesXML(const pugi::xml_node &aProperty);
void ReadColumnPropertyTriggerXML(const pugi::xml_node &aRaiseEvent);
void ReadIndexXML(const pugi::xml_node &aIndexes);
void ReadIndexSegmentsXML(const pugi::xml_node &aSegments);
void ReadForeignKeyXML(const pugi::xml_node &aForeignKeys);
void ReadForeignKeySegmentsXML(const pugi::xml_node &aSegments);

// Keeps the object and component of a data view's or model's source table for the properties
// read after it.
void RememberSourceTable(const pugi::xml_node &aSourceTable);

// After the file: source tables and relationships get their tables' ids; for sources before
// version 13, index and foreign-key segment columns (column positions) become column ISNs.
void ResolveDataSourceReferences();

} // namespace model
