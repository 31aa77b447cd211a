#pragma once
// The forms of a task (TaskForms elements) and their controls: one Displays row per FormEntry
// with a Display_Properties row per form property, one Display_Items row per Control with
// Display_Item_Properties rows for the control properties that have no field of their own,
// event triggers, form tags, tree-control nodes and the small lists a form or control carries
// (custom properties, custom validators, context variables, subform arguments). The numbering
// (form, control, control property) is the program reader's per-task numbering.

#include "records/form_records.h"

#include <pugixml.hpp>

#include <vector>

namespace model {

// Reads one TaskForms element of the task being read. Its FormEntry children share one form
// number.
void ReadTaskFormsXML(const pugi::xml_node &aTaskForms);

// Fills a field of the control being read, or appends Display_Item_Properties rows (one, or one
// per Generic entry of ObjectProperties).
void AddControlPropertyXML(const pugi::xml_node &aProperty);

// Appends a Display_Item_Triggers row for the RaiseEvent property of the control being read.
void ReadEventSpecXML(const pugi::xml_node &aRaiseEvent);

// Appends a Tags_Table row per child of a form's TagsTable property.
void ReadMergeParamsXML(const pugi::xml_node &aTagsTable);

// Writes the hyperlink of the form's _Hyperlink property into the current task or program row.
void ReadHyperlinkXML(const pugi::xml_node &aHyperlink);

// Each empties the target list and fills it from the property element (or, for the subform
// arguments, from the inner Arguments list element).
void ReadCustomPropertiesXML(std::vector<records::TCustomProperty> &aList,
                             const pugi::xml_node &aProperty);
void ReadCustomValidatorsXML(std::vector<records::TCustomValidator> &aList,
                             const pugi::xml_node &aProperty);
void ReadContextVariablesXML(std::vector<records::TContextVariable> &aList,
                             const pugi::xml_node &aProperty);
void ReadSubformArgumentsXML(const pugi::xml_node &aArguments,
                             std::vector<records::TArgument> &aList);

} // namespace model
