#pragma once
// Comparing the two sides held in the compare program's store (slot 0 left, slot 1 right) as
// the compare program compares them: every repository, the programs list, the project
// properties and the programs with their tasks, counted per compared list for the
// compare_sides command and the tests. "Programs" counts the program rows (program files
// added, deleted and changed, a program also changed when only its tasks are), "Tasks" the
// task rows below them.

#include "side_comparison.h"

#include "compare_app/compare/compared_projects.h"
#include "foundation/compare_options.h"

#include <vector>

namespace compare_program_sides {

// Runs the compare program's comparison of the repositories, then of the programs lists and
// the project properties, and counts each compared list. The options become those of the
// comparison; the menu fill switches the detailed menu view on.
std::vector<side_comparison::SectionCounts> CompareStoreSides(foundation::CompareOptions &aOptions);

// Counts the lists of a comparison (a project comparison, or a command-line comparison of two
// files), as CompareStoreSides counts them.
std::vector<side_comparison::SectionCounts>
CountComparedLists(const compare_app::compare::ComparedProjects &aProjects);

} // namespace compare_program_sides
