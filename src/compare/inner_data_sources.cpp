/*
 * Finds the private data sources in tables and in display lines, and pads two lists so that their
 * private sections can be shown against each other. AlignInnerDataSourceSections drives the rest:
 * it takes one start row from the sides' tables, pads both lists in place, and then adds a header
 * line to a list that has no private line. The searches return -1 for nothing found, and the other
 * functions build on that value.
 */
#include "compare/inner_data_sources.h"

#include "compare/data_source_comparison.h"
#include "foundation/translation.h"
#include "model/comp_data.h"

#include <algorithm>

namespace compare {

namespace {

TDataSource fillerLine()
{
    TDataSource line;
    line.PaddingLine = true;
    return line;
}

int firstInnerLine(const std::vector<TDataSource> &aLines)
{
    for (int i = 0; i < static_cast<int>(aLines.size()); ++i) {
        if (aLines[i].IsInnerDataSource)
            return i;
    }
    return -1;
}

} // namespace

bool HasInnerDataSource(const std::vector<records::TTable> &aTables)
{
    return FindFirstInnerDataSource(aTables) >= 0;
}

int FindFirstInnerDataSource(const std::vector<records::TTable> &aTables)
{
    for (int i = 0; i < static_cast<int>(aTables.size()); ++i) {
        if (aTables[i].IsInnerDataSource)
            return i;
    }
    return -1;
}

bool AnySideHasInnerDataSources(std::span<const model::SideRef> aSides)
{
    return std::any_of(aSides.begin(), aSides.end(), [](const model::SideRef &aSide) {
        return aSide.data != nullptr && HasInnerDataSource(aSide.data->Tables);
    });
}

int GetInnerDataSourcesStartRow(std::span<const model::SideRef> aSides)
{
    // Starting at -1 lets max pass over sides without the section, as their -1 cannot raise the
    // result.
    int start = -1;
    for (const model::SideRef &side : aSides) {
        if (side.data != nullptr)
            start = std::max(start, FindFirstInnerDataSource(side.data->Tables));
    }
    return start;
}

bool HasInnerDataSourceLine(const std::vector<TDataSource> &aLines)
{
    return firstInnerLine(aLines) >= 0;
}

void AppendInnerDataSourceHeaderLine(std::vector<TDataSource> &aLines)
{
    TDataSource header;
    header.HeaderLine = true;
    header.Display_Text = foundation::TranslateUIText(kInnerDataSourcesHeader);
    aLines.push_back(header);
}

void InsertDataSourceFillerLines(std::vector<TDataSource> &aLines, int aRow, int aCount)
{
    const int last = static_cast<int>(aLines.size()) - 1;
    // The last row and beyond count as the end of the list, an empty list included, where last is
    // -1. This branch does not use aCount.
    if (aRow >= last) {
        aLines.insert(aLines.end(), kInnerDataSourceGap, fillerLine());
        return;
    }
    if (aCount > 0)
        aLines.insert(aLines.begin() + std::max(aRow, 0), static_cast<std::size_t>(aCount),
                      fillerLine());
}

void PadBeforeInnerDataSources(std::vector<TDataSource> &aLines, int aStartRow, int aGap)
{
    const int first = firstInnerLine(aLines);
    if (first < 0) {
        InsertDataSourceFillerLines(aLines, static_cast<int>(aLines.size()) - 1, aGap);
        return;
    }
    // With the first private line at row 3, a start row of 8 and a gap of 5, ten fillers go in and
    // move it to row 13. A line at or after the start row moves by the gap alone.
    const int count = first < aStartRow ? aStartRow + aGap - first : aGap;
    // The header line stands right before the first private data source; the fillers go in
    // front of it.
    InsertDataSourceFillerLines(aLines, first - 1, count);
}

void AlignInnerDataSourceSections(std::vector<TDataSource> &aLeft, std::vector<TDataSource> &aRight,
                                  std::span<const model::SideRef> aSides)
{
    const int start = GetInnerDataSourcesStartRow(aSides);
    PadBeforeInnerDataSources(aLeft, start, kInnerDataSourceGap);
    PadBeforeInnerDataSources(aRight, start, kInnerDataSourceGap);
    if (HasInnerDataSourceLine(aLeft) && HasInnerDataSourceLine(aRight))
        return;
    // The header has to follow the padding, which went to the end of such a list. When neither
    // list has a private line, both get a header.
    if (!HasInnerDataSourceLine(aLeft))
        AppendInnerDataSourceHeaderLine(aLeft);
    if (!HasInnerDataSourceLine(aRight))
        AppendInnerDataSourceHeaderLine(aRight);
}

} // namespace compare
