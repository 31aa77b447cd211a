/*
 * Places merged lines into the output's XML tree and puts right what merging leaves inconsistent
 * there. A first group of lookups turns a row of the merge lines into a parent and a neighbouring
 * element, going by the XMLNode handles of the rows around it, with the branch's sibling order as
 * a second guide. The rest works on a form or task already written: table columns and layers, unit
 * and event order, ids and attributes derived from line positions. LineNodeIndex and
 * FormControlIndex speed up the lookups but hold state of their own, so whoever sets a row's node
 * or adds or removes a control has to tell them.
 */
#include "output/xml_edits.h"

#include "foundation/interned_names.h"
#include "foundation/translation.h"
#include "merge/merge_store.h"
#include "merge/section_table.h"
#include "model/xml_read.h"
#include "output/merged_source_steps.h"
#include "output/output_state.h"
#include "output/property_elements.h"
#include "output/xml_access.h"
#include "records/xml_node_ref.h"
#include "text/value_texts.h"

#include <QSet>

#include <algorithm>
#include <cstring>

namespace output {

using namespace records;

namespace {

QByteArray utf8(const QString &aText)
{
    return aText.toUtf8();
}

// A null node matches no name, so the result of a failed lookup can be tested without a check of
// its own.
bool named(pugi::xml_node aNode, const char *aName)
{
    return aNode && std::strcmp(aNode.name(), aName) == 0;
}

// A missing node, a missing attribute and an empty value all read as empty text, because pugixml's
// null handles answer with empty strings. Code that has to tell them apart asks for the attribute
// itself, as fatherOf does.
QString attr(pugi::xml_node aNode, const char *aName)
{
    return QString::fromUtf8(aNode.attribute(aName).value());
}

// A number read from an attribute; 0 when it is not one.
int toInt(const QString &aText, bool *aOk = nullptr)
{
    bool ok = false;
    const int value = aText.trimmed().toInt(&ok);
    // Zero is both a valid number and the answer for text that is no number; a caller for which
    // the two differ passes aOk. "12 " gives 12 with true, "x" and empty text give 0 with false.
    if (aOk)
        *aOk = ok;
    return ok ? value : 0;
}

// An existing attribute keeps its place among the others and gets a new value; a missing one is
// added at the end. A null node is passed over, so callers can hand in an element they looked up
// without checking it.
void setAttr(pugi::xml_node aNode, const char *aName, const QString &aValue)
{
    if (!aNode)
        return;
    pugi::xml_attribute a = aNode.attribute(aName);
    if (!a)
        a = aNode.append_attribute(aName);
    a.set_value(utf8(aValue).constData());
}

// The pointer leads into the caller's array and holds as long as that array is neither resized nor
// replaced. An index outside the array, negative ones included, gives null.
const TMrgCommon *lineAt(const Lines &aLines, int aIndex)
{
    return aIndex >= 0 && aIndex < int(aLines.size()) ? &aLines[std::size_t(aIndex)] : nullptr;
}

// The model is read from the control's first child, which has to be the "PropertyList". With
// anything else in first place the model is empty, and the control then counts neither as a table
// nor as a column.
QString controlModel(pugi::xml_node aControl)
{
    const pugi::xml_node first = aControl.first_child();
    return named(first, "PropertyList") ? attr(first, "model") : QString();
}

pugi::xml_node controlLayerNode(pugi::xml_node aControl)
{
    return aControl.child("PropertyList").child("ControlLayer");
}

// The control's "ISN_FATHER"; -1 when absent (a top-level control).
int fatherOf(pugi::xml_node aControl)
{
    const pugi::xml_attribute a = aControl.attribute("ISN_FATHER");
    return a ? toInt(QString::fromUtf8(a.value())) : -1;
}

pugi::xml_node firstTableControl(pugi::xml_node aForm)
{
    const pugi::xml_node entry = GetFormEntryNode(aForm);
    for (pugi::xml_node c = entry.child("Control"); c; c = c.next_sibling("Control")) {
        if (IsTableControlModel(controlModel(c)))
            return c;
    }
    return {};
}

// Gives the direct children in document order, not the controls nested below them. The handles are
// collected up front, so a caller can insert or delete controls while it goes through the result.
std::vector<pugi::xml_node> tableChildren(pugi::xml_node aEntry, int aTableId)
{
    std::vector<pugi::xml_node> result;
    for (pugi::xml_node c = aEntry.child("Control"); c; c = c.next_sibling("Control")) {
        if (fatherOf(c) == aTableId)
            result.push_back(c);
    }
    return result;
}

// A menu line's node that stands in the output: a "Menu" (a menu of the repository) or a
// "MenuEntry".
pugi::xml_node standingNode(const TMrgCommon &aLine)
{
    return aLine.XMLNode && !records::IsXmlNodeRemoved(aLine.XMLNode) ? aLine.XMLNode
                                                                      : pugi::xml_node();
}

// The "Menu" a new entry on row aIndex of the menu lines goes into: that of the next entry of
// its level before its menu ends, else that of an earlier entry of its menu, else the parent
// entry's own "Menu". Null when none of them stands in the output. The entries of one menu
// are the lines of one level between their parent's line and the next line of a lower level.
pugi::xml_node menuOfNewEntry(const Lines &aLines, int aIndex)
{
    const TMrgCommon *line = lineAt(aLines, aIndex);
    if (!line)
        return {};
    const int level = line->Level;
    for (int i = aIndex + 1; i < int(aLines.size()); ++i) {
        const TMrgCommon &next = aLines[std::size_t(i)];
        // A lower level closes the menu, and entries after it belong to another one. With levels
        // 0, 1, 1, 0 and the new entry on row 2, row 3 ends this search at once and the backward
        // search finds row 1.
        if (next.Level < level)
            break;
        if (next.Level == level && standingNode(next))
            return standingNode(next).parent();
    }
    for (int i = aIndex - 1; i >= 0; --i) {
        const TMrgCommon &previous = aLines[std::size_t(i)];
        const pugi::xml_node node = standingNode(previous);
        if (previous.Level == level && node)
            return node.parent();
        // The nearest earlier line of a lower level is the parent, so the search ends here with or
        // without a result. A "Menu" takes the entry directly, while a "MenuEntry" holds its
        // entries in a "Menu" child; a parent that is not in the output gives null.
        if (previous.Level < level)
            return named(node, "Menu") ? node : node.child("Menu");
    }
    return {};
}

bool isColumn(pugi::xml_node aControl)
{
    return controlModel(aControl) == QLatin1String("CTRL_GUI0_COLUMN");
}

} // namespace

// ---- insertion lookups ----------------------------------------------------------------------

namespace {

// The row itself without an index (its node is checked by the caller), else the nearest row
// with a node in that direction.
int rowForward(const LineNodeIndex *aRows, int aIndex)
{
    return aRows ? aRows->next(aIndex) : aIndex;
}

int rowBackward(const LineNodeIndex *aRows, int aIndex)
{
    return aRows ? aRows->previous(aIndex) : aIndex;
}

// Finds the element a new line of the section goes into. Task properties and component items are
// settled by name below aBase alone. The other sections go by the rows: the parent of the nearest
// node at or after aIndex, then of the nearest before it, and only then the section's container,
// path or aBase itself. The data view finally narrows the result to a "LogicLines" element.
pugi::xml_node sectionParentNode(TSection aSection, const Lines &aLines, const LineNodeIndex *aRows,
                                 int aIndex, TCompItem aItemType, const QString &aPropertyElement,
                                 pugi::xml_node aBase)
{
    QString container;
    QStringList path;
    bool isPath = false;
    if (const char *element = merge::SectionRowOf(aSection).ContainerElement)
        container = QString::fromLatin1(element);
    if (aSection == sSort) {
        GetTaskPropertyPath(QStringLiteral("Sort"), path);
        path << QStringLiteral("Sort");
        isPath = true;
    } else if (aSection == sTaskProps) {
        GetTaskPropertyPath(aPropertyElement, path);
        isPath = true;
    } else if (aSection == sCompItems) {
        switch (aItemType) {
        case ciProperty:
            container = QStringLiteral("Component");
            break;
        case ciModel:
            container = QStringLiteral("ComponentModels");
            break;
        case ciDataSource:
            container = QStringLiteral("ComponentDataObjects");
            break;
        case ciProgram:
            container = QStringLiteral("ComponentPrograms");
            break;
        case ciHelp:
            container = QStringLiteral("ComponentHelps");
            break;
        case ciRight:
            container = QStringLiteral("ComponentRights");
            break;
        case ciEvent:
            container = QStringLiteral("ComponentEvents");
            break;
        case ciEnvSetting:
            container = QStringLiteral("ComponentEnvSettings");
            break;
        case ciFunction:
            container = QStringLiteral("ComponentFuncs");
            break;
        default:
            // An item type without a container of its own ends here with null, before the append
            // further down could create an element with an empty name.
            return {};
        }
    }

    // The property path is followed for at most two steps and nothing is created: a missing step
    // gives null. An empty path means that the property stands directly below aBase.
    if (aSection == sTaskProps) {
        if (path.isEmpty())
            return aBase;
        pugi::xml_node node = aBase.child(utf8(path[0]).constData());
        if (path.size() >= 2)
            node = node ? node.child(utf8(path[1]).constData()) : pugi::xml_node();
        return node;
    }
    if (aSection == sCompItems) {
        // The container is created on first use, so the first item of its kind finds a parent. A
        // second item finds the same element again and no twin is added.
        const pugi::xml_node found = aBase.child(utf8(container).constData());
        return found ? found : aBase.append_child(utf8(container).constData());
    }

    // Menus nest, so the nearest row with a node may belong to a deeper or a different menu. The
    // level-aware search therefore goes first, and the general one below serves when it finds
    // nothing.
    if (aSection == sMenus) {
        if (const pugi::xml_node menu = menuOfNewEntry(aLines, aIndex))
            return menu;
    }

    pugi::xml_node result;
    const int last = int(aLines.size()) - 1;
    // The last row of a longer list has nothing after it and goes straight to the backward search,
    // which begins at that same row. In a list of one row, aIndex 0 is also the last index but
    // still takes the forward search.
    if (!(aIndex == last && aIndex != 0)) {
        for (int i = rowForward(aRows, std::max(aIndex, 0)); i >= 0 && i <= last && !result;
             i = rowForward(aRows, i + 1)) {
            if (aLines[std::size_t(i)].XMLNode)
                result = aLines[std::size_t(i)].XMLNode.parent();
        }
    }
    if (!result) {
        const TMrgCommon *indexed = lineAt(aLines, aIndex);
        for (int i = rowBackward(aRows, std::min(aIndex, last)); i >= 0 && !result;
             i = rowBackward(aRows, i - 1)) {
            const TMrgCommon &line = aLines[std::size_t(i)];
            if (!line.XMLNode)
                continue;
            // For a menu, a row of a lower level is itself the element that takes the entry, so
            // its node is the result and not that node's parent. Rows of the same or a deeper
            // level are passed over, and an aIndex outside the lines finds nothing here.
            if (aSection == sMenus) {
                if (indexed && line.Level < indexed->Level)
                    result = line.XMLNode;
            } else {
                result = line.XMLNode.parent();
            }
        }
    }
    // No row has a usable node, so the section's fixed place decides. A named container is created
    // when missing, a path is followed without creating anything, and a section with neither uses
    // aBase.
    if (!result) {
        if (!container.isEmpty()) {
            const QByteArray name = utf8(container);
            result = aBase.child(name.constData());
            if (!result && aBase)
                result = aBase.append_child(name.constData());
        } else if (isPath) {
            result = FindXMLNodeByPath(aBase, path, false);
        } else {
            result = aBase;
        }
    }
    // With no data-view line in the output to go by, the task's logic receives the line.
    if (aSection == sDataView && named(result, "Task"))
        result = result.child("TaskLogic");
    // A data-view line has to stand inside a unit's "LogicLines". When the search ended higher up,
    // the first "LogicUnit" below the result takes it and gets its "LogicLines" if it lacks one;
    // without any unit the result is null.
    if (aSection == sDataView && result && !named(result, "LogicLines")) {
        const pugi::xml_node unit = result.child("LogicUnit");
        result = unit ? FindOrAddChild(unit, QStringLiteral("LogicLines")) : pugi::xml_node();
    }
    return result;
}

// The search includes row aIndex itself. Nodes under another parent are skipped and do not end it,
// since neighbouring rows may stand in other containers. With a null aParent the first row that
// has a node is the answer.
pugi::xml_node nextLineNodeUnder(const Lines &aLines, const LineNodeIndex *aRows, int aIndex,
                                 pugi::xml_node aParent)
{
    for (int i = rowForward(aRows, std::max(aIndex, 0)); i >= 0 && i < int(aLines.size());
         i = rowForward(aRows, i + 1)) {
        const pugi::xml_node node = aLines[std::size_t(i)].XMLNode;
        if (!node)
            continue;
        if (!aParent || node.parent() == aParent)
            return node;
    }
    return {};
}

// Looks for a line already in the output next to which a new line of aUnit can go. A following
// line is preferred and sets aPosition to 2, a preceding one sets it to 1, and 0 means that none
// was found. Units are matched by the "val" of their "Level" and "Type", not by identity, so aUnit
// may come from another document than the rows' nodes.
pugi::xml_node neighbourLogicLine(const Lines &aLines, const LineNodeIndex *aRows, int aIndex,
                                  pugi::xml_node aUnit, int &aPosition)
{
    aPosition = 0;
    if (!aUnit)
        return {};
    const QString level = GetChildValAttribute(aUnit, "Level");
    const QString type = GetChildValAttribute(aUnit, "Type");
    // One step of the search: 1 qualifies, 0 ends the search, -1 is passed over.
    auto judge = [&](pugi::xml_node aNode) {
        if (!aNode)
            return -1;
        // A logic line stands two levels below its unit. A node without a "LogicUnit" at that
        // height, such as a unit's own element, says nothing about the place and is passed over,
        // whereas a line of a unit with another level or type ends the search in that direction.
        const pugi::xml_node unit = aNode.parent().parent();
        if (!named(unit, "LogicUnit"))
            return -1;
        return named(aNode, "LogicLine") && named(aNode.parent(), "LogicLines")
                && GetChildValAttribute(unit, "Level") == level
                && GetChildValAttribute(unit, "Type") == type
            ? 1
            : 0;
    };
    for (int i = rowForward(aRows, aIndex + 1); i >= 0 && i < int(aLines.size());
         i = rowForward(aRows, i + 1)) {
        const int verdict = judge(aLines[std::size_t(i)].XMLNode);
        if (verdict == 1) {
            aPosition = 2;
            return aLines[std::size_t(i)].XMLNode;
        }
        if (verdict == 0)
            break;
    }
    // Row aIndex itself is left out, as it is in the forward search. The bound lets an aIndex
    // beyond the end start at the last row.
    for (int i = rowBackward(aRows, std::min(aIndex, int(aLines.size())) - 1); i >= 0;
         i = rowBackward(aRows, i - 1)) {
        const int verdict = judge(aLines[std::size_t(i)].XMLNode);
        if (verdict == 1) {
            aPosition = 1;
            return aLines[std::size_t(i)].XMLNode;
        }
        if (verdict == 0)
            break;
    }
    return {};
}

} // namespace

// Keeps a pointer to the lines, not a copy, so the array has to outlive the index. Rows are met in
// ascending order, which makes the end of the set the right hint and each insertion cheap.
LineNodeIndex::LineNodeIndex(const Lines &aLines)
    : mLines(&aLines)
{
    for (std::size_t i = 0; i < aLines.size(); ++i) {
        if (aLines[i].XMLNode)
            mRows.insert(mRows.end(), int(i));
    }
}

// The row aIndex itself counts. With nodes on rows 2 and 5, next(3) and next(5) give 5 and next(6)
// gives -1; a negative index starts at row 0.
int LineNodeIndex::next(int aIndex) const
{
    const auto it = mRows.lower_bound(std::max(aIndex, 0));
    return it == mRows.end() ? -1 : *it;
}

// The mirror of next, again with aIndex included. With nodes on rows 2 and 5, previous(4) gives 2
// and previous(1) gives -1.
int LineNodeIndex::previous(int aIndex) const
{
    if (aIndex < 0)
        return -1;
    // upper_bound gives the first row beyond aIndex, so the entry before it is the last one at or
    // below aIndex. At the start of the set there is no such entry and the iterator must not be
    // stepped back.
    auto it = mRows.upper_bound(aIndex);
    return it == mRows.begin() ? -1 : *--it;
}

// Call this after a row's XMLNode was set or cleared, since it reads the row as it now stands. A
// row that is not reported stays invisible to the indexed searches. Repeating the call for an
// unchanged row does no harm.
void LineNodeIndex::changed(int aIndex)
{
    if (aIndex < 0 || aIndex >= int(mLines->size()))
        return;
    if ((*mLines)[std::size_t(aIndex)].XMLNode)
        mRows.insert(aIndex);
    else
        mRows.erase(aIndex);
}

// Without an index the shared search steps row by row. The overload with a LineNodeIndex jumps
// between the rows that have a node and gives the same answer as long as the index was told of the
// changes.
pugi::xml_node FindSectionParentNode(TSection aSection, const Lines &aLines, int aIndex,
                                     TCompItem aItemType, const QString &aPropertyElement,
                                     pugi::xml_node aBase)
{
    return sectionParentNode(aSection, aLines, nullptr, aIndex, aItemType, aPropertyElement, aBase);
}

pugi::xml_node FindSectionParentNode(TSection aSection, const LineNodeIndex &aRows, int aIndex,
                                     TCompItem aItemType, const QString &aPropertyElement,
                                     pugi::xml_node aBase)
{
    return sectionParentNode(aSection, aRows.lines(), &aRows, aIndex, aItemType, aPropertyElement,
                             aBase);
}

pugi::xml_node FindNextLineNodeUnder(const Lines &aLines, int aIndex, pugi::xml_node aParent)
{
    return nextLineNodeUnder(aLines, nullptr, aIndex, aParent);
}

pugi::xml_node FindNextLineNodeUnder(const LineNodeIndex &aRows, int aIndex, pugi::xml_node aParent)
{
    return nextLineNodeUnder(aRows.lines(), &aRows, aIndex, aParent);
}

// Moves an element already in the output to where the branch has it. The branch's preceding
// siblings are tried from the nearest backwards, and the first whose name exists in the output
// becomes the anchor. With A, B, C in the branch and A, X, C in the output, C finds no B, takes A
// and the result is A, C, X. The element is moved and not copied, so handles to it stay good.
void MoveIntoBranchOrder(pugi::xml_node aOutputElement, pugi::xml_node aBranchElement)
{
    pugi::xml_node parent = aOutputElement.parent();
    if (!parent || !aBranchElement)
        return;
    pugi::xml_node after;
    // Siblings with the element's own name are left out: the lookup by name could return the very
    // element being moved, which cannot be its own anchor.
    for (pugi::xml_node p = aBranchElement.previous_sibling(); p && !after;
         p = p.previous_sibling())
        if (p.type() == pugi::node_element && std::strcmp(p.name(), aOutputElement.name()) != 0)
            after = parent.child(p.name());
    if (after) {
        if (after.next_sibling() != aOutputElement)
            parent.insert_move_after(aOutputElement, after);
        return;
    }
    // Nothing that precedes the element in the branch exists in the output, so it becomes the
    // first element. Comments or text at the start of the parent keep their place ahead of it.
    pugi::xml_node first = parent.first_child();
    while (first && first.type() != pugi::node_element)
        first = first.next_sibling();
    if (first && first != aOutputElement)
        parent.insert_move_before(aOutputElement, first);
}

// Uses the same backward search for an anchor as MoveIntoBranchOrder, but for an element not yet
// in the output, so siblings of the same name may serve as anchor too. The anchor is the first
// output child of that name.
pugi::xml_node InsertCopyInBranchOrder(pugi::xml_node aOutputParent, pugi::xml_node aBranchElement,
                                       bool aDeep)
{
    if (!aOutputParent || !aBranchElement)
        return {};
    pugi::xml_node after;
    for (pugi::xml_node p = aBranchElement.previous_sibling(); p && !after;
         p = p.previous_sibling())
        if (p.type() == pugi::node_element)
            after = aOutputParent.child(p.name());
    // A deep copy brings attributes and content along. Otherwise a bare element of the same name
    // is created, without attributes, for the caller to fill. With no anchor either one becomes
    // the first child.
    if (aDeep)
        return after ? aOutputParent.insert_copy_after(aBranchElement, after)
                     : aOutputParent.prepend_copy(aBranchElement);
    return after ? aOutputParent.insert_child_after(aBranchElement.name(), after)
                 : aOutputParent.prepend_child(aBranchElement.name());
}

pugi::xml_node FindNeighbourLogicLine(const Lines &aLines, int aIndex, pugi::xml_node aUnit,
                                      int &aPosition)
{
    return neighbourLogicLine(aLines, nullptr, aIndex, aUnit, aPosition);
}

pugi::xml_node FindNeighbourLogicLine(const LineNodeIndex &aRows, int aIndex, pugi::xml_node aUnit,
                                      int &aPosition)
{
    return neighbourLogicLine(aRows.lines(), &aRows, aIndex, aUnit, aPosition);
}

// The nearest earlier row with the same Break_Level decides, even when its stored node is null;
// the search does not go on to an older row. The rows have to carry logic data, because Logic() is
// read on each row visited.
pugi::xml_node FindPrecedingBreakLevelUnitNode(const Lines &aLines, int aIndex)
{
    const TMrgCommon *indexed = lineAt(aLines, aIndex);
    if (!indexed)
        return {};
    for (int i = aIndex - 1; i >= 0; --i) {
        const TMrgCommon &line = aLines[std::size_t(i)];
        if (line.Logic()->Break_Level == indexed->Logic()->Break_Level)
            return line.Extras()->LogicUnit_inDst_XMLNode;
    }
    return {};
}

// The two arrays run in parallel, row for row, so the search starts below the shortest of them and
// aIndex. The row has to be at level 0 in both and not blank in the second, whose node is returned
// and may itself be null.
pugi::xml_node FindPrecedingTopLevelNode(const Lines &aLines, const Lines &aSecond, int aIndex)
{
    for (int i = std::min({ aIndex, int(aLines.size()), int(aSecond.size()) }) - 1; i >= 0; --i) {
        const TMrgCommon &first = aLines[std::size_t(i)];
        const TMrgCommon &second = aSecond[std::size_t(i)];
        if (first.Level == 0 && !second.BlankLine && second.Level == 0)
            return second.XMLNode;
    }
    return {};
}

// Ids are compared as text, so "03" does not find a unit with id "3". The first match in document
// order wins.
pugi::xml_node FindLogicUnitById(const QString &aId, pugi::xml_node aTaskLogic)
{
    const QByteArray id = utf8(aId);
    for (pugi::xml_node u = aTaskLogic.child("LogicUnit"); u; u = u.next_sibling("LogicUnit")) {
        if (std::strcmp(u.attribute("id").value(), id.constData()) == 0)
            return u;
    }
    return {};
}

// The node itself counts, so a "LogicUnit" passed in comes straight back.
pugi::xml_node GetEnclosingLogicUnit(pugi::xml_node aNode)
{
    for (pugi::xml_node n = aNode; n; n = n.parent()) {
        if (named(n, "LogicUnit"))
            return n;
    }
    return {};
}

// Falls back to the node passed in when it has no "LogicLines" child. A caller may therefore hand
// in either the unit or its "LogicLines" and gets an element to work in both times.
pugi::xml_node GetLogicLinesNode(pugi::xml_node aUnit)
{
    const pugi::xml_node lines = aUnit.child("LogicLines");
    return lines ? lines : aUnit;
}

pugi::xml_node FindOrAddChildElement(pugi::xml_node aNode, const QString &aName)
{
    return FindOrAddChild(aNode, aName);
}

pugi::xml_node FindTaskChild(pugi::xml_node aNode)
{
    return aNode.child("Task");
}

pugi::xml_node FindLastTaskChild(pugi::xml_node aNode)
{
    pugi::xml_node last;
    for (pugi::xml_node t = aNode.child("Task"); t; t = t.next_sibling("Task"))
        last = t;
    return last;
}

// A missing child and one without "val" both give empty text. Comparisons built on this treat two
// units that both lack the child as equal in it.
QString GetChildValAttribute(pugi::xml_node aNode, const char *aChildName)
{
    return attr(aNode.child(aChildName), "val");
}

// Takes either the whole line or its "DATAVIEW_SRC" element; any other node, null included, gives
// false.
bool IsMainDataViewSource(pugi::xml_node aNode)
{
    pugi::xml_node source;
    if (named(aNode, "LogicLine"))
        source = aNode.child("DATAVIEW_SRC");
    else if (named(aNode, "DATAVIEW_SRC"))
        source = aNode;
    return source && attr(source, "Type") == QLatin1String("M");
}

// Gives the element before which the new node has to stand to keep the child order. A "DB" goes
// before "Columns", an event before "VarRangeInfo" or, without one, before the first subtask. Null
// means that there is no such anchor.
pugi::xml_node FindResourceOrEventAnchor(TSection aSection, pugi::xml_node aParent,
                                         pugi::xml_node aNewNode)
{
    if (aSection == sDBTables)
        return named(aNewNode, "DB") ? aParent.child("Columns") : pugi::xml_node();
    if (aSection == sEvents) {
        const pugi::xml_node vri = aParent.child("VarRangeInfo");
        return vri ? vri : aParent.child("Task");
    }
    return {};
}

// Finds the output control before which a branch control belongs. With controls 1, 2, 3, 4 in the
// branch and 1, 4 in the output, control 2 finds no 3 and gets 4. Null means that none of the
// later controls is in the output.
pugi::xml_node FindDestinationControlAfter(pugi::xml_node aBranchControl, pugi::xml_node aForm)
{
    for (pugi::xml_node c = aBranchControl.next_sibling("Control"); c;
         c = c.next_sibling("Control")) {
        pugi::xml_node found;
        if (FindControlById(attr(c, "id"), aForm, found))
            return found;
    }
    return {};
}

bool FindControlById(const QString &aId, pugi::xml_node aForm, pugi::xml_node &aControl)
{
    aControl = {};
    bool ok = false;
    // The number serves to reject ids that identify nothing: empty text, text that is no number,
    // and 0. The search itself compares the text, so the id has to be written just as in the form.
    const int id = toInt(aId, &ok);
    if (!ok || id == 0)
        return false;
    const pugi::xml_node entry = GetFormEntryNode(aForm);
    for (pugi::xml_node c = entry.child("Control"); c; c = c.next_sibling("Control")) {
        if (attr(c, "id") == aId) {
            aControl = c;
            return true;
        }
    }
    return false;
}

FormControlIndex::FormControlIndex(pugi::xml_node aForm)
    : mEntry(GetFormEntryNode(aForm))
{ }

// Reads the form's controls afresh. Of several controls with one id the first in document order is
// kept, the same one FindControlById would return, and mDuplicates records that a removal may
// bring a later one forward.
void FormControlIndex::rebuild()
{
    forgetPresence();
    mById.clear();
    mDuplicates = false;
    for (pugi::xml_node c = mEntry.child("Control"); c; c = c.next_sibling("Control")) {
        const QString id = attr(c, "id");
        if (mById.contains(id))
            mDuplicates = true;
        else
            mById.insert(id, c);
    }
    mStale = false;
}

// Answers as FindControlById does, with the same ids rejected. The form is read again here when it
// is stale, so several changes in a row cost a single rebuild at the next lookup.
pugi::xml_node FormControlIndex::find(const QString &aId)
{
    bool ok = false;
    const int id = toInt(aId, &ok);
    if (!ok || id == 0)
        return {};
    if (mStale)
        rebuild();
    return mById.value(aId);
}

// Call it once the node stands in the form, because its parent decides whether it concerns this
// index. While the index is stale nothing needs recording: the next lookup reads the whole form
// anyway.
void FormControlIndex::added(pugi::xml_node aNode)
{
    if (mStale || !named(aNode, "Control") || aNode.parent() != mEntry)
        return;
    const QString id = attr(aNode, "id");
    // A second control of an id: which one comes first is for a walk over the form to say.
    if (mById.contains(id)) {
        mStale = true;
        forgetPresence();
    } else {
        mById.insert(id, aNode);
        markPresent(id, true);
    }
}

// Call it before the node is deleted, while its parent and id can still be read. False means that
// the form entry itself goes with the node; the index then lets go of the entry and must not be
// used further for that form.
bool FormControlIndex::removing(pugi::xml_node aNode)
{
    if (!aNode)
        return true;
    if (aNode.parent() == mEntry) {
        if (mStale || !named(aNode, "Control"))
            return true;
        const QString id = attr(aNode, "id");
        const auto it = mById.find(id);
        // The node is compared as well as the id: when a later duplicate is removed, the map still
        // points to the first control and stays right.
        if (it != mById.end() && it.value() == aNode) {
            mById.erase(it);
            // A later control of the same id becomes the first.
            if (mDuplicates) {
                mStale = true;
                forgetPresence();
            } else {
                markPresent(id, false);
            }
        }
        return true;
    }
    // The node is no direct child, so it may be the form entry or something above it. Walking up
    // from the entry finds that out; a node elsewhere, such as one deeper inside a control, leaves
    // the index as it is.
    for (pugi::xml_node n = mEntry; n; n = n.parent()) {
        if (n == aNode) {
            mById.clear();
            mStale = true;
            mEntry = pugi::xml_node();
            mBranchForms.clear();
            return false;
        }
    }
    return true;
}

// Reads the controls of a branch form once and keeps their positions, since many controls of one
// form are asked for in turn. The added and removing calls follow the output form only, so a
// branch form is expected to stay unchanged while the index is in use.
FormControlIndex::BranchForm &FormControlIndex::branchForm(pugi::xml_node aEntry)
{
    for (BranchForm &form : mBranchForms)
        if (form.Entry == aEntry)
            return form;
    BranchForm &form = mBranchForms.emplace_back();
    form.Entry = aEntry;
    for (pugi::xml_node c = aEntry.child("Control"); c; c = c.next_sibling("Control")) {
        form.PositionOf.emplace(c.internal_object(), static_cast<int>(form.Controls.size()));
        // An id may stand on several controls of the branch, so all its positions are kept and
        // markPresent can switch them together.
        form.PositionsOfId[attr(c, "id")].push_back(static_cast<int>(form.Controls.size()));
        form.Ids.push_back(attr(c, "id"));
        form.Controls.push_back(c);
    }
    return form;
}

// Carries one added or removed output control over to the known presence sets, which saves testing
// the whole branch form again. Forms whose set is not known yet are left out, because
// destinationAfter fills theirs from the current state.
void FormControlIndex::markPresent(const QString &aId, bool aPresent)
{
    bool ok = false;
    // Marking such an id would make destinationAfter stop at a position for which find returns
    // null, instead of going on to the next control. Taking an id away needs no such test, as
    // erasing an absent position changes nothing.
    if (aPresent && (toInt(aId, &ok) == 0 || !ok))
        return; // an id no lookup answers
    for (BranchForm &form : mBranchForms) {
        if (!form.PresentKnown)
            continue;
        const auto positions = form.PositionsOfId.constFind(aId);
        if (positions == form.PositionsOfId.constEnd())
            continue;
        for (const int position : *positions) {
            if (aPresent)
                form.Present.insert(position);
            else
                form.Present.erase(position);
        }
    }
}

// Drops what is known of the output but keeps the branch forms' positions and ids, which do not
// depend on it.
void FormControlIndex::forgetPresence()
{
    for (BranchForm &form : mBranchForms) {
        form.Present.clear();
        form.PresentKnown = false;
    }
}

// Gives what the walk of FindDestinationControlAfter gives, without walking. Present holds the
// branch positions whose id exists in the output, and the first one beyond the control's own
// position is the answer. With positions 0 and 3 present, the control at position 1 gets the one
// at 3.
pugi::xml_node FormControlIndex::destinationAfter(pugi::xml_node aBranchControl)
{
    const pugi::xml_node parent = aBranchControl.parent();
    // A node that is no "Control", has no parent or stands in the output form itself takes the
    // plain walk. The output form changes during the work, so its positions must not be kept as
    // those of a branch form.
    if (!named(aBranchControl, "Control") || !parent || parent == mEntry)
        return FindDestinationControlAfter(aBranchControl, *this);
    BranchForm &form = branchForm(parent);
    // Comes before the presence set is filled, because rebuild clears the presence sets of all
    // branch forms.
    if (mStale)
        rebuild();
    if (!form.PresentKnown) {
        for (int p = 0; p < static_cast<int>(form.Controls.size()); ++p)
            if (find(form.Ids[std::size_t(p)]))
                form.Present.insert(p);
        form.PresentKnown = true;
    }
    const auto at = form.PositionOf.find(aBranchControl.internal_object());
    // The control was not there when the branch form was read, so its position is unknown and the
    // walk decides.
    if (at == form.PositionOf.end())
        return FindDestinationControlAfter(aBranchControl, *this);
    const auto next = form.Present.upper_bound(at->second);
    return next == form.Present.end() ? pugi::xml_node() : find(form.Ids[std::size_t(*next)]);
}

pugi::xml_node FindDestinationControlAfter(pugi::xml_node aBranchControl,
                                           FormControlIndex &aControls)
{
    for (pugi::xml_node c = aBranchControl.next_sibling("Control"); c;
         c = c.next_sibling("Control")) {
        if (const pugi::xml_node found = aControls.find(attr(c, "id")))
            return found;
    }
    return {};
}

pugi::xml_node GetFormEntryNode(pugi::xml_node aNode)
{
    if (named(aNode, "FormEntry"))
        return aNode;
    return aNode.child("FormEntry");
}

// Missing elements on the path are created, and so is the attribute. Calling this on an optional
// place therefore makes that place exist.
void SetXMLAttributeByPath(pugi::xml_node aNode, const QStringList &aPath, const QString &aName,
                           const QString &aValue)
{
    if (!aNode)
        return;
    setAttr(FindXMLNodeByPath(aNode, aPath, true), utf8(aName).constData(), aValue);
}

// ---- form repairs ---------------------------------------------------------------------------

bool IsTableControlModel(const QString &aModel)
{
    return aModel == QLatin1String("CTRL_GUI0_TABLE") || aModel == QLatin1String("CTRL_GUI1_TABLE")
        || aModel == QLatin1String("CTRL_RICH_CLIENT_TABLE")
        || aModel == QLatin1String("CTRL_WEB_CLIENT_TABLE");
}

// Puts the first table of a merged form in order: its column count, the parent of the controls
// that came with a branch, then the layers. A form without a table is left alone.
void RepairMergedTableControl(pugi::xml_node aForm, pugi::xml_node aSourceForm,
                              pugi::xml_node aTargetForm)
{
    const pugi::xml_node entry = GetFormEntryNode(aForm);
    const pugi::xml_node table = firstTableControl(aForm);
    if (!table)
        return;
    // Counts the column controls of the whole form entry, not just those below this table. Columns
    // from a branch may still name the branch's table as parent at this point and would be missed
    // otherwise.
    int columns = 0;
    for (pugi::xml_node c = entry.child("Control"); c; c = c.next_sibling("Control")) {
        if (isColumn(c))
            ++columns;
    }
    if (const pugi::xml_node list = table.child("PropertyList")) {
        const pugi::xml_node elements = FindOrAddChild(list, QStringLiteral("Elements"));
        setAttr(elements, "id", QStringLiteral("81"));
        setAttr(elements, "val", QString::number(columns));
    }
    const QString tableIdText = attr(table, "id");
    const int tableId = toInt(tableIdText);
    const int sourceId = toInt(attr(firstTableControl(aSourceForm), "id"));
    const int targetId = toInt(attr(firstTableControl(aTargetForm), "id"));
    for (pugi::xml_node c = entry.child("Control"); c; c = c.next_sibling("Control")) {
        const int father = fatherOf(c);
        // Controls copied from a branch still name that branch's table. With table 5 in the output
        // and table 9 in the source, a column with ISN_FATHER 9 gets 5.
        if (father == sourceId || father == targetId)
            setAttr(c, "ISN_FATHER", tableIdText);
    }
    // Has to follow the loop above: the layers are repaired for the controls that name the
    // output's table as parent, and the branch's columns have just become such.
    RepairTableControlLayers(aForm, tableId);
}

// Works in three steps: columns that share a layer are separated, the column layers are closed up
// to 1, 2, 3 and so on, and the other children are moved off layers that no column has. A column
// without a numeric layer stops the repair before anything was changed.
void RepairTableControlLayers(pugi::xml_node aForm, int aTableId)
{
    const std::vector<pugi::xml_node> children = tableChildren(GetFormEntryNode(aForm), aTableId);
    // Duplicate columns: the first keeps its layer, the others go above the highest.
    int highest = 0;
    for (const pugi::xml_node &c : children) {
        if (!isColumn(c))
            continue;
        bool ok = false;
        const int layer = toInt(attr(controlLayerNode(c), "val"), &ok);
        if (!ok)
            return; // a column without a numeric layer cannot be repaired
        highest = std::max(highest, layer);
    }
    QList<int> seen;
    for (const pugi::xml_node &c : children) {
        if (!isColumn(c))
            continue;
        const int layer = toInt(attr(controlLayerNode(c), "val"));
        // With column layers 1, 2, 2, 3 the highest is 3, so the second 2 becomes 4. Numbers above
        // the highest are free by definition, which is why they need not be added to the seen
        // ones.
        if (seen.contains(layer))
            setAttr(controlLayerNode(c), "val", QString::number(++highest));
        else
            seen << layer;
    }
    auto columnLayers = [&] {
        QList<int> layers;
        for (const pugi::xml_node &c : children) {
            const int layer = toInt(attr(controlLayerNode(c), "val"));
            if (isColumn(c) && !layers.contains(layer))
                layers << layer;
        }
        std::sort(layers.begin(), layers.end());
        return layers;
    };
    QList<int> layers = columnLayers();
    for (int i = 0; i < layers.size(); ++i) {
        // The sorted layers should read 1 to n. With 1, 3, 4 the second one differs, and a single
        // renumbering closes all gaps at once; the layers are then read again, because the loop
        // below compares with the new numbers.
        if (layers[i] != i + 1) {
            AssignAZToControlLayers(aForm, aTableId);
            layers = columnLayers();
            break;
        }
    }
    // Children on a layer that no column has move to the last column.
    const int top = layers.isEmpty() ? 0 : layers.last();
    for (const pugi::xml_node &c : children) {
        const pugi::xml_node layerNode = controlLayerNode(c);
        bool ok = false;
        const int layer = toInt(attr(layerNode, "val"), &ok);
        // A child without a layer element, or with a layer that is no number, is left as it
        // stands. With columns on 1 to 3, a child on layer 5 goes to 3.
        if (!isColumn(c) && layerNode && ok && !layers.contains(layer))
            setAttr(layerNode, "val", QString::number(top));
    }
}

// Renumbers the layers of a table's children without gaps and keeps their order, by way of
// letters: the column layers, sorted, get A, B, C, and the letters then become 1, 2, 3. Column
// layers 2, 5, 7 become 1, 2, 3, and a child on layer 5 becomes 2 along with its column.
void AssignAZToControlLayers(pugi::xml_node aForm, int aTableId)
{
    struct TSeqAZ
    {
        int Seq = 0;
        QChar AZ;
    };
    const std::vector<pugi::xml_node> children = tableChildren(GetFormEntryNode(aForm), aTableId);
    QList<int> layers;
    for (const pugi::xml_node &c : children) {
        const int layer = toInt(attr(controlLayerNode(c), "val"));
        if (isColumn(c) && layer > 0 && !layers.contains(layer))
            layers << layer;
    }
    std::sort(layers.begin(), layers.end());
    if (layers.isEmpty())
        return;
    std::vector<TSeqAZ> rows;
    for (int i = 0; i < layers.size(); ++i)
        rows.push_back({ layers[i], QChar(u'A' + i) });
    for (const pugi::xml_node &c : children) {
        bool ok = false;
        const int layer = toInt(attr(controlLayerNode(c), "val"), &ok);
        // Layers that are no number, and those of 0 or less, belong to no column and take no part
        // in the renumbering.
        if (!ok || layer <= 0)
            continue;
        // A layer that no column has falls to the last column. With column layers 2, 5, 7 a child
        // on layer 4 gets C and ends on 3.
        QChar letter = rows.back().AZ;
        for (const TSeqAZ &row : rows) {
            if (row.Seq == layer)
                letter = row.AZ;
        }
        setAttr(controlLayerNode(c), "val", QString(letter));
    }
    for (const pugi::xml_node &c : children) {
        const QString layer = attr(controlLayerNode(c), "val");
        // Turns the letters written above back into numbers, "A" into 1 and "C" into 3. Values
        // that are not a single capital letter, such as the layers passed over above, stay as they
        // are.
        if (layer.size() == 1 && layer[0] >= u'A' && layer[0] <= u'Z')
            setAttr(controlLayerNode(c), "val", QString::number(layer[0].unicode() - u'A' + 1));
    }
}

// An orphan is a control whose ISN_FATHER matches no control id in the form. The ids are gathered
// in a pass of their own, because a parent may stand after its child.
void RemoveOrphanControls(pugi::xml_node aForm)
{
    const pugi::xml_node entry = GetFormEntryNode(aForm);
    QStringList ids;
    for (pugi::xml_node c = entry.child("Control"); c; c = c.next_sibling("Control"))
        ids << attr(c, "id");
    // Collected first and deleted afterwards: a control taken out during the walk would no longer
    // lead to its next sibling.
    std::vector<pugi::xml_node> orphans;
    for (pugi::xml_node c = entry.child("Control"); c; c = c.next_sibling("Control")) {
        const pugi::xml_attribute father = c.attribute("ISN_FATHER");
        // "0" names no parent: such a control is top-level, not an orphan.
        if (!father || toInt(QString::fromUtf8(father.value())) == 0)
            continue;
        if (!ids.contains(QString::fromUtf8(father.value())))
            orphans.push_back(c);
    }
    for (const pugi::xml_node &c : orphans)
        DeleteXmlNode(c);
}

// Replaces the ancestor's table children in the output with those of the branch that was taken.
// The copies keep the branch's parent id, which RepairMergedTableControl later points to the
// output's table. A branch form without a table brings no children, and the ancestor's are still
// removed.
void CopyTableChildrenFromSide(pugi::xml_node aForm, pugi::xml_node aBranchForm, int aBaseTableIsn)
{
    pugi::xml_node entry = GetFormEntryNode(aForm);
    if (!entry)
        return;
    // The ancestor's table: the form line names it when the merge knew it; else it is the
    // output form's table as it stands, whose children are still the ancestor's. Leaving them
    // beside the branch's copies wrote every child of the table twice.
    const int ancestorTable
        = aBaseTableIsn > 0 ? aBaseTableIsn : toInt(attr(firstTableControl(aForm), "id"));
    // Gathered before anything is copied. The branch's table may have the same id as the
    // ancestor's, and the copies would then be found as old children and deleted with them.
    std::vector<pugi::xml_node> old;
    if (ancestorTable > 0)
        old = tableChildren(entry, ancestorTable);
    const pugi::xml_node table = firstTableControl(aBranchForm);
    if (table) {
        // The branch's children go where the ancestor's stood, so that the controls after
        // them keep their place.
        for (const pugi::xml_node &c :
             tableChildren(GetFormEntryNode(aBranchForm), toInt(attr(table, "id")))) {
            // Inserting each copy before the first old child keeps the branch's order, since each
            // lands after the one before it. Without old children there is no place to go by and
            // the copies go to the end.
            if (old.empty())
                entry.append_copy(c);
            else
                entry.insert_copy_before(c, old.front());
        }
    }
    // The old children go last, because the first of them was the reference for the insertions.
    for (const pugi::xml_node &c : old)
        DeleteXmlNode(c);
}

namespace {

bool isTableLine(const Lines &aLines, std::size_t aIndex)
{
    // The bounds and the blank mark are tested before the model is read, so a blank row's form
    // item is not looked at.
    return aIndex < aLines.size() && !aLines[aIndex].BlankLine
        && IsTableControlModel(
               foundation::GetDisplayItemModelName(aLines[aIndex].FormItem()->ModelNameID));
}

bool isBlankOrMissing(const Lines &aLines, std::size_t aIndex)
{
    return aLines.empty() || aIndex >= aLines.size() || aLines[aIndex].BlankLine;
}

} // namespace

// Finds the first row where the side taken holds a table control and sets aSide to 1 for the left
// and 2 for the right. The table id comes from the form line and may be 0 when it is not known;
// CopyTableChildrenFromSide then looks it up in the output. Both results are 0 when the answer is
// false.
bool FindTakenTableControlSide(const Pointers &aPointers, const Lines &aLeft, const Lines &aRight,
                               int &aBaseTableIsn, const TMrgCommon &aFormLine, int &aSide)
{
    aSide = 0;
    aBaseTableIsn = 0;
    for (std::size_t i = 0; i < aPointers.size(); ++i) {
        const TMrgTakeLine take = aPointers[i].TakeLine;
        if ((take == tlLeft && isTableLine(aLeft, i))
            || (take == tlRight && isTableLine(aRight, i))) {
            aSide = take == tlLeft ? 1 : 2;
            aBaseTableIsn = aFormLine.Extras()->TableControl.BaseFlowISN;
            return true;
        }
    }
    return false;
}

// True when taking one side means losing the other side's table: the taken side is blank or has no
// such row where the other one shows a table control. Rows that take neither left nor right are
// passed over.
bool IsTableControlDroppedByTake(const Pointers &aPointers, const Lines &aLeft, const Lines &aRight)
{
    for (std::size_t i = 0; i < aPointers.size(); ++i) {
        const TMrgTakeLine take = aPointers[i].TakeLine;
        if (take == tlLeft && isTableLine(aRight, i) && isBlankOrMissing(aLeft, i))
            return true;
        if (take == tlRight && isTableLine(aLeft, i) && isBlankOrMissing(aRight, i))
            return true;
    }
    return false;
}

// Accepts the "TaskForms" element or a "FormEntry" directly below it. Comparing with the parent's
// first "TaskForms" rules out later elements of that name in the same task.
bool IsFirstTaskFormsNode(pugi::xml_node aFormNode)
{
    const pugi::xml_node forms = named(aFormNode, "FormEntry") ? aFormNode.parent() : aFormNode;
    return named(forms, "TaskForms") && forms.parent().child("TaskForms") == forms;
}

pugi::xml_node FindRecordMainLogicUnit(pugi::xml_node aTask)
{
    for (pugi::xml_node u = aTask.child("TaskLogic").child("LogicUnit"); u;
         u = u.next_sibling("LogicUnit")) {
        if (IsRecordMainUnit(u))
            return u;
    }
    return {};
}

namespace {

// The "_DitIndexForToolkit" child of a Select operation. The platform keeps it inside the
// operation, before "DIFF_UPDATE"; a new one goes there too (at the end without "DIFF_UPDATE").
pugi::xml_node ditIndexElement(pugi::xml_node aSelect)
{
    if (const pugi::xml_node existing = aSelect.child("_DitIndexForToolkit"))
        return existing;
    if (const pugi::xml_node before = aSelect.child("DIFF_UPDATE"))
        return aSelect.insert_child_before("_DitIndexForToolkit", before);
    return aSelect.append_child("_DitIndexForToolkit");
}

} // namespace

// Writes on the record-main unit's Select operations the position of the control that shows their
// variable, matched by FieldID. Positions start at 1 and count all controls of the form entry.
// With a label first and field 7 on the second and third control, the Select of field 7 gets 2.
void SetDitIndexForToolkit(pugi::xml_node aFormNode)
{
    if (!IsFirstTaskFormsNode(aFormNode))
        return;
    const pugi::xml_node entry = GetFormEntryNode(
        named(aFormNode, "FormEntry") ? aFormNode : aFormNode.child("FormEntry"));
    const pugi::xml_node forms = named(aFormNode, "FormEntry") ? aFormNode.parent() : aFormNode;
    const pugi::xml_node lines = FindRecordMainLogicUnit(forms.parent()).child("LogicLines");
    if (!lines)
        return;
    int number = 0;
    QSet<QString> numbered;
    for (pugi::xml_node c = entry.child("Control"); c; c = c.next_sibling("Control")) {
        // Counted before the controls without a usable field are passed over, because the number
        // is the control's place among all controls and not among those with data.
        ++number;
        const pugi::xml_node data = c.first_child().child("Data");
        const QString field = attr(data, "FieldID");
        // A control that shows a variable of another task ("Parent") says nothing of this
        // task's variable of the same number; of two controls that show one variable, the
        // platform keeps the first one's number.
        if (field.isEmpty() || !attr(data, "Parent").isEmpty() || numbered.contains(field))
            continue;
        numbered.insert(field);
        for (pugi::xml_node line = lines.child("LogicLine"); line;
             line = line.next_sibling("LogicLine")) {
            const pugi::xml_node op = line.first_child();
            if (named(op, "Select") && attr(op, "FieldID") == field)
                setAttr(ditIndexElement(op), "val", QString::number(number));
        }
    }
}

// Raises a counter in the output to the highest value found in the source, the target and the
// output itself, so that it does not fall behind either branch. With 12, 15 and 10 the output gets
// 15; text that is no number counts as 0.
void SetMaxAttributeOfSides(pugi::xml_node aSource, pugi::xml_node aTarget,
                            const QString &aAttribute, const QStringList &aPath,
                            pugi::xml_node aOutput)
{
    int highest = 0;
    bool anySide = false;
    const QByteArray name = utf8(aAttribute);
    for (const pugi::xml_node &node : { aSource, aTarget, aOutput }) {
        highest = std::max(highest, toInt(GetXMLAttributeByPath(node, aPath, aAttribute)));
        const pugi::xml_node holder = node ? FindXMLNodeByPath(node, aPath, false) : node;
        // The attribute itself is looked for because the number cannot tell a counter of 0 from a
        // missing one. One side that has it is enough, and the path is then created in the output
        // if needed.
        anySide = anySide || (holder && holder.attribute(name.constData()));
    }
    // A counter that no side keeps is not made up: the platform writes none there.
    if (anySide)
        SetXMLAttributeByPath(aOutput, aPath, aAttribute, QString::number(highest));
}

// ---- task logic tidy-up ---------------------------------------------------------------------

void MarkSQLTaskHeader(pugi::xml_node aTask)
{
    // The first line of the record-main unit tells the kind of data view. The header is marked
    // when that line's source type is "Q"; for other types an existing mark is left as it is.
    const pugi::xml_node line
        = FindRecordMainLogicUnit(aTask).child("LogicLines").child("LogicLine");
    if (attr(line.child("DATAVIEW_SRC"), "Type") == QLatin1String("Q"))
        SetXMLAttributeByPath(aTask, { QStringLiteral("Header"), QStringLiteral("SQL") },
                              QStringLiteral("val"), QStringLiteral("Y"));
}

namespace {

// Compares names and values pairwise in the order written, so the same attributes in another order
// count as different. Both lists have to end together.
bool areAttributesEqual(pugi::xml_node aA, pugi::xml_node aB)
{
    if (std::strcmp(aA.name(), aB.name()) != 0)
        return false;
    pugi::xml_attribute x = aA.first_attribute();
    pugi::xml_attribute y = aB.first_attribute();
    for (; x && y; x = x.next_attribute(), y = y.next_attribute()) {
        if (std::strcmp(x.name(), y.name()) != 0 || std::strcmp(x.value(), y.value()) != 0)
            return false;
    }
    return !x && !y;
}

// Compares the direct children of the two elements by name and attributes, position by position,
// without going deeper. Two missing elements are equal; one missing and one present are not.
bool areChildElementsEqual(const char *aName, pugi::xml_node aA, pugi::xml_node aB)
{
    const pugi::xml_node a = aA.child(aName);
    const pugi::xml_node b = aB.child(aName);
    if (!a || !b)
        return !a && !b;
    pugi::xml_node x = a.first_child();
    pugi::xml_node y = b.first_child();
    for (; x && y; x = x.next_sibling(), y = y.next_sibling()) {
        if (!areAttributesEqual(x, y))
            return false;
    }
    return !x && !y;
}

} // namespace

// Two units are duplicates when level, type, field, text and event agree. Their ids and their
// lines are not compared, so units with quite different content can match. A child missing from
// both counts as equal.
pugi::xml_node FindDuplicateLogicUnit(pugi::xml_node aTaskLogic, pugi::xml_node aUnit)
{
    for (pugi::xml_node u = aTaskLogic.child("LogicUnit"); u; u = u.next_sibling("LogicUnit")) {
        if (u == aUnit)
            continue;
        bool same = true;
        for (const char *name : { "Level", "Type", "FieldID", "TXT" })
            same = same && GetChildValAttribute(u, name) == GetChildValAttribute(aUnit, name);
        if (same && areChildElementsEqual("Event", aUnit, u))
            return u;
    }
    return {};
}

// Where the merge tool added a unit as a conflict or full copy and the task already had the same
// one, the earlier one goes and the tool's stays. Two units that the tool itself created are both
// kept.
void RemoveDuplicateLogicUnits(pugi::xml_node aTask)
{
    const pugi::xml_node logic = aTask.child("TaskLogic");
    // The units are listed before any is deleted, because a deletion would cut the walk from
    // sibling to sibling.
    std::vector<pugi::xml_node> units;
    for (pugi::xml_node u = logic.child("LogicUnit"); u; u = u.next_sibling("LogicUnit"))
        units.push_back(u);
    for (const pugi::xml_node &u : units) {
        if (!IsCreatedByMergeTool(u) || (!IsConnectedConflictNode(u) && !IsFullCopyNode(u))
            || records::IsXmlNodeRemoved(u))
            continue;
        const pugi::xml_node duplicate = FindDuplicateLogicUnit(logic, u);
        if (duplicate && !IsCreatedByMergeTool(duplicate))
            DeleteXmlNode(duplicate);
    }
}

namespace {

// The lines of the side each pointer takes: source, target, else the ancestor.
const Lines &takenLines(const TMrgPointer &aPointer, const Lines &aLeft, const Lines &aRight,
                        const Lines &aBase)
{
    return aPointer.TakeLine == tlLeft ? aLeft : aPointer.TakeLine == tlRight ? aRight : aBase;
}

// Moves the children named aName whose "id" is listed, in list order, before aBefore (to the
// end of aParent without one).
void moveInOrder(pugi::xml_node aParent, const char *aName, const QStringList &aIds,
                 pugi::xml_node aBefore)
{
    for (const QString &id : aIds) {
        for (pugi::xml_node c = aParent.child(aName); c; c = c.next_sibling(aName)) {
            if (attr(c, "id") != id)
                continue;
            // The listed children gather at the target in list order and the unlisted ones stay
            // ahead of them. Children 5, 3, 4, 9 with the list 3, 4, 5 and no aBefore become 9, 3,
            // 4, 5. The inner loop has to end after the move, as the child now has other siblings.
            if (aBefore)
                aParent.insert_move_before(c, aBefore);
            else
                aParent.append_move(c);
            break;
        }
    }
}

} // namespace

// Puts the logic units in the order of the merged lines, whose header rows carry the unit's id as
// FlowISN. Row i of a side belongs to pointer i, and rows beyond the end of the side taken are
// skipped.
void ReorderLogicUnits(const Lines &aLeft, const Lines &aRight, const Lines &aBase,
                       const Pointers &aPointers, pugi::xml_node aTask)
{
    const pugi::xml_node logic = aTask.child("TaskLogic");
    if (aPointers.empty() || !logic)
        return;
    QStringList merged;
    for (std::size_t i = 0; i < aPointers.size(); ++i) {
        const TMrgCommon *line = lineAt(takenLines(aPointers[i], aLeft, aRight, aBase), int(i));
        if (line && line->Logic()->LogicUnitHeader)
            merged << QString::number(line->FlowISN);
    }
    QStringList present;
    for (pugi::xml_node u = logic.child("LogicUnit"); u; u = u.next_sibling("LogicUnit")) {
        if (!IsRecordMainUnit(u))
            present << attr(u, "id");
    }
    // The order is applied only when there are as many header rows as units other than the
    // record-main one. With different counts the two lists do not describe the same units, and the
    // task keeps its order.
    if (merged.size() == present.size())
        moveInOrder(logic, "LogicUnit", merged, {});
}

void ReorderLogicUnits(int aRow, pugi::xml_node aTask)
{
    // The stored arrays are read where they are, not copied.
    const auto side
        = [&](TMrgSide aSide) { return merge::GetMrgSectionData(aRow, sLogic, aSide, 0, sNA); };
    const records::MrgLines left = side(msLeft);
    const records::MrgLines right = side(msRight);
    const records::MrgLines base = side(msBase);
    const records::MrgPointers pointers = merge::GetMrgResultPointers(aRow, 0, sLogic);
    ReorderLogicUnits(left.rows(), right.rows(), base.rows(), pointers.rows(), aTask);
}

// Numbers the units with ids above 2 from 3 upwards in document order and leaves lower ids alone:
// 1, 2, 9, 5 becomes 1, 2, 3, 4. An id that is no number ends the run with false, and the units
// before it then already have their new ids.
bool RenumberLogicUnitIds(pugi::xml_node aTask, QString *aError)
{
    const pugi::xml_node logic = aTask.child("TaskLogic");
    if (!logic) {
        if (aError)
            *aError = QStringLiteral("TaskLogic not found!");
        return false;
    }
    int next = 3;
    for (pugi::xml_node u = logic.child("LogicUnit"); u; u = u.next_sibling("LogicUnit")) {
        bool ok = false;
        const QString idText = attr(u, "id");
        const int id = idText.trimmed().toInt(&ok);
        if (!ok) {
            if (aError)
                *aError = QStringLiteral("'%1' is not a valid integer value").arg(idText);
            return false;
        }
        if (id > 2)
            setAttr(u, "id", QString::number(next++));
    }
    return true;
}

// Sets an attribute below the operation of each line, which is the line's first child. The path
// starts at that operation and is created where missing. Exceptions are operation names, compared
// without regard to case.
void SetAttributeOnLogicLines(pugi::xml_node aLines, const QStringList &aPath, const QString &aName,
                              const QStringList &aExceptions, const QString &aValue)
{
    const pugi::xml_node lines = named(aLines, "LogicUnit") ? aLines.child("LogicLines") : aLines;
    for (pugi::xml_node line = lines.child("LogicLine"); line;
         line = line.next_sibling("LogicLine")) {
        const pugi::xml_node op = line.first_child();
        if (!op || aExceptions.contains(QString::fromUtf8(op.name()), Qt::CaseInsensitive))
            continue;
        SetXMLAttributeByPath(op, aPath, aName, aValue);
    }
}

// Carries a unit's disabled mark down to its lines, with remarks left out. It works in this one
// direction: lines of a unit that is not disabled are not touched.
void PropagateDisabledLogicUnits(pugi::xml_node aTask)
{
    for (pugi::xml_node u = aTask.child("TaskLogic").child("LogicUnit"); u;
         u = u.next_sibling("LogicUnit")) {
        if (GetChildValAttribute(u, "Disabled") == QLatin1String("1") && u.child("LogicLines"))
            SetAttributeOnLogicLines(u.child("LogicLines"), { QStringLiteral("Disabled") },
                                     QStringLiteral("val"), { QStringLiteral("Remark") },
                                     QStringLiteral("1"));
    }
}

// Puts the task's events in the order of the merged rows, blank ones left out. Unlike
// ReorderLogicUnits it does not ask for equal counts: ids without an event in the output are
// simply passed over when moving.
void ReorderTaskEvents(const Lines &aLeft, const Lines &aRight, const Lines &aBase,
                       const Pointers &aPointers, pugi::xml_node aTask)
{
    if (aPointers.empty() || !aTask)
        return;
    QStringList merged;
    for (std::size_t i = 0; i < aPointers.size(); ++i) {
        const TMrgCommon *line = lineAt(takenLines(aPointers[i], aLeft, aRight, aBase), int(i));
        if (line && !line->BlankLine)
            merged << QString::number(line->FlowISN);
    }
    QStringList present;
    for (pugi::xml_node e = aTask.child("EVNT"); e; e = e.next_sibling("EVNT"))
        present << attr(e, "id");
    // The order differs when some merged id is not at its own position in the output. Further
    // events at the end do not count, so merged 1, 2 against present 1, 2, 3 moves nothing, while
    // 2, 1 does.
    bool differs = false;
    for (int i = 0; i < merged.size(); ++i)
        differs = differs || i >= present.size() || merged[i] != present[i];
    if (differs)
        moveInOrder(aTask, "EVNT", merged, FindTaskChild(aTask));
}

void ReorderTaskEvents(int aRow, pugi::xml_node aTask)
{
    // The stored arrays are read where they are, not copied.
    const auto side
        = [&](TMrgSide aSide) { return merge::GetMrgSectionData(aRow, sEvents, aSide, 0, sNA); };
    const records::MrgLines left = side(msLeft);
    const records::MrgLines right = side(msRight);
    const records::MrgLines base = side(msBase);
    const records::MrgPointers pointers = merge::GetMrgResultPointers(aRow, 0, sEvents);
    ReorderTaskEvents(left.rows(), right.rows(), base.rows(), pointers.rows(), aTask);
}

namespace {

std::ptrdiff_t logicLineCount(pugi::xml_node aLines)
{
    return std::distance(aLines.children("LogicLine").begin(), aLines.children("LogicLine").end());
}

// The logic units' line lists of the input tasks, each with its number of lines. The output's
// own task is no input: a task updated in place is the ancestor's element itself, and lines
// that a branch grew would always stand as in it and keep the ancestor's counts. Gathered once
// for a task: every unit of the output is looked for among all the inputs' units, and counting
// their lines again for each made a task of many units cost the square of their number.
class InputUnitLines
{
public:
    InputUnitLines(pugi::xml_node aOutputTask, const std::vector<pugi::xml_node> &aInputTasks)
    {
        for (const pugi::xml_node task : aInputTasks) {
            if (task == aOutputTask)
                continue;
            for (pugi::xml_node u = task.child("TaskLogic").child("LogicUnit"); u;
                 u = u.next_sibling("LogicUnit"))
                if (const pugi::xml_node lines = u.child("LogicLines"))
                    m_lists.push_back({ lines, logicLineCount(lines) });
        }
    }

