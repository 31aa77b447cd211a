/*
 * Turns finished two-way diffs into rows of a three-way comparison. BuildComparedLines places the
 * two documents of one diff into two chosen columns, and CombineComparedLines then merges two such
 * row arrays through a further diff whose line numbers are row positions. Both replace the output
 * array, and an index of -1 marks a column without a line.
 */
#include "foundation/compared_lines.h"

#include "foundation/diff_document.h"

namespace foundation {

namespace {

// Points at the index and text of one column within a row, so it is valid only while that row
// stays in place. Both pointers are null for an unknown column code.
struct ColumnFields
{
    int *index = nullptr;
    QString *text = nullptr;
};

ColumnFields columnOf(TComparedLine &row, int column)
{
    switch (column) {
    case ComparedColumnSource:
        return { &row.SourceLineIdx, &row.SourceLine };
    case ComparedColumnTarget:
        return { &row.TargetLineIdx, &row.TargetLine };
    case ComparedColumnBase:
        return { &row.BaseLineIdx, &row.BaseLine };
    default:
        return {};
    }
}

// An index past the end gives an empty text. A negative index is not caught here, so callers test
// for it first.
QString lineAt(const QStringList &lines, int index)
{
    return index < lines.size() ? lines.at(index) : QString();
}

} // namespace

void ResetComparedLineIndexes(TComparedLine &aRow)
{
    aRow.SourceLineIdx = -1;
    aRow.BaseLineIdx = -1;
    aRow.TargetLineIdx = -1;
}

void BuildComparedLines(const TDiffDocument &aDoc, const QStringList &aLines1,
                        const QStringList &aLines2, TComparedLines &aRows, int aColumn1,
                        int aColumn2)
{
    // Sizing the array once keeps the row references and column pointers taken in the loop valid.
    aRows = TComparedLines(aDoc.Count());
    for (int i = 0; i < aDoc.Count(); ++i) {
        const TDiffLine *line = aDoc.Line(i);
        TComparedLine &row = aRows[i];
        ResetComparedLineIndexes(row);
        row.Mode = line->Mode();
        const ColumnFields first = columnOf(row, aColumn1);
        const ColumnFields second = columnOf(row, aColumn2);
        // Indexes first, then texts: with one column named twice, document 2 has the last word.
        if (first.index)
            *first.index = line->LineNo1();
        if (second.index)
            *second.index = line->LineNo2();
        if (first.text && line->LineNo1() >= 0)
            *first.text = lineAt(aLines1, line->LineNo1());
        if (second.text && line->LineNo2() >= 0)
            *second.text = lineAt(aLines2, line->LineNo2());
    }
}

void CombineComparedLines(const TDiffDocument &aDoc, const QStringList &aLines1,
                          const QStringList &aLines2, const TComparedLines &aFirst,
                          const TComparedLines &aSecond, TComparedLines &aRows)
{
    Q_UNUSED(aLines1);
    Q_UNUSED(aLines2);
    aRows = TComparedLines(aDoc.Count());
    for (int i = 0; i < aDoc.Count(); ++i) {
        const TDiffLine *line = aDoc.Line(i);
        TComparedLine &row = aRows[i];
        ResetComparedLineIndexes(row);
        row.Mode = line->Mode();
        const int no1 = line->LineNo1();
        if (no1 >= 0 && no1 < aFirst.size()) {
            const TComparedLine &from = aFirst.at(no1);
            row.BaseLineIdx = from.BaseLineIdx;
            row.BaseLine = from.BaseLine;
            row.SourceLineIdx = from.SourceLineIdx;
            row.SourceLine = from.SourceLine;
        }
        // This runs second so that its ancestor columns replace those copied from aFirst. A line
        // found only in document 1 keeps the ancestor from aFirst and has a target index of -1.
        const int no2 = line->LineNo2();
        if (no2 >= 0 && no2 < aSecond.size()) {
            const TComparedLine &from = aSecond.at(no2);
            row.BaseLineIdx = from.BaseLineIdx;
            row.BaseLine = from.BaseLine;
            row.TargetLineIdx = from.TargetLineIdx;
            row.TargetLine = from.TargetLine;
        }
    }
}

} // namespace foundation
