#pragma once
// The I/O devices of a task (IO elements of its Resource): printers, files, requesters.

#include <pugixml.hpp>

namespace model {

// Appends one IOFiles row for an IO element and counts the device on the current nesting
// level, from which the subtasks read after it take their IOFileCountStart.
void ReadIOFileXML(const pugi::xml_node &aIO);

} // namespace model
