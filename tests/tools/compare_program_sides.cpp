#include "compare_program_sides.h"

#include "compare_app/compare/change_counts.h"
#include "compare_app/compare/repository_comparison.h"
#include "compare_app/compare/repository_lists.h"

namespace compare_program_sides {

std::vector<side_comparison::SectionCounts> CompareStoreSides(foundation::CompareOptions &aOptions)
{
    using namespace compare_app::compare;
    repositoryLists().reset();
    CompareRepositories(true, aOptions);
    for (int side = 0; side < 2; ++side) {
        FillProgs(side);
        FillProjectProperties(side);
    }
    CompareProgs(aOptions);
    CompareProjectProperties(aOptions);
    CountChangesPerRepository();

    const RepositoryLists &l = repositoryLists();
    using side_comparison::CountMarks;
    return {
        CountMarks(QStringLiteral("Models"), l.LeftModels, l.RightModels),
        CountMarks(QStringLiteral("DataSources"), l.LeftDataSources, l.RightDataSources),
        CountMarks(QStringLiteral("Helps"), l.LeftHelps, l.RightHelps),
        CountMarks(QStringLiteral("Rights"), l.LeftRights, l.RightRights),
        CountMarks(QStringLiteral("Menus"), l.LeftMenus, l.RightMenus),
        CountMarks(QStringLiteral("Components"), l.LeftComponents, l.RightComponents),
        CountMarks(QStringLiteral("Progs"), l.LeftProgs, l.RightProgs),
        CountMarks(QStringLiteral("ProjProps"), l.LeftProjectProperties, l.RightProjectProperties),
    };
}

} // namespace compare_program_sides
