#pragma once
// The keyed-list comparison that every task section and repository follows: a key per row,
// the line diff over both key lists, "D" and "A" for rows of one side only, the search for
// changed pairs, realignment with blank rows opposite unmatched ones, the marks shown and the
// row colours. A section supplies its own rules through KeyedComparison; the frame holds the
// order of the steps.
//
// Marks: "D" deleted (left only), "A" added (right only), "C" changed (both rows of a pair);
// "M" and "MC" are never set here but are shown and coloured like the others.

#include "compare/compared_sides.h"
#include "foundation/compare_options.h"
#include "foundation/diff_types.h"
#include "records/record_enums.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace compare {

using records::RgbColor;

// Sets aColour to the colour setting of a mark: "C", "M", "D", "A" or "MC", exact text;
// any other text, the empty one included, leaves aColour as it is.
void GetMarkColor(const QString &aMark, RgbColor &aColour,
                  const foundation::CompareOptions &aOptions);

// Whether a mark is shown: one of the five marks whose check box is checked.
bool IsMarkShown(const QString &aMark, const foundation::CompareOptions &aOptions);

// The row key of sections keyed by ISN: the ISN as decimal text.
inline QString IsnKey(int aFlowISN)
{
    return QString::number(aFlowISN);
}

// One aligned position of the diff of two key lists; rows count from 0.
struct KeyDiffLine
{
    foundation::TDiffLineMode mode = foundation::dmNone; // 1 left only, 2 right only, 3 both
    int left = -1;
    int right = -1;
};

struct KeyDiff
{
    std::vector<KeyDiffLine> lines;
    int onlyLeft = 0;
    int onlyRight = 0;
};

// The line diff of two key lists, blanks at either end and letter case ignored.
KeyDiff DiffKeys(const QStringList &aLeftKeys, const QStringList &aRightKeys);

// The background colour of a row; the field is spelt two ways across the record family.
template<class Row> RgbColor &LineColor(Row &aRow)
{
    if constexpr (requires { aRow.LineBGColor; })
        return aRow.LineBGColor;
    else
        return aRow.LineBgColor;
}

// The colour form of a blank-line routine: a blank row at aIndex takes aColour.
template<class Row> void SetBlankLineColor(std::vector<Row> &aRows, int aIndex, RgbColor aColour)
{
    if (aIndex >= 0 && aIndex < static_cast<int>(aRows.size()) && aRows[aIndex].BlankLine)
        LineColor(aRows[aIndex]) = aColour;
}

// The marking form: a blank row at aIndex takes the colour and the mark of the row opposite.
template<class Row>
void MarkBlankLine(std::vector<Row> &aRows, int aIndex, RgbColor aColour, const QString &aMark)
{
    if (aIndex >= 0 && aIndex < static_cast<int>(aRows.size()) && aRows[aIndex].BlankLine) {
        LineColor(aRows[aIndex]) = aColour;
        aRows[aIndex].vMode = aMark;
        aRows[aIndex].vMode_toShow = aMark;
    }
}

// As MarkBlankLine, but only the shown mark is set.
template<class Row>
void ShowBlankLineMark(std::vector<Row> &aRows, int aIndex, RgbColor aColour, const QString &aMark)
{
    if (aIndex >= 0 && aIndex < static_cast<int>(aRows.size()) && aRows[aIndex].BlankLine) {
        LineColor(aRows[aIndex]) = aColour;
        aRows[aIndex].vMode_toShow = aMark;
    }
}

