/*
 * Builds a dialog that stacks a group of panes for each section and lets the user undo its takes
 * as a whole. The groups come first (buildStack), then the panes that go into them (buildPanes);
 * underFileHeaders runs before buildStrips when the strips are to share the file headers. Opening
 * an object sets the row and column that later store reads use, and copies its stored sections
 * into the global working sets. A take recounts the conflicts, tells the subclass and redraws the
 * line details. The store copy made by saveStoreEntries is what reject puts back before the dialog
 * closes.
 */
#include "merge_views/ui/stacked_detail_window.h"
#include "views/ui/check_window_support.h"

#include "foundation/translation.h"
#include "merge/manual_resolution.h"
#include "merge/merge_counts.h"
#include "merge/merge_store.h"
#include "merge_views/ui/detail_strip.h"
#include "merge_views/ui/grid_frame.h"
#include "platform/ui/virtual_tree.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace merge_views::ui {

using views::ui::ExecAnswered;
using views::ui::SaveCancelRow;

using namespace records;

// The saved copies are sized from m_sections because aSections has already been moved from. This
// relies on m_sections being declared before m_saved; saveStoreEntries and restoreStoreEntries
// then index both lists alike.
StackedDetailWindow::StackedDetailWindow(std::vector<TSection> aSections, TSection aCountedSection,
                                         int aSavedResult, QWidget *aParent)
    : QDialog(aParent)
    , m_sections(std::move(aSections))
    , m_countedSection(aCountedSection)
    , m_savedResult(aSavedResult)
    , m_saved(m_sections.size())
{
    // Shown with its counts once an object is loaded.
    m_conflicts = new QLabel(this);
    m_conflicts->hide();
}

StackedDetailWindow::~StackedDetailWindow() = default;

// Creates one group per caption, in caption order. buildPanes later joins section i to group i, so
// the captions must come in the order of the sections.
QScrollArea *StackedDetailWindow::buildStack(const QStringList &aCaptions, int aGroupSpacing)
{
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    auto *content = new QWidget(m_scroll);
    auto *stackLayout = new QVBoxLayout(content);
    // The first group starts 5 pixels down, every later one 30 below the one above it.
    stackLayout->setContentsMargins(0, 5, 0, 5);
    stackLayout->setSpacing(30);
    // Emptied together, since buildPanes uses one index for a group and for its layout.
    m_groups.clear();
    m_groupLayouts.clear();
    for (const QString &text : aCaptions) {
        auto *group = new QWidget(content);
        auto *groupLayout = new QVBoxLayout(group);
        groupLayout->setContentsMargins(0, 0, 0, 0);
        groupLayout->setSpacing(aGroupSpacing);
        auto *caption = new QLabel(text, group);
        QFont bold = caption->font();
        bold.setBold(true);
        caption->setFont(bold);
        groupLayout->addWidget(caption);
        stackLayout->addWidget(group);
        m_groups.push_back(group);
        m_groupLayouts.push_back(groupLayout);
    }
    // The stretch at the end takes the spare height, so a few short groups stay at the top instead
    // of being spread over the box.
    stackLayout->addStretch(1);
    m_scroll->setWidget(content);
    // Wheel events of a scroll area arrive at its viewport, so the filter is installed there and
    // not on the area itself.
    m_scroll->viewport()->installEventFilter(this);
    return m_scroll;
}

// Pairs sections with groups by position and stops at the shorter list: three sections with two
// captions give two panes. Without a preceding buildStack there are no groups, and no panes are
// made.
void StackedDetailWindow::buildPanes()
{
    m_panes.clear();
    for (std::size_t i = 0; i < m_sections.size() && i < m_groups.size(); ++i) {
        const TSection section = m_sections[i];
        auto *panes = new DetailSectionPanes(section, true, m_groups[i]);
        // The section is captured by value, because the handler runs long after this loop has
        // ended.
        panes->setRowHandler([this, section](int aRow) { showLineDetails(section, aRow); });
        // The count is renewed first, then the subclass reacts in storeChanged, and the line
        // details are drawn last, so they show the line after both.
        panes->setTakeHandler([this, section](int aRow) {
            updateConflictsLabel();
            storeChanged();
            showLineDetails(section, aRow);
        });
        m_groupLayouts[i]->addWidget(panes);
        m_panes.push_back(panes);
        // A wheel notch over any pane scrolls the whole stack.
        for (TMrgSide side : { msLeft, msRight, msBase, msResult }) {
            panes->paneTree(side)->viewport()->installEventFilter(this);
            panes->buttonsTree(side)->viewport()->installEventFilter(this);
        }
    }
}

