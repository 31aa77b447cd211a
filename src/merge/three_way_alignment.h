#pragma once
// Lines the Left (source branch), Right (target branch) and Base (ancestor) arrays of a section
// up row by row and decides, per row, which branch changed it and whether both did. The decision
// lives in the row's Base line (ChangeSide, "CC" on conflicts); the Result builders read it.

#include "merge/section_table.h"
#include "records/merge_records.h"

namespace merge {

using records::MrgLines;
using records::TChangeSide;
using records::TMrgCommon;
using records::TSection;

// Colour of the Right filler that faces a line added on the Left.
constexpr records::RgbColor AddedOnLeftFillerColor = 0xDDDDDD;

// A filler: an empty line with only BlankLine set.
TMrgCommon MakeFillerLine();

// Copies of the lines that are not fillers, in order.
MrgLines NonBlankLines(const MrgLines &aLines);
// Lengthens every shorter array with empty lines (not fillers) to the longest length.
void PadToSameLength(MrgLines &aA, MrgLines &aB, MrgLines &aC);

// Replaces the three arrays by aligned arrays of one length. Matching mode joins additions of
// one item on both sides and puts the Right's additions first; positional mode goes row by row.
void AlignThreeSides(MrgLines &aLeft, MrgLines &aRight, MrgLines &aBase, bool aPositional,
                     TSection aSection);

void SetParentBlankFlags(TSection aSection, int aRow, MrgLines &aLeft, MrgLines &aRight,
                         MrgLines &aBase);
void ClearConnectedStates(MrgLines &aLeft, MrgLines &aRight, MrgLines &aBase);

// Decides every Base row from the marks of the Left and Right lines (DecideThreeWayCase with the
// section's row); true when some row got a change side. Property and environment-setting rows
// of the component items stay conflicts only when aCompItemsDiffer says the two lines differ;
// without it they stay conflicts.
bool MarkConflicts(MrgLines &aLeft, MrgLines &aRight, MrgLines &aBase, TSection aSection,
                   const CompItemDiffer &aCompItemsDiffer = {});
// The same decision from the Base lines' side-compare marks (logic, tasks, data sources,
// project properties, whose arrays come aligned three-way).
bool MarkConflictsBySideCompare(MrgLines &aLeft, MrgLines &aRight, MrgLines &aBase,
                                TSection aSection);
// Pairs lines of one item that the alignment left on different rows. A
// source-branch line and a target-branch line both marked "A" under one key are two additions,
// not one item moved; swapping their rows' sides would drop both. The same element added by
// both stays once (the target branch's row takes the source branch's filler); two different
// elements make both rows a conflict (Conflict, "CC", csBoth).
void MarkMovedLines(MrgLines &aLeft, MrgLines &aRight, MrgLines &aBase);
// Both lines stand for XML elements of the same text (attributes, children, order).
bool SameElementText(const TMrgCommon &aA, const TMrgCommon &aB);
// Row i holds an addition of one branch that the other branch's addition under the same key on
// another row contests (the conflict MarkMovedLines makes): a filler Base line in conflict,
// with a line on exactly one branch.
bool IsContestedAddition(const MrgLines &aLeft, const MrgLines &aRight, const MrgLines &aBase,
                         int aRow);
void ResolveExpressionMoveConflicts(MrgLines &aLeft, MrgLines &aRight, MrgLines &aBase);
// A form property whose value is worth merging: a positive number, an expression, text or -1.
bool IsMeaningfulFormProperty(const TMrgCommon &aLine);
int FirstHeaderLineIndex(const MrgLines &aLines);
void AlignDataSourceHeaderLines(MrgLines &aLeft, MrgLines &aRight, MrgLines &aBase);
void NormalizeSQLArgumentLines(MrgLines &aLines, int aLevel);

} // namespace merge
