/*
 * Turns the user's answers about issue tasks, and about taking one branch whole, into state and
 * files. The issue functions share outputState(): nesting is worked out from TaskList, a choice
 * goes into TaskTakes, the "Resolved" text is read back from there, and the continue test sets
 * IssuesReportOutcome. Nesting must be marked before the user chooses, since both the choice and
 * the continue test go by DisableCustomMerge. The last two functions take a side directly: one
 * copies a file and sets the exit code, the other marks lines in the merge working sets.
 */
#include "output/issues_report.h"

#include "foundation/exit_controller.h"
#include "foundation/messages.h"
#include "foundation/translation.h"
#include "foundation/user_messages.h"
#include "merge/merge_lines.h"
#include "merge/merge_store.h"
#include "output/merged_source_steps.h"
#include "output/program_file_writer.h"

#include <QDir>

namespace output {

using records::MrgLines;
using records::TMrgCommon;

// The list is flat, a row's parent being the nearest row above it that is one level less deep.
// With levels 0, 1, 2, 1, 2, row 4 lies below row 0 but not below row 1: the walk meets row 3 as
// the parent at level 1, and the next level wanted, 0, is less deep than row 1, so it stops.
bool IsTaskDescendantOf(int aChild, int aAncestor)
{
    const MrgLines &list = outputState().TaskList;
    if (aChild < 0 || aAncestor < 0 || aChild >= int(list.size()) || aAncestor >= int(list.size()))
        return false;
    const int ancestorLevel = list[std::size_t(aAncestor)].Level;
    if (ancestorLevel >= list[std::size_t(aChild)].Level || aAncestor > aChild)
        return false;
    int wanted = list[std::size_t(aChild)].Level - 1;
    for (int r = aChild - 1; r >= aAncestor && wanted >= ancestorLevel; --r) {
        if (list[std::size_t(r)].Level != wanted)
            continue;
        if (r == aAncestor)
            return true;
        --wanted;
    }
    return false;
}

void MarkNestedIssues()
{
    QList<TIssuesByTask> &issues = outputState().IssuesByTask;
    if (issues.size() < 2)
        return;
    for (int i = 1; i < issues.size(); ++i) {
        for (int j = 0; j < issues.size(); ++j) {
            if (j != i && IsTaskDescendantOf(issues[i].TaskIdx, issues[j].TaskIdx)) {
                // The flag is only ever set here, so marking again after the task list changed
                // keeps the earlier marks.
                issues[i].DisableCustomMerge = true;
                break;
            }
        }
    }
}

bool ChooseIssueTask(int aIssue, records::TMrgTakeLine aTake)
{
    QList<TIssuesByTask> &issues = outputState().IssuesByTask;
    if (aIssue < 0 || aIssue >= issues.size() || issues[aIssue].DisableCustomMerge
        || (aTake != records::tlLeft && aTake != records::tlRight))
        return false;
    TIssuesByTask &issue = issues[aIssue];
    std::vector<TMrgCommon> &takes = outputState().TaskTakes;
    if (issue.TaskIdx < 0)
        return false;
    // TaskTakes is indexed by task row and may be shorter than the list: with 3 entries, a choice
    // for row 5 grows it to 6. The reference below is taken after this, as growing can move the
    // entries.
    if (issue.TaskIdx >= int(takes.size()))
        takes.resize(std::size_t(issue.TaskIdx) + 1);
    TMrgCommon &line = takes[std::size_t(issue.TaskIdx)];
    line.TakeLine = aTake;
    line.Task().edit().TaskName = issue.TaskName;
    line.Display_Text = issue.DisplayText;
    issue.Resolved = true;
    return true;
}

QString IssueResolvedText(const TIssuesByTask &aIssue)
{
    if (!aIssue.Resolved)
        return {};
    const std::vector<TMrgCommon> &takes = outputState().TaskTakes;
    // Anything but a left take on record reads as the target, a row beyond TaskTakes included.
    const bool source = aIssue.TaskIdx >= 0 && aIssue.TaskIdx < int(takes.size())
        && takes[std::size_t(aIssue.TaskIdx)].TakeLine == records::tlLeft;
    return foundation::TranslateUIText(source ? QStringLiteral("Source Task")
                                              : QStringLiteral("Target Task"));
}

TIssuesContinue ContinueIssuesReport(QString &aMessage)
{
    const foundation::TUserMessages &m = foundation::UserMessages();
    aMessage.clear();
    for (const TIssuesByTask &issue : outputState().IssuesByTask) {
        // Nested issues are passed over: they cannot be chosen, so waiting for them would keep the
        // window from ever continuing.
        if (!issue.Resolved && !issue.DisableCustomMerge) {
            aMessage = m.Merge_ResolveAllTooComplexToMergeTasks;
            return TIssuesContinue::Unresolved;
        }
    }
    QString details;
    if (!CheckTakenTaskTypes(details)) {
        aMessage = m.Merge_issue_Incompatible_Task_types;
        if (!details.isEmpty())
            aMessage += QStringLiteral("\r\n\r\n") + details;
        return TIssuesContinue::IncompatibleTaskTypes;
    }
    // Set only once both tests pass; the earlier returns leave the outcome as it was.
    outputState().IssuesReportOutcome = 2;
    return TIssuesContinue::Continue;
}

bool TakeBranchFileWhole(TMergeBranch aBranch, const TBranchFiles &aFiles,
                         foundation::MessageService &aMessages, int aFailureExitCode)
{
    bool copied = false;
    switch (aBranch) {
    case mbTakeSource:
        copied = TakeSourceBranchFile(aFiles.SourceBranchFile, aFiles.OutputFile);
        break;
    case mbKeepTarget:
        copied = KeepTargetBranchFile(aFiles.TargetBranchFile, aFiles.OutputFile);
        break;
    case mbNA:
        return false;
    }
    if (copied) {
        foundation::exitController().setExitCode(foundation::MergeExit::Merged);
        foundation::exitController().setOutputWritten(true);
        return true;
    }
    // The output was not replaced: say so rather than end as if the branch had been taken.
    const QString from
        = aBranch == mbTakeSource ? aFiles.SourceBranchFile : aFiles.TargetBranchFile;
    aMessages.error(foundation::UserMessages().An_issue_occured_while_saving_merged_file
                    + QStringLiteral("\r\n\r\n") + QDir::toNativeSeparators(from)
                    + QStringLiteral("\r\n-> ") + QDir::toNativeSeparators(aFiles.OutputFile));
    // A negative code leaves the exit code as it stands.
    if (aFailureExitCode >= 0)
        foundation::exitController().setExitCode(aFailureExitCode);
    return false;
}

void ApplyForceMergeSide(TMergeBranch aBranch, int aFormRow)
{
    if (aBranch == mbNA)
        return;
    const records::TChangeSide side = aBranch == mbTakeSource ? records::csLeft : records::csRight;
    if (merge::SectionArrays *properties = merge::WorkingSet(records::sFormProperties)) {
        for (MrgLines *lines :
             { &properties->Left, &properties->Right, &properties->Base, &properties->Result })
            if (!lines->empty())
                merge::MarkMrgLineChanged((*lines)[0], side);
    }
    merge::SectionArrays *forms = merge::WorkingSet(records::sForms);
    // A negative row skips only the form line; the form-property lines above are already marked by
    // then.
    if (forms == nullptr || aFormRow < 0)
        return;
    MrgLines &taken = aBranch == mbTakeSource ? forms->Left : forms->Right;
    for (MrgLines *lines : { &forms->Base, &forms->Result, &taken }) {
        // The arrays can differ in length, so the row is tested against each one and a shorter
        // array is passed over.
        if (aFormRow >= int(lines->size()))
            continue;
        TMrgCommon &line = (*lines)[std::size_t(aFormRow)];
        merge::ForceMrgLineSide(line, side);
        merge::SetTakeFullLine(line);
    }
}

} // namespace output
