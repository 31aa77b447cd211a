#pragma once
// The compare program's repository lists: one list per repository and side, filled from the
// side's project in the compare store (slot 0 left, slot 1 right), then compared, which leaves
// both lists marked and aligned for the trees and the counts.
//
// The fills and compares are the comparison layer's where the compare program builds the same
// lines; the fills here add what the compare program's lines show differently: a model keeps
// its class constant and shows the class and attribute texts of the platform-name table, a
// right shows its folder's name where the sources keep folders by number, a data source's line
// carries its name as its text (its key when items are compared by name), and a menu line
// carries its menu's name as its type text.

#include "compare_app/compare/project_sides.h"
#include "foundation/compare_options.h"
#include "records/compare_repository_records.h"

#include <QString>
#include <vector>

namespace compare_app::compare {

using namespace records;

// The lists of both sides. A fill gives one side's list, which the caller keeps on its side; a
// compare replaces both by their aligned versions.
struct RepositoryLists
{
    std::vector<TCompareModel> LeftModels, RightModels;
    std::vector<TDataSource> LeftDataSources, RightDataSources;
    std::vector<TCompareHelp> LeftHelps, RightHelps;
    std::vector<TCompareRight> LeftRights, RightRights;
    std::vector<TCompareMenu> LeftMenus, RightMenus;
    std::vector<TCompareCRR> LeftComponents, RightComponents;
    // The programs list file (Progs) and the project properties.
    std::vector<TCompareProg> LeftProgs, RightProgs;
    std::vector<TCompareProjectProperty> LeftProjectProperties, RightProjectProperties;

    void reset() { *this = RepositoryLists {}; }
};

// Sets the class and attribute texts of a class constant from the first platform-name entry
// whose constant equals it exactly; leaves both as they are when there is none.
void LookupModelClassTexts(const QString &aClass, QString &aClassText, QString &aAttributeText);

// The fills: the list of one side as its tree shows it before any comparison. A side that is not
// loaded gives an empty list.
std::vector<TCompareModel> FillModels(::model::SideRef aSide);
std::vector<TDataSource> FillDataSources(::model::SideRef aSide);
std::vector<TCompareHelp> FillHelps(::model::SideRef aSide);
std::vector<TCompareRight> FillRights(::model::SideRef aSide);
// Switches the detailed menu view of the options on, as showing menus needs it.
std::vector<TCompareMenu> FillMenus(::model::SideRef aSide, foundation::CompareOptions &aOptions);
std::vector<TCompareCRR> FillComponents(::model::SideRef aSide);
std::vector<TCompareProg> FillProgs(::model::SideRef aSide);
std::vector<TCompareProjectProperty> FillProjectProperties(::model::SideRef aSide);

// The menu lines keyed for their comparison: each line's FlowISN gets its menu's id and its
// level added (so that equal entry numbers of two menus or levels do not pair), and each line
// remembers its index.
void PrepareMenuKeys(std::vector<TCompareMenu> &aLines);

// A menu line without a mark of its own whose deeper lines (up to the next line no deeper than
// it) carry a mark is marked "C" in the changed colour and flagged as marked for its entries,
// on the left and on the right line of the same index.
void MarkMenuParentsOfChangedEntries(std::vector<TCompareMenu> &aLeft,
                                     std::vector<TCompareMenu> &aRight, RgbColor aChangedColor);

// When only one side's data-source list holds the private JSON data sources, the other side
// gets the same caption line at its end, so that the two captions pair.
void AddMissingJsonDataSourcesHeader(RepositoryLists &aLists);

// The compares: each diffs the two lists of its repository in aLists, marks and aligns them
// under the options, and returns whether any line carries a mark. The items behind the lines are
// read in the two sides.
bool CompareModels(RepositoryLists &aLists, const foundation::CompareOptions &aOptions,
                   const ::compare::ComparedSides &aSides);
bool CompareDataSources(RepositoryLists &aLists, const foundation::CompareOptions &aOptions,
                        const ::compare::ComparedSides &aSides, bool aCheckOnly = false);
bool CompareHelps(RepositoryLists &aLists, const foundation::CompareOptions &aOptions,
                  const ::compare::ComparedSides &aSides);
bool CompareRights(RepositoryLists &aLists, const foundation::CompareOptions &aOptions,
                   const ::compare::ComparedSides &aSides);
bool CompareMenus(RepositoryLists &aLists, const foundation::CompareOptions &aOptions,
                  const ::compare::ComparedSides &aSides);
// A pair of components also differs when the items they make public differ.
bool CompareComponents(RepositoryLists &aLists, const foundation::CompareOptions &aOptions,
                       const ::compare::ComparedSides &aSides);
bool CompareProgs(RepositoryLists &aLists, const foundation::CompareOptions &aOptions);
bool CompareProjectProperties(RepositoryLists &aLists, const foundation::CompareOptions &aOptions);

} // namespace compare_app::compare
