#pragma once
// The variables of a task: the columns and virtual fields that its Select operations declare,
// with those of its ancestor tasks and of the main program. A reference names a variable by
// its letter name (A, BC), by its platform field id with a task reference, or by position;
// these lookups give its letters, its display name, the data source it comes from and a few
// of its properties. Nothing found gives an empty text or 0.

#include "model/sides.h"

#include <QChar>
#include <QString>

namespace text {

// Letters of the first Select of the program and task with that field id: over the side's whole
// Select array, or within the task's Select range.
QString GetSelectVariableLetters(model::SideRef aSide, int program, int task, int v10FieldID);
QString GetSelectVariableLettersInRange(model::SideRef aSide, int program, int task,
                                        int v10FieldID);
// Reference 32768: the main program's variable; otherwise the reference is resolved to a task
// of the program first.
QString GetFieldLetters(model::SideRef aSide, int program, int task, int v10FieldID,
                        int taskReference);

// The variable's changed name, else its virtual field's or column's name. The reference is a
// task platform id (0 the task itself, 32768 the main program).
QString GetVariableName(model::SideRef aSide, int program, int task, int v10FieldID,
                        int taskReference);
QString GetVirtualName(model::SideRef aSide, int program, int task, int isn);
QString GetVirtualFieldNameByV10ID(model::SideRef aSide, int program, int task, int v10ID);

// The virtual field's or column's name of the variable with that letter name, searched in the
// task and its ancestors (or the main program); a changed name is never used here.
QString GetVariableNameByLetters(model::SideRef aSide, int program, int task,
                                 const QString &letters);
QString GetLegacyVariableNameByLetters(int program, int task, const QString &letters);
QString GetVariableChangedName(model::SideRef aSide, int program, int task, const QString &letters);

// Where a variable comes from.
struct VariableColumnSource
{
    int componentID = 0;
    int columnISN = 0;
    int tableID = 0;
    QChar kind; // the Select's Select_MOD
    int task = 0;
    int program = 0;
};
VariableColumnSource GetVariableColumnSource(model::SideRef aSide, int program, int task,
                                             const QString &letters);
VariableColumnSource GetAncestorVariableColumnSource(model::SideRef aSide, int program, int task,
                                                     const QString &letters);
// The data source of the variable: the link's changed name or table name, the task's main
// source for a column of it; empty for a virtual.
QString GetVariableTableName(model::SideRef aSide, int program, int task, const QString &letters);

struct RangeExpressions
{
    int rangeMax = 0;
    int rangeMin = 0;
};
// Of the task's own Select with those letters.
RangeExpressions GetVariableRangeExpressions(model::SideRef aSide, int program, int task,
                                             const QString &letters);
bool IsVariableParameter(model::SideRef aSide, int program, int task, const QString &letters);
// The field id of the n-th (from 1) Select of the task.
int GetSelectV10FieldIDByPosition(model::SideRef aSide, int program, int task, int n);
// The position of a Select among the task's columns, parameters or virtuals.
int GetSelectKindOrdinal(model::SideRef aSide, int program, int task, int operationID, int breakID);

struct SQLWhereTexts
{
    QChar positionUsage;
    QChar rangeDirection;
    QChar locateDirection;
    QString whereText;
    int positionExpression = 0;
    int rangeExpression = 0;
    int locateExpression = 0;
    int sqlWhereExpression = 0;
};
// The range settings of the program (task 0) or task and its SQL where text, variables written
// as their letters or as parent.id.
SQLWhereTexts GetSQLWhereTexts(model::SideRef aSide, int program, int task, bool useLetters);

// The main source's changed name, else the name of its data source.
QString mainTableName(model::SideRef aSide, int program, int task);

} // namespace text
