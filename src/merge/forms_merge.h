#pragma once
// The merge of one form of a task: its properties, its controls and its tags, each merged from
// the source branch (Left), the target branch (Right) and the ancestor (Base) into the working
// sets of sFormProperties, sFormItems and sFormTags, with a Result and take pointers per
// section.
//
// Form properties are matched by name, controls by ISN (and, for a control replaced by another,
// by the variable it shows), tags by the three-way alignment of the other sections. A table and
// its columns merge as one control when the merge configuration says so.
//
// The previews of the forms are painted above the engine; the painter reaches the engine only
// through the hooks below. Without a painter the controls are listed from the loaded data, so a
// merge without screens (the headless run, tests) merges the same controls.

#include "foundation/merge_options.h"
#include "merge/merge_lines.h"
#include "merge/task_merge.h"
#include "records/form_item_records.h"
#include "records/merge_records.h"
#include "records/project_slots.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace merge {

using records::MrgLines;
using records::TMrgSide;

// Project slots of the three inputs.
constexpr int LeftSideSlot = records::kSourceBranchSlot;
constexpr int RightSideSlot = records::kTargetBranchSlot;
constexpr int BaseSideSlot = records::kAncestorSlot;

// What the forms merge needs from the screens. Every hook may be unset.
struct FormScreenHooks
{
    // Paints the form of the slot into the preview of the pane (msLeft, msRight, msBase; msNone
    // when no preview is to be shown) and lists its controls into aItems (entry 0 an empty
    // placeholder, the controls from entry 1). True when a picture was handed over. Unset: the
    // controls are listed from the loaded data and nothing is painted.
    std::function<bool(TMrgSide aPane, int aSlot, int aProgram, int aTask, int aDisplayID,
                       records::TFormItems &aItems)>
        RenderFormPreview;
    // Paints the merged form from the Result form items into the Result preview.
    std::function<bool(int aSlot, int aProgram, int aTask, int aDisplayID)> RenderMergedFormPreview;
    // Whether the form-details window exists (its previews are painted again after a merge
    // that is not silent).
    std::function<bool()> FormDetailsWindowExists;
    // Orders the form-property working lines by change (conflicts first, then changes, then
    // the rest). Unset: the lines keep the merge's order.
    std::function<void()> SortFormDetailLinesByChange;
};

struct FormsMergeContext
{
    FormScreenHooks Screens;
    records::TMergeConfig Config;
    foundation::MergeOptions Options;
};

// One form on the three sides. A side is missing when it has no such form (its form line is a
// blank filler); the ids of a missing side are not read.
struct FormMergeArgs
{
    bool Silent = true;
    int LeftProgramId = 0;
    int LeftTaskId = 0;
    int LeftDisplayId = 0;
    int RightProgramId = 0;
    int RightTaskId = 0;
    int RightDisplayId = 0;
    int BaseProgramId = 0;
    int BaseTaskId = 0;
    int BaseDisplayId = 0;
    bool LeftMissing = false;
    bool RightMissing = false;
    bool BaseMissing = false;
    // The task's row in the merged task list; the form's row (not read).
    int TaskRow = 0;
    int FormRow = 0;
};

// The arguments for form row aFormRow of the sForms lines: each side with its own line's
// program, task and display ids, missing where the line is a filler or absent.
FormMergeArgs FormMergeArgsOfRow(const MrgLines &aLeft, const MrgLines &aRight,
                                 const MrgLines &aBase, int aTaskRow, int aFormRow, bool aSilent);

// Merges one form into the working sets of sFormProperties, sFormItems and sFormTags, replacing
// all their arrays and pointers. The property and tag lists are the form's compared details
// (see CompareFormDetails).
void MergeTaskForms(const FormsMergeContext &aContext, const FormMergeArgs &aArgs,
                    const FormDetailComparison &aDetails);

// The form-detail comparisons that come before the merge of form aFormIndex of task row aRow
// (the sForms working lines): the properties and tags of each branch compared against the
// ancestor's, read from the merge's three loaded inputs.
FormDetailComparison CompareFormDetails(const foundation::MergeOptions &aOptions, int aRow,
                                        int aFormIndex);

// The form-detail comparisons and then MergeTaskForms of form aFormIndex of task row aRow, the
// row's forms standing in the sForms working set. The callers that merge a form again (the
// issues check, the writer) use this, so that the form's own property and tag comparisons are
// read rather than those of the form merged last.
void MergeFormOfRow(const FormsMergeContext &aContext, int aRow, int aFormIndex, bool aSilent);

// MergeFormOfRow once the task merge is over: the row's stored form lines are put into the
// sForms working set first (any row's, not only the last one merged). The stored arrays are
// not changed. The issues check and the writer merge a form again this way.
void MergeStoredFormOfRow(const FormsMergeContext &aContext, int aRow, int aFormIndex,
                          bool aSilent);

