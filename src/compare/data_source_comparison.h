#pragma once
// The data-source repository of two sides: one line per data source on each side, the line
// diff over their keys, and for every matched pair its properties, columns, indexes, foreign
// keys and relationships; a pair that differs anywhere is marked "C". Private JSON data
// sources follow a header line at the end of a side's list.

#include "compare/comparison_frame.h"
#include "compare/comparison_store.h"

namespace compare {

// The text of the header line above the private JSON data sources (before translation).
inline const QString kInnerDataSourcesHeader = QStringLiteral(">>> Private JSON Data Sources <<<");

// The data-source list of a slot: slot 0 fills Left_DataSources, any other slot
// Right_DataSources.
void FillDataSources(int aSlot);
// The property list of the data source with that id in the slot: side 0 stores it as
// Left_DataSourceProps, side 1 as Right_DataSourceProps, any other side drops it. An id of 0
// or less, or one that names no data source of the slot, gives an empty list.
void FillDataSourceProperties(int aSide, int aSlot, int aID);
// The two property lists row by row. Lists of different length differ: an XML data source
// has more rows than one that is not.
bool CompareDataSourceProperties(const foundation::CompareOptions &aOptions, bool aCheckOnly);
// Left_DataSources against Right_DataSources (slots 0 and 1), rebuilt aligned. True when any
// line of either list carries a mark.
bool CompareDataSources(const foundation::CompareOptions &aOptions, bool aCheckOnly);
// aWhich 1 the left list, 2 the right one.
void SetDataSourceBlankLineColor(int aWhich, int aRow, RgbColor aColour);

} // namespace compare
