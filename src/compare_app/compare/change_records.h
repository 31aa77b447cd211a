#pragma once
// Where the changes of a comparison are, so that "Prev" and "Next" can step through them:
// per repository the rows of its two compared lists that are changed, added, deleted or blank
// fillers, and for the item shown in a tab's detail panes every changed row of every pane,
// coded as one ascending position (the pane's offset plus the row's index; the comments of the
// item have a fixed position). Neither list remembers a current place: the caller gives the
// position of the selection at the moment of the command.
//
// Window-free: the panes are named by their object names and the rows by their index in the
// pane's list; the window resolves the names to its controls.

#include "records/compare_records.h"
#include "records/record_enums.h"

#include <QString>

#include <functional>
#include <vector>

namespace compare_app::compare {

using records::TreeNodeRef;
using records::TRepository;

// A row is a stop of the navigation when it carries a change mark or stands in for a row of
// the other side.
template<class Row> bool RowCountsAsChange(const Row &aRow)
{
    return !aRow.vMode.isEmpty() || aRow.BlankLine;
}

// One changed row of a repository list (the same index on both sides: the lists are aligned).
struct TChangeLine
{
    int IndexToArray = 0;
    TreeNodeRef NodePointer = nullptr;
};

struct TRepChangesRecord
{
    TRepository Repository = records::rpNone;
    std::vector<TChangeLine> PointersOfChangesInTV1;
    std::vector<TChangeLine> PointersOfChangesInTV2;
    int CurrentPos = 0;
};

// One change position in the detail panes: a changed row of a pane (TV1 names the left pane,
// Row its index there), or the item's comments (reComment names the left comments pane).
struct TChangesRecord
{
    QString reComment;
    QString TV1;
    int Row = -1;
    QString ScrollBox1;
    int OperationID = 0;
};

struct ChangeRecordsState
{
    // One entry per repository number (0 to 11); rpNone, rpFolders and rpOtherXML stay empty.
    std::vector<TRepChangesRecord> RepositoryChanges;
    // In ascending OperationID.
    std::vector<TChangesRecord> DetailChanges;

    void reset() { *this = ChangeRecordsState {}; }
};

struct ComparedProjects;

// The position of a tab's comments pane.
inline constexpr int CommentsChangePosition = 10000;

// The RepositoryChanges of the compared repository lists and the program rows.
std::vector<TRepChangesRecord> BuildRepositoryChangeRecords(const ComparedProjects &aProjects);

// The row of the next (aForward) or previous change of a repository's left list after (before)
// aCurrentRow (-1 for no selection); -1 when there is none. No wrap-around.
int RepositoryChangeTarget(const ChangeRecordsState &aChanges, int aRepository, int aCurrentRow,
                           bool aForward);

// The detail panes of a tab's kind (0 models, 1 data sources, 2 programs, 3 helps, 4 rights,
// 5 menus, 6 components): the left comments pane, the left scroll box, and the left panes
// whose rows are change stops, in the order of their positions.
struct DetailKindPanes
{
    QString CommentsPane;
    QString ScrollBox;
    std::vector<QString> Panes;
};
DetailKindPanes DetailPanesOfKind(int aKind);

// The offset of a pane's positions (the left and the right pane of a section share it); 0 for
// a pane of no section.
int DetailPaneOffset(const QString &aPaneName);

// What the builder reads of the panes as they are filled now: whether the two comments panes
// differ, and the indexes of the rows of a left pane that count as changes (none for a pane
// not shown).
struct DetailChangeReader
{
    std::function<bool()> commentsDiffer;
    std::function<std::vector<int>(const QString &aPaneName)> changedRows;
};

// The DetailChanges of the item a tab's panes show; none for a kind outside 0 to 6.
std::vector<TChangesRecord> BuildDetailChangeRecords(int aKind, const DetailChangeReader &aReader);

// The index in DetailChanges of the first record after aPosition (aForward), or of the last
// before it; -1 for none.
int DetailChangeTarget(const ChangeRecordsState &aChanges, int aPosition, bool aForward);

// Whether a previous and a next detail change exist for a position.
struct DetailChangeButtons
{
    bool Prev = false;
    bool Next = false;
};
DetailChangeButtons DetailChangeButtonsFor(const ChangeRecordsState &aChanges, int aPosition);

} // namespace compare_app::compare
