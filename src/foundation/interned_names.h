// Interning lists of display-item property names and model-class names: a reader stores each
// name once and keeps only its small id, so that controls are compared by id.
#pragma once

#include "foundation/vocabulary_rows.h"

#include <QString>

namespace foundation {

// The id of a property name (position counted from 1), appending the name when it is new.
// Names are compared exactly, case included; the empty text is interned like any other name.
qint32 GetDisplayItemPropertyID(const QString &aName);
// The name of an id, or the empty text when no row has that id.
QString GetDisplayItemPropertyName(qint32 aID);

qint32 GetDisplayItemModelID(const QString &aName);
QString GetDisplayItemModelName(qint32 aID);

} // namespace foundation
