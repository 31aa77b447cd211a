#pragma once
// The three-way merge of a task's "Header" element, item by item: each attribute by its name,
// each child element by its name and its place among the children of that name. Much of a task
// header is no displayed task property ("FormType", "DotNetObjectExists", the "LastIsn" counter,
// and at the program level "External", "Offline", "RoutePath"), so what a branch changed there
// reaches the output only through this merge.
//
// The engine counts with it whether a task row has changes or conflicts in its header; the writer
// applies it to the output's task (the ancestor's element, edited in place) before the sections
// of the row are applied.

#include <pugixml.hpp>

namespace merge {

struct TaskHeaderComparison
{
    // Items that one branch changed, or that both changed alike.
    int Changes = 0;
    // Of those changes, the counters ("LastIsn"): a counter rises when something is added to
    // the task, even when it is removed again, so a risen counter alone holds no work.
    int CounterChanges = 0;
    // Items that both branches changed, each its own way.
    int Conflicts = 0;
};

// Compares the "Header" children of three task elements. A null branch task counts as the
// ancestor's (that branch changed nothing); a null ancestor gives nothing to compare. The
// modification stamp ("LastModified") is not compared: every written task gets a new one.
TaskHeaderComparison CompareTaskHeaders(pugi::xml_node aBaseTask, pugi::xml_node aSourceTask,
                                        pugi::xml_node aTargetTask);

// Merges the two branches' headers into aOutputTask's "Header", which must still hold the
// ancestor's header: what one branch changed is taken from it, what both changed alike is taken,
// and what both changed each its own way keeps the ancestor's (the engine counted it as a
// conflict, so no merge is written without a person). An added child lands after the element
// that precedes it in the branch. Counter attributes ("LastIsn") get the largest of the three.
void MergeTaskHeader(pugi::xml_node aOutputTask, pugi::xml_node aSourceTask,
                     pugi::xml_node aTargetTask);

} // namespace merge
