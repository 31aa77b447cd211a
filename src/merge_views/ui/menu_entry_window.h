// The window in which the properties of one menu entry are merged (section sMenuProperties):
// the entry's property lines on the four sides with take buttons, the count of the conflicts,
// "Save" and "Cancel". A double click anywhere in the panes opens the entry's arguments.
//
// The values name what they refer to in the project of the side that holds the line; a Result
// line is read in the project of the side it takes.
#pragma once

#include "merge_views/ui/section_details_window.h"

#include <functional>

namespace merge_views::ui {

class ArgumentsWindow;

// The modal result of "Save".
inline constexpr int MenuPropertiesSaved = 80;

// The property name a menu property's value is read as: the entry's parameters name the program
// of a program entry ("Program") and the event of an event entry ("RaiseEvent"); every other
// property is read as itself.
QString MenuPropertyValueName(const records::TMrgMenuProperty &aProperty);

class MenuEntryWindow : public SectionDetailsWindow
{
public:
    explicit MenuEntryWindow(QWidget *aParent = nullptr);
    ~MenuEntryWindow() override;

    using AnswerHook = std::function<int(MenuEntryWindow &aWindow)>;
    static void setAnswerHook(AnswerHook aHook);

    // The window that shows the entry's arguments on a double click (not owned; none: the
    // double click does nothing).
    void setArgumentsWindow(ArgumentsWindow *aWindow) { m_arguments = aWindow; }
    // Opens the arguments of the entry shown (what a double click on the panes does); the
    // arguments window's answer, 0 without one.
    int openArguments();

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;
    void prepareDisplayTexts() override;
    StoredArrays storedArrays(int aRow) const override;
    bool hasAnswerHook() const override;
    int answerByHook() override;

private:
    ArgumentsWindow *m_arguments = nullptr;
};

// Opens the window for a row of the menus (as a double click on it does) and applies its answer
// to the row.
DetailWindowOutcome OpenMenuEntryProperties(int aRow, MenuEntryWindow &aWindow,
                                            merge::ResolutionScreens &aScreens);

} // namespace merge_views::ui
