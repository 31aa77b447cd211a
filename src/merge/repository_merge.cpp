#include "merge/repository_merge.h"

#include "compare/call_arguments.h"
#include "compare/catalog_comparison.h"
#include "compare/comparison_store.h"
#include "compare/data_source_comparison.h"
#include "compare/help_menu_comparison.h"
#include "compare/item_equality.h"
#include "compare/model_comparison.h"
#include "merge/component_merge.h"
#include "merge/data_source_merge.h"
#include "merge/menu_merge.h"
#include "merge/merge_counts.h"
#include "merge/merge_line_conversion.h"
#include "merge/merge_lines.h"
#include "merge/merge_run_state.h"
#include "merge/merge_screens.h"
#include "merge/merge_store.h"
#include "merge/result_lines.h"
#include "merge/same_content.h"
#include "merge/task_merge.h"
#include "merge/three_way_alignment.h"
#include "model/project_store.h"
#include "model/xml_read.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <optional>

namespace merge {

using namespace records;

namespace {

const QString kAdded = QStringLiteral("A");
const QString kChanged = QStringLiteral("C");
const QString kConflict = QStringLiteral("CC");
const QString kDeleted = QStringLiteral("D");

// The context with pane filling suppressed: the panes are filled from the store afterwards.
SectionMergeContext suppressed(const RepositoryMergeContext &aContext)
{
    SectionMergeContext section = aContext.Section;
    section.SuppressPaneFilling = true;
    return section;
}

void mergeSections(const SectionMergeContext &aContext, std::initializer_list<TSection> aSections)
{
    for (TSection s : aSections)
        MergeSection(aContext, 0, s, false, sNA, 0);
}

// The item test of a repository section: the loaded items behind two display lines, in the
// slots compared, under the run's options.
template<class Row>
auto itemTest(const foundation::CompareOptions &aOptions, const QString &aSection,
              compare::ComparedSides aSides)
{
    return [aOptions, aSection, aSides](const Row &aLeft, const Row &aRight) {
        return compare::AreSectionItemsEqual(
            aOptions, aSides, otNone, otNone, aSection, aSection, compare::kNoLogicLineColumns,
            compare::kNoLogicLineColumns, aLeft.IndexToData, aRight.IndexToData, 0, 0);
    };
}

// The lines of one section from the two comparisons against the ancestor.
struct Compared
{
    MrgLines Left;
    MrgLines Right;
    MrgLines Base;
    MrgLines Base2; // the ancestor as aligned against the target branch
};

// One comparison of the ancestor (left) with a branch (right): fills both sides from their
// slots, compares and converts the two lists into (ancestor, branch) lines. aBase is null where
// the ancestor's lines of the comparison are not wanted.
using BranchComparison
    = std::function<void(compare::ComparedSides aSides, MrgLines *aBase, MrgLines &aBranch)>;

// Whether a kind's merge reads the ancestor as aligned against the target branch (Base2), or
// only as aligned against the source branch.
enum class SecondAncestor { Kept, NotWanted };

// Whether the three inputs stand in their slots, so that each comparison reads a loaded side.
bool inputsLoaded()
{
    for (int slot : { BaseProjectSlot, LeftProjectSlot, RightProjectSlot })
        if (!model::SideInSlot(slot))
            return false;
    return true;
}

// Runs the kind's comparison twice: the ancestor against each branch. False, with nothing
// compared, when an input is not loaded. Where the second comparison's ancestor lines are not
// wanted they are never made: they would be held beside both comparisons' other lines.
bool compareWithBothBranches(const BranchComparison &aRun, Compared &aOut,
                             SecondAncestor aSecond = SecondAncestor::Kept)
{
    if (!inputsLoaded())
        return false;
    const int branches[2] = { LeftProjectSlot, RightProjectSlot };
    for (int pass = 0; pass < 2; ++pass) {
        MrgLines base;
        MrgLines branch;
        const bool wantsBase = pass == 0 || aSecond == SecondAncestor::Kept;
        aRun({ model::SideInSlot(BaseProjectSlot), model::SideInSlot(branches[pass]) },
             wantsBase ? &base : nullptr, branch);
        (pass == 0 ? aOut.Base : aOut.Base2) = base;
        (pass == 0 ? aOut.Left : aOut.Right) = branch;
    }
    return true;
}

void toWorkingSet(TSection aSection, const MrgLines &aLeft, const MrgLines &aRight,
                  const MrgLines &aBase)
{
    StoreSectionWorkingArrays(aSection, aLeft, aRight, MrgPointers {}, MrgLines {}, aBase);
}

// Once the working set holds a comparison's lines, the merge reads them there alone, and
// replaces those arrays as it aligns them: held here too, the lines as compared (and the
// ancestor as aligned against the target, which the working set never takes) would stay beside
// the aligned ones until the kind is merged, at the merge's busiest moment.
void letComparisonGo(Compared &aLines)
{
    aLines = Compared {};
}

// A kind whose lines are filled from each side, compared as two lists and converted.
template<class Row>
BranchComparison
simpleComparison(std::vector<Row> (*aFill)(const model::SideRef &),
                 const std::function<compare::ComparedRows<Row>(std::vector<Row>, std::vector<Row>,
                                                                compare::ComparedSides)> &aCompare,
                 MrgLines (*aConvert)(const std::vector<Row> &))
{
    return [=](compare::ComparedSides aSides, MrgLines *aBase, MrgLines &aBranch) {
        compare::ComparedRows<Row> rows = aCompare(aFill(aSides.left), aFill(aSides.right), aSides);
        if (aBase)
            *aBase = aConvert(rows.left);
        // The ancestor's rows are let go before the branch's lines are made.
        std::vector<Row>().swap(rows.left);
        aBranch = aConvert(rows.right);
    };
}

// An input was not loaded into its slot: what was merged is not all there is.
void markIncomplete()
{
    mergeState().Run.MergeIncomplete = true;
}

foundation::MergeOptions &optionsOf(const RepositoryMergeContext &aContext,
                                    foundation::MergeOptions &aDefaults)
{
    return aContext.Options ? *aContext.Options : aDefaults;
}

// The kinds whose details are only their row of the store.
bool keepsRepositoryRow(TRepository aRepository)
{
    return aRepository == rpModels || aRepository == rpHelps || aRepository == rpRights;
}

// The section merge reads a kind's lines from the store and leaves aligned arrays in the working
// sets: where the kind's details are only its row of the store, the store may hold the compared
// arrays themselves until the merged ones are saved.
void storeForSectionMerge(const RepositoryMergeContext &aContext, TRepository aRepository)
{
    if (keepsRepositoryRow(aRepository))
        KeepRepositoryRowInStore();
    else
        MergeRepositoryDetails(aContext, aRepository);
}

// The merged sections into the store. Where the kind's details are only its row, the store keeps
// the merged arrays themselves, as the panes do once they show the row (they show the stored
// arrays through the working sets): copies would hold every merged line twice while the inputs'
// rows are still held, and the writer reads the store alone.
void saveMergedRepositoryRow(const RepositoryMergeContext &aContext, TRepository aRepository)
{
    if (keepsRepositoryRow(aRepository))
        KeepRepositoryRowInStore();
    else
        MergeRepositoryDetails(aContext, aRepository);
}

// ---- the kinds ------------------------------------------------------------------------------

void mergeSimpleKind(const RepositoryMergeContext &aContext, TRepository aRepository,
                     TSection aSection, const BranchComparison &aRun,
                     const foundation::MergeOptions &aOptions, bool aPanesDuringMerge)
{
    Compared lines;
    if (!compareWithBothBranches(aRun, lines, SecondAncestor::NotWanted))
        return markIncomplete();
    toWorkingSet(aSection, lines.Left, lines.Right, lines.Base);
    letComparisonGo(lines);
    BuildFolderAndRelationshipMrgLines(aRepository, aOptions);
    storeForSectionMerge(aContext, aRepository);
    SectionMergeContext section = aPanesDuringMerge ? aContext.Section : suppressed(aContext);
    section.TakesKeptRepositoryLines = keepsRepositoryRow(aRepository);
    mergeSections(section, { aSection, sFolders });
    saveMergedRepositoryRow(aContext, aRepository);
}

void mergeDataSources(const RepositoryMergeContext &aContext, foundation::MergeOptions &aOptions)
{
    if (!inputsLoaded())
        return markIncomplete();
    // The comparisons of the data sources with the ancestor's, their column merges and the
    // rules of their lines ask again whether the same columns and data sources are written
    // alike; no input document changes meanwhile.
    const ScopedSameContentMemo sameContent;
    BuildDataSourceMergeLines(aOptions);
    BuildFolderAndRelationshipMrgLines(rpDataSources, aOptions);
    MergeRepositoryDetails(aContext, rpDataSources);
    mergeSections(suppressed(aContext), { sFolders, sRelationships });
    SaveTaskRowToStore(0);
    if (aContext.InitDataSourcePropertyElements)
        aContext.InitDataSourcePropertyElements();
}

void mergeMenus(const RepositoryMergeContext &aContext, foundation::MergeOptions &aOptions)
{
    BuildMenuMergeLines(aOptions);
    SectionArrays *menus = WorkingSet(sMenus);
    MrgLines left = menus->Left;
    MrgLines right = menus->Right;
    MrgLines base = menus->Base;
    for (int i = 0; i < length(base); ++i) {
        TMrgCommon &line = base[i];
        if (line.vMode == kDeleted) {
            line.BlankLine = true;
        } else if (!line.BlankLine && line.ChangeSide == csLeft && exists(left, i)
                   && (left[i].vMode == kDeleted || left[i].vMode_toShow == kDeleted)) {
            line.BlankLine = true;
        }
    }
    MarkConflicts(left, right, base, sMenus);
    MrgLines result = BuildResultLines(left, right, base, sMenus);
    MrgPointers pointers;
    BuildResultPointers(result, pointers);
    StoreSectionWorkingArrays(sMenus, left, right, pointers, result, base);
    SaveTaskRowToStore(0);
    if (MergeScreens *screens = aContext.Section.Screens) {
        screens->fillMrgSectionTVs(0, 0, sMenus);
        screens->fillMrgResultTV(sMenus, false);
        screens->setResultBtnsTreeHeight(0, sMenus);
        screens->fillMrgTakeBtnsTVs(0, 0, sMenus, sNA, 0);
    }
    MergeRepositoryDetails(aContext, rpMenus);
}

bool hasRealLine(const std::vector<TCompareAliases> &aList)
{
    return std::any_of(aList.begin(), aList.end(),
                       [](const TCompareAliases &a) { return !a.BlankLine; });
}

// Without an ancestor's aliases the two branches' aliases are compared with each other: every
// alias of a branch is an addition from that branch, and one that both branches hold alike is
// added once, from the source branch. The section merge lines the additions up.
void compareAliasesBetweenBranches(const foundation::MergeOptions &aOptions)
{
    const compare::ComparedRows<TCompareAliases> compared = compare::CompareAliases(
        compare::FillAliases(model::SideInSlot(LeftProjectSlot)),
        compare::FillAliases(model::SideInSlot(RightProjectSlot)), aOptions);
    const MrgLines leftCompared = ConvertAliasesToMrgLines(compared.left);
    const MrgLines rightCompared = ConvertAliasesToMrgLines(compared.right);
    MrgLines left;
    MrgLines right;
    for (int i = 0; i < length(leftCompared); ++i) {
        const bool leftReal = !leftCompared[i].BlankLine;
        const bool rightReal = exists(rightCompared, i) && !rightCompared[i].BlankLine;
        const bool alike = leftReal && rightReal && leftCompared[i].vMode.isEmpty()
            && rightCompared[i].vMode.isEmpty();
        if (leftReal)
            left.rows().push_back(leftCompared[i]);
        if (rightReal && !alike)
            right.rows().push_back(rightCompared[i]);
    }
    for (int j = length(leftCompared); j < length(rightCompared); ++j)
        if (!rightCompared[j].BlankLine)
            right.rows().push_back(rightCompared[j]);
    for (MrgLines *lines : { &left, &right }) {
        for (TMrgCommon &line : *lines) {
            line.vMode = kAdded;
            line.vMode_toShow = kAdded;
        }
    }
    toWorkingSet(sAliases, left, right, MrgLines {});
}

void mergeComponents(const RepositoryMergeContext &aContext, foundation::MergeOptions &aOptions)
{
    Compared components;
    Compared aliases;
    bool ancestorHasAliases = false;
    const auto run = [&](compare::ComparedSides aSides, MrgLines *aBase, MrgLines &aBranch) {
        const model::SideRef ancestor = aSides.left;
        const model::SideRef branchSide = aSides.right;
        const compare::ComparedRows<TCompareCRR> crr = compare::CompareComponents(
            compare::FillComponents(ancestor), compare::FillComponents(branchSide), aOptions,
            itemTest<TCompareCRR>(aOptions, compare::kComponentsSection, aSides));
        if (aBase)
            *aBase = ConvertCRRToMrgLines(crr.left);
        aBranch = ConvertCRRToMrgLines(crr.right);
        std::vector<TCompareAliases> ancestorAliases = compare::FillAliases(ancestor);
        ancestorHasAliases = hasRealLine(ancestorAliases);
        const compare::ComparedRows<TCompareAliases> compared = compare::CompareAliases(
            std::move(ancestorAliases), compare::FillAliases(branchSide), aOptions);
        const MrgLines base = ConvertAliasesToMrgLines(compared.left);
        const MrgLines branch = ConvertAliasesToMrgLines(compared.right);
        if (aliases.Left.empty() && aliases.Base.empty()) {
            aliases.Base = base;
            aliases.Left = branch;
        } else {
            aliases.Base2 = base;
            aliases.Right = branch;
        }
    };
    if (!compareWithBothBranches(run, components))
        return markIncomplete();
    toWorkingSet(sCRR, components.Left, components.Right, components.Base);
    if (ancestorHasAliases)
        toWorkingSet(sAliases, aliases.Left, aliases.Right, aliases.Base);
    else
        compareAliasesBetweenBranches(aOptions);
    letComparisonGo(components);
    letComparisonGo(aliases);
    BuildFolderAndRelationshipMrgLines(rpCRR, aOptions);
    MergeRepositoryDetails(aContext, rpCRR);
    mergeSections(suppressed(aContext), { sCRR, sFolders, sAliases });
    MergeRepositoryDetails(aContext, rpCRR);
}

// A project property that a branch added faces a filler of the ancestor, which only the source
// branch's comparison marks (the target's comparison aligned its own copy of the ancestor): the
// filler takes the branch's own mark of the addition, so that an addition of either branch is
// taken, and the same property added by both is a conflict, whatever the two values.
void markBranchAdditionsOnFillers(const MrgLines &aBranch, MrgLines &aBase, int aSide)
{
    const int rows = std::min(length(aBranch), length(aBase));
    for (int i = 0; i < rows; ++i) {
        const TMrgCommon &line = aBranch[i];
        TMrgCommon &base = aBase[i];
        const TSideCompare &own = aSide == 1 ? line.LeftSideCompare : line.RightSideCompare;
        TSideCompare &mark = aSide == 1 ? base.LeftSideCompare : base.RightSideCompare;
        if (!base.BlankLine || line.BlankLine || own.vMode != kAdded || !mark.vMode.isEmpty())
            continue;
        mark.vMode = own.vMode;
        mark.vMode_To_Base = own.vMode;
        mark.IndexToData = own.IndexToData;
    }
}

void mergeProjectProperties(const RepositoryMergeContext &aContext,
                            const foundation::MergeOptions &aOptions)
{
    Compared lines;
    const auto run = simpleComparison<TCompareProjectProperty>(
        compare::FillProjectProperties,
        [&](std::vector<TCompareProjectProperty> aLeft, std::vector<TCompareProjectProperty> aRight,
            compare::ComparedSides) {
            return compare::CompareProjectProperties(std::move(aLeft), std::move(aRight), aOptions);
        },
        ConvertProjectPropertiesToMrgLines);
    if (!compareWithBothBranches(run, lines))
        return markIncomplete();
    StoreOwnCompareMarks(lines.Left, 1);
    StoreOwnCompareMarks(lines.Base, 1);
    StoreOwnCompareMarks(lines.Right, 2);
    StoreOwnCompareMarks(lines.Base2, 2);
    PairBaseLinesOfComparisons(lines.Base, lines.Base2);
    CombineRepositorySides(sProjProps, lines.Left, lines.Right, lines.Base, lines.Base2, aOptions);
    // Only the two comparisons' own marks decide a property: the regrouping compared the
    // branches with each other, and a value that differs between them is no change of either.
    CopySideCompareMarks(lines.Left, lines.Base, 1, sProjProps);
    CopySideCompareMarks(lines.Right, lines.Base, 2, sProjProps);
    markBranchAdditionsOnFillers(lines.Left, lines.Base, 1);
    markBranchAdditionsOnFillers(lines.Right, lines.Base, 2);
    toWorkingSet(sProjProps, lines.Left, lines.Right, lines.Base);
    letComparisonGo(lines);
    MergeRepositoryDetails(aContext, rpProjProps);
    mergeSections(suppressed(aContext), { sProjProps });
    MergeRepositoryDetails(aContext, rpProjProps);
}

// ---- program file ---------------------------------------------------------------------------

// One task row through the task merge, or through the test's stand-in.
TaskMergeOutcome mergeTaskRow(const RepositoryMergeContext &aContext, int aProgram,
                              const TMrgTaskSides &aTask, int aRow)
{
    if (aContext.Tasks.MergeTask)
        return aContext.Tasks.MergeTask(aProgram, aTask.Task_ID_Left, aProgram, aTask.Task_ID_Right,
                                        aProgram, aTask.Task_ID_Base, aRow)
            ? TaskMergeOutcome::Merged
            : TaskMergeOutcome::Failed;
    return MergeTask(aContext.Task, aProgram, aTask.Task_ID_Left, aProgram, aTask.Task_ID_Right,
                     aProgram, aTask.Task_ID_Base, aRow);
}

// A task the three inputs hold alike, byte for byte in content with all it holds (its subtasks
// stand inside it): its sections merge to lines that are all alike, with nothing to take and
// nothing to write, and it counts no change.
bool taskHeldAlike(const TMrgCommon &aRow)
{
    const records::ConstLinePart<records::LinePartKind::TaskSides> task = aRow.TaskSides();
    return !aRow.BlankLine && !task->Task_BlankLines_Left && !task->Task_BlankLines_Right
        && !task->Task_BlankLines_Base && task->TaskXMLNode_Base
        && model::SameXmlContent(task->TaskXMLNode_Base, task->TaskXMLNode_Left)
        && model::SameXmlContent(task->TaskXMLNode_Base, task->TaskXMLNode_Right);
}

// One row of the program's task list merged and kept in the store; false when it stopped the
// merge as too complex. The last row's arrays stay in the working sets (the store gets copies);
// any other row's go to the store, and the next row empties the working sets first.
bool mergeProgramRow(const RepositoryMergeContext &aContext, const MrgLines &aTasks, int aRow)
{
    MergeState &state = mergeState();
    const int program
        = aTasks[aRow].Program_ID > 0 ? aTasks[aRow].Program_ID : state.CurrentProgramIndex;
    ClearTaskWorkingArrays();
    const TaskMergeOutcome outcome
        = mergeTaskRow(aContext, program, *aTasks[aRow].TaskSides(), aRow);
    if (outcome == TaskMergeOutcome::Stopped)
        return false;
    if (outcome == TaskMergeOutcome::Failed)
        state.Run.MergeIncomplete = true;
    NormalizeTaskLineLevels(msAll);
    if (aRow + 1 < length(aTasks))
        KeepTaskRowInStore(aRow);
    else
        SaveTaskRowToStore(aRow);
    return true;
}

// The rows an unattended run left, merged as the run would have merged them: the store and the
// working sets end as they would have.
void mergeAlikeTaskRows(const RepositoryMergeContext &aContext, const std::vector<int> &aRows)
{
    MergeState &state = mergeState();
    const MrgLines tasks = state.TaskList.clone();
    const std::array<SectionArrays, records::SectionListLength> kept = state.WorkingSets;
    bool lastRowMerged = false;
    for (int row : aRows) {
        if (row >= length(tasks))
            continue;
        // Only row 0 merges the task tree, the one step that may stop a merge: these never stop.
        (void)mergeProgramRow(aContext, tasks, row);
        lastRowMerged = row + 1 == length(tasks);
    }
    if (!lastRowMerged)
        state.WorkingSets = kept;
}

// False when a row stopped the merge as too complex (only row 0 merges the task tree).
bool mergeProgramRows(const RepositoryMergeContext &aContext)
{
    MergeState &state = mergeState();
    // The task list is rebuilt only by row 0; a copy keeps the rows steady while they merge.
    const MrgLines tasks = state.TaskList.clone();
    std::vector<int> alike;
    for (int i = 0; i < length(tasks); ++i) {
        if (aContext.DeferAlikeDetails && i > 0 && taskHeldAlike(tasks[i])) {
            // Nothing of the row is kept from the row before it.
            ClearTaskWorkingArrays();
            alike.push_back(i);
            continue;
        }
        if (!mergeProgramRow(aContext, tasks, i))
            return false;
    }
    MarkDeletedAndChangedTasks();
    if (!alike.empty()) {
        std::function<void()> before = std::move(state.PendingDetails);
        state.PendingDetails
            = [before = std::move(before), context = aContext, rows = std::move(alike)] {
                  if (before)
                      before();
                  mergeAlikeTaskRows(context, rows);
              };
    }
    return true;
}

// Row 0: the program's main level, the task tree and the task list.
TaskMergeOutcome mergeMainLevel(const RepositoryMergeContext &aContext, int aProgram)
{
    if (aContext.Tasks.MergeAndShowTask)
        return aContext.Tasks.MergeAndShowTask(aProgram, 0, aProgram, 0, aProgram, 0, 0, false)
            ? TaskMergeOutcome::Merged
            : TaskMergeOutcome::Failed;
    return MergeAndShowTask(aContext.Task, aContext.TaskRowScreens, aContext.TaskProgress, aProgram,
                            0, aProgram, 0, aProgram, 0, 0, false);
}

// False when the task tree stopped the merge as too complex.
bool mergeProgramFile(const RepositoryMergeContext &aContext)
{
    MergeState &state = mergeState();
    state.CurrentProgramIndex = state.Run.SupportingFilesLoadedWithProgram ? 2 : 1;
    const int program = state.CurrentProgramIndex;
    const TaskMergeOutcome outcome = mergeMainLevel(aContext, program);
    if (outcome == TaskMergeOutcome::Stopped)
        return false;
    if (outcome == TaskMergeOutcome::Failed)
        state.Run.MergeIncomplete = true;
    state.Run.MergedProgramISN = GetSideProgramISN(msLeft);
    state.Run.MergedProgramNumber = FindProgramIDByISN(state.Run.MergedProgramISN);
    state.Run.MergedProgramNumberText = state.Run.MergedProgramNumber == 0
        ? QStringLiteral("Prg")
        : QString::number(state.Run.MergedProgramNumber);
    return mergeProgramRows(aContext);
}

// ---- data-source details --------------------------------------------------------------------

// The two identical added versions: the details are taken from the source branch, line by
// line, so the details panes show the source's lines as the ones written.
void takeDetailsFromSource(int aRow)
{
    const SectionArrays *dataSources = WorkingSet(sDataSources);
    SectionArrays *properties = WorkingSet(sDataSourcesProperties);
    properties->Left
        = DataSourcePropertyLines(LeftProjectSlot, dataSources->Left[aRow].DataSource_id);
    properties->Right
        = DataSourcePropertyLines(RightProjectSlot, dataSources->Right[aRow].DataSource_id);
    for (TSection s : kDataSourceDetailSections) {
        SectionArrays *set = WorkingSet(s);
        MrgLines result;
        CopyLinesAsTaken(set->Left, result, csLeft, tlLeft);
        set->Result = result;
        MrgPointers pointers;
        BuildResultPointers(set->Result, pointers);
        set->Pointers = pointers;
        MrgLines base = set->Left.clone();
        for (TMrgCommon &line : base) {
            line.vMode = kChanged;
            line.vMode_toShow = kChanged;
            line.ChangeSide = csLeft;
        }
        set->Base = base;
    }
}

void downgradeToSourceChange(int aRow)
{
    SectionArrays *set = WorkingSet(sDataSources);
    for (MrgLines *lines : { &set->Left, &set->Right, &set->Base, &set->Result }) {
        if (!exists(*lines, aRow))
            continue;
        TMrgCommon &line = (*lines)[aRow];
        line.ChangeSide = csLeft;
        line.TakeLine = tlLeft;
        line.vMode_toShow = kChanged;
        line.vMode = kChanged;
    }
    if (aRow < static_cast<int>(set->Pointers.size()))
        set->Pointers[aRow].TakeLine = tlLeft;
}

bool detailsConflict()
{
    const auto set = [](TSection s) { return WorkingSet(s); };
    return SameDetailChangedOnBothSides(set(sDataSourcesColumns)->Left,
                                        set(sDataSourcesColumns)->Right)
        || SamePropertyChangedDifferently(set(sDataSourcesProperties)->Left,
                                          set(sDataSourcesProperties)->Right)
        || SameDetailChangedOnBothSides(set(sDataSourcesIndexes)->Left,
                                        set(sDataSourcesIndexes)->Right)
        || SameDetailChangedOnBothSides(set(sDataSourcesForeignKeys)->Left,
                                        set(sDataSourcesForeignKeys)->Right);
}

// A detail line the details merge left in conflict: the row must stay a conflict the user sees,
// or the conflict is counted but nowhere to be taken and the Merge writes over it.
bool detailsHaveOpenConflict()
{
    for (TSection s : kDataSourceDetailSections)
        if (const SectionArrays *set = WorkingSet(s))
            for (const TMrgCommon &line : set->Base)
                if (IsConflictLine(line))
                    return true;
    return false;
}

// A data source whose details were left for later, with its ids on the three sides.
struct DeferredDataSource
{
    int Row = 0;
    int LeftID = 0;
    int BaseID = 0;
    int RightID = 0;
};

// The same element, byte for byte in content, in the three inputs: its details merge to lines
// that are all alike, with nothing to take and nothing to write.
bool heldAlike(const TMrgCommon &aLeft, const TMrgCommon &aBase, const TMrgCommon &aRight)
{
    // A side without the element (a filler, or no node) is never alike.
    return !aLeft.BlankLine && !aBase.BlankLine && !aRight.BlankLine
        && SameInputContent(aBase.XMLNode, aLeft.XMLNode)
        && SameInputContent(aBase.XMLNode, aRight.XMLNode);
}

// The detail merges of data sources held alike, as the data-source merge would have run them;
// the working sets are left with the details the merge left them with.
void mergeAlikeDataSources(const SectionMergeContext &aDetails,
                           const foundation::MergeOptions &aOptions,
                           const std::vector<DeferredDataSource> &aDeferred)
{
    // Each row's merge replaces the working sets before changing them: the arrays held here
    // stay as they are.
    std::array<SectionArrays, std::size(kDataSourceDetailSections)> kept;
    for (std::size_t s = 0; s < kept.size(); ++s)
        kept[s] = *WorkingSet(kDataSourceDetailSections[s]);
    for (const DeferredDataSource &d : aDeferred) {
        MergeDataSourceRow(aDetails, d.Row, d.LeftID, d.BaseID, d.RightID, aOptions);
        KeepDataSourceDetailsInStore(d.Row, d.LeftID, d.RightID, d.BaseID);
    }
    for (std::size_t s = 0; s < kept.size(); ++s)
        *WorkingSet(kDataSourceDetailSections[s]) = kept[s];
}

void mergeDataSourceDetails(const RepositoryMergeContext &aContext)
{
    foundation::MergeOptions defaults;
    const foundation::MergeOptions &options = optionsOf(aContext, defaults);
    // The merge of the data-source lines and the rules below ask again and again whether a
    // branch's data source is written as the ancestor's; no input document changes meanwhile.
    // Within the data sources' merge, the answers of their comparisons are taken on.
    std::optional<ScopedSameContentMemo> sameContent;
    if (!compare::SameContentRemembered())
        sameContent.emplace();
    SaveTaskRowToStore(0);
    MergeSection(aContext.Section, 0, sDataSources, false, sNA, 0);
    SectionArrays *dataSources = WorkingSet(sDataSources);
    // Holders of the working arrays: the marks below change the working set itself.
    MrgLines left = dataSources->Left;
    MrgLines right = dataSources->Right;
    MrgLines base = dataSources->Base;
    MrgLines result = dataSources->Result;
    MrgPointers pointers = dataSources->Pointers;
    const SectionMergeContext details = suppressed(aContext);
    std::vector<DeferredDataSource> deferred;
    for (int i = 0; i < length(base); ++i) {
        if (!exists(left, i) || !exists(right, i))
            continue;
        const int leftID = left[i].DataSource_id;
        const int rightID = right[i].DataSource_id;
        const int baseID = base[i].DataSource_id;
        if (aContext.DeferAlikeDetails && heldAlike(left[i], base[i], right[i])) {
            deferred.push_back({ i, leftID, baseID, rightID });
            continue;
        }
        MergeDataSourceRow(details, i, leftID, baseID, rightID, options);

        // A data source one branch added on this row, contested by the other branch's addition
        // under the same id on another row (MarkMovedLines): the conflict stands whatever the
        // details say; taking the source branch's filler here would drop the addition.
        // So does a data source one branch deleted and the other changed: the deleting branch
        // has no details, so none of them conflicts, and taking either side drops the other's.
        bool keepConflict = IsContestedAddition(left, right, base, i)
            || IsDeletedAndChangedDataSource(left, right, base, i);
        if (base[i].BlankLine && LinesShareFlowISN(i, { &left, &right }, true)) {
            // Both branches added the data source. Only two identical versions are one change;
            // two versions that differ in any group stay a conflict for the user, since taking
            // either would drop the other's columns, indexes, keys or properties.
            if (!CompareBothAddedDataSource(i, options).any()) {
                takeDetailsFromSource(i);
                ForceLineAddedFromSide(1, i, left, right, base, result, pointers);
            } else {
                keepConflict = true;
                if (base[i].ChangeSide != csBoth) {
                    for (MrgLines *lines : { &left, &right, &base, &result }) {
                        TMrgCommon &line = (*lines)[i];
                        line.vMode = kConflict;
                        line.vMode_toShow = kConflict;
                        line.ChangeSide = csBoth;
                        line.TakeLine = tlNone;
                    }
                    if (i < static_cast<int>(pointers.size()))
                        pointers[i].TakeLine = tlNone;
                }
            }
        }
        // An XML data source is written whole from the side taken: taking the source branch's
        // is one change only when the two branches' versions are the same, or the target's
        // own changes would be lost.
        const bool xml
            = left[i].DataSource_IsXML || right[i].DataSource_IsXML || base[i].DataSource_IsXML;
        if (!keepConflict && base[i].ChangeSide == csBoth && !detailsConflict()
            && !detailsHaveOpenConflict()
            && (!xml || !CompareBothAddedDataSource(i, options).any()))
            downgradeToSourceChange(i);
        // The next data source replaces the detail working sets before changing them.
        KeepDataSourceDetailsInStore(i, leftID, rightID, baseID);
    }
    SeparateDataSourceDetailWorkingSets();
    RenumberResultLines(result);
    SaveTaskRowToStore(0);
    if (!deferred.empty())
        mergeState().PendingDetails = [details, options = foundation::MergeOptions(options),
                                       deferred = std::move(deferred)] {
            mergeAlikeDataSources(details, options, deferred);
        };
}

// ---- other details --------------------------------------------------------------------------

void mergeMenuDetails(const RepositoryMergeContext &aContext)
{
    SaveTaskRowToStore(0);
    const SectionArrays *menus = WorkingSet(sMenus);
    const MrgLines left = menus->Left;
    const MrgLines right = menus->Right;
    const MrgLines base = menus->Base;
    const ArgumentListBuilder builder = aContext.MenuArguments
        ? aContext.MenuArguments
        : ArgumentListBuilder(BuildMenuArgumentLines);
    const SectionMergeContext section = suppressed(aContext);
    const auto entryOf = [](const MrgLines &aLines, int aRow) {
        return exists(aLines, aRow) ? aLines[aRow].Extras()->MenuEntryID : 0;
    };
    for (int i = 0; i < length(base); ++i) {
        ClearMenuPropertiesData();
        MergeMenuEntryProperties(i);
        const int l = entryOf(left, i);
        const int r = entryOf(right, i);
        const int b = entryOf(base, i);
        SaveMenuPropertiesToStore(i, l, r, b);
        MergeSection(section, i, sMenuProperties, false, sNA, 0);
        SaveMenuPropertiesToStore(i, l, r, b);
        *WorkingSet(sArguments) = SectionArrays {};
        MergeOperationArguments(builder, sMenus, left, right, base, i);
        if (!WorkingSet(sArguments)->Base.empty()) {
            SaveArgumentLineToStore(0, i, sMenus);
            MergeSection(section, 0, sArguments, false, sMenus, i);
            SaveArgumentLineToStore(0, i, sMenus);
        }
    }
    SaveTaskRowToStore(0);
}

void mergeComponentDetails(const RepositoryMergeContext &aContext)
{
    SaveTaskRowToStore(0);
    SectionArrays *components = WorkingSet(sCRR);
    // Holders of the working arrays: the component lines are marked in place.
    MrgLines left = components->Left;
    MrgLines right = components->Right;
    MrgLines base = components->Base;
    const SectionMergeContext section = suppressed(aContext);
    for (int i = 0; i < length(base); ++i) {
        MergeComponentItems(i);
        const SectionArrays *items = WorkingSet(sCompItems);
        const auto markSide = [i](MrgLines &aComponents, const MrgLines &aItems) {
            if (!exists(aComponents, i))
                return;
            TMrgCommon &line = aComponents[i];
            const bool itemChanged
                = std::any_of(aItems.begin(), aItems.end(),
                              [](const TMrgCommon &l) { return !l.vMode.isEmpty(); });
            if (itemChanged && line.vMode.isEmpty())
                line.vMode = kChanged;
            line.setExtra(&records::TMrgLineExtras::ChangesInDetails, CountChangedLines(aItems));
            line.setExtra(&records::TMrgLineExtras::ConflictsInDetails, CountConflictLines(aItems));
        };
        markSide(left, items->Left);
        markSide(right, items->Right);
        if (base[i].ChangeSide == csNone) {
            for (const TMrgCommon &line : items->Base) {
                if (line.ChangeSide != csNone) {
                    base[i].ChangeSide = line.ChangeSide;
                    break;
                }
            }
        }
        SaveCompItemsToStore(i);
        MergeSection(section, i, sCompItems, false, sNA, 0);
        SaveCompItemsToStore(i);
    }
    SaveTaskRowToStore(0);
}

} // namespace

// ---- entry points ---------------------------------------------------------------------------

RepositoryMergeOutcome MergeRepository(const RepositoryMergeContext &aContext,
                                       TRepository aRepository)
{
    foundation::MergeOptions defaults;
    foundation::MergeOptions &options = optionsOf(aContext, defaults);
    mergeState().Run.MergeIncomplete = false;
    switch (aRepository) {
    case rpModels:
        mergeSimpleKind(aContext, rpModels, sModels,
                        simpleComparison<TCompareModel>(
                            compare::FillModels,
                            [&](std::vector<TCompareModel> aLeft, std::vector<TCompareModel> aRight,
                                compare::ComparedSides aSides) {
                                return compare::CompareModels(std::move(aLeft), std::move(aRight),
                                                              options, aSides);
                            },
                            ConvertModelsToMrgLines),
                        options, false);
        break;
    case rpDataSources:
        mergeDataSources(aContext, options);
        break;
    case rpPrograms:
        if (!mergeProgramFile(aContext))
            return RepositoryMergeOutcome::TooComplex;
        break;
    case rpHelps:
        mergeSimpleKind(aContext, rpHelps, sHelps,
                        simpleComparison<TCompareHelp>(
                            compare::FillHelps,
                            [&](std::vector<TCompareHelp> aLeft, std::vector<TCompareHelp> aRight,
                                compare::ComparedSides aSides) {
                                return compare::CompareHelps(
                                    std::move(aLeft), std::move(aRight), options,
                                    itemTest<TCompareHelp>(options, compare::kHelpsSection, aSides),
                                    aSides);
                            },
                            ConvertHelpsToMrgLines),
                        options, true);
        break;
    case rpRights:
        mergeSimpleKind(
            aContext, rpRights, sRights,
            simpleComparison<TCompareRight>(
                compare::FillRights,
                [&](std::vector<TCompareRight> aLeft, std::vector<TCompareRight> aRight,
                    compare::ComparedSides aSides) {
                    return compare::CompareRights(
                        std::move(aLeft), std::move(aRight), options,
                        itemTest<TCompareRight>(options, compare::kRightsSection, aSides));
                },
                ConvertRightsToMrgLines),
            options, true);
        break;
    case rpMenus:
        mergeMenus(aContext, options);
        break;
    case rpCRR:
        mergeComponents(aContext, options);
        break;
    case rpProgs:
        mergeSimpleKind(aContext, rpProgs, sProgs,
                        simpleComparison<TCompareProg>(
                            compare::FillPrograms,
                            [&](std::vector<TCompareProg> aLeft, std::vector<TCompareProg> aRight,
                                compare::ComparedSides) {
                                return compare::ComparePrograms(std::move(aLeft), std::move(aRight),
                                                                options);
                            },
                            ConvertProgsToMrgLines),
                        options, false);
        break;
    case rpProjProps:
        mergeProjectProperties(aContext, options);
        break;
    default:
        // Supporting files are compared as text by the screens; other values merge nothing.
        break;
    }
    return mergeState().Run.MergeIncomplete ? RepositoryMergeOutcome::Incomplete
                                            : RepositoryMergeOutcome::Merged;
}

void MergeRepositoryDetails(const RepositoryMergeContext &aContext, TRepository aRepository)
{
    switch (aRepository) {
    case rpModels:
    case rpHelps:
    case rpRights:
        SaveTaskRowToStore(0);
        break;
    case rpDataSources:
        mergeDataSourceDetails(aContext);
        break;
    case rpPrograms:
        (void)mergeProgramRows(aContext);
        break;
    case rpMenus:
        mergeMenuDetails(aContext);
        break;
    case rpCRR:
        mergeComponentDetails(aContext);
        break;
    case rpProgs:
        SaveProgsAndFoldersToStore();
        break;
    case rpProjProps:
        SaveProjPropsToStore();
        break;
    default:
        break;
    }
}

void MergePendingDetails()
{
    std::function<void()> pending = std::move(mergeState().PendingDetails);
    mergeState().PendingDetails = nullptr;
    if (pending)
        pending();
}

TRepository GetLoadedRepository()
{
    const TInputKindFlags &f = mergeState().Run.Loaded;
    if (f.ModelsFileLoaded)
        return rpModels;
    if (f.DataSourcesFileLoaded)
        return rpDataSources;
    if (f.HelpsFileLoaded)
        return rpHelps;
    if (f.RightsFileLoaded)
        return rpRights;
    if (f.ComponentsFileLoaded)
        return rpCRR;
    if (f.MenusFileLoaded)
        return rpMenus;
    if (f.ProgramsListFileLoaded)
        return rpProgs;
    if (f.ProjectPropertiesFileLoaded)
        return rpProjProps;
    return rpNone;
}

TSection GetLoadedRepositorySection()
{
    return RepositoryToSection(GetLoadedRepository());
}

TSection RepositoryToSection(TRepository aRepository)
{
    switch (aRepository) {
    case rpModels:
        return sModels;
    case rpDataSources:
        return sDataSources;
    case rpHelps:
        return sHelps;
    case rpRights:
        return sRights;
    case rpMenus:
        return sMenus;
    case rpCRR:
        return sCRR;
    case rpProgs:
        return sProgs;
    case rpProjProps:
        return sProjProps;
    case rpAliases:
        return sAliases;
    case rpRelationships:
        return sRelationships;
    case rpFolders:
        return sFolders;
    default:
        return sNA;
    }
}

MrgLines BuildMenuArgumentLines(int aSlot, const ArgumentListSource &aSource, int aProgram,
                                int aDataIndex, int aTask)
{
    (void)aDataIndex;
    return ConvertArgumentsToMrgLines(
        compare::FillCallArguments(aSource.Kind, model::SideInSlot(aSlot), aProgram, aTask,
                                   aSource.Key1, aSource.Key2, -1),
        aSource.Kind, aSlot);
}

// ---- routines of the details merge ----------------------------------------------------------

bool LinesShareFlowISN(int aIndex, std::initializer_list<const MrgLines *> aArrays, bool aAnyMode)
{
    const std::vector<const MrgLines *> arrays(aArrays);
    for (std::size_t k = 0; k + 1 < arrays.size(); ++k) {
        const MrgLines &a = *arrays[k];
        const MrgLines &b = *arrays[k + 1];
        if (!exists(a, aIndex) || !exists(b, aIndex))
            continue;
        const int x = a[aIndex].FlowISN;
        const int y = b[aIndex].FlowISN;
        if (aAnyMode) {
            if (x == y && (x > 0 || y > 0))
                return true;
        } else if (x != y) {
            return false;
        }
    }
    return !aAnyMode;
}

void ForceLineAddedFromSide(int aSide, int aIndex, MrgLines &aLeft, MrgLines &aRight,
                            MrgLines &aBase, MrgLines &aResult, MrgPointers &aPointers)
{
    if (aSide != 1 || !exists(aBase, aIndex))
        return;
    TMrgCommon &base = aBase[aIndex];
    base.ChangeSide = csLeft;
    base.vMode = kAdded;
    base.vMode_toShow = kAdded;
    base.LeftSideCompare.vMode = kAdded;
    base.LeftSideCompare.vMode_To_Base = kAdded;
    base.RightSideCompare.vMode.clear();
    base.RightSideCompare.vMode_To_Base.clear();
    if (exists(aLeft, aIndex)) {
        aLeft[aIndex].vMode = kAdded;
        aLeft[aIndex].vMode_toShow = kAdded;
        TMrgCommon taken = aLeft[aIndex];
        taken.ChangeSide = csLeft;
        taken.TakeLine = tlLeft;
        taken.vMode = kAdded;
        taken.vMode_toShow = kAdded;
        taken.BlankLine = false;
        taken.LeftSideCompare = base.LeftSideCompare;
        taken.RightSideCompare = base.RightSideCompare;
        if (exists(aResult, aIndex))
            aResult[aIndex] = taken;
    }
    if (aIndex < static_cast<int>(aPointers.size())) {
        aPointers[aIndex].TakeLine = tlLeft;
        aPointers[aIndex].TakeLine_Force = true;
    }
    if (exists(aRight, aIndex)) {
        TMrgCommon &right = aRight[aIndex];
        right.vMode.clear();
        right.vMode_toShow.clear();
        right.ChangeSide = csNone;
        right.LineBGColor = 0;
        right.LeftSideCompare = TSideCompare {};
        right.RightSideCompare = TSideCompare {};
    }
}

void SetChangeSideOfLines(MrgLines &aLines, TChangeSide aSide)
{
    for (TMrgCommon &line : aLines)
        line.ChangeSide = aSide;
}

void SetTakeLineOfLines(MrgLines &aLines, TMrgTakeLine aTake)
{
    for (TMrgCommon &line : aLines)
        line.TakeLine = aTake;
}

void CopyLinesAsTaken(const MrgLines &aSource, MrgLines &aTarget, TChangeSide aSide,
                      TMrgTakeLine aTake)
{
    aTarget = aSource.clone();
    SetChangeSideOfLines(aTarget, aSide);
    SetTakeLineOfLines(aTarget, aTake);
    RenumberResultLines(aTarget);
}

bool IsChangedLine(const TMrgCommon &aLine, bool aAnyMark)
{
    if (aAnyMark)
        return !aLine.vMode.isEmpty();
    return aLine.vMode == kChanged || aLine.vMode == kAdded || aLine.vMode == kDeleted;
}

bool IsConflictLine(const TMrgCommon &aLine)
{
    return aLine.vMode == kConflict || aLine.ChangeSide == csBoth;
}

int CountChangedLines(const MrgLines &aLines)
{
    return static_cast<int>(std::count_if(
        aLines.begin(), aLines.end(), [](const TMrgCommon &l) { return IsChangedLine(l, false); }));
}

int CountConflictLines(const MrgLines &aLines)
{
    return static_cast<int>(std::count_if(aLines.begin(), aLines.end(), IsConflictLine));
}

bool SameDetailChangedOnBothSides(const MrgLines &aLeft, const MrgLines &aRight)
{
    const int rows = std::min(length(aLeft), length(aRight));
    for (int i = 0; i < rows; ++i) {
        const QString &l = aLeft[i].vMode;
        const QString &r = aRight[i].vMode;
        if ((l == kChanged && r == kChanged) || (l == kDeleted && r == kDeleted))
            return true;
    }
    return false;
}

bool SamePropertyChangedDifferently(const MrgLines &aLeft, const MrgLines &aRight)
{
    const int rows = std::min(length(aLeft), length(aRight));
    for (int i = 0; i < rows; ++i) {
        const TMrgCommon &l = aLeft[i];
        const TMrgCommon &r = aRight[i];
        if (l.vMode.isEmpty() || r.vMode.isEmpty())
            continue;
        if (l.DSProperty()->PropName == r.DSProperty()->PropName && !SameDSPropertyValue(l, r))
            return true;
    }
    return false;
}

BothAddedDifferences CompareBothAddedDataSource(int aRow, const foundation::MergeOptions &aOptions)
{
    BothAddedDifferences differs;
    const SectionArrays *dataSources = WorkingSet(sDataSources);
    if (!dataSources || !exists(dataSources->Left, aRow) || !exists(dataSources->Right, aRow))
        return differs;
    // Own copies: the comparison must not reach the working lines.
    const MrgLines left = dataSources->Left.clone();
    const MrgLines right = dataSources->Right.clone();
    const int leftID = left[aRow].DataSource_id;
    const int rightID = right[aRow].DataSource_id;

    // Properties by name, each version against the other: a property that one lacks or that
    // has another value or expression is a difference.
    MrgLines leftProps
        = left[aRow].BlankLine ? MrgLines {} : DataSourcePropertyLines(LeftProjectSlot, leftID);
    MrgLines rightProps
        = right[aRow].BlankLine ? MrgLines {} : DataSourcePropertyLines(RightProjectSlot, rightID);
    {
        MrgLines reference = leftProps.clone();
        MrgLines other = rightProps.clone();
        const bool rightDiffers = MarkDSPropertiesAgainstBase(other, reference, csRight);
        reference = rightProps.clone();
        other = leftProps.clone();
        const bool leftDiffers = MarkDSPropertiesAgainstBase(other, reference, csLeft);
        differs.Properties = rightDiffers || leftDiffers;
    }
    MrgLines branchLines;
    MrgLines referenceLines;
    differs.Columns
        = CompareDSColumnsForMerge(LeftProjectSlot, RightProjectSlot, aRow, right, left,
                                   branchLines, referenceLines, rightID, leftID, aOptions);
    differs.Indexes
        = CompareDSIndexesForMerge(LeftProjectSlot, RightProjectSlot, aRow, right, left,
                                   branchLines, referenceLines, rightID, leftID, aOptions);
    differs.ForeignKeys
        = CompareDSForeignKeysForMerge(LeftProjectSlot, RightProjectSlot, aRow, right, left,
                                       branchLines, referenceLines, rightID, leftID, aOptions);
    return differs;
}

bool MarkDeletedAndChangedTasks()
{
    std::vector<TMrgFullData> &store = mergeState().MergeStore;
    if (store.empty() || static_cast<int>(store[0].Sections.size()) <= sTasks)
        return false;
    TSectionData &tasks = store[0].Sections[sTasks];
    MrgLines base = tasks.DataBase;
    MrgLines result = tasks.DataResult;
    bool changed = false;
    for (int i = 0; i < length(base); ++i) {
        TMrgCommon &line = base[i];
        const bool rightDeleted = line.RightSideCompare.vMode == kDeleted;
        const bool leftDeleted = line.LeftSideCompare.vMode == kDeleted;
        if (!rightDeleted && !leftDeleted)
            continue;
        // The task's row counts a conflict when the branch that kept the task changed it: the
        // user decides it here, on the program's Tasks page.
        if (CountStoreChanges(i) < 1 && !TaskChangedByKeepingBranch(i))
            continue;
        line.vMode = kConflict;
        line.vMode_toShow = kConflict;
        line.ChangeSide = csBoth;
        // The other branch changed what this one deleted.
        TSideCompare &other = rightDeleted ? line.LeftSideCompare : line.RightSideCompare;
        other.vMode = kChanged;
        if (exists(result, i)) {
            TMrgCommon &res = result[i];
            (rightDeleted ? res.LeftSideCompare : res.RightSideCompare).vMode = kChanged;
            res.vMode = kConflict;
            res.vMode_toShow = kConflict;
            res.TakeLine = tlNone;
            res.ChangeSide = csBoth;
        }
        changed = true;
    }
    if (changed) {
        tasks.DataBase = base;
        tasks.DataResult = result;
    }
    return changed;
}

} // namespace merge
