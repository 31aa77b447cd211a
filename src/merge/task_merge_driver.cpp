#include "merge/task_merge_driver.h"

#include "compare/task_logic_comparison.h"
#include "compare/task_logic_text.h"
#include "merge/merge_counts.h"
#include "merge/merge_lines.h"
#include "merge/merge_store.h"
#include "merge/task_tree_merge.h"
#include "model/program_lists.h"
#include "model/project_store.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace merge {

using namespace records;

namespace {

// A task id no task has: the section fills give empty lists (fixed lines with empty values).
constexpr int NoTask = -1;

// The sections of a task row, as stored and shown.
constexpr TSection kTaskSections[]
    = { sTasks,     sTaskProps, sDataView, sLogic, sExpressions, sEvents,
        sIODevices, sDBTables,  sSort,     sSQL,   sRange,       sForms };

// The program list of each side of the comparison shown becomes the one line of the merged
// program, named as that side's project names it.
struct ProgramLines
{
    std::vector<TProgram_Array> Left;
    std::vector<TProgram_Array> Right;
};

ProgramLines singleProgramLines(const model::SideRef &aLeft, const model::SideRef &aRight)
{
    const int program = mergeState().CurrentProgramIndex;
    const auto lineOf = [program](const model::SideRef &aSide) {
        TProgram_Array line;
        line.Level = 0;
        line.Program_ID = program;
        line.FlowISN = 1;
        const model::TComp_Data *data = aSide.data;
        if (data && program >= 0 && program < static_cast<int>(data->Programs.size()))
            line.Display_Text = data->Programs[std::size_t(program)].Name;
        return std::vector<TProgram_Array> { line };
    };
    ProgramLines lines { lineOf(aLeft), lineOf(aRight) };
    model::MarkProgramsAlreadyLoaded(lines.Left, 1, lines.Right, 1);
    return lines;
}

compare::TaskFillOptions taskFillOptions(const TaskMergeContext &aContext, bool aWithTaskLists)
{
    compare::TaskFillOptions fill;
    fill.Options = aContext.Options;
    fill.SourceBranchVersion = aContext.SourceBranchVersion;
    fill.MergedProgramNumber = mergeState().CurrentProgramIndex;
    fill.WithTaskLists = aWithTaskLists;
    return fill;
}

// One branch's comparison against the ancestor: the branch task's lists read where the side is
// loaded and, when the task is on both sides as a task the branches did not add or delete,
// compared with aAncestor, the ancestor task's lists as filled (the comparison marks and
// realigns them, so each branch is given its own copy). The ancestor's lists are the left ones
// (the data sources of a component are named by that, see TaskDBTableLines).
TaskComparison compareBranchWithAncestor(const TaskMergeContext &aContext,
                                         const model::Sides &aSides, model::Side aBranch,
                                         const TaskSideIds &aBranchIds, const TaskSideIds &aBase,
                                         compare::TaskSectionLists aAncestor, int aRow,
                                         bool aWithTaskLists)
{
    const int side = aBranch == model::Side::Source ? 1 : 2;
    const compare::TaskFillOptions fill = taskFillOptions(aContext, aWithTaskLists);
    const model::SideRef &ancestor = aSides.ancestor();
    const model::SideRef &branch = aSides[aBranch];
    TaskComparison comparison;
    comparison.Ancestor = std::move(aAncestor);
    comparison.Branch
        = compare::FillTaskSectionLists(branch, 1, aBranchIds.Program, aBranchIds.TaskID, fill);
    // A task on one side only stays uncompared: its records carry no marks and no fillers. A
    // task one branch deleted is compared on the branch that kept it, so that what that branch
    // changed in it shows and can make the deletion a conflict (CountTaskRowBranchChanges).
    const bool deletedByOtherBranch = IsTaskListLineDeleted(aRow);
    if (TaskExistsOnSide(aRow, 3) && TaskExistsOnSide(aRow, side)
        && (!IsTaskAddedOrDeleted(aRow) || deletedByOtherBranch))
        compare::CompareTaskSectionLists(comparison.Ancestor, comparison.Branch, aBase.Program,
                                         aBase.TaskID, aBranchIds.Program, aBranchIds.TaskID,
                                         aContext.Options, { ancestor, branch });
    return comparison;
}

void setWorking(TSection aSection, MrgLines aLeft, MrgLines aRight, MrgLines aBase)
{
    SectionArrays &set = *WorkingSet(aSection);
    set.Left = std::move(aLeft);
    set.Right = std::move(aRight);
    set.Base = std::move(aBase);
}

// Both branches gave a data view to a task whose ancestor has none: the two branches' data
// views are compared with each other directly and marked for a positional merge. The screens
// show that comparison.
void markBothAddedDataView(const TaskMergeContext &aContext, const model::Sides &aSides,
                           const TaskSideIds &aLeft, const TaskSideIds &aRight)
{
    const model::SideRef &source = aSides.source();
    const model::SideRef &target = aSides.target();
    compare::ComparedRows<TCodeView_Logic> rows = compare::CompareDataViewRows(
        compare::CollectTaskLogicLines(source, aLeft.Program, aLeft.TaskID, aContext.Options)
            .DataView,
        compare::CollectTaskLogicLines(target, aRight.Program, aRight.TaskID, aContext.Options)
            .DataView,
        aContext.Options, { source, target });
    SectionArrays &set = *WorkingSet(sDataView);
    set.Left = ConvertDataViewToMrgLines(rows.left);
    set.Right = ConvertDataViewToMrgLines(rows.right);
    MarkBothAddedDataView(set.Left, set.Right, set.Base);
    if (aContext.Display.ShowDataViews)
        aContext.Display.ShowDataViews(rows.left, rows.right);
}

} // namespace

