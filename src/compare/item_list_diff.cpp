/*
 * Joins two lists of compared lines into one by diffing the texts they carry.
 * CollectComparedLineTexts picks one column per line into a string list, the diff engine aligns
 * the two string lists, and CombineComparedLines receives the result with the lines themselves.
 * Position n of a text list and position n of the filtered line list must be the same line, so the
 * modes accepted by givesText and the branches of the collector have to agree.
 */
#include "compare/item_list_diff.h"

#include "foundation/diff_document.h"
#include "foundation/diff_engine.h"

namespace compare {

namespace {

QString columnText(const TComparedLine &aLine, int aColumn)
{
    switch (aColumn) {
    case foundation::ComparedColumnSource:
        return aLine.SourceLine;
    case foundation::ComparedColumnTarget:
        return aLine.TargetLine;
    case foundation::ComparedColumnBase:
        return aLine.BaseLine;
    default:
        // An unlisted column code gives an empty text, so the line still takes its place in the
        // list.
        return {};
    }
}

bool givesText(const TComparedLine &aLine)
{
    return aLine.Mode == foundation::dmOnlyDoc1 || aLine.Mode == foundation::dmOnlyDoc2
        || aLine.Mode == foundation::dmBothDocuments;
}

// The lines that give a text, so that a diff position names the line it came from even when
// a list holds lines of other modes.
TComparedLines linesWithText(const TComparedLines &aLines)
{
    TComparedLines kept;
    kept.reserve(aLines.size());
    for (const TComparedLine &line : aLines) {
        if (givesText(line))
            kept.append(line);
    }
    return kept;
}

} // namespace

void CollectComparedLineTexts(const TComparedLines &aLines, QStringList &aTexts, int aKnownColumn,
                              int aOnlyColumn)
{
    for (const TComparedLine &line : aLines) {
        if (line.Mode == foundation::dmOnlyDoc1 || line.Mode == foundation::dmBothDocuments)
            aTexts.append(columnText(line, aKnownColumn));
        else if (line.Mode == foundation::dmOnlyDoc2)
            aTexts.append(columnText(line, aOnlyColumn));
    }
}

bool DiffItemLists(const TComparedLines &aFirst, const TComparedLines &aSecond,
                   TComparedLines &aOut, int aFirstKnownColumn, int aFirstOnlyColumn,
                   int aSecondKnownColumn, int aSecondOnlyColumn)
{
    QStringList firstTexts;
    QStringList secondTexts;
    CollectComparedLineTexts(aFirst, firstTexts, aFirstKnownColumn, aFirstOnlyColumn);
    CollectComparedLineTexts(aSecond, secondTexts, aSecondKnownColumn, aSecondOnlyColumn);

    foundation::TDiffEngine engine;
    engine.SetIgnoreBlanks(false);
    engine.SetIgnoreCase(false);
    foundation::TDiffDocument document;
    document.SetRawDoc1(&firstTexts);
    document.SetRawDoc2(&secondTexts);
    document.SetDiffEngine(&engine);
    document.RebuildAll();
    document.RebuildDiff();

    // With the modes only-1, other, both, the collector yields two texts and linesWithText two
    // lines. Unfiltered, position 1 would name the "other" line.
    foundation::CombineComparedLines(document, firstTexts, secondTexts, linesWithText(aFirst),
                                     linesWithText(aSecond), aOut);
    return false;
}

} // namespace compare
