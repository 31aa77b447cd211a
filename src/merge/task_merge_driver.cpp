#include "merge/task_merge_driver.h"

#include "compare/comparison_options.h"
#include "compare/comparison_store.h"
#include "compare/form_comparison.h"
#include "compare/io_device_comparison.h"
#include "compare/task_logic_comparison.h"
#include "compare/task_logic_text.h"
#include "compare/task_properties.h"
#include "compare/task_section_comparison.h"
#include "compare/task_section_lines.h"
#include "merge/merge_counts.h"
#include "merge/merge_lines.h"
#include "merge/merge_store.h"
#include "merge/task_tree_merge.h"
#include "model/program_lists.h"
#include "model/project_store.h"
#include "records/project_slots.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace merge {

using namespace records;

namespace {

// Comparison sides: the repository comparison works on project slots 0 and 1.
constexpr int AncestorSide = 0;
constexpr int BranchSide = 1;
// Slots that keep each branch's compared lists against the ancestor for the rest of the row's
// merge (the task tree, the forms merge).
constexpr int SourceComparisonSlot = records::kSourceComparisonSlot;
constexpr int TargetComparisonSlot = records::kTargetComparisonSlot;
// A task id no task has: the section fills give empty lists (fixed lines with empty values).
constexpr int NoTask = -1;

// The sections of a task row, as stored and shown.
constexpr TSection kTaskSections[]
    = { sTasks,     sTaskProps, sDataView, sLogic, sExpressions, sEvents,
        sIODevices, sDBTables,  sSort,     sSQL,   sRange,       sForms };

// The slots 305 and 306 must exist before their lists are set.
void ensureComparisonSlots()
{
    std::vector<model::TComp_Data> &sides = model::projectStore().Comp_Data;
    if (sides.size() <= std::size_t(TargetComparisonSlot))
        sides.resize(std::size_t(TargetComparisonSlot) + 1);
}

// Each comparison side's program list becomes the one line of the merged program, named as
// the side's project names it.
void setSingleProgramLines()
{
    const int program = mergeState().CurrentProgramIndex;
    compare::ComparisonStore &store = compare::comparisonStore();
    const auto lineOf = [program](int aSide) {
        TProgram_Array line;
        line.Level = 0;
        line.Program_ID = program;
        line.FlowISN = 1;
        const model::TComp_Data *data = model::sideData(aSide);
        if (data && program >= 0 && program < static_cast<int>(data->Programs.size()))
            line.Display_Text = data->Programs[std::size_t(program)].Name;
        return std::vector<TProgram_Array> { line };
    };
    store.Left_ProgramLine = lineOf(AncestorSide);
    store.Right_ProgramLine = lineOf(BranchSide);
    model::MarkProgramsAlreadyLoaded(store.Left_ProgramLine, 1, store.Right_ProgramLine, 1);
}

// Only the compared lists of the branch side are kept: nothing reads the rest of a copy of the
// whole side, which would cost two project copies per task row.
void keepComparedLists(int aSlot)
{
    model::TComp_Data *slot = model::sideData(aSlot);
    if (!slot)
        return;
    const compare::ComparisonStore &store = compare::comparisonStore();
    slot->Compared_Tasks = store.Right_Tasks;
    slot->Compared_Expressions = store.Right_Expressions;
    slot->Compared_Events = store.Right_Events;
    slot->Compared_IODevices = store.Right_IODevices;
    slot->Compared_DataView = store.Right_DataView;
    slot->Compared_Logic = store.Right_Logic;
    slot->Compared_TaskProps = store.Right_TaskProps;
    slot->Compared_Forms = store.Right_Forms;
    slot->Compared_FormItems = store.Right_FormItems;
    slot->Compared_FormProperties = store.Right_FormProperties;
    slot->Compared_FormTags = store.Right_FormTags;
    slot->Compared_DBTables = store.Right_DBTables;
    slot->Compared_Sort = store.Right_Sort;
    slot->Compared_Range = store.Right_Range;
    slot->Compared_RangeVariables = store.Right_RangeVariables;
    slot->Compared_SQL = store.Right_SQL;
    slot->Compared_CallOpArguments = store.Right_CallOpArguments;
}

void clearComparedLists(int aSlot)
{
    model::TComp_Data *slot = model::sideData(aSlot);
    if (!slot)
        return;
    slot->Compared_Tasks.clear();
    slot->Compared_Expressions.clear();
    slot->Compared_Events.clear();
    slot->Compared_IODevices.clear();
    slot->Compared_DataView.clear();
    slot->Compared_Logic.clear();
    slot->Compared_TaskProps.clear();
    slot->Compared_Forms.clear();
    slot->Compared_FormItems.clear();
    slot->Compared_FormProperties.clear();
    slot->Compared_FormTags.clear();
    slot->Compared_DBTables.clear();
    slot->Compared_Sort.clear();
    slot->Compared_Range.clear();
    slot->Compared_RangeVariables.clear();
    slot->Compared_SQL.clear();
    slot->Compared_CallOpArguments.clear();
}

// What each comparison side holds during one task merge. The comparisons read the sides and
// never change them, so a side that already holds a copy of the slot wanted is not copied again,
// and a copy that a side gives up is kept aside and moved back when that slot is wanted again:
// the logic realignment swaps the two branches into side 1 once per logic unit, which would
// otherwise cost two deep copies of a whole project each time. A copier supplied by the caller
// (a test's, a benchmark's) is called for every change of a side's contents.
class ComparisonSides
{
public:
    explicit ComparisonSides(std::function<bool(int, int)> aCopier)
        : m_copier(std::move(aCopier))
    { }

