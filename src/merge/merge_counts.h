#pragma once
// Change and conflict counts over the merge store and the working sets, the per-task summary,
// the "Conflicts:" labels, the sections that hold conflicts or changes, and the navigation from
// one change or conflict of a Result tree to the next.
//
// A conflict is a line changed on both sides (csBoth or "CC"). Two lines of one connected
// conflict (a logic unit changed on both sides and placed differently) count as one conflict;
// lines of a connected conflict's body (SubConnectedConflict) never count.

#include "merge/merge_progress.h"
#include "records/merge_records.h"
#include "records/merge_vocabulary.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace merge {

using records::MrgLines;
using records::TSection;

// What the counters and the navigation ask of the screens. The labels are named as the windows
// name them; a label of a detail window that does not exist yet is not there.
class ProgressScreens
{
public:
    virtual ~ProgressScreens() = default;
    virtual bool hasLabel(const QString &aName) const = 0;
    virtual void setLabel(const QString &aName, bool aShown, const QString &aCaption) = 0;
    // The shell's count of conflicts of the merged program.
    virtual void setConflictCounter(int aConflicts) = 0;

    // Navigation: the section whose page is active, the row of the task shown, and the line
    // selected in a section's Result tree (-1 when nothing is selected).
    virtual TSection activeSection() const = 0;
    virtual int selectedTaskRow() const = 0;
    virtual bool hasResultTree(TSection aSection) const = 0;
    virtual int selectedResultLine(TSection aSection) const = 0;
    // Selects, focuses and centres the line in the section's Result tree.
    virtual void selectResultLine(TSection aSection, int aLine) = 0;
};

// Records what was set; answers from its fields.
class HeadlessProgressScreens : public ProgressScreens
{
public:
    bool hasLabel(const QString &aName) const override;
    void setLabel(const QString &aName, bool aShown, const QString &aCaption) override;
    void setConflictCounter(int aConflicts) override { conflictCounter = aConflicts; }
    TSection activeSection() const override { return active; }
    int selectedTaskRow() const override { return taskRow; }
    bool hasResultTree(TSection) const override { return resultTrees; }
    int selectedResultLine(TSection) const override { return selectedLine; }
    void selectResultLine(TSection aSection, int aLine) override;

    // Labels that do not exist; every other label does.
    QStringList missingLabels;
    // Caption of each shown label; a hidden label has none.
    QMap<QString, QString> shownLabels;
    int conflictCounter = -1;
    TSection active = records::sNA;
    int taskRow = 0;
    bool resultTrees = true;
    int selectedLine = -1;
    QStringList selections;
};

// Colours of a task in the merge summary.
constexpr records::RgbColor TaskWithConflictsColor = 0x00EBEBFF;
constexpr records::RgbColor TaskWithChangesColor = 0x00FCE8CA;
constexpr records::RgbColor TaskUnchangedColor = 0x00FFFFFF;

// A conflict line that no take has decided: a line changed on both sides that was neither taken
// from a branch nor marked resolved (a conflict taken as the ancestor stays open), or a line of a
// connected conflict whose decision was not made. The body of a connected conflict is never one.
bool IsOpenConflictLine(const records::TMrgCommon &aLine);

int CountConflictsInLines(const MrgLines &aLines, bool aUnresolvedOnly);
// Conflicts over the store's Base arrays of one task row, -1 for all rows; resolved ones too
// unless aUnresolvedOnly.
int CountStoreConflicts(int aRow, bool aUnresolvedOnly = false);
int CountStoreChanges(int aRow);
// Rebuilds the task summary and the totals; aSelectedTaskRow is the row selected in the task
// structure tree.
void CountChangesByTask(int aSelectedTaskRow, ProgressScreens *aScreens);
bool WorkingBaseHasConflict();
// The argument Result lines marked "CC" of the working set.
int CountArgumentChangesAndConflicts(bool aUnresolvedOnly);

int UpdateSectionConflictsCount(int aRow, int aIndex, TSection aSection, bool aUnresolvedOnly);
void UpdateConflictsCounters(int aRow, int aIndex, TSection aSection, ProgressScreens &aScreens);
// Hidden for no conflict; "Conflicts: 6", or "Conflicts: 4 (6)" while 2 of 6 are resolved.
void SetConflictsCountLabel(const QString &aLabel, int aAll, int aOpen, ProgressScreens &aScreens);
// The name of the section's "Conflicts:" label; empty for a section without one, or while the
// label's window does not exist.
QString GetSectionConflictsLabel(TSection aSection, const ProgressScreens &aScreens);
void ShowTotalConflictsLabel(ProgressScreens &aScreens);
void HideConflictsNoLabels(ProgressScreens &aScreens);

// Publishes the sections with conflicts and with changes. aTaskOnOneSideOnly: the task row
// exists on at most one side.
void GetSectionsWithConflicts(int aRow, int aFormIndex, TSection aSection, TSection aActiveSection,
                              bool aTaskOnOneSideOnly);

int FindFirstConflictOrChangeTask();
bool AllConflictsResolved();
bool ArgumentsConflictsTaken();
bool FormDetailsConflictsTaken();
bool DataSourceDetailsConflictsTaken();
bool MenuPropertiesConflictsTaken();
bool CompItemsConflictsTaken();

records::RgbColor GetTaskStatusColor(int aProgramID, int aTaskRow);
void SetCurrentTaskIds(int aRow, int aLeftID, int aRightID, int aBaseID);

// The navigation stops of a section's Result array: aKind 0 the one-sided changes, any other
// kind the open conflicts, by the Result line or by the decision kept in the Base line of the
// row (aBase may be empty). A decided conflict is no longer a stop of either kind.
std::vector<int> NavigationStops(const MrgLines &aResult, const MrgLines &aBase, int aKind);
void FillChangesAndConflictsIndexes();
TMrgChangeDetails GetNavigationDetails(TSection aSection);
// Moves the selection of the active section's Result tree to the next (aForward) or previous
// change (aKind 0) or conflict (any other kind). Returns the line selected, -1 for none.
int GoToChangeOrConflict(int aKind, bool aForward, ProgressScreens &aScreens);

// The side the detail window of an object chose for every decided conflict of the object's
// details: aSection sDataSources, sForms, sMenus or sCRR, aLine the object's line (for a form,
// of task row aTaskRow). tlNone where no conflict was decided or the takes chose both sides.
records::TMrgTakeLine DetailsTakenSide(TSection aSection, int aTaskRow, int aLine);
// The same as the last recount left it for a shown Result line; tlNone for a line of another
// section.
records::TMrgTakeLine ShownDetailsTake(TSection aSection, int aLine);

// What a merge has left, counted again from the merge store after anything changed it (a take,
// a saved or cancelled detail window, a reload): the totals and the per-task summary (of a
// program merge; a repository merge's totals are those of store row 0), the sections of the
// shown row that hold open conflicts or changes, the navigation stops of the shown sections, and
// the "Conflicts:" labels and the program's total label. Every view of the counts reads what
// this leaves.
struct RecountScope
{
    bool Program = false;
    // The store row shown, the section on screen, and whether that task is on one side only.
    int ShownRow = 0;
    TSection Active = records::sNA;
    bool ShownTaskOnOneSideOnly = false;
};
void RecountMerge(const RecountScope &aScope, ProgressScreens *aScreens);

} // namespace merge
