// Reading and editing the elements of a Magic xpa source: paths of element names, attributes
// by path, the fixed places of a program's task, its SQL arguments and variable columns, and
// the logic-unit and logic-line readers. Names compare exactly (case-sensitive) and a lookup
// by name takes the first matching child. Nothing here throws for a missing node: a null
// start, a missing step or a missing child gives a null node or an empty text.
//
// Elements are deleted with DeleteXmlNode, never freed: merge lines keep handles to them.
#pragma once

#include "foundation/xml_path.h"
#include "records/record_enums.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <pugixml.hpp>

namespace output {

using foundation::FindXMLNodeByPath;

// ---- paths ----------------------------------------------------------------------------------

// The attribute on the node at the end of the path (never created); empty when the start,
// the node or the attribute is missing.
QString GetXMLAttributeByPath(pugi::xml_node aStart, const QStringList &aPath,
                              const QString &aAttrName);
// The first element named by the path's last name, under the node the other names reach,
// whose attribute equals the value exactly; null when none or for an empty path.
pugi::xml_node FindChildByAttribute(pugi::xml_node aStart, const QStringList &aPath,
                                    const QString &aAttrName, const QString &aAttrValue);
// The node at the end of a path of one to four names; with aCreate a missing intermediate
// step is appended to its parent and a missing last step is inserted before aReference (when
// given) or appended. Null for another path length.
pugi::xml_node FindOrCreateShortPath(pugi::xml_node aStart, const QStringList &aPath, bool aCreate,
                                     pugi::xml_node aReference = {});
// The node at the end of the path (never created) is deleted from its parent.
void DeleteXMLNodeByPath(pugi::xml_node aStart, const QStringList &aPath);

// ---- single nodes ---------------------------------------------------------------------------

// Deletes the node from its parent; handles to it see it removed (records/xml_node_ref.h).
// False for a null node, the document and the root element.
bool DeleteXmlNode(pugi::xml_node aNode);
// The first child with that name, appended when missing; null for a null node.
pugi::xml_node FindOrAddChild(pugi::xml_node aNode, const QString &aName);
// The attribute on the node's first child of that name; empty when node or child is missing.
QString GetChildAttribute(pugi::xml_node aNode, const QString &aChildName,
                          const QString &aAttrName);
pugi::xml_attribute FindAttributeNode(pugi::xml_node aNode, const QString &aAttrName);
void DeleteNodeAttributes(pugi::xml_node aNode);
// Sets every attribute of the source on the target in the source's order, adding or
// overwriting; nothing when either is null.
void CopyNodeAttributes(pugi::xml_node aSource, pugi::xml_node aTarget);
// Inserts a new child element where the sources put it: before the first existing child whose
// name comes after it in aOrder; appended when the name is not in aOrder or nothing follows.
pugi::xml_node InsertChildInOrder(pugi::xml_node aParent, const QString &aName,
                                  const QStringList &aOrder);
// The first child of that name, else a new one inserted by InsertChildInOrder.
pugi::xml_node FindOrInsertChildInOrder(pugi::xml_node aParent, const QString &aName,
                                        const QStringList &aOrder);

// The order in which the platform writes the children of a task, of its "Header" and of its
// "Information" (as read from exported sources).
const QStringList &TaskChildOrder();
const QStringList &TaskHeaderChildOrder();
const QStringList &TaskInformationChildOrder();
// The child order of the element aName directly below a task ("Header", "Information");
// empty for other names.
const QStringList &ChildOrderBelowTask(const QString &aName);

// The reference child before which an element of that name goes into the task, whose children
// come in the order "Header", "Resource", "Information", "RL_POS", "SQL_WHERE_U", "TaskLogic",
// "TaskForms", "Expressions", "EVNT", "VarRangeInfo", then the subtasks: the first existing
// child named later in that order, else the first subtask "Task"; null for a name not in the
// list, or when nothing follows (the caller appends).
pugi::xml_node GetPositionInTaskXMLNodeForInsertBefore(const QString &aName, pugi::xml_node aTask);

// ---- task places ----------------------------------------------------------------------------

// "ProgramsRepository"/"Programs"/"Task" (first of each) below the root element, or null.
pugi::xml_node GetFirstProgramTaskNode(pugi::xml_node aRoot);
// The task's "SQL_FORM", appended when missing; null for a null task.
pugi::xml_node GetSQLFormNode(pugi::xml_node aTask);
// The "Arguments" of "INARG" (sqInputArg) or "OUTARG" (sqOutputArg) of an "SQL_FORM", both
// appended when missing; null for a null node and any other kind.
pugi::xml_node GetSQLArgumentsNode(pugi::xml_node aSqlForm, records::TDirectSQLItem aKind);
// "Resource"/"Columns" of the task, "Columns" appended when "Resource" lacks it; null when the
// task or its "Resource" is missing.
pugi::xml_node GetTaskColumnsNode(pugi::xml_node aTask);
// The "Column" children of one "Columns" element by id, read once: a writer that brings many
// variables looks each one up without a walk over the task's columns. Told of the columns
// added below the element and of the elements about to be removed; a column found moved away
// makes it read the element again.
class ColumnIndex
{
public:
    explicit ColumnIndex(pugi::xml_node aColumns)
        : mColumns(aColumns)
    { }
    pugi::xml_node columns() const { return mColumns; }

    // The last "Column" whose "id" (0 when not a number) equals the id; null when none.
    pugi::xml_node FindColumnById(int aId);
    // aNode was just added to the document.
    void added(pugi::xml_node aNode);
    // aNode is about to be removed; false when it is the "Columns" element or one of its
    // ancestors (the index is of no use any more).
    bool removing(pugi::xml_node aNode);

private:
    void rebuild();

    pugi::xml_node mColumns;
    QHash<int, pugi::xml_node> mById;
    bool mStale = true;
    bool mDuplicates = false;
};

// ---- logic ----------------------------------------------------------------------------------

// The record-main unit: "Level" val "R" and "Type" val "M".
bool IsRecordMainUnit(pugi::xml_node aUnit);
// True when a "LogicLine" of the unit's "LogicLines" has a "Select" as its operation.
bool HasSelectLine(pugi::xml_node aUnit);
// The column numbers of the unit's Select lines that have a "Column", in document order.
void GetSelectColumns(pugi::xml_node aUnit, QList<int> &aColumns);
// False for a null line or one without a "Select"; else true, with the "Column" val (0 when
// not a number) in aColumn when the Select has a "Column".
bool GetSelectColumn(pugi::xml_node aLine, int &aColumn);
// True when a "LogicLine" other than aSkipLine, in any unit of the "TaskLogic", has a Select
// whose "Column" val is the decimal text of the column.
bool IsColumnUsedBySelect(pugi::xml_node aTaskLogic, int aColumn, pugi::xml_node aSkipLine);
// Deletes every child of the unit but its "LogicLines".
void DeleteUnitHeaderChildren(pugi::xml_node aUnit);
// Copies every child of the source unit but "LogicLines" into the target's document and
// inserts the copies, in order, before the target's first "LogicLines" (appended without one).
void CopyUnitHeaderChildren(pugi::xml_node aSourceUnit, pugi::xml_node aTargetUnit);

} // namespace output
