#pragma once
// Relationships between data sources and their field pairs: the relationships that touch one
// data source on each side, compared with their field pairs for the data-source comparison,
// and all relationships of the two compare slots held as compare headers for the merge.
// Relationships are keyed by their ISN, field pairs by "criteria.field.variable" of their
// source side.

#include "compare/compared_sides.h"
#include "compare/comparison_frame.h"
#include "model/sides.h"
#include "records/compare_repository_records.h"

#include <vector>

namespace compare {

using records::TCompareData;
using records::TCompareHeader;
using records::TCompareRelationship;
using records::TCompareRelationshipField;

// The relationships of a side that touch data source aTableID of the project itself (as
// source or as referenced data source); id 0 selects every relationship, a negative id none.
std::vector<TCompareRelationship> FillDataSourceRelationships(const model::SideRef &aSide,
                                                              int aTableID);
// The field pairs of the relationship with that ISN, in array order.
std::vector<TCompareRelationshipField> FillRelationshipFields(const model::SideRef &aSide,
                                                              int aRelationshipISN);
std::vector<TCompareData> FillRelationshipCompareData(const model::SideRef &aSide, int aTableID);
std::vector<TCompareData> FillRelationshipFieldCompareData(const model::SideRef &aSide,
                                                           int aRelationshipISN);
// The ISN of relationship aIndex of the side; 0 when the side has no rows or the index is out
// of range.
int GetRelationshipISN(const model::SideRef &aSide, int aIndex);

// The key of a field pair: ordinals of its source criteria, field and variable joined by ".".
QString RelationshipFieldKey(int aSourceCriteria, int aSourceField, int aSourceVariableVee);

// Appends the key of each line of the header to aKeys: the ISN for relationships, the field
// pair key (read from aSide, the header's project) for relationship fields, nothing for other
// sections.
void BuildCompareHeaderKeys(const TCompareHeader &aHeader, const model::SideRef &aSide,
                            QStringList &aKeys);

// The relationships of one data source on each side, rebuilt aligned. Changed pairs are looked
// for whatever "Changed" says and every mark is shown. True only when a matched pair's field
// pairs differ, or, with aCheckOnly, at the first added, deleted or changed relationship.
bool CompareDataSourceRelationships(std::vector<TCompareRelationship> &aLeft,
                                    std::vector<TCompareRelationship> &aRight,
                                    const foundation::CompareOptions &aOptions, bool aCheckOnly,
                                    ComparedSides aSides);
// Field pairs: added, deleted, or changed on their references side (with "Changed" on).
// True when any row of either list carries a mark.
bool CompareRelationshipFields(std::vector<TCompareRelationshipField> &aLeft,
                               std::vector<TCompareRelationshipField> &aRight,
                               const foundation::CompareOptions &aOptions, bool aCheckOnly);
// The merge's relationships section (or, nested, one relationship's field pairs), both
// headers' Data rebuilt aligned; the left header's items are read in aSides.left, the right
// one's in aSides.right. True when some matched pair was marked "C".
bool CompareRelationships(TCompareHeader &aLeft, TCompareHeader &aRight,
                          const foundation::CompareOptions &aOptions, bool aCheckOnly,
                          ComparedSides aSides);

} // namespace compare
