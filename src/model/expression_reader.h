#pragma once
// Expressions, range fields, variable ranges and user events of a task, and the lookups
// that find loaded tasks, events and expressions while a program file is read.

#include <pugixml.hpp>

namespace model {

// One Expressions row per Expression child, numbered per task from 1.
void ReadExpressionsXML(const pugi::xml_node &aExpressions);
// One Source_Table_Range_Fields row for a FLD_RNG element.
void ReadSourceTableRangeFieldXML(const pugi::xml_node &aRangeField);
// One Range_Fields row for a VarRangeInfo element.
void ReadVarRangeInfoXML(const pugi::xml_node &aVarRange);
// One Events row for an EVNT element, with a row per parameter. An event that stands after
// the subtasks of its task is given to that task and numbered after its earlier events; its
// parameters follow it, so they carry the event's final task and number.
void ReadUserEventXML(const pugi::xml_node &aEvent);
// One EventArguments row for an EVENT_PARAMETER of the event being read.
void ReadEventParameterXML(const pugi::xml_node &aParameter);

// The Task_ID of the first current task row, up to CurrentTaskRow, read from that element;
// 0 when none (the program's own element has no task row).
int FindLoadedTaskIDByNode(const pugi::xml_node &aTask);
// The number of current events, up to and including the one being written, of that program
// and task.
int CountLoadedEvents(int aProgram, int aTask);

} // namespace model
