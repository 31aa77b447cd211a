/*
 * Builds the texts that a logic line shows from the rows of one side: its condition in two forms,
 * and the event that its handler reacts to. A condition that is neither plain yes nor plain no
 * gets its expression through referencedExpressionText before the variable letters in it are
 * replaced. handlerEventText first finds the handler's row and then lets the row's event type
 * choose the lookup. Nothing is kept between calls.
 */
#include "text/logic_line_texts_support.h"

#include "foundation/event_names.h"
#include "foundation/translation.h"
#include "model/store.h"
#include "text/expression_text.h"
#include "text/object_names.h"
#include "text/side_addressing.h"
#include "text/task_variables.h"
#include "text/value_texts.h"

namespace text {

using namespace model;

QString referencedExpressionText(model::SideRef aSide, int program, int task, int reference)
{
    // The id is tried before the position because a small number can be both: with the ids 2 and 1
    // at positions 1 and 2, reference 2 means the first expression.
    if (GetExpressionIDByFlowISN(aSide, program, task, reference) > 0)
        return GetExpressionTextByFlowISN(aSide, program, task, false, reference);
    return GetExpressionText(aSide, program, task, reference);
}

ConditionTexts conditionTexts(model::SideRef aSide, int program, int task, int flowCondition)
{
    ConditionTexts c;
    c.yn = YNOrNumber(flowCondition);
    c.yesNo = YesNoOrNumber(flowCondition);
    c.isExpression = flowCondition != -1 && flowCondition != -2;
    // For -1 and -2 no lookup is made and the expression stays empty; 0 counts as an expression.
    if (c.isExpression)
        c.expression = ReplaceVariableLettersInExpression(
            aSide, program, task, referencedExpressionText(aSide, program, task, flowCondition));
    return c;
}

QString handlerEventText(model::SideRef aSide, int program, int task, int breakID)
{
    const TComp_Data *side = sideOf(aSide);
    if (!side)
        return {};
    const int row = findInRange(
        side->Event_Handlers, GetEventHandlersIndexRange_Comps(aSide, program, task),
        [&](const TEvent_Handler &h) {
            // Program and task are compared again, so a range wider than the task's own rows
            // cannot yield another task's handler.
            return h.Program_ID == program && h.Task_ID == task && h.Break_ID == breakID;
        });
    if (row < 0)
        return {};
    const TEvent_Handler &h = side->Event_Handlers[std::size_t(row)];
    switch (h.Event_Type.unicode()) {
    case 'U':
        // The parent decides where the user event is looked up. The main program marker is tested
        // first and wins even when a component id is set; the component's items are asked only for
        // an id of 1 or more.
        if (h.v10_UserEventParentID == kMainProgramTaskRef)
            return GetEventNameByV10ID(aSide, MainProgramOf(aSide), 0, h.v10_UserEventID);
        if (h.Magic_Component_v10_ID < 1)
            return GetEventNameByV10ID(
                aSide, h.Program_ID,
                ResolveReferencedTaskID(aSide, h.Program_ID, h.Task_ID, h.v10_UserEventParentID),
                h.v10_UserEventID);
        return GetComponentItemName(aSide, h.Magic_Component_ID, ciEvent, h.v10_UserEventID, true,
                                    false, 0);
    case 'I':
        return foundation::TranslateUIText(foundation::GetInternalEventName(h.Event_Action));
    case 'S':
        return foundation::GetSystemEventName(h.Key_Action);
    case 'E':
        return TranslateExpressionLiterals(
            aSide, GetExpressionTextByFlowISN(aSide, h.Program_ID, h.Task_ID, false, h.Expression),
            h.Program_ID, h.Task_ID);
    case 'T':
        return SecondsToTimeText(h.Time);
    case 'R':
        return foundation::TranslateUIText(foundation::GetErrorEventName(h.Error));
    case 'X':
    case 'D': {
        QString name = GetVariableName(aSide, h.Program_ID, h.Task_ID, h.v10_EventFieldID,
                                       h.v10_EventFieldParentID);
        // The event text is joined with a point, as in "Name.Event"; without one the variable's
        // name stands alone.
        if (!h.EventText.isEmpty())
            name += QLatin1Char('.') + h.EventText;
        return name;
    }
    default:
        return {};
    }
}

QString conditionWord()
{
    return foundation::TranslatePhrase(QStringLiteral("Cnd:"));
}

} // namespace text