QHBoxLayout *StackedDetailWindow::buttonRow()
{
    return SaveCancelRow(*this, m_savedResult, m_save, m_cancel);
}

QWidget *StackedDetailWindow::underFileHeaders(QWidget *aStack,
                                               const FileHeaderGroupOptions &aOptions)
{
    auto *box = new QWidget(this);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_fileHeaders = new FileHeaderGroup(aOptions, box);
    m_fileHeaders->useScreenOrder();
    column->addWidget(m_fileHeaders);
    // The stack was created with another parent; it moves into the box so that it lives and is
    // laid out with the headers. Its stretch of 1 gives it the height that the headers leave.
    aStack->setParent(box);
    column->addWidget(aStack, 1);
    return box;
}

// Hands over m_fileHeaders as it is now, which is null when underFileHeaders has not run.
QWidget *StackedDetailWindow::buildStrips()
{
    m_strips = new DetailStrips(this);
    return LabelledDetailStrips(m_strips, this, m_fileHeaders);
}

void StackedDetailWindow::setResolutionScreens(merge::ResolutionScreens *aScreens)
{
    for (DetailSectionPanes *panes : m_panes)
        panes->setResolutionScreens(aScreens);
}

int StackedDetailWindow::sectionIndex(TSection aSection) const
{
    for (std::size_t i = 0; i < m_sections.size(); ++i)
        if (m_sections[i] == aSection)
            return int(i);
    return -1;
}

DetailSectionPanes *StackedDetailWindow::panes(TSection aSection) const
{
    const int i = sectionIndex(aSection);
    // Null has two causes: the section is not one of this window's, or its panes have not been
    // built.
    return i < 0 || i >= int(m_panes.size()) ? nullptr : m_panes[std::size_t(i)];
}

bool StackedDetailWindow::groupShown(TSection aSection) const
{
    const int i = sectionIndex(aSection);
    // isHidden reads the group's own flag, which stack() sets. A group can therefore count as
    // shown before the window is on screen, when isVisible would still be false.
    return i >= 0 && i < int(m_groups.size()) && !m_groups[std::size_t(i)]->isHidden();
}

void StackedDetailWindow::clearWorkingSets(const std::vector<TSection> &aSections)
{
    for (TSection s : aSections)
        if (merge::SectionArrays *set = merge::WorkingSet(s))
            *set = merge::SectionArrays {};
}

void StackedDetailWindow::loadWorkingSet(TSection aSection) const
{
    merge::SectionArrays *working = merge::WorkingSet(aSection);
    if (!working)
        return;
    *working = merge::SectionArrays {};
    // This call takes the column before the row, unlike the conflict counting calls, which take
    // the row first.
    const merge::SectionArrays a = merge::FetchMrgSectionArrays(aSection, sNA, 0, m_column, m_row);
    merge::StoreSectionWorkingArrays(aSection, a.Left, a.Right, a.Pointers, a.Result, a.Base);
}

// The row and column are set before the loading, because loadWorkingSet reads them from the
// members. The strips must exist by now. The conflicts label stays hidden until
// updateConflictsLabel fills it.
void StackedDetailWindow::openObject(int aRow, int aColumn)
{
    m_row = aRow;
    m_column = aColumn;
    m_strips->ClearLineDetails();
    m_conflicts->hide();
    clearWorkingSets(m_sections);
    for (TSection s : m_sections)
        loadWorkingSet(s);
}

// The flag tells done() that there are previous sets to put back; without this call, closing
// leaves the progress sets alone.
void StackedDetailWindow::keepSectionSets(TSection aSection)
{
    merge::GetSectionsWithConflicts(m_row, m_column, aSection, aSection, false);
    m_sectionSetsKept = true;
}

// Works from the panes' row counts, so it belongs after the panes are filled. A hidden group drops
// out of the box layout along with its spacing.
void StackedDetailWindow::stack()
{
    for (std::size_t i = 0; i < m_groups.size() && i < m_panes.size(); ++i)
        m_groups[i]->setVisible(m_panes[i]->rowCount() > 0);
}

void StackedDetailWindow::scrollToTop()
{
    m_scroll->verticalScrollBar()->setValue(0);
    m_scroll->horizontalScrollBar()->setValue(0);
}

void StackedDetailWindow::updateConflictsLabel()
{
    // The last argument selects the count: false for all conflicts, true for the open ones. With 3
    // in all and none open the label reads "0 (3)"; with equal counts the number stands alone.
    const int all = merge::UpdateSectionConflictsCount(m_row, m_column, m_countedSection, false);
    const int open = merge::UpdateSectionConflictsCount(m_row, m_column, m_countedSection, true);
    QString count = QString::number(all);
    if (open != all)
        count = QStringLiteral("%1 (%2)").arg(open).arg(all);
    m_conflicts->setText(foundation::TranslatePhrase(QStringLiteral("Conflicts"))
                         + QStringLiteral(": ") + count);
    m_conflicts->show();
}

