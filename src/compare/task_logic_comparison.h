#pragma once
// The comparison of two versions of a task's logic: the data views, and the merge lines of the
// logic (or of the task list) that the merge engine compares ancestor against branch. Also the
// merge lines of one change region of the data-source or project-property repository, aligned by
// key.
//
// The items behind the rows are read in the sides the caller hands down: "D" means removed by the
// branch, "A" added by it, "C" changed.

#include "compare/compared_sides.h"
#include "foundation/compare_options.h"
#include "foundation/compared_lines.h"
#include "model/sides.h"
#include "records/compare_records.h"
#include "records/merge_records.h"

#include <QStringList>

#include <vector>

namespace compare {

using foundation::TComparedLines;
using records::RgbColor;
using records::TMrgCommon;
using records::TSection;

// Two data-view lists marked and realigned, returned compared: the lines are keyed by their ISN
// and paired lines are tested by the item test, read in the sides given, whatever "Changed"
// says. Marked when any line of either list carries a mark.
ComparedRows<records::TCodeView_Logic>
CompareDataViewRows(std::vector<records::TCodeView_Logic> aLeft,
                    std::vector<records::TCodeView_Logic> aRight,
                    const foundation::CompareOptions &aOptions, ComparedSides aSides);

// The key by which CompareHandlers matches a merge line: an operation line (and a task line) by
// its ISN, a logic-unit header by its unit code and the identity of its unit.
QString HandlerLineKey(TSection aSection, const TMrgCommon &aLine);

// Compares the ancestor's merge lines (aLeftLines) with a branch's (aRightLines) of sLogic or
// sTasks. aComparedLines gets one line per diff line, the left line's index and key in column
// aLeftColumn and the right line's in aRightColumn (codes of foundation/compared_lines.h). In
// sLogic a line of one side only is marked "D" (left) or "A" (right); matched logic lines that
// differ, or calls, invokes and raised events whose arguments differ, are marked "C" on both
// sides. With aMarksOnly the lines keep their colours and the result is false; otherwise the
// lines are coloured by their shown marks and the result is whether any line has a mark.
bool CompareHandlers(TSection aSection, std::vector<TMrgCommon> &aLeftLines,
                     std::vector<TMrgCommon> &aRightLines, TComparedLines &aComparedLines,
                     int aLeftColumn, int aRightColumn, bool aMarksOnly,
                     const foundation::CompareOptions &aOptions, ComparedSides aSides);

// Aligns the merge lines of one change region of sDataSources (keyed by ISN) or sProjProps
// (keyed by property name, letter case ignored): project properties whose name or arguments
// differ are marked "C", both lists are rebuilt with blank lines opposite unmatched ones and
// coloured. True when any line of either list has a mark afterwards.
bool CompareHandlerHeaders(TSection aSection, std::vector<TMrgCommon> &aLeftLines,
                           std::vector<TMrgCommon> &aRightLines,
                           const foundation::CompareOptions &aOptions);

// A blank line at aIndex takes the colour and the mark of the line opposite.
void MarkMergeBlankLine(std::vector<TMrgCommon> &aLines, int aIndex, RgbColor aColour,
                        const QString &aMark);

// True when the argument lists of two Call Task, Invoke or Raise Event operations differ
// (aLeftIndex, aRightIndex: rows of the left and the right side's array of the kind) or, for
// another kind with aEventArguments above 0, those of two events (rows of Events). Referenced
// expressions are compared by ISN or by text as the options say.
bool AreOperationArgumentsDifferent(records::TOperationType aKind, int aLeftIndex, int aRightIndex,
                                    int aEventArguments, const foundation::CompareOptions &aOptions,
                                    ComparedSides aSides);

} // namespace compare
