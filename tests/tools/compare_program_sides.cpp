#include "compare_program_sides.h"

#include "compare_app/compare/change_counts.h"
#include "compare_app/compare/program_comparison.h"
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
    programComparison().reset();
    ProgramComparisonState &programs = programComparison();
    programs.LeftProgramRows = BuildProgramRows(0);
    programs.RightProgramRows = BuildProgramRows(1);
    CompareProgramsAndTasks(true, aOptions);
    CountChangesPerRepository();
    return CountComparedLists();
}

std::vector<side_comparison::SectionCounts> CountComparedLists()
{
    using namespace compare_app::compare;
    const ProgramComparisonState &programs = programComparison();
    // Program files and tasks are counted apart: a program row stands at level 0, a task row
    // below it.
    std::vector<TProgram_Array> programRows[2];
    std::vector<TProgram_Array> taskRows[2];
    for (int side = 0; side < 2; ++side) {
        for (const TProgram_Array &row :
             side == 0 ? programs.LeftProgramRows : programs.RightProgramRows)
            (row.Level == 0 ? programRows : taskRows)[side].push_back(row);
    }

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
        CountMarks(QStringLiteral("Programs"), programRows[0], programRows[1]),
        CountMarks(QStringLiteral("Tasks"), taskRows[0], taskRows[1]),
    };
}

} // namespace compare_program_sides
