/*
 * Decides which page button stands for each section, which colours it takes and where the
 * indicator strips under the row stand. PageButtonSectionOf folds sections without a page into one
 * that has it, and PageButtonScheme uses that to sum up the conflict and change sets for one
 * button. SectionPageButtons creates its buttons hidden; showPages picks and orders them,
 * setScheme recolours them and press checks one. The strips are placed by hand, outside any
 * layout, so the event filter watches the buttons and the band and moves the strips after them.
 */
#include "merge_app/ui/section_pages.h"

#include "foundation/translation.h"
#include "views/ui/check_window_support.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPalette>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace merge_app::ui {

using namespace records;

namespace {

// The strips under the buttons and the line under them all.
constexpr int kStripHeight = 3;
constexpr int kUnderlineHeight = 1;

// The array size must match the rows: a larger one would add an empty row, and the constructor
// would still make a button for it. The order here is the buttons' first order in the row.
constexpr std::array<SectionPage, 12> TaskPages { {
    { sTaskProps, "MrgPgBtn_Properties", "Properties" },
    { sDataView, "MrgPgBtn_DataView", "Data view" },
    { sLogic, "MrgPgBtn_Logic", "Logic view" },
    { sForms, "MrgPgBtn_Forms", "Forms" },
    { sDBTables, "MrgPgBtn_DBTables", "Data sources" },
    { sExpressions, "MrgPgBtn_Expressions", "Expressions" },
    { sIODevices, "MrgPgBtn_IODevices", "I/O Devices" },
    { sSort, "MrgPgBtn_Sort", "Sort" },
    { sEvents, "MrgPgBtn_Events", "User Events" },
    { sRange, "MrgPgBtn_Range", "Range/Locate" },
    { sSQL, "MrgPgBtn_SQLCommand", "SQL Command" },
    { sTasks, "MrgPgBtn_Tasks", "Tasks" },
} };

// A section listed here uses the repository strips, since isRepositoryPage searches this list. A
// section in both lists would have its first button replaced in m_buttons.
constexpr std::array<SectionPage, 11> RepositoryPages { {
    { sModels, "MrgPgBtn_Models", "Models" },
    { sDataSources, "MrgPgBtn_DataSources", "Data Sources" },
    { sHelps, "MrgPgBtn_Helps", "Helps" },
    { sRights, "MrgPgBtn_Rights", "Rights" },
    { sMenus, "MrgPgBtn_Menus", "Menus" },
    { sCRR, "MrgPgBtn_Components", "Components" },
    { sProgs, "MrgPgBtn_Programs", "Programs" },
    { sFolders, "MrgPgBtn_Folders", "Folders" },
    { sProjProps, "MrgPgBtn_ProjectProperties", "Project properties" },
    { sAliases, "MrgPgBtn_Aliases", ".Net Aliases" },
    { sRelationships, "MrgPgBtn_Relationships", "Relationships" },
} };

} // namespace

// In each scheme the hot and checked colours are equal. The header's blue for changes fits
// 0xF5B656 only with the high byte as the blue part, so new values must keep that byte order.
PageSchemeColours ColoursOfPageScheme(PageScheme aScheme)
{
    switch (aScheme) {
    case PageScheme::Changes:
        return { views::ui::ToQColor(0xFCE8CA), views::ui::ToQColor(0xF5B656),
                 views::ui::ToQColor(0xF5B656) };
    case PageScheme::Conflicts:
        return { views::ui::ToQColor(0xCDC7FF), views::ui::ToQColor(0x7566FF),
                 views::ui::ToQColor(0x7566FF) };
    case PageScheme::NothingToMerge:
        break;
    }
    return { views::ui::ToQColor(0xFFFFFF), views::ui::ToQColor(0xC0C0C0),
             views::ui::ToQColor(0xC0C0C0) };
}

// A new page needs its own case here. Otherwise the default counts its conflicts and changes for
// the task properties, and PageButtonScheme finds nothing for its own button.
TSection PageButtonSectionOf(TSection aSection)
{
    switch (aSection) {
    case sDataView:
    case sDBTables:
    case sEvents:
    case sExpressions:
    case sIODevices:
    case sLogic:
    case sRange:
    case sSort:
    case sSQL:
    case sTasks:
    case sModels:
    case sDataSources:
    case sHelps:
    case sRights:
    case sMenus:
    case sCRR:
    case sProgs:
    case sProjProps:
    case sFolders:
    case sAliases:
    case sRelationships:
        return aSection;
    case sForms:
    case sFormItems:
    case sFormProperties:
    case sFormTags:
        return sForms;
    // The data-source details are merged from the data sources page.
    case sDataSourcesProperties:
    case sDataSourcesColumns:
    case sDataSourcesIndexes:
    case sDataSourcesForeignKeys:
        return sDataSources;
    default:
        return sTaskProps;
    }
}

