#pragma once
// Item equality of the data repository's items (data sources, columns, indexes, foreign keys,
// relationships and their field pairs) and the comparison key of a data source. Each compares
// the loaded records behind two display rows field by field; a data source is then also
// compared by its key text.

#include "compare/compared_sides.h"
#include "model/sides.h"

#include <QString>

namespace compare {

// The section names of the data repository's items.
inline const QString kDataSourceSection = QStringLiteral("DATASOURCE");
inline const QString kColumnsSection = QStringLiteral("COLUMNS");
inline const QString kIndexesSection = QStringLiteral("INDEXES");
inline const QString kForeignKeysSection = QStringLiteral("FOREIGN_KEYS");
inline const QString kRelationshipsSection = QStringLiteral("RELATIONSHIPS");
inline const QString kRelationshipFieldsSection = QStringLiteral("RELATIONSHIP_FIELDS");

// True when item aLeftIndex of the section's array on the left side of aSides equals item
// aRightIndex on its right side. Texts compare exactly; comments compare by their texts in each
// side's own list. An index outside its array
// equals only another index outside its array; a section name not listed above is equal.
bool AreDataSourceItemsEqual(const QString &aSection, int aLeftIndex, int aRightIndex,
                             const ComparedSides &aSides);

// The comparison key of data source aIndex of a side: its name, data source name, database,
// folder and public name, each after its label; empty when there is no such data source.
QString DataSourceItemKey(const model::SideRef &aSide, int aIndex);

} // namespace compare
