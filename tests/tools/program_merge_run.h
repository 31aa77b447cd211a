#pragma once
// The task merge of a run on program files, set up as the start-up sets it: every task row is
// merged with its forms, by the application's merge configuration as it is at the call (set the
// configuration first).

#include "foundation/app_control.h"
#include "merge/forms_merge.h"
#include "merge/merge_counts.h"
#include "merge/merge_run.h"
#include "merge/merge_screens.h"
#include "merge/task_merge_driver.h"
#include "output/merge_run_writer.h"

inline void SetUpProgramTaskMerge(merge::MergeRunContext &aContext,
                                  merge::HeadlessMergeScreens &aPaneScreens,
                                  merge::HeadlessProgressScreens &aProgressScreens)
{
    merge::TaskMergeContext tasks;
    tasks.Section.Screens = &aPaneScreens;
    tasks.Section.FirstTaskNode = output::FirstTaskNodeOfKeptInputs();
    tasks.Config = foundation::AppCtrl().MergeConfig;
    merge::FormsMergeContext forms;
    forms.Config = tasks.Config;
    tasks.MergeForm = merge::MakeTaskFormMerger(forms);
    aContext.Merge.Task = tasks;
    aContext.Merge.TaskProgress = &aProgressScreens;
}
