#include "text/form_texts.h"

#include "foundation/control_type_names.h"
#include "foundation/default_property_names.h"
#include "foundation/event_names.h"
#include "foundation/interned_names.h"
#include "foundation/translation.h"
#include "foundation/vocabulary_state.h"
#include "model/index_accessors.h"
#include "model/store.h"
#include "text/value_texts.h"

#include <QLatin1StringView>

namespace text {

using model::IndexRange;
using model::TComp_Data;
using records::TDisplay;
using records::TDisplay_Item;
using records::TEvent_Handler;

namespace {

// The first row of rows[aRange] that matches; null when none. A range reaching past the
// array is cut to it.
template<class Row, class Match>
const Row *firstInRange(const std::vector<Row> &aRows, IndexRange aRange, Match aMatch)
{
    for (int i = std::max(aRange.Start, 0); i <= aRange.Stop; ++i) {
        if (std::size_t(i) >= aRows.size())
            return nullptr;
        if (aMatch(aRows[std::size_t(i)]))
            return &aRows[std::size_t(i)];
    }
    return nullptr;
}

template<class Row, class Match>
const Row *firstInArray(const std::vector<Row> &aRows, Match aMatch)
{
    for (const Row &row : aRows) {
        if (aMatch(row))
            return &row;
    }
    return nullptr;
}

const TEvent_Handler *findHandler(int aSide, int aProgram, int aTask, int aBreakID)
{
    const TComp_Data *side = model::sideData(aSide);
    if (side == nullptr)
        return nullptr;
    return firstInRange(
        side->Event_Handlers, model::GetEventHandlersIndexRange_Comps(aSide, aProgram, aTask),
        [&](const TEvent_Handler &h) {
            return h.Program_ID == aProgram && h.Task_ID == aTask && h.Break_ID == aBreakID;
        });
}

// A control of the program and task's range by form and item id.
const TDisplay_Item *findControl(int aSide, int aProgram, int aTask, int aItemID, int aDisplayID)
{
    const TComp_Data *side = model::sideData(aSide);
    if (side == nullptr)
        return nullptr;
    return firstInRange(
        side->Display_Items, model::GetDisplayItemsIndexRange_Comps(aSide, aProgram, aTask),
        [&](const TDisplay_Item &c) { return c.Display_ID == aDisplayID && c.Item_ID == aItemID; });
}

const TDisplay *findForm(int aSide, int aProgram, int aTask, int aDisplayID)
{
    const TComp_Data *side = model::sideData(aSide);
    if (side == nullptr)
        return nullptr;
    return firstInRange(side->Displays, model::GetDisplaysIndexRange_Comps(aSide, aProgram, aTask),
                        [&](const TDisplay &f) { return f.Display_ID == aDisplayID; });
}

// The words of a static control's kinds.
struct StaticTypeWord
{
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
    if (aWhat == QLatin1String("NAME"))
        return aControl.Name;
    if (aWhat == QLatin1String("MODEL"))
        return foundation::GetDisplayItemModelName(aControl.ModelNameID);
    return {};
}

// The kind of a control as the studio names it ("Edit", "Push Button", ...).
QString controlKindName(const TDisplay_Item &aControl)
{
    if (foundation::Vocabulary().NamesTranslation.isEmpty())
        foundation::InitNamesTranslation();
    return foundation::GetMagicNameShortTranslation(
        foundation::GetDisplayItemModelName(aControl.ModelNameID));
}

} // namespace

// ---- Event handlers --------------------------------------------------------------------------

void GetHandlerEventInfo(int aSide, int aProgram, int aTask, QString &aType, int &aID, int &aParent,
                         QString &aEventText, int aBreakID)
{
    aType.clear();
    const TEvent_Handler *h = findHandler(aSide, aProgram, aTask, aBreakID);
    if (h == nullptr)
        return;
    aType = h->Event_Type.isNull() ? QString() : QString(h->Event_Type);
    aEventText = h->EventText;
    if (h->v10_EventFieldID > 0) {
        aID = h->v10_EventFieldID;
        aParent = h->v10_EventFieldParentID;
    } else if (h->v10_UserEventID > 0) {
        aID = h->v10_UserEventID;
        aParent = h->v10_UserEventParentID;
    }
}

bool FindEventHandler(int aSide, int aProgram, int aTask, TEvent_Handler &aHandler, int aBreakID)
{
    const TEvent_Handler *h = findHandler(aSide, aProgram, aTask, aBreakID);
    if (h == nullptr)
        return false;
    aHandler = *h;
    return true;
}

// ---- Controls ----------------------------------------------------------------------------------

void GetDisplayItemPropertyValue(int aSide, int aProgram, int aTask, QString &aValue,
                                 const QString &aPropertyName, int aItemID, int aDisplayID)
{
    aValue.clear();
    const qint32 nameID = foundation::GetDisplayItemPropertyID(aPropertyName);
    const TComp_Data *side = model::sideData(aSide);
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

void GetDisplayItemStyle(int aSide, int aProgram, int aTask, QString &aText, int aItemID,
                         int aDisplayID)
{
    aText.clear();
    if (const TDisplay_Item *c = findControl(aSide, aProgram, aTask, aItemID, aDisplayID))
        aText = QString::number(c->Style);
}

void GetDisplayItemControlType(int aSide, int aProgram, int aTask, QString &aText, int aItemV10ID,
                               int aDisplayID)
{
    aText.clear();
    const TComp_Data *side = model::sideData(aSide);
    if (side == nullptr)
        return;
    const TDisplay_Item *c = firstInRange(
        side->Display_Items, model::GetDisplayItemsIndexRange_Comps(aSide, aProgram, aTask),
        [&](const TDisplay_Item &r) {
            return r.Program_ID == aProgram && r.Task_ID == aTask && r.Display_ID == aDisplayID
                && r.v10_ID == aItemV10ID;
        });
    if (c == nullptr)
        return;
    const QString modelClass = foundation::GetDisplayItemModelName(c->ModelNameID);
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
    aText.clear();
    const TComp_Data &current = model::modelState().current;
    const TDisplay_Item *c
        = firstInRange(current.Display_Items, model::GetNewDisplayItemsIndexRange(aProgram, aTask),
                       [&](const TDisplay_Item &r) {
                           return r.Program_ID == aProgram && r.Task_ID == aTask
                               && r.Display_ID == aDisplayID && r.Item_ID == aItemID;
                       });
    if (c != nullptr)
        aText = controlData(*c, aWhat);
}

void GetDisplayItemData_Comps(int aSide, int aProgram, int aTask, QString &aText,
                              const QString &aWhat, int aItemID, int aDisplayID)
{
    if (aSide < 0) {
        GetDisplayItemData(aProgram, aTask, aText, aWhat, aItemID, aDisplayID);
        return;
    }
    aText.clear();
    const TComp_Data *side = model::sideData(aSide);
    if (side == nullptr)
        return;
    const TDisplay_Item *c = firstInArray(side->Display_Items, [&](const TDisplay_Item &r) {
        return r.Program_ID == aProgram && r.Task_ID == aTask && r.Display_ID == aDisplayID
            && r.Item_ID == aItemID;
    });
    if (c != nullptr)
        aText = controlData(*c, aWhat);
}

void GetDisplayItemDescription(int aSide, int aProgram, int aTask, QString &aText, int aItemID,
                               int aDisplayID)
{
    const TComp_Data *side = model::sideData(aSide);
    if (side == nullptr || aSide < 0)
        return;
    const TDisplay_Item *c = firstInArray(side->Display_Items, [&](const TDisplay_Item &r) {
        return r.Program_ID == aProgram && r.Task_ID == aTask && r.Display_ID == aDisplayID
            && r.Item_ID == aItemID;
    });
    if (c == nullptr)
        return;
    aText = controlKindName(*c) + QLatin1String(" (") + foundation::TranslatePhrase("Variable")
        + QLatin1String(" - ") + c->Data + QLatin1String(") (")
        + foundation::TranslatePhrase("Control name") + QLatin1String(" - ") + c->Name
        + QLatin1Char(')');
}

int GetFormTableControlV10ID(int aSide, int aProgram, int aTask, int aDisplayID)
{
    const TComp_Data *side = model::sideData(aSide);
    if (side == nullptr)
        return 0;
    foundation::InitDefaultPropertyNames();
    const foundation::TDefaultModelIDs &ids = foundation::Vocabulary().DefaultModelIDs;
    const TDisplay_Item *c = firstInRange(
        side->Display_Items, model::GetDisplayItemsIndexRange_Comps(aSide, aProgram, aTask),
        [&](const TDisplay_Item &r) {
            if (r.Display_ID != aDisplayID)
                return false;
            for (const auto member : tableControlClasses) {
                if (r.ModelNameID == ids.*member)
                    return true;
            }
            return false;
        });
    return c != nullptr ? c->v10_ID : 0;
}

void GetFormCustomProperties(int aSide, int aProgram, int aTask,
                             std::vector<records::TCustomProperty> &aList, int aDisplayID)
{
    aList.clear();
    if (const TDisplay *f = findForm(aSide, aProgram, aTask, aDisplayID))
        aList = f->CustomProperties;
}

void GetFormContextVariables(int aSide, int aProgram, int aTask,
                             std::vector<records::TContextVariable> &aList, int aDisplayID)
{
    aList.clear();
    if (const TDisplay *f = findForm(aSide, aProgram, aTask, aDisplayID))
        aList = f->ContextVariables;
}

void GetDisplayItemCustomProperties(int aSide, int aProgram, int aTask,
                                    std::vector<records::TCustomProperty> &aList, int aItemID,
                                    int aDisplayID)
{
    aList.clear();
    if (const TDisplay_Item *c = findControl(aSide, aProgram, aTask, aItemID, aDisplayID))
        aList = c->CustomProperties;
}

void GetDisplayItemCustomValidators(int aSide, int aProgram, int aTask,
                                    std::vector<records::TCustomValidator> &aList, int aItemID,
                                    int aDisplayID)
{
    aList.clear();
    if (const TDisplay_Item *c = findControl(aSide, aProgram, aTask, aItemID, aDisplayID))
        aList = c->CustomValidators;
}

} // namespace text
