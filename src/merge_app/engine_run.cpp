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

int SessionRunScreens::showMergeResults(TRepository aRepository)
{
    HeadlessMergeRunScreens::showMergeResults(aRepository);
    merge::MergeProgress &progress = merge::mergeState().Progress;
    MergeSummaryRequest request;
    request.Repository = aRepository;
    request.Changes = progress.TotalChanges;
    request.Conflicts = progress.TotalConflicts;
    request.ChangeByTask = &progress.ChangeByTask;
    const int answer = m_window.showMergeSummary(request);
    // The summary's "Cancel Merge" ends the process itself; where that returns (tests, an event
    // loop asked to quit) the run ends without going on.
    return foundation::exitController().terminated() ? merge::MergeResults::Cancelled : answer;
}

void SessionTaskScreens::initTaskOutputElements()
{
    HeadlessTaskScreens::initTaskOutputElements();
    output::InitTaskPropertyElements();
    output::InitSQLElements();
    output::InitTaskInformationElements();
    output::InitProjectPropertyElements();
}

EngineMergeRunner::EngineMergeRunner(MainWindowScreens &aWindow, merge::MergeScreens *aPanes,
                                     merge::ProgressScreens *aProgress)
    : m_runScreens(aWindow)
    , m_panes(aPanes ? aPanes : &m_ownPanes)
    , m_progress(aProgress ? aProgress : &m_ownProgress)
{ }

EngineMergeRunner::~EngineMergeRunner() = default;

void EngineMergeRunner::prepare(const MergeRequest &aRequest)
{
    MergeSession &session = mergeSession();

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
    forms.Config = task.Config;
    forms.Options = session.Options;
    forms.Screens.SortFormDetailLinesByChange = SortFormDetailLines;
    task.MergeForm = merge::MakeTaskFormMerger(forms);
    task.Display = ComparisonStoreDisplay();
    m_context.Merge.TaskRowScreens = &m_taskScreens;
    m_context.Merge.TaskProgress = m_progress;

    m_context.Screens = &m_runScreens;
    m_context.Progress = m_progress;
    m_context.Merge.Section.Screens = m_panes;
    m_context.Merge.Section.FirstTaskNode = output::FirstTaskNodeOfKeptInputs();
    m_context.Merge.Options = &session.Options;
    m_context.Merge.InitDataSourcePropertyElements
        = [] { output::InitDataSourcePropertyElements(); };
    m_context.Merge.InitFormPropertyElements = [] { output::InitFormPropertyElements(); };

    merge::TInputKindFlags &loaded = merge::mergeState().Run.Loaded;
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
    merge::mergeState().Run.SupportingFilesLoadedWithProgram
        = kinds.ProgramFile && aRequest.UseSupportingFiles;
}

merge::MergeOutcome EngineMergeRunner::runOnStart(const MergeRequest &aRequest)
{
    prepare(aRequest);
    m_context.Merge.DeferAlikeDetails = aRequest.Unattended;
    return merge::RunMergeOnStart(m_context);
}

merge::MergeOutcome EngineMergeRunner::runMerge(TRepository aRepository, bool aReload)
{
    prepare(mergeSession().Request);
    // The screens are up: every detail is merged at once.
    m_context.Merge.DeferAlikeDetails = false;
    return merge::RunMerge(m_context, aRepository, aReload);
}

} // namespace merge_app
