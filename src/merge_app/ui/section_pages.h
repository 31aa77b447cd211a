// The row of page buttons above the merge panes: one button per shown section page, coloured by
// what is left to merge on it (white: nothing, blue: changes, red: conflicts; a page that holds
// both shows the conflict colour, so that no conflict hides behind a change), the button of the
// page on screen pressed.
#pragma once

#include "merge/merge_progress.h"
#include "records/merge_vocabulary.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <span>

class QHBoxLayout;
class QToolButton;

namespace merge_app::ui {

using records::TSection;

// The colour schemes of a page button.
enum class PageScheme { NothingToMerge = 0, Changes = 1, Conflicts = 2 };

struct PageSchemeColours
{
    QColor face;
    // Under the mouse and while pressed.
    QColor hot;
    // The button of the page on screen.
    QColor checked;
};

PageSchemeColours ColoursOfPageScheme(PageScheme aScheme);

// The section whose page button shows the state of a section: the form details count for the
// forms page, the data-source details for the data sources, the argument lists and every other
// section without a page of its own for the task properties.
TSection PageButtonSectionOf(TSection aSection);

// The scheme of the button of a page: conflicts when any section it shows is in the conflict
// set, else changes when any is in the change set, else nothing.
PageScheme PageButtonScheme(TSection aPage, const merge::SectionSet &aConflicts,
                            const merge::SectionSet &aChanges);

// A section page: its section, the object name of its button and the button's caption.
struct SectionPage
{
    TSection section;
    const char *buttonName;
    const char *caption;
};

// The task sections' pages in the order of their buttons; the Tasks page is usable at the
// program level only.
std::span<const SectionPage> TaskSectionPages();
// The repositories' pages.
std::span<const SectionPage> RepositorySectionPages();
// The page of a section in either list; null for a section without a page.
const SectionPage *SectionPageOf(TSection aSection);

// The row of page buttons with the indicator strips beneath it: the hot strip follows the mouse
// over a button in the button's hot colour, the set strip marks the pressed button in its
// checked colour, and the line under the row takes that colour too. The task pages and the
// repository pages have strips of their own.
class SectionPageButtons : public QWidget
{
public:
    explicit SectionPageButtons(QWidget *aParent = nullptr);

    // The strips: "MrgPgBtnIndicatorHotPnl", "MrgPgBtnIndicatorSetPnl" and "Panel100" of the
    // task pages, "MrgPgBtnIndicatorHotRepositoryPnl", "MrgPgBtnIndicatorSetRepositoryPnl" and
    // "Panel82" of the repository pages.
    QWidget *hotStrip(bool aRepository) const { return m_strips[aRepository ? 1 : 0].hot; }
    QWidget *setStrip(bool aRepository) const { return m_strips[aRepository ? 1 : 0].set; }
    QWidget *underline(bool aRepository) const { return m_strips[aRepository ? 1 : 0].line; }

    // Shows the buttons of the given pages, in the order given; the others hide.
    void showPages(std::span<const TSection> aSections);
    QToolButton *button(TSection aSection) const;
    void setScheme(TSection aSection, PageScheme aScheme);
    PageScheme scheme(TSection aSection) const;
    // Presses the page's button and lets go of the others.
    void press(TSection aSection);
    // The section of the pressed button; sNA when none is.
    TSection pressed() const;
    // The Tasks page is usable (at the program level): its button looks usable and answers.
    void setTasksUsable(bool aUsable);
    bool tasksUsable() const { return m_tasksUsable; }

    // A click on a page button, with its section.
    std::function<void(TSection)> Clicked;

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    struct Strips
    {
        QWidget *hot = nullptr;
        QWidget *set = nullptr;
        QWidget *line = nullptr;
        // The buttons the strips stand at; sNA while hidden.
        TSection hotAt = records::sNA;
        TSection setAt = records::sNA;
    };

    void applyLook(TSection aSection);
    // The strips of the task pages or of the repository pages, by the button's section.
    Strips &stripsOf(TSection aSection);
    // Shows a strip under the section's button in the colour.
    void placeStrip(QWidget *aStrip, TSection aSection, const QColor &aColour);
    void showHotStrip(TSection aSection);
    void hideHotStrip(TSection aSection);
    // The set strip and the underline at the pressed button, in its checked colour.
    void markPressed(TSection aSection);
    // Keeps the strips under their buttons when the row is laid out again.
    void followButtons();
    TSection sectionOfButton(const QObject *aButton) const;
    bool isRepositoryPage(TSection aSection) const;

    QWidget *m_band = nullptr;
    std::array<Strips, 2> m_strips {};

    std::map<int, QToolButton *> m_buttons;
    std::map<int, PageScheme> m_schemes;
    QHBoxLayout *m_row = nullptr;
    bool m_tasksUsable = true;
};

} // namespace merge_app::ui
