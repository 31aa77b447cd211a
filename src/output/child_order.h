// The order of keyed children (a form's controls, a task's columns) merged three ways. The
// section lines place what was added and removed, but no line stands for a child that a branch
// only moved: without this step such a move was lost.
#pragma once

#include <pugixml.hpp>

#include <string>
#include <vector>

namespace output {

// The keys (the aKey attribute) of aParent's children named aElement, in order.
std::vector<std::string> ChildKeys(pugi::xml_node aParent, const char *aElement, const char *aKey);

// Whether aBranch holds the children it shares with aAncestor in another order.
bool ChildrenMoved(const std::vector<std::string> &aAncestor,
                   const std::vector<std::string> &aBranch);

// Reorders aOutput's children named aElement after the moves the branches made: a child that a
// branch placed elsewhere among the children it shares with the ancestor (aAncestorKeys, in the
// ancestor's order) is put after the child the branch has before it; the others keep their
// places. Nothing is reordered when both branches moved one child to two places, or when the
// children are not side by side in aOutput. True when the order changed.
bool MergeChildOrder(pugi::xml_node aOutput, const std::vector<std::string> &aAncestorKeys,
                     pugi::xml_node aSource, pugi::xml_node aTarget, const char *aElement,
                     const char *aKey);

} // namespace output
