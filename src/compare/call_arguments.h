#pragma once
// The argument lines of one operation or menu entry of a side (Call Task, remote call, the
// Invoke kinds, Raise Event, a user event's parameters, a menu entry's arguments), which the
// merge compares and merges line by line; and the one-line text of a program's or task's
// hyperlink settings.

#include "compare/comparison_store.h"
#include "model/sides.h"

#include <QString>

namespace compare {

// The arguments of the operation or menu entry of a side, in the order of the side's array; a
// side without data has none. aOperationID is the operation's id, the user event's id for
// atUserEvent, or the menu's id for atMenuArg; aMenuEntryID is read for atMenuArg only;
// aInvokeIndex, the Invoke operation's position in the side's Invoke array, for the Invoke
// kinds only. atNA and atSubForm give an empty list.
std::vector<TCodeView_Argument> FillCallArguments(TArgumentType aArgumentType,
                                                  const model::SideRef &aSide, int aProgramID,
                                                  int aTaskID, int aOperationID, int aMenuEntryID,
                                                  int aInvokeIndex);

// "app [frame]", or for a hyperlink of type 1 "app.public name [frame]"; a part given by an
// expression shows the expression's text. Task 0 is the program itself; a task or program
// that the side does not have gives " []".
QString BuildHyperlinkText(const model::SideRef &aSide, int aProgramID, int aTaskID);

} // namespace compare
