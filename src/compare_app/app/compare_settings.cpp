/*
 * Ties the values under the program's settings key to the controls and line colours of its window,
 * and keeps the switch for matching by ISN beside them. The table has to be built first: that
 * fills the shared settings table and leaves a pointer to the bindings in it, which loading uses
 * again. Loading and saving then go through that table and also set the switch. The other
 * functions work on the key directly: they read the current project, test whether a key or value
 * exists, and give a new user the machine-wide values.
 */
#include "compare_app/app/compare_settings.h"

#include "compare_app/app/startup.h"

#include "foundation/registry.h"

#include <QSettings>

namespace compare_app::app {

using namespace foundation;

namespace {

CompareSettingsState g_compareSettings;

} // namespace

CompareSettingsState &compareSettingsState()
{
    return g_compareSettings;
}

void BuildCompareRegistrySettingsList(TRegBindings &aBindings)
{
    // Comes before the rows are made, because the supporting-files row takes its value name from
    // table.UserSettings.
    InitUserSettingNames();
    TSettingsTable &table = SettingsTable();
    // The table keeps the address, not a copy, so the bindings must live as long as the table is
    // used; LoadCompareRegistrySettings reads them through this pointer.
    table.Bindings = &aBindings;
    table.ComponentValuePrefix = QStringLiteral("C_");

    // A control that the bindings do not know is not bound, and its row is skipped.
    const auto control = [&aBindings](const char *aName) {
        const QString name = QLatin1String(aName);
        return aBindings.hasControl(name) ? name : QString();
    };
    const auto row = [&](TRegSetType aType, const char *aControl, const char *aName) {
        return TRegSet::New(aType, control(aControl), QLatin1String(aName));
    };
    // Colours are bound through colorSetting and stored as integers; unlike the control rows, they
    // do not pass the hasControl test.
    const auto color = [&](const char *aColor, const char *aName) {
        return TRegSet::New(rsInteger, aBindings.colorSetting(QLatin1String(aColor)),
                            QLatin1String(aName));
    };
    // Made ahead of the list with an empty name, because its value name is not a literal here but
    // is filled in from the user setting names.
    TRegSet supportingFiles = row(rsHtmlCheckBox, "cbLoadSupportingFiles", "");
    supportingFiles.RSName = table.UserSettings.LoadSupportingFiles;
    // The assignment replaces the whole list, so building the table again over new bindings leaves
    // no rows tied to the old ones.
    table.RegistrySettings = {
        row(rsMenuBtn, "MenuSynchronizedScrolling", "MenuSynchronizedScrolling"),
        row(rsMenuBtn, "menuColorScheme1", "MenuColorScheme1"),
        row(rsMenuBtn, "menuColorScheme2", "MenuColorScheme2"),
        row(rsMenuBtn, "menuColorScheme3", "MenuColorScheme3"),
        row(rsMenuBtn, "menuColorSchemeCustom", "MenuColorSchemeCustom"),
        row(rsMenuBtn, "menuColorsLegendBtn", "MenuColorsLegend"),
        row(rsMenuBtn, "menubtnNoOppositeColor", "MenuNoOppositeColor"),
        row(rsMenuBtn, "menubtnOppositeVerticalLines", "MenuOppositeVerticalLines"),
        row(rsMenuBtn, "menubtnOppositeFullColor", "MenuOppositeFullColor"),
        color("ChangedColor", "Color_Changed"),
        color("DeletedColor", "Color_Deleted"),
        color("AddedColor", "Color_Added"),
        color("MovedColor", "Color_Moved"),
        color("MovedChangedColor", "Color_MovedChanged"),
        row(rsRadioBtn, "rbCompareWithinSameProject", "CompareWithinSameProject"),
        row(rsRadioBtn, "rbCompare2Projects", "Compare2Projects"),
        row(rsRadioBtn, "rbCompareOnDemand", "CompareOnDemand"),
        row(rsRadioBtn, "rbLoadCompareImmediately", "LoadCompareImmediately"),
        row(rsRadioBtn, "rbLoadRepositoriesOnly", "LoadRepositoriesOnly"),
        row(rsRadioBtn, "rbLoadCompleteProjects", "LoadCompleteProjects"),
        row(rsEdit, "CompareSingleProjectFileName", "CompareSingleProjectFileName"),
        row(rsEdit, "CompareProject1FileName", "CompareProject1FileName"),
        row(rsEdit, "CompareProject2FileName", "CompareProject2FileName"),
        supportingFiles,
        row(rsHtmlCheckBox, "cbShowLastUpdateDateAndTime", "SHOWLASTUPDATE"),
        row(rsHtmlCheckBox, "cbMarkChangedIfLastUpdateHasChanged", "COMPARELASTUPDATE"),
        row(rsHtmlCheckBox, "cbShow3rdAnd4thParameter", "Show3rdAnd4thParameter"),
        row(rsHtmlCheckBox, "cbRunExternalTool", "RunExternalTool"),
        row(rsEdit, "edtExternalToolCommand", "ExternalToolCommand"),
        row(rsEdit, "edtExternalToolParameters", "ExternalToolParameters"),
        row(rsRadioBtn, "rbCompareByISN", "CompareByISN"),
        row(rsRadioBtn, "rbCompareByContent", "CompareByContent"),
        row(rsEdit, "edtINIFileName", "MagicINIFileName"),
    };
}

void LoadCompareRegistrySettings()
{
    // Has to run first: the check box read below shows the stored option only after the rows have
    // been applied.
    LoadRegistrySettings();
    // The option as loaded now decides, for the whole run, whether component items are named.
    if (const TRegBindings *bindings = SettingsTable().Bindings) {
        // Without bindings, or without this check box, SupportingFilesOption keeps the value it
        // had.
        const QString control = QStringLiteral("cbLoadSupportingFiles");
        if (bindings->hasControl(control))
            startupState().RepositoriesLoaded.SupportingFilesOption = bindings->isChecked(control);
    }
    // Read from the stored text, not from the radio button. Anything but exactly "1", an empty
    // text included, means matching by content.
    compareSettingsState().CompareByISN
        = ReadRegistryString(QStringLiteral("CompareByISN")) == QLatin1String("1");
}

QString CurrentProjectFile()
{
    const bool single
        = ReadRegistryString(QStringLiteral("MultipleProjectsSVN")) == QLatin1String("0");
    return ReadRegistryString(single ? QStringLiteral("CurrentProjectFile_single")
                                     : QStringLiteral("CurrentProjectFile_multiple"));
}

bool SaveCompareRegistrySettings(bool aCompareByISNChecked)
{
    // Set before the write and not taken back, so the choice holds for this run even when saving
    // fails; the result tells only about the write.
    compareSettingsState().CompareByISN = aCompareByISNChecked;
    return SaveRegistrySettings();
}

bool SettingsKeyExistsForMachine()
{
    return RegistryKeyExists(rrLocalMachine);
}

bool SettingsKeyExistsForUser()
{
    return RegistryKeyExists(rrCurrentUser);
}

bool CopyMachineSettingsToUser()
{
    // Having nothing to copy counts as success. Since an existing user key ends the copy, this
    // must run before anything creates that key.
    if (!SettingsKeyExistsForMachine() || SettingsKeyExistsForUser())
        return true;
    const std::shared_ptr<QSettings> machine = OpenRegistryKey(rrLocalMachine);
    const std::shared_ptr<QSettings> user = OpenRegistryKey(rrCurrentUser);
    // The values of the key itself; the settings keep no sub-keys.
    for (const QString &name : machine->childKeys())
        user->setValue(name, machine->value(name).toString());
    // QSettings may hold values back; sync writes them out, so that the status read next covers
    // the copy.
    user->sync();
    return user->status() == QSettings::NoError;
}

bool IsRegistryValuePresent(const QString &aName)
{
    EnsureRegistryKey();
    const std::shared_ptr<QSettings> key = OpenRegistryKey();
    // Registry value names ignore letter case on Windows, so "comparebyisn" must find a stored
    // "CompareByISN".
    return key->childKeys().contains(aName, Qt::CaseInsensitive);
}

} // namespace compare_app::app
