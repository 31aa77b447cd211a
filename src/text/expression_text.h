#pragma once
// The display text of a task's expressions. The sources write references to other objects as
// a quoted value followed by a kind word ('{12,0}'PROG, '{5,3}'DSOURCE, '{4,0}'RIGHT,
// '{0,7}'VAR, '{0,2}'FORM, '25'EXP) and variables as brace pairs {parent,id}; the display
// shows the numbers, letters and names a developer sees in the studio instead.

#include "model/sides.h"

#include <QString>

#include <functional>

namespace text {

// The stored text of the expression with that id (or FlowISN) of the program or task; empty
// when there is none. With translate, the FlowISN form rewrites the literal references.
QString GetExpressionText(model::SideRef aSide, int program, int task, int expressionID);
QString GetExpressionTextByFlowISN(model::SideRef aSide, int program, int task, bool translate,
                                   int flowISN);
// The current data's expressions; with translateRights the right references are rewritten.
QString GetLegacyExpressionText(int program, int task, int expressionID, bool translateRights);
QString GetLegacyExpressionTextByFlowISN(int program, int task, int flowISN, bool translateRights);

// Rewrites the literal references and the variable references of an expression text; an empty
// or blank text gives an empty result.
QString TranslateExpressionLiterals(model::SideRef aSide, const QString &text, int program,
                                    int task);

// What a program that resolves references by rules of its own looks up in place of the
// lookups above, while rewriting an expression of the program and task. A lookup left empty is
// the one TranslateExpressionLiterals uses.
struct TExpressionReferenceLookups
{
    // The task that a task reference of the expression names.
    std::function<int(int aReference)> ReferencedTask;
    // The number of the program with that ISN.
    std::function<int(int aISN)> ProgramByISN;
    // The letters and the name of the variable {reference,field id}; the reference as written.
    std::function<QString(int aFieldID, int aReference)> VariableLetters;
    std::function<QString(int aFieldID, int aReference)> VariableName;
    // What a variable reference with neither a name nor letters becomes.
    QString Unresolved;
};
QString TranslateExpressionLiterals(model::SideRef aSide, const QString &text, int program,
                                    int task, const TExpressionReferenceLookups &aLookups);
// The current data's rewriting of right references into the rights' names.
QString TranslateRightLiterals(const QString &text);
// Passes the values of the event (kind 0) or error (kind 1) literals through the interface
// text translation.
void TranslateLiteralValues(QString &text, int literalKind);
// Kept for the callers that ask for it: the text is returned as it is, variable letters and
// all.
QString ReplaceVariableLettersInExpression(model::SideRef aSide, int program, int task,
                                           const QString &text);

// "<id>  <rewritten text>" of the expression with that FlowISN.
QString GetExpressionNumberAndText(model::SideRef aSide, int program, int task, int flowISN);
// The rewritten text of the expression with that FlowISN, with its id as text.
QString GetExpressionIDAndTextByFlowISN(model::SideRef aSide, int program, int task, int flowISN,
                                        QString &idText);
// "Yes" for "Y", "No" for "N"; otherwise the expression's number (FlowISN value, asNumber) or
// the text of the expression with that id.
QString YesNoOrExpressionText(model::SideRef aSide, int program, int task, bool asNumber,
                              const QString &value);

// The number under which the studio shows a form of the task.
int GetFormNumberByV10ID(model::SideRef aSide, int program, int task, int formV10ID);
// The data source a DSOURCE literal names: a table of the side (component 0) or the item id of
// the component's data source.
int ResolveTableIDForLiteral(model::SideRef aSide, int reference, int component);
// The number before the task's first form: 0 for the main program, the main program's form
// count for a program's top level, the task's own start for a subtask.
int GetTaskFormCountStart(model::SideRef aSide, int program, int task);

} // namespace text
