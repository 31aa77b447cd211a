#pragma once
// The table of the pane controls of every merge section: the four pane trees (Left = source
// branch, Right = target branch, Base = ancestor, Result), their panels and splitters and the
// take-button tree beside each. The engine and the screens ask this table for a section's
// controls instead of naming them. The controls belong to their windows; the windows are found
// through a provider that the screens set.

#include "records/merge_vocabulary.h"

#include <QString>

#include <vector>

class QObject;

namespace merge {

using records::TMrgSide;
using records::TSection;

struct TMrgFullDataControls
{
    TSection Section = records::sNA;
    QObject *TVLeft = nullptr;
    QObject *TVRight = nullptr;
    QObject *TVBase = nullptr;
    QObject *TVResult = nullptr;
    QObject *PanelLeft = nullptr;
    QObject *PanelRight = nullptr;
    QObject *PanelBase = nullptr;
    QObject *PanelResult = nullptr;
    QObject *SpltrLeft = nullptr; // the Right pane has no splitter
    QObject *SpltrBase = nullptr;
    QObject *SpltrResult = nullptr;
    QObject *BtnsTVLeft = nullptr;
    QObject *BtnsTVRight = nullptr;
    QObject *BtnsTVBase = nullptr;
    QObject *BtnsTVResult = nullptr;

    static TMrgFullDataControls
    New(TSection aSection, QObject *aTVLeft, QObject *aTVRight, QObject *aTVBase,
        QObject *aTVResult, QObject *aPanelLeft, QObject *aPanelRight, QObject *aPanelBase,
        QObject *aPanelResult, QObject *aSpltrLeft, QObject *aSpltrBase, QObject *aSpltrResult,
        QObject *aBtnsTVResult, QObject *aBtnsTVLeft, QObject *aBtnsTVRight, QObject *aBtnsTVBase);
    QObject *GetTV(TMrgSide aSide) const;
    QObject *GetMrgBtnsTV(TMrgSide aSide) const;
    QObject *GetPanel(TMrgSide aSide) const;
    QObject *GetSplitter(TMrgSide aSide) const;
};

// The windows' side of the table.
class PaneControlsProvider
{
public:
    virtual ~PaneControlsProvider() = default;
    // Creates the five detail windows ("Form details", "Arguments", "Data Source details",
    // "Menu Properties", "Component Items") that do not exist yet.
    virtual void createDetailWindows() = 0;
    // Whether a window (by its class name, e.g. "TMrgArguments_form", "TDataFrame") exists.
    virtual bool windowExists(const QString &aWindow) const = 0;
    // The control of that name on the window; null when there is none.
    virtual QObject *control(const QString &aWindow, const QString &aName) const = 0;
    virtual void disableSplitterAutoSnap(QObject *aSplitter) = 0;
};

// The controls of a section's panes: New's arguments after the section.
inline constexpr int kSectionPaneControlCount = 15;

// The window that holds a section's panes ("" for a section without panes; "main" for the main
// window) and the names of its controls in the order of New's arguments after the section.
struct SectionPaneNames
{
    QString window;
    QString names[kSectionPaneControlCount];
};
SectionPaneNames GetSectionPaneNames(TSection aSection);

// The provider the table is built from; the screens set it before the first request.
void SetPaneControlsProvider(PaneControlsProvider *aProvider);
// Builds the table once (a later call returns at once); nothing without a provider.
void CreateMrgFullDataControls();
QObject *GetMrgTV(TSection aSection, TMrgSide aSide);
QObject *GetMrgTakeBtnsTV(TSection aSection, TMrgSide aSide);
QObject *GetMrgPanel(TSection aSection, TMrgSide aSide);
QObject *GetMrgSplitter(TSection aSection, TMrgSide aSide);

// Lives from the first request to program end; reset() for tests and a clear-all of the screens.
struct PaneControlsTable
{
    std::vector<TMrgFullDataControls> MergeControlsTable;
    PaneControlsProvider *Provider = nullptr;
    void reset();
};
PaneControlsTable &paneControlsTable();

} // namespace merge
