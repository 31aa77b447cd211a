/*
 * Connects the merge engine to the session, the window and the writer's element tables. Before
 * each run the runner rebuilds one context from the session's options, the request and the
 * application's configuration, and then hands it to the engine. The engine calls back through two
 * adapter objects, which pass the calls on to a window if there is one. The summary goes to the
 * main window in either case, and its answer returns to the engine through the same adapter.
 */
#include "merge_app/engine_run.h"

#include "merge/forms_merge.h"
#include "merge/merge_store.h"
#include "model/sides.h"
#include "output/merge_run_writer.h"
#include "output/output_state.h"
#include "output/property_elements.h"

#include "foundation/app_control.h"
#include "foundation/exit_controller.h"

namespace merge_app {

int ShowRunMergeSummary(MainWindowScreens &aWindow, TRepository aRepository)
{
    // The counts are read from the shared merge state, so they are those of the latest run. The
    // request gets only a pointer to the per-task list, which stays in that state while the
    // summary is open.
    merge::MergeProgress &progress = merge::mergeState().Progress;
    MergeSummaryRequest request;
    request.Repository = aRepository;
    request.Changes = progress.TotalChanges;
    request.Conflicts = progress.TotalConflicts;
    request.ChangeByTask = &progress.ChangeByTask;
    // The answer is kept until the exit controller has been asked, because the end of the process
    // may be requested during this very call.
    const int answer = aWindow.showMergeSummary(request);
    // The summary's "Cancel Merge" ends the process itself; where that returns (tests, an event
    // loop asked to quit) the run ends without going on.
    return foundation::exitController().terminated() ? merge::MergeResults::Cancelled : answer;
}

int SessionRunScreens::showMergeResults(TRepository aRepository)
{
    return ShowRunMergeSummary(m_window, aRepository);
}

// The rest goes to the window's screens, or nowhere in a run without them.
void SessionRunScreens::clearSectionTrees(TSection aSection)
{
    // Without merge screens the engine makes the same calls and they end at this test, so it needs
    // no separate path for a run without a window. The other forwarders follow the same rule.
    if (m_shown)
        m_shown->clearSectionTrees(aSection);
}

void SessionRunScreens::showRepositorySection(TSection aSection)
{
    if (m_shown)
        m_shown->showRepositorySection(aSection);
}

void SessionRunScreens::adjustLineNumberColumnWidth(TSection aSection)
{
    if (m_shown)
        m_shown->adjustLineNumberColumnWidth(aSection);
}

void SessionRunScreens::pressVerticalLayout()
{
    if (m_shown)
        m_shown->pressVerticalLayout();
}

void SessionRunScreens::initMrgScreenLayout()
{
    if (m_shown)
        m_shown->initMrgScreenLayout();
}

void SessionRunScreens::refreshPageButtons()
{
    if (m_shown)
        m_shown->refreshPageButtons();
}

void SessionRunScreens::enableRepositoryButtons(bool aEnabled)
{
    if (m_shown)
        m_shown->enableRepositoryButtons(aEnabled);
}

void SessionRunScreens::setMergeToolMenus()
{
    if (m_shown)
        m_shown->setMergeToolMenus();
}

void SessionRunScreens::loadProgramForMerge(int aRow)
{
    // The load is skipped as well when no screens are set, so nothing in a windowless run may
    // count on it having happened.
    if (m_shown)
        m_shown->loadProgramForMerge(aRow);
}

void SessionRunScreens::hideComparisonOnlyMenus()
{
    if (m_shown)
        m_shown->hideComparisonOnlyMenus();
}

void SessionRunScreens::refreshChangesNavigation()
{
    if (m_shown)
        m_shown->refreshChangesNavigation();
}

void SessionRunScreens::showLoadedRepositoryTab()
{
    if (m_shown)
        m_shown->showLoadedRepositoryTab();
}

void SessionRunScreens::updateSQLCommandPageBtn(int aProgramIndex)
{
    if (m_shown)
        m_shown->updateSQLCommandPageBtn(aProgramIndex);
}

void SessionRunScreens::fitTaskTreeColumns()
{
    if (m_shown)
        m_shown->fitTaskTreeColumns();
}

void SessionRunScreens::showMergePages()
{
    if (m_shown)
        m_shown->showMergePages();
}

void SessionRunScreens::setTasksPageBtnLook(bool aUsable)
{
    if (m_shown)
        m_shown->setTasksPageBtnLook(aUsable);
}

void SessionRunScreens::showFirstConflictSectionPage()
{
    if (m_shown)
        m_shown->showFirstConflictSectionPage();
}

void SessionRunScreens::showFirstChangedSectionPage()
{
    if (m_shown)
        m_shown->showFirstChangedSectionPage();
}

void SessionRunScreens::selectTask(int aRow)
{
    if (m_shown)
        m_shown->selectTask(aRow);
}

void SessionRunScreens::fillRelationshipsFrame()
{
    if (m_shown)
        m_shown->fillRelationshipsFrame();
}

void SessionRunScreens::expandSectionTrees(TSection aSection)
{
    if (m_shown)
        m_shown->expandSectionTrees(aSection);
}

void SessionTaskScreens::fillTaskSectionTrees(int aRow)
{
    // Tested at each call and not once at the start, because setShown can put in or take away the
    // window's screens while the runner lives.
    if (m_shown)
        m_shown->fillTaskSectionTrees(aRow);
}

void SessionTaskScreens::showBaseProgramNameInDockPanel()
{
    if (m_shown)
        m_shown->showBaseProgramNameInDockPanel();
}

void SessionTaskScreens::expandAllPaneTrees()
{
    if (m_shown)
        m_shown->expandAllPaneTrees();
}

void SessionTaskScreens::initTaskOutputElements()
{
    // The writer needs the tables whether or not a window shows the task.
    output::InitTaskPropertyElements();
    // These calls stand ahead of the null test so that a run without a window makes them too;
    // moving them below it would leave the writer without its tables there.
    output::InitSQLElements();
    output::InitTaskInformationElements();
    output::InitProjectPropertyElements();
    if (m_shown)
        m_shown->initTaskOutputElements();
}

// Null panes or progress are replaced by the runner's own headless objects, so m_panes and
// m_progress are never null when prepare hands them on. Null run or task screens stay null and are
// handled inside the adapters.
EngineMergeRunner::EngineMergeRunner(MainWindowScreens &aWindow, merge::MergeScreens *aPanes,
                                     merge::ProgressScreens *aProgress,
                                     merge::MergeRunScreens *aRunScreens,
                                     merge::TaskScreens *aTaskScreens)
    : m_runScreens(aWindow, aRunScreens)
    , m_taskScreens(aTaskScreens)
    , m_panes(aPanes ? aPanes : &m_ownPanes)
    , m_progress(aProgress ? aProgress : &m_ownProgress)
{ }

EngineMergeRunner::~EngineMergeRunner() = default;

// Fills the whole context anew for one run. Each entry point calls it first and sets
// DeferAlikeDetails afterwards, since the reset in here would wipe an earlier value.
void EngineMergeRunner::prepare(const MergeRequest &aRequest)
{
    MergeSession &session = mergeSession();

    // Starts from an empty context so that nothing set for an earlier run, such as a display that
    // is no longer wanted, carries over.
    m_context = merge::MergeRunContext();
    merge::TaskMergeContext &task = m_context.Merge.Task;
    task.Options = session.Options;
    task.Section.Screens = m_panes;
    task.Section.FirstTaskNode = output::FirstTaskNodeOfKeptInputs();
    task.Config = foundation::AppCtrl().MergeConfig;
    task.DBTablesSectionEnabled = true;
    task.SourceBranchVersion = aRequest.SourceBranchVersion;
    // The three loaded inputs, read where they are by every task row's comparisons.
    task.Sides = model::MergeInputSides();
    // Every form of a task row is merged with its task: the writer applies the form details
    // that this merge stores, so without it each branch's form changes would be lost.
    merge::FormsMergeContext forms;
    // Taken from the task context, so task.Config has to be set before this point.
    forms.Config = task.Config;
    forms.Options = session.Options;
    // SortFormDetailLines and ComparisonShown are read during prepare; the window has to set them
    // before the run starts for them to count in it.
    forms.Screens.SortFormDetailLinesByChange = SortFormDetailLines;
    task.MergeForm = merge::MakeTaskFormMerger(forms);
    if (ComparisonShown)
        task.Display = ComparisonStoreDisplay();
    // Nor are the panes' branch lines of the sections no branch changed.
    task.KeepsSideLinesForPanes = ComparisonShown;
    // The engine gets the adapter's address, not the window's. A later setWindowScreens therefore
    // reaches a run already under way, with no new prepare.
    m_context.Merge.TaskRowScreens = &m_taskScreens;
    m_context.Merge.TaskProgress = m_progress;

    m_context.Screens = &m_runScreens;
    m_context.Progress = m_progress;
    // The repository sections use the same panes and first task node as the task sections above; a
    // change to one pair belongs in the other too.
    m_context.Merge.Section.Screens = m_panes;
    m_context.Merge.Section.FirstTaskNode = output::FirstTaskNodeOfKeptInputs();
    // A pointer into the session, so the engine reads the options as they stand during the run.
    m_context.Merge.Options = &session.Options;
    m_context.Merge.InitDataSourcePropertyElements
        = [] { output::InitDataSourcePropertyElements(); };
    m_context.Merge.InitFormPropertyElements = [] { output::InitFormPropertyElements(); };

    // A reference into the shared merge state: the assignments below change what the engine sees,
    // not a local copy.
    merge::TInputKindFlags &loaded = merge::mergeState().Run.Loaded;
    // Cleared first, so that a flag not set from the request below cannot remain from an earlier
    // run.
    loaded = merge::TInputKindFlags();
    const output::TMergedFileKindFlags &kinds = aRequest.Kinds;
    loaded.ModelsFileLoaded = kinds.Models;
    loaded.DataSourcesFileLoaded = kinds.DataSources;
    loaded.ProgramFileLoaded = kinds.ProgramFile;
    loaded.HelpsFileLoaded = kinds.Helps;
    loaded.RightsFileLoaded = kinds.Rights;
    loaded.MenusFileLoaded = kinds.Menus;
    loaded.ComponentsFileLoaded = kinds.Components;
    loaded.ProgramsListFileLoaded = kinds.ProgramsList;
    loaded.ProjectPropertiesFileLoaded = kinds.ProjectProperties;
    // Needs both: a request for supporting files without a program file gives false, and so does a
    // program file without that request.
    merge::mergeState().Run.SupportingFilesLoadedWithProgram
        = kinds.ProgramFile && aRequest.UseSupportingFiles;
}

// The start-up run works from the request it is given, and only an unattended one defers alike
// details.
merge::MergeOutcome EngineMergeRunner::runOnStart(const MergeRequest &aRequest)
{
    prepare(aRequest);
    m_context.Merge.DeferAlikeDetails = aRequest.Unattended;
    return merge::RunMergeOnStart(m_context);
}

merge::MergeOutcome EngineMergeRunner::runMerge(TRepository aRepository, bool aReload)
{
    // A merge started from the screens has no request of its own and reuses the one kept in the
    // session.
    prepare(mergeSession().Request);
    // The screens are up: every detail is merged at once.
    m_context.Merge.DeferAlikeDetails = false;
    return merge::RunMerge(m_context, aRepository, aReload);
}

void EngineMergeRunner::showUnwrittenRunScreens()
{
    // The engine's outcome is dropped below, because this call only fills the screens and has
    // nothing to report to its caller.
    prepare(mergeSession().Request);
    m_context.Merge.DeferAlikeDetails = false;
    (void)merge::ShowScreensOfUnwrittenRun(m_context);
}

} // namespace merge_app
