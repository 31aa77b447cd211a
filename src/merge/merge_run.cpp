/*
 * Carries a merge from the loaded projects to the point where the caller writes the output, shows
 * the screens or ends. RunMerge and RunMergeOnStart merge, then continueProgram or
 * continueRepository counts, asks the summary window if needed and answers with a MergeOutcome.
 * Totals and the program summary's answer live in the shared mergeState(), so counting has to come
 * after the merge and before an outcome is built. Nothing is written here: the caller acts on the
 * outcome, and ExitCodeOfRun turns it into an exit code. A run that shows its screens is closed by
 * refreshScreens. The headless screens record each call as text and give a preset answer to the
 * summary.
 */
#include "merge/merge_run.h"

#include "foundation/app_control.h"
#include "merge/merge_counts.h"
#include "merge/merge_store.h"
#include "merge/task_merge_driver.h"
#include "merge/too_complex_check.h"

namespace merge {

using namespace records;
using foundation::MergeExit::Merged;
using foundation::MergeExit::NotMerged;

namespace {

// Consulted only once a run has counted no conflicts; with one or more, the summary is asked for
// even when the switch is set.
bool mergeChangesWithoutUI()
{
    return foundation::AppCtrl().CLI.Switches.MergeChangesWithoutUI;
}

MergeOutcome countedOutcome(MergeOutcome::Next aNext, int aWriteFailureCode)
{
    // The totals must already be stored, as nothing is counted here. TotalConflicts decides the
    // result, not OpenConflicts: with 3 conflicts, all of them decided by takes, the result is
    // still Conflicts.
    const MergeProgress &progress = mergeState().Progress;
    MergeOutcome outcome;
    outcome.changes = progress.TotalChanges;
    outcome.conflicts = progress.TotalConflicts;
    // An incomplete merge is never written: the output would silently lack changes.
    if (mergeState().Run.MergeIncomplete)
        outcome.result = MergeOutcome::Result::Incomplete;
    else
        outcome.result = progress.TotalConflicts > 0 ? MergeOutcome::Result::Conflicts
                                                     : MergeOutcome::Result::Clean;
    outcome.next = aNext;
    outcome.writeFailureCode = aWriteFailureCode;
    return outcome;
}

MergeOutcome tooComplex()
{
    // Returned before anything is counted, so the outcome carries no totals from the state.
    // ExitCodeOfRun has its own code for this result and does not read writeFailureCode.
    MergeOutcome outcome;
    outcome.result = MergeOutcome::Result::TooComplex;
    outcome.next = MergeOutcome::Next::End;
    return outcome;
}

void clearWorkingArrays(const MergeRunContext &aContext, TRepository aRepository)
{
    // A repository without a section of its own gives sNA and has no trees to clear, but the
    // working arrays are emptied all the same.
    const TSection section = RepositoryToSection(aRepository);
    if (section != sNA)
        aContext.Screens->clearSectionTrees(section);
    ClearTaskWorkingArrays();
    // These sets are emptied in addition to what ClearTaskWorkingArrays does. WorkingSet may have
    // no set for a section, hence the null test.
    for (TSection s : { sArguments, sMenus, sMenuProperties })
        if (SectionArrays *set = WorkingSet(s))
            *set = SectionArrays {};
}

// After a repository's merge: count, ask for the write at once or ask the summary, and show the
// section.
MergeOutcome continueRepository(const MergeRunContext &aContext, bool aReload, bool aAtStart)
{
    MergeRunScreens &screens = *aContext.Screens;
    const TRepository loaded = GetLoadedRepository();
    const TSection section = GetLoadedRepositorySection();
    MergeProgress &progress = mergeState().Progress;
    // Stored before the first return below, because countedOutcome reads the totals from the
    // state. The second count, with true, takes in only the conflicts that no take has decided
    // yet.
    progress.TotalConflicts = CountStoreConflicts(0);
    progress.OpenConflicts = CountStoreConflicts(0, true);
    progress.TotalChanges = CountStoreChanges(0);
    aContext.Progress->setConflictCounter(progress.TotalConflicts);
    // If the output is not written, a repository run reports WriteFailed, whereas a program run
    // reports NotMerged.
    const auto outcome = [](MergeOutcome::Next aNext) {
        return countedOutcome(aNext, foundation::MergeExit::WriteFailed);
    };

    // A reload never asks, so NotShown stays and control falls through to the screens.
    int choice = MergeResults::NotShown;
    if (!aReload) {
        if (progress.TotalConflicts == 0 && mergeChangesWithoutUI())
            return outcome(MergeOutcome::Next::Write);
        choice = screens.showMergeResults(loaded);
        if (choice == MergeResults::Cancelled)
            return outcome(MergeOutcome::Next::End);
    }
    if (choice == MergeResults::Merge)
        return outcome(MergeOutcome::Next::Write);
    screens.showRepositorySection(section);
    screens.showRepositorySection(sFolders);
    // ContinueMergeRun passes false, so a later repository merge leaves aliases and relationships
    // as they are shown. The relationships frame is filled before its section is shown.
    if (aAtStart) {
        screens.showRepositorySection(sAliases);
        screens.fillRelationshipsFrame();
        screens.showRepositorySection(sRelationships);
        if (section == sMenus || section == sProjProps)
            screens.expandSectionTrees(section);
    }
    screens.adjustLineNumberColumnWidth(section);
    screens.pressVerticalLayout();
    return outcome(MergeOutcome::Next::ShowScreens);
}

// Shows one task row through the task merge (or the caller's stand-in for it).
void mergeAndShowTask(const RepositoryMergeContext &aMerge, int aProgram, int aLeftID, int aRightID,
                      int aBaseID, int aRow)
{
    if (aMerge.Tasks.MergeAndShowTask) {
        aMerge.Tasks.MergeAndShowTask(aProgram, aLeftID, aProgram, aRightID, aProgram, aBaseID,
                                      aRow, true);
        return;
    }
    MergeAndShowTask(aMerge.Task, aMerge.TaskRowScreens, aMerge.TaskProgress, aProgram, aLeftID,
                     aProgram, aRightID, aProgram, aBaseID, aRow, true);
}

// After a program file's merge: count by task, ask for the write at once or ask the summary (a
// reload acts on the answer of the first run), and show the task the answer asks for.
MergeOutcome continueProgram(const MergeRunContext &aContext, bool aReload)
{
    MergeRunScreens &screens = *aContext.Screens;
    ProgressScreens &progressScreens = *aContext.Progress;
    MergeState &state = mergeState();
    const int program = state.CurrentProgramIndex;
    screens.updateSQLCommandPageBtn(program);
    screens.fitTaskTreeColumns();
    // Has to precede the lines below: the counter and countedOutcome read the totals from the
    // state, and GetFirstConflictTaskIds walks the per-task summary.
    CountChangesByTask(0, &progressScreens);
    progressScreens.setConflictCounter(state.Progress.TotalConflicts);
    ShowTotalConflictsLabel(progressScreens);
    screens.showMergePages();
    HideConflictsNoLabels(progressScreens);
    if (aContext.Merge.InitFormPropertyElements)
        aContext.Merge.InitFormPropertyElements();
    const auto outcome = [](MergeOutcome::Next aNext) {
        return countedOutcome(aNext, foundation::MergeExit::NotMerged);
    };

    if (!aReload) {
        if (state.Progress.TotalConflicts == 0 && mergeChangesWithoutUI())
            return outcome(MergeOutcome::Next::Write);
        // The answer is kept in the run state, unlike in continueRepository, because a later
        // reload skips this block and acts on the stored value.
        state.Run.MergeResultsChoice = screens.showMergeResults(rpPrograms);
        if (state.Run.MergeResultsChoice == MergeResults::Cancelled)
            return outcome(MergeOutcome::Next::End);
    }
    int choice = state.Run.MergeResultsChoice;
    // A reload never writes: a kept write-and-end answer means the write did not end the run.
    if (aReload && choice == MergeResults::Merge)
        choice = MergeResults::ViewChanges;

    switch (choice) {
    case MergeResults::ResolveConflicts: {
        const FirstConflictTask first = GetFirstConflictTaskIds();
        // A negative row means that no listed task qualified; row 0 of the current program is
        // shown instead.
        if (first.Row >= 0)
            mergeAndShowTask(aContext.Merge, first.ProgramIndex, first.LeftID, first.RightID,
                             first.BaseID, first.Row);
        else
            mergeAndShowTask(aContext.Merge, program, 0, 0, 0, 0);
        screens.setTasksPageBtnLook(first.LeftID == 0);
        screens.refreshPageButtons();
        screens.showFirstConflictSectionPage();
        break;
    }
    // Row 0 still goes through the task merge before the write is asked for. No page is refreshed,
    // as this branch does not lead to the screens.
    case MergeResults::Merge:
        mergeAndShowTask(aContext.Merge, 0, 0, 0, 0, 0);
        return outcome(MergeOutcome::Next::Write);
    // Takes ViewChanges, the reload's replaced Merge answer and any other value, so an unexpected
    // choice shows the changes and writes nothing.
    default:
        mergeAndShowTask(aContext.Merge, program, 0, 0, 0, 0);
        screens.refreshPageButtons();
        screens.showFirstChangedSectionPage();
        break;
    }
    return outcome(MergeOutcome::Next::ShowScreens);
}

// The screens' refresh that closes every run.
void refreshScreens(const MergeRunContext &aContext)
{
    MergeRunScreens &screens = *aContext.Screens;
    ProgressScreens &progress = *aContext.Progress;
    GetSectionsWithConflicts(0, 0, sAll, progress.activeSection(), false);
    UpdateConflictsCounters(0, 0, sAll, progress);
    screens.initMrgScreenLayout();
    screens.refreshPageButtons();
    screens.pressVerticalLayout();
    MergeState &state = mergeState();
    state.Run.MergeScreensReady = true;
    screens.enableRepositoryButtons(true);
    screens.setMergeToolMenus();
    // The flags are dropped before row 0 is loaded below, so no task keeps a view prepared before
    // this refresh.
    for (TMrgCommon &line : state.TaskList)
        line.DataPreparedForView = false;
    screens.loadProgramForMerge(0);
    screens.hideComparisonOnlyMenus();
    screens.refreshChangesNavigation();
    screens.showLoadedRepositoryTab();
}

// The functions above dereference both pointers without a test, so each entry point that takes a
// context checks this first and returns notRun() if it fails.
bool usable(const MergeRunContext &aContext)
{
    return aContext.Screens && aContext.Progress;
}

// Nothing could run: nothing to write, nothing to show.
MergeOutcome notRun()
{
    MergeOutcome outcome;
    outcome.result = MergeOutcome::Result::Incomplete;
    outcome.next = MergeOutcome::Next::End;
    // ExitCodeOfRun hands this code on unchanged, because the result is Incomplete.
    outcome.writeFailureCode = foundation::MergeExit::NotMerged;
    return outcome;
}

} // namespace

// A written output outranks every result, conflicts included. Without one, a clean program run
// that asked for the write gives NotMerged, a clean repository run gives WriteFailed, and a run
// cancelled in the summary, whose next step is End, gives NotMerged for either kind.
int ExitCodeOfRun(const MergeOutcome &aOutcome, bool aOutputWritten)
{
    if (aOutputWritten)
        return Merged;
    switch (aOutcome.result) {
    case MergeOutcome::Result::TooComplex:
        return foundation::MergeExit::TooComplex;
    case MergeOutcome::Result::Incomplete:
        return aOutcome.writeFailureCode;
    case MergeOutcome::Result::Clean:
    case MergeOutcome::Result::Conflicts:
        break;
    }
    return aOutcome.next == MergeOutcome::Next::Write ? aOutcome.writeFailureCode : NotMerged;
}

MergeOutcome RunMerge(const MergeRunContext &aContext, TRepository aRepository, bool aReload)
{
    if (!usable(aContext))
        return notRun();
    // Merged again from the inputs: no take of the merge before stands.
    mergeState().UserTakes.clear();
    // Must come before MergeRepository, so that lines of the previous merge don't mix with the new
    // ones. If the merge then proves too complex, the arrays have already been emptied.
    clearWorkingArrays(aContext, aRepository);
    if (MergeRepository(aContext.Merge, aRepository) == RepositoryMergeOutcome::TooComplex)
        return tooComplex();
    return ContinueMergeRun(aContext, aRepository, aReload);
}

MergeOutcome ContinueMergeRun(const MergeRunContext &aContext, TRepository aRepository,
                              bool aReload)
{
    // Also the second half of RunMerge, so it expects a merge that is already done. aRepository
    // only picks the path here; continueRepository asks for the loaded repository itself.
    if (!usable(aContext))
        return notRun();
    const MergeOutcome outcome = aRepository == rpPrograms
        ? continueProgram(aContext, aReload)
        : continueRepository(aContext, aReload, false);
    // A run that ends or goes on to the write skips the refresh and leaves MergeScreensReady
    // untouched.
    if (outcome.next == MergeOutcome::Next::ShowScreens)
        refreshScreens(aContext);
    return outcome;
}

MergeOutcome RunMergeOnStart(const MergeRunContext &aContext)
{
    if (!usable(aContext))
        return notRun();
    // Does not clear takes and working arrays as RunMerge does, so it belongs to the first merge
    // after loading.
    MergeState &state = mergeState();
    if (state.Run.Loaded.ProgramFileLoaded) {
        // Set before the check and the merge, and read again by continueProgram, which passes it
        // to the screens and the task merge.
        state.CurrentProgramIndex = state.Run.SupportingFilesLoadedWithProgram ? 2 : 1;
        // Asked before any merging; MergeRepository can still give the same answer afterwards, so
        // both are tested.
        if (!CheckTooComplexToMerge(aContext.Merge.Section.Screens))
            return tooComplex();
        if (MergeRepository(aContext.Merge, rpPrograms) == RepositoryMergeOutcome::TooComplex)
            return tooComplex();
        const MergeOutcome outcome = continueProgram(aContext, false);
        if (outcome.next != MergeOutcome::Next::ShowScreens)
            return outcome;
        refreshScreens(aContext);
        // Follows refreshScreens because that loads row 0 itself; selecting earlier would let row
        // 0 come last. A negative row means there is nothing to select.
        const int row = FindFirstConflictOrChangeTask();
        if (row >= 0)
            aContext.Screens->selectTask(row);
        return outcome;
    }
    if (MergeRepository(aContext.Merge, GetLoadedRepository())
        == RepositoryMergeOutcome::TooComplex)
        return tooComplex();
    const MergeOutcome outcome = continueRepository(aContext, false, true);
    if (outcome.next == MergeOutcome::Next::ShowScreens)
        refreshScreens(aContext);
    return outcome;
}

MergeOutcome ShowScreensOfUnwrittenRun(const MergeRunContext &aContext)
{
    if (!usable(aContext))
        return notRun();
    // As a reload: nothing is asked again, and the write-and-end answer kept shows the changes.
    if (mergeState().Run.Loaded.ProgramFileLoaded) {
        const MergeOutcome outcome = continueProgram(aContext, true);
        // Needs no test of outcome.next: with aReload true, neither continue function can return
        // End or Write.
        refreshScreens(aContext);
        if (const int row = FindFirstConflictOrChangeTask(); row >= 0)
            aContext.Screens->selectTask(row);
        return outcome;
    }
    const MergeOutcome outcome = continueRepository(aContext, true, true);
    refreshScreens(aContext);
    return outcome;
}

// Takes the first entry in list order that qualifies. With conflict counts 0, 2 and 1, where the
// second is flagged as a conflict only in the top task's task list, the third is chosen. Conflicts
// that a take has decided still count, since ConflictsNo is tested and not OpenConflictsNo.
FirstConflictTask GetFirstConflictTaskIds()
{
    const MergeState &state = mergeState();
    FirstConflictTask first;
    for (const TChangeByTask &entry : state.Progress.ChangeByTask) {
        if (entry.ConflictsNo <= 0 || entry.IsConflictInTopTaskOnlyInTasks)
            continue;
        // TaskIdx is used as an index into TaskList below, so an entry that no longer fits the
        // list is passed over and the search goes on.
        if (entry.TaskIdx < 0 || entry.TaskIdx >= static_cast<int>(state.TaskList.size()))
            continue;
        const TMrgCommon &line = state.TaskList[static_cast<std::size_t>(entry.TaskIdx)];
        first.Row = entry.TaskIdx;
        // A line without a program id of its own belongs to the program being merged.
        first.ProgramIndex = line.Program_ID > 0 ? line.Program_ID : state.CurrentProgramIndex;
        first.LeftID = line.TaskSides()->Task_ID_Left;
        first.RightID = line.TaskSides()->Task_ID_Right;
        first.BaseID = line.TaskSides()->Task_ID_Base;
        break;
    }
    return first;
}

// ---- headless screens -----------------------------------------------------------------------

int HeadlessMergeRunScreens::showMergeResults(TRepository aRepository)
{
    const MergeProgress &progress = mergeState().Progress;
    calls << QStringLiteral("showMergeResults %1").arg(int(aRepository));
    // Records the repository number and the totals at the moment of asking: repository 4 with 12
    // changes and 3 conflicts gives "4 12 3". This works only because the counts are stored before
    // the summary is shown.
    summaries << QStringLiteral("%1 %2 %3")
                     .arg(int(aRepository))
                     .arg(progress.TotalChanges)
                     .arg(progress.TotalConflicts);
    return mergeResultsAnswer;
}

// Like the recorders below, appends its name, followed by the argument as a number if it has one.
// Entries stay in call order, so the list shows the sequence of a run.
void HeadlessMergeRunScreens::clearSectionTrees(TSection aSection)
{
    calls << QStringLiteral("clearSectionTrees %1").arg(int(aSection));
}

void HeadlessMergeRunScreens::showRepositorySection(TSection aSection)
{
    calls << QStringLiteral("showRepositorySection %1").arg(int(aSection));
}

void HeadlessMergeRunScreens::adjustLineNumberColumnWidth(TSection aSection)
{
    calls << QStringLiteral("adjustLineNumberColumnWidth %1").arg(int(aSection));
}

// A repository run that shows its screens records this twice, once from continueRepository and
// once from refreshScreens; a program run records it once.
void HeadlessMergeRunScreens::pressVerticalLayout()
{
    calls << QStringLiteral("pressVerticalLayout");
}

void HeadlessMergeRunScreens::initMrgScreenLayout()
{
    calls << QStringLiteral("initMrgScreenLayout");
}

void HeadlessMergeRunScreens::refreshPageButtons()
{
    calls << QStringLiteral("refreshPageButtons");
}

void HeadlessMergeRunScreens::enableRepositoryButtons(bool aEnabled)
{
    calls << QStringLiteral("enableRepositoryButtons %1").arg(aEnabled ? 1 : 0);
}

void HeadlessMergeRunScreens::setMergeToolMenus()
{
    calls << QStringLiteral("setMergeToolMenus");
}

void HeadlessMergeRunScreens::loadProgramForMerge(int aRow)
{
    calls << QStringLiteral("loadProgramForMerge %1").arg(aRow);
}

void HeadlessMergeRunScreens::hideComparisonOnlyMenus()
{
    calls << QStringLiteral("hideComparisonOnlyMenus");
}

void HeadlessMergeRunScreens::refreshChangesNavigation()
{
    calls << QStringLiteral("refreshChangesNavigation");
}

// The last entry that refreshScreens leaves in the list.
void HeadlessMergeRunScreens::showLoadedRepositoryTab()
{
    calls << QStringLiteral("showLoadedRepositoryTab");
}

void HeadlessMergeRunScreens::updateSQLCommandPageBtn(int aProgramIndex)
{
    calls << QStringLiteral("updateSQLCommandPageBtn %1").arg(aProgramIndex);
}

void HeadlessMergeRunScreens::fitTaskTreeColumns()
{
    calls << QStringLiteral("fitTaskTreeColumns");
}

void HeadlessMergeRunScreens::showMergePages()
{
    calls << QStringLiteral("showMergePages");
}

void HeadlessMergeRunScreens::setTasksPageBtnLook(bool aUsable)
{
    calls << QStringLiteral("setTasksPageBtnLook %1").arg(aUsable ? 1 : 0);
}

// Recorded only for the ResolveConflicts answer; the other program runs that show screens record
// showFirstChangedSectionPage instead.
void HeadlessMergeRunScreens::showFirstConflictSectionPage()
{
    calls << QStringLiteral("showFirstConflictSectionPage");
}

void HeadlessMergeRunScreens::showFirstChangedSectionPage()
{
    calls << QStringLiteral("showFirstChangedSectionPage");
}

// In a program run this follows the entries of refreshScreens, and it is absent when no task has a
// conflict or change to go to.
void HeadlessMergeRunScreens::selectTask(int aRow)
{
    calls << QStringLiteral("selectTask %1").arg(aRow);
}

void HeadlessMergeRunScreens::fillRelationshipsFrame()
{
    calls << QStringLiteral("fillRelationshipsFrame");
}

// Recorded only for menus and project properties, and only when continueRepository is called with
// aAtStart set.
void HeadlessMergeRunScreens::expandSectionTrees(TSection aSection)
{
    calls << QStringLiteral("expandSectionTrees %1").arg(int(aSection));
}

} // namespace merge
