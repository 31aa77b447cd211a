#pragma once
// What the jump and search commands read of the compared repository lists: a row's entry
// number and its search text, the row a jump goes to, and the next row a search stops at when
// it walks the rows of a tree in their order from the selection, wrapping round once.
//
// Window-free: the caller gives the rows its tree shows, in tree order, and the one selected.

#include "compare_app/compare/project_sides.h"
#include "records/record_enums.h"

#include <QString>

#include <functional>
#include <vector>

namespace compare_app::compare {

struct ComparedProjects;

// The number of rows in a side's list of a repository; 0 for others.
int SearchListLength(const ComparedProjects &aProjects, int aRepository, ProjectSide aSide);

// The entry number of a row: the model's, help's and component's ID, the data source's
// DataSourceID, the program's Program_ID, the right's Right_ID, the menu's Main_Menu_ID.
// 0 outside the list.
int RowEntryNumber(const ComparedProjects &aProjects, int aRepository, ProjectSide aSide, int aRow);

// The row's searched fields joined without separator (a text may span two fields); empty
// outside the list.
QString RowSearchText(const ComparedProjects &aProjects, int aRepository, ProjectSide aSide,
                      int aRow);

// The row a jump to the number typed goes to: a text that is no number, and any number below 1,
// stand for 1; a number beyond the highest row index stands for the entry number of the last
// row; the first row with that entry number is the target. -1 when no row has it or the list
// is empty.
int JumpTargetRow(const ComparedProjects &aProjects, int aRepository, ProjectSide aSide,
                  const QString &aTyped);

// The search's walk over the rows a tree shows (aShownRows, in tree order): from the node after
// the selected one (aSelected, an index into aShownRows; -1 for none, which starts at the first
// node), wrapping round from the last node to the first, up to and including the selected node
// itself. Gives the index into aShownRows of the first node whose row matches; -1 for none.
int SearchNextShownRow(const std::vector<int> &aShownRows, int aSelected,
                       const std::function<bool(int aRow)> &aMatches);

// Whether the row's search text holds aText, ignoring case; an empty text matches nothing.
bool RowMatchesSearch(const ComparedProjects &aProjects, int aRepository, ProjectSide aSide,
                      int aRow, const QString &aText);

} // namespace compare_app::compare
