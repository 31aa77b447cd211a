// Readable names of the platform's upper-case kind constants of forms, controls, field models
// and help entries: the group a constant belongs to and the kind within the group.
#pragma once

#include "foundation/vocabulary_rows.h"

#include <QString>

namespace foundation {

// Builds the whole table anew, replacing whatever it held.
void InitNamesTranslation();

// Selector 1 gives ClassName, 2 gives Attribute, any other LongTranslation. A constant without
// a row comes back unchanged; neither lookup builds the table.
QString TranslateMagicName(const QString &aMagicStr, qint32 aSelector);
QString GetMagicNameShortTranslation(const QString &aMagicStr);

} // namespace foundation