void ShowTaskComparison(const TaskComparisonDisplay &aDisplay, const TaskComparison &aAgainstTarget,
                        const model::Sides &aSides, bool aWithTaskLists)
{
    if (!aDisplay.ShowComparison)
        return;
    const ProgramLines lines = singleProgramLines(aSides.ancestor(), aSides.target());
    aDisplay.ShowComparison(aAgainstTarget.Ancestor, aAgainstTarget.Branch, lines.Left, lines.Right,
                            aWithTaskLists);
}

TaskMergeOutcome MergeTask(const TaskMergeContext &aContext, int aLeftProgram, int aLeftTaskID,
                           int aRightProgram, int aRightTaskID, int aBaseProgram, int aBaseTaskID,
                           int aRow)
{
    // The task tree and the logic units are realigned under the run's comparison options.
    ThreeWayComparer comparer = aContext.Comparer;
    comparer.Options = aContext.Options;
    const model::Sides sides = aContext.Sides ? *aContext.Sides : model::MergeInputSides();
    // A side that is not loaded would read as a side without the program: nothing to merge.
    if (!sides.source() || !sides.target() || !sides.ancestor())
        return TaskMergeOutcome::Failed;
    const TaskSideIds left { aLeftProgram, aLeftTaskID };
    const TaskSideIds right { aRightProgram, aRightTaskID };
    const TaskSideIds base { aBaseProgram, aBaseTaskID };
    // A side that lacks the row's task has task id 0, which is the program's main level: its
    // lists are filled from no task at all instead, so that the main level's expressions, logic
    // and properties never stand in for a missing task.
    const auto filled = [aRow](const TaskSideIds &aIds, int aSide) {
        return aRow > 0 && !TaskExistsOnSide(aRow, aSide) ? TaskSideIds { aIds.Program, NoTask }
                                                          : aIds;
    };
    const TaskSideIds leftFill = filled(left, 1);
    const TaskSideIds rightFill = filled(right, 2);
    const TaskSideIds baseFill = filled(base, 3);
    // Only row 0 needs the sides' task lists (the task tree); a row the source branch lacks
    // reads them as well, which is harmless.
    const bool withTaskLists = aLeftTaskID == 0;

    // Each branch against the ancestor. From the comparison against the target branch come the
    // Base lines of every section but the logic, whose units the realignment lines up again
    // from both comparisons.
    // The ancestor's lists are the same for both comparisons: they are read once, the source
    // branch's comparison marking a copy of them.
    compare::TaskSectionLists ancestorLists
        = compare::FillTaskSectionLists(sides.ancestor(), 0, baseFill.Program, baseFill.TaskID,
                                        taskFillOptions(aContext, withTaskLists));
    TaskComparison againstSource
        = compareBranchWithAncestor(aContext, sides, model::Side::Source, leftFill, baseFill,
                                    ancestorLists, aRow, withTaskLists);
    TaskComparison againstTarget
        = compareBranchWithAncestor(aContext, sides, model::Side::Target, rightFill, baseFill,
                                    std::move(ancestorLists), aRow, withTaskLists);
    ShowTaskComparison(aContext.Display, againstTarget, sides, withTaskLists);

    if (aRow == 0) {
        TaskTreeContext tree;
        tree.Comparer = &comparer;
        tree.Screens = aContext.Section.Screens;
        tree.Config = aContext.Config;
        tree.Tasks.source() = againstSource.Branch.Tasks;
        tree.Tasks.target() = againstTarget.Branch.Tasks;
        tree.Tasks.ancestor() = againstTarget.Ancestor.Tasks;
        const TaskTreeOutcome outcome = MergeTaskTree(tree);
        if (outcome == TaskTreeOutcome::Stopped)
            return TaskMergeOutcome::Stopped;
        if (outcome == TaskTreeOutcome::Failed)
            return TaskMergeOutcome::Failed;
    }

    SaveTaskRowToStore(aRow);
    if (aRow == 0)
        MergeSection(aContext.Section, aRow, sTasks, false, sNA, 0);
    SetResultMainProgram(WorkingSet(sTasks)->Result, mergeState().CurrentProgramIndex);
    if (mergeState().TaskList.empty())
        BuildTaskList(aContext.Section.FirstTaskNode);

    const compare::TaskSectionLists &source = againstSource.Branch;
    const compare::TaskSectionLists &target = againstTarget.Branch;
    const compare::TaskSectionLists &ancestor = againstTarget.Ancestor;
    // A section's compared lists are let go as soon as its lines are made: the lines of the
    // sections after it are made beside fewer of them.
    const auto letGo = [&]<typename T>(std::vector<T> compare::TaskSectionLists::*aList) {
        for (compare::TaskSectionLists *lists : { &againstSource.Ancestor, &againstSource.Branch,
                                                  &againstTarget.Ancestor, &againstTarget.Branch })
            std::vector<T>().swap(lists->*aList);
    };
    setWorking(sTaskProps, ConvertTaskPropertiesToMrgLines(source.TaskProps),
               ConvertTaskPropertiesToMrgLines(target.TaskProps),
               ConvertTaskPropertiesToMrgLines(ancestor.TaskProps));
    letGo(&compare::TaskSectionLists::TaskProps);

    setWorking(sDataView, ConvertDataViewToMrgLines(source.DataView),
               ConvertDataViewToMrgLines(target.DataView),
               ConvertDataViewToMrgLines(ancestor.DataView));
    const SectionArrays &dataView = *WorkingSet(sDataView);
    const bool bothAddedDataView = BothBranchesAddedDataView(
        IsTaskListLineAdded(aRow), dataView.Left, dataView.Right, dataView.Base);
    letGo(&compare::TaskSectionLists::DataView);

    // The logic: Base as aligned against the source branch, Base2 against the target branch;
    // the realignment lines the units up three-way.
    MrgLines logicBase = ConvertLogicToMrgLines(againstSource.Ancestor.Logic);
    MrgLines logicLeft = ConvertLogicToMrgLines(source.Logic);
    MrgLines logicRight = ConvertLogicToMrgLines(target.Logic);
    // A task one branch deleted is taken whole from that branch and its row is blank in the
    // Result, yet its logic is realigned too: that marks what the branch that kept it changed.
    const bool realign = IsTaskListLineDeleted(aRow)
        || (!IsTaskTakenFromSide(aRow, tlLeft) && !IsTaskTakenFromSide(aRow, tlRight)
            && !IsTaskListLineAdded(aRow) && !IsTaskListLineBlank(aRow));
    if (realign) {
        // Base2 gives the realignment only the lengths of the ancestor's units: it is made for
        // it and let go with it, not held through the section merges beside the row's arrays.
        const MrgLines logicBase2 = ConvertLogicToMrgLines(ancestor.Logic);
        if (!RealignLogicUnitsKeepingNoBase2(comparer, logicLeft, logicRight, logicBase,
                                             logicBase2))
            return TaskMergeOutcome::Failed;
    }
    letGo(&compare::TaskSectionLists::Logic);

    setWorking(sExpressions, ConvertExpressionsToMrgLines(source.Expressions),
               ConvertExpressionsToMrgLines(target.Expressions),
               ConvertExpressionsToMrgLines(ancestor.Expressions));
    letGo(&compare::TaskSectionLists::Expressions);
    setWorking(sEvents, ConvertEventsToMrgLines(source.Events),
               ConvertEventsToMrgLines(target.Events), ConvertEventsToMrgLines(ancestor.Events));
    letGo(&compare::TaskSectionLists::Events);
    setWorking(sIODevices, ConvertIODevicesToMrgLines(source.IODevices),
               ConvertIODevicesToMrgLines(target.IODevices),
               ConvertIODevicesToMrgLines(ancestor.IODevices));
    letGo(&compare::TaskSectionLists::IODevices);
    if (aContext.DBTablesSectionEnabled)
        setWorking(sDBTables, ConvertDBTablesToMrgLines(source.DBTables),
                   ConvertDBTablesToMrgLines(target.DBTables),
                   ConvertDBTablesToMrgLines(ancestor.DBTables));
    letGo(&compare::TaskSectionLists::DBTables);
    setWorking(sSort, ConvertSortsToMrgLines(source.Sort), ConvertSortsToMrgLines(target.Sort),
               ConvertSortsToMrgLines(ancestor.Sort));
    letGo(&compare::TaskSectionLists::Sort);
    setWorking(sSQL, ConvertSQLCommandsToMrgLines(source.SQL),
               ConvertSQLCommandsToMrgLines(target.SQL),
               ConvertSQLCommandsToMrgLines(ancestor.SQL));
    letGo(&compare::TaskSectionLists::SQL);
    setWorking(sRange, ConvertRangesToMrgLines(source.Range), ConvertRangesToMrgLines(target.Range),
               ConvertRangesToMrgLines(ancestor.Range));
    letGo(&compare::TaskSectionLists::Range);
    setWorking(sForms, ConvertFormsToMrgLines(source.Forms), ConvertFormsToMrgLines(target.Forms),
               ConvertFormsToMrgLines(ancestor.Forms));
    // Every compared list is converted (or shown) by now: they are let go before the sections
    // merge, the row's busiest part, instead of being held beside the aligned arrays.
    againstSource = TaskComparison();
    againstTarget = TaskComparison();

    if (bothAddedDataView)
        markBothAddedDataView(aContext, sides, left, right);
    setWorking(sLogic, std::move(logicLeft), std::move(logicRight), std::move(logicBase));

    SectionArrays &forms = *WorkingSet(sForms);
    CollapseReplacedFormLines(forms.Left, forms.Right, forms.Base);
    PadFormArrays(forms.Left, forms.Right, forms.Base);

    TaskSectionsContext sections;
    sections.Section = aContext.Section;
    sections.Options = aContext.Options;
    sections.Left = left;
    sections.Right = right;
    sections.Base = base;
    sections.DBTablesSectionEnabled = aContext.DBTablesSectionEnabled;
    sections.BothAddedDataView = bothAddedDataView;
    sections.MergeForm = aContext.MergeForm;
    sections.BuildArguments = aContext.BuildArguments
        ? aContext.BuildArguments
        : ArgumentListBuilder(SlotArgumentListBuilder);
    sections.Config = aContext.Config;
    sections.KeepsSideLinesForPanes = aContext.KeepsSideLinesForPanes;
    MergeTaskRowSections(sections, aRow);
    return TaskMergeOutcome::Merged;
}

