/*
 * Runs the merge of one task row over line arrays kept in shared working sets, and answers
 * questions about a row from the shared task list. MergeTaskRowSections drives it: it levels the
 * task lines, stores the row, merges section after section, and then, for a row that is not added,
 * deleted or blank, merges the forms and the argument lists. Each step leaves its result as marks
 * on the lines ("C" changed, "CC" conflict, with ChangeSide for the branch), and later steps read
 * those marks, so the order of the calls matters. The forms share one group of detail sets, so
 * each form is stored before the next is merged.
 */
#include "merge/task_merge.h"

#include "compare/form_comparison.h"
#include "merge/forms_merge.h"
#include "merge/merge_lines.h"
#include "merge/merge_store.h"
#include "merge/result_lines.h"
#include "merge/section_table.h"
#include "merge/task_header_merge.h"
#include "model/project_store.h"

#include <algorithm>

namespace merge {

namespace {

using namespace records;

// Gives null for a row the list does not hold, and each caller then picks its own default. The
// pointer leads into the shared list itself, so it must not be kept across a change of that list's
// length.
const TMrgCommon *taskListLine(int aRow)
{
    const MrgLines &tasks = mergeState().TaskList;
    return exists(tasks, aRow) ? &tasks[aRow] : nullptr;
}

// A number read from a text: 0 when the text is not a decimal integer.
int decimalOrZero(const QString &aText)
{
    // An empty text, "12a" or a number too large for an int counts as 0. "-3" passes as -3, so a
    // caller looking for a real number has to test for more than 0.
    bool ok = false;
    const int value = aText.toInt(&ok, 10);
    return ok ? value : 0;
}

// Leaves ChangeSide as it is, unlike markLine. MarkBothAddedDataView relies on this: there the
// side is written on the Base line only.
void markChanged(TMrgCommon &aLine)
{
    aLine.vMode = QStringLiteral("C");
    aLine.vMode_toShow = aLine.vMode;
}

// "C" or "CC" with the side, on the line's mark and its shown mark.
void markLine(TMrgCommon &aLine, const QString &aMark, TChangeSide aSide)
{
    aLine.vMode = aMark;
    aLine.vMode_toShow = aMark;
    aLine.ChangeSide = aSide;
}

} // namespace

bool TaskExistsOnSide(int aRow, int aSide)
{
    if (aRow == 0)
        return true;
    const TMrgCommon *line = taskListLine(aRow);
    if (!line)
        return true;
    switch (aSide) {
    case 1:
        return !line->TaskSides()->Task_BlankLines_Left;
    case 2:
        return !line->TaskSides()->Task_BlankLines_Right;
    case 3:
        return !line->TaskSides()->Task_BlankLines_Base;
    // A side number outside 1 to 3 gets the same answer as a row beyond the list: present.
    default:
        return true;
    }
}

bool IsTaskAddedOrDeleted(int aRow)
{
    if (aRow == 0)
        return false;
    const TMrgCommon *line = taskListLine(aRow);
    if (!line)
        return false;
    // A blank filler counts here too, so MergeTaskRowSections leaves out the forms and arguments
    // of a blank row although it merges most of its sections.
    return line->vMode == QLatin1String("A") || line->vMode == QLatin1String("D")
        || line->BlankLine;
}

bool IsTaskListLineAdded(int aRow)
{
    const TMrgCommon *line = taskListLine(aRow);
    return line && line->vMode == QLatin1String("A");
}

bool IsTaskListLineDeleted(int aRow)
{
    const TMrgCommon *line = taskListLine(aRow);
    return line && line->vMode == QLatin1String("D");
}

int CountTaskRowBranchChanges(int aRow, TMrgSide aSide)
{
    int count = 0;
    for (TSection section : { sTaskProps, sDataView, sLogic, sExpressions, sEvents, sIODevices,
                              sDBTables, sSort, sSQL, sRange, sForms }) {
        // A line counts once whatever its mark is: three marked logic lines and one marked form
        // line give 4. The lines come from the store, so the count covers only what has been saved
        // for the row.
        for (const TMrgCommon &line : GetMrgTaskSectionData(aRow, 0, section, aSide))
            count += line.vMode.isEmpty() ? 0 : 1;
    }
    return count;
}

bool TaskChangedByKeepingBranch(int aRow)
{
    const TMrgCommon *line = taskListLine(aRow);
    if (!line || line->vMode != QLatin1String("D"))
        return false;
    const TMrgTaskSides &task = *line->TaskSides();
    if (task.Task_BlankLines_Left == task.Task_BlankLines_Right)
        return false; // deleted by both, or kept by both
    // A filler on the left means the source branch deleted the task, so the target is the keeper.
    // Since the two flags differ at this point, one flag is enough to tell.
    const bool sourceKept = !task.Task_BlankLines_Left;
    // One marked section line settles the question; the headers are compared only when the
    // sections show no change.
    if (CountTaskRowBranchChanges(aRow, sourceKept ? msLeft : msRight) > 0)
        return true;
    const pugi::xml_node kept = sourceKept ? task.TaskXMLNode_Left : task.TaskXMLNode_Right;
    // A risen counter alone is no work that deleting the task would lose.
    const TaskHeaderComparison header = CompareTaskHeaders(task.TaskXMLNode_Base, kept, {});
    // The comparison got a null target, which counts as the ancestor, so each difference found is
    // the keeper's and none can be a conflict. A risen "LastIsn" alone gives 1 > 1, false; with a
    // changed "FormType" beside it, 2 > 1 is true.
    return header.Changes > header.CounterChanges;
}

bool IsTaskListLineBlank(int aRow)
{
    const TMrgCommon *line = taskListLine(aRow);
    return line && line->BlankLine;
}

bool IsTaskTakenFromSide(int aRow, TMrgTakeLine aSide)
{
    const TMrgCommon *line = taskListLine(aRow);
    return line && line->TakeLine == aSide;
}

bool IsTaskOnOneSideOnly(int aRow)
{
    if (aRow == 0)
        return false;
    const TMrgCommon *line = taskListLine(aRow);
    if (!line)
        return false;
    const TMrgTaskSides &task = *line->TaskSides();
    // ISNs of 5, 0 and 0 give a sum of 2 and so true; 5, 5 and 0 give 1 and so false. A row with
    // all three at 0 gives 3 and is true as well.
    return int(task.Task_ISN_Left == 0) + int(task.Task_ISN_Right == 0)
        + int(task.Task_ISN_Base == 0)
        >= 2;
}

bool IsSectionEmpty(TSection aSection, const MrgLines &aLines)
{
    if (aLines.empty())
        return true;
    if (aSection == sDataView) {
        for (int i = 0; i < static_cast<int>(aLines.size()); ++i) {
            const TMrgCommon &line = aLines[i];
            if (line.BlankLine)
                continue;
            // Line 0 is the main source: it is there even in a task without one, and counts
            // only when it names a data source.
            if (i == 0 && decimalOrZero(line.DataView()->Columns.Column4) <= 0)
                continue;
            return false;
        }
        return true;
    }
    // In a section whose table row does not set EmptyWhenAllFillers, an array of nothing but
    // fillers counts as filled.
    return SectionRowOf(aSection).EmptyWhenAllFillers
        && std::all_of(aLines.begin(), aLines.end(),
                       [](const TMrgCommon &aLine) { return aLine.BlankLine; });
}

void NormalizeLineLevels(MrgLines &aLines)
{
    for (std::size_t i = 1; i < aLines.size(); ++i) {
        const int deepest = aLines[i - 1].Level + 1;
        if (aLines[i].Level > deepest)
            aLines[i].Level = deepest;
    }
}

void NormalizeTaskLineLevels(TMrgSide aSide)
{
    // Without a working set for the task tree there is nothing to level, and the call quietly does
    // nothing.
    SectionArrays *set = WorkingSet(sTasks);
    if (!set)
        return;
    switch (aSide) {
    case msLeft:
        NormalizeLineLevels(set->Left);
        break;
    case msRight:
        NormalizeLineLevels(set->Right);
        break;
    case msBase:
        NormalizeLineLevels(set->Base);
        break;
    case msResult:
        NormalizeLineLevels(set->Result);
        break;
    case msAll:
        for (MrgLines *lines : { &set->Left, &set->Right, &set->Base, &set->Result })
            NormalizeLineLevels(*lines);
        break;
    case msNone:
        break;
    }
}

int CountBlankLines(const MrgLines &aLines)
{
    return static_cast<int>(std::count_if(aLines.begin(), aLines.end(),
                                          [](const TMrgCommon &aLine) { return aLine.BlankLine; }));
}

void RemoveBlankMrgLines(MrgLines &aLines)
{
    // Removal moves the later lines up, so an index no longer points to the same row on the other
    // sides unless their arrays lose matching fillers too.
    aLines.rows().erase(std::remove_if(aLines.begin(), aLines.end(),
                                       [](const TMrgCommon &aLine) { return aLine.BlankLine; }),
                        aLines.rows().end());
}

void CollapseReplacedFormLines(MrgLines &aLeft, MrgLines &aRight, MrgLines &aBase)
{
    const auto replaced
        = [](const MrgLines &aLines) { return aLines.size() == 2 && CountBlankLines(aLines) == 1; };
    // It is all or nothing: the three arrays are tested before the first removal, because
    // collapsing just one of them would put its rows out of step with the others.
    if (!replaced(aLeft) || !replaced(aRight) || !replaced(aBase))
        return;
    // The filler may stand at either index. With Base as old form, filler and both branches as
    // filler, new form, each array ends with one line at index 0, and the replacement reads as a
    // change of one form.
    RemoveBlankMrgLines(aLeft);
    RemoveBlankMrgLines(aRight);
    RemoveBlankMrgLines(aBase);
    aLeft[0].vMode = QStringLiteral("C");
    aRight[0].vMode = QStringLiteral("C");
    aBase[0].vMode.clear();
}

void PadFormArrays(MrgLines &aLeft, MrgLines &aRight, MrgLines &aBase)
{
    // Sizes 1, 3 and 2 all become 3, so one form index then reaches a line in each array.
    const std::size_t n = std::max({ aLeft.size(), aRight.size(), aBase.size() });
    for (MrgLines *lines : { &aLeft, &aRight, &aBase }) {
        while (lines->size() < n) {
            TMrgCommon filler;
            filler.BlankLine = true;
            lines->rows().push_back(std::move(filler));
        }
    }
}

int CollectFormTableControlISNs()
{
    SectionArrays &forms = *WorkingSet(sForms);
    // Base sets the pace: a form line on a branch is read only when Base has a line, real or
    // filler, at the same index. A branch that is shorter than Base leaves its ISN in the control
    // as it was.
    for (int i = 0; i < static_cast<int>(forms.Base.size()); ++i) {
        TTableControl &control = forms.Base[i].Extras().edit().TableControl;
        control.BaseFlowISN = forms.Base[i].Form()->TableControlISN;
        if (exists(forms.Left, i))
            control.LeftFlowISN = forms.Left[i].Form()->TableControlISN;
        if (exists(forms.Right, i))
            control.RightFlowISN = forms.Right[i].Form()->TableControlISN;
        // An ISN above 0 on any one side is enough. The flag is only raised here, never lowered.
        if (control.BaseFlowISN > 0 || control.LeftFlowISN > 0 || control.RightFlowISN > 0)
            control.IsTableControl = true;
    }
    return static_cast<int>(forms.Base.size());
}

void SetResultMainProgram(MrgLines &aResult, int aProgramIndex)
{
    // An entry that is already set stays, so a second call with another index changes nothing once
    // the first has written a nonzero one.
    if (!aResult.empty() && aResult[0].Program_ID == 0)
        aResult[0].Program_ID = aProgramIndex;
}

bool BothBranchesAddedDataView(bool aRowAdded, const MrgLines &aLeft, const MrgLines &aRight,
                               const MrgLines &aBase)
{
    return !aRowAdded && IsSectionEmpty(sDataView, aBase) && !IsSectionEmpty(sDataView, aLeft)
        && !IsSectionEmpty(sDataView, aRight);
}

void MarkDataViewLineConflict(TSection aSection, int aRow, MrgLines &aBase, MrgLines &aRight,
                              MrgLines &aLeft)
{
    if (aSection != sDataView)
        return;
    // The conflict shows on the Base line only as csBoth and on the branch lines as "C"; no line
    // gets "CC" here. Sides that lack the row are passed over.
    if (exists(aBase, aRow))
        aBase[aRow].ChangeSide = csBoth;
    if (exists(aRight, aRow))
        markChanged(aRight[aRow]);
    if (exists(aLeft, aRow))
        markChanged(aLeft[aRow]);
}

void MarkBothAddedDataView(MrgLines &aLeft, MrgLines &aRight, MrgLines &aBase)
{
    const std::size_t n = std::max(aLeft.size(), aRight.size());
    // Base is lengthened but never cut. This also makes the writes to aBase[0] below valid: a
    // branch with a main source has at least one line, so Base then has one too.
    if (aBase.size() < n)
        aBase.rows().resize(n);

    const bool leftMain = !aLeft.empty() && aLeft[0].DataView()->TableISN >= 1;
    const bool rightMain = !aRight.empty() && aRight[0].DataView()->TableISN >= 1;
    if (leftMain && rightMain) {
        // Both branches name a main source. A "C" on either line means that the direct comparison
        // found them different, which makes a conflict; otherwise they agree, and marking the left
        // one alone is enough to take it.
        if (aLeft[0].vMode == QLatin1String("C") || aRight[0].vMode == QLatin1String("C")) {
            MarkDataViewLineConflict(sDataView, 0, aBase, aRight, aLeft);
        } else {
            aBase[0].ChangeSide = csLeft;
            markChanged(aLeft[0]);
        }
    } else if (leftMain) {
        aBase[0].ChangeSide = csLeft;
        markChanged(aLeft[0]);
    } else if (rightMain) {
        aBase[0].ChangeSide = csRight;
        markChanged(aRight[0]);
    }

    for (int i = 0; i < static_cast<int>(aBase.size()); ++i) {
        if (aBase[i].BlankLine && exists(aLeft, i) && exists(aRight, i) && aLeft[i].vMode.isEmpty()
            && aRight[i].vMode.isEmpty())
            MarkDataViewLineConflict(sDataView, i, aBase, aRight, aLeft);
    }
}

FormOutcome EvaluateFormOutcome(const MrgLines &aPropertyResult, const MrgLines &aItemResult,
                                const MrgLines &aItemBase)
{
    bool changed = false;
    // Does two things at once: it notes in changed that a mark was seen, and returns true at the
    // first "CC". Stopping early loses nothing, because a conflict outranks a change.
    const auto scan = [&changed](const MrgLines &aLines) {
        for (const TMrgCommon &line : aLines) {
            if (line.vMode.isEmpty())
                continue;
            changed = true;
            if (line.vMode == QLatin1String("CC"))
                return true;
        }
        return false;
    };
    if (scan(aPropertyResult) || scan(aItemResult))
        return FormOutcome::Conflict;
    // Result lines can be unmarked although a branch differs from the ancestor, so the comparisons
    // kept on the Base items count too. They can raise the outcome to Changed, never to Conflict.
    for (const TMrgCommon &line : aItemBase) {
        if (!line.LeftSideCompare.vMode.isEmpty() || !line.RightSideCompare.vMode.isEmpty())
            changed = true;
    }
    return changed ? FormOutcome::Changed : FormOutcome::Unchanged;
}

void MarkFormLineOutcome(FormOutcome aOutcome, int aIndex, MrgLines &aLeft, MrgLines &aRight,
                         MrgLines &aBase, MrgLines &aResult)
{
    // A form the section merge took for a conflict, whose details merged cleanly, is no
    // conflict: the details decide.
    if (exists(aBase, aIndex) && aBase[aIndex].vMode == QLatin1String("CC")
        && aOutcome != FormOutcome::Conflict) {
        // Must come before the return for Unchanged, or a form whose details turned out equal
        // would keep its "CC" in Base. It also resets the side, so a form that proves Changed gets
        // csLeft in Base below.
        aBase[aIndex].vMode.clear();
        aBase[aIndex].vMode_toShow.clear();
        aBase[aIndex].ChangeSide = csNone;
    }
    if (aOutcome == FormOutcome::Unchanged)
        return;
    const bool conflict = aOutcome == FormOutcome::Conflict;
    for (MrgLines *lines : { &aBase, &aResult }) {
        if (!exists(*lines, aIndex))
            continue;
        TMrgCommon &line = (*lines)[aIndex];
        if (conflict) {
            markLine(line, QStringLiteral("CC"), csBoth);
        } else {
            // A plain change needs one branch as its side: csRight stays csRight, while csNone and
            // csBoth fall back to csLeft. Base and Result are decided separately, each from its
            // own line.
            const TChangeSide side
                = line.ChangeSide == csNone || line.ChangeSide == csBoth ? csLeft : line.ChangeSide;
            markLine(line, QStringLiteral("C"), side);
        }
    }
    // A branch line gets "C" even in a conflict, and its side names the opposite branch. The
    // frameset case in mergeFormsOfRow uses the same crossed pairing.
    if (exists(aLeft, aIndex))
        markLine(aLeft[aIndex], QStringLiteral("C"), csRight);
    if (exists(aRight, aIndex))
        markLine(aRight[aIndex], QStringLiteral("C"), csLeft);
}

namespace {

// The properties and tags of form line aIndex compared against the ancestor's form on each
// branch; a task the ancestor lacks compares the branch's form with itself (no marks).
FormDetailComparison compareFormDetails(const TaskSectionsContext &aContext, int aRow, int aIndex)
{
    return CompareFormDetails(aContext.Options, aRow, aIndex);
}

TaskFormRequest formRequest(const TaskSectionsContext &aContext, int aRow, int aIndex)
{
    const SectionArrays &forms = *WorkingSet(sForms);
    const auto side = [aIndex](const TaskSideIds &aIds, const MrgLines &aLines) {
        TaskFormRequest::Side s;
        s.Program = aIds.Program;
        s.TaskID = aIds.TaskID;
        // A side without this form line reports a Display_ID of 0.
        s.DisplayID = exists(aLines, aIndex) ? aLines[aIndex].Form()->Display_ID : 0;
        s.Missing = IsMrgBlankLine(aLines, aIndex);
        return s;
    };
    TaskFormRequest request;
    request.Left = side(aContext.Left, forms.Left);
    request.Right = side(aContext.Right, forms.Right);
    request.Base = side(aContext.Base, forms.Base);
    request.Row = aRow;
    request.FormIndex = aIndex;
    return request;
}

void mergeFormsOfRow(const TaskSectionsContext &aContext, int aRow)
{
    SectionArrays &forms = *WorkingSet(sForms);
    for (int i = 0; i < static_cast<int>(forms.Base.size()); ++i) {
        TaskFormRequest request = formRequest(aContext, aRow, i);
        request.Details = compareFormDetails(aContext, aRow, i);
        aContext.MergeForm(request);
        // Read only after the merge callback, which fills these sets for the current form; before
        // it they would still hold the details of the form before.
        const SectionArrays &props = *WorkingSet(sFormProperties);
        const SectionArrays &items = *WorkingSet(sFormItems);
        const FormOutcome outcome = EvaluateFormOutcome(props.Result, items.Result, items.Base);
        // With this option a frameset form that both branches changed becomes one conflict as a
        // whole, whatever outcome its details gave.
        if (aContext.Config.FrameFormsMergeSingleSide && IsFramesetFormChangedOnBothSides(i)) {
            if (exists(forms.Base, i))
                MarkMrgLineConflict(forms.Base[i]);
            if (exists(forms.Result, i))
                MarkMrgLineConflict(forms.Result[i]);
            if (exists(forms.Left, i))
                MarkMrgLineChanged(forms.Left[i], csRight);
            if (exists(forms.Right, i))
                MarkMrgLineChanged(forms.Right[i], csLeft);
            for (TSection detail : { sFormProperties, sFormItems, sFormTags }) {
                SectionArrays &set = *WorkingSet(detail);
                // Has to run before the first property lines are marked as the conflict; in the
                // other order it would work on those fresh marks as well.
                DowngradeConflictMarks({ &set.Left, &set.Right, &set.Base, &set.Result });
            }
            SectionArrays &p = *WorkingSet(sFormProperties);
            MarkFirstLinesConflict(p.Left, p.Right, p.Base, p.Result);
        } else {
            MarkFormLineOutcome(outcome, i, forms.Left, forms.Right, forms.Base, forms.Result);
        }
        SaveFormDetailsToStore(aRow, i + 1);
    }
}

void mergeArgumentsOf(const TaskSectionsContext &aContext, int aRow, TSection aOwner,
                      bool aEmptyFirst)
{
    // A copy, not a reference: the owner lines handed to each argument merge stay those of the
    // start, even if a merge below changes the working set.
    const SectionArrays owners = *WorkingSet(aOwner);
    SectionArrays &args = *WorkingSet(sArguments);
    for (int i = 0; i < static_cast<int>(owners.Base.size()); ++i) {
        if (aEmptyFirst)
            args = SectionArrays();
        MergeOperationArguments(aContext.BuildArguments, aOwner, owners.Left, owners.Right,
                                owners.Base, i);
        if (args.Base.empty())
            continue;
        // The section merge works on stored arrays, so the lists just built must be in the store
        // before it runs. The second save, after it, keeps the merged lines.
        SaveArgumentLineToStore(aRow, i, aOwner);
        MergeSection(aContext.Section, aRow, sArguments, false, aOwner, i);
        SaveArgumentLineToStore(aRow, i, aOwner);
    }
}

} // namespace

void MergeTaskRowSections(const TaskSectionsContext &aContext, int aRow)
{
    // Comes before the row is stored, so that the store receives the corrected levels.
    NormalizeTaskLineLevels(msAll);
    // The section merges below work on the stored arrays and hand them back to the working sets:
    // the store keeps the arrays just built instead of copies of them.
    KeepTaskRowInStore(aRow);
    // A task that a branch added is taken whole, without section merges.
    if (IsTaskListLineAdded(aRow))
        return;

    const bool blankRow = IsTaskListLineBlank(aRow);
    // Sections merge by position only when asked. The data view asks for it when both branches
    // added one, since its rows were then marked against each other index by index.
    const auto merge = [&](TSection aSection, bool aPositional = false) {
        MergeSection(aContext.Section, aRow, aSection, aPositional, sNA, 0);
    };
    merge(sTaskProps);
    merge(sDataView, aContext.BothAddedDataView);
    if (!blankRow)
        merge(sLogic);
    merge(sExpressions);
    merge(sEvents);
    merge(sIODevices);
    if (aContext.DBTablesSectionEnabled)
        merge(sDBTables);
    merge(sSort);
    merge(sSQL);
    merge(sRange);
    merge(sForms);
    // Placed ahead of the return below, so deleted and blank rows get their table-control ISNs as
    // well.
    CollectFormTableControlISNs();

    // Added rows have already left above, so this stops the deleted and the blank ones, whose
    // sections are merged but whose forms and arguments are not.
    if (IsTaskAddedOrDeleted(aRow))
        return;
    // An empty std::function throws when called, so the callback is tested once here for all the
    // forms of the row.
    if (aContext.MergeForm)
        mergeFormsOfRow(aContext, aRow);
    if (aContext.BuildArguments) {
        // The event loop does not empty the arrays first: MergeOperationArguments replaces
        // the three side arrays and the section driver rebuilds Result and pointers.
        mergeArgumentsOf(aContext, aRow, sLogic, true);
        mergeArgumentsOf(aContext, aRow, sEvents, false);
    }
    // Before the row is kept: the kept row then holds no copies of the ancestor's lines.
    if (!aContext.KeepsSideLinesForPanes)
        LetGoOfUnchangedSideLines();
}

bool IsSectionUnchanged(const MrgLines &aLeft, const MrgLines &aRight, const MrgLines &aBase,
                        const MrgLines &aResult, const MrgPointers &aPointers)
{
    // Equal length comes first: an added or missing line alone shows a change, and the sides could
    // not stand in for each other row by row.
    if (aLeft.size() != aBase.size() || aRight.size() != aBase.size())
        return false;
    const auto plain = [](const TMrgCommon &aLine) {
        return aLine.vMode.isEmpty() && aLine.LeftSideMode.isEmpty()
            && aLine.RightSideMode.isEmpty() && aLine.ChangeSide == csNone && !aLine.BlankLine
            && !aLine.ParentBlankLine && !aLine.Conflict && !aLine.ResolvedConflict
            && !aLine.ConnectedLine && !aLine.ConnectedConflict && !aLine.SubConnectedConflict;
    };
    const auto takesBranch = [](TMrgTakeLine aTake) { return aTake == tlLeft || aTake == tlRight; };
    for (const MrgLines *side : { &aLeft, &aRight })
        if (!std::all_of(side->begin(), side->end(), plain))
            return false;
    // Base lines must pass more than the branch lines: a take from a branch or a comparison mark
    // can sit on a Base line that otherwise looks plain.
    for (const TMrgCommon &line : aBase) {
        if (!plain(line) || takesBranch(line.TakeLine) || !line.LeftSideCompare.vMode.isEmpty()
            || !line.RightSideCompare.vMode.isEmpty())
            return false;
    }
    for (const TMrgCommon &line : aResult) {
        if (line.BlankLine || takesBranch(line.TakeLine))
            return false;
    }
    // A pointer can carry a take of its own, so unmarked lines alone do not prove that nothing
    // comes from a branch.
    return std::none_of(aPointers.begin(), aPointers.end(), [&](const TMrgPointer &aPointer) {
        return takesBranch(aPointer.TakeLine);
    });
}

void LetGoOfUnchangedSideLines()
{
    for (TSection section : { sTaskProps, sDataView, sLogic, sExpressions, sEvents, sIODevices,
                              sDBTables, sSort, sSQL, sRange }) {
        SectionArrays &set = *WorkingSet(section);
        // An empty Base has no lines to share, and a branch with lines beside it would fail the
        // length test anyway.
        if (set.Base.empty()
            || !IsSectionUnchanged(set.Left, set.Right, set.Base, set.Result, set.Pointers))
            continue;
        // Shared, not emptied: every reader still finds a line, and the same marks, at each row.
        set.Left = set.Base.share();
        set.Right = set.Base.share();
    }
}

} // namespace merge
