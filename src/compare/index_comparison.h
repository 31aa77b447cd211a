#pragma once
// The indexes and foreign keys of one data source of a side, the segments of one index or
// foreign key, and the comparison of a left and a right index list and foreign-key list: a
// matched index is compared on its key settings and its segments, a matched foreign key on
// its segments.

#include "compare/comparison_frame.h"
#include "compare/comparison_store.h"

#include <vector>

namespace compare {

std::vector<TIndex> FillDataSourceIndexes(int aSlot, int aTableID);
// Side 0 stores the segments as Left_IndexSegments, side 1 as Right_IndexSegments; any other
// side drops them.
void FillIndexSegments(int aSide, int aSlot, int aTableID, int aKeyID);
std::vector<TForeignKey> FillDataSourceForeignKeys(int aSlot, int aTableID);
void FillForeignKeySegments(int aSide, int aSlot, int aTableID, int aKeyID);

// Left_Indexes against Right_Indexes (and the foreign keys likewise), rebuilt aligned. True
// when any line carries a mark.
bool CompareDataSourceIndexes(int aLeftSlot, int aRightSlot,
                              const foundation::CompareOptions &aOptions, bool aCheckOnly);
bool CompareDataSourceForeignKeys(int aLeftSlot, int aRightSlot,
                                  const foundation::CompareOptions &aOptions, bool aCheckOnly);
// The stored segment lists, keyed by their column's ISN. Index segments also differ by size
// and order; foreign-key segments only by being added or deleted.
bool CompareIndexSegments(const foundation::CompareOptions &aOptions, bool aCheckOnly);
bool CompareForeignKeySegments(const foundation::CompareOptions &aOptions, bool aCheckOnly);

// aWhich 1 the left list, 2 the right one.
void SetIndexBlankLineColor(int aWhich, int aRow, RgbColor aColour);
void SetIndexSegmentBlankLineColor(int aWhich, int aRow, RgbColor aColour);
void SetForeignKeyBlankLineColor(int aWhich, int aRow, RgbColor aColour);
void SetForeignKeySegmentBlankLineColor(int aWhich, int aRow, RgbColor aColour);

} // namespace compare