// How one section's lists are compared.
template<class Row> struct KeyedComparison
{
    using PairTest = std::function<bool(const Row &aLeft, const Row &aRight)>;

    // The key of a row; the diff matches rows by it.
    std::function<QString(const Row &)> key;
    // The item test: true when the items of a left and a right row are equal. Without one no
    // pair is ever changed.
    PairTest itemsEqual;
    // Matched pairs that the item test found equal: true when their nested lists (properties,
    // arguments) differ, which marks the pair changed too.
    std::function<bool(Row &aLeft, Row &aRight)> nestedDiffer;
    // Whether a deleted row and the added row at its place are one changed item. Without one,
    // they are when their ISNs are equal and the item test finds them different.
    PairTest pairAsChanged;
    // Runs on a deleted and an added row once they are paired as one changed item.
    std::function<void(Row &aLeft, Row &aRight)> afterPairedAsChanged;
    // The search for changed pairs runs whatever "Changed" says.
    bool changedWhateverShown = false;
    // Every mark is shown whatever its check box says.
    bool showEveryMark = false;
    // A deleted row is paired with the added row that stands at its place.
    bool pairDeletedWithAdded = true;
    // The rows are coloured after the marks to show are set.
    bool colour = true;
    // Blank rows take the mark as well as the colour of the row opposite.
    bool blankRowsTakeMark = false;
    // Blank rows take the shown mark as well as the colour of the row opposite, their own
    // mark staying empty.
    bool blankRowsShowMark = false;
    // Runs on each list right after the realignment.
    std::function<void(std::vector<Row> &)> afterRealign;
    // Runs on every pair the diff matched, in diff order, after the search for changed pairs
    // and whatever "Changed" says: true when the pair's details differ. A check-only
    // comparison then ends with true; otherwise the hook marks the pair as it needs.
    std::function<bool(Row &aLeft, Row &aRight)> matchedDetailsDiffer;
};

namespace detail {

template<class Row> bool anyMarked(const std::vector<Row> &aRows)
{
    for (const Row &row : aRows) {
        if (!row.vMode.isEmpty())
            return true;
    }
    return false;
}

template<class Row>
bool differ(const KeyedComparison<Row> &aHow, const Row &aLeft, const Row &aRight)
{
    return aHow.itemsEqual && !aHow.itemsEqual(aLeft, aRight);
}

// Pairs each deleted left row with the right row that stands where it would be: the right row
// after the c-th right row not marked "A", c being the number of left rows before it not
// marked "D"; only an "A" row of the same item that changed is paired.
template<class Row>
void pairDeletedWithAdded(std::vector<Row> &aLeft, std::vector<Row> &aRight,
                          const KeyedComparison<Row> &aHow)
{
    const QString deleted = QStringLiteral("D");
    const QString added = QStringLiteral("A");
    int d = 0;
    for (int i = 0; i < static_cast<int>(aLeft.size()); ++i) {
        if (aLeft[i].vMode != deleted)
            continue;
        int t = i - d;
        int candidate = -1;
        for (int j = 0; j < static_cast<int>(aRight.size()); ++j) {
            const bool isAdded = aRight[j].vMode == added;
            if (j == t && isAdded) {
                candidate = j;
                break;
            }
            if (isAdded)
                ++t;
        }
        ++d;
        if (candidate < 0)
            continue;
        const bool changed = aHow.pairAsChanged ? aHow.pairAsChanged(aLeft[i], aRight[candidate])
                                                : aLeft[i].FlowISN == aRight[candidate].FlowISN
                && differ(aHow, aLeft[i], aRight[candidate]);
        if (changed) {
            aLeft[i].vMode = QStringLiteral("C");
            aRight[candidate].vMode = QStringLiteral("C");
            if (aHow.afterPairedAsChanged)
                aHow.afterPairedAsChanged(aLeft[i], aRight[candidate]);
            --d;
        }
    }
}

} // namespace detail

