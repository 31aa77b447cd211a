#pragma once
// How a text lookup addresses one loaded project side, finds the record of a program or a
// task, resolves the task references written in the sources, and maps the ids that references
// carry (platform ids, ISNs, FlowISNs, task numbers) to the ids the arrays are keyed by.
//
// A side is a handle (model::SideRef): its rows and the resolver of its component projects;
// model::CurrentSide() reads the current data. Every lookup here answers 0,
// -1 or an empty result when nothing matches, the side is not loaded or an id falls
// outside its list: the first match in array order decides, and no lookup ever reads a row
// outside its array.

#include "model/comp_data.h"
#include "model/index_accessors.h"
#include "model/sides.h"

#include <QSet>
#include <QString>

#include <vector>

namespace text {

// A task reference that stands for the main program (program 1, its top level).
inline constexpr int kMainProgramTaskRef = 32768;

// The rows of a side; null for a side that is not loaded.
const model::TComp_Data *sideOf(model::SideRef aSide);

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
const model::TProgram *programRecord(model::SideRef aSide, int program);

// The subtask row (task > 0) of the program with that task id, searched in the task's range;
// null for task 0 or when none matches.
const model::TTask *taskRecord(model::SideRef aSide, int program, int task);

// The subtask row of the program with that task id, searched in the program's whole task range.
const model::TTask *taskInProgram(model::SideRef aSide, int program, int task);

// A field common to programs and subtasks, read by the program-or-task rule: task 0 reads the
// program, any other task its subtask row; fallback when neither exists.
template<typename Value, typename Field>
Value programOrTaskField(model::SideRef aSide, int program, int task, Field field,
                         Value fallback = {})
{
    if (task == 0) {
        const model::TProgram *p = programRecord(aSide, program);
        return p ? Value(field(*p)) : fallback;
    }
    const model::TTask *t = taskRecord(aSide, program, task);
    return t ? Value(field(*t)) : fallback;
}

// True when the side's program 1 is flagged as the main program.
bool sideHasMainProgram(model::SideRef aSide);
// True when the program is flagged as the main program.
bool isMainProgram(model::SideRef aSide, int program);
// The program whose top level a main-program reference (32768) addresses: 1, or 0, a program
// never read, on a side whose main program was not read, so that such a reference finds
// nothing there instead of the objects of the program that took program 1's place.
int MainProgramOf(model::SideRef aSide);

// ---- Task references and task sets ------------------------------------------------------------

int GetAncestorTaskID(model::SideRef aSide, int program, int task, int levels);
int GetTaskIDFromV10ID(model::SideRef aSide, int program, int task, int reference);
// By parent levels in sources before version 13, by task platform id from version 13 on.
int ResolveReferencedTaskID(model::SideRef aSide, int program, int task, int reference);
// Adds the task's parent, its parent's parent and so on up to and including 0. A chain that
// comes back to a task already in the set ends there.
void MarkUpTasks(model::SideRef aSide, int program, int task, TaskSet &set);
// The task itself and all its ancestors.
TaskSet TaskAndAncestors(model::SideRef aSide, int program, int task);
// A letter name whose number is within the side's main-program variables. The current data
// (model::CurrentSide()) also answers true for an empty text.
bool IsMainProgramVariable(model::SideRef aSide, const QString &letters);

// ---- Id mappings --------------------------------------------------------------------------------

int GetTaskV10ID(model::SideRef aSide, int program, int task);
int GetProgramV10ID(model::SideRef aSide, int program);
int GetTableV10ID(model::SideRef aSide, int table);
int GetHelpV10ID(model::SideRef aSide, int help);
int GetComponentV10ID(model::SideRef aSide, int component);
int FindModelIndexByV10ID(model::SideRef aSide, int v10ID);
int GetModelIDFromV10ID(model::SideRef aSide, int v10ID);
int FindTableIndexByV10ID(model::SideRef aSide, int v10ID);
int FindHelpIndexByV10ID(model::SideRef aSide, int v10ID);
int FindRightIDByV10ID(model::SideRef aSide, int v10ID);
int GetRightIDFromV10ID(model::SideRef aSide, int v10ID);
int FindComponentIndexByV10ID(model::SideRef aSide, int v10ID);
int GetComponentIDByV10ID(model::SideRef aSide, int v10ID);
int GetTaskNumberByV10ID(model::SideRef aSide, int program, int v10ID);
int GetTaskIDByParentAndNumber(model::SideRef aSide, int program, int parentTask, int taskNumber);
int GetDisplayIDFromV10ID(model::SideRef aSide, int program, int task, int v10ID);
int FindFormIDByV10ID(model::SideRef aSide, int program, int task, int v10ID);
int GetVirtualFieldIDFromV10ID(model::SideRef aSide, int program, int task, int v10ID);
int GetVirtualFieldModelByISN(model::SideRef aSide, int program, int task, int isn);
int FindVirtualFieldIndexByISN(model::SideRef aSide, int program, int task, int isn);
int GetProgramIDByISN(model::SideRef aSide, int isn);
int GetTableFieldIDByISN(model::SideRef aSide, int table, int isn);
int GetTableKeyIDByISN(model::SideRef aSide, int table, int isn);
int GetExpressionIDByFlowISN(model::SideRef aSide, int program, int task, int flowISN);
int GetExpressionFlowISN(model::SideRef aSide, int program, int task, int expressionID);
int GetIOFileIDByFlowISN(model::SideRef aSide, int program, int task, int flowISN);
int FindMainMenuIndexByToolNumber(model::SideRef aSide, int toolNumber);
int GetComponentItemID(model::SideRef aSide, int component, int itemKind, int v10ID);
// The same, the kind given as its section's letter ("T", "M", "ENV" ...) and matched exactly,
// as the compare program names kinds.
int GetComponentItemID(model::SideRef aSide, int component, const QString &itemType, int v10ID);

// ---- Counts and numbering -----------------------------------------------------------------------

int CountModels(model::SideRef aSide);
int CountPrograms(model::SideRef aSide);
// The number under which the side shows the item of a component: its position among the
// component items of that kind, after the side's own objects of that kind.
int GetComponentItemNumber(model::SideRef aSide, int component, int itemKind, int id);

// The task of the program's chain (the task, then its ancestors) whose variables include the
// letter name; -1 when none.
int FindTaskOfVariableLetters(model::SideRef aSide, int program, int task, const QString &letters);

// The component-data flag: on once component projects are loaded.
bool componentDataLoaded();

} // namespace text
