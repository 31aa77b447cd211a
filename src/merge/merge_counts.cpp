/*
 * Counts the changes and conflicts of a three-way merge and turns them into totals, labels,
 * section marks and navigation stops. Lines come from the merge store and from the working arrays
 * of the sections; results go into the progress record of the shared merge state. RecountMerge
 * drives this in a fixed order: totals first, then section sets, navigation stops and takes of
 * details, and last the labels, which show those totals. GetTaskStatusColor, ShownDetailsTake and
 * GoToChangeOrConflict read what the last recount left, so a changed line or decision needs a new
 * one. Several tests for an open conflict exist side by side with different rules.
 */
#include "merge/merge_counts.h"

#include "foundation/translation.h"
#include "merge/data_source_merge.h"
#include "merge/merge_store.h"
#include "merge/section_table.h"
#include "merge/task_header_merge.h"
#include "merge/task_merge.h"
#include "merge/three_way_alignment.h"

#include <algorithm>

namespace merge {

using namespace records;

namespace {

// A reference into the shared merge state, so a write through it is seen at once by the other
// readers of the progress record.
MergeProgress &progress()
{
    return mergeState().Progress;
}

// The mode "CC" makes a line a conflict even when its ChangeSide is not csBoth, so testing the
// side alone can find fewer conflicts than this.
bool isConflictLine(const TMrgCommon &aLine)
{
    return aLine.ChangeSide == csBoth || aLine.vMode == QLatin1String("CC");
}

bool isOneSidedChange(const TMrgCommon &aLine)
{
    return aLine.ChangeSide == csLeft || aLine.ChangeSide == csRight;
}

// A take of Base is not a branch take: the callers that use this test to find decisions keep a
// Base-taken conflict open.
bool isBranchTake(TMrgTakeLine aTake)
{
    return aTake == tlLeft || aTake == tlRight;
}

// A conflict the store-wide tests take as still open: an undecided or Base-taken conflict, or a
// connected conflict whose decision was not made.
bool isUnresolvedConflict(const TMrgCommon &aLine)
{
    if (aLine.SubConnectedConflict)
        return false;
    if (aLine.ConnectedConflict)
        return !aLine.Extras()->ConnectedConflictDtls.ResolvedConflict;
    // Neither the mode "CC" nor the ResolvedConflict flag of a plain line is looked at here,
    // unlike in IsOpenConflictLine, so the two can disagree on the same line.
    return aLine.ChangeSide == csBoth && !isBranchTake(aLine.TakeLine);
}

// Looser than isUnresolvedConflict: whatever take is set, Base included, closes the conflict here,
// and connected conflicts get no treatment of their own.
bool hasOpenConflict(const MrgLines &aBase)
{
    return std::any_of(aBase.begin(), aBase.end(), [](const TMrgCommon &l) {
        return l.ChangeSide == csBoth && l.TakeLine == tlNone;
    });
}

// A section without a working set has no open conflict, so the "ConflictsTaken" tests built on
// this answer true for it.
bool workingBaseHasOpenConflict(TSection aSection)
{
    const SectionArrays *set = WorkingSet(aSection);
    return set != nullptr && hasOpenConflict(set->Base);
}

// The lines are counted section by section, so connected lines are paired within one section and
// not across two.
int countBaseConflictsOfLists(const std::vector<TSectionArr> &aLists, bool aUnresolvedOnly)
{
    int count = 0;
    for (const TSectionArr &list : aLists)
        for (const TSectionData &section : list.Sections)
            count += CountConflictsInLines(section.DataBase, aUnresolvedOnly);
    return count;
}

// Data sources are counted by the conflicts of their details; a data source whose addition
// the other branch's addition under the same id contests, or that one branch deleted and the
// other changed, has no conflicting detail (its other side holds none), so its row counts
// itself. So does a data source both branches added with different contents whose details
// hold no conflict of their own (the details they share were added alike): the row is still
// decided by a take of one branch's data source.
int countConflictRowsWithoutDetails(const TSectionData &aSection,
                                    const std::vector<TSectionArr> &aDetails, bool aUnresolvedOnly)
{
    // Passes false on purpose, so decided conflicts count too. Otherwise a row would begin to
    // count itself as soon as the last conflict in its details was decided. A row past the end of
    // the detail lists holds none.
    const auto detailsHoldAConflict = [&](int aRow) {
        if (aRow >= static_cast<int>(aDetails.size()))
            return false;
        for (const TSectionData &section : aDetails[std::size_t(aRow)].Sections)
            if (CountConflictsInLines(section.DataBase, false) > 0)
                return true;
        return false;
    };
    const MrgLines &left = aSection.DataLeft;
    const MrgLines &right = aSection.DataRight;
    const MrgLines &base = aSection.DataBase;
    int count = 0;
    for (int i = 0; i < static_cast<int>(base.size()); ++i) {
        const TMrgCommon &row = base[std::size_t(i)];
        // Such a row is decided by a take of the row itself.
        if (aUnresolvedOnly && isBranchTake(row.TakeLine))
            continue;
        // A blank Base line with filled Left and Right lines is an item both branches added. The
        // size checks come before the indexing because Left and Right may be shorter than Base.
        const bool addedDifferentlyOnBoth = row.BlankLine && row.ChangeSide == csBoth
            && i < static_cast<int>(left.size()) && i < static_cast<int>(right.size())
            && !left[std::size_t(i)].BlankLine && !right[std::size_t(i)].BlankLine
            && !detailsHoldAConflict(i);
        // The three cases are joined with "or", so a row that meets more than one of them still
        // adds 1.
        count += IsContestedAddition(left, right, base, i)
                || IsDeletedAndChangedDataSource(left, right, base, i) || addedDifferentlyOnBoth
            ? 1
            : 0;
    }
    return count;
}

// The take of a task's line on the program's Tasks page (store row 0).
TMrgTakeLine taskRowTake(int aTaskRow)
{
    const std::vector<TMrgFullData> &store = mergeState().MergeStore;
    // An empty store, a missing Tasks section and a row out of range all read as "no take", so
    // callers need no checks of their own.
    if (store.empty() || static_cast<int>(store[0].Sections.size()) <= sTasks)
        return tlNone;
    const MrgLines &base = store[0].Sections[sTasks].DataBase;
    return aTaskRow >= 0 && aTaskRow < static_cast<int>(base.size())
        ? base[std::size_t(aTaskRow)].TakeLine
        : tlNone;
}

// Calls aFn for the store entries of one task, or for the whole store when aRow is -1. Entries are
// matched by TaskID and not by their position, so more than one may match, or none.
template<class Fn> void forEntries(int aRow, Fn &&aFn)
{
    for (const TMrgFullData &entry : mergeState().MergeStore) {
        if (aRow == -1 || entry.TaskID == aRow)
            aFn(entry);
    }
}

// The sections whose "Conflicts:" labels HideConflictsNoLabels hides.
const char *const kMainConflictLabels[] = {
    "MrgDataviewConflictsNo",  "MrgEventsConflictsNo",      "MrgDBTablesConflictsNo",
    "MrgLogicConflictsNo",     "MrgExpressionsConflictsNo", "MrgIODevicesConflictsNo",
    "MrgSortConflictsNo",      "MrgSQLConflictsNo",         "MrgRangeConflictsNo",
    "MrgTaskPropsConflictsNo", "MrgFormsConflictsNo",       "MrgDataSourcesConflictsNo",
    "MrgModelsConflictsNo",    "MrgHelpsConflictsNo",
};

// The navigation record of the Result tree that shows a section; null for a section without one.
TMrgChangeDetails *navigationOf(TSection aSection)
{
    // The result points into the shared progress record: FillChangesAndConflictsIndexes writes
    // through it and GetNavigationDetails copies from it. TaskNavigation is tested first because
    // its member pointer belongs to the nested Programs record and not to the outer one.
    const SectionRow &row = SectionRowOf(aSection);
    TMrgChangesRec &n = progress().ChangesNavigation;
    if (row.TaskNavigation)
        return &(n.Programs.*row.TaskNavigation);
    return row.Navigation ? &(n.*row.Navigation) : nullptr;
}

// These sections are left out of the general loop in GetSectionsWithConflicts, which reads data
// sources and forms by an index in loops of their own.
bool isGroupedDetail(int s)
{
    return s == sForms || s == sDataSources
        || (s >= sDataSourcesProperties && s <= sDataSourcesForeignKeys) || s == sRelationships;
}

} // namespace

// ---- Counting -------------------------------------------------------------------------------

bool IsOpenConflictLine(const TMrgCommon &aLine)
{
    // The second line of a connected conflict is never open by itself; its partner answers for the
    // pair. This test must come first, or a line carrying both flags would be judged as a partner.
    if (aLine.SubConnectedConflict)
        return false;
    if (aLine.ConnectedConflict)
        return !aLine.Extras()->ConnectedConflictDtls.ResolvedConflict;
    // A plain conflict is closed by its ResolvedConflict flag or by a branch take. One taken from
    // Base without the flag stays open.
    return isConflictLine(aLine) && !aLine.ResolvedConflict && !isBranchTake(aLine.TakeLine);
}

// Plain conflicts count one each and connected ones by pairs. With 3 plain and 5 connected lines
// the result is 3 + 5 / 2 = 5. With aUnresolvedOnly the open test is applied before the halving,
// so both lines of a pair must be open for it to count.
int CountConflictsInLines(const MrgLines &aLines, bool aUnresolvedOnly)
{
    int plain = 0;
    int connected = 0;
    for (const TMrgCommon &line : aLines) {
        if (line.SubConnectedConflict)
            continue;
        if (line.ConnectedConflict) {
            if (!aUnresolvedOnly || IsOpenConflictLine(line))
                ++connected;
        } else if (isConflictLine(line)) {
            if (!aUnresolvedOnly || IsOpenConflictLine(line))
                ++plain;
        }
    }
    // Two lines make one connected conflict; an odd line adds nothing.
    return plain + connected / 2;
}

namespace {

// The program's Tasks page: a task one branch deleted and the other changed is decided by its
// line there, but counted as a conflict of its own row (CountChangesByTask), not again here.
int countTaskListConflicts(const MrgLines &aBase, bool aUnresolvedOnly)
{
    int own = 0;
    for (int j = 0; j < static_cast<int>(aBase.size()); ++j) {
        const TMrgCommon &line = aBase[std::size_t(j)];
        // The line number on the page doubles as the task row in both helper calls, so the Tasks
        // page and the task list must keep the same order. Connected lines are excluded because
        // they count by halves and could not be taken off as whole conflicts.
        if (!line.ConnectedConflict && !line.SubConnectedConflict && isConflictLine(line)
            && IsTaskListLineDeleted(j) && TaskChangedByKeepingBranch(j)
            && (!aUnresolvedOnly || IsOpenConflictLine(line)))
            ++own;
    }
    // Both numbers use the same open filter, so a decided line is not taken off a count that never
    // held it. With 3 conflict lines of which 1 is a deleted and changed task, the result is 2.
    return CountConflictsInLines(aBase, aUnresolvedOnly) - own;
}

} // namespace

// Sums the conflicts of one task, or of the whole store for -1. Forms are counted by their detail
// lists alone, data sources by their details plus the rows that have no conflicting detail, and
// the Tasks page without the tasks counted as their own conflict.
int CountStoreConflicts(int aRow, bool aUnresolvedOnly)
{
    int count = 0;
    forEntries(aRow, [&](const TMrgFullData &entry) {
        for (std::size_t k = 0; k < entry.Sections.size(); ++k) {
            if (k == sForms)
                count += countBaseConflictsOfLists(entry.Form, aUnresolvedOnly);
            else if (k == sDataSources)
                count += countBaseConflictsOfLists(entry.DS, aUnresolvedOnly)
                    + countConflictRowsWithoutDetails(entry.Sections[k], entry.DS, aUnresolvedOnly);
            else if (k == sTasks)
                count += countTaskListConflicts(entry.Sections[k].DataBase, aUnresolvedOnly);
            else
                count += CountConflictsInLines(entry.Sections[k].DataBase, aUnresolvedOnly);
        }
    });
    return count;
}

// Sums changed lines for one task, or for the whole store for -1. Which array is read depends on
// the section: Result for ordinary sections, Base for the details of forms, data sources and
// components.
int CountStoreChanges(int aRow)
{
    int count = 0;
    auto countIf = [&](const MrgLines &aLines, auto &&aTest) {
        for (const TMrgCommon &line : aLines)
            count += aTest(line) ? 1 : 0;
    };
    forEntries(aRow, [&](const TMrgFullData &entry) {
        for (std::size_t k = 0; k < entry.Sections.size(); ++k) {
            if (k != sForms) {
                // Only one-sided lines count here; a csBoth line of these sections is left to
                // CountStoreConflicts. Connected lines are skipped.
                countIf(entry.Sections[k].DataResult, [](const TMrgCommon &l) {
                    return !l.ConnectedLine && isOneSidedChange(l);
                });
                continue;
            }
            // In form details a csBoth line counts as a change too, so the same line can appear in
            // both the change and the conflict count.
            for (const TSectionArr &form : entry.Form)
                for (const TSectionData &section : form.Sections)
                    countIf(section.DataBase, [](const TMrgCommon &l) {
                        return !l.ConnectedLine && l.ChangeSide != csNone;
                    });
        }
    });
    // The details of data sources and components live in entry 0, whatever the row.
    const std::vector<TMrgFullData> &store = mergeState().MergeStore;
    if (!store.empty()) {
        for (const auto *lists : { &store[0].DS, &store[0].Comps })
            for (const TSectionArr &object : *lists)
                for (const TSectionData &section : object.Sections)
                    countIf(section.DataBase,
                            [](const TMrgCommon &l) { return l.ChangeSide != csNone; });
    }
    return count;
}

// Looks at ChangeSide alone, so a conflict that is already decided still answers true. Sections
// without a working set are skipped.
bool WorkingBaseHasConflict()
{
    for (TSection s : { sDataView, sDBTables, sEvents, sExpressions, sForms, sIODevices, sLogic,
                        sRange, sSort, sSQL, sTasks, sTaskProps }) {
        const SectionArrays *set = WorkingSet(s);
        if (set != nullptr
            && std::any_of(set->Base.begin(), set->Base.end(),
                           [](const TMrgCommon &l) { return l.ChangeSide == csBoth; }))
            return true;
    }
    return false;
}

// Rebuilds the totals and the per-task list from nothing. An added or deleted task counts as one
// change whatever it contains; other tasks are counted from the store and then from their header.
// One added task plus one with 4 changes and 2 conflicts gives TotalChanges 5 and TotalConflicts
// 2.
void CountChangesByTask(int aSelectedTaskRow, ProgressScreens *aScreens)
{
    MergeProgress &p = progress();
    const MrgLines &tasks = mergeState().TaskList;
    p.TotalChanges = 0;
    p.TotalConflicts = 0;
    p.OpenConflicts = 0;
    p.ChangeByTask.clear();
    p.ChangeByTask.reserve(tasks.size());
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        // Taken by non-const reference because the counts are also written into the extras of the
        // task line, where later tests find them.
        TMrgCommon &task = mergeState().TaskList[i];
        TChangeByTask entry;
        int changes = 0;
        int conflicts = 0;
        int open = 0;
        if (task.vMode == QLatin1String("A")) {
            // Only the total grows. ChangesNo of the entry stays 0, so readers must look at
            // NewTask and DeletedTask as well, as GetTaskStatusColor does.
            entry.NewTask = true;
            ++p.TotalChanges;
        } else if (task.vMode == QLatin1String("D") || task.BlankLine) {
            entry.DeletedTask = true;
            ++p.TotalChanges;
            // One branch deleted the task while the other changed it: deleting it would lose
            // that branch's work, keeping it would undo the deletion; a person decides.
            if (task.vMode == QLatin1String("D") && TaskChangedByKeepingBranch(int(i))) {
                conflicts = 1;
                // Decided by a take of the task's line on the program's Tasks page.
                open = isBranchTake(taskRowTake(int(i))) ? 0 : 1;
                // AllConflictsResolved reads this number to find deleted tasks that still need a
                // decision.
                task.setExtra(&records::TMrgLineExtras::NoOfConflictsInTasks, conflicts);
                p.TotalConflicts += conflicts;
            }
        } else {
            changes = CountStoreChanges(static_cast<int>(i));
            conflicts = CountStoreConflicts(static_cast<int>(i));
            open = CountStoreConflicts(static_cast<int>(i), true);
            // What the branches changed in the header outside the task properties: a header
            // change alone still makes the task one to update, a header item both branches
            // changed their own way a conflict.
            const TaskHeaderComparison header = CompareTaskHeaders(
                task.TaskSides()->TaskXMLNode_Base, task.TaskSides()->TaskXMLNode_Left,
                task.TaskSides()->TaskXMLNode_Right);
            // The header is a fallback and not an addition: a task with 3 store changes and 1
            // header change keeps 3, while one with no store changes gets 1.
            if (changes == 0)
                changes = header.Changes;
            // A header conflict counts only when the store has none for the task. Its open count
            // is then replaced as well, since no store line carries the decision.
            if (conflicts == 0) {
                conflicts = header.Conflicts;
                // A header item both branches changed is decided by taking the task whole.
                open = isBranchTake(task.TakeLine) || isBranchTake(taskRowTake(int(i)))
                    ? 0
                    : header.Conflicts;
            }
            task.setExtra(&records::TMrgLineExtras::NoOfChangesInTask, changes);
            task.setExtra(&records::TMrgLineExtras::NoOfConflictsInTasks, conflicts);
            p.TotalChanges += changes;
            p.TotalConflicts += conflicts;
        }
        entry.Program_ID = task.Program_ID;
        entry.TaskIdx = static_cast<int>(i);
        entry.TaskName = task.Task()->TaskName;
        entry.ChangesNo = changes;
        entry.ConflictsNo = conflicts;
        entry.OpenConflictsNo = open;
        p.OpenConflicts += open;
        if (aSelectedTaskRow == 0 && conflicts > 0)
            entry.IsConflictInTopTaskOnlyInTasks = !WorkingBaseHasConflict();
        // Untouched tasks are left out, so the list can be shorter than the task list. Find an
        // entry by its TaskIdx, not by its position.
        if (changes + conflicts > 0 || entry.NewTask || entry.DeletedTask)
            p.ChangeByTask.push_back(entry);
    }
    if (aScreens != nullptr)
        aScreens->setConflictCounter(p.TotalConflicts);
}

