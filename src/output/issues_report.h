// What the merge-check windows decide, kept apart from the windows so that it runs and is
// tested without a screen: the nesting of the issues of the issues report, the user's choice of
// a task version, the continue test, and taking one branch's file whole.
#pragma once

#include "output/output_state.h"
#include "records/merge_vocabulary.h"

#include <QString>

namespace foundation {
class MessageService;
}

namespace output {

enum TMergeBranch { mbNA, mbTakeSource, mbKeepTarget };

// The four files of the run, for the windows that copy a branch's file over the output.
struct TBranchFiles
{
    QString SourceBranchFile;
    QString TargetBranchFile;
    QString OutputFile;
};

// Whether task row aChild lies below task row aAncestor in the task list: false when the child
// is beyond the list, when the ancestor is not less deep than the child or comes after it;
// otherwise the rows above the child are walked for its parent, its parent's parent and so on.
bool IsTaskDescendantOf(int aChild, int aAncestor);

// Every issue from the second on whose task lies below another issue's task follows that task:
// it gets DisableCustomMerge and cannot be chosen.
void MarkNestedIssues();

// The user takes the source (tlLeft) or the target (tlRight) version of the issue's task: its
// TaskTakes line records the take, the task name and the issue text, and the issue is resolved.
// False (nothing changes) for a nested issue, an issue beyond the list or another take.
bool ChooseIssueTask(int aIssue, records::TMrgTakeLine aTake);

// The text of the issue's "Resolved" column: "Source Task" or "Target Task" once resolved.
QString IssueResolvedText(const TIssuesByTask &aIssue);

enum class TIssuesContinue {
    Continue, // IssuesReportOutcome is 2: the writer goes on with the chosen versions
    Unresolved, // an issue that can be chosen has no choice yet
    IncompatibleTaskTypes, // the chosen versions cannot stand together
};

// The "Continue" button: the outcome, and in aMessage the text to show when the window stays.
TIssuesContinue ContinueIssuesReport(QString &aMessage);

// Copies the branch's input file over the output. On success the exit code becomes 0; on
// failure the user is told which file could not be written and, when aFailureExitCode is not
// negative, the exit code becomes aFailureExitCode. False for mbNA and on failure.
bool TakeBranchFileWhole(TMergeBranch aBranch, const TBranchFiles &aFiles,
                         foundation::MessageService &aMessages, int aFailureExitCode);

// The frame-set form window's choice: the first line of each of the four form-property working
// arrays is marked changed from the side, and the form line at aFormRow of the Forms working
// set's Base and Result, and of the taken side's own Forms array, is forced to that side and
// taken whole. Nothing for mbNA.
void ApplyForceMergeSide(TMergeBranch aBranch, int aFormRow);

} // namespace output
