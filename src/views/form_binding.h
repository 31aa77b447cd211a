// The data binding of a painted control: the variable, column or expression its Data names,
// and the texts that describe it in the painted items.
#pragma once

#include "model/sides.h"
#include "records/form_records.h"

#include <QString>

namespace views {

struct VariableBinding
{
    QString name; // the variable's name, unescaped
    QString typeText;
    QString picture;
    int tableID = 0;
    QString tableName;
    int columnID = 0;
    QString columnName; // the changed name when there is one, else the column's name
    QString changedName; // the variable's changed name only
    QString virtualType; // "P" parameter, "V" other virtual, else empty
    QString letters; // the variable letters of a bound column or virtual
    QString triggerEventName; // the event text of the control's trigger
};

// The binding of a control of the slot, looked up in the control's program and task. Data
// naming a variable (letters) binds a column or a virtual variable, with the control's model
// giving a missing type or picture; Data holding an expression number binds the decoded
// "Attribute" property as its type; blank or negative Data binds nothing.
// aShowChangedNames: tables by the variable's link name. aFromTask: the variable is looked
// for among the main program's variables first, then the task and its ancestors.
VariableBinding ResolveVariableBinding(int aSlot, const records::TDisplay_Item &aItem,
                                       bool aShowChangedNames, bool aFromTask);
VariableBinding ResolveVariableBinding(const model::SideRef &aSide,
                                       const records::TDisplay_Item &aItem, bool aShowChangedNames,
                                       bool aFromTask);

} // namespace views
