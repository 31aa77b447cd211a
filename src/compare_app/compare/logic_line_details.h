#pragma once
// The compare program's comparison of one left and one right item of a compared task or
// repository, property by property: a logic-unit header line, an operation line, or an item of
// a named task section or repository. It answers two callers. The item-equality test asks it in
// compare-only mode whether the two items are equal; the programs page, when a row is selected,
// asks it for the two line-detail panes, which it gives as data: per side the run of items the
// pane shows, each with the colour it is written in. Nothing here touches a widget.
//
// The left item is read in the left side handed in and the right one in the right side.

#include "compare/compared_sides.h"
#include "compare_app/compare/comparison_lines.h"
#include "foundation/compare_options.h"
#include "records/compare_records.h"
#include "records/record_enums.h"

#include <QString>

#include <vector>

namespace compare_app::compare {

// The panes receive their items as DetailLinePanes pieces: each item's text as the pane
// appends it (the four trailing blanks that part it from the next item included, where it has
// them) in red (kDetailDiffColor) or black (kDetailSameColor).

// The items to compare. Kinds are otNone for header lines and section items; section names are
// empty for logic lines; item indexes are rows of the kind's (or section's) array in the side's
// data, or, for "RANGE", "PROPERTIES" and "SQL", rows of the task-section lists given in
// LogicLineSectionLists; unit indexes are rows of Break_Levels, -1 when the item is no header.
struct LogicLineRequest
{
    records::TOperationType LeftKind = records::otNone;
    records::TOperationType RightKind = records::otNone;
    QString LeftSection;
    QString RightSection;
    int LeftIndex = -1;
    int RightIndex = -1;
    int LeftUnitIndex = -1;
    int RightUnitIndex = -1;
    // Call lines: the condition enters the key as its compare value (true) or as the number of
    // the expression it names (false).
    bool ConditionKeyByValue = true;
};

// The switches the comparison reads. CurrentLogicLineSwitches() gathers them from the side
// stores; tests set them directly.
struct LogicLineSwitches
{
    bool CompareByISN = false; // expressions compared by their FlowISN, not their text
    bool CurrentSourceHasUniqueISN = false; // stored expression references are FlowISNs
    bool ComponentDataLoaded = false; // component tables are named by their component
    bool WholeProjectLoaded = false; // only events and functions show a scope
    bool LaterSourceVersion = false; // a 13.10 or later source was read: names the later platform
    bool DetailPanesReady = true; // display mode writes the panes
    // The window's comparison options, read where property lists are paired.
    foundation::CompareOptions Options;
};

// The switches as the side stores hold them, with the window's comparison options and whether
// the window's line-detail panes may be written (a page of it is up).
LogicLineSwitches CurrentLogicLineSwitches(const foundation::CompareOptions &aOptions,
                                           bool aDetailPanesReady = false);

// The task-section lists whose rows the "RANGE", "PROPERTIES" and "SQL" items are: the range
// lines (PropName and PropValue), the task-property lines (PropName and PropValue) and the SQL
// command lines (Display_text) of each side. A missing list gives no items.
struct LogicLineSectionLists
{
    const std::vector<records::TCompareProperty> *LeftRanges = nullptr;
    const std::vector<records::TCompareProperty> *RightRanges = nullptr;
    const std::vector<records::TCompareProperty> *LeftTaskProperties = nullptr;
    const std::vector<records::TCompareProperty> *RightTaskProperties = nullptr;
    QStringList LeftSQLLines;
    QStringList RightSQLLines;
};

// Compares the two items. With aCompareOnly the result is whether they are equal in every
// property compared, and aPanes is not touched. Otherwise the result is false and, when the
// switches say the panes are ready and aPanes is given, aPanes is emptied and receives the two
// panes' items, pair by pair where both sides have the item's kind.
// Header lines, operations of the keyed kinds and section items of the keyed sections can be
// equal; Select, Remark, End Block, Exit and Browse lines, and items of different kinds, never
// are. Equal lines of the kinds with generic properties must also agree in those.
bool CompareLogicLines(bool aCompareOnly, const LogicLineRequest &aRequest,
                       const LogicLineSwitches &aSwitches, const ::compare::ComparedSides &aSides,
                       DetailLinePanes *aPanes = nullptr, const LogicLineSectionLists &aLists = {});

} // namespace compare_app::compare
