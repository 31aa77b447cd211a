// The data binding of a painted control: the variable, column or expression its Data names,
// and the texts that describe it in the painted items.
#pragma once

#include "records/form_records.h"

#include <QString>

namespace merge_views {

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

// aShowChangedNames: tables by the variable's link name. aFromTask: the variable is looked
// for among the main program's variables first, then the task and its ancestors.
VariableBinding ResolveVariableBinding(int aSlot, const records::TDisplay_Item &aItem,
                                       bool aShowChangedNames, bool aFromTask);

// The destination texts of sub-form frames and sub-forms, by control index in the side.
QString LegacySubFormText(int aSlot, int aControlIndex);
QString SubFormText(int aSlot, int aControlIndex);

} // namespace merge_views
