/*
 * Takes the repositories one after another through a table of steps, each with a status text, a
 * fill and a compare. A step fills the left side, then the right, compares both if asked, and only
 * then reports its lists as ready. All steps write into the lists of aProjects, from which the
 * change counts are taken at the end.
 */
#include "compare_app/compare/repository_comparison.h"

#include "compare_app/compare/compared_projects.h"
#include "foundation/translation.h"

namespace compare_app::compare {

void CompareRepositories(ComparedProjects &aProjects, bool aCompare,
                         foundation::CompareOptions &aOptions,
                         const ::compare::ComparedSides &aSides,
                         const RepositoryComparisonHooks &aHooks)
{
    // The functions capture the arguments and lists by reference, so a step must not outlive this
    // call.
    struct Step
    {
        const char *status;
        const QString *repository;
        std::function<void(const ProjectSideRef &)> fill;
        std::function<void()> compare;
    };
    RepositoryLists &lists = aProjects.lists;
    // Each side's fill is kept on its side.
    const auto keep = [](auto &aLeft, auto &aRight, const ProjectSideRef &aSide, auto aLines) {
        pick(aSide.Side, aLeft, aRight) = std::move(aLines);
    };
    const Step steps[] = {
        { "Comparing Models...", &kModelsRepository,
          [&](const ProjectSideRef &aSide) {
              keep(lists.LeftModels, lists.RightModels, aSide, FillModels(aSide));
          },
          [&] { CompareModels(lists, aOptions, aSides); } },
        { "Comparing Data Sources...", &kDataSourcesRepository,
          [&](const ProjectSideRef &aSide) {
              keep(lists.LeftDataSources, lists.RightDataSources, aSide, FillDataSources(aSide));
              // Needs both lists, so it waits for the right side, which is filled last. As part of
              // the fill it also runs when nothing is compared.
              if (aSide.Side == ProjectSide::Right)
                  AddMissingJsonDataSourcesHeader(lists);
          },
          [&] { CompareDataSources(lists, aOptions, aSides, false); } },
        { "Comparing Helps...", &kHelpsRepository,
          [&](const ProjectSideRef &aSide) {
              keep(lists.LeftHelps, lists.RightHelps, aSide, FillHelps(aSide));
          },
          [&] { CompareHelps(lists, aOptions, aSides); } },
        { "Comparing Rights...", &kRightsRepository,
          [&](const ProjectSideRef &aSide) {
              keep(lists.LeftRights, lists.RightRights, aSide, FillRights(aSide));
          },
          [&] { CompareRights(lists, aOptions, aSides); } },
        { "Comparing Menus...", &kMenusRepository,
          [&](const ProjectSideRef &aSide) {
              std::vector<TCompareMenu> menus = FillMenus(aSide, aOptions);
              // Done while filling, so the keys are there before CompareMenus runs and also when
              // no comparison follows.
              PrepareMenuKeys(menus);
              keep(lists.LeftMenus, lists.RightMenus, aSide, std::move(menus));
          },
          [&] {
              CompareMenus(lists, aOptions, aSides);
              // Has to follow CompareMenus, since it works from the marks set on the entries.
              MarkMenuParentsOfChangedEntries(lists.LeftMenus, lists.RightMenus,
                                              RgbColor(aOptions.ChangedColor));
          } },
        { "Comparing CRR...", &kComponentsRepository,
          [&](const ProjectSideRef &aSide) {
              keep(lists.LeftComponents, lists.RightComponents, aSide, FillComponents(aSide));
          },
          [&] { CompareComponents(lists, aOptions, aSides); } },
    };
    for (const Step &step : steps) {
        if (aHooks.status)
            aHooks.status(foundation::TranslateUIText(QString::fromLatin1(step.status)));
        step.fill(sideOf(aSides, ProjectSide::Left));
        step.fill(sideOf(aSides, ProjectSide::Right));
        if (aCompare)
            step.compare();
        // Called after the comparison so that the receiver sees the marks too. The test is needed
        // because calling an empty std::function throws.
        if (aHooks.listsReady)
            aHooks.listsReady(*step.repository);
    }
    aProjects.counts = CountChangesPerRepository(aProjects);
}

} // namespace compare_app::compare
