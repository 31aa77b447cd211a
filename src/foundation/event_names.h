// Names of the platform's events: internal events by action code, system events by key code
// and error events by error trigger. Each table is built on first use.
#pragma once

#include "foundation/vocabulary_rows.h"

#include <QString>

namespace foundation {

// Each fills its table when the table is empty and does nothing otherwise.
void InitMagicInternalEvents();
void InitMagicSystemEvents();
void InitMagicErrorEvents();

// The name of the row with that number, or the empty text; the table is built when empty.
QString GetInternalEventName(qint32 aAction);
QString GetSystemEventName(qint32 aKey);
QString GetErrorEventName(qint32 aErrorTrigger);

} // namespace foundation