    // Whether one of the input tasks has a logic unit whose lines are aLines, element for
    // element.
    bool holds(pugi::xml_node aLines) const
    {
        if (!aLines)
            return false;
        const std::ptrdiff_t count = logicLineCount(aLines);
        // The counts are compared first because they are cheap and rule out most lists before the
        // full comparison of content.
        return std::any_of(m_lists.begin(), m_lists.end(), [&](const List &aList) {
            return aList.Count == count && model::SameXmlContent(aList.Lines, aLines);
        });
    }

private:
    struct List
    {
        pugi::xml_node Lines;
        std::ptrdiff_t Count = 0;
    };
    std::vector<List> m_lists;
};

} // namespace

// Fills in each link's view numbers by counting the Selects of the record-main unit: VIEWS is the
// number inside the link, VIEW the position of the first of them among all. Select, LNK, Select,
// Select, END_LINK gives VIEWS 2 and VIEW 2. A unit whose lines equal those of an input keeps the
// values it came with.
void SetLinkViewAttributes(pugi::xml_node aTask, const std::vector<pugi::xml_node> &aInputTasks)
{
    const pugi::xml_node lines = FindRecordMainLogicUnit(aTask).child("LogicLines");
    if (lines && InputUnitLines(aTask, aInputTasks).holds(lines))
        return;
    pugi::xml_node link;
    int selects = 0;
    int inLink = 0;
    int firstSelect = 0;
    for (pugi::xml_node line = lines.child("LogicLine"); line;
         line = line.next_sibling("LogicLine")) {
        for (pugi::xml_node e = line.first_child(); e; e = e.next_sibling()) {
            if (named(e, "LNK")) {
                link = e;
                inLink = 0;
            } else if (named(e, "Select")) {
                ++selects;
                if (link) {
                    ++inLink;
                    if (firstSelect == 0)
                        firstSelect = selects;
                }
            } else if (named(e, "END_LINK") && link) {
                // A link read from an input keeps the platform's own sort type, which is not
                // always its end's number: rewriting it put a value in no input.
                if (!link.attribute("SortType"))
                    setAttr(link, "SortType", QString::number(toInt(attr(e, "FlowIsn"))));
                setAttr(link, "VIEWS", QString::number(inLink));
                setAttr(link, "VIEW", QString::number(firstSelect));
                // Ends the link, so Selects after END_LINK still raise the overall position but
                // belong to no link until the next LNK.
                link = {};
                inLink = 0;
                firstSelect = 0;
            }
        }
    }
}

// Links the parts of each block to their ends by FlowIsn. EndBlockSegment names the next segment
// or, for the last one, the block's end; EndBlock names the end for all segments. With an opening
// BLOCK 10, a second segment 14 and END_BLK 20, 10 gets 14 and 20, and 14 gets 20 twice. Units
// whose lines equal an input's are left as they are.
void SetEndBlockAttributes(pugi::xml_node aTask, const std::vector<pugi::xml_node> &aInputTasks)
{
    const InputUnitLines inputs(aTask, aInputTasks);
    for (pugi::xml_node u = aTask.child("TaskLogic").child("LogicUnit"); u;
         u = u.next_sibling("LogicUnit")) {
        if (inputs.holds(u.child("LogicLines")))
            continue;
        // One entry per open block level, each the segments of that block so far. The stack
        // grows with the nesting: a fixed size would lose the ends of deep or long blocks.
        std::vector<std::vector<pugi::xml_node>> levels;
        for (pugi::xml_node line = u.child("LogicLines").child("LogicLine"); line;
             line = line.next_sibling("LogicLine")) {
            for (pugi::xml_node e = line.first_child(); e; e = e.next_sibling()) {
                if (named(e, "BLOCK")) {
                    const QString type = attr(e, "Type");
                    // These two types open a block and a new level. Any other type continues the
                    // innermost open block: it closes the previous segment and becomes the last
                    // one. Without an open block it is ignored, as is a stray END_BLK.
                    if (type == QLatin1String("I") || type == QLatin1String("L")) {
                        levels.emplace_back().push_back(e);
                    } else if (!levels.empty()) {
                        setAttr(levels.back().back(), "EndBlockSegment", attr(e, "FlowIsn"));
                        levels.back().push_back(e);
                    }
                } else if (named(e, "END_BLK") && !levels.empty()) {
                    const QString end = QString::number(toInt(attr(e, "FlowIsn")));
                    setAttr(levels.back().back(), "EndBlockSegment", end);
                    for (const pugi::xml_node &segment : levels.back())
                        setAttr(segment, "EndBlock", end);
                    // Back to the enclosing block, whose own segments wait on the level below for
                    // their end.
                    levels.pop_back();
                }
            }
        }
    }
}

// ---- merge comment --------------------------------------------------------------------------

void AddTakenTask(QList<TTakenTask> &aTasks, const QString &aTaskName, const QString &aReason,
                  const QString &aBranchInfo)
{
    aTasks.push_back({ aTaskName, aReason, aBranchInfo });
}

QString TakenTaskBranchInfo(TMrgTakeLine aTake)
{
    // Any value other than the two branches, so also a line with no side chosen, is reported as
    // taken from the original.
    switch (aTake) {
    case tlLeft:
        return foundation::TranslateUIText(QStringLiteral("Source branch task merged"));
    case tlRight:
        return foundation::TranslateUIText(QStringLiteral("Target branch task merged"));
    default:
        return foundation::TranslateUIText(QStringLiteral("Original branch task merged"));
    }
}

// Builds a heading line with the date and then one line for each task, each ended by CR and LF.
QString BuildMergeCommentText(const QList<TTakenTask> &aTasks, const QDate &aDate)
{
    QString text = text::GetCurrentDateText(aDate) + QStringLiteral(" - ")
        + foundation::TranslateUIText(QStringLiteral("Merge tool")) + QStringLiteral("\r\n");
    for (const TTakenTask &task : aTasks) {
        QString reason = task.Reason;
        // A colon follows the reason, so one full stop at its end is dropped: "Changed." for the
        // task "Orders" begins the line with "Changed: Orders - ".
        if (reason.endsWith(u'.'))
            reason.chop(1);
        text += reason + QStringLiteral(": ") + task.TaskName + QStringLiteral(" - ")
            + task.BranchInfo + QStringLiteral("\r\n");
    }
    return text;
}

} // namespace output