// The arguments of a form that the task merge asks for.
FormMergeArgs FormMergeArgsOf(const TaskFormRequest &aForm, bool aSilent);

// The merger the task merge calls for every form of a task row, once it has compared that
// form's properties and tags: a silent MergeTaskForms of the form with the request's details. This
// is the entry point of the merge run (TaskSectionsContext::MergeForm).
TaskFormMerger MakeTaskFormMerger(FormsMergeContext aContext);

// ---- the single routines ---------------------------------------------------------------------

// The controls of a form as the merge needs them, read from the loaded data of the slot: the
// list a painting gives (entry 0 an empty placeholder), without the texts the previews show.
// Empty when the slot has no such form or the form has no controls.
records::TFormItems ListFormControls(int aSlot, int aProgram, int aTask, int aDisplayID);

// The painted controls (from entry 1) as form-item lines, one per control in list order.
MrgLines ConvertFormItemsToMrgLines(const records::TFormItems &aPaintedItems);

// Whether the line is a table control ("CTRL_..._TABLE" model classes).
bool IsTableControlLine(const records::TMrgCommon &aLine);

// Whether two branches that both changed one control ("Control" elements of the ancestor and
// of each branch) changed different parts of it: each attribute of the control and of its
// property list and each property (a child of "PropertyList", by name and id) changed by one
// branch at most, or by both alike, and no other child changed. Such a control is no conflict;
// the writer puts the other branch's parts into the taken one (MergeControlChanges).
bool ControlChangesApart(pugi::xml_node aBase, pugi::xml_node aLeft, pugi::xml_node aRight);

// The same for a table merged as one control with its children: the table apart, no child
// (by id) that the ancestor lacks, each child the three inputs hold apart, and each child a
// branch deleted left as the ancestor has it by the other branch.
bool TableChangesApart(pugi::xml_node aBase, pugi::xml_node aLeft, pugi::xml_node aRight);

// The controls of the table's form whose parent ("ISN_FATHER") is the table, in form order.
std::vector<pugi::xml_node> TableChildControls(pugi::xml_node aTable);

// Into aOutput, a copy of one branch's control, the parts of the control that aOther changed
// from aBase and the copy still holds as aBase has them.
void MergeControlChanges(pugi::xml_node aOutput, pugi::xml_node aBase, pugi::xml_node aOther);

// Marks three form-item arrays against each other by ISN, variable and table control.
// aConfig says whether a table's columns count as part of the table when controls are compared.
void CompareFormItemsWithBase(MrgLines &aLeft, MrgLines &aRight, MrgLines &aBase,
                              const records::TMergeConfig &aConfig);
// Rebuilds the three arrays so that the lines of one control stand on one row.
void AlignFormItemArrays(MrgLines &aLeft, MrgLines &aRight, MrgLines &aBase);

// Whether a form property carries a value worth merging: a whole number above 0 or exactly -1,
// an expression, or a text that is not a number.
bool IsMergedFormProperty(const records::TMrgCommon &aLine);
// Keeps only such lines (fillers go too).
void FilterFormProperties(MrgLines &aLines);
// Marks three filtered form-property arrays by property name; may append lines to aBase.
void MarkFormPropertiesChanges(MrgLines &aLeft, MrgLines &aRight, MrgLines &aBase);
// The Result of the form properties: the Result builder's lines, with a property that a
// branch removed left as a filler (the writer removes it).
MrgLines BuildMergedFormPropertyResult(const MrgLines &aLeft, const MrgLines &aRight,
                                       const MrgLines &aBase);

// One pointer per line: tlLeft for csLeft, tlRight for csRight, else tlNone; IndexToArray the
// line's IndexToData (take-line pointers) or its row (line pointers).
records::MrgPointers BuildTakeLinePointers(const MrgLines &aLines);
records::MrgPointers BuildLinePointers(const MrgLines &aLines);

// Fills the property lines (Properties of FormItem) of every line that is not a filler from
// the control its IndexToData points at in the slot's loaded data. For the Result form-items
// working array itself, each line's slot is the side it was built from (ancestor first).
void BuildFormItemPropertyLines(int aSlot, MrgLines &aLines);

// Marks "CC" the property lines on which the two branches' controls of a Result form item
// marked "CC" differ (value or expression), with the Result's line of that property. Property
// lines exist only where BuildFormItemPropertyLines filled them.
void MarkFormItemPropertyConflicts();

// SyncVModeToShow (merge_lines.h) on every array.
void SyncVModeToShowArrays(std::initializer_list<MrgLines *> aArrays);

// The one side that has the row's task: 1 (source), 2 (target) or 3 (ancestor), by its ISNs;
// 0 when more sides have it or the row is beyond the task list.
int GetTaskSingleSide(int aRow);

} // namespace merge
