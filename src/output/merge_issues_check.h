// The check that runs before a merged program file is written: tasks whose type differs between
// the sides, tasks whose forms are too different to merge (a table control on one branch only),
// and tasks whose merged data view or logic would define the same variable twice. Each finding
// becomes one row of the issues list (outputState().IssuesByTask) that the issues report shows.
//
// The forms merge and the task-type lookup are reached through hooks, so the check can run on
// lines made by hand and before the forms merge is wired in.
#pragma once

#include "output/output_state.h"
#include "records/merge_records.h"
#include "records/source_kinds.h"

#include <QList>
#include <QString>

#include <functional>

namespace foundation {
class MessageService;
}

namespace output {

// The arguments of one form merge: the form's ids on each side, whether the side lacks the
// form (its form line is a filler), the task row and the form row.
struct TFormMergeArgs
{
    bool Silent = false;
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
    int TaskRow = 0;
    int FormRow = 0;
};

// Merges one form again into the forms working sets (and the store); the merge engine's forms
// merge is installed here.
using MergeTaskFormsHook = std::function<void(const TFormMergeArgs &aArgs)>;

// The arguments of a (not silent) form merge of row aFormRow from the three form lines, each
// side with its own line's program, task and display ids.
TFormMergeArgs FormMergeArgsOf(const records::TMrgCommon &aLeft, const records::TMrgCommon &aRight,
                               const records::TMrgCommon &aBase, int aTaskRow, int aFormRow);

struct TMergeCheckServices
{
    // Unset: forms are not merged again and no form issue is looked for.
    MergeTaskFormsHook MergeTaskForms;
    // The task-type letter of a task of a loaded side (slot 300, 301 or 302). Unset: the
    // letter read from the loaded project.
    std::function<QString(int aSlot, int aProgramId, int aTaskId)> TaskTypeCode;
};

// ---- the issues list ------------------------------------------------------------------------

// Issue kinds.
enum : int {
    ikDifferentTaskTypes = 1,
    ikDuplicateVariableISNs = 2,
    ikDuplicateISNs = 3,
    ikNewParentTasksInBothBranches = 4,
    ikFormsTooComplex = 5,
};

// The user message of an issue kind; empty for any other kind.
QString GetIssueKindMessage(int aKind);
// Appends one issue for the task row with the kind's message and the two detail texts.
void AddTaskIssue(int aTaskRow, int aKind, const QString &aTaskName, const QString &aStr1,
                  const QString &aStr2);

// ---- the parts of the check -----------------------------------------------------------------
// Each collector appends to the list (nothing for a null list); values may repeat.

void CollectVirtualFlowISNs(const records::MrgLines &aDataView, QList<int> *aList);
void CollectVirtualFieldISNs(const records::MrgLines &aDataView, QList<int> *aList);
void CollectLogicVirtualFieldISNs(const records::MrgLines &aLogic, QList<int> *aList);
void CollectSelectFieldIDs(const records::MrgLines &aLines, QList<int> *aList);
// One real column selected twice in the main scope, or twice within one link.
bool HasDuplicateColumnInScope(const records::MrgLines &aDataView);
// The first data-view line and logic line that hold the same field ISN; aI and aJ are left
// untouched when there is none.
bool FindSharedFieldISN(const records::MrgLines &aDataView, const records::MrgLines &aLogic,
                        int &aI, int &aJ);
bool HasTableControl(const records::MrgLines &aFormItems);
// Exactly one of the two form-item arrays holds a table control.
bool IsTableControlMismatch(const records::MrgLines &aLeft, const records::MrgLines &aRight);

// Runs every check of a merged program file over the task list and the merge store; true when
// at least one issue was added. For a components source it checks instead that the merged
// repository keeps within the platform's 128 components, telling the user when it does not
// (true, no issue row). Any other source: false.
bool CheckMergeIssues(records::TObjectType aInput, const TMergeCheckServices &aServices,
                      foundation::MessageService &aMessages);

// The number of components the platform's studio accepts in one repository.
inline constexpr int MaxComponentsInRepository = 128;

} // namespace output
