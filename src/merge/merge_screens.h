#pragma once
// What the merge engine asks of the screens: fill a section's panes from the store, prepare its
// Result tree, size and build its take buttons. The window side implements it; the headless
// implementation records the calls for tests and for the run without a window.

#include "records/merge_vocabulary.h"

#include <QString>
#include <QStringList>

namespace merge {

using records::TSection;

class MergeScreens
{
public:
    virtual ~MergeScreens() = default;
    virtual void fillMrgSectionTVs(int aRow, int aFormCol, TSection aSection) = 0;
    // Prepares the Result tree of the section; aDataSourceProperties names the properties Result
    // tree of the data-source details window instead of the section's own.
    virtual void fillMrgResultTV(TSection aSection, bool aDataSourceProperties) = 0;
    virtual void setResultBtnsTreeHeight(int aRow, TSection aSection) = 0;
    virtual void fillMrgTakeBtnsTVs(int aRow, int aFormCol, TSection aSection,
                                    TSection aParentSection, int aArgIdx)
        = 0;
    // The too-complex window, shown modally: the user may take one branch file whole (which
    // copies it over the output and sets the exit code to 0, or, when the copy fails, tells the
    // user) or cancel the merge. The run then ends as too complex; the merge session ends the
    // process with 0 when a branch file was taken, else 3.
    virtual void showTooComplexOnStart(const QString &aTitle, const QString &aMessage) = 0;
    // Names the ancestor's current program (slot 302) in the caption of the merge dock panel.
    // Screens without that panel ignore it.
    virtual void showBaseProgramNameInDockPanel() { }
};

// Records every call as one text line ("fillMrgSectionTVs 3 0 14").
class HeadlessMergeScreens : public MergeScreens
{
public:
    void fillMrgSectionTVs(int aRow, int aFormCol, TSection aSection) override;
    void fillMrgResultTV(TSection aSection, bool aDataSourceProperties) override;
    void setResultBtnsTreeHeight(int aRow, TSection aSection) override;
    void fillMrgTakeBtnsTVs(int aRow, int aFormCol, TSection aSection, TSection aParentSection,
                            int aArgIdx) override;
    // Records "showTooComplexOnStart <title>|<message>"; with tooComplexTakesBranch it answers
    // as a user who took a branch file whole (exit code 0), else as "Cancel merge".
    void showTooComplexOnStart(const QString &aTitle, const QString &aMessage) override;
    // Records "showBaseProgramNameInDockPanel".
    void showBaseProgramNameInDockPanel() override;

    bool tooComplexTakesBranch = false;
    QStringList calls;
};

} // namespace merge