void StackedDetailWindow::saveStoreEntries()
{
    for (std::size_t i = 0; i < m_sections.size(); ++i) {
        SavedSection &saved = m_saved[i];
        // Reset first, so that a section the store lacks this time does not keep the copy of an
        // object opened earlier.
        saved = SavedSection {};
        const TSectionData *stored = storedSection(m_sections[i]);
        if (!stored)
            continue;
        saved.present = true;
        saved.data.DataLeft = stored->DataLeft.clone();
        saved.data.DataRight = stored->DataRight.clone();
        saved.data.DataBase = stored->DataBase.clone();
        saved.data.DataResult = stored->DataResult.clone();
        saved.data.DataResultPointers = stored->DataResultPointers.clone();
    }
    saveTakeRecords();
    m_savedChangedByUser = merge::IsMergeChangedByUser();
    // Just the length is kept: takes made in the window are those beyond it. With 4 recorded here
    // and 6 at Cancel, the last 2 are dropped.
    m_savedUserTakes = merge::mergeState().UserTakes.size();
}

// Puts the stored arrays back before reloading each working set, since the working sets are read
// from the store. A section that was absent at the saving is left as it is in the store, but its
// working set is still reloaded. Cloning again keeps the saved copy separate from the live arrays.
void StackedDetailWindow::restoreStoreEntries()
{
    for (std::size_t i = 0; i < m_sections.size(); ++i) {
        const SavedSection &saved = m_saved[i];
        TSectionData *stored = storedSection(m_sections[i]);
        if (saved.present && stored) {
            stored->DataLeft = saved.data.DataLeft.clone();
            stored->DataRight = saved.data.DataRight.clone();
            stored->DataBase = saved.data.DataBase.clone();
            stored->DataResult = saved.data.DataResult.clone();
            stored->DataResultPointers = saved.data.DataResultPointers.clone();
        }
        loadWorkingSet(m_sections[i]);
    }
    restoreTakeRecords();
    merge::SetMergeChangedByUser(m_savedChangedByUser);
    std::vector<merge::UserTake> &takes = merge::mergeState().UserTakes;
    if (takes.size() > m_savedUserTakes)
        takes.resize(m_savedUserTakes);
}

void StackedDetailWindow::cancelWindow()
{
    // No object has been opened yet, so there is no saved state to put back.
    if (m_row < 0)
        return;
    restoreStoreEntries();
    for (DetailSectionPanes *panes : m_panes)
        panes->refresh();
    updateConflictsLabel();
    storeChanged();
}

void StackedDetailWindow::showEvent(QShowEvent *aEvent)
{
    QDialog::showEvent(aEvent);
    for (DetailSectionPanes *panes : m_panes)
        panes->fitHeights();
}

// Accepting and rejecting a QDialog both end here. The flag is cleared before the copying, so a
// second closing does not overwrite the progress sets again.
void StackedDetailWindow::done(int aResult)
{
    QDialog::done(aResult);
    if (!m_sectionSetsKept)
        return;
    m_sectionSetsKept = false;
    merge::MergeProgress &progress = merge::mergeState().Progress;
    progress.SectionsWithConflicts = progress.PreviousSectionsWithConflicts;
    progress.SectionsWithChanges = progress.PreviousSectionsWithChanges;
}

void StackedDetailWindow::reject()
{
    // The store is restored before the dialog closes, so whoever waits for exec() finds it already
    // put back.
    cancelWindow();
    QDialog::reject();
}

int StackedDetailWindow::exec()
{
    return ExecAnswered(*this, m_savedResult, answerHookCall());
}

bool StackedDetailWindow::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    if (aEvent->type() == QEvent::Wheel) {
        // One notch moves every side by the same fixed step.
        const auto *wheel = static_cast<QWheelEvent *>(aEvent);
        // Qt reports 120 for one notch, positive when turned away from the user. A delta of 120
        // lowers the bar's value by 70, and -240 raises it by 140; the bar keeps the value within
        // its range.
        const int notches = wheel->angleDelta().y() / 120;
        if (notches != 0) {
            QScrollBar *bar = m_scroll->verticalScrollBar();
            bar->setValue(bar->value() - notches * WheelStep);
        }
        // Consumed here, so that the pane under the pointer does not scroll by itself as well.
        return true;
    }
    return QDialog::eventFilter(aWatched, aEvent);
}

} // namespace merge_views::ui
