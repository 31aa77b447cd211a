#pragma once
// Which component projects a loaded side refers to, and for which repositories: the list both
// programs build before they read the components' own projects for their names. Each program
// keeps its list and numbers its sides in its own way; the side's rows come as a handle.

#include "model/sides.h"
#include "records/component_records.h"
#include "records/record_enums.h"

#include <QString>

#include <vector>

namespace text {

using records::TComponentUsage;

// The index of the entry of the side number and component id; -1 when absent.
int FindComponentUsage(const std::vector<TComponentUsage> &aList, int aProjectID, int aComponentID);

// Finds or appends the entry of (aProjectID, component) and sets the flag of the kind
// (1 models, 2 data sources, 3 programs, 4 helps, 5 rights; a program reference also appends
// aValue to the used programs; other kinds set nothing). aByComponentID false: aID is the
// component's v10_ID, looked up among aSide's components.
void AddComponentUsage(std::vector<TComponentUsage> &aList, model::SideRef aSide, int aProjectID,
                       int aID, int aValue, bool aByComponentID, records::TRepository aKind);

// The repository that a property refers to by its name: helps for "HelpScreen", "Tooltip" and
// "HelpPrompt", programs for "SelectProgram", data sources for "SourceTable"; rpNone else.
records::TRepository GetReferencedRepositoryOfProperty(const QString &aName);
// The same for the display-item property name of an interned property id.
records::TRepository GetReferencedRepositoryOfPropertyId(int aPropertyID);

// Registers every component reference of the side's rows under aProjectID. The
// Magic_Components rows themselves, each with all five kinds, only with aEveryComponent: the
// compare program reads every component a side lists, the merge program only those of a merged
// components repository.
void CollectComponentUsage(std::vector<TComponentUsage> &aList, model::SideRef aSide,
                           int aProjectID, bool aEveryComponent);

} // namespace text
