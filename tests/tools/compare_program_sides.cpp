/*
 * Runs the comparison of the two sides held in the store and turns its outcome into row and mark
 * counts per list. CompareStoreSides fills and compares one ComparedProjects in stages:
 * repositories, then the programs list and project properties, then the program and task rows.
 * CountComparedLists only reads that result, so it also serves comparisons that other code has
 * run.
 */
#include "compare_program_sides.h"

#include "compare_app/compare/compared_projects.h"
#include "compare_app/compare/project_sides.h"
#include "compare_app/compare/repository_comparison.h"

namespace compare_program_sides {

std::vector<side_comparison::SectionCounts> CompareStoreSides(foundation::CompareOptions &aOptions)
{
    using namespace compare_app::compare;
    ComparedProjects projects;
    // The full qualification is needed: unqualified, the name would find the function being
    // defined here, which takes options and returns counts.
    const ::compare::ComparedSides sides = compare_app::compare::CompareStoreSides();
    CompareRepositories(projects, true, aOptions, sides);
    // Held by reference, so the lists filled and compared below are those inside projects, which
    // are counted at the end. Both sides of a list are filled before its comparison runs.
    RepositoryLists &lists = projects.lists;
    lists.LeftProgs = FillProgs(sides.left);
    lists.RightProgs = FillProgs(sides.right);
    lists.LeftProjectProperties = FillProjectProperties(sides.left);
    lists.RightProjectProperties = FillProjectProperties(sides.right);
    CompareProgs(lists, aOptions);
    CompareProjectProperties(lists, aOptions);
    ProgramComparisonState &programs = projects.programs;
    programs.LeftProgramRows = BuildProgramRows(sides.left);
    programs.RightProgramRows = BuildProgramRows(sides.right);
    CompareProgramsAndTasks(programs, true, aOptions, sides);
    projects.counts = CountChangesPerRepository(projects);
    return CountComparedLists(projects);
}

std::vector<side_comparison::SectionCounts>
CountComparedLists(const compare_app::compare::ComparedProjects &aProjects)
{
    using namespace compare_app::compare;
    const ProgramComparisonState &programs = aProjects.programs;
    // Program files and tasks are counted apart: a program row stands at level 0, a task row
    // below it.
    std::vector<TProgram_Array> programRows[2];
    std::vector<TProgram_Array> taskRows[2];
    for (int side = 0; side < 2; ++side) {
        // Rows on the left at levels 0, 1, 2, 0 put two rows in programRows[0] and two in
        // taskRows[0], each group keeping its order.
        for (const TProgram_Array &row :
             side == 0 ? programs.LeftProgramRows : programs.RightProgramRows)
            (row.Level == 0 ? programRows : taskRows)[side].push_back(row);
    }

    const RepositoryLists &l = aProjects.lists;
    using side_comparison::CountMarks;
    // ReportJson uses these names as keys, so each has to differ from the others.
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
