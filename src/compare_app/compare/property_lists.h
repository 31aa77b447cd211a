#pragma once
// The property lists of one repository item of a side, as the details of a selected item show
// them (one caption and value per row, grouped by level), and the comparisons special to the
// rights list and the menu-entry list. The other lists are compared by the shared property
// comparisons.

#include "compare/compared_sides.h"
#include "compare_app/compare/project_sides.h"
#include "foundation/compare_options.h"
#include "records/compare_records.h"

#include <vector>

namespace compare_app::compare {

using PropertyRows = std::vector<records::TCompareProperty>;

// Name, key, folder (as stored), public name and whether it is public, for every right of the
// side with that Right_ID; empty for an id of 0 or below.
PropertyRows FillRightProperties(::model::SideRef aSide, int aRightID);

// The right list rebuilt in the left list's order: each named left row faces every right row
// of its name (an empty row when none), right rows of other names follow facing empty rows;
// a name or value that differs marks both rows "C". True when any row was marked.
::compare::ComparedRows<records::TCompareProperty>
CompareRightProperties(PropertyRows aLeft, PropertyRows aRight,
                       const foundation::CompareOptions &aOptions);

// Name, description, type code and folder as stored, then the non-empty files and the
// repository's help file and key, for every component of the side with that Component_ID;
// empty for an id of 0 or below.
PropertyRows FillComponentProperties(::model::SideRef aSide, int aComponentID);

// The help's model, name, type, folder, public name and text, its font when it has one, then
// its properties other than the picture with a value; empty for an id of 0 or below.
PropertyRows FillHelpProperties(::model::SideRef aSide, int aHelpID);

// The model's name, class and attribute texts, its folder (by name where the sources number
// folders) and public name where not blank, its cell model; then each visible property with
// its raised events and sub-model properties. A style flag is a group header, followed by its
// sub-model. Empty for an id of 0 or below.
PropertyRows FillModelProperties(::model::SideRef aSide, int aModelID, bool aFoldersByNumber);

// The properties of a variable (by Field_ID) of a program (task AllTasksOfProgram) or task of the
// side: each property with a value that is not blank, then its sub-properties, each followed by
// the events it raises. A style flag is a group header, followed by its sub-model. Empty for an
// id of 0 or below, or one the program or task lacks.
PropertyRows FillVariableCompareProperties(const ProjectSideRef &aSide, int aProgramID,
                                           int aFieldID, int aTaskID);

// The properties of a menu entry of the side (nothing for a separator), or with entry 0 the
// comment and description of the menu. The parameters of an entry are its raw numbers, which
// the display texts name. With both ids 0 nothing is built and aRows stays as it was.
void FillMenuEntryProperties(PropertyRows &aRows, const ProjectSideRef &aSide, int aMenuID,
                             int aEntryID);

// The data source's name, data-source name, database, folder (by name where the sources number
// folders) and public name, then its advanced and SQL settings; empty for an id of 0 or below,
// or one the side lacks.
PropertyRows FillDataSourceProperties(::model::SideRef aSide, int aTableID, bool aFoldersByNumber);

// The property lists of a left column (its row in the left side's Table_Fields) and a right one
// (in the right side's); -1 leaves that side's list empty.
::compare::ComparedRows<records::TCompareProperty>
FillColumnProperties(const ::compare::ComparedSides &aSides, int aLeftIndex, int aRightIndex);

// Every row marked "C" in the changed colour.
void MarkAllPropertiesChanged(PropertyRows &aRows, const foundation::CompareOptions &aOptions);

// Menu-entry lists row by row: rows of equal index whose values differ are marked "C"; when one
// list is empty every row of the other is. Lists of different lengths differ even where all
// rows of equal index agree; the extra rows are not marked then. The lists are not realigned.
::compare::ComparedRows<records::TCompareProperty>
CompareMenuEntryProperties(PropertyRows aLeft, PropertyRows aRight,
                           const foundation::CompareOptions &aOptions);

} // namespace compare_app::compare
