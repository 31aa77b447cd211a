/*
 * Runs the dialog that merges one object's detail lines and carries its answer back to the list
 * that opened it. OpenSectionDetails checks that the row holds an object, then load fills the
 * working set from the store, computes the display texts, fills the panes and takes a snapshot.
 * Takes made in the panes come back through m_screens, which has the texts recomputed. reject
 * writes the snapshot back, while done drops it when the answer is the saved one, so load must run
 * before exec.
 */
#include "merge_views/ui/section_details_window.h"
#include "views/ui/check_window_support.h"

#include "foundation/translation.h"
#include "foundation/ui/window_support.h"
#include "merge/merge_counts.h"
#include "merge/merge_store.h"
#include "merge_views/ui/section_panes.h"
#include "platform/ui/virtual_tree.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace merge_views::ui {

using views::ui::ExecAnswered;
using views::ui::SaveCancelRow;
using views::ui::TranslateWindow;

using namespace records;

namespace {

constexpr TMrgSide DetailWindowSides[] = { msLeft, msRight, msBase, msResult };

} // namespace

SectionDetailsWindow::SectionDetailsWindow(TSection aSection, int aSavedResult,
                                           const QString &aTitle, const QString &aLabelName,
                                           QWidget *aParent)
    : QDialog(aParent)
    , m_section(aSection)
    , m_savedResult(aSavedResult)
{
    setWindowTitle(aTitle);
    auto *layout = new QVBoxLayout(this);
    // Empty until the conflicts are counted: the count sets the translated text.
    m_conflicts = new QLabel(this);
    m_conflicts->setObjectName(aLabelName);
    m_conflicts->setAlignment(Qt::AlignCenter);
    m_conflicts->setStyleSheet(QStringLiteral("color: red;"));
    m_conflicts->hide();
    layout->addWidget(m_conflicts);
    layout->addLayout(SaveCancelRow(*this, m_savedResult, m_save, m_cancel));

    // The window's own texts pass the translator once, here; the panes made below translate
    // their column captions and headers as they build them.
    TranslateWindow(this);

    m_panes = new SectionPanes(aSection, this);
    m_panes->setResolutionScreens(&m_screens);
    // Index 1 puts the panes between the conflict label and the button row, and the stretch of 1
    // gives them the spare height.
    layout->insertWidget(1, m_panes, 1);
    m_screens.addLabel(m_conflicts);
    // The lambda's aSection is the section of the take and hides the constructor's parameter, so
    // it is compared with m_section.
    m_screens.setTakeNotice([this](TSection aSection) {
        if (aSection == m_section)
            prepareDisplayTexts();
    });
    resize(1400, 600);
    foundation::ui::CenterFormOnScreen(this);
}

SectionDetailsWindow::~SectionDetailsWindow() = default;

void SectionDetailsWindow::setResolutionScreens(merge::ResolutionScreens *aScreens)
{
    m_screens.setInner(aScreens);
}

// Empties the set before fetching and storing, so that this row does not start from lines of the
// one loaded before. m_row must be set first, because the fetch reads it.
void SectionDetailsWindow::loadWorkingSet()
{
    merge::SectionArrays *working = merge::WorkingSet(m_section);
    if (!working)
        return;
    *working = merge::SectionArrays {};
    const merge::SectionArrays a = merge::FetchMrgSectionArrays(m_section, sNA, 0, 0, m_row);
    merge::StoreSectionWorkingArrays(m_section, a.Left, a.Right, a.Pointers, a.Result, a.Base);
}

int SectionDetailsWindow::conflictLines() const
{
    const merge::SectionArrays *set = merge::WorkingSet(m_section);
    if (!set)
        return 0;
    return int(std::count_if(set->Result.begin(), set->Result.end(),
                             [](const TMrgCommon &l) { return l.vMode == QLatin1String("CC"); }));
}