    bool put(int aSource, int aSide)
    {
        if (aSide != AncestorSide && aSide != BranchSide)
            return m_copier ? m_copier(aSource, aSide) : model::CopySideData(aSource, aSide);
        if (m_holds[aSide] == aSource)
            return true;
        if (m_copier) {
            m_holds[aSide] = m_copier(aSource, aSide) ? aSource : -1;
            return m_holds[aSide] == aSource;
        }
        model::TComp_Data *side = model::sideData(aSide);
        if (!side)
            return false;
        const auto kept = std::find_if(m_parked.begin(), m_parked.end(),
                                       [aSource](const auto &p) { return p.first == aSource; });
        if (kept != m_parked.end()) {
            model::TComp_Data wanted = std::move(kept->second);
            m_parked.erase(kept);
            park(aSide, *side);
            *side = std::move(wanted);
            m_holds[aSide] = aSource;
            return true;
        }
        // A side that held a known copy keeps it aside; when the copy fails it gets it back.
        const int previous = m_holds[aSide];
        park(aSide, *side);
        m_holds[aSide] = -1;
        if (!model::CopySideData(aSource, aSide)) {
            if (previous >= 0) {
                *side = std::move(m_parked.back().second);
                m_parked.pop_back();
                m_holds[aSide] = previous;
            }
            return false;
        }
        m_holds[aSide] = aSource;
        return true;
    }

private:
    void park(int aSide, model::TComp_Data &aData)
    {
        if (m_holds[aSide] < 0)
            return;
        m_parked.emplace_back(m_holds[aSide], std::move(aData));
        aData = model::TComp_Data();
    }