// Arguments are counted on the Result lines and by the mode "CC" alone, with the ResolvedConflict
// flag as the only sign of a decision. Without a working set the count is 0.
int CountArgumentChangesAndConflicts(bool aUnresolvedOnly)
{
    const SectionArrays *set = WorkingSet(sArguments);
    if (set == nullptr)
        return 0;
    return static_cast<int>(
        std::count_if(set->Result.begin(), set->Result.end(), [&](const TMrgCommon &l) {
            return l.vMode == QLatin1String("CC") && (!aUnresolvedOnly || !l.ResolvedConflict);
        }));
}

// Gives the number behind one section's conflict label. Arguments have a count of their own, forms
// and data sources are summed over the store, and other sections are read for the given row and
// index.
int UpdateSectionConflictsCount(int aRow, int aIndex, TSection aSection, bool aUnresolvedOnly)
{
    if (aSection == sArguments)
        return CountArgumentChangesAndConflicts(aUnresolvedOnly);
    if (aSection == sForms || aSection == sDataSources) {
        int count = 0;
        // aRow and aIndex play no part in this branch: the detail lists of each store entry are
        // summed.
        for (const TMrgFullData &entry : mergeState().MergeStore)
            count += countBaseConflictsOfLists(aSection == sForms ? entry.Form : entry.DS,
                                               aUnresolvedOnly);
        return count;
    }
    // A detail section stands for its whole group, so asking for sFormItems gives the sum over
    // properties, items and tags. Sections outside the two ranges are counted alone.
    std::vector<TSection> group { aSection };
    if (aSection >= sFormItems && aSection <= sFormTags)
        group = { sFormProperties, sFormItems, sFormTags };
    else if (aSection >= sDataSourcesProperties && aSection <= sDataSourcesForeignKeys)
        group.assign(std::begin(kDataSourceDetailSections), std::end(kDataSourceDetailSections));
    int count = 0;
    for (TSection s : group)
        count += CountConflictsInLines(GetMrgTaskSectionData(aRow, aIndex, s, msBase),
                                       aUnresolvedOnly);
    return count;
}

