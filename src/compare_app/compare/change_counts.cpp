/*
 * Counts the changed rows of compared projects, for one side or as the larger of both sides.
 * CountChangesPerRepository asks CountRepositoryChanges for each side, which goes through
 * oneRepository to the row lists or, for programs, to the program comparison. One table ties
 * repository names to result fields and drives both the total and the separate counts. The
 * projects are only read, so the counts reflect the marks their rows carry at the time of the
 * call.
 */
#include "compare_app/compare/change_counts.h"

#include "compare_app/compare/compared_projects.h"

#include <algorithm>

namespace compare_app::compare {

namespace {

template<class Row>
int sideCount(ProjectSide aSide, const std::vector<Row> &aLeft, const std::vector<Row> &aRight)
{
    return CountChangedRows(pick(aSide, aLeft, aRight));
}

// Menus need their own count: a changed row with HeaderMarkedForChangedSubs set adds nothing.
// Three changed rows, one of them with that flag, count as 2.
int menuCount(const std::vector<TCompareMenu> &aRows)
{
    int count = 0;
    for (const TCompareMenu &row : aRows)
        count += IsChangedRow(row) && !row.HeaderMarkedForChangedSubs ? 1 : 0;
    return count;
}

// Every repository in the order of the stored counts, with its count field.
struct CountedRepository
{
    const QString *name;
    // A pointer to member, so that one loop can fill a different field for each repository.
    int RepositoryChangeCounts::*stored;
};

// A repository needs both an entry here and a branch in oneRepository. Without the entry it is
// absent from the total and its field is not filled; without the branch it counts as 0.
const CountedRepository kRepositories[] = {
    { &kModelsRepository, &RepositoryChangeCounts::NoOfChangesModels },
    { &kDataSourcesRepository, &RepositoryChangeCounts::NoOfChangesDataSources },
    { &kProgramsRepository, &RepositoryChangeCounts::NoOfChangesPrograms },
    { &kHelpsRepository, &RepositoryChangeCounts::NoOfChangesHelps },
    { &kRightsRepository, &RepositoryChangeCounts::NoOfChangesRights },
    { &kMenusRepository, &RepositoryChangeCounts::NoOfChangesMenus },
    { &kComponentsRepository, &RepositoryChangeCounts::NoOfChangesCRR },
    { &kProgsRepository, &RepositoryChangeCounts::NoOfChangesProgs },
    { &kProjectPropertiesRepository, &RepositoryChangeCounts::NoOfChangesProjProps },
};

int oneRepository(const ComparedProjects &aProjects, ProjectSide aSide, const QString &aName)
{
    const RepositoryLists &l = aProjects.lists;
    if (aName == kModelsRepository)
        return sideCount(aSide, l.LeftModels, l.RightModels);
    if (aName == kDataSourcesRepository)
        return sideCount(aSide, l.LeftDataSources, l.RightDataSources);
    if (aName == kHelpsRepository)
        return sideCount(aSide, l.LeftHelps, l.RightHelps);
    if (aName == kRightsRepository)
        return sideCount(aSide, l.LeftRights, l.RightRights);
    if (aName == kMenusRepository)
        return menuCount(pick(aSide, l.LeftMenus, l.RightMenus));
    if (aName == kComponentsRepository)
        return sideCount(aSide, l.LeftComponents, l.RightComponents);
    if (aName == kProgsRepository)
        return sideCount(aSide, l.LeftProgs, l.RightProgs);
    if (aName == kProjectPropertiesRepository)
        return sideCount(aSide, l.LeftProjectProperties, l.RightProjectProperties);
    // The program repository's rows, program and task rows alike, once the programs and
    // tasks are compared; empty before.
    if (aName == kProgramsRepository)
        return CountProgramRowChanges(aProjects.programs, aSide);
    // An unknown name gives 0, which a caller cannot tell from a repository without changes.
    return 0;
}

} // namespace

// The result is 0 or 1 however much the texts differ; a difference in case or blanks alone counts
// as 1.
int CountCommentChanges(const QString &aLeft, const QString &aRight)
{
    return aLeft == aRight ? 0 : 1;
}

int CountRepositoryChanges(const ComparedProjects &aProjects, ProjectSide aSide,
                           const QString &aRepository)
{
    // An empty name is the request for the sum over the whole table.
    if (!aRepository.isEmpty())
        return oneRepository(aProjects, aSide, aRepository);
    int total = 0;
    for (const CountedRepository &repository : kRepositories)
        total += oneRepository(aProjects, aSide, *repository.name);
    return total;
}

RepositoryChangeCounts CountChangesPerRepository(const ComparedProjects &aProjects)
{
    RepositoryChangeCounts counts;
    // The total is the larger of the two side sums, not the sum of the fields below. With models 3
    // left and 1 right, and programs 1 left and 2 right, the total is max(4, 3) = 4, while the
    // fields hold 3 and 2.
    counts.NoOfChangesTotal
        = std::max(CountRepositoryChanges(aProjects, ProjectSide::Left, QString()),
                   CountRepositoryChanges(aProjects, ProjectSide::Right, QString()));
    for (const CountedRepository &repository : kRepositories)
        counts.*repository.stored
            = std::max(CountRepositoryChanges(aProjects, ProjectSide::Left, *repository.name),
                       CountRepositoryChanges(aProjects, ProjectSide::Right, *repository.name));
    return counts;
}

} // namespace compare_app::compare
