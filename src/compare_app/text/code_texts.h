#pragma once
// Words for the codes under which the compare program's sources store a task's tabbing cycle,
// a menu entry's placement and state, a service's kind and a control's subform; the comment
// of a menu or menu entry; and the conversion of a form's measurements into screen pixels. The
// decoders that the merge program shares unchanged (I/O devices, form areas, menu entry
// properties, model and variable types) are src/text's, called on the compare side.
//
// A side is a slot of the compare store.

#include <QString>

namespace compare_app::text {

// For an online task (type "C"): R "Remain in current record", N "Move to next record", P
// "Move to parent task"; otherwise the value itself. Translated.
QString DecodeTabbingCycleText(const QString &aValue, const QString &aTaskType);

// The placement word of a menu entry's flag value ("Both", "Menu", "Toolbar", "None") and its
// three states. A value with a bit outside 0x08, 0x10, 0x20, 0x40 and 0x400 gives the empty
// word and three false states. Not translated.
struct MenuToolbarFlags
{
    QString Placement;
    bool Checked = false;
    bool Enabled = false;
    bool Visible = false;
};
MenuToolbarFlags DecodeMenuToolbarFlags(int aFlags);

// The comment of a menu entry (entry id 0: of the menu itself); the last matching row decides.
QString GetMenuCommentText(int aSide, int aMenuID, int aEntryID);

// D ".Net", U "Magic xpa" for sources of 13.10 on and "uniPaaS" before, W "WCF", J "JAVA", A
// "Apache Axis2"; empty for another code. Not translated.
QString DecodeServiceType(const QString &aCode);

// "SubForm" (translated) for a control at that position of the side's controls that has a
// subform destination; aText as it came otherwise.
void GetSubFormLabel(int aSide, int aItemPosition, QString &aText);

} // namespace compare_app::text
