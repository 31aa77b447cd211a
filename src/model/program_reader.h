#pragma once
// The walk of a program file (Prg_<n>.xml): each program is a Task element under Programs
// whose nested Task elements are its subtasks, to any depth. The program itself becomes a row
// of Programs (task number 0); every subtask a row of Tasks, numbered 1, 2, 3 ... in pre-order
// (a task before its own subtasks, subtasks before the next sibling). The sections of a task
// are handed to their readers in document order.

#include "model/comp_data.h"
#include "model/task_context.h"

#include <pugixml.hpp>

#include <functional>
#include <vector>

namespace model {

// Reads every Task child of a Programs element into the current data, one program each, from
// CurrentProgramID on (increased after every child); sorts the events afterwards when a user
// event was moved to an earlier task.
void ReadProgramsXML(const pugi::xml_node &aPrograms);

// Reads one task and, recursively, its subtasks. For a program CurrentTaskID must be -1.
void ReadTaskXML(const pugi::xml_node &aTask);

// The identity and header fields of the current program (task number 0) or subtask.
void ReadTaskHeaderXML(const pugi::xml_node &aHeader);

// Sorts the events by program, task and event number.
void SortEvents(std::vector<TEvent> &aEvents);

// Fills SubTasks with the sub-tree span of every current task row. aProcessMessages, when
// set, is called where the window may process pending messages (twice before the walk and
// every 100 rows).
void BuildSubTaskList(const std::function<void()> &aProcessMessages = {});

// The largest task number in the sub-tree of task aTask (whose parent is aParentTask) of
// program aProgram, searched in the program's task rows of the current data.
int GetMaxSubTaskID(int aProgram, int aParentTask, int aTask);

} // namespace model
