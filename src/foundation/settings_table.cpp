/*
 * Moves settings between their stored texts and the program's controls and colours, driven by a
 * table of rows. BuildRegistrySettingsList has to come first, as loading and saving pass over the
 * rows while no bindings are set. On load applyRow turns a stored text into a check state, an edit
 * text or a colour; on save rowValue does the reverse. The component projects are stored beside
 * the rows under the same key, as a count and numbered names and paths, and need their list set
 * separately.
 */
#include "foundation/settings_table.h"

#include "foundation/registry.h"
#include "foundation/text_helpers.h"

#include <QSettings>

namespace foundation {

namespace {

TSettingsTable settingsTable;

// Two projects are stored as the count "2" and the names and paths numbered 1 and 2, each value
// name preceded by ComponentValuePrefix.
const QString componentCountName = QStringLiteral("ComponentProjectsSaved");
const QString componentNameName = QStringLiteral("ComponentProjectName");
const QString componentPathName = QStringLiteral("ComponentProjectPath");
// A count beyond this is a damaged value, not a list anyone saved: reading it would allocate
// without bound. The list in memory is then left as it is, as for a missing count.
constexpr int MaxComponentProjectsSaved = 10000;

struct ColorValueName
{
    const char *valueName;
    const char *colorName;
};

// A colour row needs its value name here as well as in the table: without an entry its stored
// value is ignored on load and overwritten with empty text on save.
const ColorValueName colorValueNames[] = { { "Color_Changed", "ChangedColor" },
                                           { "Color_Deleted", "DeletedColor" },
                                           { "Color_Added", "AddedColor" },
                                           { "Color_Moved", "MovedColor" },
                                           { "Color_MovedChanged", "MovedChangedColor" } };

// The colour setting that a colour row's value name stands for; empty for other names.
QString colorSettingOf(const QString &aRSName)
{
    for (const auto &c : colorValueNames) {
        if (aRSName == QLatin1String(c.valueName))
            return QLatin1String(c.colorName);
    }
    return QString();
}

bool isSkipped(const TRegSet &aRow)
{
    // Load and save both pass over these rows, so the stored value of a control that the bindings
    // lack survives a save.
    return (aRow.RSControl.isEmpty() && aRow.RSGlobalInt == 0) || aRow.RSName.isEmpty();
}

// Reads a decimal integer; -1 when the text is not one.
int decimalOrMinusOne(const QString &aText)
{
    bool ok = false;
    // Empty text, "12a" and numbers too large for an int all give -1. "-5" comes back as -5, so
    // callers have to test for a negative result, not just for -1.
    const int value = aText.toInt(&ok, 10);
    return ok ? value : -1;
}

void applyRow(const TRegSet &aRow, const QString &aValue, TRegBindings &aBindings)
{
    switch (aRow.RSType) {
    case rsMenuBtn:
        // A missing value unchecks the button; RSDefVal is not consulted for this type.
        aBindings.setChecked(aRow.RSControl, aValue == QLatin1String("1"));
        break;
    case rsCheckBox:
    case rsHtmlCheckBox:
        // Empty text means nothing was stored, and only then does the default decide. With the
        // default "1", an empty value checks the box while "0" or "yes" clears it.
        aBindings.setChecked(aRow.RSControl,
                             aValue.isEmpty() ? aRow.RSDefVal == QLatin1String("1")
                                              : aValue == QLatin1String("1"));
        break;
    case rsInteger: {
        const int n = decimalOrMinusOne(aValue);
        const QString color = colorSettingOf(aRow.RSName);
        // "255" under "Color_Changed" sets ChangedColor to 255. A missing, damaged or negative
        // value leaves the current colour alone.
        if (n >= 0 && !color.isEmpty())
            aBindings.setColorSetting(color, n);
        break;
    }
    case rsRadioBtn:
        // Only "1" checks an option button; anything else clears it, even within its group.
        aBindings.setChecked(aRow.RSControl, aValue == QLatin1String("1"));
        break;
    case rsEdit:
        // A missing value empties the control, whatever it held before.
        aBindings.setControlText(aRow.RSControl, aValue);
        break;
    default:
        break;
    }
}

QString rowValue(const TRegSet &aRow, const TRegBindings &aBindings)
{
    switch (aRow.RSType) {
    case rsMenuBtn:
    case rsCheckBox:
    case rsHtmlCheckBox:
    case rsRadioBtn:
        // Loading takes only "1" as checked, so the text for a checked control has to be exactly
        // that.
        return BoolTo10(aBindings.isChecked(aRow.RSControl));
    case rsInteger: {
        const QString color = colorSettingOf(aRow.RSName);
        // The colour is asked for anew, because RSGlobalInt still holds the number from when the
        // table was built.
        return color.isEmpty() ? QString() : QString::number(aBindings.colorSetting(color));
    }
    case rsEdit:
        return aBindings.controlText(aRow.RSControl);
    default:
        return QString();
    }
}

} // namespace

TRegSet TRegSet::New(TRegSetType aRSType, const QString &aRSControl, const QString &aRSName,
                     const QString &aRSDefVal)
{
    TRegSet row;
    row.RSType = aRSType;
    row.RSControl = aRSControl;
    row.RSName = aRSName;
    row.RSDefVal = aRSDefVal;
    return row;
}

TRegSet TRegSet::New(TRegSetType aRSType, const QString &aRSControl, const QString &aRSName)
{
    return New(aRSType, aRSControl, aRSName, QString());
}

// For rows without a control. The number is copied, so later changes of the variable do not reach
// the row.
TRegSet TRegSet::New(TRegSetType aRSType, int aVariable, const QString &aRSName)
{
    TRegSet row;
    row.RSType = aRSType;
    row.RSName = aRSName;
    row.RSGlobalInt = aVariable;
    return row;
}

TSettingsTable &SettingsTable()
{
    return settingsTable;
}

void ResetSettingsTable()
{
    // Forgets the rows and the pointers to the bindings and the component list without deleting
    // those objects. The table has to be built, and the list set, again before settings can be
    // loaded into them.
    settingsTable = TSettingsTable();
}

void InitUserSettingNames()
{
    settingsTable.UserSettings.LoadSupportingFiles = QStringLiteral("LoadSupportingFiles");
    settingsTable.UserSettings.ShowOnEveryRun = QStringLiteral("ShowOnEveryRun");
}

void BuildRegistrySettingsList(TRegBindings &aBindings)
{
    // Must precede the table, since the row for loading supporting files copies its value name
    // from UserSettings; with an empty name that row would be skipped.
    InitUserSettingNames();
    // Only the address is kept, so the bindings must live until the last load or save, or until
    // the table is reset.
    settingsTable.Bindings = &aBindings;

    // A control that the bindings do not know is not bound, and its row is skipped.
    auto control = [&aBindings](const char *aName) {
        const QString name = QLatin1String(aName);
        return aBindings.hasControl(name) ? name : QString();
    };
    auto button = [&](const char *aControl, const char *aName) {
        return TRegSet::New(rsMenuBtn, control(aControl), QLatin1String(aName));
    };
    // A colour has no control name; loading and saving find it through its value name in
    // colorValueNames.
    auto color = [&](const char *aColor, const char *aName) {
        return TRegSet::New(rsInteger, aBindings.colorSetting(QLatin1String(aColor)),
                            QLatin1String(aName));
    };
    auto row = [&](TRegSetType aType, const char *aControl, const QString &aName,
                   const char *aDefVal = "") {
        // Without a default given here, a check box whose value was never stored starts unchecked.
        return TRegSet::New(aType, control(aControl), aName, QLatin1String(aDefVal));
    };
    // The second name of a row is the key of the stored value: renaming it loses what users have
    // saved. Some are also read elsewhere by that name, such as "SourceBranchProjectFile" in
    // IsBranchSupportingFilesEnabled. Assigning the whole list means that building twice leaves no
    // duplicates.
    settingsTable.RegistrySettings = {
        button("MenuSynchronizedScrolling", "MenuSynchronizedScrolling"),
        button("menuColorScheme1", "MenuColorScheme1"),
        button("menuColorScheme2", "MenuColorScheme2"),
        button("menuColorScheme3", "MenuColorScheme3"),
        button("menuColorSchemeCustom", "MenuColorSchemeCustom"),
        button("menuColorsLegendBtn", "MenuColorsLegend"),
        button("menubtnNoOppositeColor", "MenuNoOppositeColor"),
        button("menubtnOppositeVerticalLines", "MenuOppositeVerticalLines"),
        button("menubtnOppositeFullColor", "MenuOppositeFullColor"),
        color("ChangedColor", "Color_Changed"),
        color("DeletedColor", "Color_Deleted"),
        color("AddedColor", "Color_Added"),
        color("MovedColor", "Color_Moved"),
        color("MovedChangedColor", "Color_MovedChanged"),
        row(rsHtmlCheckBox, "cbLoadSupportingFiles",
            settingsTable.UserSettings.LoadSupportingFiles),
        row(rsCheckBox, "cbShowLastUpdateDateAndTime", QStringLiteral("SHOWLASTUPDATE")),
        row(rsCheckBox, "cbMarkChangedIfLastUpdateHasChanged", QStringLiteral("COMPARELASTUPDATE")),
        row(rsCheckBox, "rbCompareUsedExpressionsByISN", QStringLiteral("EXPRESSIONSBYISN")),
        row(rsCheckBox, "cbRunExternalTool", QStringLiteral("RunExternalTool")),
        row(rsEdit, "edtExternalToolCommand", QStringLiteral("ExternalToolCommand")),
        row(rsEdit, "edtExternalToolParameters", QStringLiteral("ExternalToolParameters")),
        row(rsEdit, "MergeFilesDestinationFolder", QStringLiteral("MergeFilesDestinationFolder")),
        row(rsEdit, "edtCMDSourceFolder", QStringLiteral("SourceBranchProjectFile")),
        row(rsEdit, "edtCMDBranchFolder", QStringLiteral("TargetBranchProjectFile")),
        row(rsHtmlCheckBox, "chkShowSourceFileNames", QStringLiteral("ShowSourceFileNames"), "1"),
        row(rsHtmlCheckBox, "chkShowSourceFileNameLabels",
            QStringLiteral("ShowSourceFileNameLabels")),
        row(rsHtmlCheckBox, "chkShowBranchProjectPathsOnMainScreen",
            QStringLiteral("ShowBranchProjectPathsOnMainScreen")),
        row(rsHtmlCheckBox, "chkNotifyOnMissingProjectSource",
            QStringLiteral("NotifyOnMissingProjectSource")),
        row(rsHtmlCheckBox, "chkNotifyOnDifferentSourceVersions",
            QStringLiteral("NotifyOnDifferentSourceVersions"), "1"),
        row(rsHtmlCheckBox, "chkAddSourceFilesToErrorReport",
            QStringLiteral("AddSourceFilesToErrorReport"), "1"),
        row(rsEdit, "edtINIFileName", QStringLiteral("MagicINIFileName")),
    };
}

void SetComponentProjectList(TComponentProjectList *aList)
{
    // The list is not owned here. While it is null, loading leaves the stored projects unread, but
    // saving still removes them.
    settingsTable.ComponentProjects = aList;
}

bool LoadRegistrySettings()
{
    if (!EnsureRegistryKey())
        return false;
    auto key = OpenRegistryKey();
    if (key->status() != QSettings::NoError)
        return false;
    if (settingsTable.Bindings) {
        for (const TRegSet &row : std::as_const(settingsTable.RegistrySettings)) {
            if (isSkipped(row))
                continue;
            const QString value = key->value(row.RSName).toString();
            // Stops at the first failure: rows applied so far keep their new values, and the
            // component projects are not loaded.
            if (key->status() != QSettings::NoError)
                return false;
            applyRow(row, value, *settingsTable.Bindings);
        }
    }
    LoadComponentProjectsList(*key);
    return true;
}

bool SaveRegistrySettings()
{
    // The key normally exists since the load at start; when it has vanished it is made again,
    // so that the user's settings are not lost.
    auto key = OpenRegistryKey();
    if (settingsTable.Bindings) {
        for (const TRegSet &row : std::as_const(settingsTable.RegistrySettings)) {
            if (isSkipped(row))
                continue;
            // Changes only the settings object; the sync after the loop writes the values out.
            key->setValue(row.RSName, rowValue(row, *settingsTable.Bindings));
        }
        key->sync();
    }

    // Only the first entries are cleared, as the stored list always was; a longer list saved
    // before leaves its higher entries, which the count no longer reaches.
    constexpr int kClearedComponentEntries = 100;
    const QString &prefix = settingsTable.ComponentValuePrefix;
    // Old entries go before new ones are written, so shrinking from five projects to two leaves no
    // entries 3 to 5. With an empty list the count stays absent, and the next load does not touch
    // the list in memory.
    key->remove(prefix + componentCountName);
    for (int n = 1; n <= kClearedComponentEntries; ++n) {
        key->remove(prefix + componentNameName + QString::number(n));
        key->remove(prefix + componentPathName + QString::number(n));
    }
    const TComponentProjectList *list = settingsTable.ComponentProjects;
    if (list && list->count() > 0) {
        key->setValue(prefix + componentCountName, QString::number(list->count()));
        for (int i = 0; i < list->count(); ++i) {
            // List positions start at 0 and stored numbers at 1, matching the n - 1 in
            // LoadComponentProjectsList.
            key->setValue(prefix + componentNameName + QString::number(i + 1), list->name(i));
            key->setValue(prefix + componentPathName + QString::number(i + 1), list->path(i));
        }
    }
    key->sync();
    // The status covers the rows as well, since QSettings keeps an earlier error. Nothing is
    // passed to the ErrorReporter here, so telling the user is up to the caller.
    return key->status() == QSettings::NoError;
}

void LoadComponentProjectsList(QSettings &aKey)
{
    TComponentProjectList *list = settingsTable.ComponentProjects;
    if (!list)
        return;
    bool ok = false;
    const QString &prefix = settingsTable.ComponentValuePrefix;
    const int count = aKey.value(prefix + componentCountName).toString().toInt(&ok, 10);
    // An absent count, "0", "-3" and "10001" all end here, before the list is resized; "10000" is
    // still accepted.
    if (!ok || count <= 0 || count > MaxComponentProjectsSaved)
        return;
    // Sizes the list first, because entries are then set by position. A numbered value that is
    // missing gives an empty name or path instead of ending the load.
    list->resize(count);
    for (int n = 1; n <= count; ++n) {
        list->setNameAndPath(
            n - 1, aKey.value(prefix + componentNameName + QString::number(n)).toString(),
            aKey.value(prefix + componentPathName + QString::number(n)).toString());
    }
}

void LoadComponentProjectsFromRegistry()
{
    // Failure is silent here: the list just keeps its entries.
    if (!EnsureRegistryKey())
        return;
    auto key = OpenRegistryKey();
    LoadComponentProjectsList(*key);
}

} // namespace foundation
