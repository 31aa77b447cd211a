// When the start-up of either program shows its first-run window ("Project information", where
// the user names the projects and their source folders), and the settings that decide it.
#pragma once

#include <QLatin1String>
#include <QString>

#include <array>

namespace foundation {

// Set once the window has been shown; any value counts.
inline constexpr QLatin1String kFirstRunShownSetting("SourceFolderFormShownAlready");
// "1" when the user asked for the window on every run ("Always show this screen").
inline constexpr QLatin1String kFirstRunEveryRunSetting("ShowOnEveryRun");

// The window is due until it has been shown once, and on every run when the user asked for that.
bool FirstRunWindowDue();

struct SettingValue
{
    QString name;
    QString value;
};

// What the "hide_proj_info" switch stores for good: the window counts as shown and is no longer
// asked for on every run.
std::array<SettingValue, 2> FirstRunHiddenSettings();

} // namespace foundation
