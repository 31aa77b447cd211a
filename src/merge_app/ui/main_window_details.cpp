// The main window's line details: the four strips under the panes that describe the line
// selected in a section's panes, and the detail windows a double click on a line opens.
#include "merge_app/ui/main_window.h"

#include "merge_app/shell_state.h"
#include "merge_app/ui/pane_detail_windows.h"

#include "merge_views/ui/arguments_window.h"
#include "merge_views/ui/detail_strip.h"
#include "merge_views/ui/file_header_group.h"
#include "merge_views/ui/form_details_window.h"
#include "merge_views/ui/grid_frame.h"
#include "merge_views/ui/line_details_view.h"
#include "merge_views/ui/pane_layouts.h"
#include "merge_views/ui/section_panes.h"
#include "platform/ui/virtual_tree.h"
#include "text/line_property_texts.h"

#include "foundation/messages.h"

#include <QApplication>
#include <QBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

namespace merge_app::ui {

using records::TSection;

namespace {

PaneDetailOutcome paneOutcomeOfForm(merge_views::ui::FormDetailsOutcome aOutcome)
{
    switch (aOutcome) {
    case merge_views::ui::FormDetailsOutcome::Cancelled:
        return PaneDetailOutcome::Cancelled;
    case merge_views::ui::FormDetailsOutcome::Resolved:
        return PaneDetailOutcome::Resolved;
    case merge_views::ui::FormDetailsOutcome::Open:
        return PaneDetailOutcome::Open;
    case merge_views::ui::FormDetailsOutcome::NoForm:
        break;
    }
    return PaneDetailOutcome::Nothing;
}

PaneDetailWindows windowsOf(TForm1 &aWindow);

} // namespace

void TForm1::createLineDetails(QBoxLayout *aMergeLayout)
{
    LineDetails = new merge_views::ui::DetailStrips(MergeTab);
    LineDetails->setObjectName(QStringLiteral("LineDetails"));
    MrgDetailsPanel = merge_views::ui::LabelledDetailStrips(LineDetails, MergeTab);
    MrgDetailsPanel->setObjectName(QStringLiteral("MrgDetailsPanel"));
    // The arguments of the selected logic or event operation, offered while they hold a change.
    btnMrgArguments = new QPushButton(QStringLiteral("A"), MrgDetailsPanel);
    btnMrgArguments->setObjectName(QStringLiteral("btnMrgArguments"));
    btnMrgArguments->setEnabled(false);
    btnMrgArguments->setFixedWidth(
        btnMrgArguments->fontMetrics().horizontalAdvance(QStringLiteral("AA")) + 16);
    if (auto *row = qobject_cast<QBoxLayout *>(MrgDetailsPanel->layout()))
        row->addWidget(btnMrgArguments, 0, Qt::AlignTop);
    connect(btnMrgArguments, &QPushButton::clicked, this, [this] { btnMrgArgumentsClick(); });
    // Shown with the panes: a page on screen.
    MrgDetailsPanel->setVisible(false);
    aMergeLayout->addWidget(MrgDetailsPanel);
    LineSelected
        = [this](TSection aSection, int, int aLine) { ShowSelectedLineDetails(aSection, aLine); };
    LineDoubleClicked = [this](TSection aSection, int aRow, int aLine) {
        OpenPaneLineDetails(aSection, aRow, aLine);
    };
    connect(SectionTabs, &QTabWidget::currentChanged, this, [this] {
        detailsPageChanged();
        sectionPageShown();
    });
}

void TForm1::sectionPageShown()
{
    auto *panes = dynamic_cast<merge_views::ui::SectionPanes *>(SectionTabs->currentWidget());
    if (!panes)
        return;
    // The task numbers, however deep the tree, and every expression whole, scrolled to where
    // it is longer than the pane.
    if (panes->section() == records::sTasks)
        panes->fitColumnToContents(0);
    else if (panes->section() == records::sExpressions)
        panes->fitColumnToContents(1);
}

void TForm1::placeDetailsLabels(merge_views::ui::SectionPanes *aPanes)
{
    // One strip serves every page; the column of side captions beside it is that of the first
    // page whose file headers have one (the logic's in a program merge). Every such column shows
    // the same captions, filled with the headers.
    if (m_detailsLabelsPlaced || !aPanes->fileHeaders())
        return;
    QWidget *labels = aPanes->fileHeaders()->detailsLabelsBesideStrips(
        LineDetails->strip(records::msLeft)->lineHeight(), LineDetails->frameWidth());
    auto *row = qobject_cast<QBoxLayout *>(MrgDetailsPanel->layout());
    if (!labels || !row || row->count() == 0)
        return;
    if (QWidget *plain = row->itemAt(0)->widget()) {
        row->removeWidget(plain);
        plain->deleteLater();
    }
    labels->setParent(MrgDetailsPanel);
    row->insertWidget(0, labels);
    labels->show();
    m_detailsLabelsPlaced = true;
}

void TForm1::detailsPageChanged()
{
    const auto *panes = dynamic_cast<merge_views::ui::SectionPanes *>(SectionTabs->currentWidget());
    // The relationships page describes its lines in a strip of its own.
    MrgDetailsPanel->setVisible(SectionTabs->count() > 0 && panes);
    if (!panes)
        return;
    const TSection section = panes->section();
    if (m_shownRow != m_detailsRow) {
        // Another task: nothing kept for the one shown before is true of this one.
        LineDetails->ClearLineDetails();
        btnMrgArguments->setEnabled(false);
        for (int s = 0; s < records::SectionListLength; ++s)
            if (merge_views::ui::DetailStrips::HasSectionStore(TSection(s)))
                LineDetails->SaveSectionLineDetails(TSection(s));
        m_detailsRow = m_shownRow;
        m_detailsLine = -1;
    } else if (section != m_detailsSection) {
        // Each task section keeps what its strips last showed; the others start empty.
        if (merge_views::ui::DetailStrips::HasSectionStore(section))
            LineDetails->RestoreSectionLineDetails(section);
        else
            LineDetails->ClearLineDetails();
        m_detailsLine = -1;
    }
    m_detailsSection = section;
}

void TForm1::ShowSelectedLineDetails(TSection aSection, int aLine)
{
    // A task being shown moves the panes' rows by itself; only the user's choice is described.
    if (!LineDetails || aLine < 0 || m_showingTask || aSection == records::sRelationships)
        return;
    if (m_shownRow != m_detailsRow)
        detailsPageChanged();
    // A data source's XML variable is labelled by the version of the source branch.
    text::LinePropertyTextOptions().SourceVersion = Shell().SourceBranchVersion;
    m_detailsSection = aSection;
    m_detailsLine = aLine;
    m_detailsRow = m_shownRow;
    btnMrgArguments->setEnabled(false);
    // A line that cannot be described leaves the strips as far as they got; the selection
    // itself goes on.
    try {
        merge_views::ui::ShowLineDetails(m_shownRow, aSection, aLine, *LineDetails);
    } catch (...) { }
    if (aSection == records::sLogic || aSection == records::sEvents) {
        PaneDetailWindows windows = windowsOf(*this);
        btnMrgArguments->setEnabled(PrepareLineArguments(aSection, m_shownRow, aLine, windows));
    }
}

PaneDetailOutcome TForm1::btnMrgArgumentsClick()
{
    // The operation last described: the panes move their rows together, so it is the source
    // branch's line too.
    if (!btnMrgArguments->isEnabled() || m_detailsLine < 0 || m_detailsRow != m_shownRow
        || (m_detailsSection != records::sLogic && m_detailsSection != records::sEvents))
        return PaneDetailOutcome::Nothing;
    return OpenPaneLineArguments(m_detailsSection, m_shownRow, m_detailsLine);
}

void TForm1::RefreshLineDetails(TSection aSection)
{
    if (aSection == m_detailsSection && m_detailsLine >= 0)
        ShowSelectedLineDetails(aSection, m_detailsLine);
}

void WindowMergeScreens::clickResultTree(TSection aSection)
{
    m_window.RefreshLineDetails(aSection);
}

PaneDetailWindowSet &TForm1::paneDetailWindows()
{
    if (!m_detailWindows) {
        m_detailWindows = std::make_unique<PaneDetailWindowSet>();
        // The arguments' panes follow the layout chosen in the ribbon.
        m_detailWindows->Arguments->setLayoutSource(
            [this] { return merge_views::ui::PaneLayout(GetMrgLayout()); });
    }
    return *m_detailWindows;
}

merge_views::ui::FormDetailsWindow &TForm1::formDetailsWindow()
{
    if (!m_formDetails)
        m_formDetails = new merge_views::ui::FormDetailsWindow(this);
    return *m_formDetails;
}

namespace {

PaneDetailWindows windowsOf(TForm1 &aWindow)
{
    PaneDetailWindows windows
        = aWindow.paneDetailWindows().windows(&aWindow.mergeScreens(), [](const QString &aText) {
              foundation::messageService().inform(aText);
          });
    windows.OpenForm = [&aWindow](int aTaskRow, int aLine) {
        merge_views::ui::FormDetailsWindow &form = aWindow.formDetailsWindow();
        form.setBaseVersion(Shell().BaseVersion);
        return paneOutcomeOfForm(
            merge_views::ui::OpenFormDetails(aTaskRow, aLine, form, aWindow.mergeScreens()));
    };
    return windows;
}

} // namespace

PaneDetailOutcome TForm1::OpenPaneLineDetails(TSection aSection, int aRow, int aLine)
{
    const QPointer<QWidget> keyboard = QApplication::focusWidget();
    PaneDetailWindows windows = windowsOf(*this);
    return afterDetailWindow(aSection, OpenLineDetails(aSection, aRow, aLine, windows), keyboard);
}

bool TForm1::TakeFormRow(int aLine, records::TMrgTakeLine aSide)
{
    merge_views::ui::FormDetailsWindow &form = formDetailsWindow();
    form.setBaseVersion(Shell().BaseVersion);
    const merge_views::ui::FormDetailsOutcome outcome
        = merge_views::ui::TakeFormFromBranch(m_shownRow, aLine, aSide, form, mergeScreens());
    if (outcome != merge_views::ui::FormDetailsOutcome::Resolved)
        return false;
    // The line details of the row follow the take, as after the form's window.
    RefreshLineDetails(records::sForms);
    return true;
}

PaneDetailOutcome TForm1::OpenPaneLineArguments(TSection aSection, int aRow, int aLine)
{
    const QPointer<QWidget> keyboard = QApplication::focusWidget();
    PaneDetailWindows windows = windowsOf(*this);
    return afterDetailWindow(aSection, OpenLineArguments(aSection, aRow, aLine, windows), keyboard);
}

void TForm1::returnKeyboard(TSection aSection, QWidget *aHeldBefore)
{
    // A closed window leaves no window of the program active (the details windows are windows
    // of their own): F7, F8 and the panes' keys would reach nothing until the user clicks into
    // the main window. The keyboard goes back where it was, else to the page's Result pane.
    if (!isVisible())
        return;
    activateWindow();
    raise();
    if (aHeldBefore && aHeldBefore->window() == this && aHeldBefore->isVisible()) {
        aHeldBefore->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (merge_views::ui::TakePanes *panes = pageTrees(aSection))
        if (panes->paneTree(records::msResult)->isVisible()) {
            panes->paneTree(records::msResult)->setFocus(Qt::OtherFocusReason);
            return;
        }
    focusMergeScreens(activeMergeRepository() == records::rpPrograms);
}

PaneDetailOutcome TForm1::afterDetailWindow(TSection aSection, PaneDetailOutcome aOutcome,
                                            QWidget *aKeyboard)
{
    LastPaneDetailOutcome = aOutcome;
    if (aOutcome != PaneDetailOutcome::Nothing)
        returnKeyboard(aSection, aKeyboard);
    if (aOutcome == PaneDetailOutcome::Resolved || aOutcome == PaneDetailOutcome::Open) {
        // The save changed the line in the working set: the panes and the strips read it again.
        if (merge_views::ui::TakePanes *panes = pageTrees(aSection))
            panes->refresh();
        RefreshLineDetails(aSection);
    }
    // A save, and a cancel too (the window's takes inside it stay in the store), changes what
    // is left of the merge.
    if (aOutcome != PaneDetailOutcome::Nothing && aOutcome != PaneDetailOutcome::Refused)
        RefreshMergeState();
    return aOutcome;
}

} // namespace merge_app::ui
