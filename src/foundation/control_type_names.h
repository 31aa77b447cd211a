// Readable names of the platform's upper-case kind constants of forms, controls, field models
// and help entries: the group a constant belongs to and the kind within the group.
#pragma once

#include <QString>

namespace foundation {

struct TNamesTranslation
{
    QString MagicStr; // the platform constant (the key)
    QString LongTranslation; // the group text
    QString ShortTranslation; // the display text of the kind
    QString ClassName; // answered for selector 1; the group text
    QString Attribute; // answered for selector 2; the display text

    static TNamesTranslation New(const QString &aMagicStr, const QString &aLong,
                                 const QString &aShort)
    {
        return { aMagicStr, aLong, aShort, aLong, aShort };
    }
};

// Builds the whole table anew, replacing whatever it held.
void InitNamesTranslation();

// Selector 1 gives ClassName, 2 gives Attribute, any other LongTranslation. A constant without
// a row comes back unchanged; neither lookup builds the table.
QString TranslateMagicName(const QString &aMagicStr, qint32 aSelector);
QString GetMagicNameShortTranslation(const QString &aMagicStr);

} // namespace foundation
