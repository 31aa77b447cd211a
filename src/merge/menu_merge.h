#pragma once
// The menus repository merge. The menu tree is merged level by level: for each parent the
// ancestor's children are compared with each branch's children, the three lists are aligned
// and spliced into the three sides' merged menu lines right below the parent's line, and an
// entry that one branch added is spliced in with its whole subtree. The properties of the menu
// or entry on one row of the merged lines are merged three-way by property name.

#include "foundation/merge_options.h"
#include "records/compare_repository_records.h"
#include "records/merge_records.h"

#include <vector>

namespace merge {

using records::MrgLines;
using records::TCompareMenu;
using records::TMrgCommon;

// The ids of a parent line on one side; all 0 above the menus.
struct MenuParentIds
{
    int MenuID = 0;
    int EntryID = 0;
    int FlowISN = 0;
    int ParentEntryID = 0;
};

MenuParentIds MenuParentIdsOf(const TMrgCommon &aLine);

// The state of one merge of the menu tree: the compared menu lines of the three sides in tree
// order (the full lists) and the merged menu lines that the merge builds.
struct MenuTreeMerge
{
    std::vector<TCompareMenu> SourceFull;
    std::vector<TCompareMenu> BaseFull;
    std::vector<TCompareMenu> TargetFull;
    MrgLines Source;
    MrgLines Base;
    MrgLines Target;
    const foundation::MergeOptions *Options = nullptr;
};

// Merges the children of one parent (given on each side) at aLevel into the merged lines and
// recurses into every row that all three sides hold. Level 0 replaces the merged lines.
void MergeMenuLevel(MenuTreeMerge &aMerge, int aLevel, const MenuParentIds &aSourceParent,
                    const MenuParentIds &aBaseParent, const MenuParentIds &aTargetParent);

// Fills the three full lists from slots 300, 301 and 302, merges the tree and leaves the merged
// lines in the sMenus working set (Left source, Right target, Base ancestor).
void BuildMenuMergeLines(foundation::MergeOptions &aOptions);

std::vector<TCompareMenu> SelectMenuLevelLines(int aLevel, const std::vector<TCompareMenu> &aFull,
                                               int aMenuID, int aParentEntryID);
void SetMenuGroupLevelAndIds(MrgLines &aLines, int aLevel);
void UnifyMenuRowFlowISNs(MrgLines &aSource, MrgLines &aBase, MrgLines &aTarget);
// The first line with these keys; -1 when none.
int FindMenuLinePosition(const MrgLines &aLines, int aMenuID, int aParentEntryID, int aFlowISN);
int FindCompareMenuPosition(const std::vector<TCompareMenu> &aLines, int aMenuID,
                            int aParentEntryID, int aFlowISN);
// 1 the source branch added the entry on aRow, 2 the target branch, 3 neither branch holds it,
// 0 otherwise or when the row is beyond one of the arrays.
int GetAddedMenuEntrySide(const MrgLines &aSource, const MrgLines &aTarget, const MrgLines &aBase,
                          int aRow);
void InsertMenuFillerLines(MrgLines &aLines, int aPosition, int aCount, records::TChangeSide aSide);
bool IsMenuRowBlankOnAnySide(int aRow, const MrgLines &aSource, const MrgLines &aBase,
                             const MrgLines &aTarget);

// The property lines of entry aEntryID of menu aMenuID of a slot; with entry 0, the menu's own.
MrgLines BuildMenuEntryPropertyLines(int aSlot, int aMenuID, int aEntryID);
// Marks the three property lists by property name. Both branches changing a property is a
// conflict, whatever the values. A branch that has properties (its menu line is no filler) and
// lacks an ancestor property has removed it: the removal is taken, unless the other branch
// changed that property, which is a conflict.
void MarkMenuPropertiesThreeWay(MrgLines &aSource, MrgLines &aTarget, MrgLines &aBase);
MrgLines BuildMenuPropertiesResultLines(const MrgLines &aSource, const MrgLines &aTarget,
                                        const MrgLines &aBase);
int FindMenuPropertyByName(const QString &aName, const MrgLines &aLines);
// Empties the sMenuProperties working set before a menu entry's properties are merged. Its
// Result pointers go too: an entry without properties must not keep the previous entry's.
void ClearMenuPropertiesData();
// The property merge of the menu line on aRow of the merged menu lines (the sMenus working
// set), into the sMenuProperties working set.
void MergeMenuEntryProperties(int aRow);

} // namespace merge
