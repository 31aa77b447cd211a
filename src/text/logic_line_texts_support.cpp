#include "text/logic_line_texts_support.h"

#include "foundation/event_names.h"
#include "foundation/text_helpers.h"
#include "foundation/translation.h"
#include "model/store.h"
#include "text/expression_text.h"
#include "text/object_names.h"
#include "text/side_addressing.h"
#include "text/task_variables.h"

#include <algorithm>

namespace text {

using namespace model;

QString YNOrNumber(int value)
{
    if (value == -1)
        return QStringLiteral("Y");
    if (value == -2)
        return QStringLiteral("N");
    return QString::number(value);
}

QString YesNoOrNumber(int value)
{
    if (value == -1)
        return QStringLiteral("Yes");
    if (value == -2)
        return QStringLiteral("No");
    return QString::number(value);
}

QString YesOrNo(const QString &text)
{
    return text == QLatin1String("Y") ? QStringLiteral("Yes") : QStringLiteral("No");
}

QString RemoveLineBreaks(QString text)
{
    text.remove(QStringLiteral("\r\n"));
    return text;
}

QString SecondsToTimeText(int seconds)
{
    const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return two(seconds / 3600) + QLatin1Char(':') + two((seconds / 60) % 60) + QLatin1Char(':')
        + two(seconds % 60);
}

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

QString GetLogicUnitCode(int slot, int program, int task, int breakLevelID)
{
    const TComp_Data *side = sideOf(slot);
    if (!side)
        return {};
    const int row
        = findInRange(side->Break_Levels, GetBreakLevelsIndexRange_Comps(slot, program, task),
                      [&](const TBreak_Level &b) { return b.Break_Level_ID == breakLevelID; });
    if (row < 0)
        return {};
    const TBreak_Level &b = side->Break_Levels[std::size_t(row)];
    QString code;
    if (!b.Level.isNull())
        code += b.Level;
    if (!b.Typ.isNull())
        code += b.Typ;
    return code;
}

namespace {

template<typename Row>
int countArguments(const std::vector<Row> &rows, int program, int task, int operationID,
                   int breakID)
{
    return int(std::count_if(rows.begin(), rows.end(), [&](const Row &r) {
        return r.Program_ID == program && r.Task_ID == task && r.Break_ID == breakID
            && r.Operation_ID == operationID;
    }));
}

} // namespace

int CountCallTaskArguments(int slot, int program, int task, int operationID, int breakID)
{
    const TComp_Data *side = sideOf(slot);
    if (!side)
        return 0;
    int count = 0;
    findInRange(side->Operations_Call_Task_Arguments,
                GetOperationsCallTaskArgumentsIndexRange_Comps(slot, program, task),
                [&](const TOperation_Call_Task_Argument &a) {
                    count += a.Program_ID == program && a.Task_ID == task && a.Break_ID == breakID
                        && a.Operation_ID == operationID;
                    return false;
                });
    return count;
}

int CountInvokeArguments(int slot, int program, int task, int operationID, int breakID)
{
    const TComp_Data *side = sideOf(slot);
    return side
        ? countArguments(side->Operations_Invoke_Arguments, program, task, operationID, breakID)
        : 0;
}

int CountRaiseEventArguments(int slot, int program, int task, int operationID, int breakID)
{
    const TComp_Data *side = sideOf(slot);
    return side
        ? countArguments(side->Operations_Raise_Event_Args, program, task, operationID, breakID)
        : 0;
}

QString DecodeVerifyMode(const QString &code, bool longForm)
{
    QString word;
    if (code == QLatin1String("E"))
        word = QStringLiteral("Error");
    else if (code == QLatin1String("W"))
        word = QStringLiteral("Warning");
    else if (code == QLatin1String("R"))
        word = QStringLiteral("Revert");
    else
        return code;
    return longForm ? QStringLiteral("Verify ") + word : word;
}

QString GetSnippetText(const QString &snippet, bool cut)
{
    QString text = snippet;
    const int at = text.indexOf(QLatin1String("Snippet"));
    text.remove(0, at < 0 ? 7 : at + 8);
    text = text.trimmed();
    if (text.startsWith(QLatin1Char('{')))
        text.remove(0, 1);
    text = foundation::FlattenLineBreaks(text.trimmed());
    text.remove(QStringLiteral("&#x9;"));
    text.remove(QLatin1Char('\t'));
    return cut ? text.left(100) : text;
}

int GetTaskIOFileCountStart(int slot, int program, int task)
{
    if (task == 0)
        return 0;
    const TTask *t = taskRecord(slot, program, task);
    return t ? t->IOFileCountStart : 0;
}

namespace {

const TEvent_Handler *handlerOf(int slot, int program, int task, int breakID)
{
    const TComp_Data *side = sideOf(slot);
    if (!side)
        return nullptr;
    const int row = findInRange(
        side->Event_Handlers, GetEventHandlersIndexRange_Comps(slot, program, task),
        [&](const TEvent_Handler &h) {
            return h.Program_ID == program && h.Task_ID == task && h.Break_ID == breakID;
        });
    return row < 0 ? nullptr : &side->Event_Handlers[std::size_t(row)];
}

} // namespace

QString GetHandlerEventText(int slot, int program, int task, int breakID)
{
    const TEvent_Handler *h = handlerOf(slot, program, task, breakID);
    if (!h)
        return {};
    switch (h->Event_Type.unicode()) {
    case 'U':
        if (h->v10_UserEventParentID == kMainProgramTaskRef)
            return GetEventNameByV10ID(slot, 1, 0, h->v10_UserEventID);
        if (h->Magic_Component_v10_ID < 1)
            return GetEventNameByV10ID(
                slot, h->Program_ID,
                ResolveReferencedTaskID(slot, h->Program_ID, h->Task_ID, h->v10_UserEventParentID),
                h->v10_UserEventID);
        return GetComponentItemName(slot, h->Magic_Component_ID, ciEvent, h->v10_UserEventID, true,
                                    false, 0);
    case 'I':
        return foundation::TranslateUIText(foundation::GetInternalEventName(h->Event_Action));
    case 'S':
        return foundation::GetSystemEventName(h->Key_Action);
    case 'E':
        return TranslateExpressionLiterals(
            slot, GetExpressionTextByFlowISN(slot, h->Program_ID, h->Task_ID, false, h->Expression),
            h->Program_ID, h->Task_ID);
    case 'T':
        return SecondsToTimeText(h->Time);
    case 'R':
        return foundation::TranslateUIText(foundation::GetErrorEventName(h->Error));
    case 'X':
    case 'D': {
        QString name = GetVariableName(slot, h->Program_ID, h->Task_ID, h->v10_EventFieldID,
                                       h->v10_EventFieldParentID);
        if (!h->EventText.isEmpty())
            name += QLatin1Char('.') + h->EventText;
        return name;
    }
    default:
        return {};
    }
}

QChar GetHandlerEventType(int slot, int program, int task, int breakID)
{
    const TEvent_Handler *h = handlerOf(slot, program, task, breakID);
    return h ? h->Event_Type : QChar();
}

} // namespace text
