#pragma once
// The merge store: every merged section of every task row and repository object, the working
// set of each section (the arrays of the section being merged or shown), and the records of the
// take pointers that the user's takes changed.
//
// Sharing: getters hand out the stored arrays themselves (a line changed through a fetched array
// changes the store), and StoreSectionWorkingArrays, SetMrgSectionResult and
// SetMrgResultPointers keep the arrays they are given. The savers store deep copies, so later
// work on a working set never reaches a saved row; KeepTaskRowInStore is the one saver that hands
// the store a task row's line arrays themselves, for a row whose working sets are emptied or
// merged through the store next, and KeepRepositoryRowInStore its repository twin.
//
// Bounds: no routine fails. A getter outside the store gives an empty array of its own; a
// setter writes only into places that exist; the savers lengthen what they need.
//
// The store lives from the first merge to the end of the program: a new merge overwrites the
// entries it saves. MergeState::reset() empties it for tests and a clear-all.

#include "merge/merge_progress.h"
#include "merge/merge_run_state.h"
#include "records/merge_store_records.h"
#include "records/merge_vocabulary.h"

#include <array>
#include <functional>
#include <vector>

namespace merge {

using records::MrgLines;
using records::MrgPointers;
using records::TMrgSide;
using records::TMrgTakeLine;
using records::TSection;

// The details of one data source, merged and saved together.
inline constexpr TSection kDataSourceDetailSections[]
    = { records::sDataSourcesProperties, records::sDataSourcesColumns, records::sDataSourcesIndexes,
        records::sDataSourcesForeignKeys };

// The four line arrays and the take pointers of one section, as the working set holds them and
// as FetchMrgSectionArrays hands them out.
struct SectionArrays
{
    MrgLines Left;
    MrgLines Right;
    MrgLines Base;
    MrgLines Result;
    MrgPointers Pointers;
};

// One line whose side the user took (a take button, a detail window's choice, a task taken
// whole): the side and the elements of the line's three side lines as loaded (null where a side
// has none). The last check before a write reads these to tell a person's choice from a lost
// change.
struct UserTake
{
    TSection Section = records::sNA;
    TMrgTakeLine Take = records::tlNone;
    pugi::xml_node Left;
    pugi::xml_node Right;
    pugi::xml_node Base;
    // A property line of a task, a form or a menu entry has no element of its own: the elements
    // above are then the task's, the form's ("FormEntry") or the menu entry's, and this is the
    // property's displayed name, by which the check finds the part of them that was taken.
    QString Property;
};

struct MergeState
{
    // Every take the user made, in order (a later take of a line replaces an earlier one).
    std::vector<UserTake> UserTakes;
    // Entry r: task row r of the task list; entry 0 also holds the repository sections.
    std::vector<records::TMrgFullData> MergeStore;
    // Indexed by task row.
    std::vector<records::TMrgChangedResultPointer> ChangedResultPointers;
    // Indexed by data-source id.
    std::vector<records::TMrgDataSourcesDetailsPointer> DataSourcesDetailsPointers;
    // One per section, indexed by TSection; only the sections of HasWorkingSet are used.
    std::array<SectionArrays, records::SectionListLength> WorkingSets;
    // The task list: one line per task row of the merged program, row 0 the main level.
    MrgLines TaskList;
    // The form column shown in the form-details window; the screens keep it current.
    int CurrentFormColumn = 0;
    // Index of the program being merged in the Programs of each input slot: 2 when the
    // supporting repository files were loaded with the program, else 1. Set by the merge run.
    int CurrentProgramIndex = 1;
    // Counts, the task summary, navigation stops and the user's-take flag.
    MergeProgress Progress;
    // The merge run's flags, the merged program and the summary's last answer.
    MergeRunState Run;
    // The detail merges an unattended run left for the screens: empty when there are none.
    std::function<void()> PendingDetails;

