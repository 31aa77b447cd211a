/*
 * Fills and opens the window that merges the items inside one component. OpenComponentItems hands
 * the window to the shared section-details flow, together with a way to read a line's component id
 * and the test that decides whether the conflicts are settled. The overrides supply what is
 * special to this section: stored arrays, display names, column widths and an answer hook. Names
 * are written into the working lines of the four sides, each looked up in the project slot of that
 * side's component.
 */
#include "merge_views/ui/component_items_window.h"

#include "foundation/translation.h"
#include "merge/merge_counts.h"
#include "merge/merge_store.h"
#include "merge_views/ui/section_pane_looks.h"
#include "merge_views/ui/section_panes.h"
#include "model/project_store.h"
#include "platform/ui/virtual_tree.h"
#include "records/project_slots.h"
#include "text/object_names.h"
#include "text/side_addressing.h"

namespace merge_views::ui {

using namespace records;

namespace {

ComponentItemsWindow::AnswerHook &componentAnswerHook()
{
    static ComponentItemsWindow::AnswerHook hook;
    return hook;
}

constexpr TMrgSide ComponentSides[] = { msLeft, msRight, msBase, msResult };

// The component id of a side's line of the components list at the row; 0 where it has none.
int componentIdOf(TMrgSide aSide, int aRow)
{
    const MrgLines *lines = WorkingLines(sCRR, aSide);
    if (!lines || aRow < 0 || aRow >= int(lines->size()))
        return 0;
    return (*lines)[std::size_t(aRow)].Extras()->CRRID;
}

} // namespace

// For models, tables and helps the stored id is first turned into a list index of the slot's side,
// and that index into the name; rights go through an id in the same way. Programs and events are
// looked up by the stored id directly. Functions show their public name, and other kinds keep the
// stored object name.
QString ComponentItemName(int aSlot, const TCompItemRec &aItem)
{
    const int id = aItem.ItemISNInProject;
    switch (aItem.Item_Type) {
    case ciModel:
        return text::GetModelName(model::SideInSlot(aSlot),
                                  text::FindModelIndexByV10ID(model::SideInSlot(aSlot), id));
    case ciDataSource:
        return text::GetTableName(model::SideInSlot(aSlot),
                                  text::FindTableIndexByV10ID(model::SideInSlot(aSlot), id));
    case ciProgram:
        return text::GetProgramNameByISN(model::SideInSlot(aSlot), id);
    case ciHelp:
        return text::GetHelpName(model::SideInSlot(aSlot),
                                 text::FindHelpIndexByV10ID(model::SideInSlot(aSlot), id));
    case ciRight:
        return text::GetRightName(model::SideInSlot(aSlot),
                                  text::GetRightIDFromV10ID(model::SideInSlot(aSlot), id), 0);
    case ciEvent:
        return text::GetEventNameByV10ID(model::SideInSlot(aSlot), 1, 0, id);
    case ciFunction:
        return aItem.PublicName;
    default:
        return aItem.ObjectNameInComponent;
    }
}

ComponentItemsWindow::ComponentItemsWindow(QWidget *aParent)
    : SectionDetailsWindow(sCompItems, CompItemsSaved, QStringLiteral("Component Items"),
                           QStringLiteral("MrgCompItemsConflictsNo"), aParent)
{ }

ComponentItemsWindow::~ComponentItemsWindow() = default;

void ComponentItemsWindow::setAnswerHook(AnswerHook aHook)
{
    componentAnswerHook() = std::move(aHook);
}

bool ComponentItemsWindow::hasAnswerHook() const
{
    return bool(componentAnswerHook());
}

// Calls the hook unchecked: an empty std::function throws, so hasAnswerHook() has to be true
// first.
int ComponentItemsWindow::answerByHook()
{
    return componentAnswerHook()(*this);
}

StoredArrays ComponentItemsWindow::storedArrays(int aRow) const
{
    return StoredArraysOf(StoredComponentSection(aRow, sCompItems));
}

void ComponentItemsWindow::prepareDisplayTexts()
{
    // Without the component projects the names stay those the merge stored.
    const bool named = model::projectStore().componentDataLoaded;
    for (TMrgSide side : ComponentSides) {
        MrgLines *lines = WorkingLines(sCompItems, side);
        if (!lines)
            continue;
        // Each side may hold a different component at the row, so the slot is worked out per side:
        // component id 4 reads from slot 314.
        const int slot = kFirstComponentSlot + componentIdOf(side, m_row);
        for (TMrgCommon &line : *lines) {
            const TCompItemRec &item = *line.CompItem();
            // Headings are handled before the test of named, so categories are translated even
            // without component projects. The translation starts from Category and not from the
            // shown text, so running this again does not translate a translation.
            if (item.Header) {
                const QString category = foundation::TranslateUIText(item.Category);
                if (category != item.Category_toShow)
                    line.CompItem().edit().Category_toShow = category;
                continue;
            }
            if (!named || line.BlankLine)
                continue;
            const QString name = ComponentItemName(slot, item);
            if (name != item.ObjectNameInComponent)
                line.CompItem().edit().ObjectNameInComponent = name;
        }
    }
}

void ComponentItemsWindow::shown()
{
    fitColumns();
    merge::UpdateConflictsCounters(m_row, 0, m_section, m_screens);
}

void ComponentItemsWindow::showEvent(QShowEvent *aEvent)
{
    SectionDetailsWindow::showEvent(aEvent);
    fitColumns();
}

void ComponentItemsWindow::fitColumns()
{
    for (TMrgSide side : ComponentSides) {
        platform::VirtualTree *tree = m_panes->paneTree(side);
        tree->resizeColumnToContents(0);
        tree->resizeColumnToContents(1);
    }
}

DetailWindowOutcome OpenComponentItems(int aRow, ComponentItemsWindow &aWindow,
                                       merge::ResolutionScreens &aScreens)
{
    return OpenSectionDetails(
        sCRR, aRow, aWindow, aScreens,
        [](const TMrgCommon &aLine) { return int(aLine.Extras()->CRRID); },
        &merge::CompItemsConflictsTaken);
}

} // namespace merge_views::ui
