// Lists of a task that derive from its logic, rebuilt in the output after the task's taken
// lines were applied: the variable ranges ("VarRangeInfo"), the variable columns of
// "Resource"/"Columns", and the parameter attributes under "Header"/"ReturnValue". The writer
// runs them in this order: RebuildVarRangeInfo, RemoveUnusedColumns, RebuildTaskParameters.
#pragma once

#include <pugixml.hpp>

#include <functional>
#include <stdexcept>
#include <string>

namespace output {

// An error that ends the write of the merged output without saving.
class WriteError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Deletes every "VarRangeInfo" child of the task.
void DeleteVarRangeInfo(pugi::xml_node aTask);
// Rewrites the task's "VarRangeInfo" children from the "Range" of each variable definition, in
// logic order and numbered from 1, before the task's first subtask.
void RebuildVarRangeInfo(pugi::xml_node aTask);
// What the task's derived lists are made from, as a text to compare: for the variable ranges,
// every Select of its logic with its field id and its ranges' MIN and MAX; for the parameters,
// every Select of its record-main units with its field id and its IsParameter values.
std::string VarRangeBasisOf(pugi::xml_node aTask);
std::string ParameterBasisOf(pugi::xml_node aTask);
// Deletes the "Column" elements (id above 0) that no virtual Select of the first "TaskLogic"
// refers to, by the column's id or by its place in the list. Throws WriteError("TaskLogic not
// found!") for a task with "Resource" but no "TaskLogic"; a task without "Resource" is left alone.
// A column that both branches' tasks (aSourceTask, aTargetTask; where given) still hold stays:
// neither branch removed it, and what all inputs share is not the merge's to drop (a branch that
// made a virtual selection a real one may keep the variable).
void RemoveUnusedColumns(pugi::xml_node aTask, pugi::xml_node aSourceTask = {},
                         pugi::xml_node aTargetTask = {});

// The number of "Attr" children of "Header"/"ReturnValue"/"ParametersAttributes"; 0 when
// that path is missing.
int CountParameterAttributes(pugi::xml_node aTask);
// Deletes the first aCount "Attr" children of that element (all when there are fewer).
void DeleteFirstParameterAttributes(pugi::xml_node aTask, int aCount);

// The parameter-attributes element of the parameter with that field id, in any loaded side's
// document; a null node when none is known.
using ParameterAttrLookup = std::function<pugi::xml_node(int aFieldId)>;

// The "Attr" element connected to the parameter with that field id in the loaded task: of the
// source branch (slot 300), else of the ancestor (slot 302), else of the target branch (slot
// 301). A select that names the parameter without a connected element does not end the
// search. Null when no side knows it.
pugi::xml_node FindConnectedParameterAttrNode(int aProgramId, int aSourceTaskId, int aTargetTaskId,
                                              int aAncestorTaskId, int aFieldId);

// Rebuilds "Header"/"ReturnValue"/"ParametersAttributes" from the parameters (IsParameter
// "Y") of the task's record-main logic units, copying each one's attribute element found by
// aLookup into the output, and sets "TSK_PARAMS" to the number of elements written. With none
// written the old elements go and so does "TSK_PARAMS", as in a task without parameters.
void RebuildTaskParameters(pugi::xml_node aTask, const ParameterAttrLookup &aLookup);
// The same with the loaded sides of the merge as the lookup.
void RebuildTaskParameters(pugi::xml_node aTask, int aProgramId, int aSourceTaskId,
                           int aTargetTaskId, int aAncestorTaskId);

} // namespace output