// Goes through the section numbers and keeps those whose button is aPage. With a change in
// sFormItems and a conflict in sFormTags, both map to sForms, so that page gives Conflicts,
// whichever comes first.
PageScheme PageButtonScheme(TSection aPage, const merge::SectionSet &aConflicts,
                            const merge::SectionSet &aChanges)
{
    bool changes = false;
    for (std::size_t s = 0; s < aConflicts.size(); ++s) {
        if (PageButtonSectionOf(TSection(s)) != aPage)
            continue;
        // A conflict settles the answer at once; a change is only remembered, since a later
        // section may still hold a conflict.
        if (aConflicts.test(s))
            return PageScheme::Conflicts;
        changes = changes || aChanges.test(s);
    }
    return changes ? PageScheme::Changes : PageScheme::NothingToMerge;
}

std::span<const SectionPage> TaskSectionPages()
{
    return TaskPages;
}

std::span<const SectionPage> RepositorySectionPages()
{
    return RepositoryPages;
}

// The pointer leads into one of the constant arrays, so it stays valid for the whole run and must
// not be freed.
const SectionPage *SectionPageOf(TSection aSection)
{
    for (const auto &list : { TaskSectionPages(), RepositorySectionPages() }) {
        for (const SectionPage &page : list) {
            if (page.section == aSection)
                return &page;
        }
    }
    return nullptr;
}

SectionPageButtons::SectionPageButtons(QWidget *aParent)
    : QWidget(aParent)
{
    setObjectName(QStringLiteral("pnlPgBtns"));
    auto *column = new QVBoxLayout(this);
    // Zero margins put the buttons and the band at the same left edge, so placeStrip can use a
    // button's x for a strip without converting it.
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_row = new QHBoxLayout;
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(2);
    column->addLayout(m_row);
    // The band under the buttons that holds the strips; its x agrees with the buttons'.
    m_band = new QWidget(this);
    m_band->setObjectName(QStringLiteral("MrgPgBtnIndicatorBand"));
    // 3 + 1 = 4 pixels: the strips fill rows 0 to 2 and the line fills row 3.
    m_band->setFixedHeight(kStripHeight + kUnderlineHeight);
    m_band->installEventFilter(this);
    column->addWidget(m_band);
    // Indexed by kind, 0 for the task pages and 1 for the repositories as in stripsOf, then in the
    // order of parts: hot, set, line.
    const char *names[2][3] = {
        { "MrgPgBtnIndicatorHotPnl", "MrgPgBtnIndicatorSetPnl", "Panel100" },
        { "MrgPgBtnIndicatorHotRepositoryPnl", "MrgPgBtnIndicatorSetRepositoryPnl", "Panel82" },
    };
    for (std::size_t kind = 0; kind < m_strips.size(); ++kind) {
        Strips &strips = m_strips[kind];
        strips.line = new QWidget(m_band);
        strips.set = new QWidget(m_band);
        strips.hot = new QWidget(m_band);
        const std::array<QWidget *, 3> parts { strips.hot, strips.set, strips.line };
        for (std::size_t i = 0; i < parts.size(); ++i) {
            parts[i]->setObjectName(QString::fromLatin1(names[kind][i]));
            parts[i]->setAutoFillBackground(true);
            parts[i]->hide();
        }
    }
    for (const auto &list : { TaskSectionPages(), RepositorySectionPages() }) {
        for (const SectionPage &page : list) {
            auto *b = new QToolButton(this);
            b->setObjectName(QString::fromLatin1(page.buttonName));
            // The window that holds the buttons translates their captions once.
            b->setText(QString::fromLatin1(page.caption));
            b->setCheckable(true);
            b->setAutoRaise(false);
            b->setFocusPolicy(Qt::TabFocus);
            b->hide();
            b->installEventFilter(this);
            m_row->addWidget(b);
            const TSection section = page.section;
            // Both maps are filled before applyLook below, which looks up the button and its
            // scheme in them.
            m_buttons[int(section)] = b;
            m_schemes[int(section)] = PageScheme::NothingToMerge;
            connect(b, &QToolButton::clicked, this, [this, section] {
                // Only the page on screen stays pressed; the Tasks button below the program
                // level does not stay pressed at all.
                press(section == sTasks && !m_tasksUsable ? pressed() : section);
                if (Clicked)
                    Clicked(section);
            });
            applyLook(section);
        }
    }
    m_row->addStretch(1);
}

