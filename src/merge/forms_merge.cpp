// One form merged in three passes (properties, controls, tags) into the forms working sets.

#include "merge/forms_merge.h"

#include "compare/form_comparison.h"
#include "merge/merge_line_conversion.h"
#include "merge/merge_line_texts.h"
#include "merge/merge_lines.h"
#include "merge/merge_store.h"
#include "merge/result_lines.h"
#include "merge/section_table.h"
#include "merge/three_way_alignment.h"
#include "model/project_store.h"
#include "model/sides.h"

#include <QHash>

namespace merge {

namespace {

using namespace records;

// Marks written to a line's vMode. An empty vMode is also tested for below and stands for an
// unmarked line.
const QString kAdded = QStringLiteral("A");
const QString kChanged = QStringLiteral("C");
const QString kDeleted = QStringLiteral("D");
const QString kConflict = QStringLiteral("CC");

// Looks up the task row in the shared merge state. The pointer refers into TaskList itself, so it
// must not be kept across a change of that list; a row outside the list gives nullptr.
const TMrgCommon *taskListLine(int aRow)
{
    const MrgLines &tasks = mergeState().TaskList;
    return exists(tasks, aRow) ? &tasks[aRow] : nullptr;
}

void markLine(TMrgCommon &aLine, const QString &aMark, TChangeSide aSide)
{
    aLine.vMode = aMark;
    aLine.ChangeSide = aSide;
}

// The first line of each property name.
QHash<QString, int> indexByName(const MrgLines &aLines)
{
    // Walking from the last line to the first lets the earliest duplicate win, because
    // QHash::insert replaces an existing entry. For names W, H, W the entries are written as W=2,
    // H=1, W=0, so W ends at 0. The positions hold only while no line is inserted or removed ahead
    // of them.
    QHash<QString, int> index;
    for (int i = length(aLines) - 1; i >= 0; --i)
        index.insert(aLines[i].FormProperty()->PropName, i);
    return index;
}

bool sameValue(const TMrgCommon &aA, const TMrgCommon &aB)
{
    // The expression counts as part of the value: two properties with the same literal value but
    // different expressions are a change.
    return aA.FormProperty()->PropValue == aB.FormProperty()->PropValue
        && aA.FormProperty()->Expression == aB.FormProperty()->Expression;
}

// Form row i of a side: -1 for a filler or a missing row, else the form's position in the
// side's loaded forms.
int formIndexOf(const MrgLines &aForms, int aRow)
{
    if (!exists(aForms, aRow) || aForms[aRow].BlankLine)
        return -1;
    return aForms[aRow].IndexToData;
}

// The properties and tags of one form on each of two sides (-1: no form), compared with each
// other when aCompare: the first side's lists and the second's.
struct FormDetailPair
{
    FormDetailLists First;
    FormDetailLists Second;
};

// Loads the lists of both forms first and compares them only on request. Without aCompare the
// lists come back exactly as loaded, with no comparison applied to them.
FormDetailPair formDetailsOf(const model::SideRef &aFirst, int aFirstForm,
                             const model::SideRef &aSecond, int aSecondForm, bool aCompare,
                             const foundation::MergeOptions &aOptions)
{
    FormDetailPair pair;
    pair.First = { compare::FillFormProperties(aFirst, aFirstForm),
                   compare::FillFormTags(aFirst, aFirstForm) };
    pair.Second = { compare::FillFormProperties(aSecond, aSecondForm),
                    compare::FillFormTags(aSecond, aSecondForm) };
    if (!aCompare)
        return pair;
    compare::ComparedRows<records::TFormProperty> properties = compare::CompareFormProperties(
        std::move(pair.First.Properties), std::move(pair.Second.Properties), aOptions);
    // The tag item test is handed no side's rows, so that tags of the same name and name
    // expression are taken as equal items: the merge has always compared them so, and its
    // outcomes must not move with this handle.
    compare::ComparedRows<records::TCompareTag> tags
        = compare::CompareFormTags(std::move(pair.First.Tags), std::move(pair.Second.Tags),
                                   aOptions, compare::SectionFormItemTests(aOptions, {}).tags);
    // The lists were moved into the comparisons above, so the pair has to be refilled from the
    // compared rows before it is returned.
    pair.First = { std::move(properties.left), std::move(tags.left) };
    pair.Second = { std::move(properties.right), std::move(tags.right) };
    return pair;
}

// The controls of one side's form: painted by the screens when they are there, else listed
// from the loaded data. A painter that fails costs the picture, never the controls: a side
// whose controls went missing would read as a side that deleted them.
MrgLines formItemsOf(const FormScreenHooks &aScreens, TMrgSide aPane, int aSlot, int aProgram,
                     int aTask, int aDisplayID)
{
    records::TFormItems painted;
    // Set only after the painter has returned normally, so a painter that throws halfway does not
    // count as having listed the controls.
    bool listed = false;
    if (aScreens.RenderFormPreview) {
        try {
            aScreens.RenderFormPreview(aPane, aSlot, aProgram, aTask, aDisplayID, painted);
            listed = true;
        } catch (...) {
            listed = false;
        }
    }
    // The assignment replaces the whole list, so controls collected by a painter before it failed
    // are not mixed with the ones read from the data.
    if (!listed)
        painted = ListFormControls(aSlot, aProgram, aTask, aDisplayID);
    return ConvertFormItemsToMrgLines(painted);
}

void repaintPreview(const FormScreenHooks &aScreens, TMrgSide aPane, int aSlot, int aProgram,
                    int aTask, int aDisplayID)
{
    if (!aScreens.RenderFormPreview)
        return;
    // The hook needs a list to fill, but the controls were already taken when the items were
    // merged, so this one is dropped.
    records::TFormItems painted;
    try {
        aScreens.RenderFormPreview(aPane, aSlot, aProgram, aTask, aDisplayID, painted);
    } catch (...) {
        // A preview that cannot be painted is left out; the merge does not depend on it.
    }
}

// Filters, marks and merges the property lists, then publishes them in the sFormProperties working
// set. The local arrays are complete before the set is touched.
void mergeFormProperties(const FormsMergeContext &aContext, const FormDetailComparison &aDetails)
{
    MrgLines base = ConvertFormPropertiesToMrgLines(aDetails.Ancestor.Properties);
    MrgLines left = ConvertFormPropertiesToMrgLines(aDetails.Source.Properties);
    MrgLines right = ConvertFormPropertiesToMrgLines(aDetails.Target.Properties);
    // Filtering has to come before marking: marking builds name-to-position indexes, which a later
    // removal would shift, and a property that is not merged would otherwise be marked as a
    // change.
    FilterFormProperties(left);
    FilterFormProperties(right);
    FilterFormProperties(base);
    MarkFormPropertiesChanges(left, right, base);

    SectionArrays &set = *WorkingSet(sFormProperties);
    set.Left = left;
    set.Right = right;
    set.Base = base;
    set.Result = BuildMergedFormPropertyResult(left, right, base);
    // The hook takes no arguments, so the arrays must already be in the working set when it runs.
    // The pointers are built afterwards from set.Result, not from the local arrays, so that they
    // follow whatever order the hook leaves.
    if (aContext.Screens.SortFormDetailLinesByChange)
        aContext.Screens.SortFormDetailLinesByChange();
    set.Pointers = BuildTakeLinePointers(set.Result);
}

// Collects the controls of each side that has the form, compares them with the base and stores
// aligned arrays. A missing side stays an empty array, which the comparison and the alignment
// receive like any other.
void mergeFormItems(const FormsMergeContext &aContext, const FormMergeArgs &aArgs)
{
    const FormScreenHooks &screens = aContext.Screens;
    // A silent merge still goes through the painter when there is one, since the painter also
    // lists the controls, but it is given msNone instead of a real pane.
    const auto pane = [&aArgs](TMrgSide aSide) { return aArgs.Silent ? msNone : aSide; };
    MrgLines left, right, base;
    if (!aArgs.LeftMissing)
        left = formItemsOf(screens, pane(msLeft), LeftSideSlot, aArgs.LeftProgramId,
                           aArgs.LeftTaskId, aArgs.LeftDisplayId);
    if (!aArgs.BaseMissing)
        base = formItemsOf(screens, pane(msBase), BaseSideSlot, aArgs.BaseProgramId,
                           aArgs.BaseTaskId, aArgs.BaseDisplayId);
    // The right side is also tested against the task list: its controls are read only when the
    // form is present and the task exists on side 2.
    if (!aArgs.RightMissing && TaskExistsOnSide(aArgs.TaskRow, 2))
        right = formItemsOf(screens, pane(msRight), RightSideSlot, aArgs.RightProgramId,
                            aArgs.RightTaskId, aArgs.RightDisplayId);

    // Has to happen before the comparison, so that the comparison and the alignment both see a
    // table in its single-line form.
    if (aContext.Config.TableIsSingleControl)
        MergeTableControlAsSingleLine(left, right, base);

    if (!IsTaskOnOneSideOnly(aArgs.TaskRow)) {
        CompareFormItemsWithBase(left, right, base, aContext.Config);
    } else {
        // The one side that has the task stands for all three: nothing is marked.
        switch (GetTaskSingleSide(aArgs.TaskRow)) {
        // The cases follow GetTaskSingleSide: 1 is left, 2 is right, 3 is base. Clones are used
        // because the calls that follow take the three arrays separately, and each is stored as
        // its own side.
        case 1:
            right = left.clone();
            base = left.clone();
            break;
        case 2:
            left = right.clone();
            base = right.clone();
            break;
        case 3:
            left = base.clone();
            right = base.clone();
            break;
        // Zero means that no single side was found; the arrays go on as they were collected.
        default:
            break;
        }
    }
    // Later steps pair rows by position: MarkFormItemPropertyConflicts reads row i of Left, Right
    // and Result as the same control. The alignment therefore has to precede the building of the
    // result.
    AlignFormItemArrays(left, right, base);
    ShareEqualRowParts(left, right, base);

    SectionArrays &set = *WorkingSet(sFormItems);
    set.Left = left;
    set.Right = right;
    set.Base = base;
    set.Result = BuildFormItemsResultLines(left, right, base);
    // Item pointers hold the line's own position in Result, unlike the property pointers, which
    // hold IndexToData.
    set.Pointers = BuildLinePointers(set.Result);
}

// Merges the tags by aligning first and marking second, then builds the result from the marked
// arrays. The arguments carry no form ids, because everything needed is already in the compared
// lists.
void mergeFormTags(const FormDetailComparison &aDetails)
{
    MrgLines base = ConvertFormTagsToMrgLines(aDetails.Ancestor.Tags);
    MrgLines left = ConvertFormTagsToMrgLines(aDetails.Source.Tags);
    MrgLines right = ConvertFormTagsToMrgLines(aDetails.Target.Tags);
    // Only the ancestor's list loses its blank lines here; the two branch lists enter the
    // alignment as they were converted.
    RemoveBlankMrgLines(base);
    AlignThreeSides(left, right, base, false, sFormTags);
    MarkConflicts(left, right, base, sFormTags);

    SectionArrays &set = *WorkingSet(sFormTags);
    set.Left = left;
    set.Right = right;
    set.Base = base;
    set.Result = BuildResultLinesBySideCompare(left, right, base, sFormTags);
    MrgPointers pointers;
    BuildResultPointers(set.Result, pointers);
    set.Pointers = pointers;
}

// The part of the merge left out when Silent is set. It reads and marks the sFormItems working
// set, so mergeFormItems must have run for the same form before it.
void showMergedForm(const FormsMergeContext &aContext, const FormMergeArgs &aArgs)
{
    const FormScreenHooks &screens = aContext.Screens;
    // Both the hook and the window are optional. Without either, the painting is skipped, but the
    // marking and number resolving at the end still run.
    if (screens.FormDetailsWindowExists && screens.FormDetailsWindowExists()) {
        if (!aArgs.LeftMissing)
            repaintPreview(screens, msLeft, LeftSideSlot, aArgs.LeftProgramId, aArgs.LeftTaskId,
                           aArgs.LeftDisplayId);
        if (!aArgs.BaseMissing)
            repaintPreview(screens, msBase, BaseSideSlot, aArgs.BaseProgramId, aArgs.BaseTaskId,
                           aArgs.BaseDisplayId);
        if (!aArgs.RightMissing)
            repaintPreview(screens, msRight, RightSideSlot, aArgs.RightProgramId, aArgs.RightTaskId,
                           aArgs.RightDisplayId);
        if (screens.RenderMergedFormPreview) {
            // The merged preview is identified by the first side that has the form, in the order
            // base, left, right. With the base missing and the left present, the left ids are
            // used; with all three missing the ids stay 0.
            int program = 0, task = 0, display = 0;
            if (!aArgs.BaseMissing) {
                program = aArgs.BaseProgramId;
                task = aArgs.BaseTaskId;
                display = aArgs.BaseDisplayId;
            } else if (!aArgs.LeftMissing) {
                program = aArgs.LeftProgramId;
                task = aArgs.LeftTaskId;
                display = aArgs.LeftDisplayId;
            } else if (!aArgs.RightMissing) {
                program = aArgs.RightProgramId;
                task = aArgs.RightTaskId;
                display = aArgs.RightDisplayId;
            }
            try {
                screens.RenderMergedFormPreview(BaseSideSlot, program, task, display);
            } catch (...) {
                // As for the side previews: the picture is lost, the merge is not.
            }
        }
    }
    // Conflict marks are set while the property values are still as the merge left them, before
    // the program numbers are resolved.
    MarkFormItemPropertyConflicts();
    ResolveFormItemProgramNumbers(msLeft, LeftSideSlot);
    ResolveFormItemProgramNumbers(msRight, RightSideSlot);
    ResolveFormItemProgramNumbers(msBase, BaseSideSlot);
    // The result has no slot of its own here and is resolved with the base side's slot.
    ResolveFormItemProgramNumbers(msResult, BaseSideSlot);
}

} // namespace

// Reads the three ids of each side from the same row of three aligned form arrays. The row index
// must therefore mean the same form in all of them.
FormMergeArgs FormMergeArgsOfRow(const MrgLines &aLeft, const MrgLines &aRight,
                                 const MrgLines &aBase, int aTaskRow, int aFormRow, bool aSilent)
{
    FormMergeArgs args;
    args.Silent = aSilent;
    args.TaskRow = aTaskRow;
    args.FormRow = aFormRow;
    const auto side = [aFormRow](const MrgLines &aLines, int &aProgram, int &aTask, int &aDisplay,
                                 bool &aMissing) {
        // A filler line counts as missing, but its ids are still copied below. Only a row outside
        // the array leaves the ids at the defaults of FormMergeArgs, so callers have to test the
        // missing flag and not the ids.
        aMissing = !exists(aLines, aFormRow) || aLines[aFormRow].BlankLine;
        if (!exists(aLines, aFormRow))
            return;
        const TMrgCommon &line = aLines[aFormRow];
        aProgram = line.Program_ID;
        aTask = line.Task_ID;
        aDisplay = line.Form()->Display_ID;
    };
    side(aLeft, args.LeftProgramId, args.LeftTaskId, args.LeftDisplayId, args.LeftMissing);
    side(aRight, args.RightProgramId, args.RightTaskId, args.RightDisplayId, args.RightMissing);
    side(aBase, args.BaseProgramId, args.BaseTaskId, args.BaseDisplayId, args.BaseMissing);
    return args;
}

// Runs the three passes and leaves their outcome in the shared working sets, where the next form's
// merge replaces it. A caller that needs the result must take it from there before merging another
// form.
void MergeTaskForms(const FormsMergeContext &aContext, const FormMergeArgs &aArgs,
                    const FormDetailComparison &aDetails)
{
    mergeFormProperties(aContext, aDetails);
    mergeFormItems(aContext, aArgs);
    mergeFormTags(aDetails);
    if (!aArgs.Silent)
        showMergedForm(aContext, aArgs);
    // Done last, because showMergedForm can still change vMode on the item lines or their
    // properties.
    SectionArrays &items = *WorkingSet(sFormItems);
    SyncVModeToShowArrays({ &items.Left, &items.Base, &items.Right, &items.Result });
}

// Compares each branch's properties and tags with the ancestor's. It needs the sForms working set
// to hold the forms of task row aRow, since the form positions are looked up there by aFormIndex.
FormDetailComparison CompareFormDetails(const foundation::MergeOptions &aOptions, int aRow,
                                        int aFormIndex)
{
    const SectionArrays &forms = *WorkingSet(sForms);
    const int lx = formIndexOf(forms.Left, aFormIndex);
    const int rx = formIndexOf(forms.Right, aFormIndex);
    const int bx = formIndexOf(forms.Base, aFormIndex);
    const model::Sides sides = model::MergeInputSides();
    const model::SideRef &source = sides.source();
    const model::SideRef &target = sides.target();
    const model::SideRef &ancestor = sides.ancestor();
    // Row 0 is never treated as lacking an ancestor, whatever the task list says; only rows above
    // 0 are tested.
    const bool noAncestor = aRow > 0 && !TaskExistsOnSide(aRow, 3);
    FormDetailComparison details;

    const bool sourceCompared = TaskExistsOnSide(aRow, 1);
    // Without an ancestor the source is paired with itself, so both lists handed to the comparison
    // are the same. Only the second list is kept; the ancestor's list comes from the target's
    // comparison further down.
    details.Source = noAncestor
        ? formDetailsOf(source, lx, source, lx, sourceCompared, aOptions).Second
        : formDetailsOf(ancestor, bx, source, lx, sourceCompared, aOptions).Second;

    // When the target does not have the task, this is false and the pair comes back uncompared.
    const bool targetCompared = TaskExistsOnSide(aRow, 2);
    FormDetailPair againstTarget;
    if (noAncestor)
        againstTarget = formDetailsOf(target, rx, target, rx, targetCompared, aOptions);
    else if (aRow == 0 || TaskExistsOnSide(aRow, 2))
        againstTarget = formDetailsOf(ancestor, bx, target, rx, targetCompared, aOptions);
    else
        againstTarget = formDetailsOf(ancestor, bx, ancestor, rx, targetCompared, aOptions);
    details.Target = std::move(againstTarget.Second);
    // The ancestor's lists are the ones compared with the target, not with the source. When the
    // task has no ancestor, they are the target's own lists, because the target was paired with
    // itself.
    details.Ancestor = std::move(againstTarget.First);
    return details;
}

// Works on the forms already in the sForms working set, which both the comparison and the argument
// lookup read with the same aFormIndex.
void MergeFormOfRow(const FormsMergeContext &aContext, int aRow, int aFormIndex, bool aSilent)
{
    const FormDetailComparison details = CompareFormDetails(aContext.Options, aRow, aFormIndex);
    const SectionArrays &forms = *WorkingSet(sForms);
    MergeTaskForms(
        aContext,
        FormMergeArgsOfRow(forms.Left, forms.Right, forms.Base, aRow, aFormIndex, aSilent),
        details);
}

void MergeStoredFormOfRow(const FormsMergeContext &aContext, int aRow, int aFormIndex, bool aSilent)
{
    // Fetches the stored forms of the task row and puts copies into the sForms working set,
    // because MergeFormOfRow finds its form there. Whatever that set held before is replaced and
    // is not restored afterwards.
    const SectionArrays stored = FetchMrgSectionArrays(sForms, sNA, 0, 0, aRow);
    SectionArrays &forms = *WorkingSet(sForms);
    forms.Left = CopyMrgCommonArray(stored.Left);
    forms.Right = CopyMrgCommonArray(stored.Right);
    forms.Base = CopyMrgCommonArray(stored.Base);
    forms.Result = CopyMrgCommonArray(stored.Result);
    forms.Pointers = CopyMrgPointerArray(stored.Pointers);
    MergeFormOfRow(aContext, aRow, aFormIndex, aSilent);
}

// Here the missing flags are taken from the request as given, whereas FormMergeArgsOfRow derives
// them from the form lines.
FormMergeArgs FormMergeArgsOf(const TaskFormRequest &aForm, bool aSilent)
{
    FormMergeArgs args;
    args.Silent = aSilent;
    args.LeftProgramId = aForm.Left.Program;
    args.LeftTaskId = aForm.Left.TaskID;
    args.LeftDisplayId = aForm.Left.DisplayID;
    args.LeftMissing = aForm.Left.Missing;
    args.RightProgramId = aForm.Right.Program;
    args.RightTaskId = aForm.Right.TaskID;
    args.RightDisplayId = aForm.Right.DisplayID;
    args.RightMissing = aForm.Right.Missing;
    args.BaseProgramId = aForm.Base.Program;
    args.BaseTaskId = aForm.Base.TaskID;
    args.BaseDisplayId = aForm.Base.DisplayID;
    args.BaseMissing = aForm.Base.Missing;
    args.TaskRow = aForm.Row;
    args.FormRow = aForm.FormIndex;
    return args;
}

// Returns a merger that owns its context, moved into the closure, so it can outlive the caller's
// variable. It always merges silently and uses the details carried by the request instead of
// calling CompareFormDetails.
TaskFormMerger MakeTaskFormMerger(FormsMergeContext aContext)
{
    return [context = std::move(aContext)](const TaskFormRequest &aForm) {
        MergeTaskForms(context, FormMergeArgsOf(aForm, true), aForm.Details);
    };
}

// ---- form properties ---------------------------------------------------------------------------

bool IsMergedFormProperty(const TMrgCommon &aLine)
{
    // The blank test comes first, so a filler is rejected without its property being examined.
    return !aLine.BlankLine && IsMeaningfulFormProperty(aLine);
}

void FilterFormProperties(MrgLines &aLines)
{
    // remove_if keeps the order of the remaining lines, and erase then cuts off the leftover tail.
    auto &rows = aLines.rows();
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [](const TMrgCommon &aLine) { return !IsMergedFormProperty(aLine); }),
               rows.end());
}

