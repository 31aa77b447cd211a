#include "views/form_rows.h"

#include "model/project_store.h"
#include "text/form_texts.h"
#include "text/side_addressing.h"

namespace views {

using records::TDisplay_Item;

std::vector<ControlRef> FormControls(int aSlot, int aProgram, int aTask, int aDisplayID)
{
    std::vector<ControlRef> controls;
    const model::TComp_Data *side = model::sideData(aSlot);
    if (!side)
        return controls;
    const model::IndexRange range = model::GetDisplayItemsIndexRange_Comps(aSlot, aProgram, aTask);
    for (int i = qMax(range.Start, 0); i <= range.Stop && i < int(side->Display_Items.size());
         ++i) {
        const TDisplay_Item &item = side->Display_Items[i];
        if (item.Display_ID == aDisplayID)
            controls.push_back({ &item, i });
    }
    return controls;
}

const TDisplay_Item *ControlAt(int aSlot, int aIndex)
{
    const model::TComp_Data *side = model::sideData(aSlot);
    if (!side || aIndex < 0 || aIndex >= int(side->Display_Items.size()))
        return nullptr;
    return &side->Display_Items[aIndex];
}

QString ControlPropertyValue(int aSlot, int aProgram, int aTask, const QString &aName, int aItemID,
                             int aDisplayID)
{
    QString value;
    text::GetDisplayItemPropertyValue(model::SideInSlot(aSlot), aProgram, aTask, value, aName,
                                      aItemID, aDisplayID);
    return value;
}

QString ControlTypeByV10ID(int aSlot, int aProgram, int aTask, int aV10ID, int aDisplayID)
{
    QString type;
    text::GetDisplayItemControlType(model::SideInSlot(aSlot), aProgram, aTask, type, aV10ID,
                                    aDisplayID);
    return type;
}

QString ControlStyleText(int aSlot, int aProgram, int aTask, int aItemID, int aDisplayID)
{
    QString style;
    text::GetDisplayItemStyle(model::SideInSlot(aSlot), aProgram, aTask, style, aItemID,
                              aDisplayID);
    return style;
}

int FormTableControlV10ID(int aSlot, int aProgram, int aTask, int aDisplayID)
{
    return text::GetFormTableControlV10ID(model::SideInSlot(aSlot), aProgram, aTask, aDisplayID);
}

int ExpressionIDByFlowISN(int aSlot, int aProgram, int aTask, int aFlowISN)
{
    return text::GetExpressionIDByFlowISN(model::SideInSlot(aSlot), aProgram, aTask, aFlowISN);
}

} // namespace views
