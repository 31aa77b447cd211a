#pragma once
// True three-way realignment for lines whose ancestor comes out of two separate comparisons:
// the children of a task, the logic units of a task (unit by unit, then each unit's operations)
// and the argument blocks of a direct-SQL command.
//
// The item comparison itself belongs to the comparison layer. RealignThreeWay reaches it
// through a ThreeWayComparer: it compares the ancestor with each branch (marking both arrays as
// the comparison does) and merges the two pair lists into one list of rows. A default comparer
// runs the comparison layer's own routines; tests may put others in their place.

#include "foundation/compare_options.h"
#include "foundation/compared_lines.h"
#include "records/merge_records.h"

#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace merge {

using records::MrgLines;
using records::TMrgCommon;
using records::TSection;

// One row of the three-way list: indexes into Left (SourceLineIdx), Base and Right
// (TargetLineIdx), -1 when the side has no line on the row, with the key of each line.
using ThreeWayRow = foundation::TComparedLine;

// The comparison layer's steps: CompareHandlers of Base (left, column Base) against the branch
// (right, column Source for Left, Target for Right), without colours for logic-unit headers;
// DiffItemLists with the columns Base, Source, Base, Target. Both compare under aOptions; the
// items behind the lines are read in the inputs' own slots (ancestor, source and target branch).
std::vector<ThreeWayRow> CompareWithAncestor(TSection aSection, MrgLines &aBase, MrgLines &aBranch,
                                             bool aLogicHeaders, int aBranchSide,
                                             const foundation::CompareOptions &aOptions);
// Joins the two pair lists with every ancestor line as a fixed row: only the branch additions
// between two ancestor lines are joined, by their keys (DiffItemLists on each such run). Lists
// whose ancestor lines differ are joined by DiffItemLists whole.
std::vector<ThreeWayRow> JoinAncestorComparisons(const std::vector<ThreeWayRow> &aPairsLeft,
                                                 const std::vector<ThreeWayRow> &aPairsRight);
// The item comparison of two lines both branches added under one key: the source branch's line
// is read in the source branch, the target branch's in the target branch. True when they differ.
bool AddedLinesDiffer(TSection aSection, const TMrgCommon &aLeft, const TMrgCommon &aRight,
                      const foundation::CompareOptions &aOptions);

// The comparison steps of a three-way realignment, supplied by the comparison layer, and the
// options they compare under.
struct ThreeWayComparer
{
    foundation::CompareOptions Options;
    // Compares Base (the ancestor) with one branch and marks both arrays in place; aBranchSide
    // is 1 for Left, 2 for Right. Returns the pair list as rows
    // with the branch's index in SourceLineIdx for Left and TargetLineIdx for Right.
    std::function<std::vector<ThreeWayRow>(TSection aSection, MrgLines &aBase, MrgLines &aBranch,
                                           bool aLogicHeaders, int aBranchSide,
                                           const foundation::CompareOptions &aOptions)>
        compareHandlers = CompareWithAncestor;
    // Merges the two pair lists into one list of rows, one row per Base line shared by both.
    std::function<std::vector<ThreeWayRow>(const std::vector<ThreeWayRow> &aPairsLeft,
                                           const std::vector<ThreeWayRow> &aPairsRight)>
        diffItemLists = JoinAncestorComparisons;
    // Whether two lines both branches added under one key differ (the source branch's line and
    // the target branch's). Without one they count as different.
    std::function<bool(TSection aSection, const TMrgCommon &aLeft, const TMrgCommon &aRight,
                       const foundation::CompareOptions &aOptions)>
        addedLinesDiffer = AddedLinesDiffer;
};

// What a realignment gives back: whether a Base line got a mark, and whether the comparison
// could not run at all (a comparer without its steps; the arrays are then left as they were).
struct RealignOutcome
{
    bool Marked = false;
    bool Failed = false;
};

RealignOutcome RealignThreeWay(const ThreeWayComparer &aComparer, TSection aSection,
                               MrgLines &aLeft, MrgLines &aRight, bool aLogicHeaders,
                               MrgLines &aBase);
// Realigns the four sLogic working arrays (Left, Right, Base against the source branch, Base2
// against the target branch) in place. False when a comparison failed; the arrays then stay.
bool RealignLogicUnits(const ThreeWayComparer &aComparer, MrgLines &aLeft, MrgLines &aRight,
                       MrgLines &aBase, MrgLines &aBase2);
// The same for a caller that does not keep Base2: it is read for the rows of its units only,
// which place every unit's lines as above, and not rebuilt.
bool RealignLogicUnitsKeepingNoBase2(const ThreeWayComparer &aComparer, MrgLines &aLeft,
                                     MrgLines &aRight, MrgLines &aBase, const MrgLines &aBase2);

MrgLines CollectLogicUnitHeaders(const MrgLines &aLines);

// The logic units of one logic array, their level-0 rows indexed by FlowISN in array order: a
// unit's header is found among the few rows of its FlowISN instead of by a scan from the
// array's start for every unit, which grew with the square of the number of units. The array
// must outlive the index.
class LogicUnitBodies
{
public:
    explicit LogicUnitBodies(const MrgLines &aLines);
    // The lines after the header's row up to the next header that is not a filler; empty for a
    // header without FlowISN or an empty array. A header that is not in the array reads from
    // the array's first row on.
    MrgLines CollectLogicUnitBody(const TMrgCommon &aHeader) const;
    // The count of those lines.
    std::size_t bodyLength(const TMrgCommon &aHeader) const;

private:
    // The rows [first, end) of the header's body.
    std::pair<int, int> bodyRows(const TMrgCommon &aHeader) const;

    const MrgLines &m_lines;
    std::unordered_map<int, std::vector<int>> m_rows;
};
void PadPairToSameLength(MrgLines &aA, MrgLines &aB);
bool AllLinesHaveMode(const MrgLines &aLines, const QString &aMark);
bool AllLinesBlank(const MrgLines &aLines);
void MarkBothAddedBaseFillers(MrgLines &aBase);

void AlignSQLArguments(MrgLines &aLeft, MrgLines &aBase, MrgLines &aRight);
MrgLines CollectSQLItemLines(const MrgLines &aLines, records::TDirectSQLItem aKind);
int FindSQLArgumentBlockEnd(const MrgLines &aLines, records::TDirectSQLItem aKind);
void ReplaceSQLArgumentBlock(records::TDirectSQLItem aKind, const MrgLines &aAligned,
                             MrgLines &aLines);

} // namespace merge
