#pragma once
// Merges one section of one task row or repository object: fetches its arrays, lines them up,
// decides changes and conflicts, builds the Result and its take pointers, finds connected
// conflicts, leaves everything in the section's working set and, unless pane filling is
// suppressed, shows it through the screens.

#include "merge/result_lines.h"
#include "merge/three_way_alignment.h"

namespace merge {

class MergeScreens;

// What the driver needs from its caller.
struct SectionMergeContext
{
    // Null, or the screens to refresh; with SuppressPaneFilling set they are never called.
    MergeScreens *Screens = nullptr;
    // Set while a repository or a section is merged in bulk: the panes are filled from the
    // store afterwards.
    bool SuppressPaneFilling = false;
    // Set while the sections of a repository kind that KeepRepositoryRowInStore kept are merged:
    // the store lets go of a section's lines of row 0 once they are fetched, for the merge
    // replaces them with aligned ones and the merged lines are kept in the store after it.
    bool TakesKeptRepositoryLines = false;
    FirstTaskNodeFn FirstTaskNode;
    CompItemDiffer CompItemsDiffer;
};

void MergeSection(const SectionMergeContext &aContext, int aRow, TSection aSection,
                  bool aPositional, TSection aParentSection, int aArgIdx);

// False for row 0 and without a task-list row; otherwise whether the task list marks the row
// added, deleted or missing, with or without screens.
bool IsTaskAddedOrDeleted(const SectionMergeContext &aContext, int aRow);

void MarkConnectedConflicts(TSection aSection, MrgLines &aLeft, MrgLines &aRight, MrgLines &aBase,
                            MrgLines &aResult);
void MarkUnitBodyLines(MrgLines &aLines, int aStart, records::TChangeSide aSide, bool aClear,
                       const QString &aMark);
bool SameLogicUnit(const records::TMrgDataView &aA, const records::TMrgDataView &aB);

} // namespace merge
