// The merge session: what the main window does with the three inputs once the start-up has
// accepted them. Its first showing loads the inputs into slots 300 to 302, merges them and sums
// the merge up; its commands end the run by writing the merged file, by copying one branch's
// file over the output or by cancelling, each with its exit code; closing the window saves the
// settings and empties everything the load and the merge built (the clear-all).
//
// The windows are reached through MainWindowScreens and the merge engine's run through
// MergeRunner, so that the whole run works without a window (tests, "merge_changes").
#pragma once

#include "merge/merge_progress.h"
#include "merge/merge_run.h"
#include "merge/task_merge_driver.h"
#include "output/merge_write_check.h"
#include "output/missing_references.h"
#include "output/program_file_writer.h"
#include "records/record_enums.h"

#include "foundation/merge_options.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace merge_app {

using records::TRepository;

// Modal results of the merge summary window.
namespace SummaryResult {
constexpr int None = 0; // the window was not shown, or ended the process itself
constexpr int ViewChanges = 2; // closed: review the changes
constexpr int MergeAndExit = 88; // write the merged output now and end
constexpr int ResolveConflicts = 99;
} // namespace SummaryResult

// What the merge summary window shows.
struct MergeSummaryRequest
{
    TRepository Repository = records::rpNone;
    int Changes = 0;
    int Conflicts = 0;
    // Per task of the merged program (program merges); the window stores its rows'
    // NodePointer into them.
    std::vector<merge::TChangeByTask> *ChangeByTask = nullptr;
};

// The main window and its modal windows as the session uses them.
class MainWindowScreens
{
public:
    virtual ~MainWindowScreens() = default;
    virtual void setBusyCursor(bool aBusy) = 0;
    virtual void closeSplash() = 0;
    // Shows the merge summary modally and gives its modal result. Its "Cancel Merge", "Close"
    // and send-files buttons end the process themselves (exit code 2); when the exit
    // controller's hook returns (tests), the call gives SummaryResult::None.
    virtual int showMergeSummary(const MergeSummaryRequest &aRequest) = 0;
    // The merge is done and not ended: the main window shows it (its totals, the tasks of a
    // program) and enables its merge commands; aSummaryResult is the summary's answer kept
    // by a program's merge.
    virtual void showMergeScreens(TRepository aLoaded, int aSummaryResult) = 0;
    // The repository of the active page of the main window ("Reload" merges it again).
    virtual TRepository activeMergeRepository() const = 0;
    // Every tree of the main window loses its rows.
    virtual void clearAllTrees() = 0;
    // Closes the main window; the program then ends with the exit code as it stands.
    virtual void closeMainWindow() = 0;
};

// Records the calls and answers from its fields: for tests and runs without a window.
class HeadlessMainWindowScreens : public MainWindowScreens
{
public:
    void setBusyCursor(bool aBusy) override;
    void closeSplash() override;
    int showMergeSummary(const MergeSummaryRequest &aRequest) override;
    void showMergeScreens(TRepository aLoaded, int aSummaryResult) override;
    TRepository activeMergeRepository() const override { return activeRepository; }
    void clearAllTrees() override;
    void closeMainWindow() override;

    // The summary's answer; SummaryResult::None answers as "Cancel Merge" (ends the process
    // with exit code 2).
    int summaryAnswer = SummaryResult::None;
    TRepository activeRepository = records::rpNone;
    // One entry per call ("summary 1 3 0", "screens 1 2", "close", ...).
    QStringList calls;
    QList<MergeSummaryRequest> summaries;
    bool mainWindowClosed = false;
};

// One merge request as the session carries it from the load to the write: the four files named
// on the command line, what is merged, and where the branches' projects keep their sources.
struct MergeRequest
{
    QString SourceBranchFile;
    QString TargetBranchFile;
    QString BaseFile;
    QString OutputFile;
    // The platform version of the source-branch input, as its header gives it.
    QString SourceBranchVersion;
    // rpPrograms for a program file; else the repository kind (PrimaryRepositoryOfRun).
    TRepository Repository = records::rpNone;
    // The kinds the run merges, as the writer takes them.
    output::TMergedFileKindFlags Kinds;
    // The branch projects' source folders from the settings; empty when not set.
    QString SourceBranchProjectSourcePath;
    QString TargetBranchProjectSourcePath;
    // Supporting files are loaded from the branch project folders.
    bool UseSupportingFiles = false;
    // "merge_changes": write without a window when nothing is left to resolve.
    bool Unattended = false;
};

// The request of this run: the start-up's files and kinds, the projects named in the settings
// and the option "Load supporting XML files".
MergeRequest MergeRequestOfRun(bool aSupportingFilesOption);

