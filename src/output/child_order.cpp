#include "output/child_order.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <unordered_map>
#include <unordered_set>

namespace output {

namespace {

using Keys = std::vector<std::string>;
using KeySet = std::unordered_set<std::string>;

bool isChild(pugi::xml_node aNode, const char *aElement)
{
    return aNode.type() == pugi::node_element && std::strcmp(aNode.name(), aElement) == 0;
}

Keys keptOnly(const Keys &aKeys, const KeySet &aIn)
{
    Keys out;
    for (const std::string &key : aKeys)
        if (aIn.count(key))
            out.push_back(key);
    return out;
}

// The children a branch moved: those of the branch's shared children that stand outside one
// longest run the branch keeps in the ancestor's order.
KeySet movedBy(const Keys &aAncestor, const Keys &aBranch)
{
    const KeySet inAncestor(aAncestor.begin(), aAncestor.end());
    const KeySet inBranch(aBranch.begin(), aBranch.end());
    const Keys a = keptOnly(aAncestor, inBranch);
    const Keys b = keptOnly(aBranch, inAncestor);
    KeySet kept;
    // The children both lists open with are kept: the walk below would take them first anyway.
    // Those both end with are kept too where no key stands twice in a list (then no other
    // child can match one of them). Mostly a branch moves a few children of a long list, and
    // the table below, of the product of the two lengths, is made only for the stretch between.
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head])
        kept.insert(a[head++]);
    std::size_t tail = 0;
    if (inAncestor.size() == aAncestor.size() && inBranch.size() == aBranch.size())
        while (head + tail < a.size() && head + tail < b.size()
               && a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
            kept.insert(a[a.size() - 1 - tail++]);
    const std::size_t n = a.size() - head - tail;
    const std::size_t m = b.size() - head - tail;
    const auto at = [&](const Keys &aKeys, std::size_t aIndex) -> const std::string & {
        return aKeys[head + aIndex];
    };
    // Longest common subsequence, by the usual table of suffix lengths.
    std::vector<std::vector<int>> length(n + 1, std::vector<int>(m + 1, 0));
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t j = m; j-- > 0;)
            length[i][j] = at(a, i) == at(b, j) ? length[i + 1][j + 1] + 1
                                                : std::max(length[i + 1][j], length[i][j + 1]);
    for (std::size_t i = 0, j = 0; i < n && j < m;) {
        if (at(a, i) == at(b, j)) {
            kept.insert(at(b, j));
            ++i;
            ++j;
        } else if (length[i + 1][j] >= length[i][j + 1]) {
            ++i;
        } else {
            ++j;
        }
    }
    KeySet moved;
    for (const std::string &key : b)
        if (!kept.count(key))
            moved.insert(key);
    return moved;
}

// The nearest child before aKey in aBranch that aPresent holds; empty when there is none.
std::string predecessorIn(const Keys &aBranch, const std::string &aKey,
                          const std::function<bool(const std::string &)> &aPresent)
{
    const auto at = std::find(aBranch.begin(), aBranch.end(), aKey);
    for (auto it = at; it != aBranch.begin();) {
        --it;
        if (aPresent(*it))
            return *it;
    }
    return {};
}

} // namespace

bool ChildrenMoved(const Keys &aAncestor, const Keys &aBranch)
{
    const KeySet inAncestor(aAncestor.begin(), aAncestor.end());
    const KeySet inBranch(aBranch.begin(), aBranch.end());
    return keptOnly(aAncestor, inBranch) != keptOnly(aBranch, inAncestor);
}

Keys ChildKeys(pugi::xml_node aParent, const char *aElement, const char *aKey)
{
    Keys out;
    for (pugi::xml_node n = aParent.first_child(); n; n = n.next_sibling())
        if (isChild(n, aElement))
            out.emplace_back(n.attribute(aKey).value());
    return out;
}

bool MergeChildOrder(pugi::xml_node aOutput, const Keys &aAncestorKeys, pugi::xml_node aSource,
                     pugi::xml_node aTarget, const char *aElement, const char *aKey)
{
    if (!aOutput || !aSource || !aTarget)
        return false;
    // The output's children, which must be side by side and each have a key of its own.
    std::vector<pugi::xml_node> nodes;
    std::unordered_map<std::string, pugi::xml_node> byKey;
    bool ended = false;
    for (pugi::xml_node n = aOutput.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element)
            continue;
        if (!isChild(n, aElement)) {
            ended = !nodes.empty();
            continue;
        }
        const std::string key = n.attribute(aKey).value();
        if (ended || key.empty() || !byKey.emplace(key, n).second)
            return false;
        nodes.push_back(n);
    }
    const Keys source = ChildKeys(aSource, aElement, aKey);
    const Keys target = ChildKeys(aTarget, aElement, aKey);
    const KeySet movedBySource = movedBy(aAncestorKeys, source);
    const KeySet movedByTarget = movedBy(aAncestorKeys, target);
    if (movedBySource.empty() && movedByTarget.empty())
        return false;
    const auto inOutput = [&](const std::string &aKey) { return byKey.count(aKey) > 0; };
    // One child moved by both branches to two places is left to the check.
    for (const std::string &key : movedBySource)
        if (movedByTarget.count(key)
            && predecessorIn(source, key, inOutput) != predecessorIn(target, key, inOutput))
            return false;

    Keys order;
    for (const pugi::xml_node n : nodes) {
        const std::string key = n.attribute(aKey).value();
        if (!movedBySource.count(key) && !movedByTarget.count(key))
            order.push_back(key);
    }
    KeySet placed(order.begin(), order.end());
    const auto place = [&](const Keys &aBranch, const KeySet &aMoved) {
        for (const std::string &key : aBranch) {
            if (!aMoved.count(key) || !inOutput(key) || placed.count(key))
                continue;
            // After every placed child the branch has before it, not only the nearest: where
            // the other branch moved one of those, the nearest may stand earlier now, and the
            // child would come before one that every input has before it.
            auto at = order.begin();
            for (const std::string &other : aBranch) {
                if (other == key)
                    break;
                if (!placed.count(other))
                    continue;
                at = std::max(at, std::find(order.begin(), order.end(), other) + 1);
            }
            order.insert(at, key);
            placed.insert(key);
        }
    };
    place(source, movedBySource);
    place(target, movedByTarget);

    bool changed = false;
    pugi::xml_node previous = nodes.front().previous_sibling();
    for (const std::string &key : order) {
        const pugi::xml_node n = byKey.at(key);
        const pugi::xml_node now = previous ? previous.next_sibling() : aOutput.first_child();
        if (now != n) {
            changed = true;
            if (previous)
                aOutput.insert_move_after(n, previous);
            else
                aOutput.prepend_move(n);
        }
        previous = n;
    }
    return changed;
}

} // namespace output
