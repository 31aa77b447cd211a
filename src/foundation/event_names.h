// Names of the platform's events: internal events by action code, system events by key code
// and error events by error trigger. Each table is built on first use.
#pragma once

#include <QString>

namespace foundation {

struct TMagicInternalEvent
{
    qint32 EventAction = 0;
    QString EventName;

    static TMagicInternalEvent New(qint32 aAction, const QString &aEventName)
    {
        return { aAction, aEventName };
    }
};

struct TMagicSystemEvent
{
    qint32 EventKey = 0;
    QString EventName;

    static TMagicSystemEvent New(const QString &aName, qint32 aKey) { return { aKey, aName }; }
};

struct TMagicErrorEvent
{
    qint32 ErrorTrigger = 0;
    QString ErrorName;

    static TMagicErrorEvent New(const QString &aErrorName, qint32 aErrorTrigger)
    {
        return { aErrorTrigger, aErrorName };
    }
};

// Each fills its table when the table is empty and does nothing otherwise.
void InitMagicInternalEvents();
void InitMagicSystemEvents();
void InitMagicErrorEvents();

// The name of the row with that number, or the empty text; the table is built when empty.
QString GetInternalEventName(qint32 aAction);
QString GetSystemEventName(qint32 aKey);
QString GetErrorEventName(qint32 aErrorTrigger);

} // namespace foundation