void SectionPageButtons::showPages(std::span<const TSection> aSections)
{
    for (const auto &[section, b] : m_buttons) {
        bool shown = false;
        for (TSection s : aSections)
            shown = shown || int(s) == section;
        b->setVisible(shown);
    }
    // In the order given.
    int at = 0;
    // Each button is taken out and put back at the next index, which pushes the rest behind. From
    // A, B, C the list C, A gives C, A, B; a section without a button uses up no index.
    for (TSection s : aSections) {
        if (QToolButton *b = button(s)) {
            m_row->removeWidget(b);
            m_row->insertWidget(at++, b);
        }
    }
}

// Uses find because operator[] would add a null button for an unknown section, and the loops over
// m_buttons would then call through it.
QToolButton *SectionPageButtons::button(TSection aSection) const
{
    const auto found = m_buttons.find(int(aSection));
    return found == m_buttons.end() ? nullptr : found->second;
}

// Takes the section of a page, not of a detail: sFormItems has no button and is ignored here, so
// callers map it with PageButtonSectionOf first.
void SectionPageButtons::setScheme(TSection aSection, PageScheme aScheme)
{
    if (!button(aSection))
        return;
    m_schemes[int(aSection)] = aScheme;
    applyLook(aSection);
}

PageScheme SectionPageButtons::scheme(TSection aSection) const
{
    const auto found = m_schemes.find(int(aSection));
    return found == m_schemes.end() ? PageScheme::NothingToMerge : found->second;
}

// The buttons are in no exclusive group, so the checked state of each is set here. setChecked does
// not emit clicked, so Clicked is not called.
void SectionPageButtons::press(TSection aSection)
{
    for (const auto &[section, b] : m_buttons)
        b->setChecked(section == int(aSection));
    if (button(aSection)) {
        hideHotStrip(aSection);
        markPressed(aSection);
    }
}

TSection SectionPageButtons::pressed() const
{
    for (const auto &[section, b] : m_buttons) {
        if (b->isChecked())
            return TSection(section);
    }
    return sNA;
}

void SectionPageButtons::setTasksUsable(bool aUsable)
{
    m_tasksUsable = aUsable;
    if (QToolButton *tasks = button(sTasks)) {
        tasks->setToolTip(aUsable ? QString()
                                  : foundation::TranslatePhrase(
                                      QStringLiteral("Tasks view only available in main task")));
        if (!aUsable && tasks->isChecked())
            tasks->setChecked(false);
    }
    applyLook(sTasks);
}

void SectionPageButtons::applyLook(TSection aSection)
{
    QToolButton *b = button(aSection);
    if (!b)
        return;
    // A strip at the button takes the button's new colours.
    Strips &strips = stripsOf(aSection);
    if (strips.setAt == aSection && m_band)
        markPressed(aSection);
    if (strips.hotAt == aSection && m_band)
        showHotStrip(aSection);
    if (aSection == sTasks && !m_tasksUsable) {
        // White and silver: the page cannot be opened below the program level.
        b->setStyleSheet(QStringLiteral("QToolButton { background: #FFFFFF; color: #C0C0C0;"
                                        " border: 1px solid #C0C0C0; padding: 3px 8px; }"));
        // Returns before the scheme is read, so changes and conflicts do not colour an unusable
        // Tasks button. setScheme still stores them for when it becomes usable.
        return;
    }
    const PageSchemeColours c = ColoursOfPageScheme(scheme(aSection));
    // %1 is the face, %2 the hot and %3 the checked colour. The :checked rule comes last, so it
    // wins over :hover while the mouse is on the pressed button.
    b->setStyleSheet(QStringLiteral("QToolButton { background: %1; color: black;"
                                    " border: 1px solid %2; padding: 3px 8px; }"
                                    " QToolButton:hover, QToolButton:pressed { background: %2; }"
                                    " QToolButton:checked { background: %3; border: 1px solid"
                                    " %3; }")
                         .arg(c.face.name(), c.hot.name(), c.checked.name()));
}

bool SectionPageButtons::isRepositoryPage(TSection aSection) const
{
    for (const SectionPage &page : RepositorySectionPages())
        if (page.section == aSection)
            return true;
    return false;
}

