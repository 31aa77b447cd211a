/*
 * Finds, creates, places and removes elements in the pugixml tree of a task. Lookups answer with a
 * null node or null text when something on the way is missing, and a null result can go straight
 * into the next lookup. New elements are appended, or placed by fixed name lists whose index is
 * the rank among siblings. ColumnIndex keeps a map from id to column beside the tree, so edits of
 * its list must be reported through added() and removing(). The logic helpers walk LogicUnit,
 * LogicLines and LogicLine down to the Select of a line.
 */
#include "output/xml_access.h"

#include "model/xml_read.h"
#include "records/xml_node_ref.h"

#include <vector>

namespace output {

using model::AttrInt;
using model::AttrText;
using model::FirstElementChild;
using model::NameIs;
using model::TextToIntOrZero;

namespace {

// pugixml takes char pointers, so the returned array has to outlive the pointer taken from it: for
// one call a temporary will do, while the loops below keep it in a local.
QByteArray utf8(const QString &aText)
{
    return aText.toUtf8();
}

// A null node has null children in pugixml, so calls can be nested without a check at each level.
pugi::xml_node child(pugi::xml_node aNode, const char *aName)
{
    return aNode.child(aName);
}

// Every child element of that name, in document order.
template<typename F> void forEachChild(pugi::xml_node aNode, const char *aName, F &&aVisit)
{
    // The next sibling is read after the visit, so aVisit must not remove or move the element it
    // is given.
    for (pugi::xml_node c = aNode.child(aName); c; c = c.next_sibling(aName))
        aVisit(c);
}

// The Select operation of a logic line: its first child element when that is a "Select".
pugi::xml_node selectOfLine(pugi::xml_node aLine)
{
    const pugi::xml_node first = FirstElementChild(aLine);
    return NameIs(first, "Select") ? first : pugi::xml_node();
}

} // namespace

// ---- paths ----------------------------------------------------------------------------------

QString GetXMLAttributeByPath(pugi::xml_node aStart, const QStringList &aPath,
                              const QString &aAttrName)
{
    pugi::xml_node node = FindXMLNodeByPath(aStart, aPath, false);
    return node ? AttrText(node, utf8(aAttrName).constData()) : QString();
}

// The last path entry names the candidates and the entries before it lead to their parent:
// Resource, Columns, Column with "id" and "5" tests each Column under Resource/Columns and returns
// the first whose id is the text "5".
pugi::xml_node FindChildByAttribute(pugi::xml_node aStart, const QStringList &aPath,
                                    const QString &aAttrName, const QString &aAttrValue)
{
    if (aPath.isEmpty())
        return {};
    const pugi::xml_node parent = FindXMLNodeByPath(aStart, aPath.mid(0, aPath.size() - 1), false);
    if (!parent)
        return {};
    const QByteArray name = utf8(aPath.last());
    const QByteArray attrName = utf8(aAttrName);
    const QByteArray value = utf8(aAttrValue);
    for (pugi::xml_node c = parent.child(name.constData()); c;
         c = c.next_sibling(name.constData())) {
        const pugi::xml_attribute attr = c.attribute(attrName.constData());
        // A missing attribute reads as empty text in pugixml, so without the test for presence an
        // empty aAttrValue would match elements that lack the attribute.
        if (attr && value == attr.value())
            return c;
    }
    return {};
}

// Follows the first child of each name and, with aCreate, adds the levels that are missing. An
// empty path, one of more than four names or a null start gives a null node and changes nothing.
pugi::xml_node FindOrCreateShortPath(pugi::xml_node aStart, const QStringList &aPath, bool aCreate,
                                     pugi::xml_node aReference)
{
    if (aPath.isEmpty() || aPath.size() > 4 || !aStart)
        return {};
    pugi::xml_node node = aStart;
    for (qsizetype i = 0; i < aPath.size(); ++i) {
        const QByteArray name = utf8(aPath[i]);
        pugi::xml_node next = node.child(name.constData());
        if (!next) {
            if (!aCreate)
                return {};
            const bool last = i == aPath.size() - 1;
            // The reference counts for the last level alone, and only as a direct child of the
            // node reached, since pugixml inserts before a child of the same parent. If an upper
            // level was just created, it has no children yet and the last one is appended.
            if (last && aReference && aReference.parent() == node)
                next = node.insert_child_before(name.constData(), aReference);
            else
                next = node.append_child(name.constData());
        }
        node = next;
    }
    return node;
}

void DeleteXMLNodeByPath(pugi::xml_node aStart, const QStringList &aPath)
{
    DeleteXmlNode(FindXMLNodeByPath(aStart, aPath, false));
}

// ---- single nodes ---------------------------------------------------------------------------

bool DeleteXmlNode(pugi::xml_node aNode)
{
    return records::RemoveXmlNode(aNode);
}

// A new child goes to the end of aNode, whatever its name; where sibling order matters,
// FindOrInsertChildInOrder is the one to use.
pugi::xml_node FindOrAddChild(pugi::xml_node aNode, const QString &aName)
{
    if (!aNode)
        return {};
    const QByteArray name = utf8(aName);
    const pugi::xml_node found = aNode.child(name.constData());
    return found ? found : aNode.append_child(name.constData());
}

QString GetChildAttribute(pugi::xml_node aNode, const QString &aChildName, const QString &aAttrName)
{
    const pugi::xml_node c = aNode.child(utf8(aChildName).constData());
    return c ? AttrText(c, utf8(aAttrName).constData()) : QString();
}

pugi::xml_attribute FindAttributeNode(pugi::xml_node aNode, const QString &aAttrName)
{
    return aNode.attribute(utf8(aAttrName).constData());
}

void DeleteNodeAttributes(pugi::xml_node aNode)
{
    if (aNode)
        aNode.remove_attributes();
}

// Merges rather than replaces: source a=1 b=2 onto target b=0 c=3 gives b=2 c=3 a=1. For an exact
// copy, DeleteNodeAttributes has to run on the target first.
void CopyNodeAttributes(pugi::xml_node aSource, pugi::xml_node aTarget)
{
    if (!aSource || !aTarget)
        return;
    for (pugi::xml_attribute attr = aSource.first_attribute(); attr; attr = attr.next_attribute()) {
        pugi::xml_attribute target = aTarget.attribute(attr.name());
        if (!target)
            target = aTarget.append_attribute(attr.name());
        target.set_value(attr.value());
    }
}

// Places the new element before the first child of higher rank, which relies on the present
// children being in order already. With TaskChildOrder, "Resource" (4) put into a task holding
// Header (0), Information (5) and Task (17) lands before Information.
pugi::xml_node InsertChildInOrder(pugi::xml_node aParent, const QString &aName,
                                  const QStringList &aOrder)
{
    if (!aParent)
        return {};
    const QByteArray name = utf8(aName);
    const qsizetype rank = aOrder.indexOf(aName);
    // A name outside the list has rank -1; without this test every listed child would outrank it
    // and it would go to the front instead of the end.
    if (rank >= 0) {
        for (pugi::xml_node c = aParent.first_child(); c; c = c.next_sibling()) {
            if (c.type() != pugi::node_element)
                continue;
            // The comparison is strict, so a further element of the same name goes behind those
            // already there. Children not in the list give -1 and are passed over.
            if (aOrder.indexOf(QString::fromUtf8(c.name())) > rank)
                return aParent.insert_child_before(name.constData(), c);
        }
    }
    return aParent.append_child(name.constData());
}

pugi::xml_node FindOrInsertChildInOrder(pugi::xml_node aParent, const QString &aName,
                                        const QStringList &aOrder)
{
    if (!aParent)
        return {};
    // An element that exists is returned where it stands, even if that is out of order.
    const pugi::xml_node found = aParent.child(utf8(aName).constData());
    return found ? found : InsertChildInOrder(aParent, aName, aOrder);
}

// The position in this list is the rank InsertChildInOrder compares, so moving an entry changes
// where new elements go. "Task" is last, which keeps the other listed elements ahead of the
// subtasks.
const QStringList &TaskChildOrder()
{
    static const QStringList order {
        QStringLiteral("Header"),
        QStringLiteral("DISPLAY"),
        QStringLiteral("ReturnValueExpression"),
        QStringLiteral("ItemIsn"),
        QStringLiteral("Resource"),
        QStringLiteral("Information"),
        QStringLiteral("RL_POS"),
        QStringLiteral("SQL_WHERE_U"),
        QStringLiteral("MAGIC_SQL"),
        QStringLiteral("SQL_FORM"),
        QStringLiteral("INT_RECOMP_INFO"),
        QStringLiteral("INT_CMP_LIST_INFO"),
        QStringLiteral("TaskLogic"),
        QStringLiteral("TaskForms"),
        QStringLiteral("Expressions"),
        QStringLiteral("EVNT"),
        QStringLiteral("VarRangeInfo"),
        QStringLiteral("Task"),
    };
    return order;
}

const QStringList &TaskHeaderChildOrder()
{
    static const QStringList order {
        QStringLiteral("LastModified"),   QStringLiteral("Comment"),
        QStringLiteral("Public"),         QStringLiteral("ExecutionRight"),
        QStringLiteral("Resident"),       QStringLiteral("SQL"),
        QStringLiteral("ReturnValue"),    QStringLiteral("PARALLEL_EXECUTION"),
        QStringLiteral("SqlWhereExist"),  QStringLiteral("TaskType"),
        QStringLiteral("TaskID"),         QStringLiteral("Interactive"),
        QStringLiteral("External"),       QStringLiteral("Offline"),
        QStringLiteral("Closeopentasks"), QStringLiteral("RunProjectAs"),
        QStringLiteral("FormType"),       QStringLiteral("DotNetObjectExists"),
        QStringLiteral("ToBeMigrated"),   QStringLiteral("ToBeMigratedFrom1x"),
    };
    return order;
}

const QStringList &TaskInformationChildOrder()
{
    static const QStringList order {
        QStringLiteral("Key"),
        QStringLiteral("DB"),
        QStringLiteral("Sort"),
        QStringLiteral("ForceRecordDelete"),
        QStringLiteral("EndTaskCondition"),
        QStringLiteral("SkipLockedRecords"),
        QStringLiteral("EvaluateEndCondition"),
        QStringLiteral("InitialMode"),
        QStringLiteral("Locate"),
        QStringLiteral("Range"),
        QStringLiteral("VarRange"),
        QStringLiteral("TaskProperties"),
        QStringLiteral("SIDE_WIN"),
        QStringLiteral("WIN"),
        QStringLiteral("BOX"),
    };
    return order;
}

// For other names the list is empty, and InsertChildInOrder then appends. The empty list is static
// because a reference to it is returned.
const QStringList &ChildOrderBelowTask(const QString &aName)
{
    static const QStringList none;
    if (aName == QLatin1String("Header"))
        return TaskHeaderChildOrder();
    if (aName == QLatin1String("Information"))
        return TaskInformationChildOrder();
    return none;
}

// Null has two meanings here: the name is not in the rows, or it is but the task has neither a
// later element nor a subtask. For "Information" in a task with TaskForms and Task, the missing
// rows between are skipped and TaskForms is returned.
pugi::xml_node GetPositionInTaskXMLNodeForInsertBefore(const QString &aName, pugi::xml_node aTask)
{
    static const char *const rows[]
        = { "Header",    "Resource",  "Information", "RL_POS", "SQL_WHERE_U",
            "TaskLogic", "TaskForms", "Expressions", "EVNT",   "VarRangeInfo" };
    constexpr std::size_t count = sizeof(rows) / sizeof(rows[0]);
    const QByteArray name = utf8(aName);
    // Looking only at the immediate successor put "TaskLogic" or a form after the subtasks
    // whenever the task lacked that successor: take the first later element that exists, and
    // keep the new element before the subtasks when none does.
    for (std::size_t i = 0; i < count; ++i) {
        if (name != rows[i])
            continue;
        for (std::size_t j = i + 1; j < count; ++j) {
            if (const pugi::xml_node later = aTask.child(rows[j]))
                return later;
        }
        // "VarRangeInfo" gets here without a search, as no row follows it.
        return aTask.child("Task");
    }
    return {};
}

// ---- task places ----------------------------------------------------------------------------

pugi::xml_node GetFirstProgramTaskNode(pugi::xml_node aRoot)
{
    return child(child(child(aRoot, "ProgramsRepository"), "Programs"), "Task");
}

// Asking is also a write: a task without SQL_FORM gets one, appended as its last child.
pugi::xml_node GetSQLFormNode(pugi::xml_node aTask)
{
    return FindOrAddChild(aTask, QStringLiteral("SQL_FORM"));
}

pugi::xml_node GetSQLArgumentsNode(pugi::xml_node aSqlForm, records::TDirectSQLItem aKind)
{
    if (!aSqlForm)
        return {};
    QString list;
    if (aKind == records::sqInputArg)
        list = QStringLiteral("INARG");
    else if (aKind == records::sqOutputArg)
        list = QStringLiteral("OUTARG");
    else
        return {};
    // Both levels are created when missing, so sqInputArg yields INARG/Arguments under the form.
    // Other kinds have returned above, before anything was added.
    return FindOrAddChild(FindOrAddChild(aSqlForm, list), QStringLiteral("Arguments"));
}

// Columns is created on demand but Resource is not, so a task without Resource stays unchanged and
// gives null.
pugi::xml_node GetTaskColumnsNode(pugi::xml_node aTask)
{
    const pugi::xml_node resource = child(aTask, "Resource");
    if (!resource)
        return {};
    return FindOrAddChild(resource, QStringLiteral("Columns"));
}

// The map is rebuilt lazily, on the first search after it went stale. An id that is not in the map
// does not cause a walk, so a column put in without a call to added() can be missed.
pugi::xml_node ColumnIndex::FindColumnById(int aId)
{
    if (mStale)
        rebuild();
    pugi::xml_node found = mById.value(aId);
    // The column found may have been taken out of the list without a call to removing(); its
    // parent shows that, and a new walk gives the current answer.
    if (found && found.parent() != mColumns) {
        rebuild();
        found = mById.value(aId);
    }
    return found;
}

// Call it once the node is in the list, because its parent is checked. A stale map needs no entry,
// as the next search walks the list anyway.
void ColumnIndex::added(pugi::xml_node aNode)
{
    if (mStale || !NameIs(aNode, "Column") || aNode.parent() != mColumns)
        return;
    // A second column of an id: which one comes last is for a walk to say.
    const int id = AttrInt(aNode, "id");
    if (mById.contains(id))
        mStale = true;
    else
        mById.insert(id, aNode);
}

// Call it before the node is taken out, while its parent still shows where it belongs. False means
// that the node is the indexed list or holds it, so the index has no list left to serve after the
// removal.
bool ColumnIndex::removing(pugi::xml_node aNode)
{
    if (!aNode)
        return true;
    if (aNode.parent() == mColumns) {
        if (!mStale && NameIs(aNode, "Column")) {
            const auto it = mById.find(AttrInt(aNode, "id"));
            // With two columns of one id the map holds the later one; removing the earlier one
            // leaves the entry as it is.
            if (it != mById.end() && it.value() == aNode) {
                mById.erase(it);
                // An earlier column of the id comes forward.
                if (mDuplicates)
                    mStale = true;
            }
        }
        return true;
    }
    for (pugi::xml_node n = mColumns; n; n = n.parent()) {
        if (n == aNode)
            return false;
    }
    return true;
}

void ColumnIndex::rebuild()
{
    mById.clear();
    mDuplicates = false;
    forEachChild(mColumns, "Column", [&](pugi::xml_node c) {
        const int id = AttrInt(c, "id");
        // Has to come before the insert, after which the id would be found each time. The insert
        // replaces an earlier entry, so the last column of an id wins.
        mDuplicates = mDuplicates || mById.contains(id);
        mById.insert(id, c);
    });
    mStale = false;
}

// ---- logic ----------------------------------------------------------------------------------

bool IsRecordMainUnit(pugi::xml_node aUnit)
{
    if (!aUnit)
        return false;
    // A missing Level or Type reads as null text, which equals neither letter, so such a unit does
    // not count.
    return GetChildAttribute(aUnit, QStringLiteral("Level"), QStringLiteral("val")) == u"R"
        && GetChildAttribute(aUnit, QStringLiteral("Type"), QStringLiteral("val")) == u"M";
}

// Looks through the first LogicLines of the unit, whereas IsColumnUsedBySelect goes through all of
// them.
bool HasSelectLine(pugi::xml_node aUnit)
{
    for (pugi::xml_node line = child(child(aUnit, "LogicLines"), "LogicLine"); line;
         line = line.next_sibling("LogicLine")) {
        if (selectOfLine(line))
            return true;
    }
    return false;
}

// Gives one entry per Select that has a Column, in line order and with repeats kept. Other lines
// leave no gap, so an index into the list is not a line number.
void GetSelectColumns(pugi::xml_node aUnit, QList<int> &aColumns)
{
    aColumns.clear();
    for (pugi::xml_node line = child(child(aUnit, "LogicLines"), "LogicLine"); line;
         line = line.next_sibling("LogicLine")) {
        const pugi::xml_node column = child(selectOfLine(line), "Column");
        if (column)
            aColumns.append(AttrInt(column, "val"));
    }
}

// The result says whether the line has a Select, not whether a column was read: without a Column
// it is still true and aColumn keeps the caller's value. The Select may stand anywhere among the
// line's children, while selectOfLine accepts it as the first element only.
bool GetSelectColumn(pugi::xml_node aLine, int &aColumn)
{
    const pugi::xml_node select = child(aLine, "Select");
    if (!select)
        return false;
    const pugi::xml_node column = child(select, "Column");
    if (column)
        aColumn = AttrInt(column, "val");
    return true;
}

// aSkipLine lets a caller ask whether a line other than that one uses the column; a null node
// skips nothing.
bool IsColumnUsedBySelect(pugi::xml_node aTaskLogic, int aColumn, pugi::xml_node aSkipLine)
{
    const QByteArray text = QByteArray::number(aColumn);
    for (pugi::xml_node unit = child(aTaskLogic, "LogicUnit"); unit;
         unit = unit.next_sibling("LogicUnit")) {
        for (pugi::xml_node lines = child(unit, "LogicLines"); lines;
             lines = lines.next_sibling("LogicLines")) {
            for (pugi::xml_node line = child(lines, "LogicLine"); line;
                 line = line.next_sibling("LogicLine")) {
                if (line == aSkipLine)
                    continue;
                const pugi::xml_node column = child(selectOfLine(line), "Column");
                // Compared as text, so column 7 matches "7" but not "07", and a missing val
                // matches no column.
                if (column && text == column.attribute("val").value())
                    return true;
            }
        }
    }
    return false;
}

void DeleteUnitHeaderChildren(pugi::xml_node aUnit)
{
    // Collected first and deleted afterwards, since a node that has been taken out no longer leads
    // to its next sibling.
    std::vector<pugi::xml_node> doomed;
    for (pugi::xml_node c = aUnit.first_child(); c; c = c.next_sibling()) {
        if (!NameIs(c, "LogicLines"))
            doomed.push_back(c);
    }
    for (pugi::xml_node c : doomed)
        DeleteXmlNode(c);
}

// Adds to what the target has, so to replace its header children DeleteUnitHeaderChildren must run
// on it first.
void CopyUnitHeaderChildren(pugi::xml_node aSourceUnit, pugi::xml_node aTargetUnit)
{
    if (!aSourceUnit || !aTargetUnit)
        return;
    const pugi::xml_node reference = child(aTargetUnit, "LogicLines");
    for (pugi::xml_node c = aSourceUnit.first_child(); c; c = c.next_sibling()) {
        if (NameIs(c, "LogicLines"))
            continue;
        if (reference)
            aTargetUnit.insert_copy_before(c, reference);
        else
            aTargetUnit.append_copy(c);
    }
}

} // namespace output
