#pragma once
// Small texts and lookups that the logic-line renderers build on: conditions, logic-unit codes,
// argument counts, verify modes, snippets, I/O device numbering and the event of a handler.

#include <QChar>
#include <QString>

namespace text {

// "Y", "N" or the number as text, from a Y/N-or-number code (-1 yes, -2 no).
QString YNOrNumber(int value);
// "Yes", "No" or the number as text.
QString YesNoOrNumber(int value);
// "Yes" for "Y", anything else "No".
QString YesOrNo(const QString &text);
// The text without its CR LF pairs.
QString RemoveLineBreaks(QString text);
// "hh:mm:ss", each part of at least two digits.
QString SecondsToTimeText(int seconds);

// The stored text of the expression an operation refers to. Operations carry the id that the
// sources give the expression (its FlowISN); where a task's expressions are numbered 1, 2, 3
// that id is also its position, but in projects of several developers the ids are large
// numbers that only the FlowISN search finds. Falls back to the position for a reference that
// no FlowISN matches.
QString referencedExpressionText(int slot, int program, int task, int reference);

// The condition of a logic line in its two forms, and the text of its expression when the
// condition is one (-1 yes, -2 no, any other value an expression id).
struct ConditionTexts
{
    QString yn; // "Y", "N" or the expression id
    QString yesNo; // "Yes", "No" or the expression id
    bool isExpression = false;
    QString expression; // the expression's stored text when isExpression
};
ConditionTexts conditionTexts(int slot, int program, int task, int flowCondition);

// The logic unit's Level letter followed by its Typ letter; empty when the unit is not found.
QString GetLogicUnitCode(int slot, int program, int task, int breakLevelID);

int CountCallTaskArguments(int slot, int program, int task, int operationID, int breakID);
int CountInvokeArguments(int slot, int program, int task, int operationID, int breakID);
int CountRaiseEventArguments(int slot, int program, int task, int operationID, int breakID);

// "E" Error, "W" Warning, "R" Revert ("Verify Error" ... in the long form); any other code
// itself.
QString DecodeVerifyMode(const QString &code, bool longForm);
// The code text of a .NET snippet, tidied for one line; cut to 100 characters when asked.
QString GetSnippetText(const QString &snippet, bool cut);
// The number before the task's first I/O device; 0 for task 0.
int GetTaskIOFileCountStart(int slot, int program, int task);

// The event a handler unit waits for, as shown in its header.
QString GetHandlerEventText(int slot, int program, int task, int breakID);
// The event type letter of the handler of that unit; null when there is none.
QChar GetHandlerEventType(int slot, int program, int task, int breakID);

} // namespace text
