#pragma once
// What the column, index, foreign-key and relationship windows show of their aligned lists:
// the segments of an index or foreign key and the field pairs of a relationship of the left
// and the right project, filled and compared; the texts of their cells; and
// the heights their trees take.

#include "compare_app/compare/project_sides.h"
#include "foundation/compare_options.h"
#include "records/compare_repository_records.h"

#include <QString>

#include <vector>

namespace compare_app::compare {

template<class Row> struct DetailPairLists
{
    std::vector<Row> left;
    std::vector<Row> right;
};

// The segments of index aLeftIndex of data source aLeftTable (left) and aRightIndex of
// aRightTable (right), aligned and marked, each with the name of its column in its own project.
DetailPairLists<records::TIndexSegment>
FillIndexSegmentPair(const ::compare::ComparedSides &aSides, int aLeftTable, int aLeftIndex,
                     int aRightTable, int aRightIndex, const foundation::CompareOptions &aOptions);
// The same for the segments of two foreign keys.
DetailPairLists<records::TForeignKeySegment>
FillForeignKeySegmentPair(const ::compare::ComparedSides &aSides, int aLeftTable, int aLeftKey,
                          int aRightTable, int aRightKey,
                          const foundation::CompareOptions &aOptions);
// The field pairs of the relationship aLeftISN (left) and aRightISN (right), aligned and marked.
DetailPairLists<records::TCompareRelationshipField>
FillRelationshipFieldPair(const ::compare::ComparedSides &aSides, int aLeftISN, int aRightISN,
                          const foundation::CompareOptions &aOptions);

// Cells of a segment row ("#", "Column", "Name", "Size", "Order"): the column's field id found
// by its ISN in the side (0 when not found); empty for a blank row.
QString IndexSegmentCellText(const ProjectSideRef &aSide, const records::TIndexSegment &aRow,
                             int aColumn);
// "#", "Column" (as stored), "Name".
QString ForeignKeySegmentCellText(const records::TForeignKeySegment &aRow, int aColumn);

// One side of a field pair: the criterion word, ": " and the column's number and name (a column)
// or the main program's variable letters and name (anything else).
QString RelationshipSourceText(const ProjectSideRef &aSide,
                               const records::TCompareRelationshipField &aRow);
QString RelationshipReferencesText(const ProjectSideRef &aSide,
                                   const records::TCompareRelationshipField &aRow);
// Cells "#" (aRowNumber), "Current Table" and "Referenced Table" of a field pair, seen from the
// data source aTableID: the side on that table is the current one.
QString RelationshipFieldCellText(const ProjectSideRef &aSide,
                                  const records::TCompareRelationshipField &aRow, int aColumn,
                                  int aTableID, int aRowNumber);

// A detail tree's height for its list: (rows + 2) row heights and one pixel; 1 when empty.
int DetailTreeHeight(int aRowHeight, int aRows);
// The column window's height for its list: unchanged up to 15 rows, else rows row heights and
// the header.
int ColumnWindowHeight(int aCurrentHeight, int aRows, int aRowHeight, int aHeaderHeight);

} // namespace compare_app::compare
