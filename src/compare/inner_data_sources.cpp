#include "compare/inner_data_sources.h"

#include "compare/data_source_comparison.h"
#include "foundation/translation.h"
#include "model/comp_data.h"
#include "model/store.h"
#include "records/project_slots.h"

#include <algorithm>

namespace compare {

namespace {

constexpr int kSideSlots[]
    = { records::kSourceBranchSlot, records::kTargetBranchSlot, records::kAncestorSlot };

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

bool AnySideHasInnerDataSources()
{
    for (int slot : kSideSlots) {
        if (const model::TComp_Data *side = model::sideData(slot);
            side != nullptr && HasInnerDataSource(side->Tables))
            return true;
    }
    return false;
}

int GetInnerDataSourcesStartRow()
{
    int start = -1;
    for (int slot : kSideSlots) {
        if (const model::TComp_Data *side = model::sideData(slot))
            start = std::max(start, FindFirstInnerDataSource(side->Tables));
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
    const int count = first < aStartRow ? aStartRow + aGap - first : aGap;
    // The header line stands right before the first private data source; the fillers go in
    // front of it.
    InsertDataSourceFillerLines(aLines, first - 1, count);
}

void AlignInnerDataSourceSections(std::vector<TDataSource> &aLeft, std::vector<TDataSource> &aRight)
{
    const int start = GetInnerDataSourcesStartRow();
    PadBeforeInnerDataSources(aLeft, start, kInnerDataSourceGap);
    PadBeforeInnerDataSources(aRight, start, kInnerDataSourceGap);
    if (HasInnerDataSourceLine(aLeft) && HasInnerDataSourceLine(aRight))
        return;
    if (!HasInnerDataSourceLine(aLeft))
        AppendInnerDataSourceHeaderLine(aLeft);
    if (!HasInnerDataSourceLine(aRight))
        AppendInnerDataSourceHeaderLine(aRight);
}

} // namespace compare
