#pragma once
// The parts of the merge of one task row that work on line arrays alone: the task-list
// questions, the small line-array routines that the panes, the issues check and the argument
// merge share, the rule for a data view that both branches gave to a task whose ancestor has
// none, the collapse of a replaced form, and the marks that sum up the merge of one form.

#include "foundation/merge_options.h"
#include "merge/argument_merge.h"
#include "merge/section_merge.h"
#include "records/compare_records.h"
#include "records/merge_records.h"

#include <functional>

namespace merge {

using records::MrgLines;
using records::TMrgSide;
using records::TMrgTakeLine;
using records::TSection;

// Task-list questions. They read the task list only, as the merge does with its main window
// alive: a merge without screens (the headless run, tests) answers them the same way.

// True for row 0; otherwise true when the row's task is not missing on that side
// (1 source branch, 2 target branch, 3 ancestor). A row beyond the list is on every side.
bool TaskExistsOnSide(int aRow, int aSide);
// False for row 0 and for a row beyond the list; else whether the task-list line is added
// ("A"), deleted ("D") or a blank filler.
bool IsTaskAddedOrDeleted(int aRow);
bool IsTaskListLineAdded(int aRow);
// The task-list line is marked deleted ("D") by a branch.
bool IsTaskListLineDeleted(int aRow);
bool IsTaskListLineBlank(int aRow);
bool IsTaskTakenFromSide(int aRow, TMrgTakeLine aSide);
// True when at most one side has the row's task (two of its three ISNs are 0); false for row 0
// and for a row beyond the list.
bool IsTaskOnOneSideOnly(int aRow);

// The number of lines of the stored task sections of the row (not the task tree) that carry a
// branch's mark on one side (msLeft or msRight). For a task that one branch deleted, those of
// the other branch are its changes to the task, which the section merge does not carry into a
// Result; the deleting branch's side holds only the fillers of the deletion.
int CountTaskRowBranchChanges(int aRow, TMrgSide aSide);
// For a task one branch deleted: whether the branch that kept it changed it, in its sections or
// in its header. False for every other row.
bool TaskChangedByKeepingBranch(int aRow);

// Line-array routines.

// Whether a section's lines hold nothing real; see the definition for the rule per section.
bool IsSectionEmpty(TSection aSection, const MrgLines &aLines);
// Lowers every level that is more than one deeper than the line before it (line 0 keeps its
// level; levels never grow).
void NormalizeLineLevels(MrgLines &aLines);
// NormalizeLineLevels on the sTasks working arrays of the given side (msAll: all four).
void NormalizeTaskLineLevels(TMrgSide aSide);
int CountBlankLines(const MrgLines &aLines);
void RemoveBlankMrgLines(MrgLines &aLines);
// When each array has two lines, one of them a blank filler (the task's one form was replaced
// by another), each keeps its real line: Left and Right marked changed, Base unmarked.
void CollapseReplacedFormLines(MrgLines &aLeft, MrgLines &aRight, MrgLines &aBase);
// Lengthens the shorter form arrays with blank fillers to the longest of the three.
void PadFormArrays(MrgLines &aLeft, MrgLines &aRight, MrgLines &aBase);
// Puts the table-control ISN of each side's form into the TableControl part of the Base form
// lines of the working set; returns the number of Base form lines.
int CollectFormTableControlISNs();
// The Result's main-level line gets the merged program's entry (aProgramIndex, the program's
// entry in the slots' Programs) when it has none.
void SetResultMainProgram(MrgLines &aResult, int aProgramIndex);

// Both-added data view.

// Whether both branches gave a data view to a task whose ancestor has none.
bool BothBranchesAddedDataView(bool aRowAdded, const MrgLines &aLeft, const MrgLines &aRight,
                               const MrgLines &aBase);
void MarkDataViewLineConflict(TSection aSection, int aRow, MrgLines &aBase, MrgLines &aRight,
                              MrgLines &aLeft);
// Marks the two branches' data views, compared with each other directly: lengthens Base to the
// longer branch with empty lines, decides the main source (line 0) and makes a conflict of
// every row that both branches added. The data view is then merged positionally.
void MarkBothAddedDataView(MrgLines &aLeft, MrgLines &aRight, MrgLines &aBase);

// Outcome of one form's merge.

enum class FormOutcome { Unchanged, Changed, Conflict };

// From the form's property and item Result lines and its item Base lines.
FormOutcome EvaluateFormOutcome(const MrgLines &aPropertyResult, const MrgLines &aItemResult,
                                const MrgLines &aItemBase);
// Marks form line aIndex of the four sForms arrays with the outcome (lines that do not exist
// are left alone).
void MarkFormLineOutcome(FormOutcome aOutcome, int aIndex, MrgLines &aLeft, MrgLines &aRight,
                         MrgLines &aBase, MrgLines &aResult);

// The merges that close a task row, once its sections are converted into the working arrays.

// One side of a task row: the program's entry in the side's Programs and the task's id there.
struct TaskSideIds
{
    int Program = 0;
    int TaskID = 0;
};

// The properties and tags of one form as compared for its merge.
struct FormDetailLists
{
    std::vector<records::TFormProperty> Properties;
    std::vector<records::TCompareTag> Tags;
};

// The details of one form compared against the ancestor's on each branch.
struct FormDetailComparison
{
    // The ancestor's lists as aligned against the target branch (against itself when the
    // ancestor lacks the task: then the target branch's own lists).
    FormDetailLists Ancestor;
    // Each branch's lists as aligned against the ancestor.
    FormDetailLists Source;
    FormDetailLists Target;
};

// One form of a task row as the forms merge receives it: per side the program, the task, the
// form's Display_ID and whether the side's form line is a blank filler, and the form's details
// as compared.
struct TaskFormRequest
{
    struct Side
    {
        int Program = 0;
        int TaskID = 0;
        int DisplayID = 0;
        bool Missing = false;
    };
    Side Left;
    Side Right;
    Side Base;
    int Row = 0;
    // The form's line in the sForms arrays.
    int FormIndex = 0;
    FormDetailComparison Details;
};

// Merges one form of the row into the working arrays of sFormItems, sFormProperties and
// sFormTags; the forms merge supplies it.
using TaskFormMerger = std::function<void(const TaskFormRequest &aForm)>;

struct TaskSectionsContext
{
    SectionMergeContext Section;
    // The comparisons of each form's properties and tags read them.
    foundation::MergeOptions Options;
    // The row's task on each side.
    TaskSideIds Left;
    TaskSideIds Right;
    TaskSideIds Base;
    // Whether the DB-tables section is merged (a program file).
    bool DBTablesSectionEnabled = true;
    // Positional data-view merge: both branches added a data view the ancestor lacks.
    bool BothAddedDataView = false;
    // Unset: the forms are not merged (their details stay as the section merge left them).
    TaskFormMerger MergeForm;
    // Unset: no argument lists are built.
    ArgumentListBuilder BuildArguments;
    records::TMergeConfig Config;
    // Unset in a run whose panes are never shown: a section that no branch changed then keeps
    // its ancestor's lines for its two branch sides (see LetGoOfUnchangedSideLines).
    bool KeepsSideLinesForPanes = true;
};

// Normalizes the task lines, saves the row, and unless a branch added the task (taken whole),
// merges its sections in their fixed order; unless the row is added or deleted, then merges
// its forms one by one (each form's properties and tags compared against the ancestor's first),
// marking each form line with its outcome, and the argument lists of its logic and event lines,
// storing each. The table-control ISNs of the form lines are collected after the sections.
void MergeTaskRowSections(const TaskSectionsContext &aContext, int aRow);

// Whether no branch changed anything of a merged section: the three arrays are equally long, no
// line of any side is marked or a filler, no conflict of any kind is marked, no Result line is a
// filler and none takes a branch's line.
bool IsSectionUnchanged(const MrgLines &aLeft, const MrgLines &aRight, const MrgLines &aBase,
                        const MrgLines &aResult, const records::MrgPointers &aPointers);
// For a run that shows no pane: in each section of the row's working sets that no branch
// changed, the two branch sides share the ancestor's array instead of holding lines of their own.
// After the merge such sides are read only by the panes: the writer and the write check read a
// branch's line only where a Result line takes it, the counts and the summary read marks, which
// are alike on the three sides; the merge checks look a lost item up on a branch side only for
// a Result filler. The forms are left whole (the writer reads each form's branch lines), as is
// the task tree of row 0.
void LetGoOfUnchangedSideLines();

} // namespace merge
