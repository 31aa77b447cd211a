#pragma once
// The indexes and foreign keys of one data source of a side, the segments of one index or
// foreign key, and the comparison of a left and a right index list and foreign-key list: a
// matched index is compared on its key settings and its segments, a matched foreign key on
// its segments.

#include "compare/compared_sides.h"
#include "compare/comparison_frame.h"
#include "model/sides.h"
#include "records/compare_repository_records.h"

#include <vector>

namespace compare {

using namespace records;

std::vector<TIndex> FillDataSourceIndexes(const model::SideRef &aSide, int aTableID);
std::vector<TIndexSegment> FillIndexSegments(const model::SideRef &aSide, int aTableID, int aKeyID);
std::vector<TForeignKey> FillDataSourceForeignKeys(const model::SideRef &aSide, int aTableID);
std::vector<TForeignKeySegment> FillForeignKeySegments(const model::SideRef &aSide, int aTableID,
                                                       int aKeyID);

// Two index lists (and two foreign-key lists likewise), returned aligned and marked; the keys
// behind the rows are read in the sides given.
ComparedRows<TIndex> CompareDataSourceIndexes(std::vector<TIndex> aLeft, std::vector<TIndex> aRight,
                                              const foundation::CompareOptions &aOptions,
                                              bool aCheckOnly, ComparedSides aSides);
ComparedRows<TForeignKey> CompareDataSourceForeignKeys(std::vector<TForeignKey> aLeft,
                                                       std::vector<TForeignKey> aRight,
                                                       const foundation::CompareOptions &aOptions,
                                                       bool aCheckOnly, ComparedSides aSides);
// Segment lists, keyed by their column's ISN. Index segments also differ by size and order;
// foreign-key segments only by being added or deleted.
ComparedRows<TIndexSegment> CompareIndexSegments(std::vector<TIndexSegment> aLeft,
                                                 std::vector<TIndexSegment> aRight,
                                                 const foundation::CompareOptions &aOptions,
                                                 bool aCheckOnly);
ComparedRows<TForeignKeySegment>
CompareForeignKeySegments(std::vector<TForeignKeySegment> aLeft,
                          std::vector<TForeignKeySegment> aRight,
                          const foundation::CompareOptions &aOptions, bool aCheckOnly);

} // namespace compare
