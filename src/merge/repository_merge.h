#pragma once
// The merge of one repository kind of the loaded inputs (slots 300 source branch, 301 target
// branch, 302 ancestor): the ancestor is compared with each branch, both comparisons become
// merge lines, the kind's objects and their details are merged section by section, and every
// line is saved into row 0 of the merge store. A program file is merged task row by task row
// through the task merge, which the caller supplies.

#include "foundation/merge_options.h"
#include "merge/argument_merge.h"
#include "merge/section_merge.h"
#include "merge/task_merge_driver.h"
#include "records/merge_records.h"

#include <functional>
#include <initializer_list>

namespace merge {

using records::MrgLines;
using records::MrgPointers;
using records::TChangeSide;
using records::TMrgCommon;
using records::TMrgTakeLine;
using records::TRepository;
using records::TSection;

// A stand-in for the task merge of one task row, for tests of the program-file merge that give
// their own rows. The program arguments are indexes into the slots' Programs, the task ids the
// task's ids on each side (0 for row 0). Each gives false when the row could not be merged
// whole: the merge is then incomplete and is never written.
struct TaskMergeCalls
{
    // Merges one task row into the working sets and the store.
    std::function<bool(int aLeftProgram, int aLeftTaskID, int aRightProgram, int aRightTaskID,
                       int aBaseProgram, int aBaseTaskID, int aRow)>
        MergeTask;
    // Merges the row, or reloads it from the store once the store holds it, and with aShow
    // prepares the screens for it. Row 0 builds the task list.
    std::function<bool(int aLeftProgram, int aLeftTaskID, int aRightProgram, int aRightTaskID,
                       int aBaseProgram, int aBaseTaskID, int aRow, bool aShow)>
        MergeAndShowTask;
};

struct RepositoryMergeContext
{
    // The section driver's context; its SuppressPaneFilling is set and cleared by the merge.
    SectionMergeContext Section;
    foundation::MergeOptions *Options = nullptr; // null: the defaults
    // The argument lists of the menu entries; unset: built from the slots by the comparison.
    ArgumentListBuilder MenuArguments;
    // The task merge of a program file's rows, and the screens it shows a row on (either may be
    // null).
    TaskMergeContext Task;
    TaskScreens *TaskRowScreens = nullptr;
    ProgressScreens *TaskProgress = nullptr;
    // Set by tests only: replaces the task merge above.
    TaskMergeCalls Tasks;
    // The writer's property-element tables, rebuilt after a data-sources merge and after a
    // program merge (they live above the engine). Unset: nothing is rebuilt.
    std::function<void()> InitDataSourcePropertyElements;
    std::function<void()> InitFormPropertyElements;
    // An unattended run: the details of a data source, and the sections of a task (row 0, the
    // program's main level, aside), that the three inputs hold alike are merged only if the
    // screens are shown after all (MergePendingDetails). Such an item has nothing to write, and
    // most items of a merge are such.
    bool DeferAlikeDetails = false;
};

enum class RepositoryMergeOutcome {
    Merged,
    // A side could not be compared, or a task row could not be merged whole (also kept in the
    // run state): never written.
    Incomplete,
    // A branch made a new parent task in the task tree; the too-complex window has been shown
    // and nothing more is merged.
    TooComplex,
};

// Merges one repository kind over the loaded slots into store row 0. A program file (rpPrograms)
// merges row 0 and every task row; the merge run then decides what follows. A kind without a
// case merges nothing.
RepositoryMergeOutcome MergeRepository(const RepositoryMergeContext &aContext,
                                       TRepository aRepository);

// The per-object details of the kind and the saving into the store.
void MergeRepositoryDetails(const RepositoryMergeContext &aContext, TRepository aRepository);

// Merges the details an unattended run left for later into the store, as the run would have
// merged them, and leaves the working sets as the run left them. Called before the screens
// are shown; does nothing when nothing was left.
void MergePendingDetails();

// The repository of the set input-kind flag, in the order models, data sources, helps, rights,
// components, menus, programs list, project properties; rpNone when none of these is set (a
// program file gives rpNone).
TRepository GetLoadedRepository();
TSection GetLoadedRepositorySection();
// The section whose panes show a repository; sNA for rpNone, rpPrograms and kinds without one.
TSection RepositoryToSection(TRepository aRepository);

// The argument lines of one menu entry of a slot, read by the comparison's argument filler.
MrgLines BuildMenuArgumentLines(int aSlot, const ArgumentListSource &aSource, int aProgram,
                                int aDataIndex, int aTask);

// Routines of the details merge.

// Walks neighbouring pairs of the arrays for line aIndex. With aAnyMode: true as soon as a pair
// holds equal FlowISNs of which one is positive. Without: false as soon as a pair differs.
bool LinesShareFlowISN(int aIndex, std::initializer_list<const MrgLines *> aArrays, bool aAnyMode);
// Takes line aIndex whole from the source branch (aSide 1; any other side does nothing): Base
// and Left marked added from the source, the Result a copy of the Left line, the pointer forced
// to the Left, the Right line unmarked.
void ForceLineAddedFromSide(int aSide, int aIndex, MrgLines &aLeft, MrgLines &aRight,
                            MrgLines &aBase, MrgLines &aResult, MrgPointers &aPointers);
void SetChangeSideOfLines(MrgLines &aLines, TChangeSide aSide);
void SetTakeLineOfLines(MrgLines &aLines, TMrgTakeLine aTake);
// aTarget becomes an own copy of aSource, every line with the side and the take, renumbered.
void CopyLinesAsTaken(const MrgLines &aSource, MrgLines &aTarget, TChangeSide aSide,
                      TMrgTakeLine aTake);
// With aAnyMark: any mark; without: "C", "A" or "D".
bool IsChangedLine(const TMrgCommon &aLine, bool aAnyMark);
bool IsConflictLine(const TMrgCommon &aLine);
int CountChangedLines(const MrgLines &aLines);
int CountConflictLines(const MrgLines &aLines);
// At one index present in both: both "C", or both "D".
bool SameDetailChangedOnBothSides(const MrgLines &aLeft, const MrgLines &aRight);
// At one index present in both: both marked, one property name, and a different value,
// expression, source table, source-table component or trigger type.
bool SamePropertyChangedDifferently(const MrgLines &aLeft, const MrgLines &aRight);

// A data source that both branches added (same ISN, no ancestor line): whether the two added
// versions differ in each of the four groups of details.
struct BothAddedDifferences
{
    bool Properties = false;
    bool Columns = false;
    bool Indexes = false;
    bool ForeignKeys = false;

    bool any() const { return Properties || Columns || Indexes || ForeignKeys; }
};

// Compares the two added versions of the data source on aRow with each other (the source
// branch's as the reference).
BothAddedDifferences CompareBothAddedDataSource(int aRow, const foundation::MergeOptions &aOptions);

// After the deletion of a task by one branch: a task row that the other branch changed becomes
// a conflict of the Tasks section of store row 0, with no take. True when a line changed.
bool MarkDeletedAndChangedTasks();

} // namespace merge
