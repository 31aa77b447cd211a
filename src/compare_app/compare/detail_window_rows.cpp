/*
 * Fills and aligns the paired lists behind the detail windows and turns their rows into cell
 * texts. The fill functions read both sides, run the shared comparison in full and return the two
 * lists; the cell functions then take one row and a column number at a time. Names are looked up
 * through the side the row belongs to, so a row must be passed with its own side. Two small
 * functions work out heights from row counts.
 */
#include "compare_app/compare/detail_window_rows.h"

#include "compare/index_comparison.h"
#include "compare/relationship_comparison.h"
#include "compare_app/text/repository_getters.h"
#include "compare_app/text/side_names.h"
#include "foundation/translation.h"
#include "text/task_variables.h"

namespace compare_app::compare {

using records::TCompareRelationshipField;
using records::TForeignKeySegment;
using records::TIndexSegment;

namespace {

// The main program's variables are those of program 1, task 0.
constexpr int kMainProgram = 1;

// A criterion other than these two gives an empty word, so the text built by relationshipSideText
// then begins with the colon.
QString criterionWord(records::TDataSourceRelationshipFieldCriteria aCriteria)
{
    if (aCriteria == records::fcColumn)
        return foundation::TranslatePhrase(QStringLiteral("Column"));
    if (aCriteria == records::fcVariable)
        return foundation::TranslatePhrase(QStringLiteral("Variable"));
    return QString();
}

QString relationshipSideText(const ProjectSideRef &aSide,
                             records::TDataSourceRelationshipFieldCriteria aCriteria, int aTable,
                             int aField, int aVariable)
{
    QString value;
    // Whatever is not a column is treated as a variable, including a criterion without a word of
    // its own.
    if (aCriteria == records::fcColumn) {
        value = compare_app::text::GetTableFieldNumberAndNameByISN(aSide.lookupSlot(), aTable,
                                                                   aField);
    } else {
        // The letters come first because the variable's name is looked up by them, not by
        // aVariable.
        const QString letters
            = ::text::GetSelectVariableLetters(aSide.Rows, kMainProgram, 0, aVariable);
        value = letters + QStringLiteral(" ")
            + compare_app::text::GetVariableNameByLetters(aSide.lookupSlot(), kMainProgram, 0,
                                                          letters);
    }
    return criterionWord(aCriteria) + QStringLiteral(": ") + value;
}

} // namespace

// The comparison runs before the column names are filled in, so the names it would show have no
// influence on pairing or marks.
DetailPairLists<TIndexSegment> FillIndexSegmentPair(const ::compare::ComparedSides &aSides,
                                                    int aLeftTable, int aLeftIndex, int aRightTable,
                                                    int aRightIndex,
                                                    const foundation::CompareOptions &aOptions)
{
    ::compare::ComparedRows<TIndexSegment> rows = ::compare::CompareIndexSegments(
        ::compare::FillIndexSegments(aSides.left, aLeftTable, aLeftIndex),
        ::compare::FillIndexSegments(aSides.right, aRightTable, aRightIndex), aOptions, false);
    // Filler rows are looked up as well, which does not show: IndexSegmentCellText returns an
    // empty text for them.
    for (TIndexSegment &row : rows.left)
        row.ColumnName = compare_app::text::GetTableFieldNameByISN(
            sideOf(aSides, ProjectSide::Left).lookupSlot(), row.DataSource_ID, row.Column);
    for (TIndexSegment &row : rows.right)
        row.ColumnName = compare_app::text::GetTableFieldNameByISN(
            sideOf(aSides, ProjectSide::Right).lookupSlot(), row.DataSource_ID, row.Column);
    return { std::move(rows.left), std::move(rows.right) };
}

DetailPairLists<TForeignKeySegment>
FillForeignKeySegmentPair(const ::compare::ComparedSides &aSides, int aLeftTable, int aLeftKey,
                          int aRightTable, int aRightKey,
                          const foundation::CompareOptions &aOptions)
{
    ::compare::ComparedRows<TForeignKeySegment> rows = ::compare::CompareForeignKeySegments(
        ::compare::FillForeignKeySegments(aSides.left, aLeftTable, aLeftKey),
        ::compare::FillForeignKeySegments(aSides.right, aRightTable, aRightKey), aOptions, false);
    // No pass for names follows as it does for index segments; the name cell shows ColumnName as
    // the fill and the comparison leave it.
    return { std::move(rows.left), std::move(rows.right) };
}

DetailPairLists<TCompareRelationshipField>
FillRelationshipFieldPair(const ::compare::ComparedSides &aSides, int aLeftISN, int aRightISN,
                          const foundation::CompareOptions &aOptions)
{
    // The comparison works on these two lists in place, so both have to be filled before it runs.
    DetailPairLists<TCompareRelationshipField> lists;
    lists.left = ::compare::FillRelationshipFields(aSides.left, aLeftISN);
    lists.right = ::compare::FillRelationshipFields(aSides.right, aRightISN);
    ::compare::CompareRelationshipFields(lists.left, lists.right, aOptions, false);
    return lists;
}

QString IndexSegmentCellText(const ProjectSideRef &aSide, const TIndexSegment &aRow, int aColumn)
{
    // Without this test a filler row would print its number fields as if it were a real segment.
    if (aRow.BlankLine)
        return QString();
    switch (aColumn) {
    case 0:
        return QString::number(aRow.Segment_ID);
    // Column holds the field's ISN, so the number shown has to be looked up within the row's data
    // source.
    case 1:
        return QString::number(compare_app::text::FindTableFieldIDByISN(
            aSide.lookupSlot(), aRow.DataSource_ID, aRow.Column));
    case 2:
        return aRow.ColumnName;
    case 3:
        return QString::number(aRow.Size);
    case 4:
        return aRow.Order;
    default:
        return QString();
    }
}

QString ForeignKeySegmentCellText(const TForeignKeySegment &aRow, int aColumn)
{
    if (aRow.BlankLine)
        return QString();
    switch (aColumn) {
    case 0:
        return QString::number(aRow.Segment_ID);
    case 1:
        // Printed straight from the row, with no lookup by ISN, which is why this function needs
        // no side.
        return QString::number(aRow.Column);
    case 2:
        return aRow.ColumnName;
    default:
        return QString();
    }
}

QString RelationshipSourceText(const ProjectSideRef &aSide, const TCompareRelationshipField &aRow)
{
    return relationshipSideText(aSide, aRow.SourceCriteria, aRow.SourceTable_ID, aRow.SourceField,
                                aRow.SourceVariableVee);
}

QString RelationshipReferencesText(const ProjectSideRef &aSide,
                                   const TCompareRelationshipField &aRow)
{
    return relationshipSideText(aSide, aRow.ReferencesCriteria, aRow.ReferencesTable_ID,
                                aRow.ReferencesField, aRow.ReferencesVariableVee);
}

QString RelationshipFieldCellText(const ProjectSideRef &aSide,
                                  const TCompareRelationshipField &aRow, int aColumn, int aTableID,
                                  int aRowNumber)
{
    if (aRow.BlankLine)
        return QString();
    if (aColumn == 0)
        return QString::number(aRowNumber);
    if (aColumn == 1) {
        // The pair is turned to suit the table being viewed. For table 5, a pair with source table
        // 5 and referenced table 8 shows its source here and its references in column 2; with
        // source 8 and references 5 the two change places.
        if (aRow.SourceTable_ID == aTableID)
            return RelationshipSourceText(aSide, aRow);
        if (aRow.ReferencesTable_ID == aTableID)
            return RelationshipReferencesText(aSide, aRow);
        return QString();
    }
    if (aColumn == 2) {
        // Mirrors column 1 with the tests reversed: the first side that is not on aTableID is
        // shown.
        if (aRow.SourceTable_ID != aTableID)
            return RelationshipSourceText(aSide, aRow);
        if (aRow.ReferencesTable_ID != aTableID)
            return RelationshipReferencesText(aSide, aRow);
        return QString();
    }
    return QString();
}

int DetailTreeHeight(int aRowHeight, int aRows)
{
    // An empty tree has no first row to measure: it keeps one pixel.
    const int rowHeight = aRows > 0 ? aRowHeight : 0;
    // Three rows of 20 pixels give 20 * 5 + 1 = 101. With no rows the row height counts as 0,
    // which leaves 0 * 2 + 1 = 1.
    return rowHeight * (aRows + 2) + 1;
}

int ColumnWindowHeight(int aCurrentHeight, int aRows, int aRowHeight, int aHeaderHeight)
{
    // With rows of 20 pixels and a header of 24, 16 rows give 16 * 20 + 24 = 344, while 15 rows
    // return aCurrentHeight.
    return aRows >= 16 ? aRows * aRowHeight + aHeaderHeight : aCurrentHeight;
}

} // namespace compare_app::compare
