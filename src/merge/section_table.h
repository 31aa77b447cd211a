#pragma once
// One row per section kind: how its three arrays are lined up, where a row reads what each
// branch did and what a row both branches touched becomes, the steps that follow the decision,
// how its panes are filled, and where the writer finds its elements. The section driver, the
// per-kind merges, the counts and the writer read the row instead of switching on the section.
//
// The decision of one row is made in one place, DecideThreeWayCase; a section that decides
// differently says so in a field of its row.

#include "merge/merge_progress.h"
#include "records/merge_records.h"

#include <cstdint>
#include <functional>

namespace merge {

using records::MrgLines;
using records::TMrgCommon;
using records::TSection;

// How the driver lines the three arrays up before the decision.
enum class SectionAlignment : std::uint8_t {
    // The driver does not merge the arrays: a per-kind merge built them (form items and
    // properties, data-source and menu properties, component items); they are only shown.
    NotAligned,
    // Additions of one item on both branches joined, the target branch's first; the ancestor's
    // fillers dropped first.
    Keyed,
    // Row by row: the shorter arrays are lengthened.
    Padded,
    // The argument blocks of the statement lined up, then padded.
    SQLArguments,
    // The comparisons against the ancestor already lined the arrays up three-way.
    ByComparison,
};

// Where the decision reads what each branch did to a row.
enum class BranchMarks : std::uint8_t {
    // Nothing to decide: the argument merge set each Base line's side.
    None,
    // The marks of the source and target lines on the row ("A", "C", "CC", a filler for a
    // deletion).
    SideLines,
    // The ancestor line's marks of the two comparisons against it.
    SideCompare,
    // The lines of the two branches matched to the ancestor's by the property's name.
    ByName,
};

// What a row both branches changed becomes.
enum class BothChangedRule : std::uint8_t {
    Conflict,
    // The task list: the row takes the source branch's line; the task's sections decide.
    ListTakesSource,
    // The component list: the source branch's line unless the component's details conflict.
    SourceUnlessDetailsConflict,
    // Component items: property and environment-setting rows that the two branches left alike
    // take the source branch's line.
    SourceWhenItemsAlike,
    // Lines matched by name (form properties): the same change on both branches is one change.
    OneChangeWhenAlike,
};

// What a row both branches added becomes.
enum class BothAddedRule : std::uint8_t {
    Conflict,
    // One line, the source branch's, unless the realignment marked the row "CC" (two different
    // lines added under one key).
    OneLineUnlessMarkedInConflict,
};

// The named outcomes of the three-way decision of one row.
enum class ThreeWayCase : std::uint8_t {
    // Neither branch touched the row.
    Unchanged,
    // The marks name no rule (one branch added what the other changed or deleted, both deleted,
    // a row already in conflict): the row keeps the side it had.
    Undecided,
    // Only one branch touched the line.
    AddedOnSourceOnly,
    AddedOnTargetOnly,
    ChangedOnSourceOnly,
    ChangedOnTargetOnly,
    DeletedOnSourceOnly,
    DeletedOnTargetOnly,
    // Both branches' lines on one row carry marks no rule pairs (one added, one changed); the
    // target branch's line is taken.
    UnrelatedChangesTargetTaken,
    // Both branches deleted the line: the source branch's deletion is taken.
    DeletedOnBoth,
    // Conflicts.
    ChangedOnBoth,
    AddedOnBoth,
    DeletedAndChanged,
    // Both lines were already marked "CC" (a conflict found before this decision).
    StillInConflict,
    // Both added one line alike: taken once, from the source branch.
    AddedAlikeOnBoth,
    // Both changed it, and the row's rule takes the source branch's line.
    ChangedAlikeOnBoth,
    ChangedOnBothListTakesSource,
};

bool IsConflictCase(ThreeWayCase aCase);
// The side a row of the case takes: csLeft, csRight, csBoth for a conflict, csNone otherwise.
records::TChangeSide ChangeSideOf(ThreeWayCase aCase);

// The steps after the decision, in the order the driver runs them.
enum AfterMergeStep : std::uint16_t {
    NoSteps = 0,
    // Lines of one item on two rows are paired; moved items swap sides.
    MovedLines = 1 << 0,
    // Conflicts of the same item on two rows are marked connected (after the Result).
    ConnectedConflicts = 1 << 1,
    // A conflict of an expression that moved keeps the source branch's row.
    ExpressionMoves = 1 << 2,
    // The data-source headings stand on one row.
    DataSourceHeadings = 1 << 3,
    // A program both branches placed at two places is listed once or is a conflict.
    ProgramsPlacedByBoth = 1 << 4,
    // Repository items that stand twice in the Result are decided.
    DuplicateRepositoryItems = 1 << 5,
    // The argument lines of a statement get their kind and level.
    SQLArgumentLevels = 1 << 6,
    // The header of a logic unit only one branch changed is taken from it.
    OneSidedUnitHeaders = 1 << 7,
};

// How the merged section is shown.
enum class SectionPanes : std::uint8_t {
    // Not shown by the section driver.
    None,
    // The three side trees, the Result tree, its button column and the take buttons.
    Full,
    // The side trees, the Result tree and the take buttons.
    Details,
    // As Details, with the Result as a flat list.
    FlatDetails,
    // The side trees and the take buttons.
    SidesOnly,
    // An argument list of a line of its parent section.
    Arguments,
};

struct SectionRow
{
    TSection Section = records::sNA;
    SectionAlignment Alignment = SectionAlignment::NotAligned;
    BranchMarks Marks = BranchMarks::None;
    BothChangedRule BothChanged = BothChangedRule::Conflict;
    BothAddedRule BothAdded = BothAddedRule::Conflict;
    // A section of a task row: of a task one branch added or deleted, the lines keep the
    // comparison's marks and no Result is built (the task is taken whole).
    bool WholeWhenTaskAddedOrDeleted = false;
    // The lines' connected states are cleared before the decision and before the Result.
    bool ClearsConnectedStates = false;
    // Lines whose parent line is missing on a side are marked so, not taken as deletions.
    bool MarksMissingParents = false;
    // Matched by name: a line a branch without any lines lacks is the other branch's addition.
    bool AddedWhenBranchHasNoLines = false;
    // Data-source headings are not decided.
    bool SkipsHeadingLines = false;
    // A conflict keeps a filler ancestor line a filler.
    bool ConflictKeepsFillerBase = false;
    std::uint16_t AfterMerge = NoSteps;
    // The task-list row is saved to the store after the merge (and before the panes).
    bool SavesTaskRow = false;
    bool SavesTaskRowBeforePanes = false;
    SectionPanes Panes = SectionPanes::None;

