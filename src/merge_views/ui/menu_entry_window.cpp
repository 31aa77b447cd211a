/*
 * Specialises the section details window for the properties of one menu entry. It supplies the
 * stored arrays of the entry and, for each working line, the caption and value text to show, read
 * in the project of the side the line comes from. An event filter on the four pane viewports turns
 * a double click into the modal arguments window, after which the panes are refreshed.
 */
#include "merge_views/ui/menu_entry_window.h"

#include "merge/merge_counts.h"
#include "merge/merge_store.h"
#include "merge_views/ui/arguments_window.h"
#include "merge_views/ui/section_pane_looks.h"
#include "merge_views/ui/section_panes.h"
#include "platform/ui/virtual_tree.h"
#include "text/property_captions.h"
#include "text/property_value_texts.h"

#include <QEvent>

namespace merge_views::ui {

using namespace records;

namespace {

// One hook shared by all windows of this class, created on first use.
MenuEntryWindow::AnswerHook &menuAnswerHook()
{
    static MenuEntryWindow::AnswerHook hook;
    return hook;
}

constexpr TMrgSide MenuSides[] = { msLeft, msRight, msBase, msResult };

} // namespace

// Only "Menu Params" depends on the entry type: with MType 2 its value is read as "Program", with
// 3 as "RaiseEvent". With another MType it keeps its own name.
QString MenuPropertyValueName(const TMrgMenuProperty &aProperty)
{
    if (aProperty.PropName == QLatin1String("Menu Params")) {
        if (aProperty.MType == 2)
            return QStringLiteral("Program");
        if (aProperty.MType == 3)
            return QStringLiteral("RaiseEvent");
    }
    return aProperty.PropName;
}

MenuEntryWindow::MenuEntryWindow(QWidget *aParent)
    : SectionDetailsWindow(sMenuProperties, MenuPropertiesSaved, QStringLiteral("Menu Properties"),
                           QStringLiteral("MrgMenuPropertiesConflictsNo"), aParent)
{
    // Item views receive mouse events on their viewport, so a filter on the tree itself would miss
    // the double clicks.
    for (TMrgSide side : MenuSides)
        m_panes->paneTree(side)->viewport()->installEventFilter(this);
}

MenuEntryWindow::~MenuEntryWindow() = default;

void MenuEntryWindow::setAnswerHook(AnswerHook aHook)
{
    menuAnswerHook() = std::move(aHook);
}

bool MenuEntryWindow::hasAnswerHook() const
{
    return bool(menuAnswerHook());
}

// Call only when hasAnswerHook() is true; calling an empty std::function throws
// std::bad_function_call.
int MenuEntryWindow::answerByHook()
{
    return menuAnswerHook()(*this);
}

StoredArrays MenuEntryWindow::storedArrays(int aRow) const
{
    return StoredArraysOf(StoredMenuSection(aRow, sMenuProperties));
}

void MenuEntryWindow::prepareDisplayTexts()
{
    for (TMrgSide side : MenuSides) {
        MrgLines *lines = WorkingLines(sMenuProperties, side);
        if (!lines)
            continue;
        for (TMrgCommon &line : *lines) {
            if (line.BlankLine)
                continue;
            // A Result line names what it refers to as the side it takes does.
            const int slot = SlotOfLine(side, line);
            const TMrgMenuProperty &p = *line.MenuProperty();
            text::TReferenceContext context;
            context.EventKind = p.TriggerType;
            context.ObjectComponent = p.MagicComponentID;
            // The caption comes from the stored name, while the value is formatted under the name
            // from MenuPropertyValueName. A "Menu Params" line with MType 2 thus keeps the caption
            // of "Menu Params" but has its value read as a program.
            const QString name = text::GetPropertyDisplayName(p.PropName, true);
            const QString value
                = text::FormatPropertyValue(model::SideInSlot(slot), MenuPropertyValueName(p),
                                            p.PropValue, p.PropValue, context);
            if (name == p.PropName_toShow && value == p.PropValue_toShow)
                continue;
            // Write access is requested only for a line whose texts differ, so repeated calls
            // leave up-to-date lines alone.
            TMrgMenuProperty &edit = line.MenuProperty().edit();
            edit.PropName_toShow = name;
            edit.PropValue_toShow = value;
        }
    }
}

bool MenuEntryWindow::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    // Wherever the double click lands, on a row or below the last one, it opens the arguments
    // of the entry itself.
    if (aEvent->type() == QEvent::MouseButtonDblClick) {
        openArguments();
        // Returning true stops the event here, so the tree does not also act on the double click.
        return true;
    }
    return SectionDetailsWindow::eventFilter(aWatched, aEvent);
}

int MenuEntryWindow::openArguments()
{
    // m_row below 0 means no entry is shown. The 0 returned is then no answer of a dialog.
    if (!m_arguments || m_row < 0)
        return 0;
    // The arguments window must be filled and given its screens before exec(), which blocks until
    // it closes.
    ShowArgumentDetails(sMenus, 0, m_row, *m_arguments);
    m_arguments->setResolutionScreens(&m_screens.inner());
    const int answer = m_arguments->exec();
    // The arguments' takes went into the store; nothing of this window changes with them.
    m_panes->refresh();
    return answer;
}

DetailWindowOutcome OpenMenuEntryProperties(int aRow, MenuEntryWindow &aWindow,
                                            merge::ResolutionScreens &aScreens)
{
    return OpenSectionDetails(
        sMenus, aRow, aWindow, aScreens,
        [](const TMrgCommon &aLine) { return int(aLine.Extras()->MainMenuID); },
        &merge::MenuPropertiesConflictsTaken);
}

} // namespace merge_views::ui
