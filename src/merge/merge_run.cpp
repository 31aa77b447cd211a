#include "merge/merge_run.h"

#include "foundation/app_control.h"
#include "foundation/exit_controller.h"
#include "merge/merge_counts.h"
#include "merge/merge_store.h"
#include "merge/too_complex_check.h"

namespace merge {

using namespace records;
using foundation::MergeExit::Merged;
using foundation::MergeExit::NotMerged;
using foundation::MergeExit::WriteFailed;

namespace {

bool ended()
{
    return foundation::exitController().terminated();
}

bool mergeChangesWithoutUI()
{
    return foundation::AppCtrl().CLI.Switches.MergeChangesWithoutUI;
}

// Writes the output and ends the process: 0 only when the output file was written, else the
// failure code of the kind merged, so a client never takes an unwritten file for a merge.
void writeAndEnd(const MergeRunContext &aContext, int aFailureCode)
{
    // An incomplete merge is never written: the output would silently lack changes.
    const bool written = !mergeState().Run.MergeIncomplete && aContext.SaveMergedOutput
        && aContext.SaveMergedOutput();
    // A write that ended the run itself has set the code that says why.
    if (ended())
        return;
    foundation::ExitController &exit = foundation::exitController();
    if (written)
        exit.setOutputWritten(true);
    foundation::TerminateWithExitCode(written ? Merged : aFailureCode);
}

void clearWorkingArrays(const MergeRunContext &aContext, TRepository aRepository)
{
    const TSection section = RepositoryToSection(aRepository);
    if (section != sNA)
        aContext.Screens->clearSectionTrees(section);
    ClearTaskWorkingArrays();
    for (TSection s : { sArguments, sMenus, sMenuProperties })
        if (SectionArrays *set = WorkingSet(s))
            *set = SectionArrays {};
}

// After a repository's merge: count, write at once or ask the summary, and show the section.
// False when the process ended.
bool continueRepository(const MergeRunContext &aContext, bool aReload, bool aAtStart)
{
    MergeRunScreens &screens = *aContext.Screens;
    const TRepository loaded = GetLoadedRepository();
    const TSection section = GetLoadedRepositorySection();
    MergeProgress &progress = mergeState().Progress;
    progress.TotalConflicts = CountStoreConflicts(0);
    progress.TotalChanges = CountStoreChanges(0);
    aContext.Progress->setConflictCounter(progress.TotalConflicts);

    int choice = MergeResults::NotShown;
    if (!aReload) {
        if (progress.TotalConflicts == 0 && mergeChangesWithoutUI()) {
            writeAndEnd(aContext, WriteFailed);
            return false;
        }
        choice = screens.showMergeResults(loaded);
        if (ended())
            return false;
    }
    if (choice == MergeResults::Merge) {
        writeAndEnd(aContext, WriteFailed);
        return false;
    }
    screens.showRepositorySection(section);
    screens.showRepositorySection(sFolders);
    if (aAtStart) {
        screens.showRepositorySection(sAliases);
        screens.fillRelationshipsFrame();
        screens.showRepositorySection(sRelationships);
        if (section == sMenus || section == sProjProps)
            screens.expandSectionTrees(section);
    }
    screens.adjustLineNumberColumnWidth(section);
    screens.pressVerticalLayout();
    return true;
}

// After a program file's merge: count by task, write at once or ask the summary (a reload acts
// on the answer of the first run), and show the task the answer asks for. False when the
// process ended.
bool continueProgram(const MergeRunContext &aContext, bool aReload)
{
    MergeRunScreens &screens = *aContext.Screens;
    ProgressScreens &progressScreens = *aContext.Progress;
    MergeState &state = mergeState();
    const int program = state.CurrentProgramIndex;
    screens.updateSQLCommandPageBtn(program);
    screens.fitTaskTreeColumns();
    CountChangesByTask(0, &progressScreens);
    progressScreens.setConflictCounter(state.Progress.TotalConflicts);
    ShowTotalConflictsLabel(progressScreens);
    screens.showMergePages();
    HideConflictsNoLabels(progressScreens);
    if (aContext.Merge.InitFormPropertyElements)
        aContext.Merge.InitFormPropertyElements();

    if (!aReload) {
        if (state.Progress.TotalConflicts == 0 && mergeChangesWithoutUI()) {
            writeAndEnd(aContext, NotMerged);
            return false;
        }
        state.Run.MergeResultsChoice = screens.showMergeResults(rpPrograms);
        if (ended())
            return false;
    }
    int choice = state.Run.MergeResultsChoice;
    // A reload never writes: a kept write-and-end answer means the write did not end the run.
    if (aReload && choice == MergeResults::Merge)
        choice = MergeResults::ViewChanges;

    const auto &mergeAndShow = aContext.Merge.Tasks.MergeAndShowTask;
    switch (choice) {
    case MergeResults::ResolveConflicts: {
        const FirstConflictTask first = GetFirstConflictTaskIds();
        if (mergeAndShow) {
            if (first.Row >= 0)
                mergeAndShow(first.ProgramIndex, first.LeftID, first.ProgramIndex, first.RightID,
                             first.ProgramIndex, first.BaseID, first.Row, true);
            else
                mergeAndShow(program, 0, program, 0, program, 0, 0, true);
        }
        screens.setTasksPageBtnLook(first.LeftID == 0);
        screens.refreshPageButtons();
        screens.showFirstConflictSectionPage();
        break;
    }
    case MergeResults::Merge:
        if (mergeAndShow)
            mergeAndShow(0, 0, 0, 0, 0, 0, 0, true);
        writeAndEnd(aContext, NotMerged);
        return false;
    default:
        if (mergeAndShow)
            mergeAndShow(program, 0, program, 0, program, 0, 0, true);
        screens.refreshPageButtons();
        screens.showFirstChangedSectionPage();
        break;
    }
    return !ended();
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
    for (TMrgCommon &line : state.TaskList)
        line.DataPreparedForView = false;
    screens.loadProgramForMerge(0);
    screens.hideComparisonOnlyMenus();
    screens.refreshChangesNavigation();
    screens.showLoadedRepositoryTab();
}

bool usable(const MergeRunContext &aContext)
{
    return aContext.Screens && aContext.Progress;
}

} // namespace

void RunMerge(const MergeRunContext &aContext, TRepository aRepository, bool aReload)
{
    if (!usable(aContext))
        return;
    clearWorkingArrays(aContext, aRepository);
    MergeRepository(aContext.Merge, aRepository);
    if (!ended())
        ContinueMergeRun(aContext, aRepository, aReload);
}

void ContinueMergeRun(const MergeRunContext &aContext, TRepository aRepository, bool aReload)
{
    if (!usable(aContext))
        return;
    const bool ok = aRepository == rpPrograms ? continueProgram(aContext, aReload)
                                              : continueRepository(aContext, aReload, false);
    if (ok)
        refreshScreens(aContext);
}

void RunMergeOnStart(const MergeRunContext &aContext)
{
    if (!usable(aContext))
        return;
    MergeState &state = mergeState();
    if (state.Run.Loaded.ProgramFileLoaded) {
        state.CurrentProgramIndex = state.Run.SupportingFilesLoadedWithProgram ? 2 : 1;
        if (!CheckTooComplexToMerge(aContext.Merge.Section.Screens))
            return;
        MergeRepository(aContext.Merge, rpPrograms);
        if (ended() || !continueProgram(aContext, false))
            return;
        refreshScreens(aContext);
        const int row = FindFirstConflictOrChangeTask();
        if (row >= 0)
            aContext.Screens->selectTask(row);
        return;
    }
    MergeRepository(aContext.Merge, GetLoadedRepository());
    if (ended() || !continueRepository(aContext, false, true))
        return;
    refreshScreens(aContext);
}

FirstConflictTask GetFirstConflictTaskIds()
{
    const MergeState &state = mergeState();
    FirstConflictTask first;
    for (const TChangeByTask &entry : state.Progress.ChangeByTask) {
        if (entry.ConflictsNo <= 0 || entry.IsConflictInTopTaskOnlyInTasks)
            continue;
        if (entry.TaskIdx < 0 || entry.TaskIdx >= static_cast<int>(state.TaskList.size()))
            continue;
        const TMrgCommon &line = state.TaskList[static_cast<std::size_t>(entry.TaskIdx)];
        first.Row = entry.TaskIdx;
        first.ProgramIndex = line.Program_ID > 0 ? line.Program_ID : state.CurrentProgramIndex;
        first.LeftID = line.Task->Task_ID_Left;
        first.RightID = line.Task->Task_ID_Right;
        first.BaseID = line.Task->Task_ID_Base;
        break;
    }
    return first;
}

// ---- headless screens -----------------------------------------------------------------------

int HeadlessMergeRunScreens::showMergeResults(TRepository aRepository)
{
    const MergeProgress &progress = mergeState().Progress;
    calls << QStringLiteral("showMergeResults %1").arg(int(aRepository));
    summaries << QStringLiteral("%1 %2 %3")
                     .arg(int(aRepository))
                     .arg(progress.TotalChanges)
                     .arg(progress.TotalConflicts);
    return mergeResultsAnswer;
}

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

void HeadlessMergeRunScreens::showFirstConflictSectionPage()
{
    calls << QStringLiteral("showFirstConflictSectionPage");
}

void HeadlessMergeRunScreens::showFirstChangedSectionPage()
{
    calls << QStringLiteral("showFirstChangedSectionPage");
}

void HeadlessMergeRunScreens::selectTask(int aRow)
{
    calls << QStringLiteral("selectTask %1").arg(aRow);
}

void HeadlessMergeRunScreens::fillRelationshipsFrame()
{
    calls << QStringLiteral("fillRelationshipsFrame");
}

void HeadlessMergeRunScreens::expandSectionTrees(TSection aSection)
{
    calls << QStringLiteral("expandSectionTrees %1").arg(int(aSection));
}

} // namespace merge