// The merge engine's run over the loaded slots.
class MergeRunner
{
public:
    virtual ~MergeRunner() = default;
    // The run of the first showing over the loaded slots: the too-complex check of a program,
    // the merge of the loaded kind, the counts, the summary and its continuation, and the
    // refresh of the screens. Its outcome says whether to write now ("merge_changes" and
    // nothing to resolve, or the summary's answer) and end, end, or go on in the screens.
    virtual merge::MergeOutcome runOnStart(const MergeRequest &aRequest) = 0;
    // The run again over the loaded slots (the "Reload" command): never writes, never asks.
    virtual merge::MergeOutcome runMerge(TRepository aRepository, bool aReload) = 0;
    // The screens of the start-up run when the write its answer asked for did not happen (the
    // write's last check stopped it): filled as the run fills them for an answer that goes on
    // to them. A runner that stands in for the merge has no screens of its own to fill.
    virtual void showUnwrittenRunScreens() { }
};

// The state the session keeps from the first showing to the clear-all.
struct MergeSession
{
    // The option "Load supporting XML files ...", copied at the start.
    bool SupportingFilesOption = false;
    // The request being merged, from the first showing on.
    MergeRequest Request;
    // The merge screens are filled; the layout and tab handlers act only then.
    bool MergeScreensReady = false;
    // The load has run (it runs once, from the first showing).
    bool Started = false;
    // The inputs that failed to load, each with why when the loader said ("<file> - <why>").
    QStringList FailedFiles;
    // What the last merge run gave; an incomplete merge is never written from the store.
    merge::MergeOutcome Outcome;
    // The last check of a write stopped it: nothing was written (an unattended run then ends
    // with "not merged"; the window stays open).
    bool WriteStoppedByCheck = false;
    // The user's takes named for the write check (the first NamedTakes of the merge's takes).
    QList<output::MergeWriteChoice> Choices;
    int NamedTakes = 0;
    // The options the comparisons and the merge read; the window keeps them in step.
    foundation::MergeOptions Options;
    // Where the missing references go when no window shows them.
    output::HeadlessMissingReferencesScreen HeadlessMissingReferences;

    void reset();
};

MergeSession &mergeSession();

// The kind a repository merge loads: the first set flag in the order models, data sources,
// helps, rights, menus, components, programs list, project properties; rpNone for a program.
// Acts on what a merge run gave: writes the output and ends the process with the run's code,
// ends it, or (false) leaves the run to the screens. The outcome is kept in the session.
bool EndRunIfAsked(const merge::MergeOutcome &aOutcome);

TRepository PrimaryRepositoryOfRun();

// The view options at their start values and the stored settings over them.
void SetOnStartup();

// The load, comparison and merge of the three inputs (runs once, from the first showing). Ends
// the process itself where the merge is to end the run (automatic write, summary's write, a
// failed load, too complex).
void StartDiffTool(MainWindowScreens &aScreens, MergeRunner &aRunner);

// Writes the merged output of the loaded kind through the merged-source writer; false when
// nothing was written (the writer said why). Every write is first compared with the three input
// files and the user's takes: a document that lost a branch's change the user did not decide
// otherwise, holds content found in no input, an unresolved conflict or another side than the
// one the user took is not written, and the message names the output, the element and the
// branch. An unattended write (aUnattended: nobody chose anything) then ends the run with exit
// code 2; a person's leaves the exit code at "not merged" and the window open.
bool WriteMergedOutput(bool aUnattended = false);

// The windows of the merge checks that the writer shows; the window layer sets them.
struct MergeWriterWindows
{
    // Shows the references the merge would leave missing. Null: nothing is shown, but a missing
    // reference still stops the write.
    output::MissingReferencesScreen *MissingReferences = nullptr;
    // Makes a window answer a program file's issues report. Unset: nobody answers, which
    // counts as "Cancel merge".
    std::function<void(output::TProgramFileServices &aServices)> InstallIssuesReport;
    // The "Reporting issues" window after a failed write. Unset: none.
    std::function<void()> ShowReportingIssues;
};
void SetMergeWriterWindows(MergeWriterWindows aWindows);
const MergeWriterWindows &CurrentMergeWriterWindows();

// ---- the merge commands ---------------------------------------------------------------------

void MergeSourcesBtnClick(MainWindowScreens &aScreens);
void TakeSourceBranchBtnClick(MainWindowScreens &aScreens);
void KeepTargetBranchBtnClick(MainWindowScreens &aScreens);
void CancelMergeBtnClick(MainWindowScreens &aScreens);
void ReloadMenuBtnClick(MainWindowScreens &aScreens, MergeRunner &aRunner);
void ExitBtnClick(MainWindowScreens &aScreens);
// Closing the main window, whatever closed it: saves the settings, then the clear-all.
void FormClose(MainWindowScreens &aScreens);

// Empties everything a load, a comparison and a merge have built: the readers' arrays, the
// project store, the comparison lists, the merge store and working sets, the writer's tables
// and the main window's trees. Settings and windows stay. Harmless when run again.
void ClearAllMergeData(MainWindowScreens *aScreens);

// The merge hands the comparisons of the task row it merges to the comparison store, which the
// main window keeps as its display state and empties when it closes.
merge::TaskComparisonDisplay ComparisonStoreDisplay();

} // namespace merge_app