// ---- Labels ---------------------------------------------------------------------------------

QString GetSectionConflictsLabel(TSection aSection, const ProgressScreens &aScreens)
{
    // The empty string covers both a section without a label name and a label the screens do not
    // have. SetConflictsCountLabel ignores it, so the two can be chained without a check.
    const char *name = SectionRowOf(aSection).ConflictLabel;
    if (name == nullptr)
        return {};
    const QString label = QString::fromLatin1(name);
    return aScreens.hasLabel(label) ? label : QString();
}

void SetConflictsCountLabel(const QString &aLabel, int aAll, int aOpen, ProgressScreens &aScreens)
{
    if (aLabel.isEmpty())
        return;
    // A count of zero hides the label and clears its caption, so no old number is left behind.
    if (aAll <= 0) {
        aScreens.setLabel(aLabel, false, {});
        return;
    }
    // Five conflicts that are all open show as "5"; with 3 of them open the text is "3 (5)", and
    // once all are decided "0 (5)".
    const QString count
        = aOpen == aAll ? QString::number(aAll) : QStringLiteral("%1 (%2)").arg(aOpen).arg(aAll);
    aScreens.setLabel(aLabel, true,
                      foundation::TranslatePhrase(QStringLiteral("Conflicts"))
                          + QStringLiteral(": ") + count);
}

