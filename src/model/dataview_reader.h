#pragma once
// The Resource element of a task: the data sources it opens (DB), its I/O devices (IO) and
// its variables (Columns), each variable with its model, properties, per-style properties
// and event triggers.

#include <QString>

#include <pugixml.hpp>

namespace model {

// Reads the DB, IO and Columns children of a task's Resource element.
void ReadTaskResourcesXML(const pugi::xml_node &aResource);

// Writes a property row of the current variable at the Virtual_Props counter; "Picture" is
// kept in the variable's Picture instead and writes no row. Returns whether a row was
// written (the caller then advances the property number and the counter).
bool AddVariableProperty(const QString &aName, const QString &aValue, int aComponentID);

// The sub-properties of a property element with children: one row per child of its first
// child, which also gives the property row its "model" value.
void ReadFieldPropertyListXML(const pugi::xml_node &aProperty);

// A "RaiseEvent" sub-property with children: one variable trigger row.
void ReadVariablePropertyTriggerXML(const pugi::xml_node &aTrigger);

} // namespace model
