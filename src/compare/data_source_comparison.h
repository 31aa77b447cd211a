#pragma once
// The data-source repository of two sides: one line per data source on each side, the line
// diff over their keys, and for every matched pair its properties, columns, indexes, foreign
// keys and relationships; a pair that differs anywhere is marked "C". Private JSON data
// sources follow a header line at the end of a side's list.

#include "compare/compared_sides.h"
#include "compare/comparison_frame.h"
#include "model/sides.h"
#include "records/compare_repository_records.h"

namespace compare {

using namespace records;

// The text of the header line above the private JSON data sources (before translation).
inline const QString kInnerDataSourcesHeader = QStringLiteral(">>> Private JSON Data Sources <<<");

// The data-source lines of a side.
std::vector<TDataSource> FillDataSources(const model::SideRef &aSide);
// The property list of the data source with that id in a side. An id of 0 or less, or one that
// names no data source of the side, gives an empty list.
std::vector<TCompareProperty> FillDataSourceProperties(const model::SideRef &aSide, int aID);
// The two property lists row by row. Lists of different length differ: an XML data source
// has more rows than one that is not.
ComparedRows<TCompareProperty>
CompareDataSourceProperties(std::vector<TCompareProperty> aLeft,
                            std::vector<TCompareProperty> aRight,
                            const foundation::CompareOptions &aOptions, bool aCheckOnly);
// Two data-source lists, returned aligned and marked; the items behind the rows and their
// details are read in the sides given.
ComparedRows<TDataSource> CompareDataSources(std::vector<TDataSource> aLeft,
                                             std::vector<TDataSource> aRight,
                                             const foundation::CompareOptions &aOptions,
                                             bool aCheckOnly, ComparedSides aSides);

} // namespace compare
