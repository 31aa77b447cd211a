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

QString referencedExpressionText(int slot, int program, int task, int reference)
{
    if (GetExpressionIDByFlowISN(slot, program, task, reference) > 0)
        return GetExpressionTextByFlowISN(slot, program, task, false, reference);
    return GetExpressionText(slot, program, task, reference);
}

ConditionTexts conditionTexts(int slot, int program, int task, int flowCondition)
{
    ConditionTexts c;
    c.yn = YNOrNumber(flowCondition);
    c.yesNo = YesNoOrNumber(flowCondition);
    c.isExpression = flowCondition != -1 && flowCondition != -2;
    if (c.isExpression)
        c.expression = ReplaceVariableLettersInExpression(
            slot, program, task, referencedExpressionText(slot, program, task, flowCondition));
    return c;
}

QString handlerEventText(int slot, int program, int task, int breakID)
{
    const TComp_Data *side = sideOf(slot);
    if (!side)
        return {};
    const int row = findInRange(
        side->Event_Handlers, GetEventHandlersIndexRange_Comps(slot, program, task),
        [&](const TEvent_Handler &h) {
            return h.Program_ID == program && h.Task_ID == task && h.Break_ID == breakID;
        });
    if (row < 0)
        return {};
    const TEvent_Handler &h = side->Event_Handlers[std::size_t(row)];
    switch (h.Event_Type.unicode()) {
    case 'U':
        if (h.v10_UserEventParentID == kMainProgramTaskRef)
            return GetEventNameByV10ID(slot, 1, 0, h.v10_UserEventID);
        if (h.Magic_Component_v10_ID < 1)
            return GetEventNameByV10ID(
                slot, h.Program_ID,
                ResolveReferencedTaskID(slot, h.Program_ID, h.Task_ID, h.v10_UserEventParentID),
                h.v10_UserEventID);
        return GetComponentItemName(slot, h.Magic_Component_ID, ciEvent, h.v10_UserEventID, true,
                                    false, 0);
    case 'I':
        return foundation::TranslateUIText(foundation::GetInternalEventName(h.Event_Action));
    case 'S':
        return foundation::GetSystemEventName(h.Key_Action);
    case 'E':
        return TranslateExpressionLiterals(
            slot, GetExpressionTextByFlowISN(slot, h.Program_ID, h.Task_ID, false, h.Expression),
            h.Program_ID, h.Task_ID);
    case 'T':
        return SecondsToTimeText(h.Time);
    case 'R':
        return foundation::TranslateUIText(foundation::GetErrorEventName(h.Error));
    case 'X':
    case 'D': {
        QString name = GetVariableName(slot, h.Program_ID, h.Task_ID, h.v10_EventFieldID,
                                       h.v10_EventFieldParentID);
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
