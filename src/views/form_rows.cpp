/*
 * Reads the controls of a task's form, and their properties, types and styles, out of one side's
 * data. The overloads taking a slot turn it into a side with model::SideInSlot and pass on to the
 * ones taking a side, so both give the same result. FormControls walks the side's display items
 * itself; the other functions hand the lookup to the text layer.
 */
#include "views/form_rows.h"

#include "model/project_store.h"
#include "text/form_texts.h"
#include "text/side_addressing.h"

namespace views {

using records::TDisplay_Item;

std::vector<ControlRef> FormControls(int aSlot, int aProgram, int aTask, int aDisplayID)
{
    return FormControls(model::SideInSlot(aSlot), aProgram, aTask, aDisplayID);
}

std::vector<ControlRef> FormControls(const model::SideRef &aSide, int aProgram, int aTask,
                                     int aDisplayID)
{
    std::vector<ControlRef> controls;
    const model::TComp_Data *side = aSide.data;
    // A side without data gives an empty list, and the range lookup is not reached.
    if (!side)
        return controls;
    const model::IndexRange range = model::GetDisplayItemsIndexRange_Comps(aSide, aProgram, aTask);
    // Stop is inclusive, and both ends are held to the list: 4 to 6 visits items 4, 5 and 6, but
    // only 4 and 5 when the list has six items. A range of -1 to -1 visits none.
    for (int i = qMax(range.Start, 0); i <= range.Stop && i < int(side->Display_Items.size());
         ++i) {
        // Taken by reference because the result keeps the item's address: the returned entries
        // point into the side's Display_Items and must not outlive it or a change that moves its
        // items.
        const TDisplay_Item &item = side->Display_Items[i];
        if (item.Display_ID == aDisplayID)
            controls.push_back({ &item, i });
    }
    return controls;
}

QString ControlPropertyValue(int aSlot, int aProgram, int aTask, const QString &aName, int aItemID,
                             int aDisplayID)
{
    return ControlPropertyValue(model::SideInSlot(aSlot), aProgram, aTask, aName, aItemID,
                                aDisplayID);
}

QString ControlPropertyValue(const model::SideRef &aSide, int aProgram, int aTask,
                             const QString &aName, int aItemID, int aDisplayID)
{
    // The lookup writes through this argument, so the result stays empty if nothing is written.
    QString value;
    text::GetDisplayItemPropertyValue(aSide, aProgram, aTask, value, aName, aItemID, aDisplayID);
    return value;
}

QString ControlTypeByV10ID(int aSlot, int aProgram, int aTask, int aV10ID, int aDisplayID)
{
    return ControlTypeByV10ID(model::SideInSlot(aSlot), aProgram, aTask, aV10ID, aDisplayID);
}

QString ControlTypeByV10ID(const model::SideRef &aSide, int aProgram, int aTask, int aV10ID,
                           int aDisplayID)
{
    QString type;
    text::GetDisplayItemControlType(aSide, aProgram, aTask, type, aV10ID, aDisplayID);
    return type;
}

QString ControlStyleText(int aSlot, int aProgram, int aTask, int aItemID, int aDisplayID)
{
    return ControlStyleText(model::SideInSlot(aSlot), aProgram, aTask, aItemID, aDisplayID);
}

QString ControlStyleText(const model::SideRef &aSide, int aProgram, int aTask, int aItemID,
                         int aDisplayID)
{
    QString style;
    text::GetDisplayItemStyle(aSide, aProgram, aTask, style, aItemID, aDisplayID);
    return style;
}

int FormTableControlV10ID(int aSlot, int aProgram, int aTask, int aDisplayID)
{
    return text::GetFormTableControlV10ID(model::SideInSlot(aSlot), aProgram, aTask, aDisplayID);
}

int ExpressionIDByFlowISN(int aSlot, int aProgram, int aTask, int aFlowISN)
{
    return ExpressionIDByFlowISN(model::SideInSlot(aSlot), aProgram, aTask, aFlowISN);
}

int ExpressionIDByFlowISN(const model::SideRef &aSide, int aProgram, int aTask, int aFlowISN)
{
    return text::GetExpressionIDByFlowISN(aSide, aProgram, aTask, aFlowISN);
}

} // namespace views
