// The merge program's options as engine code reads them: one field per control of the main
// window, named after the control, and the five line colours. The window keeps it in step with
// its controls; the settings table persists it through TRegBindings. The part the comparisons
// read is its CompareOptions base, which the merge engine hands to them.
#pragma once

#include "foundation/compare_options.h"
#include "foundation/settings_table.h"

#include <QString>

namespace foundation {

struct MergeOptions : public TRegBindings, public CompareOptions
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

    // Check boxes and the radio button, by checked state.
    bool cbShowLastUpdateDateAndTime = false;
    bool cbRunExternalTool = false;
    bool chkShowSourceFileNames = false;
    bool chkShowSourceFileNameLabels = false;
    bool chkShowBranchProjectPathsOnMainScreen = false;
    bool chkNotifyOnMissingProjectSource = false;
    bool chkNotifyOnDifferentSourceVersions = false;
    bool chkAddSourceFilesToErrorReport = false;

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