// Refreshes one section's label, or each of them for sAll. The section numbers are counted afresh
// here.
void UpdateConflictsCounters(int aRow, int aIndex, TSection aSection, ProgressScreens &aScreens)
{
    for (int i = 0; i <= records::GetSectionCount() - 1; ++i) {
        const auto s = static_cast<TSection>(i);
        if (aSection != sAll && s != aSection)
            continue;
        SetConflictsCountLabel(GetSectionConflictsLabel(s, aScreens),
                               UpdateSectionConflictsCount(aRow, aIndex, s, false),
                               UpdateSectionConflictsCount(aRow, aIndex, s, true), aScreens);
    }
    // This label shows the totals stored in the progress record, so they must have been recounted
    // before.
    ShowTotalConflictsLabel(aScreens);
}

// Unlike the section labels this one stays visible at zero, when it shows "0".
void ShowTotalConflictsLabel(ProgressScreens &aScreens)
{
    // The conflicts still open, followed by all of them while some are decided.
    const int open = progress().OpenConflicts;
    const int total = progress().TotalConflicts;
    const QString count
        = open == total ? QString::number(total) : QStringLiteral("%1 (%2)").arg(open).arg(total);
    const QString label = QStringLiteral("MrgTotalConflictsNo");
    if (aScreens.hasLabel(label))
        aScreens.setLabel(label, true,
                          foundation::TranslatePhrase(QStringLiteral("Conflicts in Program"))
                              + QStringLiteral(": ") + count);
}

