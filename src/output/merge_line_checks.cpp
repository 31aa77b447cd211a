/*
 * Walks the rows below a logic unit's header and compares each row's taken side with the header's,
 * until a row begins another unit or breaks the match.
 */
#include "output/merge_line_checks.h"

namespace output {

using namespace records;

namespace {

bool isHeaderLine(const std::vector<TMrgCommon> &aLines, std::size_t aRow)
{
    // A row past the end of a side's array counts as no header, as that array may be shorter than
    // the pointers.
    return aRow < aLines.size() && !aLines[aRow].BlankLine
        && aLines[aRow].Logic()->OpType == otNone;
}

} // namespace

bool IsLogicUnitTakenFromOneSide(const std::vector<TMrgCommon> &aBase,
                                 const std::vector<TMrgCommon> &aLeft,
                                 const std::vector<TMrgCommon> &aRight,
                                 const std::vector<TMrgPointer> &aPointers, int aHeader)
{
    if (aHeader < 0 || std::size_t(aHeader) >= aPointers.size())
        return false;
    const auto header = std::size_t(aHeader);
    const TMrgTakeLine taken = aPointers[header].TakeLine;
    const int headerLevel = header < aBase.size() ? aBase[header].Logic()->Break_Level_index : 0;
    for (std::size_t k = header + 1; k < aPointers.size(); ++k) {
        // Tested before the takes, so the row that opens the next unit may take another side
        // without making this one mixed.
        if (isHeaderLine(aBase, k) && aBase[k].Logic()->Break_Level_index != headerLevel)
            return true;
        const TMrgTakeLine take = aPointers[k].TakeLine;
        if (take == taken)
            continue;
        if ((take == tlRight && isHeaderLine(aRight, k))
            || (take == tlLeft && isHeaderLine(aLeft, k)))
            return true;
        return false;
    }
    return true;
}

} // namespace output
