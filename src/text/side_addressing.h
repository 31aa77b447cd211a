#pragma once
// How a text lookup addresses one loaded project side, finds the record of a program or a
// task, resolves the task references written in the sources, and maps the ids that references
// carry (platform ids, ISNs, FlowISNs, task numbers) to the ids the arrays are keyed by.
//
// A side is a slot of the project store (300 source, 301 target, 302 ancestor, 310 + id a
// component project); a negative slot reads the current data. Every lookup here answers 0,
// -1 or an empty result when nothing matches, the slot is beyond the store or an id falls
// outside its list: the first match in array order decides, and no lookup ever reads a row
// outside its array.

#include "model/comp_data.h"
#include "model/index_accessors.h"

#include <QSet>
#include <QString>

#include <vector>

namespace text {

// A task reference that stands for the main program (program 1, its top level).
inline constexpr int kMainProgramTaskRef = 32768;

// The side of a slot; null beyond the store.
const model::TComp_Data *sideOf(int slot);

// The row at a position of an array, or null outside it.
template<typename T> const T *rowAt(const std::vector<T> &rows, int index)
{
    if (index < 0 || std::size_t(index) >= rows.size())
        return nullptr;
    return &rows[std::size_t(index)];
}

// The first row of rows[range] for which match holds, or -1. A range reaching beyond the
// array is cut to it.
template<typename T, typename Match>
int findInRange(const std::vector<T> &rows, model::IndexRange range, Match match)
{
    if (range.Stop < range.Start || range.Start < 0)
        return -1;
    const int last = std::min<long long>(range.Stop, (long long)rows.size() - 1);
    for (int i = range.Start; i <= last; ++i) {
        if (match(rows[std::size_t(i)]))
            return i;
    }
    return -1;
}

// The first row of the whole array for which match holds, or -1.
template<typename T, typename Match> int findFirst(const std::vector<T> &rows, Match match)
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (match(rows[i]))
            return int(i);
    }
    return -1;
}

// A set of task ids: a task and its ancestors. Any task id can be a member.
using TaskSet = QSet<int>;

// ---- Program and task records ---------------------------------------------------------------

// The program row (0 <= program < length), or null.
const model::TProgram *programRecord(int slot, int program);

// The subtask row (task > 0) of the program with that task id, searched in the task's range;
// null for task 0 or when none matches.
const model::TTask *taskRecord(int slot, int program, int task);

// The subtask row of the program with that task id, searched in the program's whole task range.
const model::TTask *taskInProgram(int slot, int program, int task);

// A field common to programs and subtasks, read by the program-or-task rule: task 0 reads the
// program, any other task its subtask row; fallback when neither exists.
template<typename Value, typename Field>
Value programOrTaskField(int slot, int program, int task, Field field, Value fallback = {})
{
    if (task == 0) {
        const model::TProgram *p = programRecord(slot, program);
        return p ? Value(field(*p)) : fallback;
    }
    const model::TTask *t = taskRecord(slot, program, task);
    return t ? Value(field(*t)) : fallback;
}

// True when the side's program 1 is flagged as the main program.
bool sideHasMainProgram(int slot);
// True when the program is flagged as the main program.
bool isMainProgram(int slot, int program);

// ---- Task references and task sets ------------------------------------------------------------

int GetAncestorTaskID(int slot, int program, int task, int levels);
int GetTaskIDFromV10ID(int slot, int program, int task, int reference);
// By parent levels in sources before version 13, by task platform id from version 13 on.
int ResolveReferencedTaskID(int slot, int program, int task, int reference);
// Adds the task's parent, its parent's parent and so on up to and including 0. A chain that
// comes back to a task already in the set ends there.
void MarkUpTasks(int slot, int program, int task, TaskSet &set);
// The task itself and all its ancestors.
TaskSet TaskAndAncestors(int slot, int program, int task);
// A letter name whose number is within the side's main-program variables. The current data
// (negative slot) also answers true for an empty text.
bool IsMainProgramVariable(int slot, const QString &letters);

// ---- Id mappings --------------------------------------------------------------------------------

int GetTaskV10ID(int slot, int program, int task);
int GetProgramV10ID(int slot, int program);
int GetTableV10ID(int slot, int table);
int GetHelpV10ID(int slot, int help);
int GetComponentV10ID(int slot, int component);
int FindModelIndexByV10ID(int slot, int v10ID);
int GetModelIDFromV10ID(int slot, int v10ID);
int FindTableIndexByV10ID(int slot, int v10ID);
int FindHelpIndexByV10ID(int slot, int v10ID);
int FindRightIDByV10ID(int slot, int v10ID);
int GetRightIDFromV10ID(int slot, int v10ID);
int FindComponentIndexByV10ID(int slot, int v10ID);
int GetComponentIDByV10ID(int slot, int v10ID);
int GetTaskNumberByV10ID(int slot, int program, int v10ID);
int GetTaskIDByParentAndNumber(int slot, int program, int parentTask, int taskNumber);
int GetDisplayIDFromV10ID(int slot, int program, int task, int v10ID);
int FindFormIDByV10ID(int slot, int program, int task, int v10ID);
int GetVirtualFieldIDFromV10ID(int slot, int program, int task, int v10ID);
int GetVirtualFieldModelByISN(int slot, int program, int task, int isn);
int FindVirtualFieldIndexByISN(int slot, int program, int task, int isn);
int GetProgramIDByISN(int slot, int isn);
int GetTableFieldIDByISN(int slot, int table, int isn);
int GetTableKeyIDByISN(int slot, int table, int isn);
int GetExpressionIDByFlowISN(int slot, int program, int task, int flowISN);
int GetExpressionFlowISN(int slot, int program, int task, int expressionID);
int GetIOFileIDByFlowISN(int slot, int program, int task, int flowISN);
int FindMainMenuIndexByToolNumber(int slot, int toolNumber);
int GetComponentItemID(int slot, int component, int itemKind, int v10ID);

// ---- Counts and numbering -----------------------------------------------------------------------

int CountModels(int slot);
int CountPrograms(int slot);
// The number under which the side shows the item of a component: its position among the
// component items of that kind, after the side's own objects of that kind.
int GetComponentItemNumber(int slot, int component, int itemKind, int id);
bool IndexInRange(int high, int index);

// The task of the program's chain (the task, then its ancestors) whose variables include the
// letter name; -1 when none.
int FindTaskOfVariableLetters(int slot, int program, int task, const QString &letters);

// The component-data flag: on once component projects are loaded into their slots.
bool componentDataLoaded();

} // namespace text
