#pragma once
// The component-items merge: for one row of the merged components list, the component's own
// properties and then its items grouped by kind, each group compared against the ancestor on
// each branch by a line diff, aligned three-way, decided and combined into Result lines, and
// the groups concatenated under heading lines into the sCompItems working set.

#include "records/merge_records.h"

namespace merge {

using records::MrgLines;
using records::MrgPointers;
using records::TCompItem;
using records::TCompItemRec;

// Empties the sCompItems working set: its four line arrays and its Result pointers.
void ClearCompItemsData();
// Rebuilds the sCompItems working set (Left, Right, Base, Result and Result pointers) for the
// component on aRow of the merged components lines (the sCRR working set, ids in CRRID).
void MergeComponentItems(int aRow);

// The component's own property lines; empty when the slot has no component with that id.
MrgLines BuildComponentPropertyLines(int aSlot, int aComponentID);
// Appends one property line unless aXMLValue is empty and aKeepWhenEmpty is false.
void AddCompPropertyLine(MrgLines &aLines, const QString &aCaption, bool aKeepWhenEmpty,
                         const QString &aShownValue, const QString &aXMLValue,
                         const QString &aXMLName);
// One line per item of the slot with that component id and kind, in the order loaded.
MrgLines BuildComponentItemLines(int aSlot, int aComponentID, TCompItem aKind);
// The heading of a kind; aText is left as it is for ciNA.
void GetCompItemKindName(TCompItem aKind, QString &aText);
void AppendCompItemGroup(MrgLines &aLines, const MrgLines &aGroup, TCompItem aKind);
void AppendCompItemPointers(MrgPointers &aPointers, const MrgPointers &aGroup);

// Property and environment-setting items differ by XML name or value, the others by public
// name.
bool CompItemLinesDiffer(const TCompItemRec &aFirst, const TCompItemRec &aSecond);
QString GetCompItemKey(const TCompItemRec &aItem);
// The line diff of two item arrays by key (blanks and case ignored). With aCheckOnly, whether
// they differ, leaving them as they are; otherwise marks lines of one array only "D" (first)
// and "A" (second), differing pairs "C", rebuilds both aligned with fillers, and gives false.
bool DiffCompItemLines(MrgLines &aFirst, MrgLines &aSecond, bool aCheckOnly);
// Marks both branches against the ancestor: Base keeps the source-branch comparison, Right is
// aligned to the ancestor's lines of its own comparison.
void MarkCompItemsAgainstBase(MrgLines &aLeft, MrgLines &aRight, MrgLines &aBase);

} // namespace merge
