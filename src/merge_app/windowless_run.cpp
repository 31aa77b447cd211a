#include "merge_app/windowless_run.h"

#include "merge_app/shell_state.h"
#include "merge_app/summary_answer.h"

#include "model/reading_rules.h"

#include "foundation/exit_controller.h"

namespace merge_app {

WindowlessScreens::WindowlessScreens()
    : m_runner(*this)
{
    // No pane of this run is ever shown.
    m_runner.ComparisonShown = false;
}

int WindowlessScreens::showMergeSummary(const MergeSummaryRequest &aRequest)
{
    const SummaryButton answer
        = SummaryAnswerFromEnvironment().value_or(SummaryButton::CancelMerge);
    if (const std::optional<int> result = AnswerSummaryWithoutWindow(aRequest, answer))
        return *result;
    foundation::TerminateWithExitCode(foundation::MergeExit::NotMerged);
    return SummaryResult::None;
}

TRepository WindowlessScreens::activeMergeRepository() const
{
    // Nothing is shown: the run's own kind for a program, else none.
    return Shell().MergePrograms ? records::rpPrograms : records::rpNone;
}

void WindowlessScreens::closeMainWindow()
{
    if (m_closed)
        return;
    m_closed = true;
    FormClose(*this);
}

int RunWindowlessMerge()
{
    WindowlessScreens screens;
    SetOnStartup();
    // Nothing of this run is ever shown: the rows that only the detail panes read are not made.
    model::ReadingRules rules = model::CurrentReadingRules();
    rules.modelSubPropertyRows = false;
    const model::ScopedReadingRules withoutPanes(rules);
    StartDiffTool(screens, screens.runner());
    // Whatever the run left to resolve, nobody can resolve it here: the exit code stands.
    return foundation::exitController().exitCode();
}

} // namespace merge_app
