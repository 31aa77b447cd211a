// The compare program's settings table: which values under its settings key are bound to which
// controls of its main window and to which line colours. The window builds the table over its
// controls when it is created, loads it at once, and saves it when a load starts, before new
// projects are chosen and when it closes.
#pragma once

#include "foundation/settings_table.h"

#include <QString>

namespace compare_app::app {

// State of the settings that the program reads as switches rather than from controls.
struct CompareSettingsState
{
    // Items of the two projects are matched by ISN (else by content).
    bool CompareByISN = false;

    void reset() { *this = CompareSettingsState {}; }
};

CompareSettingsState &compareSettingsState();

// Replaces the table by the compare program's 33 rows over aBindings, in their stored order;
// its component projects are kept under value names that start with "C_".
void BuildCompareRegistrySettingsList(foundation::TRegBindings &aBindings);

// Applies every row and the component project list (an error ends that part silently), then
// sets CompareByISN from the stored "CompareByISN".
void LoadCompareRegistrySettings();

// The current project named in the settings: "CurrentProjectFile_single" when
// "MultipleProjectsSVN" is exactly "0", else (also without a value) "CurrentProjectFile_multiple".
QString CurrentProjectFile();

// Sets CompareByISN from the window's choice, then writes every row and the component list.
bool SaveCompareRegistrySettings(bool aCompareByISNChecked);

// Whether the settings key exists machine-wide (written by the installation) and for the user.
bool SettingsKeyExistsForMachine();
bool SettingsKeyExistsForUser();

// A user who starts the program for the first time begins with the installation's settings:
// when the key exists machine-wide but not yet for the user, every value of the machine-wide
// key is written, as text, under the same name into the user's key. A user key that exists,
// even an empty one, is never touched. False when the copy could not be written.
bool CopyMachineSettingsToUser();

// Whether the settings key holds a value of that name, whatever its letter case; the key is
// created when it is missing. A setting uses its default only while it was never stored.
bool IsRegistryValuePresent(const QString &aName);

} // namespace compare_app::app
