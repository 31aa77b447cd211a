#pragma once
// What the logic-line renderers need beyond the shared lookups: the expression an operation
// refers to, the two forms of a line's condition, and the event text of a handler unit.

#include "model/sides.h"

#include <QString>

namespace text {

// The stored text of the expression an operation refers to. Operations carry the id that the
// sources give the expression (its FlowISN); where a task's expressions are numbered 1, 2, 3
// that id is also its position, but in projects of several developers the ids are large
// numbers that only the FlowISN search finds. Falls back to the position for a reference that
// no FlowISN matches.
QString referencedExpressionText(model::SideRef aSide, int program, int task, int reference);

// The condition of a logic line in its two forms, and the text of its expression when the
// condition is one (-1 yes, -2 no, any other value an expression).
struct ConditionTexts
{
    QString yn; // "Y", "N" or the expression's number
    QString yesNo; // "Yes", "No" or the expression's number
    bool isExpression = false;
    QString expression; // the expression's stored text when isExpression
};
ConditionTexts conditionTexts(model::SideRef aSide, int program, int task, int flowCondition);

// The word shown before a condition that is not "Yes".
QString conditionWord();

// What the handler of a logic unit reacts to: a user event's name, an internal or error
// event's name, a key combination, an expression, a timer's time, or a variable with its event.
QString handlerEventText(model::SideRef aSide, int program, int task, int breakID);

} // namespace text
