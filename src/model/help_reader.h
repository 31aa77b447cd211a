// Reader of the help repository (Helps.xml): one THelp row per help screen, counted from 1
// in document order (row 0 stays empty), and one THelp_Property row per window property.
#pragma once

#include "model/loading/workspace.h"
#include <pugixml.hpp>

namespace model {

// Reads every element child of HelpScreens as one help screen into the current data. The
// help counter (loadingWorkspace().counters.Help) ends at the number of screens read + 1; the
// property counter at the number of property rows. A failure leaves the rows read so far.
void ReadHelpsXML(const pugi::xml_node &aHelpScreens);

// Appends one property row for the help screen being read.
void AddHelpProperty(const pugi::xml_node &aProperty);

} // namespace model
