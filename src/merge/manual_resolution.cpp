/*
 * Applies a user's choice of side to lines of the merge Result and keeps the records of that
 * choice in step. A take fetches the section's arrays, copies the chosen line over the Result
 * line, updates pointers and flags, extends the choice to rows that must be decided together, and
 * only then stores the arrays and recounts. A click on a list row first takes the conflicts in the
 * object's details, each through the same single-line routine, and then the row itself. The arrays
 * are parallel: one index means the same row in Left, Right, Base, Result and the pointers.
 * Everything shared lives in the global merge state and the section working sets.
 */
#include "merge/manual_resolution.h"

#include "foundation/translation.h"
#include "merge/merge_lines.h"
#include "merge/merge_store.h"
#include "merge/result_lines.h"
#include "merge/section_table.h"

#include <optional>
#include <utility>

namespace merge {

using namespace records;

namespace {

// Negative indices fail as well as those past the end, so a counterpart index or a row counted
// down below 0 can be tested here without a check of its own.
bool has(const MrgLines &aLines, int aIndex)
{
    return aIndex >= 0 && aIndex < static_cast<int>(aLines.size());
}

// The row a take's record belongs to. For the sections of a task row (and the form details and
// argument lists of its lines) it is the row shown: the Left line's Task_ID is the task's id on
// the source branch, 0 on a filler, and differs from the row as soon as the target branch added
// a task before it, so a record filed under it would be read for another task, or not at all.
int changedTakeRow(TSection aSection, TSection aParent, int aObjectKey, const MrgLines &aLeft,
                   int aLine)
{
    // An argument list is filed as the line that holds it.
    const TSection filedAs = aSection == sArguments ? aParent : aSection;
    if (SectionRowOf(filedAs).TakeFiledUnderShownRow)
        return aObjectKey;
    // Other sections are filed under the Left line's Task_ID, or 0 when Left has no such line.
    return has(aLeft, aLine) ? aLeft[aLine].Task_ID : 0;
}

// Copies aFrom over aTo and keeps aTo's own line state.
void copyKeepingState(TMrgCommon &aTo, const TMrgCommon &aFrom)
{
    // Fields outside MrgLineState all come from aFrom. BlankLine is one of them, so taking a side
    // that has only a filler on the row turns the Result line into a filler.
    MrgLineState state;
    SaveMrgLineState(aTo, state);
    aTo = aFrom;
    RestoreMrgLineState(aTo, state);
}

// The loops over a logic unit use this as their stop condition: a line without an operation, or
// the end of the array, ends the run.
bool isOperationLine(const MrgLines &aLines, int aIndex)
{
    return has(aLines, aIndex) && aLines[aIndex].Logic()->OpType != otNone;
}

// Whether the row holds a logic unit's header: the header line of any side that has the row.
bool isUnitHeaderRow(const MrgLines &aLeft, const MrgLines &aRight, const MrgLines &aBase, int aRow)
{
    // The first side with a real line on the row decides, Base before Left before Right; the
    // levels of the other sides are not looked at.
    for (const MrgLines *lines : { &aBase, &aLeft, &aRight })
        if (has(*lines, aRow) && !(*lines)[aRow].BlankLine)
            return (*lines)[aRow].Level == 0;
    // A row that is a filler on all three sides is no header, so it counts as part of the unit
    // above it.
    return false;
}

// The rows of the logic unit around aLine when one branch deleted the unit the ancestor had and
// the other kept it: its header row and the rows of its lines. Such a unit is one conflict: a
// take of any of its conflicts takes the whole unit from that side.
std::optional<std::pair<int, int>> deletedUnitRows(const MrgLines &aLeft, const MrgLines &aRight,
                                                   const MrgLines &aBase, int aLine)
{
    // For example, with headers on rows 4 and 9 and aLine 6, the walk up stops at 4 and the walk
    // down at 8, giving the pair (4, 8).
    int header = aLine;
    while (header >= 0 && !isUnitHeaderRow(aLeft, aRight, aBase, header))
        --header;
    // The ancestor must have the header and exactly one branch must have it too. Equal BlankLine
    // values mean both branches kept the unit or both dropped it, and then a take stays with its
    // single line.
    if (header < 0 || !has(aBase, header) || aBase[header].BlankLine || !has(aLeft, header)
        || !has(aRight, header) || aLeft[header].BlankLine == aRight[header].BlankLine)
        return std::nullopt;
    // The last unit has no header after it and runs to the end of the Base array. Both ends of the
    // returned pair are inclusive.
    int last = header;
    while (has(aBase, last + 1) && !isUnitHeaderRow(aLeft, aRight, aBase, last + 1))
        ++last;
    return std::make_pair(header, last);
}

// A line takes the disabled state of the logic unit it belongs to: the nearest header above it.
void inheritDisabledLogicUnit(MrgLines &aResult, int aLine)
{
    // Only the nearest header counts, whether disabled or not. The flag is only ever set here,
    // never cleared, so an operation that is disabled itself stays so under an enabled header.
    for (int k = aLine - 1; k >= 0; --k) {
        const TMrgDataView &logic = *aResult[k].Logic();
        if (!logic.LogicUnitHeader)
            continue;
        if (logic.DisabledOperation)
            aResult[aLine].Logic().edit().DisabledOperation = true;
        return;
    }
}

// The conflicts (csBoth lines) of one object's detail sections: (section, line) in order.
std::vector<std::pair<TSection, int>> detailConflicts(const std::vector<TSectionData> &aSections)
{
    // The position in aSections is the section's number, which is why the index can be cast to
    // TSection. Conflicts are read from the Base lines alone.
    std::vector<std::pair<TSection, int>> found;
    for (std::size_t s = 0; s < aSections.size(); ++s)
        for (std::size_t i = 0; i < aSections[s].DataBase.size(); ++i)
            if (aSections[s].DataBase[i].ChangeSide == csBoth)
                found.emplace_back(static_cast<TSection>(s), static_cast<int>(i));
    return found;
}

// The same search for an object whose details are one section, given as that section's Base array.
std::vector<std::pair<TSection, int>> linesWithConflict(TSection aSection, const MrgLines &aBase)
{
    std::vector<std::pair<TSection, int>> found;
    for (std::size_t i = 0; i < aBase.size(); ++i)
        if (aBase[i].ChangeSide == csBoth)
            found.emplace_back(aSection, static_cast<int>(i));
    return found;
}

// One side marked as XML is enough. Without a working set for the data sources the answer is
// false.
bool isXmlDataSourceRow(int aRow)
{
    const SectionArrays *set = WorkingSet(sDataSources);
    if (set == nullptr)
        return false;
    for (const MrgLines *lines : { &set->Left, &set->Right, &set->Base })
        if (has(*lines, aRow) && (*lines)[aRow].DataSource_IsXML)
            return true;
    return false;
}

} // namespace

// Must cover the same fields as RestoreMrgLineState: a field left out here would be restored as
// its default, wiping the line's own value.
void SaveMrgLineState(const TMrgCommon &aLine, MrgLineState &aState)
{
    aState.Seq = aLine.Seq;
    aState.NodePointer = aLine.NodePointer;
    aState.ChangeSide = aLine.ChangeSide;
    aState.ConnectedLine = aLine.ConnectedLine;
    aState.SubConflictsResolved = aLine.SubConflictsResolved;
    aState.ResolvedConflict = aLine.ResolvedConflict;
    aState.ConnectedConflict = aLine.ConnectedConflict;
    aState.ConnectedConflictDtls = aLine.Extras()->ConnectedConflictDtls;
    aState.SubConnectedConflict = aLine.SubConnectedConflict;
}

// A field left out here would keep the value of the line that was copied in. The
// connected-conflict details sit in the line's extras and go through setExtra, unlike the plain
// members.
void RestoreMrgLineState(TMrgCommon &aLine, const MrgLineState &aState)
{
    aLine.Seq = aState.Seq;
    aLine.NodePointer = aState.NodePointer;
    aLine.ChangeSide = aState.ChangeSide;
    aLine.ConnectedLine = aState.ConnectedLine;
    aLine.SubConflictsResolved = aState.SubConflictsResolved;
    aLine.ResolvedConflict = aState.ResolvedConflict;
    aLine.ConnectedConflict = aState.ConnectedConflict;
    aLine.setExtra(&records::TMrgLineExtras::ConnectedConflictDtls, aState.ConnectedConflictDtls);
    aLine.SubConnectedConflict = aState.SubConnectedConflict;
}

void SetMergeChangedByUser(bool aChanged)
{
    mergeState().Progress.MergeChangedByUser = aChanged;
}

bool IsMergeChangedByUser()
{
    return mergeState().Progress.MergeChangedByUser;
}

// Sets only the resolved and accepted flags, never the counterpart indices, so a caller can still
// follow those indices afterwards. Resolved means the conflict is decided; accepted marks the
// place whose content won.
void MarkConnectedConflictTaken(TMrgTakeLine aTake, int aLine, MrgLines &aLeft, MrgLines &aRight,
                                MrgLines &aBase, MrgLines &aResult)
{
    auto set = [](MrgLines &aLines, int aIndex, bool aResolved, bool aAccepted) {
        if (!has(aLines, aIndex))
            return;
        TConnectedConflict &details = aLines[aIndex].Extras().edit().ConnectedConflictDtls;
        details.ResolvedConflict = aResolved;
        details.AcceptedConflict = aAccepted;
    };
    // Done apart from the branches below so that the Base and Result flags are set even when the
    // taken side's array lacks the line.
    if (aTake == tlLeft || aTake == tlRight) {
        set(aBase, aLine, true, true);
        if (has(aResult, aLine))
            aResult[aLine].Extras().edit().ConnectedConflictDtls.AcceptedConflict = true;
    }
    // Going back to the ancestor reopens the conflict: both flags are cleared at the line and at
    // its Left and Right places, which are read from the Base line.
    if (aTake == tlBase && has(aBase, aLine)) {
        const int l = aBase[aLine].Extras()->ConnectedConflictDtls.ConnectedConflictLeftIdx;
        const int g = aBase[aLine].Extras()->ConnectedConflictDtls.ConnectedConflictRightIdx;
        for (int k : { aLine, l, g })
            set(aBase, k, false, false);
        set(aLeft, l, false, false);
        set(aResult, l, false, false);
        set(aRight, g, false, false);
        set(aResult, g, false, false);
    } else if (aTake == tlLeft && has(aLeft, aLine)) {
        // Example: a Left take on row 5 whose Right counterpart is row 12 leaves row 5 resolved
        // and accepted in Left, Base and Result, and row 12 resolved but not accepted in Right,
        // Base and Result.
        const int g = aLeft[aLine].Extras()->ConnectedConflictDtls.ConnectedConflictRightIdx;
        set(aLeft, aLine, true, true);
        set(aRight, g, true, false);
        set(aBase, g, true, false);
        set(aResult, aLine, true, true);
        set(aResult, g, true, false);
    } else if (aTake == tlRight && has(aRight, aLine)) {
        const int l = aRight[aLine].Extras()->ConnectedConflictDtls.ConnectedConflictLeftIdx;
        set(aRight, aLine, true, true);
        set(aLeft, l, true, false);
        set(aBase, l, true, false);
        set(aResult, aLine, true, true);
        set(aResult, l, true, false);
    }
}

void TakeMrgLine(int aObjectKey, int aSubObjectKey, TSection aSection, TMrgTakeLine aTake,
                 int aLine, ResolutionScreens &aScreens)
{
    if (aTake == tlNone)
        return;
    SetMergeChangedByUser(true);
    // Only an argument list needs its owner, and the screens know which list is shown; for other
    // sections the parent stays sNA and the index 0.
    TSection parent = sNA;
    int argIdx = 0;
    if (aSection == sArguments) {
        parent = aScreens.argumentSection();
        argIdx = aScreens.argumentOperIdx();
    }
    // The references below point into this local set, so the edits reach the merge only through
    // the store calls at the end. An early return before them drops the edits.
    SectionArrays a = FetchMrgSectionArrays(aSection, parent, argIdx, aSubObjectKey, aObjectKey);
    MrgLines &left = a.Left;
    MrgLines &right = a.Right;
    MrgLines &base = a.Base;
    MrgLines &result = a.Result;
    MrgPointers &pointers = a.Pointers;
    if (!has(result, aLine) || !has(base, aLine) || !has(left, aLine) || !has(right, aLine))
        return;
    // A connected conflict must be decided for one of the branches; the ancestor cannot be taken
    // on such a Result line.
    if (result[aLine].ConnectedConflict && aTake == tlBase)
        return;
    MrgLines &taken = aTake == tlLeft ? left : aTake == tlRight ? right : base;

    RecordUserTake(aSection, aTake, left[aLine], right[aLine], base[aLine], aObjectKey,
                   aSubObjectKey);
    copyKeepingState(result[aLine], taken[aLine]);
    // Form properties are the exception to the kept state: their Result line shows the change side
    // of the line taken.
    if (aSection == sFormProperties)
        result[aLine].ChangeSide = taken[aLine].ChangeSide;
    auto recordPointers = [&](int aIndex, TMrgTakeLine aPointerTake) {
        if (aIndex >= 0 && aIndex < static_cast<int>(pointers.size()))
            pointers[std::size_t(aIndex)].TakeLine = aPointerTake;
    };
    recordPointers(aLine, aTake);
    // TakeLine is not part of the kept state, so it has to be set after the copy, which would
    // overwrite it.
    result[aLine].TakeLine = aTake;
    const int takeRow = changedTakeRow(aSection, parent, aObjectKey, left, aLine);
    SetChangedResultPointers(takeRow, 0, aSection, pointers);
    base[aLine].TakeLine = aTake;
    // Taking Left and then Base sets the flag to true and back to false, so the conflict counts as
    // open again.
    const bool resolved = aTake == tlLeft || aTake == tlRight;
    base[aLine].ResolvedConflict = resolved;
    result[aLine].ResolvedConflict = resolved;

    if (base[aLine].ConnectedConflict) {
        MarkConnectedConflictTaken(aTake, aLine, left, right, base, result);
        if (aSection == sLogic) {
            // The rest of the logic unit goes with its first line.
            for (int k = aLine + 1; isOperationLine(taken, k) && has(result, k) && has(base, k);
                 ++k) {
                recordPointers(k, aTake);
                RecordUserTake(aSection, aTake, left[k], right[k], base[k], aObjectKey,
                               aSubObjectKey);
                copyKeepingState(result[k], taken[k]);
                TConnectedConflict &details = result[k].Extras().edit().ConnectedConflictDtls;
                details.ResolvedConflict = true;
                details.AcceptedConflict = true;
                // The copy kept the Result's old change side, so it is set from the take
                // explicitly.
                result[k].ChangeSide = TakeLineToChangeSide(aTake);
                SetChangedResultPointers(takeRow, 0, aSection, pointers);
                base[k].TakeLine = aTake;
                if (aTake == tlLeft && has(left, k))
                    left[k].BlankLine = false;
                if (aTake == tlRight && has(right, k))
                    right[k].BlankLine = false;
            }
            // The counterpart region of the other side is decided with it.
            const MrgLines &other = aTake == tlLeft ? right : aTake == tlRight ? left : base;
            // The other region starts where the taken line says its counterpart is. A negative or
            // too large index fails the loop's first test, and no row is touched.
            const int start = aTake == tlLeft
                ? taken[aLine].Extras()->ConnectedConflictDtls.ConnectedConflictRightIdx
                : taken[aLine].Extras()->ConnectedConflictDtls.ConnectedConflictLeftIdx;
            for (int j = start; has(other, j) && has(taken, j) && has(result, j) && has(base, j);
                 ++j) {
                // The starting row is handled even without an operation; after it the region ends
                // at the other side's first line that has none.
                if (j > start && !isOperationLine(other, j))
                    break;
                recordPointers(j, aTake);
                RecordUserTake(aSection, aTake, left[j], right[j], base[j], aObjectKey,
                               aSubObjectKey);
                // The Result gets what the taken side has on this row, not the other side's line,
                // so the losing region does not stay in the Result beside the accepted one.
                copyKeepingState(result[j], taken[j]);
                TConnectedConflict &details = result[j].Extras().edit().ConnectedConflictDtls;
                details.ResolvedConflict = true;
                details.AcceptedConflict = false;
                result[j].ChangeSide = TakeLineToChangeSide(aTake);
                SetChangedResultPointers(takeRow, 0, aSection, pointers);
                base[j].TakeLine = tlNone;
            }
        }
        RenumberResultLines(result);
    }
    // Connected conflicts have been dealt with above; this covers plain logic conflicts only.
    if (aSection == sLogic && !base[aLine].ConnectedConflict && base[aLine].ChangeSide == csBoth) {
        // A unit one branch deleted and the other changed goes whole with the take.
        if (const auto unit = deletedUnitRows(left, right, base, aLine)) {
            for (int k = unit->first; k <= unit->second; ++k) {
                // The clicked row was already copied and recorded above.
                if (k == aLine || !has(result, k))
                    continue;
                recordPointers(k, aTake);
                RecordUserTake(aSection, aTake, left[k], right[k], base[k], aObjectKey,
                               aSubObjectKey);
                copyKeepingState(result[k], taken[k]);
                result[k].TakeLine = aTake;
                result[k].ChangeSide = TakeLineToChangeSide(aTake);
                base[k].TakeLine = aTake;
                // Rows of the unit that are no conflict themselves are taken along, but get no
                // resolved flag.
                if (base[k].ChangeSide == csBoth) {
                    base[k].ResolvedConflict = resolved;
                    result[k].ResolvedConflict = resolved;
                }
                SetBaseLineTakeLine(aSection, aObjectKey, aSubObjectKey, base, aTake, k);
            }
            SetChangedResultPointers(takeRow, 0, aSection, pointers);
        }
    }
    // Runs after the copies, since a copied line brings the taken side's disabled state with it.
    if (aSection == sLogic)
        inheritDisabledLogicUnit(result, aLine);
    // The copies kept the old Seq values while lines may have become fillers or the reverse, so
    // the numbers are set anew before the Result is stored.
    RenumberResultLines(result);

    StoreSectionWorkingArrays(aSection, left, right, pointers, result, base);
    SetBaseLineTakeLine(aSection, aObjectKey, aSubObjectKey, base, aTake, aLine);
    SetMrgSectionResult(aSection, aObjectKey, aSubObjectKey, result);
    SetMrgResultPointers(aSection, aObjectKey, aSubObjectKey, result, pointers, aLine);

    MrgLines &tasks = mergeState().TaskList;
    // Taking a real task line from a branch also brings the merged task list into line, so that
    // the row is no longer blank there and the structure tree can be refreshed from it. An
    // ancestor take, or a filler in the Result, leaves the task list as it is.
    if (aSection == sTasks && !result[aLine].BlankLine && aTake != tlBase && has(tasks, aLine)) {
        TMrgCommon &task = tasks[aLine];
        task.BlankLine = false;
        task.TakeLine = aTake;
        task.ChangeSide = TakeLineToChangeSide(aTake);
        task.vMode = QStringLiteral("C");
        task.vMode_toShow = QStringLiteral("C");
        task.RightSideCompare.vMode.clear();
        if (aTake == tlRight)
            task.LeftSideCompare.vMode.clear();
        aScreens.refreshTaskStructureTree();
    }
    // Gets only the keys and not the arrays, so it must come after the stores above to count the
    // new state.
    UpdateConflictsCounters(aObjectKey, aSubObjectKey, aSection, aScreens);
}

void ResolveDetailsConflicts(const std::vector<TMrgTakeBtnTV> &aRows, int aClickedRow,
                             TMrgTakeLine aTake, ResolutionScreens &aScreens)
{
    if (aClickedRow < 0 || aClickedRow >= static_cast<int>(aRows.size()))
        return;
    const TMrgTakeBtnTV &row = aRows[std::size_t(aClickedRow)];
    // The position in the tree is the object's row: it is the key for the details and the line
    // index for the clicked row's own take.
    const int r = aClickedRow;
    std::vector<std::pair<TSection, int>> details;
    const std::vector<TMrgFullData> &store = mergeState().MergeStore;
    if (!store.empty()) {
        // Data sources, menus and components are looked up in the first store entry; a row beyond
        // its list simply has no details to resolve.
        const TMrgFullData &entry0 = store[0];
        if (row.Section == sDataSources && r < static_cast<int>(entry0.DS.size()))
            details = detailConflicts(entry0.DS[std::size_t(r)].Sections);
        else if (row.Section == sMenus && r < static_cast<int>(entry0.Menus.size()))
            details = linesWithConflict(sMenuProperties,
                                        GetMrgSectionData(r, sMenuProperties, msBase, 0, sNA));
        else if (row.Section == sCRR && r < static_cast<int>(entry0.Comps.size()))
            details
                = linesWithConflict(sCompItems, GetMrgSectionData(r, sCompItems, msBase, 0, sNA));
    }
    // The list was completed before the first take, so changes made by the takes cannot disturb
    // this loop.
    for (const auto &[section, line] : details)
        TakeMrgLine(r, row.SubObjectID, section, aTake, line, aScreens);
    // The object's own line goes last and uses the row's ObjectID as key, whereas the details are
    // keyed by the row position.
    TakeMrgLine(row.ObjectID, row.SubObjectID, row.Section, aTake, r, aScreens);
    if (row.Section == sRelationships)
        aScreens.resetRelationshipsFrame();
    aScreens.repaintSectionTrees(row.Section);
    aScreens.clickResultTree(row.Section);
    // The message gives the number of detail conflicts taken; it is left out when there were none
    // and for XML data sources.
    if (!details.empty() && (row.Section != sDataSources || !isXmlDataSourceRow(r)))
        aScreens.showMessage(
            foundation::TranslatePhrase(QStringLiteral("Resolved Conflicts in details"))
            + QStringLiteral(": ") + QString::number(details.size()));
}

} // namespace merge
