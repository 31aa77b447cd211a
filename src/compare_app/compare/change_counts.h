#pragma once
// How many changes a comparison found: per repository and in total, taken from the compared
// lists as they stand after their compare. A row counts when it carries a mark, or when it is
// a blank row standing opposite a row of one side only; the menus leave out a menu row marked
// only because entries below it changed.

#include "compare_app/compare/repository_lists.h"

#include <QString>
#include <vector>

namespace compare_app::compare {

// The repository names the counts know; names are matched exactly.
inline const QString kModelsRepository = QStringLiteral("MODELS");
inline const QString kDataSourcesRepository = QStringLiteral("DATASOURCES");
inline const QString kProgramsRepository = QStringLiteral("PROGRAMS");
inline const QString kHelpsRepository = QStringLiteral("HELPS");
inline const QString kRightsRepository = QStringLiteral("RIGHTS");
inline const QString kMenusRepository = QStringLiteral("MENUS");
inline const QString kComponentsRepository = QStringLiteral("CRR");
inline const QString kProgsRepository = QStringLiteral("PROGS");
inline const QString kProjectPropertiesRepository = QStringLiteral("PROJPROPS");

struct ComparedProjects;

// The stored counts, as CountChangesPerRepository gives them.
struct RepositoryChangeCounts
{
    int NoOfChangesTotal = 0;
    int NoOfChangesModels = 0;
    int NoOfChangesDataSources = 0;
    int NoOfChangesPrograms = 0;
    int NoOfChangesHelps = 0;
    int NoOfChangesRights = 0;
    int NoOfChangesMenus = 0;
    int NoOfChangesCRR = 0;
    int NoOfChangesProgs = 0;
    int NoOfChangesProjProps = 0;

    // A clear-all or a new import forgets every count with the comparison it counted: the
    // programs list and the project properties, which only a command-line run compares, go too,
    // as such a run offers no new import.
    void reset() { *this = RepositoryChangeCounts {}; }
};

// A row that counts as a change: it carries a mark, or it is a blank row (it stands opposite a
// row that exists on the other side only).
template<class Row> bool IsChangedRow(const Row &aRow)
{
    return !aRow.vMode.isEmpty() || aRow.BlankLine;
}

template<class Row> int CountChangedRows(const std::vector<Row> &aRows)
{
    int count = 0;
    for (const Row &row : aRows)
        count += IsChangedRow(row) ? 1 : 0;
    return count;
}

// Rows that carry a mark; blank rows do not count.
template<class Row> int CountMarkedRows(const std::vector<Row> &aRows)
{
    int count = 0;
    for (const Row &row : aRows)
        count += row.vMode.isEmpty() ? 0 : 1;
    return count;
}

// 1 when the two comment texts differ (exact comparison of the whole texts), else 0.
int CountCommentChanges(const QString &aLeft, const QString &aRight);

// The changed rows of a side's list of the named repository in aProjects, or of all of them for
// an empty name; a name the counts do not know gives 0. The programs repository counts nothing
// until its list is compared.
int CountRepositoryChanges(const ComparedProjects &aProjects, ProjectSide aSide,
                           const QString &aRepository);

// The ten counts of the compared lists: each repository's count is the larger of its two sides'
// counts; the total is the larger of the two sides' sums.
RepositoryChangeCounts CountChangesPerRepository(const ComparedProjects &aProjects);

} // namespace compare_app::compare
