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
    // The main window's task-structure tree exists (tasks can then be added or deleted).
    virtual bool hasTaskStructureTree() const = 0;
    virtual void fillMrgSectionTVs(int aRow, int aFormCol, TSection aSection) = 0;
    // Prepares the Result tree of the section; aDataSourceProperties names the properties Result
    // tree of the data-source details window instead of the section's own.
    virtual void fillMrgResultTV(TSection aSection, bool aDataSourceProperties) = 0;
    virtual void setResultBtnsTreeHeight(int aRow, TSection aSection) = 0;
    virtual void fillMrgTakeBtnsTVs(int aRow, int aFormCol, TSection aSection,
                                    TSection aParentSection, int aArgIdx)
        = 0;
};

// Records every call as one text line ("fillMrgSectionTVs 3 0 14").
class HeadlessMergeScreens : public MergeScreens
{
public:
    bool hasTaskStructureTree() const override { return taskTree; }
    void fillMrgSectionTVs(int aRow, int aFormCol, TSection aSection) override;
    void fillMrgResultTV(TSection aSection, bool aDataSourceProperties) override;
    void setResultBtnsTreeHeight(int aRow, TSection aSection) override;
    void fillMrgTakeBtnsTVs(int aRow, int aFormCol, TSection aSection, TSection aParentSection,
                            int aArgIdx) override;

    bool taskTree = true;
    QStringList calls;
};

} // namespace merge
