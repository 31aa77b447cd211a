#pragma once
// The data-sources repository merge, in two stages.
//
// The combination: the ancestor is compared with each branch separately, which gives two
// ancestor lists, each aligned with one branch's list. The lines of one ancestor object in the
// two ancestor lists share a change-section number (and so do the lines standing in the gap
// between two such objects); the branch lines are regrouped by those numbers, the two branches'
// lines of each group are compared with each other, and the first ancestor list is padded so
// that every group has as many rows on each side. The section merge then decides the rows from
// the side-compare marks of the Base lines. The project properties use the same combination.
//
// The details merge of one data source: its properties three-way by property name, and its
// columns, indexes and foreign keys compared against the ancestor's for each branch, for the
// section merge to align and decide.

#include "foundation/merge_options.h"
#include "merge/section_merge.h"
#include "records/merge_records.h"

namespace merge {

using records::MrgLines;
using records::TChangeSide;
using records::TMrgCommon;
using records::TSection;

// Side 1 is the source-branch comparison, side 2 the target-branch comparison.
void StoreOwnCompareMarks(MrgLines &aLines, int aSide);
// Copies the side-compare record of aSide row by row from aSource to aTarget, for rows whose
// source line has a mark. Section 0: every row; sDataSources: rows whose two lines have the
// same change-section number; any other section: no row.
void CopySideCompareMarks(const MrgLines &aSource, MrgLines &aTarget, int aSide, TSection aSection);
// Numbers the change sections of the two ancestor lists and gives the first list's lines the
// target-branch comparison's marks (RightSideCompare) of the same object.
void PairBaseLinesOfComparisons(MrgLines &aBase1, MrgLines &aBase2);
// Regroups Left and Right by change section, re-compares the two branches' lines of each group
// and pads the first ancestor list. sDataSources groups are compared by ISN, sProjProps groups
// by property name (CompareHandlerHeaders, which colours the lines from aOptions).
void CombineRepositorySides(TSection aSection, MrgLines &aLeft, MrgLines &aRight, MrgLines &aBase1,
                            MrgLines &aBase2, const foundation::CompareOptions &aOptions);

// The two comparisons of the data-source lists (ancestor against each branch), converted,
// marked with their own comparison, paired and combined into the Left, Right and Base working
// lines of sDataSources, with both comparisons' marks on every Base row. The Result is emptied.
// The ancestor and the branches are read where they are loaded, in slots 302, 300 and 301.
void BuildDataSourceMergeLines(foundation::MergeOptions &aOptions);

// Empties the sixteen working line arrays and the four Result pointer arrays of the details
// sections, before each data source's details are merged or shown.
void ClearDataSourceDetailsData();
// The details of the data source on row aRow of the merged data-source lines: property,
// column, index and foreign-key lines of the three sides in the details working sets.
void MergeDataSourceDetails(int aRow, int aLeftID, int aBaseID, int aRightID,
                            const foundation::MergeOptions &aOptions);
// The data source on row aRow: its details working sets emptied, the details merge, saved into
// the store's data-source entry of the row, and the section merge of the four details sections.
void MergeDataSourceRow(const SectionMergeContext &aContext, int aRow, int aLeftID, int aBaseID,
                        int aRightID, const foundation::MergeOptions &aOptions);

// The name of the data-source property line that carries the stored "PositionIndex".
inline constexpr const char *kDefaultPositionProperty = "Default position";
// The property lines of a slot's data source: the comparison's property list, converted, with
// the stored position index as a line of its own.
MrgLines DataSourcePropertyLines(int aSlot, int aID);

// Row aRow of the merged data-source lines holds a data source that one branch deleted and the
// other changed: the ancestor's line stands, exactly one branch's line is a filler, and the row
// is a conflict. Its details hold no conflict (the deleting branch has none), so the row itself
// is the conflict, for a person to decide.
bool IsDeletedAndChangedDataSource(const MrgLines &aLeft, const MrgLines &aRight,
                                   const MrgLines &aBase, int aRow);

// Marks aBranch against aBase by property name (headings skipped): a property the ancestor
// lacks is marked "A" and appended to aBase as "C" with aSide; one whose value or expression
// differs is marked "A" and its Base line "C" with aSide. True when a line was marked.
bool MarkDSPropertiesAgainstBase(MrgLines &aBranch, MrgLines &aBase, TChangeSide aSide);
// Marks both branches' property lines against the ancestor's and decides every ancestor
// property line. Both branches changing a property is a conflict, whatever the values. A
// branch that exists (its data-source line is no filler) and lacks an ancestor property has
// removed it: the removal is taken, unless the other branch changed the property, which is a
// conflict.
void MarkDSPropertiesThreeWay(MrgLines &aLeft, MrgLines &aRight, MrgLines &aBase, bool aLeftExists,
                              bool aRightExists);
MrgLines BuildDSPropertiesResultLines(const MrgLines &aLeft, const MrgLines &aRight,
                                      const MrgLines &aBase);

// One two-way comparison of the columns (indexes, foreign keys) of a branch's data source with
// the ancestor's. aBranchDataSources and aBaseDataSources are the merged data-source lines: an
// object list is emptied where its data-source line on aRow is a filler. True when a line of
// either result carries a mark.
bool CompareDSColumnsForMerge(int aBaseSlot, int aBranchSlot, int aRow,
                              const MrgLines &aBranchDataSources, const MrgLines &aBaseDataSources,
                              MrgLines &aBranchLines, MrgLines &aBaseLines, int aBranchID,
                              int aBaseID, const foundation::MergeOptions &aOptions);
bool CompareDSIndexesForMerge(int aBaseSlot, int aBranchSlot, int aRow,
                              const MrgLines &aBranchDataSources, const MrgLines &aBaseDataSources,
                              MrgLines &aBranchLines, MrgLines &aBaseLines, int aBranchID,
                              int aBaseID, const foundation::MergeOptions &aOptions);
bool CompareDSForeignKeysForMerge(int aBaseSlot, int aBranchSlot, int aRow,
                                  const MrgLines &aBranchDataSources,
                                  const MrgLines &aBaseDataSources, MrgLines &aBranchLines,
                                  MrgLines &aBaseLines, int aBranchID, int aBaseID,
                                  const foundation::MergeOptions &aOptions);

// vMode and vMode_toShow := aMark, ChangeSide := aSide.
void SetLineMark(TMrgCommon &aLine, const QString &aMark, TChangeSide aSide);
// The first line whose property name equals aName exactly, headings skipped when asked; -1
// when none.
int FindDSPropertyByName(const QString &aName, const MrgLines &aLines, bool aSkipHeadings);
// Two lines of one data-source property with the same value in every field a change sets, the
// expression's text aside (its number is compared).
bool SameDSPropertyValue(const TMrgCommon &aA, const TMrgCommon &aB);

} // namespace merge
