/*
 * Merges the menu trees of an ancestor and two branches into three row-aligned lists, then merges
 * the properties of a single row on request. BuildMenuMergeLines loads the full lists, and
 * MergeMenuLevel takes one parent's children out of them, aligns the three sides, inserts them
 * into the merged lists and recurses one level deeper. The merged lists are the shared state: a
 * row index has to mean the same entry on each side, so added sub-entries on one side are matched
 * by fillers on the others. Insertions shift rows, so lines are found again by menu id, parent
 * entry id and FlowISN. MergeMenuEntryProperties reads the stored sMenus set, so the tree merge
 * has to run first.
 */
#include "merge/menu_merge.h"

#include "compare/comparison_frame.h"
#include "compare/menu_comparison.h"
#include "foundation/data_unit.h"
#include "foundation/translation.h"
#include "merge/merge_line_conversion.h"
#include "merge/merge_lines.h"
#include "merge/merge_store.h"
#include "merge/section_table.h"
#include "merge/three_way_alignment.h"
#include "model/interned_texts.h"
#include "model/project_store.h"
#include "text/menu_texts.h"

#include <algorithm>

namespace merge {

namespace {

using namespace records;

// Mark codes kept in vMode. An empty vMode means that the line is unmarked, which the three-way
// property marking tests for.
const QString kAdded = QStringLiteral("A");
const QString kChanged = QStringLiteral("C");
const QString kConflict = QStringLiteral("CC");
const QString kDeleted = QStringLiteral("D");

// Sets the stored mark and the shown mark together, so a line marked here needs no later sync
// between the two.
void setMark(TMrgCommon &aLine, const QString &aMark, TChangeSide aSide)
{
    aLine.vMode = aMark;
    aLine.vMode_toShow = aMark;
    aLine.ChangeSide = aSide;
}

void logSkipped(const char *aWhat, int aMenuID, int aParentEntryID, int aFlowISN)
{
    foundation::AddLoadingLog(QStringLiteral("Menus merge: %1 not found (menu %2, parent entry %3, "
                                             "ISN %4); skipped")
                                  .arg(QString::fromLatin1(aWhat))
                                  .arg(aMenuID)
                                  .arg(aParentEntryID)
                                  .arg(aFlowISN));
}

// Inserts the three groups right after their parents' lines. A parent that a side does not
// hold would put the groups under another line: then no side gets its group, so that the
// three sides' rows stay together, and the loading log says so.
bool insertGroupsAfterParents(MenuTreeMerge &aMerge, const MrgLines &aSource, const MrgLines &aBase,
                              const MrgLines &aTarget, const MenuParentIds &aSourceParent,
                              const MenuParentIds &aBaseParent, const MenuParentIds &aTargetParent)
{
    // Ties each side's group to its own merged list and its own parent keys, because the parent
    // ids can differ between the sides. The group and list are references, so inserting through
    // them changes aMerge directly.
    struct Side
    {
        const MrgLines &group;
        MrgLines &merged;
        const MenuParentIds &parent;
        int at = -1;
    } sides[] = { { aSource, aMerge.Source, aSourceParent },
                  { aBase, aMerge.Base, aBaseParent },
                  { aTarget, aMerge.Target, aTargetParent } };
    for (Side &side : sides) {
        // All three positions are looked up before anything is inserted, so a failure on the last
        // side leaves the first two untouched.
        side.at = FindMenuLinePosition(side.merged, side.parent.MenuID, side.parent.ParentEntryID,
                                       side.parent.FlowISN);
        // A missing parent matters only when there are rows to place. With an empty group, at
        // stays -1 and the insertion loop skips that side.
        if (side.at < 0 && !side.group.empty()) {
            logSkipped("parent menu line", side.parent.MenuID, side.parent.ParentEntryID,
                       side.parent.FlowISN);
            return false;
        }
    }
    for (Side &side : sides) {
        if (side.group.empty())
            continue;
        auto &rows = side.merged.rows();
        // The position found above is still valid, because each side inserts once and into its own
        // list. A parent at index 4 puts its first child at index 5.
        rows.insert(rows.begin() + side.at + 1, side.group.begin(), side.group.end());
    }
    return true;
}

// An entry that one branch added is not descended into: its sub-entries are inserted below it
// on that side, marked added, with as many fillers on the other two sides.
void insertAddedEntrySubtree(MenuTreeMerge &aMerge, int aKind, int aFullPosition,
                             int aMergedPosition)
{
    // The same aKind picks the full list, the merged list and the change side, so these three
    // choices must stay in step. 1 is the source, 2 the target, and other values fall back to the
    // ancestor.
    const std::vector<TCompareMenu> &full = aKind == 1 ? aMerge.SourceFull
        : aKind == 2                                   ? aMerge.TargetFull
                                                       : aMerge.BaseFull;
    MrgLines *main = aKind == 1 ? &aMerge.Source : aKind == 2 ? &aMerge.Target : &aMerge.Base;
    const int level = full[aFullPosition].Level;
    std::vector<TCompareMenu> descendants;
    // Relies on the full list being in tree order: the subtree is the run of deeper lines right
    // after the entry. With levels 1, 2, 3, 2, 1 and the entry at the first line, the run is 2, 3,
    // 2 and stops at the next 1.
    for (std::size_t k = static_cast<std::size_t>(aFullPosition) + 1;
         k < full.size() && full[k].Level > level; ++k)
        descendants.push_back(full[k]);
    if (descendants.empty())
        return;
    const TChangeSide side = aKind == 1 ? csLeft
        : aKind == 2                    ? csRight
        : aKind == 3                    ? csBoth
                                        : csNone;
    // Without options no mark colour is looked up and the inserted lines get background 0.
    RgbColor added = 0;
    if (aMerge.Options)
        compare::GetMarkColor(kAdded, added, *aMerge.Options);
    MrgLines lines = ConvertMenusToMrgLines(descendants);
    for (TMrgCommon &line : lines) {
        line.vMode = kAdded;
        line.vMode_toShow = kAdded;
        line.ChangeSide = side;
        line.LineBGColor = added;
    }
    auto &rows = main->rows();
    rows.insert(rows.begin() + aMergedPosition + 1, lines.begin(), lines.end());
    // The other two lists get as many fillers at the same index, which keeps all rows below the
    // subtree aligned. This works only because the three merged lists were aligned on
    // aMergedPosition before the call.
    for (MrgLines *other : { &aMerge.Source, &aMerge.Base, &aMerge.Target })
        if (other != main)
            InsertMenuFillerLines(*other, aMergedPosition, length(lines), side);
}

// Builds one property row. The caption becomes PropName, the key by which the three sides' rows
// are matched later, so it is stored untranslated and must be the same text on each side.
TMrgCommon menuPropertyLine(int aLevel, const char *aCaption, const QString &aValue, int aMenuID,
                            int aEntryID)
{
    TMrgCommon line;
    line.Level = aLevel;
    line.setExtra(&records::TMrgLineExtras::MainMenuID, aMenuID);
    line.setExtra(&records::TMrgLineExtras::MenuEntryID, aEntryID);
    TMrgMenuProperty &p = line.MenuProperty().edit();
    p.PropName = QString::fromLatin1(aCaption);
    p.PropValue = aValue;
    return line;
}

// Line breaks are removed without a space in their place: "a", CR, LF, "b" becomes "ab". Comments
// that differ only in their line breaks therefore compare as equal.
QString commentWithoutBreaks(int aSlot, int aComment)
{
    QString text = model::GetCommentText(aSlot, aComment);
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

// Looks the kind code up in a small table and translates the name found. A code that is not in the
// table gives an empty string.
QString entryKindName(const QString &aKind)
{
    static constexpr const char *kNames[][2]
        = { { "1", "Menu" },       { "2", "Program" },   { "3", "Event" },
            { "4", "OS Command" }, { "5", "Separator" }, { "7", "Window List" } };
    for (const auto &name : kNames)
        if (aKind == QLatin1String(name[0]))
            return foundation::TranslatePhrase(QString::fromLatin1(name[1]));
    return {};
}

QString yesNo(bool aValue)
{
    return aValue ? QStringLiteral("Yes") : QStringLiteral("No");
}

// Appends the entry's property rows in display order, with level 1 rows below their level 0
// heading. Some rows exist only for certain kinds, so when a branch changes the kind, rows such as
// "Outlet" are on one side only and the merge treats them as added or removed. Captions must stay
// unique within one entry, since FindMenuPropertyByName stops at the first match.
void appendEntryLines(MrgLines &aLines, int aSlot, const model::TComp_Data &aData,
                      const TMenu_Entry &aEntry)
{
    const int menu = aEntry.Main_Menu_ID;
    const int id = aEntry.Menu_Entry_ID;
    // The returned reference points into the growing row list. Use it before the next add call,
    // which may move the rows.
    auto add = [&](int aLevel, const char *aCaption, const QString &aValue) -> TMrgCommon & {
        aLines.rows().push_back(menuPropertyLine(aLevel, aCaption, aValue, menu, id));
        return aLines.rows().back();
    };
    const QString &kind = aEntry.MType;
    add(0, "Comment", commentWithoutBreaks(aSlot, aEntry.Comment));
    add(0, "Entry Type", entryKindName(kind));
    add(0, "Entry Text", aEntry.Desc);
    add(0, "Entry Name", aEntry.Name);

    QString params;
    QString triggerType;
    // Starts with the entry's own program component. An event trigger with a component id above 0
    // replaces it below.
    int component = aEntry.Prg_Magic_Component_ID;
    if (kind == QLatin1String("2")) {
        params = QString::number(aEntry.Call_Program);
    } else if (kind == QLatin1String("3")) {
        // Event entries keep their parameter in a separate trigger table. The first trigger with
        // the same menu and entry id is used, and its type decides which field supplies the
        // number; for an unlisted type params stays empty.
        for (const TMenu_Event_Trigger &trigger : aData.Menu_Event_Triggers) {
            if (trigger.Main_Menu_ID != menu || trigger.Menu_Entry_ID != id)
                continue;
            triggerType = trigger.Event_Type;
            if (triggerType == QLatin1String("I"))
                params = QString::number(trigger.Event_Action);
            else if (triggerType == QLatin1String("S"))
                params = QString::number(trigger.Key_Action);
            else if (triggerType == QLatin1String("U"))
                params = QString::number(trigger.User_Event);
            if (trigger.Magic_Component_ID > 0)
                component = trigger.Magic_Component_ID;
            break;
        }
    } else if (kind == QLatin1String("4")) {
        params = aEntry.Ext;
    }
    // The component id and trigger type travel beside the displayed value. They are not part of
    // PropValue, the text that the merge compares.
    TMrgMenuProperty &menuParams = add(0, "Menu Params", params).MenuProperty().edit();
    menuParams.MType = kind.toInt();
    menuParams.TriggerType = triggerType;
    menuParams.MagicComponentID = component;

    add(0, "Acc Key", QString::number(aEntry.AccessKey));
    add(0, "Properties", QString());
    add(1, "Rights", QString::number(aEntry.Rights)).MenuProperty().edit().MagicComponentID
        = aEntry.Rights_Magic_Component_ID;
    add(1, "Help", QString::number(aEntry.Help)).MenuProperty().edit().MagicComponentID
        = aEntry.Help_Magic_Component_ID;
    add(1, "Prompt", QString::number(aEntry.Prompt)).MenuProperty().edit().MagicComponentID
        = aEntry.Prompt_Magic_Component_ID;
    // Arguments are counted by side, menu and entry rather than read from aEntry, which is why the
    // slot is converted with SideInSlot here.
    if (kind == QLatin1String("1") || kind == QLatin1String("2") || kind == QLatin1String("3"))
        add(1, "Arguments",
            QString::number(text::CountMenuEntryArguments(model::SideInSlot(aSlot), menu, id)));
    if (kind == QLatin1String("2")) {
        add(1, "Returned Context Id", QString::number(aEntry.ReturnedContextID));
        add(1, "Source Context",
            text::DecodeMenuEntryProperty(QStringLiteral("SOURCE_CONTEXT"), aEntry.SourceContext));
        add(1, "Outlet", aEntry.Outlet);
    }
    if (kind == QLatin1String("3"))
        add(1, "Destination Context", aEntry.Destination_Context);
    if (kind == QLatin1String("4")) {
        add(1, "Show",
            text::DecodeMenuEntryProperty(QStringLiteral("SHOW"), QString::number(aEntry.Show)));
        add(1, "Wait", aEntry.Wait);
    }
    QString imageFor;
    bool checked = false;
    bool visible = false;
    bool enabled = false;
    // One flag number supplies the image setting and the three states, so it is decoded once and
    // its parts are spread over the Toolbox and States rows. A Flag text that is not a number is
    // decoded as 0.
    text::DecodeMenuEntryFlags(aEntry.Flag.toInt(), imageFor, checked, visible, enabled);
    add(0, "Toolbox", QString());
    add(1, "Image for", imageFor);
    add(1, "Tool image", aEntry.ToolImage);
    add(1, "Tool number", QString::number(aEntry.ToolNumber));
    add(1, "Tool group", QString::number(aEntry.ToolGroup));
    add(1, "Tooltip", aEntry.Tooltip);
    add(0, "States", QString());
    add(1, "Checked", yesNo(checked));
    add(1, "Visible", yesNo(visible));
    add(1, "Enabled", yesNo(enabled));
}

// Only Expression and PropValue decide whether two rows are equal; level, ids and marks play no
// part.
bool propertiesDiffer(const TMrgCommon &aA, const TMrgCommon &aB)
{
    return aA.MenuProperty()->Expression != aB.MenuProperty()->Expression
        || aA.MenuProperty()->PropValue != aB.MenuProperty()->PropValue;
}

// Marks one branch against the ancestor: a property the ancestor lacks is added (and appended
// to the ancestor's lines as changed by that branch); one that differs is a change.
void markBranchAgainstAncestor(MrgLines &aBranch, MrgLines &aBase, TChangeSide aSide,
                               const QString &aDifferMark)
{
    // Rows may be appended to aBase during this loop, so aBranch and aBase must be different
    // lists.
    for (TMrgCommon &line : aBranch) {
        const int b = FindMenuPropertyByName(line.MenuProperty()->PropName, aBase);
        if (b < 0) {
            line.vMode = kAdded;
            // The copy carries the branch's value into the ancestor list. The target pass runs
            // second and therefore compares a property that the source added with the source's
            // value, not with a missing one.
            TMrgCommon copy = line;
            copy.vMode = kChanged;
            copy.ChangeSide = aSide;
            aBase.rows().push_back(std::move(copy));
        } else if (propertiesDiffer(line, aBase[b])) {
            line.vMode = aDifferMark;
            // Only the mark and the side change here; the ancestor keeps its value, so the second
            // branch is still compared with the original. If both branches differ, the later pass
            // overwrites the side, and csRight stands after the target pass.
            aBase[b].vMode = kChanged;
            aBase[b].ChangeSide = aSide;
        }
    }
}

// Copies the row from the branch it is taken from and records that choice in both ChangeSide and
// TakeLine. When aIndex is -1 the ancestor's row stands in, so the Result still shows which
// property was removed.
TMrgCommon takenProperty(const MrgLines &aSide, int aIndex, const TMrgCommon &aBase,
                         TChangeSide aTake)
{
    TMrgCommon line = exists(aSide, aIndex) ? aSide[aIndex] : aBase;
    // A branch without the property removed it: the Result keeps the row as a filler.
    if (!exists(aSide, aIndex))
        line.BlankLine = true;
    line.ChangeSide = aTake;
    line.TakeLine = ChangeSideToTakeLine(aTake);
    return line;
}

} // namespace

// Collects two sets of keys from one line. MenuID with EntryID selects its children, while MenuID
// with ParentEntryID and FlowISN finds the line itself in a merged list. The initialisers follow
// the field order of MenuParentIds, and as the fields are all int, a swap would compile unnoticed.
MenuParentIds MenuParentIdsOf(const TMrgCommon &aLine)
{
    return { aLine.Extras()->MainMenuID, aLine.Extras()->MenuEntryID, aLine.FlowISN,
             aLine.Menu()->Parent_Menu_Entry_ID };
}

// Returns copies, so the caller can hand the list to a comparison and let it be consumed while the
// full list stays intact.
std::vector<TCompareMenu> SelectMenuLevelLines(int aLevel, const std::vector<TCompareMenu> &aFull,
                                               int aMenuID, int aParentEntryID)
{
    std::vector<TCompareMenu> lines;
    for (const TCompareMenu &line : aFull) {
        if (line.Level != aLevel)
            continue;
        // Level 0 has no parent, so each line of that level is taken whatever its ids. Deeper
        // levels keep only the children of the given entry in the given menu.
        if (aLevel > 0
            && (line.Main_Menu_ID != aMenuID || line.Parent_Menu_Entry_ID != aParentEntryID))
            continue;
        lines.push_back(line);
        lines.back().Level = aLevel;
    }
    return lines;
}

// Gives all rows of a group, fillers included, the same level, menu id and parent entry id.
// Fillers have no keys of their own, and without these FindMenuLinePosition could not match them
// as rows of this group.
void SetMenuGroupLevelAndIds(MrgLines &aLines, int aLevel)
{
    int menuID = 0;
    int parentEntryID = 0;
    // The first real line speaks for the group, since all its lines share one parent. A list made
    // up only of fillers, or an empty one, leaves both ids at 0.
    for (const TMrgCommon &line : aLines) {
        if (!line.BlankLine) {
            menuID = line.Extras()->MainMenuID;
            parentEntryID = line.Menu()->Parent_Menu_Entry_ID;
            break;
        }
    }
    for (TMrgCommon &line : aLines) {
        line.Level = aLevel;
        line.setExtra(&records::TMrgLineExtras::MainMenuID, menuID);
        TMrgMenu &menu = line.Menu().edit();
        menu.Main_Menu_ID = menuID;
        menu.Parent_Menu_Entry_ID = parentEntryID;
    }
}

// Gives the three lines of a row one common FlowISN, so a row can be found by the same ISN on each
// side even where that side has a filler. The ancestor list sets the number of rows handled.
void UnifyMenuRowFlowISNs(MrgLines &aSource, MrgLines &aBase, MrgLines &aTarget)
{
    for (int i = 0; i < length(aBase); ++i) {
        const int source = exists(aSource, i) ? aSource[i].FlowISN : 0;
        const int target = exists(aTarget, i) ? aTarget[i].FlowISN : 0;
        // The first positive number wins, in the order source, ancestor, target. With 0, 5 and 7
        // the whole row gets 5; with no positive number it gets 0.
        const int isn = source > 0 ? source
            : aBase[i].FlowISN > 0 ? aBase[i].FlowISN
            : target > 0           ? target
                                   : 0;
        for (MrgLines *lines : { &aSource, &aBase, &aTarget })
            if (exists(*lines, i))
                (*lines)[i].FlowISN = isn;
    }
}

// Searches merged lines, where the menu id is held in Extras and the parent id in Menu. Fillers
// can match too, which lets a group be placed below a parent that is a filler on that side.
int FindMenuLinePosition(const MrgLines &aLines, int aMenuID, int aParentEntryID, int aFlowISN)
{
    for (int i = 0; i < length(aLines); ++i) {
        const TMrgCommon &line = aLines[i];
        if (line.Extras()->MainMenuID == aMenuID
            && line.Menu()->Parent_Menu_Entry_ID == aParentEntryID && line.FlowISN == aFlowISN)
            return i;
    }
    return -1;
}

// The same key search over a full list. The position it returns is where insertAddedEntrySubtree
// starts reading the subtree.
int FindCompareMenuPosition(const std::vector<TCompareMenu> &aLines, int aMenuID,
                            int aParentEntryID, int aFlowISN)
{
    for (std::size_t i = 0; i < aLines.size(); ++i) {
        const TCompareMenu &line = aLines[i];
        if (line.Main_Menu_ID == aMenuID && line.Parent_Menu_Entry_ID == aParentEntryID
            && line.FlowISN == aFlowISN)
            return static_cast<int>(i);
    }
    return -1;
}

// Tells from the fillers on a row who holds the entry. The argument order is source, target, base,
// unlike IsMenuRowBlankOnAnySide, and a mix-up would compile. A row with a blank ancestor and both
// branches filled gives 0, because neither branch alone added it.
int GetAddedMenuEntrySide(const MrgLines &aSource, const MrgLines &aTarget, const MrgLines &aBase,
                          int aRow)
{
    if (!exists(aSource, aRow) || !exists(aTarget, aRow) || !exists(aBase, aRow))
        return 0;
    const bool source = aSource[aRow].BlankLine;
    const bool target = aTarget[aRow].BlankLine;
    const bool base = aBase[aRow].BlankLine;
    if (base && target && !source)
        return 1;
    if (base && source && !target)
        return 2;
    if (source && target)
        return 3;
    return 0;
}

// Inserts the fillers after aPosition: position 4 with a count of 3 fills indexes 5 to 7. Position
// -1 inserts at the front, also in an empty list. A position outside the list, or a count of 0 or
// less, changes nothing.
void InsertMenuFillerLines(MrgLines &aLines, int aPosition, int aCount, TChangeSide aSide)
{
    if (aCount <= 0 || aPosition < -1 || aPosition >= length(aLines))
        return;
    TMrgCommon filler;
    filler.BlankLine = true;
    filler.ChangeSide = aSide;
    // Fillers take the level of the line they follow, or 0 at the front of the list.
    filler.Level = exists(aLines, aPosition) ? aLines[aPosition].Level : 0;
    auto &rows = aLines.rows();
    rows.insert(rows.begin() + aPosition + 1, aCount, filler);
}

// Also returns false for a row beyond one of the lists, so MergeMenuLevel does not skip such a
// row.
bool IsMenuRowBlankOnAnySide(int aRow, const MrgLines &aSource, const MrgLines &aBase,
                             const MrgLines &aTarget)
{
    if (!exists(aSource, aRow) || !exists(aTarget, aRow))
        return false;
    return exists(aBase, aRow)
        && (aSource[aRow].BlankLine || aBase[aRow].BlankLine || aTarget[aRow].BlankLine);
}

void MergeMenuLevel(MenuTreeMerge &aMerge, int aLevel, const MenuParentIds &aSourceParent,
                    const MenuParentIds &aBaseParent, const MenuParentIds &aTargetParent)
{
    // Stands in when the merge carries no options, so the comparisons below have an object to
    // refer to.
    const foundation::MergeOptions fallback;
    const foundation::MergeOptions &options = aMerge.Options ? *aMerge.Options : fallback;

    // The ancestor's children are selected twice, because each comparison takes its input by move.
    // From this first comparison only the source side is kept; the ancestor rows come from the
    // comparison with the target.
    std::vector<TCompareMenu> base1
        = SelectMenuLevelLines(aLevel, aMerge.BaseFull, aBaseParent.MenuID, aBaseParent.EntryID);
    std::vector<TCompareMenu> source = SelectMenuLevelLines(
        aLevel, aMerge.SourceFull, aSourceParent.MenuID, aSourceParent.EntryID);
    source = compare::CompareMenus(
                 std::move(base1), std::move(source), options,
                 { model::SideInSlot(BaseProjectSlot), model::SideInSlot(LeftProjectSlot) })
                 .right;
    std::vector<TCompareMenu> base2
        = SelectMenuLevelLines(aLevel, aMerge.BaseFull, aBaseParent.MenuID, aBaseParent.EntryID);
    std::vector<TCompareMenu> target = SelectMenuLevelLines(
        aLevel, aMerge.TargetFull, aTargetParent.MenuID, aTargetParent.EntryID);
    compare::ComparedRows<TCompareMenu> againstTarget = compare::CompareMenus(
        std::move(base2), std::move(target), options,
        { model::SideInSlot(BaseProjectSlot), model::SideInSlot(RightProjectSlot) });
    base2 = std::move(againstTarget.left);
    target = std::move(againstTarget.right);
    // Ends the recursion: a parent without children on any side adds no rows and goes no deeper.
    if (source.empty() && target.empty() && base2.empty())
        return;

    MrgLines left = ConvertMenusToMrgLines(source);
    // Blank rows in the ancestor come from its pairing with the target alone. They are dropped so
    // that AlignThreeSides can place the ancestor's lines against both branches.
    MrgLines base = NonBlankLines(ConvertMenusToMrgLines(base2));
    MrgLines right = ConvertMenusToMrgLines(target);
    AlignThreeSides(left, right, base, false, sNA);

    // Takes the level from the first line above 0, looking at the source, then the target, then
    // the ancestor. Fillers may carry level 0, so the first row alone cannot be relied on.
    int groupLevel = 0;
    for (const MrgLines *lines : { &left, &right, &base }) {
        const auto found = std::find_if(lines->begin(), lines->end(),
                                        [](const TMrgCommon &l) { return l.Level > 0; });
        if (found != lines->end()) {
            groupLevel = found->Level;
            break;
        }
    }
    if (aLevel > 0)
        for (MrgLines *lines : { &left, &right, &base })
            SetMenuGroupLevelAndIds(*lines, groupLevel);
    // Has to come before the rows are copied into the merged lists. The later searches take their
    // ISN from left, base and right, and would miss lines that were copied with the old numbers.
    UnifyMenuRowFlowISNs(left, base, right);

    if (aLevel > 0) {
        // When the group could not be placed, its lines are not in the merged lists, so nothing
        // below them could find its parent either. The whole branch of the recursion stops here.
        if (!insertGroupsAfterParents(aMerge, left, base, right, aSourceParent, aBaseParent,
                                      aTargetParent))
            return;
        // Looks for entries that the ancestor lacks. The loop walks the group lists, which the
        // subtree insertions do not touch, so the row numbers stay steady.
        for (int row = 0; row < length(base); ++row) {
            if (!base[row].BlankLine)
                continue;
            const int kind = GetAddedMenuEntrySide(left, right, base, row);
            const MrgLines &group = kind == 1 ? left : kind == 2 ? right : base;
            const std::vector<TCompareMenu> &full = kind == 1 ? aMerge.SourceFull
                : kind == 2                                   ? aMerge.TargetFull
                                                              : aMerge.BaseFull;
            const MrgLines &merged = kind == 1 ? aMerge.Source
                : kind == 2                    ? aMerge.Target
                                               : aMerge.Base;
            if (!exists(group, row))
                continue;
            const TMrgCommon &entry = group[row];
            const int menuID = entry.Extras()->MainMenuID;
            const int parentID = entry.Menu()->Parent_Menu_Entry_ID;
            const int isn = entry.FlowISN;
            // An entry added on both branches (or on neither) is not in the ancestor's list:
            // its sub-entries cannot be taken from one side.
            const int fullPosition = FindCompareMenuPosition(full, menuID, parentID, isn);
            if (fullPosition < 0) {
                logSkipped("added menu entry", menuID, parentID, isn);
                continue;
            }
            // Searched anew for each entry, because a subtree inserted for an earlier row has
            // moved the lines below it.
            const int mergedPosition = FindMenuLinePosition(merged, menuID, parentID, isn);
            if (mergedPosition < 0) {
                logSkipped("added menu entry line", menuID, parentID, isn);
                continue;
            }
            insertAddedEntrySubtree(aMerge, kind, fullPosition, mergedPosition);
        }
    } else {
        // The merged lists get rows of their own, because deeper levels insert into them while the
        // loop below still walks left, base and right by row.
        aMerge.Source = left.clone();
        aMerge.Target = right.clone();
        aMerge.Base = base.clone();
    }

    const int rows = std::max({ length(left), length(right), length(base) });
    for (int row = 0; row < rows; ++row) {
        // Below level 0, a row with a filler is not descended into; the sub-entries of an entry
        // added by one branch were inserted above. Level 0 has no such step, so a menu that only
        // some sides hold is still descended into.
        if (aLevel > 0 && IsMenuRowBlankOnAnySide(row, left, base, right))
            continue;
        MergeMenuLevel(aMerge, aLevel + 1, MenuParentIdsOf(GetMrgLineCopy(left, row)),
                       MenuParentIdsOf(GetMrgLineCopy(base, row)),
                       MenuParentIdsOf(GetMrgLineCopy(right, row)));
    }
}

// The three full lists must be complete before the recursion starts, because each level selects
// its lines from them. The merge keeps a pointer to aOptions, which is valid as both live until
// this call ends.
void BuildMenuMergeLines(foundation::MergeOptions &aOptions)
{
    MenuTreeMerge merge;
    merge.Options = &aOptions;
    merge.BaseFull = compare::FillMenus(model::SideInSlot(BaseProjectSlot), aOptions);
    merge.SourceFull = compare::FillMenus(model::SideInSlot(LeftProjectSlot), aOptions);
    merge.TargetFull = compare::FillMenus(model::SideInSlot(RightProjectSlot), aOptions);
    // Empty parent ids are enough here, since level 0 ignores them.
    MergeMenuLevel(merge, 0, {}, {}, {});
    // Pointers and Result are stored empty; only the three merged lists are filled at this point.
    // The argument order is source, target, pointers, result, ancestor.
    StoreSectionWorkingArrays(sMenus, merge.Source, merge.Target, MrgPointers {}, MrgLines {},
                              merge.Base);
}

// Returns an empty list when the slot has no data, when both ids are 0 or when nothing matches.
// MarkMenuPropertiesThreeWay reads an empty list as a side without this menu line.
MrgLines BuildMenuEntryPropertyLines(int aSlot, int aMenuID, int aEntryID)
{
    MrgLines lines;
    const model::TComp_Data *data = model::sideData(aSlot);
    if (!data || (aMenuID == 0 && aEntryID == 0))
        return lines;
    if (aEntryID != 0) {
        for (const TMenu_Entry &entry : data->Menu_Entries)
            if (entry.Main_Menu_ID == aMenuID && entry.Menu_Entry_ID == aEntryID)
                appendEntryLines(lines, aSlot, *data, entry);
        return lines;
    }
    // A menu itself has just two properties to merge. They use captions that entries also have,
    // and entry id 0 tells the rows apart from an entry's.
    for (const TMain_Menu &menu : data->Main_Menus) {
        if (menu.Main_Menu_ID != aMenuID)
            continue;
        lines.rows().push_back(
            menuPropertyLine(0, "Comment", commentWithoutBreaks(aSlot, menu.Comment), aMenuID, 0));
        lines.rows().push_back(menuPropertyLine(0, "Entry Name", menu.Description, aMenuID, 0));
    }
    return lines;
}

// Compares names exactly, including case, and returns the first match or -1. A property's identity
// across the three lists rests on this search alone.
int FindMenuPropertyByName(const QString &aName, const MrgLines &aLines)
{
    for (int i = 0; i < length(aLines); ++i)
        if (aLines[i].MenuProperty()->PropName == aName)
            return i;
    return -1;
}

// Works in three steps: mark each branch against the ancestor, correct the marks of properties
// that both branches hold, then decide each property's case and apply it. It changes all three
// lists, and aBase grows by the properties that only the branches have.
void MarkMenuPropertiesThreeWay(MrgLines &aSource, MrgLines &aTarget, MrgLines &aBase)
{
    // A side without lines has no such menu line on the row; one with lines that lacks an
    // ancestor property has removed it. Lines appended to the ancestor's below are additions.
    const bool sourceExists = !aSource.empty();
    const bool targetExists = !aTarget.empty();
    // Has to be read before the marking appends rows. With 10 ancestor properties and 2 additions,
    // rows 10 and 11 fail the test i < ancestorCount and so count as not held by the ancestor.
    const int ancestorCount = length(aBase);
    // A differing source row is first marked "A" and corrected below. With Help 5 in the ancestor,
    // 7 in the source and 5 in the target, the source row gets "A", and the next loop turns it
    // into "C" because the target holds Help too. If the target lacks the property, "A" stays.
    markBranchAgainstAncestor(aSource, aBase, csLeft, kAdded);
    markBranchAgainstAncestor(aTarget, aBase, csRight, kChanged);
    for (const TMrgCommon &base : aBase) {
        const int s = FindMenuPropertyByName(base.MenuProperty()->PropName, aSource);
        const int t = FindMenuPropertyByName(base.MenuProperty()->PropName, aTarget);
        if (s < 0 || t < 0)
            continue;
        if (aSource[s].vMode == kAdded)
            setMark(aSource[s], kChanged, csLeft);
        if (aTarget[t].vMode == kAdded)
            setMark(aTarget[t], kChanged, csRight);
    }
    const SectionRow &rule = SectionRowOf(sMenuProperties);
    for (int i = 0; i < length(aBase); ++i) {
        // No rows are added in this loop, so this reference and the two pointers below stay valid
        // throughout.
        TMrgCommon &base = aBase[i];
        const int s = FindMenuPropertyByName(base.MenuProperty()->PropName, aSource);
        const int t = FindMenuPropertyByName(base.MenuProperty()->PropName, aTarget);
        TMrgCommon *source = s >= 0 ? &aSource[s] : nullptr;
        TMrgCommon *target = t >= 0 ? &aTarget[t] : nullptr;
        NamedItem item { source, target, sourceExists, targetExists, i < ancestorCount };
        // Both rows must carry a mark, meaning that both branches departed from the ancestor, and
        // their values must match. With 5 in the ancestor and 7 in both branches this is true;
        // with 5 everywhere neither row is marked and it is false.
        item.BranchesAlike = source && target && !source->vMode.isEmpty()
            && !target->vMode.isEmpty() && !propertiesDiffer(*source, *target);
        const ThreeWayCase decided = DecideThreeWayCase(rule, item);
        MarkNamedItem(decided, base, source, target);
        // The same change on both branches is one change, taken from the source branch.
        if (decided == ThreeWayCase::ChangedAlikeOnBoth)
            base.ChangeSide = ChangeSideOf(decided);
    }
    // Several steps above write vMode alone, so the shown marks are brought in line last, once no
    // mark changes any more.
    for (MrgLines *lines : { &aSource, &aTarget, &aBase })
        SyncVModeToShow(*lines);
}

// Expects lists already marked by MarkMenuPropertiesThreeWay, as ChangeSide on the ancestor row
// decides where each Result row comes from. Rows follow the ancestor's order, with removed
// properties kept as fillers.
MrgLines BuildMenuPropertiesResultLines(const MrgLines &aSource, const MrgLines &aTarget,
                                        const MrgLines &aBase)
{
    MrgLines result;
    result.rows().reserve(aBase.size() + aSource.size() + aTarget.size());
    int seq = 0;
    // Records the task id and XML node of each side that has the property. A null side is left as
    // it was.
    const auto setIds = [](TMrgCommon &aLine, const TMrgCommon *aLeft, const TMrgCommon *aRight,
                           const TMrgCommon *aBaseLine) {
        TMrgTaskSides &task = aLine.TaskSides().edit();
        if (aLeft) {
            task.Task_ID_Left = aLeft->Task_ID;
            task.TaskXMLNode_Left = aLeft->XMLNode;
        }
        if (aRight) {
            task.Task_ID_Right = aRight->Task_ID;
            task.TaskXMLNode_Right = aRight->XMLNode;
        }
        if (aBaseLine) {
            task.Task_ID_Base = aBaseLine->Task_ID;
            task.TaskXMLNode_Base = aBaseLine->XMLNode;
        }
    };
    for (const TMrgCommon &base : aBase) {
        const int s = FindMenuPropertyByName(base.MenuProperty()->PropName, aSource);
        const int t = FindMenuPropertyByName(base.MenuProperty()->PropName, aTarget);
        // The ancestor's row is the default. It stays in place when ChangeSide is none of the
        // sides handled below.
        TMrgCommon line = base;
        if (base.ChangeSide == csLeft) {
            line = takenProperty(aSource, s, base, csLeft);
        } else if (base.ChangeSide == csRight) {
            line = takenProperty(aTarget, t, base, csRight);
        } else if (base.ChangeSide == csNone) {
            // A filler in a branch blanks an otherwise unchanged row. The target is tested second,
            // so if both branches have a filler the row is taken from the right.
            if (s >= 0 && aSource[s].BlankLine) {
                line.BlankLine = true;
                line.ChangeSide = csLeft;
                line.TakeLine = tlLeft;
            }
            if (t >= 0 && aTarget[t].BlankLine) {
                line.BlankLine = true;
                line.ChangeSide = csRight;
                line.TakeLine = tlRight;
            }
        }
        // Only visible rows are numbered, so the sequence has no gaps: of three rows with the
        // second removed, the first gets 1 and the third gets 2.
        if (!line.BlankLine)
            line.Seq = ++seq;
        setIds(line, s >= 0 ? &aSource[s] : nullptr, t >= 0 ? &aTarget[t] : nullptr, &base);
        result.rows().push_back(std::move(line));
    }
    const auto appendMissing = [&](const MrgLines &aSide, TChangeSide aTake) {
        for (int i = 0; i < length(aSide); ++i) {
            // Searches the Result as it grows. A property already appended from the source is not
            // appended again from the target, so the order of the two calls below gives the source
            // precedence.
            if (FindMenuPropertyByName(aSide[i].MenuProperty()->PropName, result) >= 0)
                continue;
            TMrgCommon line = takenProperty(aSide, i, aSide[i], aTake);
            line.Seq = ++seq;
            setIds(line, aTake == csLeft ? &aSide[i] : nullptr,
                   aTake == csRight ? &aSide[i] : nullptr, nullptr);
            result.rows().push_back(std::move(line));
        }
    };
    appendMissing(aSource, csLeft);
    appendMissing(aTarget, csRight);
    return result;
}

// Replaces the whole set, so the three side lists are emptied along with the Result. Without a
// working set there is nothing to do.
void ClearMenuPropertiesData()
{
    if (SectionArrays *set = WorkingSet(sMenuProperties))
        *set = SectionArrays {};
}

// Runs in a fixed order: build the three lists, mark them, build the Result from the marks, derive
// the pointers from the Result, then store everything. Each step reads what the one before it
// wrote. Without an sMenus set it returns and leaves sMenuProperties as it was.
void MergeMenuEntryProperties(int aRow)
{
    const SectionArrays *menus = WorkingSet(sMenus);
    if (!menus)
        return;
    // Each side uses the ids on its own line, since the same row can carry different ids per side.
    // A filler or a missing row gives an empty list, which keeps "no such entry" distinct from
    // "property removed".
    const auto linesOf = [aRow](const MrgLines &aMerged, int aSlot) {
        if (!exists(aMerged, aRow) || aMerged[aRow].BlankLine)
            return MrgLines {};
        return BuildMenuEntryPropertyLines(aSlot, aMerged[aRow].Extras()->MainMenuID,
                                           aMerged[aRow].Extras()->MenuEntryID);
    };
    MrgLines source = linesOf(menus->Left, LeftProjectSlot);
    MrgLines target = linesOf(menus->Right, RightProjectSlot);
    MrgLines base = linesOf(menus->Base, BaseProjectSlot);
    MarkMenuPropertiesThreeWay(source, target, base);
    MrgLines result = BuildMenuPropertiesResultLines(source, target, base);
    MrgPointers pointers = TakePointersFromChangeSides(result, false);
    StoreSectionWorkingArrays(sMenuProperties, source, target, pointers, result, base);
}

} // namespace merge
