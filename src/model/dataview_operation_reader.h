#pragma once
// Readers of the data-view lines (Select columns and variables, links, data-source
// declarations, references made when a unit walks the data view again) and of the flow lines
// (Remark, Update, Evaluate, Block, Verify). Each takes the element inside a LogicLine and
// appends one row to the current array of its kind, with the program, task, logic unit and
// line number of the logic reader's context. Values are kept as the source holds them:
// expression numbers, variable ids and parent references are resolved later.

#include "records/operation_records.h"

#include <QString>

#include <pugixml.hpp>

#include <vector>

namespace model {

using records::TRecompileReference;

// A data-view column or variable: numbers the variable at the current nesting level, counts
// it, takes the current link's table for a column, names the task's sort segments that sort
// by it and connects a parameter of the task's first unit to its attribute element.
void ReadSelectOperationXML(const pugi::xml_node &aSelect);

// One recompile list of a Select (INT_RCMP_INFO, INT_DSP_INFO, INT_DIT_INFO,
// INT_OLESUBFORM_INFO or INT_TABBING_ORDER_INFO) into the Select's field of the same name:
// one entry per "v" child with text, in order; entries for other children stay empty at the
// end. A "v" whose text is not an integer keeps its place with the reference 0, so that one
// bad value never stops the reading of the program file.
void ReadRecompileInfoXML(records::TOperation_Select &aSelect, const pugi::xml_node &aList);

void ReadRemarkOperationXML(const pugi::xml_node &aRemark);
void ReadUpdateOperationXML(const pugi::xml_node &aUpdate);
void ReadEvaluateOperationXML(const pugi::xml_node &aEvaluate);
// An If, Loop or Else block; If and Loop blocks stay open until their END_BLK.
void ReadBlockOperationXML(const pugi::xml_node &aBlock);
void ReadVerifyOperationXML(const pugi::xml_node &aVerify);
// A data-view link; it becomes the current link until its END_LINK.
void ReadLinkOperationXML(const pugi::xml_node &aLink);
// A DATAVIEW_SRC line: the task's data source it declares ("D" lines make no row).
void ReadDataViewSourceXML(const pugi::xml_node &aSource);
// A Select met while a unit walks the data view again: a numbered reference to it.
void AddOperationReference();

// Closes the current link at its END_LINK element and makes the task's main data source the
// current link again.
void CloseDataViewLinkXML(const pugi::xml_node &aEndLink);
// Makes the task's main data source the current link: no mode, no link row.
void RestoreMainLinkContext();

} // namespace model
