#pragma once
// The Information element of a task: its properties (index and main data source, end
// condition, initial mode, locate and range, the task-property group, the side-window and
// window options, the form-records box, header variables) and its sort segments.

#include <pugixml.hpp>

namespace model {

// Fills the properties of the current subtask row (the program row for task number 0),
// appends the sort segments to Sort_Variables and sets the task's MainSourceContext.
void ReadTaskInformationXML(const pugi::xml_node &aInformation);

} // namespace model
