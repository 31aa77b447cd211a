#include "compare/property_alignment.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace compare {

using records::TCompareProperty;

namespace {

using Rows = std::vector<TCompareProperty>;

TCompareProperty blankRow(int aLevel)
{
    TCompareProperty row;
    row.Level = aLevel;
    return row;
}

int findName(const Rows &aRows, const QString &aName)
{
    for (int i = 0; i < static_cast<int>(aRows.size()); ++i) {
        if (aRows[i].PropName == aName)
            return i;
    }
    return -1;
}

bool valuesDiffer(const TCompareProperty &aLeft, const TCompareProperty &aRight)
{
    if (aLeft.ComparePropValueForCompare)
        return aLeft.PropValueForCompare != aRight.PropValueForCompare;
    return aLeft.PropValue != aRight.PropValue;
}

// Pairs aLeft's rows with the first right row of the same name, then appends the right rows
// no left row named. Inside a group (aLevel 1) only level-1 rows take part on either side
// and every row of the rebuilt right list, and every blank added on the left, is level 1.
bool pairByName(Rows &aLeft, Rows &aRight, int aLevel, const foundation::CompareOptions &aOptions)
{
    bool differs = false;
    Rows rebuilt;
    rebuilt.reserve(aLeft.size() + aRight.size());
    for (TCompareProperty &left : aLeft) {
        if (left.PropName.isEmpty() || (aLevel == 1 && left.Level != 1)) {
            rebuilt.push_back(blankRow(aLevel));
            continue;
        }
        int match = -1;
        for (int j = 0; j < static_cast<int>(aRight.size()); ++j) {
            if (aRight[j].PropName == left.PropName && (aLevel == 0 || aRight[j].Level == 1)) {
                match = j;
                break;
            }
        }
        TCompareProperty partner = match >= 0 ? aRight[match] : blankRow(aLevel);
        if (aLevel == 1)
            partner.Level = 1;
        if (valuesDiffer(left, partner)) {
            MarkPropertyChanged(left, aOptions);
            MarkPropertyChanged(partner, aOptions);
            differs = true;
        }
        rebuilt.push_back(std::move(partner));
    }
    for (const TCompareProperty &right : aRight) {
        if (right.PropName.isEmpty() || (aLevel == 1 && right.Level != 1))
            continue;
        if (findName(rebuilt, right.PropName) >= 0)
            continue;
        if (!aOptions.cbMarkChangedWhenChangedPropertyIsSameAsDefaultValue
            && right.PropValue.isEmpty())
            continue;
        rebuilt.push_back(right);
        if (aLevel == 1)
            rebuilt.back().Level = 1;
        MarkPropertyChanged(rebuilt.back(), aOptions);
        aLeft.push_back(blankRow(aLevel));
        MarkPropertyChanged(aLeft.back(), aOptions);
        differs = true;
    }
    aRight = std::move(rebuilt);
    return differs;
}

// The rows under the first row named aName, up to the next level-0 row.
Rows groupOf(const Rows &aRows, const QString &aName)
{
    Rows group;
    const int at = findName(aRows, aName);
    if (at < 0)
        return group;
    for (int i = at + 1; i < static_cast<int>(aRows.size()) && aRows[i].Level != 0; ++i)
        group.push_back(aRows[i]);
    return group;
}

void insertAfter(Rows &aRows, int aRow, Rows &&aInserted)
{
    aRows.insert(aRows.begin() + aRow + 1, std::make_move_iterator(aInserted.begin()),
                 std::make_move_iterator(aInserted.end()));
}

// Inserts a one-sided group after its header on aOwn and as many blank rows after the row
// facing the header on aOther, all marked changed.
void insertOneSidedGroup(Rows &aOwn, Rows &aOther, const QString &aHeader, Rows aGroup,
                         const foundation::CompareOptions &aOptions)
{
    const int header = findName(aOwn, aHeader);
    if (header < 0 || aGroup.empty())
        return;
    Rows blanks(aGroup.size(), blankRow(1));
    for (TCompareProperty &row : aGroup)
        MarkPropertyChanged(row, aOptions);
    for (TCompareProperty &row : blanks)
        MarkPropertyChanged(row, aOptions);
    insertAfter(aOwn, header, std::move(aGroup));
    insertAfter(aOther, header, std::move(blanks));
}

// Plain properties first, then headers and their groups, each part in its own order. The rows
// are moved out of aRows.
Rows ordered(Rows &&aRows)
{
    const auto plain
        = [](const TCompareProperty &aRow) { return aRow.Level == 0 && !aRow.IsHeader; };
    // A list that already stands so is taken whole.
    if (std::is_partitioned(aRows.begin(), aRows.end(), plain))
        return std::move(aRows);
    Rows out;
    out.reserve(aRows.size());
    for (TCompareProperty &row : aRows) {
        if (plain(row))
            out.push_back(std::move(row));
    }
    for (TCompareProperty &row : aRows) {
        if (!plain(row))
            out.push_back(std::move(row));
    }
    return out;
}

// The level-0 rows, moved out of aRows. Each keeps its name, level and header mark there: all
// that is read of a level-0 row of the full lists afterwards (groups copy only deeper rows).
Rows takeTopLevel(Rows &aRows)
{
    Rows out;
    out.reserve(aRows.size());
    for (TCompareProperty &row : aRows) {
        if (row.Level != 0)
            continue;
        out.push_back(std::move(row));
        row.PropName = out.back().PropName;
    }
    return out;
}

} // namespace

bool AlignAndCompareProperties(Rows &aLeft, Rows &aRight,
                               const foundation::CompareOptions &aOptions)
{
    if (aLeft.empty() || aRight.empty())
        return false;

    // Both lists are replaced at the end: their rows are moved, not copied.
    Rows fullLeft = ordered(std::move(aLeft));
    Rows fullRight = ordered(std::move(aRight));
    Rows left = takeTopLevel(fullLeft);
    Rows right = takeTopLevel(fullRight);
    bool differs = pairByName(left, right, 0, aOptions);

    for (const TCompareProperty &header : fullLeft) {
        if (!header.IsHeader || header.Level != 0)
            continue;
        if (findName(fullRight, header.PropName) >= 0) {
            Rows leftGroup = groupOf(fullLeft, header.PropName);
            Rows rightGroup = groupOf(fullRight, header.PropName);
            if (pairByName(leftGroup, rightGroup, 1, aOptions))
                differs = true;
            const int leftAt = findName(left, header.PropName);
            const int rightAt = findName(right, header.PropName);
            if (leftAt >= 0 && rightAt >= 0) {
                insertAfter(left, leftAt, std::move(leftGroup));
                insertAfter(right, rightAt, std::move(rightGroup));
            }
        } else {
            insertOneSidedGroup(left, right, header.PropName, groupOf(fullLeft, header.PropName),
                                aOptions);
        }
    }
    for (const TCompareProperty &header : fullRight) {
        if (!header.IsHeader || header.Level != 0 || findName(fullLeft, header.PropName) >= 0)
            continue;
        insertOneSidedGroup(right, left, header.PropName, groupOf(fullRight, header.PropName),
                            aOptions);
    }

    aLeft = std::move(left);
    aRight = std::move(right);
    return differs;
}

void MarkPropertyChanged(TCompareProperty &aRow, const foundation::CompareOptions &aOptions)
{
    aRow.vMode = QStringLiteral("C");
    aRow.LineBGColor = static_cast<records::RgbColor>(aOptions.ChangedColor);
}

} // namespace compare
