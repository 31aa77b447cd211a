#pragma once
// Comparison of the repositories that are plain catalogues: programs, folders, project
// properties, aliases and components. Each Fill reads one loaded side and returns its lines;
// each Compare takes the two lists and returns them marked and realigned, and whether any line
// carries a mark.

#include "compare/compared_sides.h"
#include "compare/comparison_frame.h"
#include "model/sides.h"
#include "records/compare_repository_records.h"

namespace compare {

using namespace records;

// Folder kinds: 1 models, 2 data sources, 3 programs' tasks, 4 helps, 5 rights, 7 components,
// 8 the programs repository; any other kind has no folders.
enum TFolderKind {
    fkModels = 1,
    fkTables = 2,
    fkPrograms = 3,
    fkHelps = 4,
    fkRights = 5,
    fkCRRs = 7,
    fkProgs = 8
};

std::vector<TCompareProg> FillPrograms(const model::SideRef &aSide);
ComparedRows<TCompareProg> ComparePrograms(std::vector<TCompareProg> aLeft,
                                           std::vector<TCompareProg> aRight,
                                           const foundation::CompareOptions &aOptions);

std::vector<TCompareFolder> FillFolders(int aKind, const model::SideRef &aSide);
ComparedRows<TCompareFolder> CompareFolders(std::vector<TCompareFolder> aLeft,
                                            std::vector<TCompareFolder> aRight,
                                            const foundation::CompareOptions &aOptions);

std::vector<TCompareProjectProperty> FillProjectProperties(const model::SideRef &aSide);
ComparedRows<TCompareProjectProperty>
CompareProjectProperties(std::vector<TCompareProjectProperty> aLeft,
                         std::vector<TCompareProjectProperty> aRight,
                         const foundation::CompareOptions &aOptions);

std::vector<TCompareAliases> FillAliases(const model::SideRef &aSide);
// Changes are searched for, and every mark shown, whatever the check boxes say.
ComparedRows<TCompareAliases> CompareAliases(std::vector<TCompareAliases> aLeft,
                                             std::vector<TCompareAliases> aRight,
                                             const foundation::CompareOptions &aOptions);

std::vector<TCompareCRR> FillComponents(const model::SideRef &aSide);
// True when the items of two component lines are equal (the item test of the section).
using ComponentItemTest = std::function<bool(const TCompareCRR &aLeft, const TCompareCRR &aRight)>;
ComparedRows<TCompareCRR> CompareComponents(std::vector<TCompareCRR> aLeft,
                                            std::vector<TCompareCRR> aRight,
                                            const foundation::CompareOptions &aOptions,
                                            const ComponentItemTest &aItemsEqual);

// The arguments of one menu entry of a side.
std::vector<TMenu_Argument> FillMenuEntryArguments(const model::SideRef &aSide, int aMenuID,
                                                   int aEntryID);
ComparedRows<TMenu_Argument> CompareMenuArguments(std::vector<TMenu_Argument> aLeft,
                                                  std::vector<TMenu_Argument> aRight,
                                                  const foundation::CompareOptions &aOptions);

} // namespace compare
