#pragma once
// The private JSON data sources form a section at the end of a side's data-source list, under
// a header line. Before two lists are compared the section is made to start on the same row
// in every side that has one, the start row being taken over all the sides compared (the merge
// passes its three inputs); a list without the section gets filler lines and the header line at
// its end.

#include "model/sides.h"
#include "records/compare_repository_records.h"
#include "records/data_source_records.h"

#include <span>
#include <vector>

namespace compare {

using records::TDataSource;

// Filler lines put before the section on every side.
constexpr int kInnerDataSourceGap = 5;

// Whether any of the sides has a private JSON data source.
bool AnySideHasInnerDataSources(std::span<const model::SideRef> aSides);
bool HasInnerDataSource(const std::vector<records::TTable> &aTables);
// The index of the first private JSON data source, -1 when there is none.
int FindFirstInnerDataSource(const std::vector<records::TTable> &aTables);
// The largest first-index over the sides, -1 when none has the section.
int GetInnerDataSourcesStartRow(std::span<const model::SideRef> aSides);
bool HasInnerDataSourceLine(const std::vector<TDataSource> &aLines);
void AppendInnerDataSourceHeaderLine(std::vector<TDataSource> &aLines);
// Puts filler lines before the section's header so that the first private data source lands
// aGap rows after aStartRow; a list without the section gets aGap filler lines at its end.
void PadBeforeInnerDataSources(std::vector<TDataSource> &aLines, int aStartRow, int aGap);
// aCount filler lines at row aRow; at or after the last row, kInnerDataSourceGap lines are
// appended at the end.
void InsertDataSourceFillerLines(std::vector<TDataSource> &aLines, int aRow, int aCount);
// Aligns the two lists' sections on the start row taken over aSides.
void AlignInnerDataSourceSections(std::vector<TDataSource> &aLeft, std::vector<TDataSource> &aRight,
                                  std::span<const model::SideRef> aSides);

} // namespace compare
