/*
 * Answers how a section's page is divided: the pane sizes of a layout, and whether the page shows
 * one pane and from which side. SinglePaneSideOf ties the parts together: it rules out sections
 * that keep the layout's panes, asks IsTaskRowWholeSide and ShowSinglePane, and then takes the
 * side from the task row, the argument list or the ancestor. The functions hold no state; they
 * read the task list, the merge store and the working set at the moment of the call, so a stored
 * take can change the next answer.
 */
#include "merge_views/ui/pane_layouts.h"

#include "merge/forms_merge.h"
#include "merge/merge_store.h"
#include "merge/task_merge.h"

namespace merge_views::ui {

using namespace records;

// Integer division drops the remainder, which falls to the pane without a size of its own: a
// Vertical page 1000 wide gives 333 to the left pane and 333 to the Result and leaves 334. None
// gives zeros throughout.
PanelSizes LayoutPanelSizes(PaneLayout aLayout, int aParentWidth, int aParentHeight)
{
    PanelSizes sizes;
    switch (aLayout) {
    case PaneLayout::Split:
        sizes.leftWidth = aParentWidth / 2;
        sizes.resultHeight = aParentHeight / 2;
        break;
    case PaneLayout::Vertical:
        sizes.leftWidth = aParentWidth / 3;
        sizes.resultWidth = aParentWidth / 3;
        break;
    case PaneLayout::SplitWithAncestor:
        sizes.leftWidth = aParentWidth / 3;
        sizes.baseWidth = aParentWidth / 3;
        sizes.resultHeight = aParentHeight / 2;
        break;
    case PaneLayout::None:
        break;
    }
    return sizes;
}

bool IsDataSourceDetailSection(TSection aSection)
{
    switch (aSection) {
    case sDataSourcesProperties:
    case sDataSourcesColumns:
    case sDataSourcesIndexes:
    case sDataSourcesForeignKeys:
    case sRelationships:
        return true;
    default:
        return false;
    }
}

bool IsFormDetailSection(TSection aSection)
{
    return aSection == sFormItems || aSection == sFormProperties || aSection == sFormTags;
}

namespace {

bool anyOf(const merge::SectionSet &aSet, bool (*aMember)(TSection))
{
    for (std::size_t s = 0; s < aSet.size(); ++s) {
        if (aSet.test(s) && aMember(TSection(s)))
            return true;
    }
    return false;
}

// Whether the set names something to merge on the section's page.
bool touches(TSection aSection, const merge::SectionSet &aSet)
{
    if (IsDataSourceDetailSection(aSection))
        return anyOf(aSet, IsDataSourceDetailSection);
    // The forms page shows the forms list and the forms' details: either one counts.
    if (aSection == sForms || IsFormDetailSection(aSection))
        return aSet.test(std::size_t(sForms)) || anyOf(aSet, IsFormDetailSection);
    return aSet.test(std::size_t(aSection));
}

const TMrgCommon *taskLine(int aRow)
{
    const MrgLines &tasks = merge::mergeState().TaskList;
    return aRow >= 0 && aRow < int(tasks.size()) ? &tasks[aRow] : nullptr;
}

// An empty list passes too, so a side without lines counts as having no node.
bool holdsNoXmlNode(const MrgLines &aLines)
{
    for (int i = 0; i < int(aLines.size()); ++i) {
        if (aLines[i].XMLNode)
            return false;
    }
    return true;
}

} // namespace

bool ShowSinglePane(TSection aSection, bool aTaskWholeSide, const merge::SectionSet &aConflicts,
                    const merge::SectionSet &aChanges)
{
    if (aTaskWholeSide)
        return true;
    // The order matters: a whole-side row has already been answered with one pane, even for the
    // data sources.
    if (aSection == sDataSources)
        return false;
    return !touches(aSection, aConflicts) && !touches(aSection, aChanges);
}

bool IsTaskRowWholeSide(int aTaskRow)
{
    const TMrgCommon *line = taskLine(aTaskRow);
    if (!line)
        return false;
    if (line->TakeLine == tlLeft || line->TakeLine == tlRight)
        return true;
    // Row 0 is the program level and can count as whole-sided only through a take.
    return aTaskRow >= 1 && merge::IsTaskOnOneSideOnly(aTaskRow);
}

namespace {

// The task row's line of the program's Tasks page (store row 0).
const TMrgCommon *programTaskLine(int aTaskRow)
{
    const std::vector<TMrgFullData> &store = merge::mergeState().MergeStore;
    // The Tasks page is reached by index, so both the store and the sections of its row 0 must be
    // long enough before Sections[sTasks] is read.
    if (aTaskRow < 1 || store.empty() || int(store[0].Sections.size()) <= sTasks)
        return nullptr;
    const MrgLines &base = store[0].Sections[sTasks].DataBase;
    return aTaskRow < int(base.size()) ? &base[std::size_t(aTaskRow)] : nullptr;
}

} // namespace

bool IsTaskRowDeletionConflict(int aTaskRow)
{
    const TMrgCommon *line = programTaskLine(aTaskRow);
    return line && line->ChangeSide == csBoth;
}

bool IsTaskRowDeletionConflictOpen(int aTaskRow)
{
    const TMrgCommon *line = programTaskLine(aTaskRow);
    return line && line->ChangeSide == csBoth && line->TakeLine != tlLeft
        && line->TakeLine != tlRight;
}

TMrgSide TaskRowSourceSide(int aTaskRow)
{
    const TMrgCommon *line = taskLine(aTaskRow);
    if (!line || aTaskRow == 0)
        return msNone;
    // An open deletion conflict is settled by the filler flags: with a blank left line and a real
    // right one the answer is msRight. When both are blank, the tests below decide.
    if (IsTaskRowDeletionConflictOpen(aTaskRow)) {
        if (!line->TaskSides()->Task_BlankLines_Left)
            return msLeft;
        if (!line->TaskSides()->Task_BlankLines_Right)
            return msRight;
    }
    if (line->TakeLine == tlLeft)
        return line->TaskSides()->Task_BlankLines_Left ? msBase : msLeft;
    if (line->TakeLine == tlRight)
        return line->TaskSides()->Task_BlankLines_Right ? msBase : msRight;
    switch (merge::GetTaskSingleSide(aTaskRow)) {
    case 1:
        return msLeft;
    case 2:
        return msRight;
    case 3:
        return msBase;
    default:
        return msNone;
    }
}

TMrgSide ArgumentsSingleSide()
{
    const merge::SectionArrays *set = merge::WorkingSet(sArguments);
    if (!set)
        return msBase;
    // The ancestor must be without nodes for either branch to be chosen. With all three sides
    // empty the first test wins and msRight is returned.
    const bool base = holdsNoXmlNode(set->Base);
    if (base && holdsNoXmlNode(set->Left))
        return msRight;
    if (base && holdsNoXmlNode(set->Right))
        return msLeft;
    return msBase;
}

TMrgSide SinglePaneSideOf(TSection aSection, int aTaskRow, const merge::SectionSet &aConflicts,
                          const merge::SectionSet &aChanges)
{
    if (aSection == sMenuProperties || aSection == sCompItems
        || IsDataSourceDetailSection(aSection))
        return msNone;
    const bool wholeSide = IsTaskRowWholeSide(aTaskRow);
    if (!ShowSinglePane(aSection, wholeSide, aConflicts, aChanges))
        return msNone;
    if (wholeSide) {
        const TMrgSide side = TaskRowSourceSide(aTaskRow);
        // A whole-side row can still have no source side, as row 0 with a take has; the ancestor
        // then fills the page.
        return side == msNone ? msBase : side;
    }
    return aSection == sArguments ? ArgumentsSingleSide() : msBase;
}

} // namespace merge_views::ui