// Hides only the labels named in kMainConflictLabels; the total label is not among them.
void HideConflictsNoLabels(ProgressScreens &aScreens)
{
    for (const char *name : kMainConflictLabels) {
        const QString label = QString::fromLatin1(name);
        if (aScreens.hasLabel(label))
            aScreens.setLabel(label, false, {});
    }
}

// ---- Sections with conflicts or changes -------------------------------------------------------

void GetSectionsWithConflicts(int aRow, int aFormIndex, TSection aSection, TSection aActiveSection,
                              bool aTaskOnOneSideOnly)
{
    // Sorts sections into those with open conflicts and those with other changes. The arrays are
    // collected first, then tested twice, and both sets are published together at the end.
    MergeProgress &p = progress();
    SectionSet conflicts;
    SectionSet changes;
    // The old sets must be copied to the Previous fields before they are overwritten, so that a
    // caller can compare the two states.
    auto publish = [&] {
        p.PreviousSectionsWithConflicts = p.SectionsWithConflicts;
        p.PreviousSectionsWithChanges = p.SectionsWithChanges;
        p.SectionsWithConflicts = conflicts;
        p.SectionsWithChanges = changes;
    };
    // For task details of a task that exists on one side only, two empty sets are published.
    // Returning without publishing would leave the marks of the task shown before.
    if ((SectionRowOf(aSection).TaskDetail || SectionRowOf(aActiveSection).TaskDetail)
        && aTaskOnOneSideOnly) {
        publish();
        return;
    }

    // The conflict set is complete before the change set is built: a section enters the change
    // set only when none of its arrays holds a conflict.
    struct Tested
    {
        // One array to test, with the rules for it. The same section may appear several times,
        // once for each form; one hit in whichever array is enough to mark it. connectedCounts is
        // off and formDetail on for form arrays only.
        int section;
        MrgLines base;
        bool connectedCounts;
        bool formDetail;
    };
    std::vector<Tested> arrays;
    const bool all = aSection == sAll;
    // A request for a single ungrouped section still tests all ungrouped ones, because publish
    // replaces both sets as a whole.
    if (!isGroupedDetail(aSection)) {
        for (int s = 0; s <= records::GetSectionCount() - 1; ++s) {
            if (!isGroupedDetail(s))
                arrays.push_back(
                    { s, GetMrgSectionData(aRow, static_cast<TSection>(s), msBase, 0, sNA), true,
                      false });
        }
    }
    if (aSection == sDataSources || all) {
        for (TSection s : { sDataSourcesProperties, sDataSourcesColumns, sDataSourcesIndexes,
                            sDataSourcesForeignKeys, sRelationships })
            arrays.push_back(
                { s, GetMrgTaskSectionData(aRow, aFormIndex, s, msBase), true, false });
    }
    if (aSection == sForms || all) {
        // Form indexes start at 1, so with a last index of 3 the forms 1, 2 and 3 are read, and
        // with 0 none.
        const int lastForm = GetLastFormIndexOfRow(aRow);
        for (TSection s : { sFormItems, sFormProperties, sFormTags })
            for (int f = 1; f <= lastForm; ++f)
                arrays.push_back({ s, GetMrgTaskSectionData(aRow, f, s, msBase), false, true });
    }
    // What is left to do decides: a section enters the conflict set while a conflict of it is
    // open; once every one is decided the section holds decided changes.
    for (const Tested &t : arrays) {
        if (std::any_of(t.base.begin(), t.base.end(), [&](const TMrgCommon &l) {
                if (l.ConnectedConflict && !t.connectedCounts)
                    return false;
                // The side test is needed beside IsOpenConflictLine, which by itself would also
                // accept a "CC" line whose side is not csBoth.
                return (l.ChangeSide == csBoth || l.ConnectedConflict) && IsOpenConflictLine(l);
            }))
            conflicts.set(std::size_t(t.section));
    }
    for (const Tested &t : arrays) {
        if (conflicts.test(std::size_t(t.section)))
            continue;
        // Form details also count as changed when a branch has set a mode on the line or the line
        // is blank, even if ChangeSide shows nothing.
        if (std::any_of(t.base.begin(), t.base.end(), [&](const TMrgCommon &l) {
                return isOneSidedChange(l) || l.ChangeSide == csBoth
                    || (t.connectedCounts && l.ConnectedConflict)
                    || (t.formDetail
                        && (!l.LeftSideMode.isEmpty() || !l.RightSideMode.isEmpty()
                            || l.BlankLine));
            }))
            changes.set(std::size_t(t.section));
    }
    publish();
}