// Marks all three arrays in place and appends to aBase each property that only a branch has.
// Afterwards aBase has a line for every property name found on any side. The arrays must be
// distinct objects, since aBase grows while a branch is being walked.
void MarkFormPropertiesChanges(MrgLines &aLeft, MrgLines &aRight, MrgLines &aBase)
{
    // Base lines from here on are the ancestor's; lines appended below are branch additions.
    const int ancestorLines = length(aBase);
    // Not const, unlike the other two: it gains an entry for each line appended to aBase. The
    // branch arrays keep their length, so their indexes stay valid to the end.
    QHash<QString, int> base = indexByName(aBase);
    const QHash<QString, int> left = indexByName(aLeft);
    const QHash<QString, int> right = indexByName(aRight);

    // 1, 2: each branch against the ancestor.
    const auto markBranch
        = [&](MrgLines &aSide, TChangeSide aSideOfChange, const QString &aChangedMark) {
              for (TMrgCommon &line : aSide) {
                  const QString &name = line.FormProperty()->PropName;
                  const int b = base.value(name, -1);
                  if (b < 0) {
                      line.vMode = kAdded;
                      // The base gets a copy marked as changed, while the branch line itself stays
                      // marked as added.
                      TMrgCommon added = line;
                      markLine(added, kChanged, aSideOfChange);
                      aBase.rows().push_back(std::move(added));
                      // Registering the new line lets the right branch find a property the left
                      // one has just added, so it is compared with the left's value and not
                      // appended a second time.
                      base.insert(name, length(aBase) - 1);
                  } else if (!sameValue(line, aBase[b])) {
                      line.vMode = aChangedMark;
                      markLine(aBase[b], kChanged, aSideOfChange);
                  }
              }
          };
    // Left must go first. If the left adds X=1 and the right adds X=2, the right finds the left's
    // line in the base, sees a different value and is marked as changed.
    markBranch(aLeft, csLeft, kAdded);
    markBranch(aRight, csRight, kChanged);

    // 3: a property both branches have is a change on each branch that marked it.
    for (const TMrgCommon &b : aBase) {
        const int l = left.value(b.FormProperty()->PropName, -1);
        const int r = right.value(b.FormProperty()->PropName, -1);
        if (l < 0 || r < 0)
            continue;
        // The left's changes were marked as added for the time being. For Width 10 in the base, 12
        // on the left and 10 on the right, the left line goes from "A" to "C" here, while an
        // unmarked right line stays unmarked.
        if (aLeft[l].vMode == kAdded)
            markLine(aLeft[l], kChanged, csLeft);
        if (!aRight[r].vMode.isEmpty())
            markLine(aRight[r], kChanged, csRight);
    }

    // 4: conflicts, and properties that one branch lacks. Every branch has form properties: an
    // ancestor's property a branch lacks was removed there (or reset to a value not merged).
    const SectionRow &rule = SectionRowOf(sFormProperties);
    for (int i = 0; i < length(aBase); ++i) {
        TMrgCommon &b = aBase[i];
        const int l = left.value(b.FormProperty()->PropName, -1);
        const int r = right.value(b.FormProperty()->PropName, -1);
        TMrgCommon *source = l >= 0 ? &aLeft[l] : nullptr;
        TMrgCommon *target = r >= 0 ? &aRight[r] : nullptr;
        // The last field tells an ancestor's property from an addition by position: with 5
        // ancestor lines, a line at index 5 or above was appended by a branch.
        NamedItem item { source, target, true, true, i < ancestorLines };
        // Both the mark and the value must agree. If both branches change 10 to 12, both lines are
        // "C" with equal values and count as alike; 12 against 13 does not.
        item.BranchesAlike
            = source && target && source->vMode == target->vMode && sameValue(*source, *target);
        const ThreeWayCase decided = DecideThreeWayCase(rule, item);
        MarkNamedItem(decided, b, source, target);
        // A branch's addition is taken from the branch that has it, whose line already carries
        // its mark.
        TMrgCommon *added = decided == ThreeWayCase::AddedOnSourceOnly ? source
            : decided == ThreeWayCase::AddedOnTargetOnly               ? target
                                                                       : nullptr;
        if (added && !added->vMode.isEmpty())
            added->ChangeSide = ChangeSideOf(decided);
    }
    // Has to follow the last change of vMode, so that what is shown matches the final marks.
    SyncVModeToShowArrays({ &aLeft, &aRight, &aBase });
}

