#pragma once
// What the missing-references check's sources share: the lookups into the merge result and the
// loaded sides, the per-task index of the rows a line's record refers to, the groups of missing
// items each search fills with the uses it finds, and the two searches themselves (expression
// uses and variable uses, one source each).

#include "model/comp_data.h"
#include "output/missing_references.h"
#include "records/merge_records.h"
#include "records/project_slots.h"
#include "text/side_addressing.h"

#include <QHash>
#include <QList>
#include <QString>

#include <map>
#include <vector>

#include <pugixml.hpp>

namespace output::missing_reference_search {

inline constexpr int kSourceSlot = records::kSourceBranchSlot;
inline constexpr int kTargetSlot = records::kTargetBranchSlot;
inline constexpr int kAncestorSlot = records::kAncestorSlot;

// ---- lookups ------------------------------------------------------------------------------------

// The program being merged.
int currentProgram();

const model::TComp_Data *dataOf(int aSlot);

template<typename T> const T *rowOf(const std::vector<T> &aRows, int aIndex)
{
    return text::rowAt(aRows, aIndex);
}

// The task list's row aRow, or null outside the list.
const records::TMrgCommon *taskRow(int aRow);

// The task of a task row in a side's data.
int taskIdOnSlot(int aRow, int aSlot);

// The slot whose data a Result line was taken from.
int slotOfLine(const records::TMrgCommon &aLine);

records::MrgLines resultLines(int aRow, records::TSection aSection);

// A node's XML as one line, for the loading log.
QString xmlText(pugi::xml_node aNode);

// ---- rows of one task that a line's record refers to ------------------------------------------
// Arguments, event handlers, control properties and controls by form, of one task of one side,
// indexed once so that each line finds its own in constant time.

inline qint64 pairKey(int aA, int aB)
{
    return (qint64(aA) << 32) | quint32(aB);
}

struct TaskRows
{
    QHash<qint64, QList<int>> callArgs; // by (unit, operation)
    QHash<qint64, QList<int>> raiseArgs;
    QHash<qint64, QList<int>> invokeArgs;
    QHash<int, QList<int>> handlers; // by unit
    QHash<qint64, QList<int>> itemProperties; // by (form, control)
    QHash<int, QList<int>> controls; // by form
};

class TaskRowsCache
{
public:
    const TaskRows &of(int aSlot, int aTask)
    {
        const qint64 key = pairKey(aSlot, aTask);
        auto it = m_rows.find(key);
        if (it == m_rows.end())
            it = m_rows.emplace(key, build(aSlot, aTask)).first;
        return it->second;
    }

private:
    template<typename T, typename Key>
    static void index(const std::vector<T> &aRows, model::IndexRange aRange, int aProgram,
                      int aTask, QHash<qint64, QList<int>> &aOut, Key aKey);
    static TaskRows build(int aSlot, int aTask);

    std::map<qint64, TaskRows> m_rows;
};

// The indexes stored under aKey; empty when there are none.
const QList<int> &listAt(const QHash<qint64, QList<int>> &aHash, qint64 aKey);
const QList<int> &listAt(const QHash<int, QList<int>> &aHash, int aKey);

// ---- groups of missing items ------------------------------------------------------------------
// Every missing item of a task row is a group; a use found in a line goes to the group of the
// item it names. The groups are then recorded in the order they were found, each with its uses
// in the order of the walk, as a search per item would have found them.

struct Group
{
    int isn = 0; // expression FlowISN, or the variable's field id
    int parent = 0; // the variable's task ISN
    int slot = 0; // the side the item was found on
    QList<TMissingReference> uses;
};

// Adds every group's uses to the list; each group that added a use counts once in aCount.
// True when any use was added.
bool recordGroups(QList<Group> &aGroups, int &aCount);

// The expressions, and the selected variables, that a filler of task row aRow lost and that
// the Result holds nowhere else: one group each, in the order of the lines.
QList<Group> missingExpressionsOf(int aRow);
QList<Group> missingVariablesOf(int aRow);

// ---- the searches -------------------------------------------------------------------------------

// The uses of the groups' expressions in the Result lines of task row aRow.
void searchExpressionUses(int aRow, QList<Group> &aGroups, TaskRowsCache &aCache);
// The uses of the groups' variables in task row aRow and the subtasks the Result keeps.
void searchVariableUses(int aRow, QList<Group> &aGroups, TaskRowsCache &aCache);

} // namespace output::missing_reference_search