// ---- Store-wide tests -----------------------------------------------------------------------

int FindFirstConflictOrChangeTask()
{
    // Returns a position in the store, not a TaskID, or -1 when there is nothing to show. The
    // first pass looks for unresolved conflicts in the whole store, so a conflict in entry 5 wins
    // over a plain change in entry 2.
    const std::vector<TMrgFullData> &store = mergeState().MergeStore;
    for (std::size_t r = 0; r < store.size(); ++r)
        for (const TSectionData &section : store[r].Sections)
            for (const TMrgCommon &l : section.DataBase)
                if (isUnresolvedConflict(l))
                    return static_cast<int>(r);
    // Reached only when the first pass found no unresolved conflict. A csBoth line found now is
    // therefore already decided and counts as a change.
    for (std::size_t r = 0; r < store.size(); ++r)
        for (const TSectionData &section : store[r].Sections)
            for (const TMrgCommon &l : section.DataBase)
                if (!l.SubConnectedConflict && l.ChangeSide != csNone)
                    return static_cast<int>(r);
    return -1;
}

// Stops at the first conflict still open, first among the store lines and then among the deleted
// tasks.
bool AllConflictsResolved()
{
    for (const TMrgFullData &entry : mergeState().MergeStore)
        for (const TSectionData &section : entry.Sections)
            for (const TMrgCommon &l : section.DataBase)
                if (isUnresolvedConflict(l))
                    return false;
    // A task one branch deleted and the other changed is counted as a conflict of its own: it
    // stays open until a side of its row on the task list is taken.
    const MrgLines &tasks = mergeState().TaskList;
    const MrgLines taskBase = GetMrgTaskSectionData(0, 0, sTasks, msBase);
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        const TMrgCommon &task = tasks[i];
        // The count in the extras is written by CountChangesByTask, so that must have run on the
        // current task list before this test means anything.
        if (task.vMode != QLatin1String("D") || task.Extras()->NoOfConflictsInTasks <= 0)
            continue;
        const bool taken = i < taskBase.size()
            && (taskBase[i].TakeLine == tlLeft || taskBase[i].TakeLine == tlRight);
        if (!taken)
            return false;
    }
    return true;
}

// This and the similar tests below accept a take of Base as a decision, because they go through
// hasOpenConflict.
bool ArgumentsConflictsTaken()
{
    return !workingBaseHasOpenConflict(sArguments);
}

bool FormDetailsConflictsTaken()
{
    return !workingBaseHasOpenConflict(sFormProperties) && !workingBaseHasOpenConflict(sFormItems);
}

bool DataSourceDetailsConflictsTaken()
{
    for (TSection s : kDataSourceDetailSections)
        if (workingBaseHasOpenConflict(s))
            return false;
    return true;
}

bool MenuPropertiesConflictsTaken()
{
    return !workingBaseHasOpenConflict(sMenuProperties);
}

bool CompItemsConflictsTaken()
{
    return !workingBaseHasOpenConflict(sCompItems);
}