    void reset();
};

MergeState &mergeState();

// Sections 3, 5 to 15, 18 to 21 and 23 to 39 have a working set.
bool HasWorkingSet(TSection aSection);
// The section's working set; null for a section without one.
SectionArrays *WorkingSet(TSection aSection);

// Copies of line and pointer arrays: new arrays of copied records.
MrgLines CopyMrgCommonArray(const MrgLines &aLines);
MrgPointers CopyMrgPointerArray(const MrgPointers &aPointers);

// Getters. Sides 1 to 4 are Left, Right, Base, Result; any other side gives an empty array.
MrgLines GetMrgTaskSectionData(int aRow, int aFormCol, TSection aSection, TMrgSide aSide);
MrgLines GetMrgSectionData(int aRow, TSection aSection, TMrgSide aSide, int aArgIdx,
                           TSection aParentSection);
MrgLines GetMrgArgumentLineData(int aRow, TSection aParentSection, TMrgSide aSide, int aArgIdx);
MrgPointers GetMrgResultPointers(int aRow, int aFormCol, TSection aSection);
MrgPointers GetArgumentLineResultPointers(int aRow, int aArgIdx, TSection aParentSection);
int GetLastFormIndexOfRow(int aRow);
bool IsParentDataSourceLineBlank(int aLineIdx, TSection aSection, TMrgSide aSide);

// Setters: they write in place and create nothing.
void SetBaseLineTakeLine(TSection aSection, int aRow, int aFormCol, const MrgLines &aLines,
                         TMrgTakeLine aTake, int aLineIdx);
void SetMrgSectionResult(TSection aSection, int aRow, int aFormCol, const MrgLines &aLines);
void SetMrgResultPointers(TSection aSection, int aRow, int aFormCol, const MrgLines &aLines,
                          const MrgPointers &aPointers, int aLineIdx);

// Working sets.
void StoreSectionWorkingArrays(TSection aSection, const MrgLines &aLeft, const MrgLines &aRight,
                               const MrgPointers &aPointers, const MrgLines &aResult,
                               const MrgLines &aBase);
SectionArrays FetchMrgSectionArrays(TSection aSection, TSection aParentSection, int aArgIdx,
                                    int aFormCol, int aRow);
void ClearTaskWorkingArrays();
// As FetchMrgSectionArrays for a section of store row 0, except that the store and the section's
// working set let go of its four line arrays (the take pointers stay): for a repository kind that
// KeepRepositoryRowInStore kept, whose section merge replaces the fetched lines with aligned ones,
// leaves those in the working set and has them kept in the store after it. Held by the store and
// the working set meanwhile, the lines as compared, and the line parts that only they hold, would
// stay beside the aligned and merged ones at the merge's busiest moment.
SectionArrays TakeKeptRepositorySectionArrays(TSection aSection);

// Savers: deep copies of working sets into the store.
void SaveTaskRowToStore(int aRow);
// As SaveTaskRowToStore, except that the store keeps the line arrays of the task sections (those
// ClearTaskWorkingArrays empties) themselves instead of copies: the working set and the saved row
// then hold one array each, so a line changed through either is changed in both. For the end of a
// row whose working sets are emptied before they change again, and for the start of a row whose
// sections are then merged on the stored arrays. Take pointers and the sections that outlive a
// task row are still copied.
void KeepTaskRowInStore(int aRow);
// As SaveTaskRowToStore(0), except that the store keeps the line arrays of every section of the
// row themselves: for a repository kind whose sections are merged on the stored arrays next, and
// whose working sets that merge replaces with the aligned arrays. Copies would hold every line of
// the kind twice while the aligned arrays are built, the merge's busiest moment. Take pointers
// are still copied. A kind whose details are only its row (models, helps, rights) has its merged
// arrays kept the same way after the merge, as the panes hold them once they show the row; the
// other kinds save copies.
void KeepRepositoryRowInStore();
// The data-source detail working sets into the data source's entry. The store keeps their line
// arrays themselves (take pointers are copied), for the details are merged through the store
// next, or replaced before they change again: a copy per data source would cost a copy of every
// detail line. SeparateDataSourceDetailWorkingSets then gives the working sets copies of their
// own, after the last data source was kept.
void KeepDataSourceDetailsInStore(int aRow, int aIdLeft, int aIdRight, int aIdBase);
void SeparateDataSourceDetailWorkingSets();
void SaveArgumentLineToStore(int aRow, int aArgIdx, TSection aParentSection);
void SaveMenuPropertiesToStore(int aRow, int aIdLeft, int aIdRight, int aIdBase);
void SaveCompItemsToStore(int aRow);
void SaveProgsAndFoldersToStore();
void SaveProjPropsToStore();
void SaveFormDetailsToStore(int aRow, int aFormCol);

// Records of the user's takes.
void SetChangedResultPointers(int aRow, int aFormCol, TSection aSection,
                              const MrgPointers &aPointers);
MrgPointers GetChangedResultPointers(int aRow, int aFormCol, TSection aSection);
bool HasChangedResult(int aRow, int aFormCol, TSection aSection);

// Records the user's take of a row from its three side lines; aRow and aColumn are the task row
// and the form column the section's lines belong to.
void RecordUserTake(TSection aSection, TMrgTakeLine aTake, const records::TMrgCommon &aLeft,
                    const records::TMrgCommon &aRight, const records::TMrgCommon &aBase,
                    int aRow = -1, int aColumn = 0);

// Default takes of the connected conflicts that the user has not accepted: the Result takes
// Left where the Left line is a filler, else Right.
void SetConnectedConflictTakeLines(TSection aSection, int aRow, int aFormCol);

} // namespace merge
