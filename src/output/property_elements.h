// Where a displayed property lives in a source: the tables that map the name a merge pane
// shows ("Task name", "Allow Drop") to the element or attribute that carries it and the path
// of elements leading there, the lookups over them, the names of the repositories' root and
// list elements, and the locator that finds (or creates) a property's node in the output.
//
// Tables keep their rows in order and every lookup takes the first row that matches, names
// compared exactly; a few tables repeat names on purpose (the first row wins).
#pragma once

#include "records/merge_vocabulary.h"
#include "records/record_enums.h"
#include "records/source_kinds.h"

#include <QString>
#include <QStringList>

#include <pugixml.hpp>

namespace output {

// ---- builders -------------------------------------------------------------------------------
// The task, project, data-source, menu-entry and folder builders replace their table; the
// form, task-information and SQL builders fill theirs only when it is empty.
void InitTaskPropertyElements();
void InitProjectPropertyElements();
void InitDataSourcePropertyElements();
void InitFormPropertyElements();
void InitMenuEntryPropertyElements();
void InitFolderPropertyElements();
void InitTaskInformationElements();
void InitSQLElements();

// ---- repository names -----------------------------------------------------------------------
QString GetRepositoryRootElementName(records::TRepository aRepository);
QString GetRepositoryListElementName(records::TRepository aRepository);

// ---- lookups (none builds its table unless said) --------------------------------------------
// Element name and path of the first row with that display name; both cleared first and left
// empty when no row matches.
void GetTaskPropertyElement(const QString &aDisplayName, QString &aElementName, QStringList &aPath);
void GetMenuEntryPropertyElement(const QString &aDisplayName, QString &aElementName,
                                 QStringList &aPath);
void GetSQLPropertyElement(const QString &aDisplayName, QString &aElementName, QStringList &aPath);
// Builds the form table when empty; the element name, else the display name itself.
QString GetFormPropertyElementName(const QString &aDisplayName);
// The path of the first task-property row with that element name (cleared first).
void GetTaskPropertyPath(const QString &aElementName, QStringList &aPath);
// Builds the project table when empty; the display name, else the element name itself.
QString GetProjectPropertyDisplayName(const QString &aElementName);
// IsAttribute of the first row with that element name in the section's table; false when
// the section has no table or no row matches.
bool IsPropertyElementAttribute(records::TSection aSection, const QString &aElementName);
bool IsTaskInformationAttribute(records::TDataType aDataType);
QString GetTaskInformationElementName(records::TDataType aDataType);
// The element name of a display name in the section's table (an empty table is built
// first); the display name itself when no row matches or the section has no table.
QString GetSectionPropertyElementName(records::TSection aSection, const QString &aDisplayName);

// ---- nodes ----------------------------------------------------------------------------------

// The task property's element below the task (path of one or two names), found only.
pugi::xml_node FindTaskPropertyNode(const QString &aDisplayName, pugi::xml_node aTask);
// The task-information row of that data type: its element and the node that holds it (for
// attribute rows the element stays null and the caller reads the attribute on the parent).
void FindTaskInformationNode(pugi::xml_node aTask, records::TDataType aDataType,
                             pugi::xml_node &aElement, pugi::xml_node &aParent);
// The same, creating what is missing; containers go where the platform puts them.
void FindOrCreateTaskInformationNode(pugi::xml_node aTask, records::TDataType aDataType,
                                     pugi::xml_node &aElement, pugi::xml_node &aParent);
// The node under which a section's properties lie: for sFormProperties the form's
// "TaskForms"/"FormEntry"/"PropertyList" (starting below "TaskForms" or "FormEntry" when the
// node is one; a "PropertyList" is its own), for sSQL the "SQL_FORM" child, for other sections
// the node itself; null for a null node.
pugi::xml_node GetSectionPropertyContainer(records::TSection aSection, pugi::xml_node aNode);
// The node that carries one displayed property below aNode, created with aCreate where the
// section allows; aIsAttribute tells whether the property is an attribute of that node (left
// untouched for a null node). Missing containers of a task property, one or two levels deep
// ("Information"/"SIDE_WIN"), are created at the place the platform writes them.
pugi::xml_node FindPropertyNode(records::TSection aSection, const QString &aDisplayName,
                                pugi::xml_node aNode, bool aCreate, bool &aIsAttribute);

} // namespace output
