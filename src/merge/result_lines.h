#pragma once
// The Result array of a section, built from the aligned Left, Right and Base arrays and the
// decision in each Base line, one take pointer per Result line, and the Result-side corrections
// that follow (one-sided logic-unit headers, duplicate repository items, table controls merged
// as one control, form items and form properties).

#include "records/merge_records.h"

#include <functional>
#include <optional>
#include <vector>

namespace merge {

using records::MrgLines;
using records::MrgPointers;
using records::TDuplicateItem;
using records::TMrgCommon;
using records::TMrgSide;
using records::TSection;

// Colours of the two branches (source, target) in the Result.
constexpr records::RgbColor SourceBranchColor = 0x00FCE8CA;
constexpr records::RgbColor TargetBranchColor = 0x00E5F2DA;

// The first task element of a side's program document (Left, Right or Base), for Result lines
// whose side line has no element of its own; an empty node when the side has no document.
using FirstTaskNodeFn = std::function<pugi::xml_node(TMrgSide)>;

MrgLines BuildResultLines(const MrgLines &aLeft, const MrgLines &aRight, const MrgLines &aBase,
                          TSection aSection, const FirstTaskNodeFn &aFirstTaskNode = {});
MrgLines BuildResultLinesBySideCompare(const MrgLines &aLeft, const MrgLines &aRight,
                                       const MrgLines &aBase, TSection aSection,
                                       const FirstTaskNodeFn &aFirstTaskNode = {});
void RestoreVModeFromShown(MrgLines &aLines, int aIndex);
// Lengthens or cuts the pointers to the Result's length (existing pointers keep their other
// fields) and sets each take from its Result line.
void BuildResultPointers(const MrgLines &aResult, MrgPointers &aPointers);
bool LogicUnitHasChangedLines(const MrgLines &aLines, int aIndex);
// Changes the header marks of the side arrays too.
void TakeOneSidedUnitHeaders(MrgLines &aLeft, MrgLines &aRight, MrgLines &aBase, MrgLines &aResult);
// Seq 0 for fillers and undecided connected conflicts; 1, 2, 3 ... for lines with an element or
// an identity; data-source headings, padding lines and lines without either keep theirs.
void RenumberResultLines(MrgLines &aResult);

std::optional<std::vector<TDuplicateItem>> FindDuplicateResultItems(const MrgLines &aResult);
// Programs-list rows where both branches put one program at two places the ancestor has no
// line for: a program both added alike (same folder) is listed once, at the source branch's
// place, or at the target's where only the target added programs beside it; one added into two
// folders, or one both moved to different places, is a conflict on both rows, for a person to
// decide.
void DecideProgramsPlacedByBothBranches(MrgLines &aResult, MrgLines &aLeft, MrgLines &aRight,
                                        MrgLines &aBase);
void ResolveDuplicateResultItems(MrgLines &aResult, const MrgLines &aLeft, const MrgLines &aRight,
                                 const MrgLines &aBase, TSection aSection);

int FindTableControlLine(const MrgLines &aLines);
bool HasChangedChildOf(const MrgLines &aLines, int aKey);
void RemoveChildLinesOf(MrgLines &aLines, int aKey);
void KeepTableControlChildren(MrgLines &aA, MrgLines &aB, MrgLines &aC);
void MergeTableControlAsSingleLine(MrgLines &aLeft, MrgLines &aRight, MrgLines &aBase);
bool IsFramesetFormChangedOnBothSides(int aFormRow);
void DowngradeConflictMarks(const std::vector<MrgLines *> &aArrays);
void MarkFirstLinesConflict(MrgLines &aA, MrgLines &aB, MrgLines &aC, MrgLines &aD);
MrgLines BuildFormItemsResultLines(const MrgLines &aLeft, const MrgLines &aRight,
                                   const MrgLines &aBase);
MrgLines BuildFormPropertiesResultLines(const MrgLines &aLeft, const MrgLines &aRight,
                                        const MrgLines &aBase);

} // namespace merge
