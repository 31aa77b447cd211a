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

#include "model/sides.h"

#include <QString>
#include <QtGlobal>

#include <functional>

namespace text {

// The value of a task property by its code ("END_TASK", "RCORDS", "MAIN_DISPAY", ...; the
// misspelt codes are the keys under which the merge knows these properties). An unknown code
// gives the empty text. A subtask gives its own values of every code, "IO_REDIRECT" and
// "TASK_ID" included, so that a change to them in one branch is seen.
void GetTaskPropertyValue(model::SideRef aSide, int aProgram, int aTask, QString &aValue,
                          const QString &aCode);

// The main source of a program or task.
int GetMainTableID(model::SideRef aSide, int aProgram, int aTask);
int GetMainTableV10ID(model::SideRef aSide, int aProgram, int aTask);
int GetMainTableComponentID(model::SideRef aSide, int aProgram, int aTask);
QString GetMainTableChangedName(model::SideRef aSide, int aProgram, int aTask);
// The main source's changed name, else the name of the data source.
QString GetMainTableName(model::SideRef aSide, int aProgram, int aTask);
int GetMainKeyISN(model::SideRef aSide, int aProgram, int aTask);
// The number of the main key within its data source.
int GetMainKeyIndex(model::SideRef aSide, int aProgram, int aTask);
int GetMainKeyExpression(model::SideRef aSide, int aProgram, int aTask);
QString GetTaskTypeCode(model::SideRef aSide, int aProgram, int aTask);
// The first I/O device number of a subtask; 0 for the program level.
int GetTaskIOFileCountStart(model::SideRef aSide, int aProgram, int aTask);
// The task's SQL flag is "Y" in any letter case.
bool IsSQLTask(model::SideRef aSide, int aProgram, int aTask);
// The comment of a program or task; empty for program 0.
QString GetTaskCommentText(model::SideRef aSide, int aProgram, int aTask);
// The initial mode as a word (translated); an expression number (a non-zero integer) is kept.
QString GetTaskInitialModeText(model::SideRef aSide, int aProgram, int aTask);

// The statement of the first direct-SQL row of the program and task; empty when none.
QString GetDirectSQLText(model::SideRef aSide, int aProgram, int aTask);

// A property of the side's data source at position aTable by its XML name ("Encrypt",
// "Cache", "ArraySize", ...); empty for an unknown name or a table outside the list.
QString GetDataSourcePropertyValue(model::SideRef aSide, int aTable, const QString &aName);
// Whether the data source at position aTable is a JSON data source.
bool IsJSONDataSource(model::SideRef aSide, int aTable);

// The level and type letters of the first logic unit of the program or task with that id;
// the empty text when none.
void GetLogicUnitCode(model::SideRef aSide, int aProgram, int aTask, QString &aCode,
                      int aBreakLevelID);

// The number of arguments of a Raise Event, Invoke or Call line.
int CountRaiseEventArguments(model::SideRef aSide, int aProgram, int aTask, int aOperationID,
                             int aBreakID);
int CountInvokeArguments(model::SideRef aSide, int aProgram, int aTask, int aOperationID,
                         int aBreakID);
int CountCallTaskArguments(model::SideRef aSide, int aProgram, int aTask, int aOperationID,
                           int aBreakID);

// ---- Lookups of variables, expressions and model properties ---------------------------------

// The variable, expression and model-property lookups that the property, form and handler texts
// call. They start as (and ResetVariableAndExpressionLookups restores) the text layer's own
// lookups; a test may put others in their place. A lookup set empty gives the empty text.
struct TVariableAndExpressionLookups
{
    // The name of the variable with that platform field id seen from the task (the task
    // reference read as a task's platform id; 32768 the main program).
    std::function<QString(model::SideRef aSide, int aProgram, int aTask, int aV10FieldID,
                          int aTaskReference)>
        VariableName;
    // The letters of the first Select of the program and task with that platform field id.
    std::function<QString(model::SideRef aSide, int aProgram, int aTask, int aV10FieldID)>
        SelectVariableLetters;
    // The current data's name of the variable with those letters, seen from the task.
    std::function<QString(int aProgram, int aTask, const QString &aLetters)>
        LegacyVariableNameByLetters;
    // The text of the expression with that FlowISN, its literals rewritten for display.
    std::function<QString(model::SideRef aSide, int aProgram, int aTask, int aFlowISN)>
        TranslatedExpressionText;
    // The value of a model's property of that name (a model's picture falls back to the
    // default picture of its attribute).
    std::function<QString(model::SideRef aSide, int aModel, const QString &aName)>
        ModelPropertyValue;
};

TVariableAndExpressionLookups &VariableAndExpressionLookups();
void ResetVariableAndExpressionLookups();

} // namespace text
