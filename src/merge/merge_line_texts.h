#pragma once
// The texts the four panes show for the merge lines of every section: captions translated,
// expression references (FlowISNs) turned into expression numbers and texts, variable
// references into letters and names, and ids of forms, I/O files, programs, tasks, events,
// menus and folders into numbers and names, each read from the loaded project the line comes
// from. The routines work in place on the section working sets and never change the projects.
//
// Which project a line reads: the call's slot, except that
// - Result lines of the sections SQL, logic, I/O devices, events, tables, range, sort,
//   expressions, project properties and menus read the slot of the side they take (a line
//   that takes no side reads the ancestor's slot, where the Result lines start from);
// - data-view lines that carry a change side read the slot of their take choice in every pane.

#include "records/merge_vocabulary.h"

#include <QString>

#include <functional>

namespace merge {

class MergeScreens;

// The display name of a project property's element name. The merged-output tables know it;
// the layer that owns them installs the lookup. Without one the element name is shown.
using ProjectPropertyDisplayNameFn = std::function<QString(const QString &aElementName)>;

struct MergeLineTextHooks
{
    ProjectPropertyDisplayNameFn ProjectPropertyDisplayName;
    void reset() { *this = MergeLineTextHooks {}; }
};

MergeLineTextHooks &mergeLineTextHooks();

// Fills the texts of every section of one pane (msLeft, msRight, msBase or msResult) from the
// slot (the callers pair them 300, 301, 302 and 302). The first call of a run loads the
// program-name lookups of slots 300 to 302; the screens, when given, name the ancestor's
// program in the dock panel.
void FillMrgLineTexts(records::TMrgSide aPane, int aSlot, MergeScreens *aScreens = nullptr);

// The form-item step alone: every "PRG/TSK num" property whose value is a program ISN above 0
// gets that program's number.
void ResolveFormItemProgramNumbers(records::TMrgSide aPane, int aSlot);

// The part after the first "]", trimmed, when the text holds both "[" and "]"; else the text.
QString StripBracketPrefix(const QString &aText);

} // namespace merge
