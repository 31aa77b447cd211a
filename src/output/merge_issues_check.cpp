/*
 * Looks for trouble in a merged program before it is written and leaves a row per finding in the
 * shared outputState().IssuesByTask. CheckMergeIssues empties that list, then takes a copy of the
 * task list through three checks: task types, forms and repeated variables. The task's row number
 * ties them together: it picks the task's sections in the merge store and is kept in the issue.
 * The forms check lets a hook merge a form and then reads the working set, so these steps must
 * keep their order. A components source takes another path, which counts lines and only informs
 * the user.
 */
#include "output/merge_issues_check.h"

#include "foundation/messages.h"
#include "foundation/text_helpers.h"
#include "foundation/translation.h"
#include "foundation/user_messages.h"
#include "merge/merge_store.h"
#include "merge/result_lines.h"
#include "records/project_slots.h"
#include "text/property_texts.h"

#include <algorithm>

namespace output {

using records::MrgLines;
using records::MrgPointers;
using records::TMrgCommon;

namespace {

constexpr int kSourceSlot = records::kSourceBranchSlot;
constexpr int kTargetSlot = records::kTargetBranchSlot;
constexpr int kAncestorSlot = records::kAncestorSlot;

bool isVirtual(records::TVariableType aType)
{
    return aType == records::vtVirtual || aType == records::vtParameter;
}

// Every line a filler: the form has no controls on that side.
bool allBlank(const MrgLines &aLines)
{
    return std::all_of(aLines.begin(), aLines.end(),
                       [](const TMrgCommon &l) { return l.BlankLine; });
}

QString taskTypeOf(const TMergeCheckServices &aServices, int aSlot, int aProgram, int aTask)
{
    return aServices.TaskTypeCode
        ? aServices.TaskTypeCode(aSlot, aProgram, aTask)
        : text::GetTaskTypeCode(model::SideInSlot(aSlot), aProgram, aTask);
}

bool checkTaskTypes(const MrgLines &aTaskList, const TMergeCheckServices &aServices)
{
    bool found = false;
    for (int row = 0; row < int(aTaskList.size()); ++row) {
        const TMrgCommon &line = aTaskList[std::size_t(row)];
        const records::TMrgTaskSides &task = *line.TaskSides();
        // Row 0 is looked up even with a task id of 0; on later rows an id of 0 or less gives an
        // empty letter without a lookup.
        const auto letter = [&](int aSlot, int aTaskId) {
            return row == 0 || aTaskId > 0 ? taskTypeOf(aServices, aSlot, line.Program_ID, aTaskId)
                                           : QString();
        };
        const QString source = letter(kSourceSlot, task.Task_ID_Left);
        const QString target = letter(kTargetSlot, task.Task_ID_Right);
        const QString base = letter(kAncestorSlot, task.Task_ID_Base);
        // An empty letter differs from nothing, so a task known on one side only raises no issue.
        const auto differ = [](const QString &a, const QString &b) {
            return !a.isEmpty() && !b.isEmpty() && a != b;
        };
        // All three pairs are needed because an empty letter hides a difference: with source A,
        // target empty and base B, only the source and base pair shows it.
        if (differ(source, target) || differ(source, base) || differ(base, target)) {
            AddTaskIssue(row, ikDifferentTaskTypes, line.Task()->TaskName, {}, {});
            found = true;
        }
    }
    return found;
}

// Whether the row's forms are examined: its take keeps a task that exists on the taken side
// and was not added there, and it has changes or conflicts.
bool formsExamined(const TMrgCommon &aRow, records::TMrgTakeLine aTake)
{
    bool taken = false;
    switch (aTake) {
    case records::tlNone:
        taken = true;
        break;
    case records::tlLeft:
        taken = !aRow.TaskSides()->Task_BlankLines_Left && aRow.vMode != QLatin1String("A");
        break;
    case records::tlRight:
        taken = !aRow.TaskSides()->Task_BlankLines_Right && aRow.vMode != QLatin1String("A");
        break;
    default:
        break;
    }
    // The sum is compared first and then joined with taken: 0 changes and 1 conflict are enough, 0
    // and 0 are not.
    return taken && aRow.Extras()->NoOfChangesInTask + aRow.Extras()->NoOfConflictsInTasks > 0;
}

// Stops at the first task with a mismatch, so one run adds at most one forms issue, however many
// tasks have one.
bool checkForms(const MrgLines &aTaskList, const TMergeCheckServices &aServices)
{
    if (!aServices.MergeTaskForms)
        return false;
    const MrgPointers taskPointers = merge::GetMrgResultPointers(0, 0, records::sTasks);
    for (int i = 0; i < int(taskPointers.size()) && i < int(aTaskList.size()); ++i) {
        const TMrgCommon &row = aTaskList[std::size_t(i)];
        if (!formsExamined(row, taskPointers[std::size_t(i)].TakeLine))
            continue;
        const MrgLines source
            = merge::GetMrgSectionData(i, records::sForms, records::msLeft, 0, records::sNA);
        const MrgLines target
            = merge::GetMrgSectionData(i, records::sForms, records::msRight, 0, records::sNA);
        const MrgLines base
            = merge::GetMrgSectionData(i, records::sForms, records::msBase, 0, records::sNA);
        const MrgPointers pointers = merge::GetMrgResultPointers(i, 0, records::sForms);
        bool mismatch = false;
        // The ancestor's lines set the number of form rows; the branches and the pointers are
        // matched to them by index, and the loop ends at the first mismatch.
        for (int j = 0; j < int(base.size()) && !mismatch; ++j) {
            const records::TMrgTakeLine take
                = j < int(pointers.size()) ? pointers[std::size_t(j)].TakeLine : records::tlNone;
            const records::TChangeSide change = base[std::size_t(j)].ChangeSide;
            // A form row is passed over only when neither side was taken and it has no change:
            // tlLeft with csNone goes on, tlNone with csNone does not.
            if (take != records::tlLeft && take != records::tlRight && change == records::csNone)
                continue;
            // A form line missing on a branch is a filler of that branch's array.
            const TMrgCommon empty;
            const TMrgCommon &left = j < int(source.size()) ? source[std::size_t(j)] : empty;
            const TMrgCommon &right = j < int(target.size()) ? target[std::size_t(j)] : empty;
            // The hook fills the forms working sets for this form row, so it has to run before
            // WorkingSet is read below.
            aServices.MergeTaskForms(FormMergeArgsOf(left, right, base[std::size_t(j)], i, j));
            const merge::SectionArrays *items = merge::WorkingSet(records::sFormItems);
            // A side with no controls at all would count as one without a table control, and a
            // form present on one branch only could be reported as a mismatch; such rows are
            // passed over.
            if (items == nullptr || items->Left.empty() || items->Right.empty()
                || allBlank(items->Left) || allBlank(items->Right))
                continue;
            mismatch = IsTableControlMismatch(items->Left, items->Right);
        }
        if (mismatch) {
            AddTaskIssue(i, ikFormsTooComplex, row.Task()->TaskName, {}, {});
            return true;
        }
    }
    return false;
}

// "<view> -- #<operation> <kind>: <name> (FieldID: f, FlowISN: i, Column: c)"
QString variableDetail(const char *aView, const char *aKind, const TMrgCommon &aLine,
                       const records::TMrgDataView &aPart)
{
    // Gives, for example, Data view -- #3 Select: Total (FieldID: 5, FlowISN: 12, Column: 7). The
    // arg calls bind to the last literal alone, so a percent sign in the variable's name is never
    // taken as a placeholder.
    return foundation::TranslateUIText(QString::fromLatin1(aView)) + QStringLiteral(" -- #")
        + QString::number(aPart.Operation_ID) + QLatin1Char(' ')
        + foundation::TranslateUIText(QString::fromLatin1(aKind)) + QStringLiteral(": ")
        + aPart.Columns.Column5
        + QStringLiteral(" (FieldID: %1, FlowISN: %2, Column: %3)")
              .arg(aPart.FieldID)
              .arg(aLine.FlowISN)
              .arg(aPart.FieldISN);
}

bool hasRepeatedValue(const QList<int> &aList)
{
    int i = 0;
    int j = 0;
    return foundation::FindFirstDuplicatePair(aList, i, j);
}

bool checkDuplicateVariables(const MrgLines &aTaskList)
{
    bool found = false;
    for (int k = 0; k < int(aTaskList.size()); ++k) {
        // The Result lines are read, not a branch's: a variable that each branch holds once is a
        // repeat only when both lines reach the merged result.
        const MrgLines dataView
            = merge::GetMrgSectionData(k, records::sDataView, records::msResult, 0, records::sNA);
        const MrgLines logic
            = merge::GetMrgSectionData(k, records::sLogic, records::msResult, 0, records::sNA);
        QList<int> flows;
        QList<int> fields;
        QList<int> selects;
        QList<int> logicFields;
        QList<int> allFields;
        CollectVirtualFlowISNs(dataView, &flows);
        CollectVirtualFieldISNs(dataView, &fields);
        CollectSelectFieldIDs(dataView, &selects);
        // Both sections feed one list, so a FieldID selected once in the data view and once in the
        // logic counts as repeated.
        CollectSelectFieldIDs(logic, &selects);
        CollectLogicVirtualFieldISNs(logic, &logicFields);
        // Starts again from the data view and then adds the logic: field ISN 7 held once in each
        // passes the test on fields but repeats in allFields.
        CollectVirtualFieldISNs(dataView, &allFields);
        allFields += logicFields;

        const bool issue = hasRepeatedValue(flows) || hasRepeatedValue(fields)
            || hasRepeatedValue(selects) || HasDuplicateColumnInScope(dataView)
            || hasRepeatedValue(allFields);
        if (!issue)
            continue;

        QString dataViewText;
        QString logicText;
        int i = -1;
        int j = -1;
        // The details name a data view line and a logic line that share a field ISN. When the
        // repeat lies within the data view alone there may be no such pair, and both texts stay
        // empty.
        if (FindSharedFieldISN(dataView, logic, i, j)) {
            if (foundation::IsIndexRangeValid(i, int(dataView.size()) - 1))
                dataViewText = variableDetail("Data view", "Select", dataView[std::size_t(i)],
                                              *dataView[std::size_t(i)].DataView());
            if (foundation::IsIndexRangeValid(j, int(logic.size()) - 1))
                logicText = variableDetail("Logic view", "Variable", logic[std::size_t(j)],
                                           *logic[std::size_t(j)].Logic());
        }
        AddTaskIssue(k, ikDuplicateVariableISNs, aTaskList[std::size_t(k)].Task()->TaskName,
                     dataViewText, logicText);
        found = true;
    }
    return found;
}

// The components of the merged repository: Result lines of real rows.
bool exceedsComponentsLimit(foundation::MessageService &aMessages)
{
    const MrgLines result
        = merge::GetMrgSectionData(0, records::sCRR, records::msResult, 0, records::sNA);
    const auto count = std::count_if(result.begin(), result.end(),
                                     [](const TMrgCommon &l) { return l.Seq > 0; });
    // 128 components pass, 129 do not; lines with a Seq of 0 or less are not in the count.
    if (count <= MaxComponentsInRepository)
        return false;
    const foundation::TUserMessages &m = foundation::UserMessages();
    aMessages.inform(m.Merge_not_possible + QStringLiteral("\r\n\r\n")
                     + m.Merge_issue_More_than_128_Components);
    return true;
}

} // namespace

TFormMergeArgs FormMergeArgsOf(const TMrgCommon &aLeft, const TMrgCommon &aRight,
                               const TMrgCommon &aBase, int aTaskRow, int aFormRow)
{
    TFormMergeArgs args;
    args.LeftProgramId = aLeft.Program_ID;
    args.LeftTaskId = aLeft.Task_ID;
    args.LeftDisplayId = aLeft.Form()->Display_ID;
    args.RightProgramId = aRight.Program_ID;
    args.RightTaskId = aRight.Task_ID;
    args.RightDisplayId = aRight.Form()->Display_ID;
    // The ancestor's form is found by the ancestor line's own ids: a target-side filler has
    // program id 0.
    args.BaseProgramId = aBase.Program_ID;
    args.BaseTaskId = aBase.Task_ID;
    args.BaseDisplayId = aBase.Form()->Display_ID;
    args.LeftMissing = aLeft.BlankLine;
    args.RightMissing = aRight.BlankLine;
    args.BaseMissing = aBase.BlankLine;
    args.TaskRow = aTaskRow;
    args.FormRow = aFormRow;
    return args;
}

QString GetIssueKindMessage(int aKind)
{
    const foundation::TUserMessages &m = foundation::UserMessages();
    switch (aKind) {
    case ikDifferentTaskTypes:
        return m.Merge_issue_Different_Task_Types;
    case ikDuplicateVariableISNs:
        return m.Merge_issue_Duplicate_Variable_ISNs;
    case ikDuplicateISNs:
        return m.Merge_issue_Duplicate_ISNs;
    case ikNewParentTasksInBothBranches:
        return m.Merge_issue_Possible_New_Parent_Tasks_In_Source_And_Target_Branch;
    case ikFormsTooComplex:
        return m.Merge_issue_Forms_too_Complex_to_Merge;
    default:
        return {};
    }
}

// Does not look for an earlier row of the same task: one with differing types and a repeated
// variable gets two rows, one from each check.
void AddTaskIssue(int aTaskRow, int aKind, const QString &aTaskName, const QString &aStr1,
                  const QString &aStr2)
{
    TIssuesByTask issue;
    issue.TaskIdx = aTaskRow;
    issue.TaskName = aTaskName;
    issue.DisplayText = GetIssueKindMessage(aKind);
    issue.Str1 = aStr1;
    issue.Str2 = aStr2;
    outputState().IssuesByTask.append(issue);
}

// Lines with a FlowISN of 0 or less are left out; two of them would otherwise pass for a repeated
// value in the check.
void CollectVirtualFlowISNs(const MrgLines &aDataView, QList<int> *aList)
{
    if (aList == nullptr)
        return;
    for (const TMrgCommon &l : aDataView)
        if (isVirtual(l.DataView()->VariableType) && l.FlowISN > 0)
            aList->append(l.FlowISN);
}

void CollectVirtualFieldISNs(const MrgLines &aDataView, QList<int> *aList)
{
    if (aList == nullptr)
        return;
    for (const TMrgCommon &l : aDataView)
        if (isVirtual(l.DataView()->VariableType) && l.DataView()->FieldISN > 0)
            aList->append(l.DataView()->FieldISN);
}

void CollectLogicVirtualFieldISNs(const MrgLines &aLogic, QList<int> *aList)
{
    if (aList == nullptr)
        return;
    for (const TMrgCommon &l : aLogic)
        if (isVirtual(l.Logic()->VariableType) && l.Logic()->FieldISN > 0)
            aList->append(l.Logic()->FieldISN);
}

// Reads the DataView part of each line it is given, logic lines included, and takes the select
// operations whatever their variable type.
void CollectSelectFieldIDs(const MrgLines &aLines, QList<int> *aList)
{
    if (aList == nullptr)
        return;
    for (const TMrgCommon &l : aLines)
        if (l.DataView()->OpType == records::otSelect && l.DataView()->FieldID > 0)
            aList->append(l.DataView()->FieldID);
}

// Goes over the lines twice because the scopes differ: first the main scope, gathered across all
// links, then each link on its own. Main fields 3 and 4 around a link that holds 3 give false;
// main field 3 both before and after a link gives true.
bool HasDuplicateColumnInScope(const MrgLines &aDataView)
{
    const auto takesPart
        = [](const records::TMrgDataView &d) { return d.TableISN > 0 && d.FieldISN > 0; };
    QList<int> seen;
    bool inLink = false;
    for (const TMrgCommon &l : aDataView) {
        const records::TMrgDataView &d = *l.DataView();
        // The state changes before the line is tested, so a link's opening line falls inside the
        // link and its closing line in the main scope.
        if (d.OpType == records::otLink)
            inLink = true;
        else if (d.OpType == records::otEndLink)
            inLink = false;
        if (inLink || !takesPart(d))
            continue;
        if (seen.contains(d.FieldISN))
            return true;
        seen.append(d.FieldISN);
    }
    // Both are reset because the first pass leaves the main scope's fields behind and can end
    // inside a link.
    seen.clear();
    inLink = false;
    for (const TMrgCommon &l : aDataView) {
        const records::TMrgDataView &d = *l.DataView();
        if (d.OpType == records::otLink) {
            inLink = true;
            // Each link starts with an empty list, so two links that each select field 5 do not
            // clash.
            seen.clear();
        } else if (d.OpType == records::otEndLink) {
            inLink = false;
        }
        if (!inLink || !takesPart(d))
            continue;
        if (seen.contains(d.FieldISN))
            return true;
        seen.append(d.FieldISN);
    }
    return false;
}

// The lowest data view line wins, then the lowest logic line: field ISNs 0, 4, 9 against 9, 8, 4
// give aI 1 and aJ 2.
bool FindSharedFieldISN(const MrgLines &aDataView, const MrgLines &aLogic, int &aI, int &aJ)
{
    for (int i = 0; i < int(aDataView.size()); ++i) {
        const int field = aDataView[std::size_t(i)].DataView()->FieldISN;
        // Without this, unset values of 0 on both sides would match each other.
        if (field <= 0)
            continue;
        for (int j = 0; j < int(aLogic.size()); ++j) {
            if (aLogic[std::size_t(j)].Logic()->FieldISN == field) {
                aI = i;
                aJ = j;
                return true;
            }
        }
    }
    return false;
}

bool HasTableControl(const MrgLines &aFormItems)
{
    return merge::FindTableControlLine(aFormItems) >= 0;
}

bool IsTableControlMismatch(const MrgLines &aLeft, const MrgLines &aRight)
{
    return HasTableControl(aLeft) != HasTableControl(aRight);
}

bool CheckMergeIssues(records::TObjectType aInput, const TMergeCheckServices &aServices,
                      foundation::MessageService &aMessages)
{
    // Emptied for every kind of input, so the rows of an earlier check do not outlast a call that
    // checks nothing.
    outputState().IssuesByTask.clear();
    if (aInput == records::obComponent)
        return exceedsComponentsLimit(aMessages);
    if (aInput != records::obProgram)
        return false;

    // A copy, so the rows and names the checks use stay the same while the forms hook runs.
    const MrgLines taskList = outputState().TaskList;
    bool result = checkTaskTypes(taskList, aServices);
    // The call stands to the left of the or so that it runs even when result is already true; the
    // other way round, an early finding would keep the later checks from running.
    result = checkForms(taskList, aServices) || result;
    result = checkDuplicateVariables(taskList) || result;
    return result;
}

} // namespace output