void LoadTaskFromMrgStore(int aRow, TaskScreens *aScreens)
{
    if (aRow < 0 || aRow >= static_cast<int>(mergeState().MergeStore.size()))
        return;
    for (TSection section : kTaskSections) {
        const SectionArrays stored = FetchMrgSectionArrays(section, sNA, 0, 0, aRow);
        SectionArrays &working = *WorkingSet(section);
        working.Left = CopyMrgCommonArray(stored.Left);
        working.Right = CopyMrgCommonArray(stored.Right);
        working.Base = CopyMrgCommonArray(stored.Base);
        working.Result = CopyMrgCommonArray(stored.Result);
        working.Pointers = CopyMrgPointerArray(stored.Pointers);
    }
    if (aScreens)
        aScreens->fillTaskSectionTrees(aRow);
}

TaskMergeOutcome MergeAndShowTask(const TaskMergeContext &aContext, TaskScreens *aScreens,
                                  ProgressScreens *aProgressScreens, int aLeftProgram,
                                  int aLeftTaskID, int aRightProgram, int aRightTaskID,
                                  int aBaseProgram, int aBaseTaskID, int aRow, bool aShow)
{
    MergeProgress &progress = mergeState().Progress;
    progress.SectionsWithConflicts.reset();
    progress.SectionsWithChanges.reset();
    ClearTaskWorkingArrays();

    TaskMergeOutcome outcome = TaskMergeOutcome::Merged;
    if (!mergeState().MergeStore.empty())
        LoadTaskFromMrgStore(aRow, aScreens);
    else
        outcome = MergeTask(aContext, aLeftProgram, aLeftTaskID, aRightProgram, aRightTaskID,
                            aBaseProgram, aBaseTaskID, aRow);
    if (outcome == TaskMergeOutcome::Stopped)
        return outcome;

    const TSection active = aProgressScreens ? aProgressScreens->activeSection() : sNA;
    GetSectionsWithConflicts(aRow, 0, sAll, active, IsTaskOnOneSideOnly(aRow));
    if (aShow) {
        if (aScreens) {
            aScreens->showBaseProgramNameInDockPanel();
            aScreens->expandAllPaneTrees();
            aScreens->initTaskOutputElements();
        }
        if (aProgressScreens)
            UpdateConflictsCounters(aRow, 0, sAll, *aProgressScreens);
    }
    return outcome;
}

void HeadlessTaskScreens::fillTaskSectionTrees(int aRow)
{
    calls << QStringLiteral("fillTaskSectionTrees %1").arg(aRow);
}

void HeadlessTaskScreens::showBaseProgramNameInDockPanel()
{
    calls << QStringLiteral("showBaseProgramNameInDockPanel");
}

void HeadlessTaskScreens::expandAllPaneTrees()
{
    calls << QStringLiteral("expandAllPaneTrees");
}

void HeadlessTaskScreens::initTaskOutputElements()
{
    calls << QStringLiteral("initTaskOutputElements");
}

} // namespace merge