// Compares two lists in place. With aCheckOnly false it marks and realigns both lists and
// returns whether any row carries a mark. With aCheckOnly true it returns true as soon as the
// diff finds a row of one side only, leaving both lists untouched; otherwise it goes on as
// with aCheckOnly false.
template<class Row>
bool CompareKeyedLists(std::vector<Row> &aLeft, std::vector<Row> &aRight,
                       const KeyedComparison<Row> &aHow, const foundation::CompareOptions &aOptions,
                       bool aCheckOnly)
{
    QStringList leftKeys;
    QStringList rightKeys;
    leftKeys.reserve(static_cast<qsizetype>(aLeft.size()));
    rightKeys.reserve(static_cast<qsizetype>(aRight.size()));
    for (const Row &row : aLeft)
        leftKeys.append(aHow.key(row));
    for (const Row &row : aRight)
        rightKeys.append(aHow.key(row));
    const KeyDiff diff = DiffKeys(leftKeys, rightKeys);
    if (aCheckOnly && diff.onlyLeft + diff.onlyRight > 0)
        return true;

    for (const KeyDiffLine &line : diff.lines) {
        if (line.mode == foundation::dmOnlyDoc1)
            aLeft[line.left].vMode = QStringLiteral("D");
        else if (line.mode == foundation::dmOnlyDoc2)
            aRight[line.right].vMode = QStringLiteral("A");
    }

    if (aOptions.cbShowChanged || aHow.changedWhateverShown) {
        if (aHow.pairDeletedWithAdded)
            detail::pairDeletedWithAdded(aLeft, aRight, aHow);
        for (const KeyDiffLine &line : diff.lines) {
            if (line.mode != foundation::dmBothDocuments || !aLeft[line.left].vMode.isEmpty())
                continue;
            Row &left = aLeft[line.left];
            Row &right = aRight[line.right];
            if (detail::differ(aHow, left, right)
                || (aHow.nestedDiffer && aHow.nestedDiffer(left, right))) {
                left.vMode = QStringLiteral("C");
                right.vMode = QStringLiteral("C");
            }
        }
    }

    if (aHow.matchedDetailsDiffer) {
        for (const KeyDiffLine &line : diff.lines) {
            if (line.mode == foundation::dmBothDocuments
                && aHow.matchedDetailsDiffer(aLeft[line.left], aRight[line.right]) && aCheckOnly)
                return true;
        }
    }

    // Realign: one row per diff line, a blank row opposite a row of one side only.
    std::vector<Row> left;
    std::vector<Row> right;
    left.reserve(diff.lines.size());
    right.reserve(diff.lines.size());
    Row blank {};
    blank.BlankLine = true;
    // Each row stands on one diff line only and both lists are replaced: the rows are moved.
    for (const KeyDiffLine &line : diff.lines) {
        if (line.mode == foundation::dmOnlyDoc2)
            left.push_back(blank);
        else
            left.push_back(std::move(aLeft[line.left]));
        if (line.mode == foundation::dmOnlyDoc1)
            right.push_back(blank);
        else
            right.push_back(std::move(aRight[line.right]));
    }
    aLeft = std::move(left);
    aRight = std::move(right);
    if (aHow.afterRealign) {
        aHow.afterRealign(aLeft);
        aHow.afterRealign(aRight);
    }

    for (std::vector<Row> *rows : { &aLeft, &aRight }) {
        for (Row &row : *rows) {
            if (aHow.showEveryMark || IsMarkShown(row.vMode, aOptions))
                row.vMode_toShow = row.vMode;
        }
    }

    if (aHow.colour) {
        auto colourSide = [&](std::vector<Row> &rows, std::vector<Row> &opposite) {
            for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
                GetMarkColor(rows[i].vMode_toShow, LineColor(rows[i]), aOptions);
                if (aHow.blankRowsTakeMark)
                    MarkBlankLine(opposite, i, LineColor(rows[i]), rows[i].vMode_toShow);
                else if (aHow.blankRowsShowMark)
                    ShowBlankLineMark(opposite, i, LineColor(rows[i]), rows[i].vMode_toShow);
                else
                    SetBlankLineColor(opposite, i, LineColor(rows[i]));
            }
        };
        colourSide(aLeft, aRight);
        colourSide(aRight, aLeft);
    }

    return detail::anyMarked(aLeft) || detail::anyMarked(aRight);
}

// As CompareKeyedLists over two lists given as values, returned aligned and marked.
template<class Row>
ComparedRows<Row> CompareKeyedRows(std::vector<Row> aLeft, std::vector<Row> aRight,
                                   const KeyedComparison<Row> &aHow,
                                   const foundation::CompareOptions &aOptions, bool aCheckOnly)
{
    ComparedRows<Row> rows { std::move(aLeft), std::move(aRight) };
    rows.marked = CompareKeyedLists(rows.left, rows.right, aHow, aOptions, aCheckOnly);
    return rows;
}

} // namespace compare
