// Menu entries: the four display settings packed into an entry's flag number, the level of an
// entry in its menu, the number of its arguments and the words of two entry properties.
#pragma once

#include "model/sides.h"

#include <QString>
#include <QtGlobal>

#include <span>

namespace text {

// One combination of the settings with its packed value.
struct TFlagsLookup
{
    QString ImageFor; // "None", "Both", "Toolbar" or "Menu"
    bool Checked = false;
    bool Visible = false;
    bool Enabled = false;
    qint32 Flags = 0;

    static TFlagsLookup New(const QString &aImageFor, bool aChecked, bool aVisible, bool aEnabled,
                            qint32 aFlags)
    {
        return { aImageFor, aChecked, aVisible, aEnabled, aFlags };
    }
};

// The values below know 32 combinations: for each of "None", "Both", "Toolbar", "Menu" the
// eight settings of (checked, visible, enabled). A packed value is the image base (None 0,
// Toolbar 64, Menu 1024, Both 1088) + 16 when checked + 8 when not enabled + 32 when not visible.

// The settings of a packed value; a value that no combination has gives an empty image text
// and three false values.
void DecodeMenuEntryFlags(qint32 aFlags, QString &aImageFor, bool &aChecked, bool &aVisible,
                          bool &aEnabled);
// The packed value of the settings; the image text compares exactly. 0 when none matches.
qint32 EncodeMenuEntryFlags(const QString &aImageFor, bool aChecked, bool aVisible, bool aEnabled);

// The level of an entry of a menu of the side: 1 for a top-level entry (its parent id is no
// entry of the menu), 2 for its child and so on. A parent chain that comes back to an entry
// already on it stops there. 0 when the entry is not found.
int GetMenuEntryLevel(model::SideRef aSide, int aMenuID, int aEntryID);
// The number of arguments of an entry.
int CountMenuEntryArguments(model::SideRef aSide, int aMenuID, int aEntryID);

// SOURCE_CONTEXT "67" "Current context", "77" "Main context"; SHOW "1" "Hide", "2" "Normal",
// "3" "Maximize", "4" "Minimize"; any other pair the empty text. Translated.
QString DecodeMenuEntryProperty(const QString &aProperty, const QString &aValue);

} // namespace text
