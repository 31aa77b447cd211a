#include "merge_app/ui/section_pages.h"

#include "foundation/translation.h"
#include "views/ui/check_window_support.h"

#include <QHBoxLayout>
#include <QToolButton>

#include <array>

namespace merge_app::ui {

using namespace records;

namespace {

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

PageScheme PageButtonScheme(TSection aPage, const merge::SectionSet &aConflicts,
                            const merge::SectionSet &aChanges)
{
    bool changes = false;
    for (std::size_t s = 0; s < aConflicts.size(); ++s) {
        if (PageButtonSectionOf(TSection(s)) != aPage)
            continue;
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
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(2);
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
            m_row->addWidget(b);
            const TSection section = page.section;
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
    for (TSection s : aSections) {
        if (QToolButton *b = button(s)) {
            m_row->removeWidget(b);
            m_row->insertWidget(at++, b);
        }
    }
}

QToolButton *SectionPageButtons::button(TSection aSection) const
{
    const auto found = m_buttons.find(int(aSection));
    return found == m_buttons.end() ? nullptr : found->second;
}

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

void SectionPageButtons::press(TSection aSection)
{
    for (const auto &[section, b] : m_buttons)
        b->setChecked(section == int(aSection));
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
    if (aSection == sTasks && !m_tasksUsable) {
        // White and silver: the page cannot be opened below the program level.
        b->setStyleSheet(QStringLiteral("QToolButton { background: #FFFFFF; color: #C0C0C0;"
                                        " border: 1px solid #C0C0C0; padding: 3px 8px; }"));
        return;
    }
    const PageSchemeColours c = ColoursOfPageScheme(scheme(aSection));
    b->setStyleSheet(QStringLiteral("QToolButton { background: %1; color: black;"
                                    " border: 1px solid %2; padding: 3px 8px; }"
                                    " QToolButton:hover, QToolButton:pressed { background: %2; }"
                                    " QToolButton:checked { background: %3; border: 1px solid"
                                    " %3; }")
                         .arg(c.face.name(), c.hot.name(), c.checked.name()));
}

} // namespace merge_app::ui
