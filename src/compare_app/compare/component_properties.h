#pragma once
// A component of each project compared in its details: its own settings (name, description,
// type, files, assembly and help data) as one group, then one group per kind of item it makes
// public. Each group of the two sides is diffed by its own keys and both lists come back with
// the same groups and the same number of rows, row i of the left facing row i of the right.

#include "compare/compared_sides.h"
#include "foundation/compare_options.h"
#include "records/compare_records.h"

#include <QString>
#include <vector>

namespace compare_app::compare {

using PropertyRows = std::vector<records::TCompareProperty>;

// The caption of a kind of component item; aCaption is left as it was for a kind without one.
void GetComponentItemKindCaption(records::TCompItem aKind, QString &aCaption);

// Appends a settings line at aCount and raises aCount, unless the value is empty and
// aKeepWhenEmpty is false.
void AddCompPropertyLine(PropertyRows &aRows, int &aCount, const QString &aCaption,
                         bool aKeepWhenEmpty, const QString &aShownValue, const QString &aValue,
                         const QString &aXMLName);

// The settings lines of the side's component with that id; empty when the side has none.
PropertyRows BuildComponentPropertyLines(::model::SideRef aSide, int aComponentID);

// The lines of the items of one kind that the side's component makes public, in the order
// read.
PropertyRows BuildComponentItemLines(::model::SideRef aSide, int aComponentID,
                                     records::TCompItem aKind);

// Appends a header line captioned with the kind, then the group's lines; an empty group adds
// nothing.
void AppendCompItemGroup(PropertyRows &aRows, const PropertyRows &aGroup, records::TCompItem aKind);

// Whether a matched pair of lines differs: settings and environment settings by their XML
// name and value, other items by their public name; texts compared exactly.
bool IsCompPropertyLineChanged(const records::TCompareProperty &aLeft,
                               const records::TCompareProperty &aRight);

// Diffs one group of both sides: settings and environment settings keyed by their XML name,
// other items by the CRC-32 of their public name, blanks and letter case ignored. Lines of one
// side are "D" or "A", changed pairs "C", every mark shown. With aCheckOnly a line of one side
// only gives true at once and leaves both lists as they were. True when a line is marked.
bool DiffCompPropertyLines(PropertyRows &aLeft, PropertyRows &aRight, bool aCheckOnly,
                           const foundation::CompareOptions &aOptions);
bool DiffComponentPropertyLists(PropertyRows &aLeft, PropertyRows &aRight,
                                const foundation::CompareOptions &aOptions);

// The compared lists of the left side's component aLeftID and the right side's aRightID:
// settings first, then each kind of item that either component has. Marked when any line is.
::compare::ComparedRows<records::TCompareProperty>
BuildComparedComponentPropertyLists(const ::compare::ComparedSides &aSides, int aLeftID,
                                    int aRightID, const foundation::CompareOptions &aOptions);

} // namespace compare_app::compare
