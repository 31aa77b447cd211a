// Form and control properties by XML element name, with the studio's caption, the name in the
// version 9 source format and the value the studio assumes when the property is absent.
#pragma once

#include "foundation/vocabulary_rows.h"

#include <QString>

namespace foundation {

// Empties the table and fills it with every row, then attaches the value lists.
void InitProperNames();
void AddProperName(const QString &aOrigName, const QString &aProperName, const QString &aV9Name,
                   const QString &aDefaultValue);
// Appends the value to every row of that name; does nothing when no row has it.
void AddProperValue(const QString &aOrigName, const QString &aValueID, const QString &aValue);
// The default value of the first row of that name; empty when there is none.
QString GetProperDefaultValue(const QString &aName);

} // namespace foundation
