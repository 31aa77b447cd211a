#pragma once
// Whether two input elements hold the same content, remembered for the span of one merge step.
//
// Several rules of a section merge ask the same question of a row's elements: whether a branch's
// element is written as the ancestor's (the unseen-change rule, the connected-conflict rule, the
// data sources held alike). They ask it of the comparison layer's memo, which the comparisons of
// the same step fill as well (see compare/same_content.h).

#include "compare/same_content.h"

#include <pugixml.hpp>

namespace merge {

using compare::SameContentMemo;
using compare::ScopedSameContentMemo;

// As model::SameXmlContent; while a ScopedSameContentMemo is alive, from its memo.
bool SameInputContent(const pugi::xml_node &aOne, const pugi::xml_node &aOther);

} // namespace merge