// Depends on the list built by CountChangesByTask. A task missing from it had nothing to report
// and gets the unchanged color.
RgbColor GetTaskStatusColor(int aProgramID, int aTaskRow)
{
    for (const TChangeByTask &task : progress().ChangeByTask) {
        if (task.Program_ID != aProgramID || task.TaskIdx != aTaskRow)
            continue;
        // A task whose conflicts are all decided shows as changed.
        if (task.OpenConflictsNo > 0)
            return TaskWithConflictsColor;
        return task.ChangesNo > 0 || task.ConflictsNo > 0 || task.NewTask || task.DeletedTask
            ? TaskWithChangesColor
            : TaskUnchangedColor;
    }
    return TaskUnchangedColor;
}

// Only stores the ids; counts, section sets and navigation keep their old values until
// RecountMerge runs.
void SetCurrentTaskIds(int aRow, int aLeftID, int aRightID, int aBaseID)
{
    MergeProgress &p = progress();
    p.CurrentTaskRow = aRow;
    p.CurrentLeftTaskID = aLeftID;
    p.CurrentRightTaskID = aRightID;
    p.CurrentBaseTaskID = aBaseID;
}

// ---- Navigation -----------------------------------------------------------------------------

std::vector<int> NavigationStops(const MrgLines &aResult, const MrgLines &aBase, int aKind)
{
    // An open conflict also needs the side or the connected flag, the same rule
    // GetSectionsWithConflicts uses, so marks and stops agree on what is open.
    const auto openConflict = [](const TMrgCommon &l) {
        return (l.ChangeSide == csBoth || l.ConnectedConflict) && IsOpenConflictLine(l);
    };
    // Stops are collected in ascending line order, and GoToChangeOrConflict relies on that when it
    // looks for the nearest one.
    std::vector<int> stops;
    for (int i = 0; i < static_cast<int>(aResult.size()); ++i) {
        const TMrgCommon &l = aResult[std::size_t(i)];
        // The row's decision is kept in its Base line where the section has one.
        const TMrgCommon *base
            = i < static_cast<int>(aBase.size()) ? &aBase[std::size_t(i)] : nullptr;
        const bool conflict = base ? openConflict(*base) : openConflict(l);
        const bool stop
            = aKind == 0 ? !conflict && isOneSidedChange(l) && !l.ConnectedConflict : conflict;
        if (stop)
            stops.push_back(i);
    }
    return stops;
}

void FillChangesAndConflictsIndexes()
{
    for (TSection s : { sModels, sDataSources, sTasks,     sTaskProps, sDataView,     sLogic,
                        sForms,  sExpressions, sIODevices, sSort,      sEvents,       sRange,
                        sSQL,    sDBTables,    sHelps,     sRights,    sMenus,        sCRR,
                        sProgs,  sProjProps,   sFolders,   sAliases,   sRelationships }) {
        const SectionArrays *set = WorkingSet(s);
        TMrgChangeDetails *target = navigationOf(s);
        if (set == nullptr || target == nullptr)
            continue;
        // A section shown without lines gets empty lists: stops kept from the task shown
        // before would point at lines this task does not have.
        TMrgChangeDetails details;
        // The record is built aside and then replaces the old one whole, which also puts
        // CurrentPos back to its initial value.
        for (int kind : { 0, 1 }) {
            for (int line : NavigationStops(set->Result, set->Base, kind)) {
                TMrgChangeIndexDetail stop;
                stop.IdxToData = line;
                (kind == 0 ? details.ListOfChanges : details.ListOfConflicts).push_back(stop);
            }
        }
        *target = std::move(details);
    }
}

// Tells which branch the conflicts inside one object were taken from, so its row can show that
// side. Sections without such details give tlNone.
TMrgTakeLine DetailsTakenSide(TSection aSection, int aTaskRow, int aLine)
{
    std::vector<MrgLines> details;
    const auto add = [&](int aRow, int aIndex, TSection aDetail) {
        details.push_back(GetMrgTaskSectionData(aRow, aIndex, aDetail, msBase));
    };
    switch (aSection) {
    case sDataSources:
        // For data sources, menus and components the line itself is the row to read, with index 0;
        // only forms need the task row.
        for (TSection s : kDataSourceDetailSections)
            add(aLine, 0, s);
        break;
    case sForms:
        // Form columns count from 1.
        for (TSection s : { sFormProperties, sFormItems, sFormTags })
            add(aTaskRow, aLine + 1, s);
        break;
    case sMenus:
        add(aLine, 0, sMenuProperties);
        break;
    case sCRR:
        add(aLine, 0, sCompItems);
        break;
    default:
        return tlNone;
    }
    bool left = false;
    bool right = false;
    for (const MrgLines &lines : details) {
        for (const TMrgCommon &l : lines) {
            // Lines without a conflict are skipped, so a take on an ordinary changed line does not
            // affect the answer.
            if (l.SubConnectedConflict || !(isConflictLine(l) || l.ConnectedConflict))
                continue;
            left = left || l.TakeLine == tlLeft;
            right = right || l.TakeLine == tlRight;
        }
    }
    // The flags are equal both when no branch was taken and when the takes are mixed, and both
    // give tlNone. Open conflicts do not count against a side: one taken left and one still open
    // gives tlLeft.
    return left == right ? tlNone : left ? tlLeft : tlRight;
}

