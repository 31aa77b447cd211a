/*
 * Opens the modal window that fits a line's section and turns each window's own result into one
 * common outcome. A double click is sent on by section, and for logic and events it ends in the
 * same routine as the arguments button, only with a stricter test. That routine has the line's
 * arguments loaded into the shared sArguments working set and reads them back from there to decide
 * whether a window is worth opening. The public functions that open or prepare a window catch
 * every exception, so a fault ends as "nothing" or false.
 */
#include "merge_app/ui/pane_detail_windows.h"

#include "merge/merge_counts.h"
#include "merge/merge_store.h"
#include "merge_views/ui/arguments_window.h"
#include "merge_views/ui/component_items_window.h"
#include "merge_views/ui/data_source_details_window.h"
#include "merge_views/ui/menu_entry_window.h"

namespace merge_app::ui {

using namespace records;
using merge_views::ui::DataSourceDetailsOutcome;
using merge_views::ui::DetailWindowOutcome;

namespace {

// A value without a case of its own becomes Nothing, so a result added to the window's enumeration
// reads as "no window opened" until it gets a case here.
PaneDetailOutcome outcomeOf(DetailWindowOutcome aOutcome)
{
    switch (aOutcome) {
    case DetailWindowOutcome::Cancelled:
        return PaneDetailOutcome::Cancelled;
    case DetailWindowOutcome::Resolved:
        return PaneDetailOutcome::Resolved;
    case DetailWindowOutcome::Open:
        return PaneDetailOutcome::Open;
    default:
        return PaneDetailOutcome::Nothing;
    }
}

// Only data sources can yield Refused, which stands for an XML data source.
PaneDetailOutcome outcomeOf(DataSourceDetailsOutcome aOutcome)
{
    switch (aOutcome) {
    case DataSourceDetailsOutcome::XmlDataSource:
        return PaneDetailOutcome::Refused;
    case DataSourceDetailsOutcome::Cancelled:
        return PaneDetailOutcome::Cancelled;
    case DataSourceDetailsOutcome::Resolved:
        return PaneDetailOutcome::Resolved;
    case DataSourceDetailsOutcome::Open:
        return PaneDetailOutcome::Open;
    default:
        return PaneDetailOutcome::Nothing;
    }
}

// Saving the arguments of an event marks the event line taken from the source branch; a logic
// line stays as it is.
void markEventTaken(int aTaskRow, int aLine, merge::ResolutionScreens &aScreens)
{
    merge::SectionArrays *events = merge::WorkingSet(sEvents);
    if (!events)
        return;
    // The line is checked against Pointers and Result separately, as nothing here ensures that the
    // two have the same length.
    if (aLine >= 0 && aLine < int(events->Pointers.size()))
        events->Pointers[std::size_t(aLine)].TakeLine = tlLeft;
    if (aLine >= 0 && aLine < int(events->Result.size())) {
        TMrgCommon &result = events->Result[std::size_t(aLine)];
        result.ChangeSide = csLeft;
        result.TakeLine = tlLeft;
    }
    // The marks above change only the working set. The ancestor line's take and the result lines
    // are handed on next, and the counters are updated last, when all marks are in place.
    merge::SetBaseLineTakeLine(sEvents, aTaskRow, 0, events->Base, tlLeft, aLine);
    merge::SetMrgSectionResult(sEvents, aTaskRow, 0, events->Result);
    merge::UpdateConflictsCounters(aTaskRow, 0, sEvents, aScreens);
}

PaneDetailOutcome openArguments(TSection aSection, int aTaskRow, int aLine,
                                PaneDetailWindows &aWindows, bool aFromDoubleClick)
{
    if ((aSection != sLogic && aSection != sEvents) || aLine < 0 || !aWindows.Arguments)
        return PaneDetailOutcome::Nothing;
    // What the click on the line prepared: the line's argument list in the working set.
    merge_views::ui::ShowArgumentDetails(aSection, aTaskRow, aLine, *aWindows.Arguments);
    const merge::SectionArrays *arguments = merge::WorkingSet(sArguments);
    // A double click opens the arguments only where the source branch's line has some.
    if (aFromDoubleClick && arguments->Left.empty())
        return PaneDetailOutcome::Nothing;
    // The arguments button needs arguments on just one side. With Left empty and two lines in
    // Right, the button opens the window while a double click has already returned above.
    if (arguments->Left.empty() && arguments->Right.empty() && arguments->Base.empty())
        return PaneDetailOutcome::Nothing;
    aWindows.Arguments->setResolutionScreens(aWindows.Screens);
    // Any way of closing other than saving counts as cancelled.
    if (aWindows.Arguments->exec() != merge_views::ui::ArgumentsSaved)
        return PaneDetailOutcome::Cancelled;
    // Saved, but with a conflict left: the event line must not be marked taken, so this returns
    // before the marking.
    if (!merge::ArgumentsConflictsTaken())
        return PaneDetailOutcome::Open;
    if (aSection == sEvents) {
        // markEventTaken() needs a reference, so a local headless object serves when the caller
        // gave no screens.
        merge::HeadlessResolutionScreens headless;
        markEventTaken(aTaskRow, aLine, aWindows.Screens ? *aWindows.Screens : headless);
    }
    return PaneDetailOutcome::Resolved;
}

PaneDetailOutcome openLineDetails(TSection aSection, int aTaskRow, int aLine,
                                  PaneDetailWindows &aWindows)
{
    if (aLine < 0)
        return PaneDetailOutcome::Nothing;
    // Declared in this scope so that it outlives the window calls below, which may work on it
    // through the reference.
    merge::HeadlessResolutionScreens headless;
    merge::ResolutionScreens &screens = aWindows.Screens ? *aWindows.Screens : headless;
    switch (aSection) {
    case sLogic:
    case sEvents:
        // The true selects the double-click rule: no window unless Left holds arguments.
        return openArguments(aSection, aTaskRow, aLine, aWindows, true);
    case sForms:
        return aWindows.OpenForm ? aWindows.OpenForm(aTaskRow, aLine) : PaneDetailOutcome::Nothing;
    case sDataSources:
        if (!aWindows.DataSources)
            return PaneDetailOutcome::Nothing;
        return outcomeOf(merge_views::ui::OpenDataSourceDetails(aLine, *aWindows.DataSources,
                                                                screens, aWindows.ShowMessage));
    case sMenus:
        if (!aWindows.Menus)
            return PaneDetailOutcome::Nothing;
        // Set at each opening, because the caller's struct may name another arguments window than
        // the one given to the menu window earlier, or none.
        aWindows.Menus->setArgumentsWindow(aWindows.Arguments);
        return outcomeOf(merge_views::ui::OpenMenuEntryProperties(aLine, *aWindows.Menus, screens));
    case sCRR:
        if (!aWindows.Components)
            return PaneDetailOutcome::Nothing;
        return outcomeOf(merge_views::ui::OpenComponentItems(aLine, *aWindows.Components, screens));
    default:
        return PaneDetailOutcome::Nothing;
    }
}

} // namespace

PaneDetailWindowSet::PaneDetailWindowSet()
    : Arguments(std::make_unique<merge_views::ui::ArgumentsWindow>())
    , DataSources(std::make_unique<merge_views::ui::DataSourceDetailsWindow>())
    , Menus(std::make_unique<merge_views::ui::MenuEntryWindow>())
    , Components(std::make_unique<merge_views::ui::ComponentItemsWindow>())
{
    // A double click in the menu-entry window opens the entry's arguments.
    Menus->setArgumentsWindow(Arguments.get());
}

// Defined here, where the window types are complete; the header only declares them, and unique_ptr
// cannot delete an incomplete type. Members go in reverse order of declaration, so the menu window
// is destroyed before the arguments window it points to.
PaneDetailWindowSet::~PaneDetailWindowSet() = default;

// The returned struct holds bare pointers and must not be used after this set is gone. OpenForm
// stays unset: until the caller assigns it, a double click on a form gives Nothing.
PaneDetailWindows
PaneDetailWindowSet::windows(merge::ResolutionScreens *aScreens,
                             std::function<void(const QString &)> aShowMessage) const
{
    PaneDetailWindows w;
    w.Arguments = Arguments.get();
    w.DataSources = DataSources.get();
    w.Menus = Menus.get();
    w.Components = Components.get();
    w.Screens = aScreens;
    w.ShowMessage = std::move(aShowMessage);
    return w;
}

PaneDetailOutcome OpenLineDetails(TSection aSection, int aTaskRow, int aLine,
                                  PaneDetailWindows &aWindows)
{
    // A fault in a window's work ends that work; the line stays as the window left it.
    try {
        return openLineDetails(aSection, aTaskRow, aLine, aWindows);
    } catch (...) {
        return PaneDetailOutcome::Nothing;
    }
}

PaneDetailOutcome OpenLineArguments(TSection aSection, int aTaskRow, int aLine,
                                    PaneDetailWindows &aWindows)
{
    try {
        return openArguments(aSection, aTaskRow, aLine, aWindows, false);
    } catch (...) {
        return PaneDetailOutcome::Nothing;
    }
}

// One matching line is enough, and an empty list gives false. The modes are compared whole and
// case-sensitively: lines with the modes "", "" and "D" give true at the third.
bool ArgumentLinesHoldChanges(const MrgLines &aBase)
{
    for (const TMrgCommon &line : aBase) {
        if (line.BlankLine)
            return true;
        const QString &mode = line.vMode;
        if (mode == QLatin1String("C") || mode == QLatin1String("CC") || mode == QLatin1String("A")
            || mode == QLatin1String("D"))
            return true;
    }
    return false;
}

// Has the same conditions as opening the arguments, but shows no window. Opening loads the list
// again itself and so does not depend on this call.
bool PrepareLineArguments(TSection aSection, int aTaskRow, int aLine, PaneDetailWindows &aWindows)
{
    if ((aSection != sLogic && aSection != sEvents) || aLine < 0 || !aWindows.Arguments)
        return false;
    try {
        merge_views::ui::ShowArgumentDetails(aSection, aTaskRow, aLine, *aWindows.Arguments);
        const merge::SectionArrays *arguments = merge::WorkingSet(sArguments);
        return arguments && ArgumentLinesHoldChanges(arguments->Base);
    } catch (...) {
        // A failed preparation counts as no change, so the button is not offered.
        return false;
    }
}

} // namespace merge_app::ui
