#include "compare_app/compare/repository_comparison.h"

#include "compare_app/compare/change_counts.h"
#include "compare_app/compare/repository_lists.h"
#include "foundation/translation.h"

namespace compare_app::compare {

void CompareRepositories(bool aCompare, foundation::CompareOptions &aOptions,
                         const RepositoryComparisonHooks &aHooks)
{
    struct Step
    {
        const char *status;
        const QString *repository;
        std::function<void(int)> fill;
        std::function<void()> compare;
    };
    const Step steps[] = {
        { "Comparing Models...", &kModelsRepository, FillModels, [&] { CompareModels(aOptions); } },
        { "Comparing Data Sources...", &kDataSourcesRepository,
          [](int aSide) {
              FillDataSources(aSide);
              if (aSide == 1)
                  AddMissingJsonDataSourcesHeader();
          },
          [&] { CompareDataSources(aOptions, false); } },
        { "Comparing Helps...", &kHelpsRepository, FillHelps, [&] { CompareHelps(aOptions); } },
        { "Comparing Rights...", &kRightsRepository, FillRights, [&] { CompareRights(aOptions); } },
        { "Comparing Menus...", &kMenusRepository,
          [&](int aSide) {
              FillMenus(aSide, aOptions);
              RepositoryLists &lists = repositoryLists();
              PrepareMenuKeys(aSide == 0 ? lists.LeftMenus : lists.RightMenus);
          },
          [&] {
              CompareMenus(aOptions);
              RepositoryLists &lists = repositoryLists();
              MarkMenuParentsOfChangedEntries(lists.LeftMenus, lists.RightMenus,
                                              RgbColor(aOptions.ChangedColor));
          } },
        { "Comparing CRR...", &kComponentsRepository, FillComponents,
          [&] { CompareComponents(aOptions); } },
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
    CountChangesPerRepository();
}

} // namespace compare_app::compare
