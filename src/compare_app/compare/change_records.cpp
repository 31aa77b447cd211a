/*
 * Turns compared rows into ordered stops and finds the neighbour of a given stop. One builder
 * records row indexes per repository; the other folds the comments and every pane of an item into
 * a single ascending number scale. The search functions only read the finished ChangeRecordsState
 * and depend on that ascending order, so the builders must keep it. The records hold plain row
 * indexes, so they have to be built again once rows are inserted, removed or marked differently.
 */
#include "compare_app/compare/change_records.h"

#include "compare_app/compare/compared_projects.h"

#include <algorithm>

namespace compare_app::compare {

using namespace records;

namespace {

// The repositories a change list is kept for; the others keep an empty entry.
constexpr int kRepositoryEntries = 12;

// Scanning from the top makes IndexToArray rise strictly, which RepositoryChangeTarget relies on
// when it searches from either end.
template<class Row> std::vector<TChangeLine> changeLinesOf(const std::vector<Row> &aRows)
{
    std::vector<TChangeLine> lines;
    for (size_t i = 0; i < aRows.size(); ++i) {
        if (RowCountsAsChange(aRows[i]))
            lines.push_back({ int(i), aRows[i].NodePointer });
    }
    return lines;
}

template<class Row>
void fillRepositoryEntry(std::vector<TRepChangesRecord> &aChanges, TRepository aRepository,
                         const std::vector<Row> &aLeft, const std::vector<Row> &aRight)
{
    // The repository number is itself the index, so it must be below kRepositoryEntries; the
    // access has no bounds check.
    TRepChangesRecord &entry = aChanges[aRepository];
    entry.Repository = aRepository;
    entry.PointersOfChangesInTV1 = changeLinesOf(aLeft);
    entry.PointersOfChangesInTV2 = changeLinesOf(aRight);
}

} // namespace

std::vector<TRepChangesRecord> BuildRepositoryChangeRecords(const ComparedProjects &aProjects)
{
    // All twelve entries exist before the first fill, so every repository number from 0 to 11 can
    // be looked up. An entry that is not filled below has no lines, and a search in it gives -1.
    std::vector<TRepChangesRecord> changes(kRepositoryEntries);
    const RepositoryLists &l = aProjects.lists;
    const ProgramComparisonState &programs = aProjects.programs;
    fillRepositoryEntry(changes, rpModels, l.LeftModels, l.RightModels);
    fillRepositoryEntry(changes, rpDataSources, l.LeftDataSources, l.RightDataSources);
    // Program rows are kept in the program comparison state, not in the repository lists; while
    // those rows are empty, this entry offers no stops.
    fillRepositoryEntry(changes, rpPrograms, programs.LeftProgramRows, programs.RightProgramRows);
    fillRepositoryEntry(changes, rpHelps, l.LeftHelps, l.RightHelps);
    fillRepositoryEntry(changes, rpRights, l.LeftRights, l.RightRights);
    fillRepositoryEntry(changes, rpMenus, l.LeftMenus, l.RightMenus);
    fillRepositoryEntry(changes, rpCRR, l.LeftComponents, l.RightComponents);
    fillRepositoryEntry(changes, rpProgs, l.LeftProgs, l.RightProgs);
    fillRepositoryEntry(changes, rpProjProps, l.LeftProjectProperties, l.RightProjectProperties);
    return changes;
}

int RepositoryChangeTarget(const ChangeRecordsState &aChanges, int aRepository, int aCurrentRow,
                           bool aForward)
{
    const std::vector<TRepChangesRecord> &changes = aChanges.RepositoryChanges;
    // Before the first build the vector is empty, so every number ends here with -1.
    if (aRepository <= 0 || aRepository >= int(changes.size()))
        return -1;
    // The left stops also lead to a row that exists only on the right, because a blank filler
    // stands at its index on the left and fillers count as stops.
    const std::vector<TChangeLine> &lines = changes[aRepository].PointersOfChangesInTV1;
    if (aForward) {
        // The strict comparison steps off the current row: with stops 2, 5 and 9, row 5 leads to
        // 9, no selection (-1) leads to 2, and row 9 gives -1.
        const auto next = std::find_if(lines.begin(), lines.end(), [&](const TChangeLine &aLine) {
            return aLine.IndexToArray > aCurrentRow;
        });
        return next == lines.end() ? -1 : next->IndexToArray;
    }
    // Searching from the end finds the nearest smaller stop: with stops 2, 5 and 9, row 7 leads to
    // 5 and row 2 gives -1. Without a selection nothing lies below -1, so there is no previous
    // stop.
    const auto previous = std::find_if(lines.rbegin(), lines.rend(), [&](const TChangeLine &aLine) {
        return aLine.IndexToArray < aCurrentRow;
    });
    return previous == lines.rend() ? -1 : previous->IndexToArray;
}

namespace {

// Offsets need to be distinct only within one tab's kind, which is why several kinds share 20000.
// The distance to the next offset of the same kind bounds the rows a pane can hold before
// positions overlap: TasksTV at 5000 has room for 5000 rows before the comments at 10000.
struct PaneOffset
{
    const char *left;
    const char *right;
    int offset;
};

// The position offsets of the detail panes. The order of navigation is the order of these
// numbers, not the stacking on screen: a program's task list comes before its comments, and
// its SQL command before the range variables and the range.
const PaneOffset kPaneOffsets[] = {
    { "ModelsPropertiesTV", "ModelsPropertiesTV2", 20000 },
    { "DataSourcePropertiesTV", "DataSourcePropertiesTV2", 20000 },
    { "DataSourceColumnsTV1", "DataSourceColumnsTV2", 30000 },
    { "DataSourceIndexesTV1", "DataSourceIndexesTV2", 40000 },
    { "DataSourceForeignKeysTV1", "DataSourceForeignKeysTV2", 50000 },
    { "TasksTV", "TasksTV2", 5000 },
    { "CodeView_DataTV", "CodeView_DataTV2", 20000 },
    { "CodeView_LogicTV", "CodeView_LogicTV2", 30000 },
    { "TaskPropertiesTV", "TaskPropertiesTV2", 40000 },
    { "CodeView_PrgTaskSortTV", "CodeView_PrgTaskSortTV2", 50000 },
    { "CodeView_PrgTaskExpressionsTV", "CodeView_PrgTaskExpressionsTV2", 60000 },
    { "CodeView_PrgTaskIOFilesTV", "CodeView_PrgTaskIOFilesTV2", 70000 },
    { "CodeView_PrgTaskDBTablesTV", "CodeView_PrgTaskDBTablesTV2", 75000 },
    { "CodeView_PrgTaskEventsTV", "CodeView_PrgTaskEventsTV2", 80000 },
    { "FormsView_TV", "FormsView_TV2", 85000 },
    { "CodeView_SQLCommandTV", "CodeView_SQLCommandTV2", 90000 },
    { "CodeView_PrgTaskRangeVariablesTV", "CodeView_PrgTaskRangeVariablesTV2", 100000 },
    { "CodeView_PrgTaskRangeTV", "CodeView_PrgTaskRangeTV2", 110000 },
    { "HelpsPropertiesTV", "HelpsPropertiesTV2", 20000 },
    { "MenuPropertiesTV", "MenuPropertiesTV2", 20000 },
    { "MenuArgumentsTV", "MenuArgumentsTV2", 30000 },
    { "CRRPropertiesTV", "CRRPropertiesTV2", 20000 },
};

} // namespace

int DetailPaneOffset(const QString &aPaneName)
{
    for (const PaneOffset &p : kPaneOffsets) {
        if (aPaneName == QLatin1String(p.left) || aPaneName == QLatin1String(p.right))
            return p.offset;
    }
    // The result 0 doubles as "not in the table", so no listed pane may use 0 as its offset.
    return 0;
}

DetailKindPanes DetailPanesOfKind(int aKind)
{
    // Keeps the given order, which matters because BuildDetailChangeRecords walks the panes as
    // listed and never sorts the finished records.
    const auto names = [](std::initializer_list<const char *> aNames) {
        std::vector<QString> list;
        for (const char *n : aNames)
            list.push_back(QLatin1String(n));
        return list;
    };
    switch (aKind) {
    case 0:
        return { QStringLiteral("reComments_Models1"), QStringLiteral("ModelLeftScrollBox"),
                 names({ "ModelsPropertiesTV" }) };
    case 1:
        return { QStringLiteral("reComments_DataSource1"),
                 QStringLiteral("DataSourceLeftScrollBox"),
                 names({ "DataSourcePropertiesTV", "DataSourceColumnsTV1", "DataSourceIndexesTV1",
                         "DataSourceForeignKeysTV1" }) };
    // The only kind with a pane positioned before the comments: TasksTV has offset 5000, the
    // comments have 10000.
    case 2:
        return { QStringLiteral("reComments"), QStringLiteral("ProgramLeftScrollBox"),
                 names({ "TasksTV", "CodeView_DataTV", "CodeView_LogicTV", "TaskPropertiesTV",
                         "CodeView_PrgTaskSortTV", "CodeView_PrgTaskExpressionsTV",
                         "CodeView_PrgTaskIOFilesTV", "CodeView_PrgTaskDBTablesTV",
                         "CodeView_PrgTaskEventsTV", "FormsView_TV", "CodeView_SQLCommandTV",
                         "CodeView_PrgTaskRangeVariablesTV", "CodeView_PrgTaskRangeTV" }) };
    case 3:
        return { QStringLiteral("reComments_Helps1"), QStringLiteral("HelpLeftScrollBox"),
                 names({ "HelpsPropertiesTV" }) };
    // Rights have no panes to step through, so their comments are the only possible stop.
    case 4:
        return { QStringLiteral("reComments_Right1"), QStringLiteral("RightLeftScrollBox"), {} };
    case 5:
        return { QStringLiteral("reComments_Menu1"), QStringLiteral("MenuLeftScrollBox"),
                 names({ "MenuPropertiesTV", "MenuArgumentsTV" }) };
    case 6:
        return { QStringLiteral("reComments_CRR1"), QStringLiteral("CRRLeftScrollBox"),
                 names({ "CRRPropertiesTV" }) };
    // The empty CommentsPane tells BuildDetailChangeRecords that the kind is unknown.
    default:
        return {};
    }
}

// Produces the records already in ascending order by slipping the comments in between the panes.
// For programs with changed rows 3 and 1 in TasksTV, differing comments and row 4 in
// CodeView_DataTV, the positions are 5001, 5003, 10000 and 20004.
std::vector<TChangesRecord> BuildDetailChangeRecords(int aKind, const DetailChangeReader &aReader)
{
    std::vector<TChangesRecord> records;
    const DetailKindPanes kind = DetailPanesOfKind(aKind);
    if (kind.CommentsPane.isEmpty())
        return records;
    bool commentsDone = false;
    // The flag is set before the comparison, so the reader is asked once at most, even when the
    // comments turn out equal.
    const auto addComments = [&] {
        commentsDone = true;
        // An empty std::function throws when called, so a reader without this callback simply
        // yields no comments stop.
        if (aReader.commentsDiffer && aReader.commentsDiffer()) {
            TChangesRecord comments;
            comments.reComment = kind.CommentsPane;
            comments.ScrollBox1 = kind.ScrollBox;
            comments.OperationID = CommentsChangePosition;
            records.push_back(comments);
        }
    };
    for (const QString &pane : kind.Panes) {
        const int offset = DetailPaneOffset(pane);
        // The first pane positioned beyond the comments triggers them, before any of its own rows
        // are added.
        if (!commentsDone && offset > CommentsChangePosition)
            addComments();
        // Skips only the rows; the loop goes on so that the comments still get their turn.
        if (!aReader.changedRows)
            continue;
        std::vector<int> rows = aReader.changedRows(pane);
        // The reader may give the indexes in any order; sorting them here keeps OperationID
        // ascending within the pane.
        std::sort(rows.begin(), rows.end());
        for (int row : rows) {
            // reComment stays empty in a row record, just as TV1 stays empty and Row stays -1 in
            // the comments record; this tells the two sorts apart.
            TChangesRecord record;
            record.TV1 = pane;
            record.Row = row;
            record.ScrollBox1 = kind.ScrollBox;
            record.OperationID = offset + row;
            records.push_back(record);
        }
    }
    // Reached with the comments still open when no pane lies beyond them, as for rights with their
    // empty pane list.
    if (!commentsDone)
        addComments();
    return records;
}

// Unlike RepositoryChangeTarget, this returns an index into DetailChanges and not a row. aPosition
// must be on the same scale as OperationID: with records at 5001, 10000 and 20004, position 10000
// gives index 2 forward and index 0 backward.
int DetailChangeTarget(const ChangeRecordsState &aChanges, int aPosition, bool aForward)
{
    const std::vector<TChangesRecord> &records = aChanges.DetailChanges;
    if (aForward) {
        for (size_t i = 0; i < records.size(); ++i) {
            if (records[i].OperationID > aPosition)
                return int(i);
        }
        return -1;
    }
    // The size is cast before 1 is subtracted, so an empty list starts at -1 and skips the loop
    // instead of wrapping around.
    for (int i = int(records.size()) - 1; i >= 0; --i) {
        if (records[i].OperationID < aPosition)
            return i;
    }
    return -1;
}

// Uses the same search as the step itself, so a button is on exactly when a step from this
// position would find a record.
DetailChangeButtons DetailChangeButtonsFor(const ChangeRecordsState &aChanges, int aPosition)
{
    return { DetailChangeTarget(aChanges, aPosition, false) >= 0,
             DetailChangeTarget(aChanges, aPosition, true) >= 0 };
}

} // namespace compare_app::compare
