// The sides a person took, as the check of a merged write follows them down the trees.
#pragma once

#include "output/merge_write_check.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace output::write_check {

// The side a person took of one element, as the walk applies it.
struct ChoiceRule
{
    int Version = 0; // 0 ancestor, 1 source, 2 target
    std::vector<std::string> Except; // the children merged apart (Own scope); empty: all
};

// The choices by the element paths they name in each input, and every path that leads to one:
// the walk follows its paths only where a choice lies at or under them.
struct ChoiceIndex
{
    std::vector<ChoiceRule> Rules;
    std::unordered_map<std::string, std::size_t> Exact[3];
    std::unordered_set<std::string> Leading[3];

    explicit ChoiceIndex(const QList<MergeWriteChoice> &aChoices);
    bool empty() const { return Rules.empty(); }
};

// Where the walk stands as to the choices: the version a choice forces (-1: none) and, for a
// choice of an element's own content, the children it leaves to the merge; and the element's
// path in each input while a choice lies at or under it (empty otherwise).
struct Walk
{
    int Forced = -1;
    int Outer = -1; // what holds for the children a choice of own content leaves out
    const std::vector<std::string> *Except = nullptr;
    std::string Raw[3];

    // What holds for a child of this tag, before the child's own choice.
    int forcedFor(std::string_view aTag) const
    {
        if (Except && std::find(Except->begin(), Except->end(), aTag) != Except->end())
            return Outer;
        return Forced;
    }
};

// The branch of a version number (0 ancestor, 1 source, 2 target).
inline MergeWriteBranch branchOfVersion(int aVersion)
{
    return aVersion == 1 ? MergeWriteBranch::Source
        : aVersion == 2  ? MergeWriteBranch::Target
                         : MergeWriteBranch::None;
}

} // namespace output::write_check