// Whatever is not a repository page gets the task strips, sNA included.
SectionPageButtons::Strips &SectionPageButtons::stripsOf(TSection aSection)
{
    return m_strips[isRepositoryPage(aSection) ? 1 : 0];
}

TSection SectionPageButtons::sectionOfButton(const QObject *aButton) const
{
    for (const auto &[section, b] : m_buttons)
        if (b == aButton)
            return TSection(section);
    return sNA;
}

// Copies the button's position of this moment, so a strip must be placed again after a layout
// change. A button at x 84 and 60 wide gives a strip from 84 to 144 at the top of the band, 3
// high.
void SectionPageButtons::placeStrip(QWidget *aStrip, TSection aSection, const QColor &aColour)
{
    const QToolButton *b = button(aSection);
    if (!b || !aStrip)
        return;
    QPalette palette = aStrip->palette();
    // The strips have autoFillBackground on, so the Window colour is what they paint.
    palette.setColor(QPalette::Window, aColour);
    aStrip->setPalette(palette);
    aStrip->setGeometry(b->x(), 0, b->width(), kStripHeight);
    aStrip->show();
    aStrip->raise();
}

void SectionPageButtons::showHotStrip(TSection aSection)
{
    Strips &strips = stripsOf(aSection);
    strips.hotAt = aSection;
    placeStrip(strips.hot, aSection, ColoursOfPageScheme(scheme(aSection)).hot);
}

void SectionPageButtons::hideHotStrip(TSection aSection)
{
    Strips &strips = stripsOf(aSection);
    strips.hotAt = sNA;
    strips.hot->hide();
}

void SectionPageButtons::markPressed(TSection aSection)
{
    Strips &strips = stripsOf(aSection);
    const QColor checked = ColoursOfPageScheme(scheme(aSection)).checked;
    strips.setAt = aSection;
    placeStrip(strips.set, aSection, checked);
    QPalette palette = strips.line->palette();
    palette.setColor(QPalette::Window, checked);
    strips.line->setPalette(palette);
    strips.line->setGeometry(0, kStripHeight, m_band->width(), kUnderlineHeight);
    strips.line->show();
    // One kind of page is pressed at a time: the other kind's marks go.
    for (Strips &other : m_strips) {
        if (&other == &strips)
            continue;
        other.setAt = sNA;
        other.set->hide();
        other.line->hide();
    }
}

void SectionPageButtons::followButtons()
{
    for (Strips &strips : m_strips) {
        // sNA has no button, so a strip that stands nowhere gives null here. The sNA test below is
        // needed: hideHotStrip(sNA) would pick the task strips even while the loop is at the
        // repository ones.
        const QToolButton *hot = button(strips.hotAt);
        if (hot && !hot->isHidden())
            showHotStrip(strips.hotAt);
        else if (strips.hotAt != sNA)
            hideHotStrip(strips.hotAt);
        const QToolButton *set = button(strips.setAt);
        // isHidden() tells of an explicit hide. isVisible() would also be false while the whole
        // window is not shown, and setAt would then be lost.
        if (set && !set->isHidden()) {
            markPressed(strips.setAt);
        } else {
            strips.setAt = sNA;
            strips.set->hide();
            strips.line->hide();
        }
    }
}

// Only watches: the base filter returns false, so the button or band still handles the event
// itself.
bool SectionPageButtons::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    // The underline spans the band and so follows its width; the hot and set strips follow the
    // buttons' own events.
    if (aWatched == m_band) {
        if (aEvent->type() == QEvent::Resize)
            for (Strips &strips : m_strips)
                strips.line->setGeometry(0, kStripHeight, m_band->width(), kUnderlineHeight);
        return QWidget::eventFilter(aWatched, aEvent);
    }
    const TSection section = sectionOfButton(aWatched);
    if (section == sNA)
        return QWidget::eventFilter(aWatched, aEvent);
    // The Tasks button below the program level answers no mouse.
    const bool answers = section != sTasks || m_tasksUsable;
    switch (aEvent->type()) {
    case QEvent::Enter:
        if (answers)
            showHotStrip(section);
        break;
    case QEvent::Leave:
        if (answers || isRepositoryPage(section))
            hideHotStrip(section);
        break;
    case QEvent::MouseButtonPress:
        if (answers && static_cast<QMouseEvent *>(aEvent)->button() == Qt::LeftButton)
            markPressed(section);
        break;
    // A button that grows or hides shifts those after it, so all strips are placed again whichever
    // button reports.
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        followButtons();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(aWatched, aEvent);
}

} // namespace merge_app::ui