    // ---- counts and navigation
    // The name of the section's "Conflicts:" label; null without one.
    const char *ConflictLabel = nullptr;
    // The section's stops in the Result tree navigation: a member of the repository record or,
    // for a section of a task, of its programs record; both null without a Result tree.
    TMrgChangeDetails TMrgChangesRec::*Navigation = nullptr;
    TMrgChangeDetails TMrgChangeProgramRepo::*TaskNavigation = nullptr;
    // A section with only fillers counts as empty.
    bool EmptyWhenAllFillers = false;
    // A section shown under a task row (the task list itself is not one).
    bool TaskDetail = false;
    // A record of a manual take is filed under the row shown, not under the source line's task.
    bool TakeFiledUnderShownRow = false;

    // ---- where it is written
    // The section whose line holds this section's lines (sNA for a top section).
    TSection Parent = records::sNA;
    // A section whose lines are named properties of one element.
    bool PropertySection = false;
    // The property's name on a line; null for a section without named properties.
    const QString &(*PropertyName)(const TMrgCommon &) = nullptr;
    // The element that holds the section's elements, below the task or the repository root;
    // null where the path is found otherwise (sort, task properties, component items).
    const char *ContainerElement = nullptr;

    bool Has(AfterMergeStep aStep) const { return (AfterMerge & aStep) != 0; }
};

// The row of a section; every section not merged has a row with the defaults.
const SectionRow &SectionRowOf(TSection aSection);

// Whether two component-item lines of one row differ; the components merge supplies it.
using CompItemDiffer = std::function<bool(const TMrgCommon &, const TMrgCommon &)>;

// The decision of row aRow of the aligned arrays, read as the section's row says. Only
// BranchMarks::SideLines reads aCompItemsDiffer, and only for rows both branches changed.
ThreeWayCase DecideThreeWayCase(const SectionRow &aRule, const MrgLines &aLeft,
                                const MrgLines &aRight, const MrgLines &aBase, int aRow,
                                const CompItemDiffer &aCompItemsDiffer = {});

// One ancestor line and the branches' lines matched to it by name (BranchMarks::ByName).
struct NamedItem
{
    // Null where the branch has no line of that name.
    const TMrgCommon *Source = nullptr;
    const TMrgCommon *Target = nullptr;
    // Whether the branch has any lines: one with lines that lacks the name removed it.
    bool SourceHasLines = false;
    bool TargetHasLines = false;
    // The ancestor has the line (it is not a branch's addition appended below the ancestor's).
    bool AncestorLine = false;
    // Both branches' lines carry the same change (read by BothChangedRule::OneChangeWhenAlike).
    bool BranchesAlike = false;
};

// The same decision for lines matched by name.
ThreeWayCase DecideThreeWayCase(const SectionRow &aRule, const NamedItem &aItem);
// Marks what the decision of a named item changes: "CC" on the ancestor line and the branches'
// lines of a conflict, "D" or "A" with the side on the ancestor line of a one-sided removal or
// addition. A line both branches have keeps the marks of its comparison with the ancestor.
void MarkNamedItem(ThreeWayCase aCase, TMrgCommon &aBase, TMrgCommon *aSource, TMrgCommon *aTarget);

} // namespace merge
