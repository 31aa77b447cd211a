#pragma once
// What a merge has left to do: the change and conflict totals, the per-task summary, the
// navigation stops of each Result tree, the sections that hold conflicts or changes, and the flag
// that the user has taken a line. Part of the merge state, emptied with it.

#include <QString>

#include <bitset>
#include <map>
#include <vector>

namespace merge {

// One navigation stop: a line of a section's Result array.
struct TMrgChangeIndexDetail
{
    void *TV = nullptr; // the tree; the builder leaves it empty
    int IdxToData = 0;
};

// The stops of one Result tree, in line order.
struct TMrgChangeDetails
{
    int CurrentPos = -1;
    std::vector<TMrgChangeIndexDetail> ListOfChanges;
    std::vector<TMrgChangeIndexDetail> ListOfConflicts;
};

struct TMrgChangeProgramRepo
{
    TMrgChangeDetails Tasks;
    TMrgChangeDetails Properties;
    TMrgChangeDetails DataView;
    TMrgChangeDetails Logic;
    TMrgChangeDetails DBTables;
    TMrgChangeDetails Forms;
    TMrgChangeDetails Expressions;
    TMrgChangeDetails IODevices;
    TMrgChangeDetails Sort;
    TMrgChangeDetails Events;
    TMrgChangeDetails Range;
    TMrgChangeDetails SQL;
};

struct TMrgChangesRec
{
    TMrgChangeDetails Models;
    TMrgChangeDetails DataSources;
    TMrgChangeProgramRepo Programs;
    TMrgChangeDetails Helps;
    TMrgChangeDetails Rights;
    TMrgChangeDetails Menus;
    TMrgChangeDetails MenuProperties;
    TMrgChangeDetails CRR;
    TMrgChangeDetails CompItems;
    TMrgChangeDetails Progs;
    TMrgChangeDetails Folders;
    TMrgChangeDetails ProjProps;
    TMrgChangeDetails Aliases;
    TMrgChangeDetails Relationships;
};

// One task of the merged program as the merge summary lists it.
struct TChangeByTask
{
    int Program_ID = 0;
    int TaskIdx = 0;
    QString TaskMagicID; // not filled
    QString TaskName;
    int ChangesNo = 0;
    int ConflictsNo = 0;
    // Of those conflicts, the ones no take has decided yet.
    int OpenConflictsNo = 0;
    bool NewTask = false;
    bool DeletedTask = false;
    bool IsConflictInTopTaskOnlyInTasks = false;
    void *NodePointer = nullptr; // set by the summary window
};

// A set of sections (values 0..47).
using SectionSet = std::bitset<48>;

struct MergeProgress
{
    std::vector<TChangeByTask> ChangeByTask;
    int TotalChanges = 0;
    int TotalConflicts = 0;
    // Of the conflicts, the ones no take has decided yet.
    int OpenConflicts = 0;
    TMrgChangesRec ChangesNavigation;
    SectionSet SectionsWithConflicts;
    SectionSet SectionsWithChanges;
    // The pair published before the last one, for the page buttons' refresh.
    SectionSet PreviousSectionsWithConflicts;
    SectionSet PreviousSectionsWithChanges;
    // Set by the user's first take; the shell then warns that changes will be discarded.
    bool MergeChangedByUser = false;
    // Of the shown lines that stand for an object merged in a detail window (a data source, a
    // form, a menu entry, a component), the side the window's takes chose for every conflict of
    // the object: per section, one value per Result line (TMrgTakeLine; tlNone where no conflict
    // was decided or the takes chose both sides).
    std::map<int, std::vector<int>> DetailTakes;
    // The task shown: its row and its ids on the three sides.
    int CurrentTaskRow = 0;
    int CurrentLeftTaskID = 0;
    int CurrentRightTaskID = 0;
    int CurrentBaseTaskID = 0;
};

} // namespace merge
