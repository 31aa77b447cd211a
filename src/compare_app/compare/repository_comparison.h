#pragma once
// Comparing every repository of the two loaded sides: models, data sources, helps, rights,
// menus and components, each filled for the left and the right side and, when asked, compared; then
// the changes are counted per repository.

#include "compare/compared_sides.h"
#include "foundation/compare_options.h"

#include <QString>
#include <functional>

namespace compare_app::compare {

struct ComparedProjects;

// What the caller shows while the repositories are compared: a status text per repository
// ("Comparing Models..."), and each repository's lists once they are ready (the trees are set
// up from them). Either hook may be empty.
struct RepositoryComparisonHooks
{
    std::function<void(const QString &aStatus)> status;
    std::function<void(const QString &aRepository)> listsReady;
};

// Fills the lists of every repository of aProjects for both sides and, with aCompare set,
// compares them; without it every mark stays empty. Then stores the counts of every repository.
void CompareRepositories(ComparedProjects &aProjects, bool aCompare,
                         foundation::CompareOptions &aOptions,
                         const ::compare::ComparedSides &aSides,
                         const RepositoryComparisonHooks &aHooks = {});

} // namespace compare_app::compare