// Expects arrays already marked by MarkFormPropertiesChanges, because removals are recognised by
// the marks on the base lines.
MrgLines BuildMergedFormPropertyResult(const MrgLines &aLeft, const MrgLines &aRight,
                                       const MrgLines &aBase)
{
    MrgLines result = BuildFormPropertiesResultLines(aLeft, aRight, aBase);
    // Result line i stands for Base line i: a removal becomes a filler taking the removing
    // side, so the writer deletes the property.
    for (int i = 0; i < length(aBase) && i < length(result); ++i) {
        // A property removed on both sides is left as the result builder made it, since there is
        // no single side to take.
        if (aBase[i].vMode != kDeleted || aBase[i].ChangeSide == csBoth)
            continue;
        TMrgCommon &line = result[i];
        line.BlankLine = true;
        line.ChangeSide = aBase[i].ChangeSide;
        line.TakeLine = ChangeSideToTakeLine(line.ChangeSide);
    }
    // Fillers get 0 and do not use up a number: a kept line, a filler and a kept line are numbered
    // 1, 0, 2.
    int seq = 0;
    for (TMrgCommon &line : result)
        line.Seq = line.BlankLine ? 0 : ++seq;
    return result;
}

// ---- pointers, lookups, marks
// --------------------------------------------------------------------

