/*
 * Turns the trigger of an event handler into display text. GetHandlerEventText searches the side's
 * handler list within the task's range, takes the first handler of the wanted unit, and branches
 * on its one-letter event type; each branch passes the numbers stored in the handler to the lookup
 * for that kind of event. User events go to GetEventOrComponentEventName, or straight to the
 * component lookup when the handler carries a component. The functions keep no state of their own
 * and read the compare store, so the side has to be loaded first; a side without data gives an
 * empty text.
 */
#include "compare_app/text/event_texts.h"

#include "compare_app/model/project_store.h"
#include "compare_app/model/side_index_ranges.h"
#include "compare_app/readers/source_versions.h"
#include "compare_app/text/references.h"
#include "compare_app/text/side_names.h"
#include "foundation/event_names.h"
#include "foundation/translation.h"
#include "text/side_addressing.h"
#include "text/value_texts.h"

#include <algorithm>

namespace compare_app::text {

namespace event_texts_detail {

constexpr int kMainProgramReference = 0x8000;

QString componentEventName(int aSide, int aComponentKey, int aEvent)
{
    return GetComponentItemName(aSide, aComponentKey, QStringLiteral("E"), aEvent, true, false, 0);
}

} // namespace event_texts_detail

// The main program reference is tested first, so it wins even when aComponent is above 0.
// aComponent is an ISN and has to be turned into the component's ID before the component lookup.
QString GetEventOrComponentEventName(int aSide, int aProgram, int aTask, int aEvent,
                                     int aTaskReference, int aComponent)
{
    if (aTaskReference == event_texts_detail::kMainProgramReference)
        return GetEventNameByV10ID(aSide, MainProgramOf(aSide), 0, aEvent);
    if (aComponent <= 0)
        return GetEventNameByV10ID(aSide, aProgram,
                                   ResolveReferencedTaskID(aSide, aProgram, aTask, aTaskReference),
                                   aEvent);
    return event_texts_detail::componentEventName(
        aSide, compare_app::model::GetComponentIDByV10ID(aSide, aComponent), aEvent);
}

QString GetHandlerEventText(int aSide, int aProgram, int aTask, int aBreakID)
{
    const ::model::TComp_Data *data = compare_app::model::compareStore().CompData.find(aSide);
    if (data == nullptr)
        return QString();
    const ::model::IndexRange range
        = compare_app::model::GetEventHandlersIndexRange_Comps(aSide, aProgram, aTask);
    // Stop is inclusive, and both ends are clamped to the list: a range of 3 to 9 over 6 handlers
    // scans 3 to 5. An empty list gives -1, so the loop does not run.
    const int last = std::min<int>(range.Stop, int(data->Event_Handlers.size()) - 1);
    const records::TEvent_Handler *handler = nullptr;
    for (int i = std::max(0, range.Start); i <= last && handler == nullptr; ++i) {
        if (data->Event_Handlers[std::size_t(i)].Break_ID == aBreakID)
            handler = &data->Event_Handlers[std::size_t(i)];
    }
    if (handler == nullptr)
        return QString();
    const bool uniqueISN = compare_app::readers::ProgramHasUniqueISN(aSide, aProgram);
    // Names are looked up from the handler's own program and task; the arguments serve the search,
    // the ISN mode and the translation of expression literals.
    const int program = handler->Program_ID;
    const int task = handler->Task_ID;
    switch (handler->Event_Type.unicode()) {
    case 'U':
        // A component's event is looked up by the component the handler was read with.
        if (handler->Magic_Component_v10_ID >= 1)
            return event_texts_detail::componentEventName(aSide, handler->Magic_Component_ID,
                                                          handler->v10_UserEventID);
        // The closing 0 rules out a component, so the parent reference alone decides whose event
        // is named.
        return GetEventOrComponentEventName(aSide, program, task, handler->v10_UserEventID,
                                            handler->v10_UserEventParentID, 0);
    case 'I':
        return foundation::TranslateUIText(foundation::GetInternalEventName(handler->Event_Action));
    case 'S':
        return foundation::GetSystemEventName(handler->Key_Action);
    case 'E': {
        const QString text = uniqueISN
            ? GetExpressionTextByFlowISN(aSide, program, task, false, handler->Expression)
            : GetExpressionText(aSide, program, task, handler->Expression);
        return TranslateExpressionLiterals(aSide, text, aProgram, aTask);
    }
    case 'T':
        return ::text::SecondsToTimeText(handler->Time);
    case 'R':
        return foundation::TranslateUIText(foundation::GetErrorEventName(handler->Error));
    case 'X':
    case 'D': {
        const ::model::SideRef side = compare_app::model::CompareSide(aSide);
        // With unique ISNs the parent field is used as the task's ISN directly. Otherwise it is a
        // reference, resolved first to a task and then to that task's ISN.
        const int taskISN = uniqueISN
            ? handler->v10_EventFieldParentID
            : ::text::GetTaskV10ID(
                side, program,
                ResolveReferencedTaskID(aSide, program, task, handler->v10_EventFieldParentID));
        QString name
            = GetVariableName(aSide, program, task, true, handler->v10_EventFieldID, taskISN);
        if (!handler->EventText.isEmpty())
            name += QLatin1Char('.') + handler->EventText;
        return name;
    }
    default:
        return QString();
    }
}

} // namespace compare_app::text