    std::function<bool(int, int)> m_copier;
    int m_holds[2] = { -1, -1 };
    std::vector<std::pair<int, model::TComp_Data>> m_parked;
};

// One branch's comparison against the ancestor: the ancestor's task in comparison side 0, the
// branch's in side 1, both filled and, when the task is on both sides as a task the branches
// did not add or delete, compared. aSide is 1 for the source branch, 2 for the target branch.
bool compareBranchWithAncestor(const TaskMergeContext &aContext, ComparisonSides &aSides,
                               int aBranchSlot, int aSide, const TaskSideIds &aBranch,
                               const TaskSideIds &aBase, int aRow, bool aSkipTaskLists)
{
    if (!aSides.put(BaseProjectSlot, AncestorSide) || !aSides.put(aBranchSlot, BranchSide))
        return false;
    setSingleProgramLines();
    ClearTaskDisplayArrays();
    FillTaskSide(aContext, AncestorSide, aBase.Program, aBase.TaskID, aSkipTaskLists);
    FillTaskSide(aContext, BranchSide, aBranch.Program, aBranch.TaskID, aSkipTaskLists);
    // A task on one side only stays uncompared: its records carry no marks and no fillers. A
    // task one branch deleted is compared on the branch that kept it, so that what that branch
    // changed in it shows and can make the deletion a conflict (CountTaskRowBranchChanges).
    const bool deletedByOtherBranch = IsTaskListLineDeleted(aRow);
    if (TaskExistsOnSide(aRow, 3) && TaskExistsOnSide(aRow, aSide)
        && (!IsTaskAddedOrDeleted(aRow) || deletedByOtherBranch))
        CompareTaskSections(aContext.Options, aBase.Program, aBase.TaskID, aBranch.Program,
                            aBranch.TaskID);
    return true;
}

void setWorking(TSection aSection, MrgLines aLeft, MrgLines aRight, MrgLines aBase)
{
    SectionArrays &set = *WorkingSet(aSection);
    set.Left = std::move(aLeft);
    set.Right = std::move(aRight);
    set.Base = std::move(aBase);
}

// Both branches gave a data view to a task whose ancestor has none: the two branches' data
// views are compared with each other directly and marked for a positional merge. False when
// a side could not be copied.
bool markBothAddedDataView(const TaskMergeContext &aContext, ComparisonSides &aSides,
                           const TaskSideIds &aLeft, const TaskSideIds &aRight)
{
    if (!aSides.put(LeftProjectSlot, AncestorSide) || !aSides.put(RightProjectSlot, BranchSide))
        return false;
    compare::BuildTaskLogicText(AncestorSide, aLeft.Program, aLeft.TaskID, true, aContext.Options);
    compare::BuildTaskLogicText(BranchSide, aRight.Program, aRight.TaskID, true, aContext.Options);
    compare::CompareTaskLogic(false, aContext.Options);
    const compare::ComparisonStore &store = compare::comparisonStore();
    SectionArrays &set = *WorkingSet(sDataView);
    set.Left = ConvertDataViewToMrgLines(store.Left_DataView);
    set.Right = ConvertDataViewToMrgLines(store.Right_DataView);
    MarkBothAddedDataView(set.Left, set.Right, set.Base);
    return true;
}

} // namespace

void ClearTaskDisplayArrays()
{
    compare::ComparisonStore &s = compare::comparisonStore();
    s.Left_TaskProps.clear();
    s.Right_TaskProps.clear();
    s.Left_Expressions.clear();
    s.Right_Expressions.clear();
    s.Left_IODevices.clear();
    s.Right_IODevices.clear();
    s.Left_Events.clear();
    s.Right_Events.clear();
    s.Left_Sort.clear();
    s.Right_Sort.clear();
    s.Left_DBTables.clear();
    s.Right_DBTables.clear();
    s.Left_RangeVariables.clear();
    s.Right_RangeVariables.clear();
    s.Left_Range.clear();
    s.Right_Range.clear();
    s.Left_DataView.clear();
    s.Right_DataView.clear();
}

