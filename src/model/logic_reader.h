#pragma once
// The logic of a task: a TaskLogic element holds LogicUnit elements (a header of property
// elements and the LogicLines of the unit). Each unit becomes a Break_Levels row, the event of
// a handler unit an Event_Handlers row, and each operation line a row of its kind.
//
// Numbering: the unit headers and lines take line numbers from 1, running on across the units
// of the task, each header taking one number. The data-view unit (level "R", type "M")
// numbers its own lines from 1 again, and the first unit after it starts again at 1. Lines
// that are taken back (kinds a unit does not read) give their number back.

#include <pugixml.hpp>

namespace model {

// Appends the rows of one task's logic. The task reader has set the reading context and
// zeroed the task's logic-unit, line and handler-event numbers.
void ReadTaskLogicXML(const pugi::xml_node &aTaskLogic);

// The Event element of a handler unit: one Event_Handlers row, numbered within the unit.
void ReadHandlerEventXML(const pugi::xml_node &aEvent);

} // namespace model
