// Rows of a three-way text comparison (source, ancestor, target) built from two-way diffs.
#pragma once

#include "foundation/diff_types.h"

#include <QList>

namespace foundation {

class TDiffDocument;

struct TComparedLine
{
    TDiffLineMode Mode = dmNone;
    int SourceLineIdx = -1;
    QString SourceLine;
    int BaseLineIdx = -1;
    QString BaseLine;
    int TargetLineIdx = -1;
    QString TargetLine;
};

using TComparedLines = QList<TComparedLine>;

// Column codes of BuildComparedLines; any other value places nothing.
constexpr int ComparedColumnSource = 1;
constexpr int ComparedColumnTarget = 2;
constexpr int ComparedColumnBase = 3;

void ResetComparedLineIndexes(TComparedLine &aRow);

// One row per visible line of aDoc (a rebuilt diff over aLines1 and aLines2), document 1
// placed in aColumn1 and document 2 in aColumn2; when both name one column, document 2 wins.
void BuildComparedLines(const TDiffDocument &aDoc, const QStringList &aLines1,
                        const QStringList &aLines2, TComparedLines &aRows, int aColumn1,
                        int aColumn2);

// Aligns two row arrays through aDoc, a rebuilt diff whose document 1 has one key line per
// row of aFirst and document 2 one per row of aSecond. For a line in both documents the
// ancestor columns come from aSecond. aLines1 and aLines2 are not read.
void CombineComparedLines(const TDiffDocument &aDoc, const QStringList &aLines1,
                          const QStringList &aLines2, const TComparedLines &aFirst,
                          const TComparedLines &aSecond, TComparedLines &aRows);

} // namespace foundation
