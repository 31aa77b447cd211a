// What the form painters read of a side's form and control rows: the controls of a form, and
// the text layer's lookups in the shape the painters use. Each reader takes the side (or the
// merge store's slot that holds it),
// the owning program and task and the form's Display_ID, and answers the empty value when the
// side, the range or the row does not exist.
#pragma once

#include "model/index_accessors.h"
#include "model/sides.h"
#include "records/form_records.h"

#include <QString>
#include <vector>

namespace views {

struct ControlRef
{
    const records::TDisplay_Item *item = nullptr;
    int index = -1; // in the side's Display_Items
};

// The controls of the form in the task's range of Display_Items, in form order.
std::vector<ControlRef> FormControls(int aSlot, int aProgram, int aTask, int aDisplayID);
std::vector<ControlRef> FormControls(const model::SideRef &aSide, int aProgram, int aTask,
                                     int aDisplayID);

// The value of the named property of the control with that Item_ID; empty when absent.
QString ControlPropertyValue(int aSlot, int aProgram, int aTask, const QString &aName, int aItemID,
                             int aDisplayID);
QString ControlPropertyValue(const model::SideRef &aSide, int aProgram, int aTask,
                             const QString &aName, int aItemID, int aDisplayID);

// The model name of the control whose v10_ID is given; for a "CTRL_GUI0_STATIC" its static
// kind: 0 "TEXT", 1 "RECTANGLE", 4 "CIRCLE", 128 "GROUP", else empty. Empty when absent.
QString ControlTypeByV10ID(int aSlot, int aProgram, int aTask, int aV10ID, int aDisplayID);
QString ControlTypeByV10ID(const model::SideRef &aSide, int aProgram, int aTask, int aV10ID,
                           int aDisplayID);

// The control's style number as decimal text; empty when absent.
QString ControlStyleText(int aSlot, int aProgram, int aTask, int aItemID, int aDisplayID);
QString ControlStyleText(const model::SideRef &aSide, int aProgram, int aTask, int aItemID,
                         int aDisplayID);

// The v10_ID of the form's first table control; 0 when none.
int FormTableControlV10ID(int aSlot, int aProgram, int aTask, int aDisplayID);

// The Exp_ID of the task's expression with that FlowISN; 0 when none or the ISN is not above 0.
int ExpressionIDByFlowISN(int aSlot, int aProgram, int aTask, int aFlowISN);
int ExpressionIDByFlowISN(const model::SideRef &aSide, int aProgram, int aTask, int aFlowISN);

} // namespace views
