#pragma once
// The texts the repository trees show, turned from the raw values the fills stored: folder
// numbers become folder names where the sources keep folders by number, a component's service
// type becomes its word, a menu entry shows its type with what it runs (the program, the event
// or the command) and the name of its access key, and a project property shows its caption and
// its value as a word, a menu's name or the start-up program's name. Works in place on both
// sides' lists, the left side first; no mark changes.

#include "compare_app/compare/repository_lists.h"
#include "records/compare_records.h"

#include <vector>

namespace compare_app::compare {

// What the texts need before they are written: the component projects the two sides use (read
// once, unless already read) and each side's program names.
void PrepareDisplayColumns();

// Prepares, then writes the texts of both sides' repository lists.
void FillRepositoryDisplayColumns(RepositoryLists &aLists, const ::compare::ComparedSides &aSides);

// The details of a selected item, filled and compared by the views: a column shows its model's
// number and name (its component's and its name for a component's model); a menu entry's
// property shows its caption and what its value names (the program or the event of the entry's
// parameters).
void FillColumnDisplayTexts(const ProjectSideRef &aSide, std::vector<records::TColumn> &aColumns);
void FillMenuEntryPropertyDisplayTexts(const ProjectSideRef &aSide,
                                       std::vector<records::TCompareProperty> &aRows);

} // namespace compare_app::compare
