#pragma once
// Readers of the logic lines that reach outside the line itself: calls of tasks and programs
// (CallTask, and Invoke lines of kinds "E", "B" and "R"), invocations of external objects and
// services (the other Invoke lines), raised events (RaiseEvent) and form input and output
// (FormIO). Calls, invokes and raised events carry an argument list, read into an array of
// its own with one row per argument.
//
// Each reader takes the line's element (the first element of a LogicLine) and the reading
// context of the logic reader: the program and task being read (counters.programs), the
// logic unit's number and kind and the line number (reading.program). Each appends rows to
// the current data and reports nothing.

#include "model/comp_data.h"

#include <pugixml.hpp>

namespace model {

// Whether an Invoke line is a call of a task or program: its OperationType is "E", "B" or
// "R". Such a line is read by ReadCallOperationXML, any other Invoke by
// ReadInvokeOperationXML.
bool InvokeIsACall(const pugi::xml_node &aInvoke);

// A CallTask element, or an Invoke element of kind "E", "B" or "R": one Operations_Call_Task
// row, with its arguments.
void ReadCallOperationXML(const pugi::xml_node &aCall);

// The Argument children of a call's Arguments element: one Operations_Call_Task_Arguments
// row each, numbered from 1, carrying the mode and the called program or task of the call
// being read (reading.program.CurrentCallContext).
void ReadCallArgumentsXML(const pugi::xml_node &aArguments);

// A RaiseEvent element: one Operations_Raise_Event row, with its arguments.
void ReadRaiseEventOperationXML(const pugi::xml_node &aRaiseEvent);

// The Argument children of a raised event's Arguments element, numbered from 1.
void ReadRaiseEventArgumentsXML(const pugi::xml_node &aArguments);

// An Invoke element of any kind but "E", "B" and "R": one Operations_Invoke row, with its
// arguments.
void ReadInvokeOperationXML(const pugi::xml_node &aInvoke);

// The Argument children of an invoke's Arguments element. For the kinds ".", "C", "L" and
// "W" the first Argument is the invoke's return value: it fills the invoke's return-value
// fields and makes no row, and the numbering starts at 1 with the next one.
void ReadInvokeArgumentsXML(const pugi::xml_node &aArguments, TOperation_Invoke &aInvoke);

// A FormIO element: an Operations_Output_Form row for OperationType "O", an
// Operations_Input_Form row for "I", no row for any other kind.
void ReadFormIOOperationXML(const pugi::xml_node &aFormIO);

} // namespace model
