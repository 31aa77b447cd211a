#pragma once
// The details of one data source on each of the compare program's two sides: its columns,
// the segments of an index, its foreign keys and its relationships, filled from the side
// handed in and compared with the shared detail comparisons, which read the items behind the
// rows in the two sides handed in.

#include "compare/compared_sides.h"
#include "foundation/compare_options.h"
#include "records/compare_records.h"
#include "records/compare_repository_records.h"

#include <vector>

namespace compare_app::compare {

std::vector<records::TColumn> FillDataSourceColumns(::model::SideRef aSide, int aTableID);
std::vector<records::TIndexSegment> FillIndexSegments(::model::SideRef aSide, int aTableID,
                                                      int aIndexID);
std::vector<records::TForeignKey> FillDataSourceForeignKeys(::model::SideRef aSide, int aTableID);
std::vector<records::TCompareRelationship> FillDataSourceRelationships(::model::SideRef aSide,
                                                                       int aTableID);

// Columns keyed by ISN ("Compare with ISNs") or name; a pair is "C" when its columns differ or,
// being equal, their property lists do. With aCheckOnly the first difference ends the
// comparison with true.
::compare::ComparedRows<records::TColumn>
CompareDataSourceColumns(std::vector<records::TColumn> aLeft, std::vector<records::TColumn> aRight,
                         const foundation::CompareOptions &aOptions, bool aCheckOnly,
                         const ::compare::ComparedSides &aSides);

// Relationships keyed by ISN in both key modes; a pair whose relationships or field pairs
// differ is "C" whatever "Changed" says, and the filler facing a relationship of one side takes
// its shown mark. True when either list carries a mark; with aCheckOnly, at the first
// relationship of one side only or changed pair, the lists then left as they were.
bool CompareDataSourceRelationships(std::vector<records::TCompareRelationship> &aLeft,
                                    std::vector<records::TCompareRelationship> &aRight,
                                    const foundation::CompareOptions &aOptions, bool aCheckOnly,
                                    const ::compare::ComparedSides &aSides);

} // namespace compare_app::compare
