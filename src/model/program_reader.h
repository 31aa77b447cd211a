#pragma once
// The walk of a program file (Prg_<n>.xml): each program is a Task element under Programs
// whose nested Task elements are its subtasks, to any depth. The program itself becomes a row
// of Programs (task number 0); every subtask a row of Tasks, numbered 1, 2, 3 ... in pre-order
// (a task before its own subtasks, subtasks before the next sibling). The sections of a task
// are handed to their readers in document order.

#include "model/comp_data.h"
#include "model/loading/workspace.h"
#include "model/store.h"

#include <pugixml.hpp>

#include <functional>
#include <vector>

namespace model {

// A task reference that stands for the project's main program, program 1.
inline constexpr int kMainProgramTaskRef = 32768;

// Reads every Task child of a Programs element into the current data, one program each, from
// CurrentProgramID on (increased after every child); sorts the events afterwards when a user
// event was moved to an earlier task.
void ReadProgramsXML(const pugi::xml_node &aPrograms);

// Reads one task and, recursively, its subtasks. For a program CurrentTaskID must be -1.
void ReadTaskXML(const pugi::xml_node &aTask);

// The identity and header fields of the current program (task number 0) or subtask.
void ReadTaskHeaderXML(const pugi::xml_node &aHeader);

// The default owner of a reference: the ISN of the subtask being read, or of the program
// when task number 0 is read; 0 when that row has not been written.
int GetCurrentOwnerISN();

// The task that owns what a "Parent" value p names: 32768 stays 32768; a source of version
// 13 or 14 writes the owning task's ISN, kept as it is; older sources write a level count,
// 0 the current task, 1 its parent and so on, turned into that task's number (0 when p does
// not address a level of the current nesting).
int ApplyParentRule(int aParent);

// The value itself for sources of version 13 or 14; otherwise the current task's number.
int ResolveDefinitionTaskRef(int aValue);

// Sorts the events by program, task and event number.
void SortEvents(std::vector<TEvent> &aEvents);

// Fills SubTasks with the sub-tree span of every current task row. aProcessMessages, when
// set, is called where the window may process pending messages (twice before the walk and
// every 100 rows).
void BuildSubTaskList(const std::function<void()> &aProcessMessages = {});

// The largest task number in the sub-tree of task aTask (whose parent is aParentTask) of
// program aProgram, searched in the program's task rows of the current data.
int GetMaxSubTaskID(int aProgram, int aParentTask, int aTask);

// One-character fields take the first character of the value, a blank when it is empty; the
// program row keeps some of them as characters where the task row keeps one-character texts.
inline void setOneChar(QChar &aField, const QString &aValue)
{
    aField = aValue.isEmpty() ? QChar(u' ') : aValue.at(0);
}
inline void setOneChar(QString &aField, const QString &aValue)
{
    aField = aValue.isEmpty() ? QStringLiteral(" ") : aValue.left(1);
}

// The row of the task being read: its Tasks row for a subtask, the Programs row for the
// program itself (task number 0); created when the array is shorter.
TTask &currentTaskRow();
TProgram &currentProgramRow();
template<typename F> void withCurrentTaskOrProgramRow(F &&aWrite)
{
    if (loadingWorkspace().counters.programs.CurrentTaskID != 0)
        aWrite(currentTaskRow());
    else
        aWrite(currentProgramRow());
}

} // namespace model
