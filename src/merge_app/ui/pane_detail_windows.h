// The detail windows that a double click on a line of the main window's panes opens: the
// arguments of a logic or event operation (also from the arguments button "A"), the details of a
// form, of a data source, of a menu entry and of a component. Each window is shown modally; when
// the user saves it with every conflict inside it taken, the line is marked taken from the
// source branch and the section goes back into the merge store.
#pragma once

#include "merge/manual_resolution.h"
#include "records/merge_records.h"
#include "records/merge_vocabulary.h"

#include <QString>

#include <functional>
#include <memory>

namespace merge_views::ui {
class ArgumentsWindow;
class ComponentItemsWindow;
class DataSourceDetailsWindow;
class MenuEntryWindow;
} // namespace merge_views::ui

namespace merge_app::ui {

// What a double click or the arguments button did.
enum class PaneDetailOutcome {
    Nothing, // no window opens for the line (no object on any side, no arguments, no window)
    Refused, // the object cannot be merged in its window: the user was told why
    Cancelled, // the window closed without "Save": the line is as it was
    Resolved, // saved with every conflict taken: the line is marked taken from the source branch
    Open, // saved with a conflict left: the line's conflict stays open
};

// The windows and services the double clicks use; a window that is not given opens nothing.
struct PaneDetailWindows
{
    merge_views::ui::ArgumentsWindow *Arguments = nullptr;
    merge_views::ui::DataSourceDetailsWindow *DataSources = nullptr;
    merge_views::ui::MenuEntryWindow *Menus = nullptr;
    merge_views::ui::ComponentItemsWindow *Components = nullptr;
    // Opens the details of the form on a line of the forms of a task row and applies them.
    std::function<PaneDetailOutcome(int aTaskRow, int aLine)> OpenForm;
    // Tells the user why a window does not open.
    std::function<void(const QString &)> ShowMessage;
    // The screens the takes and the counters report to.
    merge::ResolutionScreens *Screens = nullptr;
};

// The windows of the double clicks, made once and kept as long as the main window lives (each a
// window of its own, owned here only); the form details window is the main window's own.
class PaneDetailWindowSet
{
public:
    PaneDetailWindowSet();
    ~PaneDetailWindowSet();

    // The windows, with the screens the takes report to and the message routine.
    PaneDetailWindows windows(merge::ResolutionScreens *aScreens,
                              std::function<void(const QString &)> aShowMessage) const;

    std::unique_ptr<merge_views::ui::ArgumentsWindow> Arguments;
    std::unique_ptr<merge_views::ui::DataSourceDetailsWindow> DataSources;
    std::unique_ptr<merge_views::ui::MenuEntryWindow> Menus;
    std::unique_ptr<merge_views::ui::ComponentItemsWindow> Components;
};

// A double click on line aLine of a pane of aSection, the task row aTaskRow shown. The panes
// of a section move their current line together, so the line is the source branch's line too.
PaneDetailOutcome OpenLineDetails(records::TSection aSection, int aTaskRow, int aLine,
                                  PaneDetailWindows &aWindows);

// The arguments button "A": the arguments of line aLine of the logic or the events.
PaneDetailOutcome OpenLineArguments(records::TSection aSection, int aTaskRow, int aLine,
                                    PaneDetailWindows &aWindows);

// True when an operation's ancestor argument lines hold a change: a line added, deleted,
// changed or in conflict, or a filler (the ancestor lacks an argument a branch has).
bool ArgumentLinesHoldChanges(const records::MrgLines &aBase);

// A click on line aLine of the logic or the events: puts the line's argument list into the
// arguments' working set and says whether the arguments button should offer it (the list holds
// a change). Any other section, or no arguments window: false, nothing prepared.
bool PrepareLineArguments(records::TSection aSection, int aTaskRow, int aLine,
                          PaneDetailWindows &aWindows);

} // namespace merge_app::ui
