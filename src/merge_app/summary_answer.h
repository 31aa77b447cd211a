// The merge summary's answers that need no window: the scripted answer a run is given, the
// caption, and the effect of a button pressed where nobody sees the window. An unattended run
// without windows ends with them.
#pragma once

#include "merge_app/merge_session.h"

#include <QString>

#include <optional>

namespace merge_app {

// What a scripted answer presses.
enum class SummaryButton { ViewChanges, ResolveConflicts, Merge, CancelMerge, SendFiles, Close };

// The caption's repository name ("Program", "Models", ...); empty for kinds not listed.
QString SummaryRepositoryName(TRepository aRepository);

// The scripted answer that the environment gives a run of the program ("VELTRANE_SUMMARY_ANSWER":
// "view", "resolve", "merge", "cancel", "close"); none when unset or unknown.
std::optional<SummaryButton> SummaryAnswerFromEnvironment();

// The window's caption for a showing of the repository's merge ("Merge Summary  -  Models").
QString SummaryCaption(TRepository aRepository);

// The summary's line in the log of a run answered without a window: the caption and the counts.
void WriteSummaryLine(const QString &aCaption, const MergeSummaryRequest &aRequest);

// The summary answered without building it, as the window answers a scripted button: the
// console line, then the button's effect (its modal result, or the end of the process with exit
// code 2 where the window would end it). Empty when the answer needs a window of its own
// (sending the files): the caller shows the summary then. An unattended run with nobody to ask
// thus ends without building a widget.
std::optional<int> AnswerSummaryWithoutWindow(const MergeSummaryRequest &aRequest,
                                              SummaryButton aButton);

} // namespace merge_app
