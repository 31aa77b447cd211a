#pragma once
// The event that triggers an event handler of a task, as text, from one side of the compare
// store: a user event of a task or of a component, an internal event, a key combination, an
// expression, a timer, an error, or an event of an object held in a variable.

#include <QString>

namespace compare_app::text {

// The name of a user event by its ISN aEvent and the reference of the task that defines it:
// 32768 names the main program (program 1, its top level) whatever program asks; another
// reference is resolved from task aTask of program aProgram. With aComponent above 0 the event
// is a component's (aComponent its ISN), named with the component's name before it.
QString GetEventOrComponentEventName(int aSide, int aProgram, int aTask, int aEvent,
                                     int aTaskReference, int aComponent);

// The event of the first handler of the task's handler range whose unit is aBreakID; the empty
// text when there is none or its kind is none of the known ones.
QString GetHandlerEventText(int aSide, int aProgram, int aTask, int aBreakID);

} // namespace compare_app::text
