#pragma once
// The end of a merge run as the engine plays it on the main window, for tests whose runner
// stands in for the merge and whose merge store is written by hand: the store counted, then the
// window's screens refreshed through the run's own calls, and, at start-up, a program's first
// task with something to merge selected. The window's own part (showMergeScreens) is left to
// the test.

#include "merge_app/ui/main_window.h"

#include "merge/merge_counts.h"
#include "merge/merge_run.h"
#include "merge/merge_store.h"

inline merge::MergeOutcome PlayRunTail(merge_app::ui::TForm1 &aWindow,
                                       records::TRepository aRepository, bool aAtStart = true)
{
    merge::TInputKindFlags &loaded = merge::mergeState().Run.Loaded;
    loaded = merge::TInputKindFlags();
    switch (aRepository) {
    case records::rpModels:
        loaded.ModelsFileLoaded = true;
        break;
    case records::rpDataSources:
        loaded.DataSourcesFileLoaded = true;
        break;
    case records::rpHelps:
        loaded.HelpsFileLoaded = true;
        break;
    case records::rpRights:
        loaded.RightsFileLoaded = true;
        break;
    case records::rpMenus:
        loaded.MenusFileLoaded = true;
        break;
    case records::rpCRR:
        loaded.ComponentsFileLoaded = true;
        break;
    case records::rpProgs:
        loaded.ProgramsListFileLoaded = true;
        break;
    case records::rpProjProps:
        loaded.ProjectPropertiesFileLoaded = true;
        break;
    case records::rpPrograms:
        loaded.ProgramFileLoaded = true;
        break;
    default:
        break;
    }
    merge::MergeRunContext context;
    context.Screens = &aWindow.runScreens();
    context.Progress = &aWindow.mergeScreens();
    context.Merge.Section.Screens = &aWindow.mergeScreens();
    context.Merge.TaskRowScreens = &aWindow.taskScreens();
    context.Merge.TaskProgress = &aWindow.mergeScreens();
    // As a reload: the store is the merge, and no summary is asked.
    const merge::MergeOutcome outcome = merge::ContinueMergeRun(context, aRepository, true);
    if (aAtStart && aRepository == records::rpPrograms)
        if (const int row = merge::FindFirstConflictOrChangeTask(); row >= 0)
            context.Screens->selectTask(row);
    return outcome;
}
