// The shared lookups of the missing-references check, the per-task index of referred rows and
// the missing items of a task row, each a group for the searches to fill.
#include "output/missing_reference_search.h"

#include "merge/merge_lines.h"
#include "merge/merge_store.h"
#include "model/index_accessors.h"
#include "model/project_store.h"
#include "output/output_state.h"

#include <QSet>

#include <algorithm>
#include <sstream>

namespace output::missing_reference_search {

using records::MrgLines;
using records::TMrgCommon;
using records::TSection;

int currentProgram()
{
    return outputState().ProgramIndex;
}

const model::TComp_Data *dataOf(int aSlot)
{
    return model::sideData(aSlot);
}

// Returns null for a row outside the task list. The pointer leads into the list held by the output
// state, so it must not be kept across a change of that list.
const TMrgCommon *taskRow(int aRow)
{
    const MrgLines &list = outputState().TaskList;
    if (aRow < 0 || aRow >= int(list.size()))
        return nullptr;
    return &list[std::size_t(aRow)];
}

// The task of a task row in a side's data.
int taskIdOnSlot(int aRow, int aSlot)
{
    // A row that does not exist and a slot that is no side both give 0, so callers need no check
    // of their own before using the number as a key.
    const TMrgCommon *row = taskRow(aRow);
    if (row == nullptr)
        return 0;
    switch (aSlot) {
    case kSourceSlot:
        return row->TaskSides()->Task_ID_Left;
    case kTargetSlot:
        return row->TaskSides()->Task_ID_Right;
    case kAncestorSlot:
        return row->TaskSides()->Task_ID_Base;
    default:
        return 0;
    }
}

int slotOfLine(const TMrgCommon &aLine)
{
    return merge::MrgSideToProjectIdx(aLine.TakeLine);
}

MrgLines resultLines(int aRow, TSection aSection)
{
    return merge::GetMrgSectionData(aRow, aSection, records::msResult, 0, records::sNA);
}

QString xmlText(pugi::xml_node aNode)
{
    std::ostringstream out;
    // Raw format writes the node without added indentation or line breaks, so the text depends on
    // the node's content and not on its depth.
    aNode.print(out, "", pugi::format_raw);
    return QString::fromStdString(out.str());
}

// Collects the positions of one task's rows under the key that aKey makes. Rows are visited in
// ascending order, so each list keeps the order of the table.
template<typename T, typename Key>
void TaskRowsCache::index(const std::vector<T> &aRows, model::IndexRange aRange, int aProgram,
                          int aTask, QHash<qint64, QList<int>> &aOut, Key aKey)
{
    // The end is held inside the table: Stop 10 with 8 rows gives 7, and an empty table gives -1,
    // so the loop does not start. The size is made signed before 1 is taken off, as an unsigned 0
    // would wrap round.
    const int last = std::min<long long>(aRange.Stop, (long long)aRows.size() - 1);
    for (int i = std::max(aRange.Start, 0); i <= last; ++i) {
        const T &r = aRows[std::size_t(i)];
        // The range only narrows the walk. Program and task are still compared, so a row of
        // another task inside the range is not taken in.
        if (r.Program_ID == aProgram && r.Task_ID == aTask)
            aOut[aKey(r)].append(i);
    }
}

TaskRows TaskRowsCache::build(int aSlot, int aTask)
{
    TaskRows rows;
    const model::TComp_Data *data = dataOf(aSlot);
    // Without data for the slot the index stays empty, and listAt then answers each lookup with an
    // empty list.
    if (data == nullptr)
        return rows;
    const int p = currentProgram();
    // This key of unit and operation is shared by the three argument tables, and searchLogic
    // builds the same one to read them.
    const auto unitOp = [](const auto &r) { return pairKey(r.Break_ID, r.Operation_ID); };
    index(data->Operations_Call_Task_Arguments,
          model::GetOperationsCallTaskArgumentsIndexRange_Comps(aSlot, p, aTask), p, aTask,
          rows.callArgs, unitOp);
    index(data->Operations_Raise_Event_Args,
          model::GetOperationsRaiseEventArgsIndexRange_Comps(aSlot, p, aTask), p, aTask,
          rows.raiseArgs, unitOp);
    index(data->Operations_Invoke_Arguments,
          model::GetOperationsInvokeArgumentsIndexRange_Comps(aSlot, p, aTask), p, aTask,
          rows.invokeArgs, unitOp);
    // index fills hashes with 64-bit keys, while handlers is looked up by a plain int, so the
    // lists are gathered here first and then carried over.
    QHash<qint64, QList<int>> handlers;
    index(data->Event_Handlers, model::GetEventHandlersIndexRange_Comps(aSlot, p, aTask), p, aTask,
          handlers, [](const model::TEvent_Handler &h) { return qint64(h.Break_ID); });
    for (auto it = handlers.cbegin(); it != handlers.cend(); ++it)
        rows.handlers.insert(int(it.key()), it.value());
    index(data->Display_Item_Properties,
          model::GetDisplayItemPropertiesIndexRange_Comps(aSlot, p, aTask), p, aTask,
          rows.itemProperties,
          [](const model::TDisplay_Item_Property &r) { return pairKey(r.Display_ID, r.Item_ID); });
    // Controls take the same detour as the handlers, ending up keyed by the form's Display_ID.
    QHash<qint64, QList<int>> controls;
    index(data->Display_Items, model::GetDisplayItemsIndexRange_Comps(aSlot, p, aTask), p, aTask,
          controls, [](const model::TDisplay_Item &r) { return qint64(r.Display_ID); });
    for (auto it = controls.cbegin(); it != controls.cend(); ++it)
        rows.controls.insert(int(it.key()), it.value());
    return rows;
}

// A reference is returned, so a miss needs a list that outlives the call: the static empty one. A
// hit refers into aHash and holds only while that hash is unchanged.
const QList<int> &listAt(const QHash<qint64, QList<int>> &aHash, qint64 aKey)
{
    static const QList<int> kNone;
    const auto it = aHash.constFind(aKey);
    return it == aHash.cend() ? kNone : it.value();
}

const QList<int> &listAt(const QHash<int, QList<int>> &aHash, int aKey)
{
    static const QList<int> kNone;
    const auto it = aHash.constFind(aKey);
    return it == aHash.cend() ? kNone : it.value();
}

// aCount grows by groups, not by uses: an item with three newly added uses raises it by 1, one
// with none leaves it alone. The count is added to what the caller passed in.
bool recordGroups(QList<Group> &aGroups, int &aCount)
{
    bool found = false;
    for (Group &g : aGroups) {
        bool added = false;
        for (const TMissingReference &use : g.uses)
            added = AddMissingReference(use) || added;
        if (added) {
            ++aCount;
            found = true;
        }
    }
    return found;
}

// ---- the missing items of one task row --------------------------------------------------------

namespace {

// The side a filler's lost item is read from: for a Result taking the source's filler, the
// target's line, and the other way round; the ancestor's for the ancestor's filler.
struct LostSide
{
    records::TMrgSide side = records::msNone;
    // Slot 0 means that there is no side to read from; both searches for missing items skip such a
    // line.
    int slot = 0;
};

LostSide lostSideOf(records::TMrgTakeLine aTake)
{
    switch (aTake) {
    case records::tlLeft:
        return { records::msRight, kTargetSlot };
    case records::tlRight:
        return { records::msLeft, kSourceSlot };
    case records::tlBase:
        return { records::msBase, kAncestorSlot };
    default:
        return {};
    }
}

int taskIsnOnSide(const TMrgCommon &aRow, records::TMrgSide aSide)
{
    switch (aSide) {
    case records::msLeft:
        return aRow.TaskSides()->Task_ISN_Left;
    case records::msRight:
        return aRow.TaskSides()->Task_ISN_Right;
    case records::msBase:
        return aRow.TaskSides()->Task_ISN_Base;
    default:
        return 0;
    }
}

} // namespace

// An expression is missing when a blank Result line stands where the other side has one, and its
// ISN appears nowhere else in the Result.
QList<Group> missingExpressionsOf(int aRow)
{
    const MrgLines result = resultLines(aRow, records::sExpressions);
    QSet<int> kept;
    // All ISNs of the Result are gathered first, so an expression that merely stands on another
    // line is not taken for a lost one.
    for (const TMrgCommon &l : result)
        kept.insert(l.FlowISN);
    QList<Group> groups;
    QSet<qint64> seen;
    for (int i = 0; i < int(result.size()); ++i) {
        const TMrgCommon &line = result[std::size_t(i)];
        const LostSide lost = lostSideOf(line.TakeLine);
        if (!line.BlankLine || lost.slot == 0)
            continue;
        // The lists are matched by row: line i of the side belongs to line i of the Result. A
        // shorter side list has nothing to offer for that line.
        const MrgLines other
            = merge::GetMrgSectionData(aRow, records::sExpressions, lost.side, 0, records::sNA);
        if (i >= int(other.size()))
            continue;
        const int isn = other[std::size_t(i)].FlowISN;
        // A second filler losing the same item finds nothing new: it is searched once.
        if (isn <= 0 || kept.contains(isn) || seen.contains(pairKey(isn, lost.slot)))
            continue;
        // The slot is part of the key, so ISN 7 lost on both source and target makes two groups,
        // while two fillers for the same side make one.
        seen.insert(pairKey(isn, lost.slot));
        Group g;
        g.isn = isn;
        g.slot = lost.slot;
        groups.append(g);
    }
    return groups;
}

// Works like missingExpressionsOf, but compares FieldID and also needs the task row, which
// supplies the parent; without it the list is empty.
QList<Group> missingVariablesOf(int aRow)
{
    const TMrgCommon *row = taskRow(aRow);
    if (row == nullptr)
        return {};
    const MrgLines result = resultLines(aRow, records::sDataView);
    QSet<int> kept;
    for (const TMrgCommon &l : result)
        kept.insert(l.DataView()->FieldID);
    QList<Group> groups;
    QSet<qint64> seen;
    for (int i = 0; i < int(result.size()); ++i) {
        const TMrgCommon &line = result[std::size_t(i)];
        const LostSide lost = lostSideOf(line.TakeLine);
        if (!line.BlankLine || lost.slot == 0)
            continue;
        const MrgLines other
            = merge::GetMrgSectionData(aRow, records::sDataView, lost.side, 0, records::sNA);
        // Only select operations bring in a variable, so a filler opposite another kind of line is
        // passed over.
        if (i >= int(other.size()) || other[std::size_t(i)].DataView()->OpType != records::otSelect)
            continue;
        const int field = other[std::size_t(i)].DataView()->FieldID;
        const int parent = taskIsnOnSide(*row, lost.side);
        if (field <= 0 || kept.contains(field) || seen.contains(pairKey(parent, field)))
            continue;
        // Here the key is the task's ISN with the field, not the slot. Field 3 lost on both sides
        // gives one group if the task has ISN 12 on each, and two if the ISNs differ.
        seen.insert(pairKey(parent, field));
        Group g;
        g.isn = field;
        g.parent = parent;
        // Variables are always looked for in the ancestor's data where a side's data is read.
        g.slot = kAncestorSlot;
        groups.append(g);
    }
    return groups;
}

} // namespace output::missing_reference_search
