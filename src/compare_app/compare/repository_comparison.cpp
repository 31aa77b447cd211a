#include "compare_app/compare/repository_comparison.h"

#include "compare_app/compare/compared_projects.h"
#include "foundation/translation.h"

namespace compare_app::compare {

void CompareRepositories(ComparedProjects &aProjects, bool aCompare,
                         foundation::CompareOptions &aOptions,
                         const RepositoryComparisonHooks &aHooks)
{
    struct Step
    {
        const char *status;
        const QString *repository;
        std::function<void(int)> fill;
        std::function<void()> compare;
    };
    RepositoryLists &lists = aProjects.lists;
    // Each side's fill is kept on its side: left for side 0, right for side 1.
    const auto keep = [](auto &aLeft, auto &aRight, int aSide, auto aLines) {
        (aSide == 0 ? aLeft : aRight) = std::move(aLines);
    };
    const Step steps[] = {
        { "Comparing Models...", &kModelsRepository,
          [&](int aSide) { keep(lists.LeftModels, lists.RightModels, aSide, FillModels(aSide)); },
          [&] { CompareModels(lists, aOptions); } },
        { "Comparing Data Sources...", &kDataSourcesRepository,
          [&](int aSide) {
              keep(lists.LeftDataSources, lists.RightDataSources, aSide, FillDataSources(aSide));
              if (aSide == 1)
                  AddMissingJsonDataSourcesHeader(lists);
          },
          [&] { CompareDataSources(lists, aOptions, false); } },
        { "Comparing Helps...", &kHelpsRepository,
          [&](int aSide) { keep(lists.LeftHelps, lists.RightHelps, aSide, FillHelps(aSide)); },
          [&] { CompareHelps(lists, aOptions); } },
        { "Comparing Rights...", &kRightsRepository,
          [&](int aSide) { keep(lists.LeftRights, lists.RightRights, aSide, FillRights(aSide)); },
          [&] { CompareRights(lists, aOptions); } },
        { "Comparing Menus...", &kMenusRepository,
          [&](int aSide) {
              std::vector<TCompareMenu> menus = FillMenus(aSide, aOptions);
              PrepareMenuKeys(menus);
              keep(lists.LeftMenus, lists.RightMenus, aSide, std::move(menus));
          },
          [&] {
              CompareMenus(lists, aOptions);
              MarkMenuParentsOfChangedEntries(lists.LeftMenus, lists.RightMenus,
                                              RgbColor(aOptions.ChangedColor));
          } },
        { "Comparing CRR...", &kComponentsRepository,
          [&](int aSide) {
              keep(lists.LeftComponents, lists.RightComponents, aSide, FillComponents(aSide));
          },
          [&] { CompareComponents(lists, aOptions); } },
    };
    for (const Step &step : steps) {
        if (aHooks.status)
            aHooks.status(foundation::TranslateUIText(QString::fromLatin1(step.status)));
        step.fill(0);
        step.fill(1);
        if (aCompare)
            step.compare();
        if (aHooks.listsReady)
            aHooks.listsReady(*step.repository);
    }
    aProjects.counts = CountChangesPerRepository(aProjects);
}

} // namespace compare_app::compare
