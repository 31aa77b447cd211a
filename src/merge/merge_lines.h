#pragma once
// Conversions between sides, take choices and project slots, and the small predicates and
// marking primitives over merge lines that every section merge uses.

#include "records/merge_records.h"
#include "records/project_slots.h"

namespace merge {

using records::MrgLines;
using records::TChangeSide;
using records::TMrgCommon;
using records::TMrgSide;
using records::TMrgTakeLine;
using records::TSection;

// Project slots of the three inputs.
constexpr int LeftProjectSlot = records::kSourceBranchSlot; // source branch
constexpr int RightProjectSlot = records::kTargetBranchSlot; // target branch
constexpr int BaseProjectSlot = records::kAncestorSlot; // ancestor

// tlLeft 300, tlRight 301, tlBase 302; tlNone is the ancestor's slot too; any other value 0.
int MrgSideToProjectIdx(TMrgTakeLine aSide);
// 300 msLeft, 301 msRight, 302 msBase, any other msNone.
TMrgSide ProjectIdxToMrgSide(int aProjectIdx);
TMrgSide TakeLineToMrgSide(TMrgTakeLine aTakeLine);
// Sides 1 to 3 carry the same numbers in both enumerations; anything else maps to none.
TChangeSide TakeLineToChangeSide(TMrgTakeLine aTakeLine);
TMrgTakeLine ChangeSideToTakeLine(TChangeSide aChangeSide);
// Exchanges Left (1) and Right (2); csBoth and every other value stay.
TChangeSide SwapSideValue(TChangeSide aValue);

// Bounds of a line array: the merge steps index the three sides' arrays by one row number.
inline int length(const MrgLines &aLines)
{
    return static_cast<int>(aLines.size());
}
inline bool exists(const MrgLines &aLines, int aIndex)
{
    return aIndex >= 0 && aIndex < length(aLines);
}

// Predicates over a line array; none changes it.
bool IsMrgBlankLine(const MrgLines &aLines, int aIndex);
// A copy of line aIndex, or an empty line when there is none.
TMrgCommon GetMrgLineCopy(const MrgLines &aLines, int aIndex);
bool HasChangedLines(const MrgLines &aLines);
bool HasMarkedLines(const MrgLines &aLines);
bool HasLineWithFlowISN(int aKey, const MrgLines &aLines);

// Marking of one line in place.
void MarkMrgLineChanged(TMrgCommon &aLine, TChangeSide aSide);
void MarkMrgLineConflict(TMrgCommon &aLine);
// A conflict resolved in advance to one side, as the force-merge-side window decides it.
void ForceMrgLineSide(TMrgCommon &aLine, TChangeSide aSide);
void SetTakeFullLine(TMrgCommon &aLine);
void FlipMrgLineSide(TMrgCommon &aLine);
// Leaves the details' own ResolvedConflict as it was.
void ClearConnectedState(TMrgCommon &aLine);
// Empties the part of the section's kind (logic and the repository sections and their details;
// any other section empties nothing), then sets BlankLine.
void ClearSectionSubRecord(TSection aSection, TMrgCommon &aLine, bool aBlank);

// The lines of one row of aligned arrays stand for one item, and where a branch left the item as
// it was, its line holds records equal to the ancestor's: the row then keeps one record of each
// kind for the sides that agree, instead of one per side. What any line reads is unchanged.
void ShareEqualRowParts(MrgLines &aLeft, MrgLines &aRight, const MrgLines &aBase);

// Copies every line's vMode into its vMode_toShow.
void SyncVModeToShow(MrgLines &aLines);
// One take pointer per line: tlLeft for csLeft, tlRight for csRight, tlNone otherwise;
// IndexToArray is the line's IndexToData when aIndexToData is set, else 0.
records::MrgPointers TakePointersFromChangeSides(const MrgLines &aLines, bool aIndexToData);

} // namespace merge
