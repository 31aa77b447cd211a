// The merge program's options as engine code reads them: one field per control of the main
// window, named after the control, and the five line colours. The window keeps it in step with
// its controls; the settings table persists it through TRegBindings.
#pragma once

#include "foundation/settings_table.h"

#include <QString>

namespace foundation {

struct MergeOptions : public TRegBindings
{
    // Ribbon buttons with a down state.
    bool MenuSynchronizedScrolling = false;
    bool menuColorScheme1 = true;
    bool menuColorScheme2 = false;
    bool menuColorScheme3 = false;
    bool menuColorSchemeCustom = false;
    bool menuColorsLegendBtn = true;
    bool menubtnNoOppositeColor = false;
    bool menubtnOppositeVerticalLines = true;
    bool menubtnOppositeFullColor = false;

    // Line colours, stored as blue-green-red integers.
    int ChangedColor = 13750783;
    int DeletedColor = 14540253;
    int AddedColor = 16772561;
    int MovedColor = 13230793;
    int MovedChangedColor = 10732282;

    // Check boxes and the radio button, by checked state.
    bool cbLoadSupportingFiles = true;
    bool cbShowLastUpdateDateAndTime = false;
    bool cbMarkChangedIfLastUpdateHasChanged = false;
    bool rbCompareUsedExpressionsByISN = true;
    bool cbRunExternalTool = false;
    bool chkShowSourceFileNames = false;
    bool chkShowSourceFileNameLabels = false;
    bool chkShowBranchProjectPathsOnMainScreen = false;
    bool chkNotifyOnMissingProjectSource = false;
    bool chkNotifyOnDifferentSourceVersions = false;
    bool chkAddSourceFilesToErrorReport = false;

    // Comparison settings read by every comparison. Keyed by ISN and every mark shown by
    // default: with "Changed" off a merge would never see a changed item.
    bool cbCompareWithISN = true;
    bool cbShowDeleted = true;
    bool cbShowAdded = true;
    bool cbShowChanged = true;
    bool cbShowMoved = true;
    bool cbShowMovedAndChanged = true;
    bool cbMarkChangedWhenChangedPropertyIsSameAsDefaultValue = false;
    // Written by the menu fill, which switches the detailed menu view on.
    bool cbApplicationMenuDetails = false;

    // Edit fields.
    QString edtExternalToolCommand;
    QString edtExternalToolParameters;
    QString MergeFilesDestinationFolder;
    QString edtCMDSourceFolder;
    QString edtCMDBranchFolder;
    QString edtINIFileName;

    bool hasControl(const QString &aControlName) const override;
    bool isChecked(const QString &aControlName) const override;
    void setChecked(const QString &aControlName, bool aChecked) override;
    QString controlText(const QString &aControlName) const override;
    void setControlText(const QString &aControlName, const QString &aText) override;
    int colorSetting(const QString &aColorName) const override;
    void setColorSetting(const QString &aColorName, int aValue) override;
};

} // namespace foundation