// Reads the takes stored by the last RecountMerge instead of working them out again. A section
// without an entry or a line out of range gives tlNone.
TMrgTakeLine ShownDetailsTake(TSection aSection, int aLine)
{
    const auto &takes = progress().DetailTakes;
    const auto found = takes.find(int(aSection));
    if (found == takes.end() || aLine < 0 || aLine >= static_cast<int>(found->second.size()))
        return tlNone;
    return static_cast<TMrgTakeLine>(found->second[std::size_t(aLine)]);
}

// Brings the whole progress record up to date after lines or decisions have changed. aScreens may
// be null, in which case the data is recounted and no label is touched.
void RecountMerge(const RecountScope &aScope, ProgressScreens *aScreens)
{
    MergeProgress &p = progress();
    if (aScope.Program) {
        CountChangesByTask(aScope.ShownRow, aScreens);
    } else {
        // Outside a program there is no task list to walk, so the totals come from the store
        // entries with TaskID 0.
        p.TotalConflicts = CountStoreConflicts(0);
        p.OpenConflicts = CountStoreConflicts(0, true);
        p.TotalChanges = CountStoreChanges(0);
        if (aScreens != nullptr)
            aScreens->setConflictCounter(p.TotalConflicts);
    }
    GetSectionsWithConflicts(aScope.ShownRow, 0, sAll, aScope.Active,
                             aScope.ShownTaskOnOneSideOnly);
    FillChangesAndConflictsIndexes();
    // Cleared first because sections without lines are skipped below; their old takes would
    // otherwise remain.
    p.DetailTakes.clear();
    for (TSection s : { sDataSources, sForms, sMenus, sCRR }) {
        const SectionArrays *set = WorkingSet(s);
        if (set == nullptr || set->Result.empty())
            continue;
        // One take for each Result line, stored as int. ShownDetailsTake casts it back.
        std::vector<int> &takes = p.DetailTakes[int(s)];
        takes.resize(set->Result.size(), int(tlNone));
        for (int i = 0; i < static_cast<int>(takes.size()); ++i)
            takes[std::size_t(i)] = int(DetailsTakenSide(s, aScope.ShownRow, i));
    }
    // Comes last because the total label reads the totals set at the top of this method.
    if (aScreens != nullptr)
        UpdateConflictsCounters(aScope.ShownRow, 0, sAll, *aScreens);
}

// Returns a copy, so changing it does not move the stored navigation. A section without a record
// gives an empty one.
TMrgChangeDetails GetNavigationDetails(TSection aSection)
{
    const TMrgChangeDetails *d = navigationOf(aSection);
    return d ? *d : TMrgChangeDetails {};
}

int GoToChangeOrConflict(int aKind, bool aForward, ProgressScreens &aScreens)
{
    const TSection section = aScreens.activeSection();
    const TMrgChangeDetails details = GetNavigationDetails(section);
    const std::vector<TMrgChangeIndexDetail> &list
        = aKind == 0 ? details.ListOfChanges : details.ListOfConflicts;
    if (list.empty())
        return -1;
    // The stored position only matters when no line is selected; otherwise the search starts from
    // the selected line.
    int pos = details.CurrentPos;
    const int last = static_cast<int>(list.size()) - 1;
    const int selected = aScreens.selectedResultLine(section);
    if (selected >= 0) {
        if (aForward) {
            if (list.back().IdxToData < selected)
                return -1;
            // The list is ascending, so the first stop past the selected line is the nearest. The
            // backward search runs from the end for the same reason.
            for (int k = 0; k <= last; ++k) {
                if (list[std::size_t(k)].IdxToData > selected) {
                    pos = k;
                    break;
                }
            }
        } else {
            if (list.front().IdxToData > selected)
                return -1;
            for (int k = last; k >= 0; --k) {
                if (list[std::size_t(k)].IdxToData < selected) {
                    pos = k;
                    break;
                }
            }
        }
    } else if (aForward) {
        if (pos < last)
            ++pos;
    } else if (pos > 0) {
        --pos;
    }
    // Checked before the list is indexed, since a stored position may lie outside it. Without a
    // result tree nothing is selected and -1 is returned.
    if (pos < 0 || pos > last || !aScreens.hasResultTree(section))
        return -1;
    const int line = list[std::size_t(pos)].IdxToData;
    aScreens.selectResultLine(section, line);
    return line;
}

// ---- Headless screens -----------------------------------------------------------------------

bool HeadlessProgressScreens::hasLabel(const QString &aName) const
{
    // Labels exist unless a caller has listed them as missing, so the paths for absent labels can
    // be exercised without real screens.
    return !missingLabels.contains(aName);
}

// Hiding removes the entry and ignores the caption, so shownLabels holds just the labels visible
// now.
void HeadlessProgressScreens::setLabel(const QString &aName, bool aShown, const QString &aCaption)
{
    if (aShown)
        shownLabels.insert(aName, aCaption);
    else
        shownLabels.remove(aName);
}

// Selections are appended in call order as "section:line", with the section as its number, which
// keeps the full history and not only the last one.
void HeadlessProgressScreens::selectResultLine(TSection aSection, int aLine)
{
    selections << QStringLiteral("%1:%2").arg(int(aSection)).arg(aLine);
}

} // namespace merge