namespace {

MrgPointers pointersOf(const MrgLines &aLines, bool aByData)
{
    MrgPointers pointers;
    pointers.rows().reserve(aLines.size());
    for (int i = 0; i < length(aLines); ++i) {
        TMrgPointer p;
        const TChangeSide side = aLines[i].ChangeSide;
        // Only a change on exactly one side selects that side; csBoth and the remaining values
        // give tlNone.
        p.TakeLine = side == csLeft ? tlLeft : side == csRight ? tlRight : tlNone;
        // For a line at position 2 whose IndexToData is 7, the pointer holds 7 when built by data
        // and 2 otherwise.
        p.IndexToArray = aByData ? aLines[i].IndexToData : i;
        pointers.rows().push_back(p);
    }
    return pointers;
}

} // namespace

MrgPointers BuildTakeLinePointers(const MrgLines &aLines)
{
    return pointersOf(aLines, true);
}

MrgPointers BuildLinePointers(const MrgLines &aLines)
{
    return pointersOf(aLines, false);
}

// Narrows a conflict on a control down to its properties. Only result lines in conflict are looked
// at, and a row beyond the end of Left or Right is skipped.
void MarkFormItemPropertyConflicts()
{
    SectionArrays &items = *WorkingSet(sFormItems);
    for (int i = 0; i < length(items.Result); ++i) {
        TMrgCommon &result = items.Result[i];
        if (result.vMode != kConflict || result.FormItem()->Properties.empty())
            continue;
        if (!exists(items.Left, i) || !exists(items.Right, i))
            continue;
        auto &leftProps = items.Left[i].FormItem().edit().Properties;
        auto &rightProps = items.Right[i].FormItem().edit().Properties;
        for (TMrgFormItemProperty &prop : result.FormItem().edit().Properties) {
            for (TMrgFormItemProperty &l : leftProps) {
                if (l.PropName != prop.PropName)
                    continue;
                for (TMrgFormItemProperty &r : rightProps) {
                    if (r.PropName != prop.PropName)
                        continue;
                    // Left and right are compared with each other; the result's own value plays no
                    // part. With 10 on the left and 20 on the right, all three entries get "CC". A
                    // property that one side lacks finds no partner and stays as it was.
                    if (l.PropValue != r.PropValue || l.Expression != r.Expression) {
                        l.vMode = kConflict;
                        r.vMode = kConflict;
                        prop.vMode = kConflict;
                    }
                }
            }
        }
    }
}

void SyncVModeToShowArrays(std::initializer_list<MrgLines *> aArrays)
{
    for (MrgLines *lines : aArrays)
        if (lines)
            SyncVModeToShow(*lines);
}

// Returns 1 for left, 2 for right or 3 for base when exactly one side has the task. A missing row,
// no side at all, or two or more sides give 0.
int GetTaskSingleSide(int aRow)
{
    const TMrgCommon *line = taskListLine(aRow);
    if (!line)
        return 0;
    const TMrgTaskSides &task = *line->TaskSides();
    const bool left = task.Task_ISN_Left != 0;
    const bool right = task.Task_ISN_Right != 0;
    const bool base = task.Task_ISN_Base != 0;
    // The flags add up as integers: left and base present give 2, so the task is not on a single
    // side.
    if (left + right + base != 1)
        return 0;
    return left ? 1 : right ? 2 : 3;
}

} // namespace merge
