/*
 * Derives again the parts of a task element that follow from its logic: the VarRangeInfo list, the
 * parameter attributes with their count, and the column list without unused columns. These read
 * the Select elements through one shared walk, forEachSelect, and then edit the task in place. The
 * basis functions put what a rebuild reads from those Selects into a text that can be compared
 * without changing the task. Parameter attributes are copied from nodes held by the model's
 * source, ancestor and target sides, so those must be loaded before the overload taking ids is
 * called.
 */
#include "output/task_rebuild.h"

#include "model/index_accessors.h"
#include "model/project_store.h"
#include "model/xml_read.h"
#include "output/xml_access.h"
#include "records/project_slots.h"

#include <QSet>

#include <algorithm>
#include <cstring>

#include <vector>

namespace output {

using model::AttrInt;
using model::AttrText;
using model::TextToIntOrZero;

namespace {

// Visits every Select of the task's logic by nested walks over children by name: each
// "TaskLogic" (only the first with aFirstLogicOnly), each "LogicUnit" (those aUnitFilter
// accepts), each "LogicLines", each "LogicLine", each "Select".
template<typename Filter, typename Visit>
void forEachSelect(pugi::xml_node aTask, bool aFirstLogicOnly, Filter &&aUnitFilter, Visit &&aVisit)
{
    for (pugi::xml_node logic = aTask.child("TaskLogic"); logic;
         logic = logic.next_sibling("TaskLogic")) {
        for (pugi::xml_node unit = logic.child("LogicUnit"); unit;
             unit = unit.next_sibling("LogicUnit")) {
            if (!aUnitFilter(unit))
                continue;
            for (pugi::xml_node lines = unit.child("LogicLines"); lines;
                 lines = lines.next_sibling("LogicLines")) {
                for (pugi::xml_node line = lines.child("LogicLine"); line;
                     line = line.next_sibling("LogicLine")) {
                    for (pugi::xml_node select = line.child("Select"); select;
                         select = select.next_sibling("Select"))
                        aVisit(select);
                }
            }
        }
        // Stops after the first TaskLogic even when the filter accepted none of its units.
        if (aFirstLogicOnly)
            break;
    }
}

bool anyUnit(pugi::xml_node)
{
    return true;
}

// Each child() of a null pugixml handle gives a null handle, so a missing step on the path ends in
// a null node and creates nothing.
pugi::xml_node parametersNode(pugi::xml_node aTask)
{
    return aTask.child("Header").child("ReturnValue").child("ParametersAttributes");
}

} // namespace

void DeleteVarRangeInfo(pugi::xml_node aTask)
{
    // Gathered first, since a deleted node can no longer be asked for its next sibling.
    std::vector<pugi::xml_node> doomed;
    for (pugi::xml_node c = aTask.child("VarRangeInfo"); c; c = c.next_sibling("VarRangeInfo"))
        doomed.push_back(c);
    for (const pugi::xml_node &c : doomed)
        DeleteXmlNode(c);
}

// Replaces all VarRangeInfo children by new ones in the order of the Selects and their Ranges. A
// null task is left alone; a task without ranges ends up with none.
void RebuildVarRangeInfo(pugi::xml_node aTask)
{
    if (!aTask)
        return;
    DeleteVarRangeInfo(aTask);
    // New entries go before the first nested Task, each after the one added before it, so their
    // ids rise in document order. Without a nested Task they are appended at the end.
    const pugi::xml_node reference = aTask.child("Task");
    // One numbering runs through all modes. Ranges 3 to 3, then 1 to 4, give E with id 1, F with
    // id 2 and T with id 3.
    int counter = 1;
    auto add = [&](const char *aMode, const pugi::xml_node &aSelect) {
        pugi::xml_node info = reference ? aTask.insert_child_before("VarRangeInfo", reference)
                                        : aTask.append_child("VarRangeInfo");
        info.append_attribute("Mode") = aMode;
        info.append_attribute("VarRangeVeeIsn") = aSelect.attribute("FieldID").value();
        info.append_attribute("id") = QByteArray::number(counter).constData();
        ++counter;
    };
    forEachSelect(aTask, false, anyUnit, [&](pugi::xml_node aSelect) {
        for (pugi::xml_node range = aSelect.child("Range"); range;
             range = range.next_sibling("Range")) {
            const QString min = AttrText(range, "MIN");
            const QString max = AttrText(range, "MAX");
            // Equal bounds make a single E entry only when they read as a positive number. Bounds
            // "0" and "0" go on to give both F and T, and two empty bounds give nothing.
            if (min == max && TextToIntOrZero(min) > 0) {
                add("E", aSelect);
                continue;
            }
            if (!min.isEmpty())
                add("F", aSelect);
            if (!max.isEmpty())
                add("T", aSelect);
        }
    });
}

namespace {

// Adds one Select as its FieldID, its children's attributes and a closing semicolon. Field 7 with
// one Range of MIN 3 and no MAX gives "7 MIN=3 -;". The dash keeps a missing attribute apart from
// an empty one, which is written as " MAX=".
void appendSelectBasis(std::string &aText, pugi::xml_node aSelect, const char *aChild,
                       std::initializer_list<const char *> aAttributes)
{
    aText += aSelect.attribute("FieldID").value();
    for (pugi::xml_node c = aSelect.child(aChild); c; c = c.next_sibling(aChild))
        for (const char *name : aAttributes) {
            const pugi::xml_attribute a = c.attribute(name);
            aText += a ? std::string(" ") + name + "=" + a.value() : std::string(" -");
        }
    aText += ';';
}

} // namespace

// Covers what RebuildVarRangeInfo reads, in the same walk: a change to the attributes or units
// used there must be made here too, or equal texts would no longer mean equal entries.
std::string VarRangeBasisOf(pugi::xml_node aTask)
{
    std::string text;
    forEachSelect(aTask, false, anyUnit, [&](pugi::xml_node aSelect) {
        appendSelectBasis(text, aSelect, "Range", { "MIN", "MAX" });
    });
    return text;
}

// Uses the same unit filter as RebuildTaskParameters. It tells which fields are parameters, not
// what the attribute nodes found for them hold.
std::string ParameterBasisOf(pugi::xml_node aTask)
{
    std::string text;
    forEachSelect(aTask, false, IsRecordMainUnit, [&](pugi::xml_node aSelect) {
        appendSelectBasis(text, aSelect, "IsParameter", { "val" });
    });
    return text;
}

namespace {

// The ids of the task's columns, sorted: each column of the output is looked for among a
// branch's, and going through the branch's list for each made a task of many columns cost the
// square of their number.
std::vector<int> columnIdsOf(pugi::xml_node aTask)
{
    std::vector<int> ids;
    const pugi::xml_node columns = aTask.child("Resource").child("Columns");
    for (pugi::xml_node column = columns.child("Column"); column;
         column = column.next_sibling("Column"))
        ids.push_back(AttrInt(column, "id"));
    // RemoveUnusedColumns searches this list with binary_search, which needs it sorted.
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace

void RemoveUnusedColumns(pugi::xml_node aTask, pugi::xml_node aSourceTask,
                         pugi::xml_node aTargetTask)
{
    const pugi::xml_node resource = aTask.child("Resource");
    if (!resource)
        return;
    // Without logic no column would count as used, and the deletion below would take columns for
    // want of evidence. A task without Resource has already returned and does not throw.
    if (!aTask.child("TaskLogic"))
        throw WriteError("TaskLogic not found!");
    // Found only: a task without a column list has nothing to remove, and gets no empty one.
    const pugi::xml_node columns = resource.child("Columns");
    if (!columns)
        return;
    QSet<int> used;
    forEachSelect(aTask, true, anyUnit, [&](pugi::xml_node aSelect) {
        const pugi::xml_node type = aSelect.child("Type");
        const pugi::xml_node column = aSelect.child("Column");
        if (type && column && std::strcmp(type.attribute("val").value(), "V") == 0)
            used.insert(AttrInt(column, "val"));
    });
    // A virtual's "Column" names its column by the column's place in the list (sources without
    // ISN references) or by the column's id (sources with them): a column named either way
    // is in use. Comparing with the id alone would drop the used columns of every task whose
    // ids have gaps.
    std::vector<pugi::xml_node> unused;
    // With either branch task missing, no column is kept for being in both.
    const bool bothBranches = aSourceTask && aTargetTask;
    const std::vector<int> sourceIds = bothBranches ? columnIdsOf(aSourceTask) : std::vector<int>();
    const std::vector<int> targetIds = bothBranches ? columnIdsOf(aTargetTask) : std::vector<int>();
    const auto holds = [](const std::vector<int> &aIds, int aId) {
        return std::binary_search(aIds.begin(), aIds.end(), aId);
    };
    int position = 0;
    for (pugi::xml_node column = columns.child("Column"); column;
         column = column.next_sibling("Column")) {
        // Places count from 1 over every Column, kept or not; deleting only after the loop leaves
        // the list whole meanwhile.
        ++position;
        const int id = AttrInt(column, "id");
        const bool keptByBoth = bothBranches && holds(sourceIds, id) && holds(targetIds, id);
        // With ids 1, 2 and 5, a virtual naming 3 keeps id 5 by its place, and one naming 5 keeps
        // it by its id. Ids 1 and 2 then go unless both branches have them. A column without a
        // positive id stays.
        if (id > 0 && !used.contains(id) && !used.contains(position) && !keptByBoth)
            unused.push_back(column);
    }
    for (const pugi::xml_node &column : unused)
        DeleteXmlNode(column);
}

int CountParameterAttributes(pugi::xml_node aTask)
{
    int count = 0;
    const pugi::xml_node params = parametersNode(aTask);
    for (pugi::xml_node attr = params.child("Attr"); attr; attr = attr.next_sibling("Attr"))
        ++count;
    return count;
}

// Removes from the front, and just what there is when aCount exceeds the list.
void DeleteFirstParameterAttributes(pugi::xml_node aTask, int aCount)
{
    std::vector<pugi::xml_node> doomed;
    const pugi::xml_node params = parametersNode(aTask);
    for (pugi::xml_node attr = params.child("Attr"); attr && int(doomed.size()) < aCount;
         attr = attr.next_sibling("Attr"))
        doomed.push_back(attr);
    for (const pugi::xml_node &attr : doomed)
        DeleteXmlNode(attr);
}

// Takes the first match, looking in the source branch, then the ancestor, then the target branch.
// The node returned still belongs to that side, so it is to be copied, not moved.
pugi::xml_node FindConnectedParameterAttrNode(int aProgramId, int aSourceTaskId, int aTargetTaskId,
                                              int aAncestorTaskId, int aFieldId)
{
    const std::pair<int, int> sides[] = { { records::kSourceBranchSlot, aSourceTaskId },
                                          { records::kAncestorSlot, aAncestorTaskId },
                                          { records::kTargetBranchSlot, aTargetTaskId } };
    for (const auto &[slot, task] : sides) {
        const model::TComp_Data *side = model::sideData(slot);
        if (!side)
            continue;
        const model::IndexRange range
            = model::GetOperationsSelectIndexRange_Comps(slot, aProgramId, task);
        // Stop is inclusive; the start is raised to 0 and the loop ends at the table's end, so a
        // range reaching outside the table reads nothing beyond it.
        for (int i = std::max(range.Start, 0); i <= range.Stop; ++i) {
            if (std::size_t(i) >= side->Operations_Select.size())
                break;
            const records::TOperation_Select &select = side->Operations_Select[std::size_t(i)];
            // A matching row without an attribute node does not end the search: a later row or
            // side may have one.
            if (select.IS_Prm == u'Y' && select.v10_Field_ID == aFieldId
                && select.ConnectedParameterAttrNode)
                return select.ConnectedParameterAttrNode;
        }
    }
    return {};
}

// Appends the new attributes behind the old ones, then removes the old ones from the front. With 2
// old and 3 new the list briefly holds 5, and the first 2 go.
void RebuildTaskParameters(pugi::xml_node aTask, const ParameterAttrLookup &aLookup)
{
    if (!aTask)
        return;
    const QStringList paramsPath { QStringLiteral("Header"), QStringLiteral("ReturnValue"),
                                   QStringLiteral("ParametersAttributes") };
    // Must be counted before the first copy is appended, or the removal at the end would take new
    // attributes too.
    const int old = CountParameterAttributes(aTask);
    int written = 0;
    pugi::xml_node params;
    forEachSelect(aTask, false, IsRecordMainUnit, [&](pugi::xml_node aSelect) {
        for (pugi::xml_node isParameter = aSelect.child("IsParameter"); isParameter;
             isParameter = isParameter.next_sibling("IsParameter")) {
            if (std::strcmp(isParameter.attribute("val").value(), "Y") != 0)
                continue;
            // Created at the first parameter, so a task without parameters gets no container from
            // here.
            if (!params)
                params = FindOrCreateShortPath(aTask, paramsPath, true);
            const pugi::xml_node attr
                = aLookup ? aLookup(AttrInt(aSelect, "FieldID")) : pugi::xml_node();
            // Counts copies made, not parameters met: a field whose lookup finds nothing adds no
            // attribute and does not raise TSK_PARAMS.
            if (attr && params.append_copy(attr))
                ++written;
        }
    });
    // The count says how many attribute elements the task now has; a task without any has
    // no count, as the platform writes it.
    const QStringList countPath { QStringLiteral("Header"), QStringLiteral("ReturnValue"),
                                  QStringLiteral("TSK_PARAMS") };
    if (written > 0) {
        pugi::xml_node count = FindOrCreateShortPath(aTask, countPath, true, params);
        pugi::xml_attribute val = count.attribute("val");
        if (!val)
            val = count.append_attribute("val");
        val.set_value(QByteArray::number(written).constData());
    } else {
        DeleteXMLNodeByPath(aTask, countPath);
    }
    if (old > 0)
        DeleteFirstParameterAttributes(aTask, old);
}

// Capturing the ids by reference is enough, as the lookup is called only while this call runs.
void RebuildTaskParameters(pugi::xml_node aTask, int aProgramId, int aSourceTaskId,
                           int aTargetTaskId, int aAncestorTaskId)
{
    RebuildTaskParameters(aTask, [&](int aFieldId) {
        return FindConnectedParameterAttrNode(aProgramId, aSourceTaskId, aTargetTaskId,
                                              aAncestorTaskId, aFieldId);
    });
}

} // namespace output
