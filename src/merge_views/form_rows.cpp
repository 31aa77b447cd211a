/*
 * Reads the controls of one form out of the project loaded in a slot and answers questions about
 * them: a property's value, a type word, a style, the table. FormControls gathers the rows, and
 * the lookups by v10_ID, by Item_ID and by table model walk its list and stop at the first match.
 * ControlPropertyValue and ExpressionIDByFlowISN scan their own row ranges instead. A slot without
 * a project and a search without a match both give an empty result or 0, so callers can't tell the
 * two apart.
 */
#include "merge_views/form_rows.h"

#include "foundation/interned_names.h"
#include "model/project_store.h"

namespace merge_views {

using records::TDisplay_Item;

namespace {

bool isTable(const QString &aModel)
{
    return aModel == QLatin1String("CTRL_GUI0_TABLE") || aModel == QLatin1String("CTRL_GUI1_TABLE")
        || aModel == QLatin1String("CTRL_RICH_CLIENT_TABLE")
        || aModel == QLatin1String("CTRL_WEB_CLIENT_TABLE");
}

} // namespace

// The result points into the slot's Display_Items, so it may be used only while that project stays
// loaded and its rows are not moved.
std::vector<ControlRef> FormControls(int aSlot, int aProgram, int aTask, int aDisplayID)
{
    std::vector<ControlRef> controls;
    const model::TComp_Data *side = model::sideData(aSlot);
    if (!side)
        return controls;
    const model::IndexRange range = model::GetDisplayItemsIndexRange_Comps(aSlot, aProgram, aTask);
    // Stop is inclusive. The clamps keep an empty or outdated range harmless: with Start and Stop
    // both -1, i begins at 0 and the loop does not run.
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

// An empty text means either that the property is stored empty or that the control has no such
// row.
QString ControlPropertyValue(int aSlot, int aProgram, int aTask, const QString &aName, int aItemID,
                             int aDisplayID)
{
    const model::TComp_Data *side = model::sideData(aSlot);
    if (!side)
        return {};
    const model::IndexRange range
        = model::GetDisplayItemPropertiesIndexRange_Comps(aSlot, aProgram, aTask);
    // The name is turned into its ID once, before the loop, since the rows hold IDs only.
    const int nameID = foundation::GetDisplayItemPropertyID(aName);
    for (int i = qMax(range.Start, 0);
         i <= range.Stop && i < int(side->Display_Item_Properties.size()); ++i) {
        const records::TDisplay_Item_Property &row = side->Display_Item_Properties[i];
        if (row.Display_ID == aDisplayID && row.Item_ID == aItemID && row.PropertyNameID == nameID)
            return row.Value;
    }
    return {};
}

QString ControlTypeByV10ID(int aSlot, int aProgram, int aTask, int aV10ID, int aDisplayID)
{
    for (const ControlRef &control : FormControls(aSlot, aProgram, aTask, aDisplayID)) {
        if (control.item->v10_ID != aV10ID)
            continue;
        const QString model = foundation::GetDisplayItemModelName(control.item->ModelNameID);
        // Only the static model is split further, by Static_Type; for other models the model name
        // itself is the type.
        if (model != QLatin1String("CTRL_GUI0_STATIC"))
            return model;
        switch (control.item->Static_Type) {
        case 0:
            return QStringLiteral("TEXT");
        case 1:
            return QStringLiteral("RECTANGLE");
        case 4:
            return QStringLiteral("CIRCLE");
        case 128:
            return QStringLiteral("GROUP");
        default:
            return {};
        }
    }
    return {};
}

QString ControlStyleText(int aSlot, int aProgram, int aTask, int aItemID, int aDisplayID)
{
    for (const ControlRef &control : FormControls(aSlot, aProgram, aTask, aDisplayID)) {
        if (control.item->Item_ID == aItemID)
            return QString::number(control.item->Style);
    }
    return {};
}

int FormTableControlV10ID(int aSlot, int aProgram, int aTask, int aDisplayID)
{
    for (const ControlRef &control : FormControls(aSlot, aProgram, aTask, aDisplayID)) {
        if (isTable(foundation::GetDisplayItemModelName(control.item->ModelNameID)))
            return control.item->v10_ID;
    }
    return 0;
}

// A FlowISN of 0 or below counts as no expression and gives 0 without a search.
int ExpressionIDByFlowISN(int aSlot, int aProgram, int aTask, int aFlowISN)
{
    const model::TComp_Data *side = model::sideData(aSlot);
    if (!side || aFlowISN <= 0)
        return 0;
    const model::IndexRange range = model::GetExpressionsIndexRange_Comps(aSlot, aProgram, aTask);
    for (int i = qMax(range.Start, 0); i <= range.Stop && i < int(side->Expressions.size()); ++i) {
        const records::TExpression &row = side->Expressions[i];
        if (row.Program_ID == aProgram && row.Task_ID == aTask && row.FlowISN == aFlowISN)
            return row.Exp_ID;
    }
    return 0;
}

} // namespace merge_views
