/*
 * Serves the jump and search commands from the compared lists, keeping nothing between calls. A
 * row is looked up through withSearchList, which picks the list by repository and side and hands
 * it to a generic lambda; the overloads of entryNumber and searchText then choose the fields by
 * the row's type. JumpTargetRow and RowMatchesSearch build on these lookups, while
 * SearchNextShownRow knows no lists and takes its test from the caller.
 */
#include "compare_app/compare/repository_search.h"

#include "compare_app/compare/compared_projects.h"

namespace compare_app::compare {

using namespace records;

namespace {

// Calls aVisit with the side's list of the repository; false for a repository the commands do
// not work on.
template<class Visit>
bool withSearchList(const ComparedProjects &aProjects, int aRepository, ProjectSide aSide,
                    Visit &&aVisit)
{
    const RepositoryLists &l = aProjects.lists;
    const bool left = aSide == ProjectSide::Left;
    switch (aRepository) {
    case rpModels:
        aVisit(left ? l.LeftModels : l.RightModels);
        return true;
    case rpDataSources:
        aVisit(left ? l.LeftDataSources : l.RightDataSources);
        return true;
    case rpPrograms:
        // The program rows are kept in the programs member, apart from the other repositories'
        // lists.
        aVisit(left ? aProjects.programs.LeftProgramRows : aProjects.programs.RightProgramRows);
        return true;
    case rpHelps:
        aVisit(left ? l.LeftHelps : l.RightHelps);
        return true;
    case rpRights:
        aVisit(left ? l.LeftRights : l.RightRights);
        return true;
    case rpMenus:
        aVisit(left ? l.LeftMenus : l.RightMenus);
        return true;
    case rpCRR:
        aVisit(left ? l.LeftComponents : l.RightComponents);
        return true;
    // The visitor is not called here, so the callers' results keep their starting values: 0 or an
    // empty text.
    default:
        return false;
    }
}

int entryNumber(const TCompareModel &aRow)
{
    return aRow.ID;
}
int entryNumber(const TDataSource &aRow)
{
    return aRow.DataSourceID;
}
int entryNumber(const TProgram_Array &aRow)
{
    return aRow.Program_ID;
}
int entryNumber(const TCompareHelp &aRow)
{
    return aRow.ID;
}
int entryNumber(const TCompareRight &aRow)
{
    return aRow.Right_ID;
}
int entryNumber(const TCompareMenu &aRow)
{
    return aRow.Main_Menu_ID;
}
int entryNumber(const TCompareCRR &aRow)
{
    return aRow.ID;
}

QString searchText(const TCompareModel &aRow)
{
    return aRow.Name + aRow.Folder + aRow.Public_Name;
}
QString searchText(const TDataSource &aRow)
{
    // The order of the fields decides which texts can match across a boundary: Desc "Order" with
    // Folder "Sales" is found by "erSa", but not by "esOr".
    return aRow.Desc + aRow.Folder + aRow.Display_Text + aRow.Name + aRow.Public_Name;
}
QString searchText(const TProgram_Array &aRow)
{
    return aRow.Display_Text;
}
QString searchText(const TCompareHelp &aRow)
{
    return aRow.Name + aRow.Folder + aRow.Text + aRow.Public_Name;
}
QString searchText(const TCompareRight &aRow)
{
    return aRow.Name + aRow.Folder + aRow.Public_name;
}
QString searchText(const TCompareMenu &aRow)
{
    return aRow.Name + aRow.Desc + aRow.Display_Text + aRow.MType_desc;
}
QString searchText(const TCompareCRR &aRow)
{
    return aRow.Name + aRow.Description + aRow.Folder;
}

} // namespace

int SearchListLength(const ComparedProjects &aProjects, int aRepository, ProjectSide aSide)
{
    int length = 0;
    withSearchList(aProjects, aRepository, aSide,
                   [&](const auto &aList) { length = int(aList.size()); });
    return length;
}

int RowEntryNumber(const ComparedProjects &aProjects, int aRepository, ProjectSide aSide, int aRow)
{
    int number = 0;
    withSearchList(aProjects, aRepository, aSide, [&](const auto &aList) {
        // Both bounds are tested before indexing, since the vector's operator[] does no check of
        // its own.
        if (aRow >= 0 && aRow < int(aList.size()))
            number = entryNumber(aList[aRow]);
    });
    return number;
}

QString RowSearchText(const ComparedProjects &aProjects, int aRepository, ProjectSide aSide,
                      int aRow)
{
    QString text;
    withSearchList(aProjects, aRepository, aSide, [&](const auto &aList) {
        if (aRow >= 0 && aRow < int(aList.size()))
            text = searchText(aList[aRow]);
    });
    return text;
}

int JumpTargetRow(const ComparedProjects &aProjects, int aRepository, ProjectSide aSide,
                  const QString &aTyped)
{
    // An empty list and an unknown repository both have length 0, so last becomes -1 and the jump
    // ends here.
    const int last = SearchListLength(aProjects, aRepository, aSide) - 1;
    if (last < 0)
        return -1;
    bool isNumber = false;
    // A number too large for int also fails the conversion, so it counts as 1 and not as beyond
    // the end.
    int wanted = aTyped.trimmed().toInt(&isNumber);
    if (!isNumber || wanted < 1)
        wanted = 1;
    // Compared with the highest row index, not the highest entry number.
    if (wanted > last)
        wanted = RowEntryNumber(aProjects, aRepository, aSide, last);
    for (int row = 0; row <= last; ++row) {
        if (RowEntryNumber(aProjects, aRepository, aSide, row) == wanted)
            return row;
    }
    return -1;
}

int SearchNextShownRow(const std::vector<int> &aShownRows, int aSelected,
                       const std::function<bool(int aRow)> &aMatches)
{
    const int count = int(aShownRows.size());
    if (count == 0 || !aMatches)
        return -1;
    // A selection outside the shown rows counts as none.
    const int start = aSelected >= 0 && aSelected < count ? aSelected + 1 : 0;
    for (int step = 0; step < count; ++step) {
        // With four nodes and node 2 selected, start is 3 and the walk visits 3, 0, 1, 2.
        const int at = (start + step) % count;
        // The test gets the list's row number, but the result is the position in the tree.
        if (aMatches(aShownRows[at]))
            return at;
    }
    return -1;
}

bool RowMatchesSearch(const ComparedProjects &aProjects, int aRepository, ProjectSide aSide,
                      int aRow, const QString &aText)
{
    // The empty text needs its own test because QString::contains finds an empty string in every
    // text. A row outside the list has an empty search text and so never matches.
    return !aText.isEmpty()
        && RowSearchText(aProjects, aRepository, aSide, aRow).contains(aText, Qt::CaseInsensitive);
}

} // namespace compare_app::compare
