// Task, logic and data-source properties of one side as short texts: task properties by their
// code, the main source and other facts of a program or task, direct SQL, data-source
// properties by XML name, logic-unit codes and the argument counts of logic lines.
//
// A program or task is read by the usual rule: task 0 is the program's row in Programs (for a
// program below the length), a task above 0 its row in Tasks (found in the task range of the
// program and task); a negative task, or nothing found, gives 0 or the empty text. Numbers
// are written as decimal text; one-character values as a one-character text (the empty text
// for a value never read).
#pragma once

#include <QString>
#include <QtGlobal>

namespace text {

// The value of a task property by its code ("END_TASK", "RCORDS", "MAIN_DISPAY", ...; the
// misspelt codes are the keys under which the merge knows these properties). An unknown code
// gives the empty text. A subtask gives its own values of every code, "IO_REDIRECT" and
// "TASK_ID" included, so that a change to them in one branch is seen.
void GetTaskPropertyValue(int aSide, int aProgram, int aTask, QString &aValue,
                          const QString &aCode);

// The main source of a program or task.
int GetMainTableID(int aSide, int aProgram, int aTask);
int GetMainTableV10ID(int aSide, int aProgram, int aTask);
int GetMainTableComponentID(int aSide, int aProgram, int aTask);
QString GetMainTableChangedName(int aSide, int aProgram, int aTask);
int GetMainKeyISN(int aSide, int aProgram, int aTask);
int GetMainKeyExpression(int aSide, int aProgram, int aTask);
QString GetTaskTypeCode(int aSide, int aProgram, int aTask);
// The first I/O device number of a subtask; 0 for the program level.
int GetTaskIOFileCountStart(int aSide, int aProgram, int aTask);
// The task's SQL flag is "Y" in any letter case.
bool IsSQLTask(int aSide, int aProgram, int aTask);
// The comment of a program or task; empty for program 0.
QString GetTaskCommentText(int aSide, int aProgram, int aTask);
// The initial mode as a word (translated); an expression number (a non-zero integer) is kept.
QString GetTaskInitialModeText(int aSide, int aProgram, int aTask);

// The statement of the first direct-SQL row of the program and task; empty when none.
QString GetDirectSQLText(int aSide, int aProgram, int aTask);

// A property of the side's data source at position aTable by its XML name ("Encrypt",
// "Cache", "ArraySize", ...); empty for an unknown name or a table outside the list.
QString GetDataSourcePropertyValue(int aSide, int aTable, const QString &aName);
// Whether the data source at position aTable is a JSON data source.
bool IsJSONDataSource(int aSide, int aTable);

// The level and type letters of the first logic unit of the program or task with that id;
// the empty text when none.
void GetLogicUnitCode(int aSide, int aProgram, int aTask, QString &aCode, int aBreakLevelID);

// The number of arguments of a Raise Event, Invoke or Call line.
int CountRaiseEventArguments(int aSide, int aProgram, int aTask, int aOperationID, int aBreakID);
int CountInvokeArguments(int aSide, int aProgram, int aTask, int aOperationID, int aBreakID);
int CountCallTaskArguments(int aSide, int aProgram, int aTask, int aOperationID, int aBreakID);

} // namespace text
