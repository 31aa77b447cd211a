/*
 * Turns event handlers, forms and controls of one side of the project data into display texts, ids
 * or copies of their custom data. A typical call takes the side, narrows a record array to the
 * index range of a program and task, and uses the first matching row through a pointer; a few
 * calls scan the whole control array or take a position in it. Small constant tables then map type
 * letters and numbers to words or to the routine that builds the text. Names come from the object
 * name functions and from optional lookup callbacks. The pointers reach into the side's own
 * arrays, so they hold only while those arrays stay unchanged.
 */
#include "text/form_texts.h"

#include "foundation/control_type_names.h"
#include "foundation/default_property_names.h"
#include "foundation/event_names.h"
#include "foundation/interned_names.h"
#include "foundation/translation.h"
#include "foundation/vocabulary_state.h"
#include "model/index_accessors.h"
#include "model/project_store.h"
#include "text/object_names.h"
#include "text/property_texts.h"
#include "text/side_addressing.h"
#include "text/value_texts.h"

#include <QLatin1StringView>

#include <span>

namespace text {

using model::IndexRange;
using model::TComp_Data;
using records::TDisplay;
using records::TDisplay_Item;
using records::TEvent_Handler;

namespace {

// The first matching row of a range or of a whole array, as a pointer; null when none.
template<class Row, class Match>
const Row *firstInRange(const std::vector<Row> &aRows, IndexRange aRange, Match aMatch)
{
    // The row is an index into the whole array, not an offset from the start of the range, so it
    // can be used on aRows directly. A negative row means no match.
    const int row = findInRange(aRows, aRange, aMatch);
    return row < 0 ? nullptr : &aRows[std::size_t(row)];
}

// Looks at the rows of all programs and tasks, so the match itself has to test program and task;
// with firstInRange the range can take over that part.
template<class Row, class Match>
const Row *firstInArray(const std::vector<Row> &aRows, Match aMatch)
{
    const int row = findFirst(aRows, aMatch);
    return row < 0 ? nullptr : &aRows[std::size_t(row)];
}

// Finds a handler by its logic unit and also compares program and task, so a range wider than one
// task cannot give the handler of a different task. GetHandlerEventText searches without that
// extra test.
const TEvent_Handler *findHandler(model::SideRef aSide, int aProgram, int aTask, int aBreakID)
{
    const TComp_Data *side = aSide.data;
    // A side reference may carry no data; that counts as nothing found, and the callers then treat
    // it like a missing handler.
    if (side == nullptr)
        return nullptr;
    return firstInRange(
        side->Event_Handlers, model::GetEventHandlersIndexRange_Comps(aSide, aProgram, aTask),
        [&](const TEvent_Handler &h) {
            return h.Program_ID == aProgram && h.Task_ID == aTask && h.Break_ID == aBreakID;
        });
}

// A control of the program and task's range by form and item id.
const TDisplay_Item *findControl(model::SideRef aSide, int aProgram, int aTask, int aItemID,
                                 int aDisplayID)
{
    const TComp_Data *side = aSide.data;
    if (side == nullptr)
        return nullptr;
    // Only form and item are compared; program and task are left to the index range. Both ids are
    // needed, because the search takes the first match and the range can hold the controls of
    // several forms.
    return firstInRange(
        side->Display_Items, model::GetDisplayItemsIndexRange_Comps(aSide, aProgram, aTask),
        [&](const TDisplay_Item &c) { return c.Display_ID == aDisplayID && c.Item_ID == aItemID; });
}

// Finds a form by its id in the program and task's range. The result points into the side's array,
// so callers copy what they need from it.
const TDisplay *findForm(model::SideRef aSide, int aProgram, int aTask, int aDisplayID)
{
    const TComp_Data *side = aSide.data;
    if (side == nullptr)
        return nullptr;
    return firstInRange(side->Displays, model::GetDisplaysIndexRange_Comps(aSide, aProgram, aTask),
                        [&](const TDisplay &f) { return f.Display_ID == aDisplayID; });
}

// The words of a static control's kinds.
struct StaticTypeWord
{
    // Compared with the Static_Type of a control whose model class is CTRL_GUI0_STATIC; a value
    // missing from the table leaves the control type text empty.
    int staticType;
    const char *word;
};
constexpr StaticTypeWord staticTypeWords[] = {
    { 0, "TEXT" },
    { 1, "RECTANGLE" },
    { 4, "CIRCLE" },
    { 128, "GROUP" },
};

// The model classes of table controls.
constexpr qint32 foundation::TDefaultModelIDs::*tableControlClasses[] = {
    &foundation::TDefaultModelIDs::CTRL_GUI0_TABLE,
    &foundation::TDefaultModelIDs::CTRL_GUI1_TABLE,
    &foundation::TDefaultModelIDs::CTRL_RICH_CLIENT_TABLE,
    &foundation::TDefaultModelIDs::CTRL_WEB_CLIENT_TABLE,
};

// The text of a control's data that GetDisplayItemData_Comps is asked for.
QString controlData(const TDisplay_Item &aControl, const QString &aWhat)
{
    // Requests are matched exactly, including case, so "name" falls through to the empty text.
    if (aWhat == QLatin1String("NAME"))
        return aControl.Name;
    if (aWhat == QLatin1String("MODEL"))
        return foundation::GetDisplayItemModelName(aControl.ModelNameID);
    return {};
}

// The kind of a control as the studio names it ("Edit", "Push Button", ...).
QString controlKindName(const TDisplay_Item &aControl)
{
    // The translation table is filled on first need. The test has to come before the lookup below,
    // which would otherwise run against an empty table.
    if (foundation::Vocabulary().NamesTranslation.isEmpty())
        foundation::InitNamesTranslation();
    return foundation::GetMagicNameShortTranslation(
        foundation::GetDisplayItemModelName(aControl.ModelNameID));
}

// ---- Handler texts by event kind ---------------------------------------------------------------

QString userEventText(model::SideRef aSide, const TEvent_Handler &aHandler)
{
    // The main program reference is tested before the component id, so a handler carrying both is
    // resolved in the main program, under task 0.
    if (aHandler.v10_UserEventParentID == kMainProgramTaskRef)
        return GetEventNameByV10ID(aSide, MainProgramOf(aSide), 0, aHandler.v10_UserEventID);
    // A component id below 1 means the event belongs to the project itself. The parent is then a
    // reference seen from the handler's own task and has to be resolved to a task id before the
    // event can be looked up.
    if (aHandler.Magic_Component_v10_ID < 1) {
        const int task = ResolveReferencedTaskID(aSide, aHandler.Program_ID, aHandler.Task_ID,
                                                 aHandler.v10_UserEventParentID);
        return GetEventNameByV10ID(aSide, aHandler.Program_ID, task, aHandler.v10_UserEventID);
    }
    // The platform id decides that this is a component's event, but the component is passed by its
    // other id, Magic_Component_ID. The event goes in by platform id with true and a final 0,
    // where the trigger code passes 0, false and the event number instead.
    return GetComponentItemName(aSide, aHandler.Magic_Component_ID, records::ciEvent,
                                aHandler.v10_UserEventID, true, false, 0);
}

// The side is not needed here; the parameter stays so that the function fits the pointer type in
// the handlerKinds table.
QString internalEventText(model::SideRef, const TEvent_Handler &aHandler)
{
    return foundation::TranslateUIText(foundation::GetInternalEventName(aHandler.Event_Action));
}

QString systemEventText(model::SideRef, const TEvent_Handler &aHandler)
{
    return foundation::GetSystemEventName(aHandler.Key_Action);
}

QString expressionEventText(model::SideRef aSide, const TEvent_Handler &aHandler)
{
    // The lookup is a callback that may not be set; the text is then empty instead of the call
    // failing.
    const auto &lookup = VariableAndExpressionLookups().TranslatedExpressionText;
    return lookup ? lookup(aSide, aHandler.Program_ID, aHandler.Task_ID, aHandler.Expression)
                  : QString();
}

QString timerEventText(model::SideRef, const TEvent_Handler &aHandler)
{
    return SecondsToTimeText(aHandler.Time);
}

QString errorEventText(model::SideRef, const TEvent_Handler &aHandler)
{
    return foundation::TranslateUIText(foundation::GetErrorEventName(aHandler.Error));
}

// Joins the variable's name and the event text with a dot: a variable "Amount" with event text
// "Change" gives "Amount.Change", and an empty event text gives just "Amount". If the name lookup
// is not set, the part before the dot is empty.
QString variableEventText(model::SideRef aSide, const TEvent_Handler &aHandler)
{
    const auto &lookup = VariableAndExpressionLookups().VariableName;
    QString text = lookup ? lookup(aSide, aHandler.Program_ID, aHandler.Task_ID,
                                   aHandler.v10_EventFieldID, aHandler.v10_EventFieldParentID)
                          : QString();
    if (!aHandler.EventText.isEmpty())
        text += QLatin1Char('.') + aHandler.EventText;
    return text;
}

// Ties a handler's event type letter to the function that builds its text. A new kind needs a
// function with this signature and a row in the table below; GetHandlerEventText needs no change.
struct HandlerKind
{
    char eventType;
    QString (*text)(model::SideRef aSide, const TEvent_Handler &aHandler);
};
// The letters 'X' and 'D' share one function, as both name a variable and its event. A letter not
// listed here gives the empty text.
constexpr HandlerKind handlerKinds[] = {
    { 'U', &userEventText },       { 'I', &internalEventText }, { 'S', &systemEventText },
    { 'E', &expressionEventText }, { 'T', &timerEventText },    { 'R', &errorEventText },
    { 'X', &variableEventText },   { 'D', &variableEventText },
};

// The phrase that starts a subform's target of each kind, with the separator before its name.
struct SubFormKind
{
    char type;
    const char *phrase;
};
// Has no row for 'F', unlike the legacy table below, so GetSubFormText shows only its label for a
// control of that type. The phrases also differ in spelling, "SubTask" against "Subtask", and are
// passed to the translation as they stand.
constexpr SubFormKind subFormKinds[] = { { 'P', "Program" }, { 'T', "SubTask" } };
constexpr SubFormKind legacySubFormKinds[] = {
    { 'F', "Form" },
    { 'P', "Program" },
    { 'T', "Subtask" },
};

// Takes a span so that one search serves both tables, which differ in length. Null means the
// letter is not listed, and the two callers react differently to that.
const SubFormKind *findSubFormKind(std::span<const SubFormKind> aKinds, QChar aType)
{
    for (const SubFormKind &k : aKinds) {
        if (aType == QLatin1Char(k.type))
            return &k;
    }
    return nullptr;
}

// The position is a zero-based index into all controls of the side, not an item id. A negative or
// too large position gives null; with 10 controls, 0 to 9 are valid.
const TDisplay_Item *controlAt(model::SideRef aSide, int aItemPosition)
{
    const TComp_Data *side = aSide.data;
    if (side == nullptr || aItemPosition < 0
        || std::size_t(aItemPosition) >= side->Display_Items.size())
        return nullptr;
    return &side->Display_Items[std::size_t(aItemPosition)];
}

} // namespace

// ---- Event handlers --------------------------------------------------------------------------

void GetHandlerEventInfo(model::SideRef aSide, int aProgram, int aTask, QString &aType, int &aID,
                         int &aParent, QString &aEventText, int aBreakID)
{
    aType.clear();
    // When no handler is found, only aType has been changed: aID, aParent and aEventText keep what
    // the caller put in them, so the caller should set them beforehand.
    const TEvent_Handler *h = findHandler(aSide, aProgram, aTask, aBreakID);
    if (h == nullptr)
        return;
    // A type that was never set is a null character; it becomes the empty text and not a string
    // holding one NUL.
    aType = h->Event_Type.isNull() ? QString() : QString(h->Event_Type);
    aEventText = h->EventText;
    // The variable wins over the user event: with variable id 5 and user event id 7 the result is
    // 5 and the variable's parent. Ids of 0 or less count as absent.
    if (h->v10_EventFieldID > 0) {
        aID = h->v10_EventFieldID;
        aParent = h->v10_EventFieldParentID;
    } else if (h->v10_UserEventID > 0) {
        aID = h->v10_UserEventID;
        aParent = h->v10_UserEventParentID;
    }
}

void GetHandlerEventText(model::SideRef aSide, int aProgram, int aTask, QString &aText,
                         int aBreakID)
{
    aText.clear();
    const TComp_Data *side = aSide.data;
    if (side == nullptr)
        return;
    // Only the logic unit is compared, so if the range covers a whole program, the first handler
    // with that id in any of its tasks is used. The text functions then work with the program and
    // task stored in the handler, not with the ones passed in.
    const TEvent_Handler *h = firstInRange(
        side->Event_Handlers, model::GetEventHandlersIndexRange_Comps(aSide, aProgram, aTask),
        [&](const TEvent_Handler &r) { return r.Break_ID == aBreakID; });
    if (h == nullptr)
        return;
    // The first row with the handler's letter builds the text. If none fits, aText stays empty
    // from the clearing above.
    for (const HandlerKind &kind : handlerKinds) {
        if (h->Event_Type == QLatin1Char(kind.eventType)) {
            aText = kind.text(aSide, *h);
            return;
        }
    }
}

void GetReferencedEventName(model::SideRef aSide, int aProgram, int aTask, QString &aName,
                            int aEventV10ID, int aParentReference, int aComponentV10ID)
{
    // Follows the same order as userEventText: main program first, then the project's own event,
    // then a component's event. Here the caller supplies only the component's platform id, so it
    // is converted to the component id before the item name is fetched.
    if (aParentReference == kMainProgramTaskRef)
        aName = GetEventNameByV10ID(aSide, MainProgramOf(aSide), 0, aEventV10ID);
    else if (aComponentV10ID <= 0)
        aName = GetEventNameByV10ID(
            aSide, aProgram, ResolveReferencedTaskID(aSide, aProgram, aTask, aParentReference),
            aEventV10ID);
    else
        aName = GetComponentItemName(aSide, GetComponentIDByV10ID(aSide, aComponentV10ID),
                                     records::ciEvent, aEventV10ID, true, false, 0);
}

bool FindEventHandler(model::SideRef aSide, int aProgram, int aTask, TEvent_Handler &aHandler,
                      int aBreakID)
{
    const TEvent_Handler *h = findHandler(aSide, aProgram, aTask, aBreakID);
    if (h == nullptr)
        return false;
    // The whole record is copied, so the caller's handler does not depend on the side's array
    // afterwards. When the result is false, aHandler is left untouched.
    aHandler = *h;
    return true;
}

// ---- Controls ----------------------------------------------------------------------------------

void GetDisplayItemTriggerEventName(model::SideRef aSide, int aProgram, int aTask, QString &aText,
                                    int aItemID, int aDisplayID)
{
    aText.clear();
    const TComp_Data *side = aSide.data;
    if (side == nullptr)
        return;
    // Program and task are compared as well as form and item, so a wider range does not lead to a
    // control of another task.
    const records::TDisplay_Item_Trigger *t
        = firstInRange(side->Display_Item_Triggers,
                       model::GetDisplayItemTriggersIndexRange_Comps(aSide, aProgram, aTask),
                       [&](const records::TDisplay_Item_Trigger &r) {
                           return r.Program_ID == aProgram && r.Task_ID == aTask
                               && r.Display_ID == aDisplayID && r.Item_ID == aItemID;
                       });
    if (t == nullptr)
        return;
    // The trigger is stored as text but used as a number by all three kinds below: as the event's
    // id, as an internal event's number or as a key action.
    const int n = TextToIntOrZero(t->Trigger);
    // A component's event comes first, then one of the main program under task 0, then one of the
    // project. Unlike the handler code, this passes the definition task on as a task id without
    // resolving it, and it finds events by their own id, not by platform id.
    if (t->Trigger_Type == QLatin1Char('U')) {
        if (t->Magic_Component_ID >= 1)
            aText = GetComponentItemName(aSide, t->Magic_Component_ID, records::ciEvent, 0, false,
                                         false, n);
        else if (t->Trigger_User_Event_Definition_Task == kMainProgramTaskRef)
            aText = GetEventName(aSide, MainProgramOf(aSide), 0, n);
        else
            aText = GetEventName(aSide, t->Program_ID, t->Trigger_User_Event_Definition_Task, n);
    } else if (t->Trigger_Type == QLatin1Char('I')) {
        aText = foundation::TranslateUIText(foundation::GetInternalEventName(n));
    } else if (t->Trigger_Type == QLatin1Char('S')) {
        aText = foundation::GetSystemEventName(n);
    }
}

void GetDisplayItemPropertyValue(model::SideRef aSide, int aProgram, int aTask, QString &aValue,
                                 const QString &aPropertyName, int aItemID, int aDisplayID)
{
    aValue.clear();
    // Properties are matched by the id of their name, not by its text. This runs before the side
    // is tested, so a new name is interned even when the side has no data.
    const qint32 nameID = foundation::GetDisplayItemPropertyID(aPropertyName);
    const TComp_Data *side = aSide.data;
    if (side == nullptr)
        return;
    const records::TDisplay_Item_Property *p = firstInRange(
        side->Display_Item_Properties,
        model::GetDisplayItemPropertiesIndexRange_Comps(aSide, aProgram, aTask),
        [&](const records::TDisplay_Item_Property &r) {
            return r.Display_ID == aDisplayID && r.Item_ID == aItemID && r.PropertyNameID == nameID;
        });
    if (p != nullptr)
        aValue = p->Value;
}

void GetDisplayItemStyle(model::SideRef aSide, int aProgram, int aTask, QString &aText, int aItemID,
                         int aDisplayID)
{
    // A style of 0 gives the text "0", so an empty result can only mean that the control was not
    // found.
    aText.clear();
    if (const TDisplay_Item *c = findControl(aSide, aProgram, aTask, aItemID, aDisplayID))
        aText = QString::number(c->Style);
}

void GetDisplayItemControlType(model::SideRef aSide, int aProgram, int aTask, QString &aText,
                               int aItemV10ID, int aDisplayID)
{
    aText.clear();
    const TComp_Data *side = aSide.data;
    if (side == nullptr)
        return;
    const TDisplay_Item *c = firstInRange(
        side->Display_Items, model::GetDisplayItemsIndexRange_Comps(aSide, aProgram, aTask),
        [&](const TDisplay_Item &r) {
            // This search goes by the platform id v10_ID, while the neighbouring functions take
            // Item_ID; the two must not be swapped by a caller.
            return r.Program_ID == aProgram && r.Task_ID == aTask && r.Display_ID == aDisplayID
                && r.v10_ID == aItemV10ID;
        });
    if (c == nullptr)
        return;
    const QString modelClass = foundation::GetDisplayItemModelName(c->ModelNameID);
    // Other classes are returned under their model name. A static control is told apart by its
    // Static_Type instead: 4 gives "CIRCLE", while 2 is not in the table and leaves the text
    // empty.
    if (modelClass != QLatin1String("CTRL_GUI0_STATIC")) {
        aText = modelClass;
        return;
    }
    for (const StaticTypeWord &w : staticTypeWords) {
        if (w.staticType == c->Static_Type) {
            aText = QString::fromLatin1(w.word);
            return;
        }
    }
}

void GetDisplayItemData(int aProgram, int aTask, QString &aText, const QString &aWhat, int aItemID,
                        int aDisplayID)
{
    // Clearing happens before aWhat is read, so aText and aWhat must not be the same string.
    aText.clear();
    // Side number -1 is the current data, which is why this function takes no side. It uses the
    // index range made for the current data.
    const TComp_Data &current = (*model::sideData(-1));
    const TDisplay_Item *c
        = firstInRange(current.Display_Items, model::GetNewDisplayItemsIndexRange(aProgram, aTask),
                       [&](const TDisplay_Item &r) {
                           return r.Program_ID == aProgram && r.Task_ID == aTask
                               && r.Display_ID == aDisplayID && r.Item_ID == aItemID;
                       });
    if (c != nullptr)
        aText = controlData(*c, aWhat);
}

void GetDisplayItemData_Comps(model::SideRef aSide, int aProgram, int aTask, QString &aText,
                              const QString &aWhat, int aItemID, int aDisplayID)
{
    // The current data goes to the ranged search above; other sides are scanned from the first
    // control on. The text is made by controlData either way, so both paths answer the same
    // requests.
    if (model::IsCurrentSide(aSide)) {
        GetDisplayItemData(aProgram, aTask, aText, aWhat, aItemID, aDisplayID);
        return;
    }
    aText.clear();
    const TComp_Data *side = aSide.data;
    if (side == nullptr)
        return;
    const TDisplay_Item *c = firstInArray(side->Display_Items, [&](const TDisplay_Item &r) {
        return r.Program_ID == aProgram && r.Task_ID == aTask && r.Display_ID == aDisplayID
            && r.Item_ID == aItemID;
    });
    if (c != nullptr)
        aText = controlData(*c, aWhat);
}

void GetDisplayItemDescription(model::SideRef aSide, int aProgram, int aTask, QString &aText,
                               int aItemID, int aDisplayID)
{
    // The text is not cleared here, unlike in the neighbouring functions: a missing side or
    // control leaves the caller's earlier text in place.
    const TComp_Data *side = aSide.data;
    if (side == nullptr)
        return;
    const TDisplay_Item *c = firstInArray(side->Display_Items, [&](const TDisplay_Item &r) {
        return r.Program_ID == aProgram && r.Task_ID == aTask && r.Display_ID == aDisplayID
            && r.Item_ID == aItemID;
    });
    if (c == nullptr)
        return;
    // For other sides both parentheses are always written, even around empty values, and the
    // variable appears as stored in Data. A control without variable and name gives "Edit
    // (Variable - ) (Control name - )".
    if (!model::IsCurrentSide(aSide)) {
        aText = controlKindName(*c) + QLatin1String(" (") + foundation::TranslatePhrase("Variable")
            + QLatin1String(" - ") + c->Data + QLatin1String(") (")
            + foundation::TranslatePhrase("Control name") + QLatin1String(" - ") + c->Name
            + QLatin1Char(')');
        return;
    }
    // The current data names the variable and leaves out what the control does not have.
    aText = foundation::TranslatePhrase(controlKindName(*c));
    // Data holds the variable's letters, which the lookup turns into a name within the control's
    // own program and task. If the lookup is not set, the parenthesis is still written, with
    // nothing after the dash.
    if (!c->Data.isEmpty()) {
        const auto &lookup = VariableAndExpressionLookups().LegacyVariableNameByLetters;
        aText += QLatin1String(" (") + foundation::TranslatePhrase("Variable Name")
            + QLatin1String(" - ")
            + (lookup ? lookup(c->Program_ID, c->Task_ID, c->Data) : QString()) + QLatin1Char(')');
    }
    if (!c->Name.isEmpty())
        aText += QLatin1String(" (") + foundation::TranslatePhrase("Control name")
            + QLatin1String(" - ") + c->Name + QLatin1Char(')');
}

QString GetSubFormText(model::SideRef aSide, int aItemPosition)
{
    // The current data gets no text here; GetLegacySubFormText has no such test and accepts it.
    if (model::IsCurrentSide(aSide))
        return {};
    const TDisplay_Item *c = controlAt(aSide, aItemPosition);
    if (c == nullptr || c->PrgTask_Num == 0)
        return {};
    // The label is built before the kind is known, so a control that has a target number but an
    // unlisted type gives "SubForm: " and nothing more.
    QString text = foundation::TranslatePhrase("SubForm") + QLatin1String(": ");
    const SubFormKind *kind = findSubFormKind(subFormKinds, c->SubForm_Type);
    if (kind == nullptr)
        return text;
    // A program is found by its number alone, while a subtask's number counts within the program
    // that holds the control. The table has only these two kinds, so anything other than 'P' is a
    // subtask.
    const QString name = kind->type == 'P' ? GetProgramNameByISN(aSide, c->PrgTask_Num)
                                           : GetTaskName(aSide, c->Program_ID, c->PrgTask_Num);
    return text + foundation::TranslatePhrase(QString::fromLatin1(kind->phrase))
        + QLatin1String(" #") + QString::number(c->PrgTask_Num) + QLatin1Char(';') + name;
}

// The control is read from aSide, but its target is named from the current data, so the name can
// differ from the one the control's own side would give. An unlisted type gives the empty text,
// without a label.
QString GetLegacySubFormText(model::SideRef aSide, int aItemPosition)
{
    const TDisplay_Item *c = controlAt(aSide, aItemPosition);
    if (c == nullptr || c->PrgTask_Num == 0)
        return {};
    const SubFormKind *kind = findSubFormKind(legacySubFormKinds, c->SubForm_Type);
    if (kind == nullptr)
        return {};
    const int n = c->PrgTask_Num;
    QString name;
    // A form is looked up in the control's own program and task, a program by its number alone,
    // and a subtask in the control's program. Type 'F' with number 5 gives "Form #5:" and the
    // form's name.
    if (kind->type == 'F')
        name = GetFormName(model::CurrentSide(), c->Program_ID, c->Task_ID, n);
    else if (kind->type == 'P')
        name = GetLegacyProgramName(n);
    else
        name = GetTaskName(model::CurrentSide(), c->Program_ID, n);
    return foundation::TranslatePhrase(QString::fromLatin1(kind->phrase)) + QLatin1String(" #")
        + QString::number(n) + QLatin1Char(':') + name;
}

int GetFormTableControlV10ID(model::SideRef aSide, int aProgram, int aTask, int aDisplayID)
{
    const TComp_Data *side = aSide.data;
    if (side == nullptr)
        return 0;
    // Has to run before the ids are compared, because they are read from the vocabulary at run
    // time and are not constants.
    foundation::InitDefaultPropertyNames();
    const foundation::TDefaultModelIDs &ids = foundation::Vocabulary().DefaultModelIDs;
    const TDisplay_Item *c = firstInRange(
        side->Display_Items, model::GetDisplayItemsIndexRange_Comps(aSide, aProgram, aTask),
        [&](const TDisplay_Item &r) {
            // The form is tested first, so the class comparisons run only for controls of the
            // wanted form.
            if (r.Display_ID != aDisplayID)
                return false;
            // The table holds pointers to members, not values, so it can be constant while the ids
            // are read from the vocabulary here. Another table class needs only one more row
            // there.
            for (const auto member : tableControlClasses) {
                if (r.ModelNameID == ids.*member)
                    return true;
            }
            return false;
        });
    // A result of 0 covers a side without data, an unknown form and a form without a table control
    // alike; a caller cannot tell them apart.
    return c != nullptr ? c->v10_ID : 0;
}

void GetFormCustomProperties(model::SideRef aSide, int aProgram, int aTask,
                             std::vector<records::TCustomProperty> &aList, int aDisplayID)
{
    // The list is emptied before the search, so entries from an earlier call never remain when the
    // form is missing. The assignment then copies the form's list, and changes to aList do not
    // reach the side's data.
    aList.clear();
    if (const TDisplay *f = findForm(aSide, aProgram, aTask, aDisplayID))
        aList = f->CustomProperties;
}

void GetFormContextVariables(model::SideRef aSide, int aProgram, int aTask,
                             std::vector<records::TContextVariable> &aList, int aDisplayID)
{
    aList.clear();
    if (const TDisplay *f = findForm(aSide, aProgram, aTask, aDisplayID))
        aList = f->ContextVariables;
}

void GetDisplayItemCustomProperties(model::SideRef aSide, int aProgram, int aTask,
                                    std::vector<records::TCustomProperty> &aList, int aItemID,
                                    int aDisplayID)
{
    // An empty list can mean either that the control does not exist or that it has no custom
    // properties.
    aList.clear();
    if (const TDisplay_Item *c = findControl(aSide, aProgram, aTask, aItemID, aDisplayID))
        aList = c->CustomProperties;
}

void GetDisplayItemCustomValidators(model::SideRef aSide, int aProgram, int aTask,
                                    std::vector<records::TCustomValidator> &aList, int aItemID,
                                    int aDisplayID)
{
    aList.clear();
    if (const TDisplay_Item *c = findControl(aSide, aProgram, aTask, aItemID, aDisplayID))
        aList = c->CustomValidators;
}

} // namespace text