void FillTaskSide(const TaskMergeContext &aContext, int aSide, int aProgram, int aTask,
                  bool aSkipTaskLists)
{
    const int slot = aSide;
    compare::FillTaskProperties(aSide, slot, aProgram, aTask, aContext.SourceBranchVersion);
    if (!aSkipTaskLists) {
        compare::ComparisonStore &store = compare::comparisonStore();
        (aSide == AncestorSide ? store.Left_ProgramArray : store.Right_ProgramArray)
            = model::CollectSubtaskLevels(slot, aProgram);
        compare::FillCompareTaskList(aSide);
    }
    compare::FillTaskExpressions(slot, aProgram, aTask);
    compare::FillTaskIODevices(slot, aProgram, aTask);
    compare::FillTaskDBTables(slot, aProgram, aTask, aContext.Options);
    compare::FillTaskEvents(slot, aProgram, aTask);
    compare::FillTaskSorts(slot, aProgram, aTask);
    compare::FillTaskRangeVariables(slot, aProgram, aTask);
    compare::FillTaskRanges(slot, aProgram, aTask);
    compare::FillTaskSQLCommands(slot, aProgram, aTask, mergeState().CurrentProgramIndex);
    compare::BuildTaskLogicText(slot, aProgram, aTask, false, aContext.Options);
    compare::FillTaskForms(slot, aProgram, aTask);
}

void CompareTaskSections(const foundation::MergeOptions &aOptions, int aBaseProgram, int aBaseTask,
                         int aSideProgram, int aSideTask)
{
    compare::ApplyLastUpdateOption(aOptions);
    compare::CompareTaskExpressions(false, aOptions);
    compare::CompareTaskIODevices(false, aOptions, compare::IODeviceItemsEqual);
    compare::CompareTaskDBTables(false, aOptions);
    compare::CompareTaskEvents(false, aOptions);
    compare::CompareTaskSorts(false, aOptions);
    compare::CompareTaskRangeVariables(false, aOptions);
    compare::RemoveRangeVariableBlankLines();
    compare::CompareTaskRanges(aOptions);
    compare::CompareTaskSQLCommands(aBaseProgram, aBaseTask, aSideProgram, aSideTask, aOptions);
    compare::CompareTaskLogic(false, aOptions);
    compare::CompareTaskForms(false, aOptions);
}

