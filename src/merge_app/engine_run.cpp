#include "merge_app/engine_run.h"

#include "merge_app/shell_state.h"

#include "merge/forms_merge.h"
#include "merge/merge_store.h"
#include "model/project_store.h"
#include "output/output_state.h"
#include "output/property_elements.h"
#include "output/xml_access.h"

#include "foundation/app_control.h"

namespace merge_app {

using merge::TaskMergeOutcome;

namespace {

// The first program task element of a side's kept input document; none when not loaded.
pugi::xml_node firstTaskNode(records::TMrgSide aSide)
{
    model::SourceSide side = model::SourceSide::Ancestor;
    if (aSide == records::msLeft)
        side = model::SourceSide::Source;
    else if (aSide == records::msRight)
        side = model::SourceSide::Target;
    else if (aSide != records::msBase)
        return {};
    const auto &document = model::projectStore().keptDocuments[std::size_t(side)].document;
    return document ? output::GetFirstProgramTaskNode(document->document_element())
                    : pugi::xml_node();
}

} // namespace

int SessionRunScreens::showMergeResults(TRepository aRepository)
{
    HeadlessMergeRunScreens::showMergeResults(aRepository);
    merge::MergeProgress &progress = merge::mergeState().Progress;
    MergeSummaryRequest request;
    request.Repository = aRepository;
    request.Changes = progress.TotalChanges;
    request.Conflicts = progress.TotalConflicts;
    request.ChangeByTask = &progress.ChangeByTask;
    return m_window.showMergeSummary(request);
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

void EngineMergeRunner::prepare()
{
    MergeSession &session = mergeSession();
    const ShellState &shell = Shell();

    m_taskContext = merge::TaskMergeContext();
    m_taskContext.Options = session.Options;
    m_taskContext.Section.Screens = m_panes;
    m_taskContext.Section.FirstTaskNode = firstTaskNode;
    m_taskContext.Config = foundation::AppCtrl().MergeConfig;
    m_taskContext.DBTablesSectionEnabled = true;
    m_taskContext.SourceBranchVersion = shell.SourceBranchVersion;
    // Every form of a task row is merged with its task: the writer applies the form details
    // that this merge stores, so without it each branch's form changes would be lost.
    merge::FormsMergeContext forms;
    forms.Config = m_taskContext.Config;
    forms.Options = session.Options;
    m_taskContext.MergeForm = merge::MakeTaskFormMerger(forms);

    m_context = merge::MergeRunContext();
    m_context.Screens = &m_runScreens;
    m_context.Progress = m_progress;
    m_context.Merge.Section.Screens = m_panes;
    m_context.Merge.Section.FirstTaskNode = firstTaskNode;
    m_context.Merge.Options = &session.Options;
    m_context.Merge.InitDataSourcePropertyElements
        = [] { output::InitDataSourcePropertyElements(); };
    m_context.Merge.InitFormPropertyElements = [] { output::InitFormPropertyElements(); };
    m_context.SaveMergedOutput = [] { return WriteMergedOutput(IsUnattendedWrite()); };

    // A task row whose merge failed leaves the store incomplete: the run must not write it.
    const auto note = [](TaskMergeOutcome aOutcome) {
        if (aOutcome == TaskMergeOutcome::Failed)
            mergeSession().MergeIncomplete = true;
        return aOutcome == TaskMergeOutcome::Merged;
    };
    m_context.Merge.Tasks.MergeTask
        = [this, note](int aLeftProgram, int aLeftTaskID, int aRightProgram, int aRightTaskID,
                       int aBaseProgram, int aBaseTaskID, int aRow) {
              return note(merge::MergeTask(m_taskContext, aLeftProgram, aLeftTaskID, aRightProgram,
                                           aRightTaskID, aBaseProgram, aBaseTaskID, aRow));
          };
    m_context.Merge.Tasks.MergeAndShowTask
        = [this, note](int aLeftProgram, int aLeftTaskID, int aRightProgram, int aRightTaskID,
                       int aBaseProgram, int aBaseTaskID, int aRow, bool aShow) {
              return note(merge::MergeAndShowTask(
                  m_taskContext, &m_taskScreens, m_progress, aLeftProgram, aLeftTaskID,
                  aRightProgram, aRightTaskID, aBaseProgram, aBaseTaskID, aRow, aShow));
          };

    merge::TInputKindFlags &loaded = merge::mergeState().Run.Loaded;
    loaded = merge::TInputKindFlags();
    loaded.ModelsFileLoaded = shell.MergeModels;
    loaded.DataSourcesFileLoaded = shell.MergeDataSources;
    loaded.ProgramFileLoaded = shell.MergePrograms;
    loaded.HelpsFileLoaded = shell.MergeHelps;
    loaded.RightsFileLoaded = shell.MergeRights;
    loaded.MenusFileLoaded = shell.MergeMenus;
    loaded.ComponentsFileLoaded = shell.MergeComponents;
    loaded.ProgramsListFileLoaded = shell.MergeProgs;
    loaded.ProjectPropertiesFileLoaded = shell.MergeProjProps;
    merge::mergeState().Run.SupportingFilesLoadedWithProgram
        = shell.MergePrograms && session.UseSupportingFiles;
}

void EngineMergeRunner::runOnStart()
{
    prepare();
    merge::RunMergeOnStart(m_context);
}

void EngineMergeRunner::runMerge(TRepository aRepository, bool aReload)
{
    prepare();
    merge::RunMerge(m_context, aRepository, aReload);
}

} // namespace merge_app
