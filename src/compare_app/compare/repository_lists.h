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

#include "foundation/compare_options.h"
#include "records/compare_repository_records.h"

#include <QString>
#include <vector>

namespace compare_app::compare {

using namespace records;

// The lists of both sides. A fill replaces one side's list whole; a compare replaces both by
// their aligned versions.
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

// The process's one set of repository lists.
RepositoryLists &repositoryLists();

// Sets the class and attribute texts of a class constant from the first platform-name entry
// whose constant equals it exactly; leaves both as they are when there is none.
void LookupModelClassTexts(const QString &aClass, QString &aClassText, QString &aAttributeText);

// The fills: side 0 writes the left list, side 1 the right one; any other side builds the
// list and keeps it nowhere. A side that is not loaded gives an empty list.
void FillModels(int aSide);
void FillDataSources(int aSide);
void FillHelps(int aSide);
void FillRights(int aSide);
// Switches the detailed menu view of the options on, as showing menus needs it.
void FillMenus(int aSide, foundation::CompareOptions &aOptions);
void FillComponents(int aSide);
void FillProgs(int aSide);
void FillProjectProperties(int aSide);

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
void AddMissingJsonDataSourcesHeader();

// The compares: each diffs the two lists of its repository, marks and aligns them under the
// options, and returns whether any line carries a mark. The items behind the lines are read in
// the compare store's slots 0 and 1.
bool CompareModels(const foundation::CompareOptions &aOptions);
bool CompareDataSources(const foundation::CompareOptions &aOptions, bool aCheckOnly = false);
bool CompareHelps(const foundation::CompareOptions &aOptions);
bool CompareRights(const foundation::CompareOptions &aOptions);
bool CompareMenus(const foundation::CompareOptions &aOptions);
// A pair of components also differs when the items they make public differ.
bool CompareComponents(const foundation::CompareOptions &aOptions);
bool CompareProgs(const foundation::CompareOptions &aOptions);
bool CompareProjectProperties(const foundation::CompareOptions &aOptions);

} // namespace compare_app::compare