TaskMergeOutcome MergeTask(const TaskMergeContext &aContext, int aLeftProgram, int aLeftTaskID,
                           int aRightProgram, int aRightTaskID, int aBaseProgram, int aBaseTaskID,
                           int aRow)
{
    compare::UseComparisonOptions(aContext.Options);
    ensureComparisonSlots();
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
    // rebuilds them as well, which is harmless.
    const bool skipTaskLists = aLeftTaskID != 0;
    const compare::ComparisonStore &store = compare::comparisonStore();
    ComparisonSides sides(aContext.Comparer.copySide);
    ThreeWayComparer comparer = aContext.Comparer;
    comparer.copySide = [&sides](int aSource, int aTarget) { return sides.put(aSource, aTarget); };

    // The source branch against the ancestor.
    if (!compareBranchWithAncestor(aContext, sides, LeftProjectSlot, 1, leftFill, baseFill, aRow,
                                   skipTaskLists))
        return TaskMergeOutcome::Failed;
    keepComparedLists(SourceComparisonSlot);
    // The ancestor's logic as aligned against the source branch.
    MrgLines logicBase = ConvertLogicToMrgLines(store.Left_Logic);

    // The target branch against the ancestor; from here on comparison side 0 holds the
    // ancestor as compared against the target branch, the Base lines of every section.
    clearComparedLists(TargetComparisonSlot);
    if (!compareBranchWithAncestor(aContext, sides, RightProjectSlot, 2, rightFill, baseFill, aRow,
                                   skipTaskLists))
        return TaskMergeOutcome::Failed;
    keepComparedLists(TargetComparisonSlot);

    if (aRow == 0) {
        // The tree lines up tasks by their ISNs and reads nothing of the slots: the comparison
        // sides need no fresh copies for it.
        ThreeWayComparer treeComparer = aContext.Comparer;
        if (!treeComparer.copySide)
            treeComparer.copySide = [](int, int) { return true; };
        TaskTreeContext tree;
        tree.Comparer = &treeComparer;
        tree.Screens = aContext.Section.Screens;
        tree.Config = aContext.Config;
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

    const model::TComp_Data *source = model::sideData(SourceComparisonSlot);
    const model::TComp_Data *target = model::sideData(TargetComparisonSlot);
    setWorking(sTaskProps, ConvertTaskPropertiesToMrgLines(source->Compared_TaskProps),
               ConvertTaskPropertiesToMrgLines(target->Compared_TaskProps),
               ConvertTaskPropertiesToMrgLines(store.Left_TaskProps));

    setWorking(sDataView, ConvertDataViewToMrgLines(source->Compared_DataView),
               ConvertDataViewToMrgLines(target->Compared_DataView),
               ConvertDataViewToMrgLines(store.Left_DataView));
    const SectionArrays &dataView = *WorkingSet(sDataView);
    const bool bothAddedDataView = BothBranchesAddedDataView(
        IsTaskListLineAdded(aRow), dataView.Left, dataView.Right, dataView.Base);

    // The logic: Base as aligned against the source branch, Base2 against the target branch;
    // the realignment lines the units up three-way.
    MrgLines logicBase2 = ConvertLogicToMrgLines(store.Left_Logic);
    MrgLines logicLeft = ConvertLogicToMrgLines(source->Compared_Logic);
    MrgLines logicRight = ConvertLogicToMrgLines(target->Compared_Logic);
    // A task one branch deleted is taken whole from that branch and its row is blank in the
    // Result, yet its logic is realigned too: that marks what the branch that kept it changed.
    const bool realign = IsTaskListLineDeleted(aRow)
        || (!IsTaskTakenFromSide(aRow, tlLeft) && !IsTaskTakenFromSide(aRow, tlRight)
            && !IsTaskListLineAdded(aRow) && !IsTaskListLineBlank(aRow));
    if (realign) {
        if (!RealignLogicUnits(comparer, logicLeft, logicRight, logicBase, logicBase2))
            return TaskMergeOutcome::Failed;
    }

    setWorking(sExpressions, ConvertExpressionsToMrgLines(source->Compared_Expressions),
               ConvertExpressionsToMrgLines(target->Compared_Expressions),
               ConvertExpressionsToMrgLines(store.Left_Expressions));
    setWorking(sEvents, ConvertEventsToMrgLines(source->Compared_Events),
               ConvertEventsToMrgLines(target->Compared_Events),
               ConvertEventsToMrgLines(store.Left_Events));
    setWorking(sIODevices, ConvertIODevicesToMrgLines(source->Compared_IODevices),
               ConvertIODevicesToMrgLines(target->Compared_IODevices),
               ConvertIODevicesToMrgLines(store.Left_IODevices));
    if (aContext.DBTablesSectionEnabled)
        setWorking(sDBTables, ConvertDBTablesToMrgLines(source->Compared_DBTables),
                   ConvertDBTablesToMrgLines(target->Compared_DBTables),
                   ConvertDBTablesToMrgLines(store.Left_DBTables));
    setWorking(sSort, ConvertSortsToMrgLines(source->Compared_Sort),
               ConvertSortsToMrgLines(target->Compared_Sort),
               ConvertSortsToMrgLines(store.Left_Sort));
    setWorking(sSQL, ConvertSQLCommandsToMrgLines(source->Compared_SQL),
               ConvertSQLCommandsToMrgLines(target->Compared_SQL),
               ConvertSQLCommandsToMrgLines(store.Left_SQL));
    setWorking(sRange, ConvertRangesToMrgLines(source->Compared_Range),
               ConvertRangesToMrgLines(target->Compared_Range),
               ConvertRangesToMrgLines(store.Left_Range));
    setWorking(sForms, ConvertFormsToMrgLines(source->Compared_Forms),
               ConvertFormsToMrgLines(target->Compared_Forms),
               ConvertFormsToMrgLines(store.Left_Forms));

    // The both-added data view is compared branch against branch, which replaces comparison
    // sides 0 and 1: it runs once every list of the comparisons above has been converted.
    if (bothAddedDataView && !markBothAddedDataView(aContext, sides, left, right))
        return TaskMergeOutcome::Failed;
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