void SectionDetailsWindow::load(int aRow)
{
    m_row = aRow;
    m_conflicts->hide();
    // A row the store does not hold shows four empty panes.
    loadWorkingSet();
    prepareDisplayTexts();
    m_panes->fill(aRow, 0);
    for (TMrgSide side : DetailWindowSides)
        m_panes->paneTree(side)->fullExpandMarked();
    if (const int conflicts = conflictLines(); conflicts > 0) {
        m_conflicts->setText(foundation::TranslatePhrase(QStringLiteral("Conflicts"))
                             + QStringLiteral(": ") + QString::number(conflicts));
        m_conflicts->show();
    }
    // What Cancel puts back: the store as it is now, display texts included.
    m_snapshot.save({ [this, aRow] { return storedArrays(aRow); } });
    shown();
}

void SectionDetailsWindow::reject()
{
    // The order follows the data: the store first, then the working set read from it, then the
    // texts computed on those lines, then the panes and the conflict counts.
    if (m_snapshot.saved()) {
        m_snapshot.restore();
        loadWorkingSet();
        prepareDisplayTexts();
        m_panes->refresh();
        merge::UpdateConflictsCounters(m_row, 0, m_section, m_screens);
    }
    QDialog::reject();
}

// QDialog::reject ends here too, so a cancelled window passes through after its store entry was
// put back.
void SectionDetailsWindow::done(int aResult)
{
    // Saved: the takes stay, and nothing is put back later.
    if (aResult == m_savedResult)
        m_snapshot = DetailStoreSnapshot {};
    QDialog::done(aResult);
}

int SectionDetailsWindow::exec()
{
    // Without a test hook an empty function is handed over rather than one that would call
    // answerByHook.
    return ExecAnswered(*this, m_savedResult,
                        hasAnswerHook() ? std::function<int()>([this] { return answerByHook(); })
                                        : std::function<int()>());
}

DetailWindowOutcome OpenSectionDetails(TSection aListSection, int aRow,
                                       SectionDetailsWindow &aWindow,
                                       merge::ResolutionScreens &aScreens,
                                       int (*aObjectId)(const records::TMrgCommon &),
                                       bool (*aConflictsTaken)())
{
    const TSection section = aListSection;
    merge::SectionArrays *set = merge::WorkingSet(section);
    if (!set)
        return DetailWindowOutcome::NoObject;
    // Gives a pointer into the working set, so writing through it changes the set itself. A row
    // outside a side's lines gives null, which idOf turns into id 0.
    const auto lineAt = [aRow](MrgLines &aLines) -> TMrgCommon * {
        return aRow >= 0 && aRow < int(aLines.size()) ? &aLines[std::size_t(aRow)] : nullptr;
    };
    const auto idOf
        = [aObjectId](const TMrgCommon *aLine) { return aLine ? aObjectId(*aLine) : 0; };
    if (idOf(lineAt(set->Left)) == 0 && idOf(lineAt(set->Right)) == 0
        && idOf(lineAt(set->Base)) == 0)
        return DetailWindowOutcome::NoObject;

    aWindow.setResolutionScreens(&aScreens);
    aWindow.load(aRow);
    if (aWindow.exec() != aWindow.savedResult())
        return DetailWindowOutcome::Cancelled;
    if (!aConflictsTaken())
        return DetailWindowOutcome::Open;
    // The lines are looked up again after the window has closed instead of being held across it; a
    // side too short for the row is skipped.
    for (TMrgCommon *line : { lineAt(set->Result), lineAt(set->Base) }) {
        if (!line)
            continue;
        line->ChangeSide = csLeft;
        line->TakeLine = tlLeft;
    }
    // The marks are set on the lines first, then the base take and the Result are passed on from
    // them; the counters come last so that they count the new state.
    merge::SetBaseLineTakeLine(section, 0, 0, set->Base, tlLeft, aRow);
    merge::SetMrgSectionResult(section, 0, 0, set->Result);
    merge::UpdateConflictsCounters(0, 0, section, aScreens);
    return DetailWindowOutcome::Resolved;
}

} // namespace merge_views::ui
