/*
 * Compares and merges the Header element of a task three ways, item by item, where an item is an
 * attribute or a direct child element. Both entry points turn the headers into keyed texts and put
 * each key through the same decision: one counts the outcomes, the other edits the output's header
 * in place. Texts are copied before any edit, so decisions stay independent of changes already
 * written. Items in conflict keep the ancestor's form, and counters bypass the decision when
 * written.
 */
#include "merge/task_header_merge.h"

#include "records/xml_node_ref.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace merge {

namespace {

// An item of a header: an attribute ("@" and its name) or a child element (its name and its
// place among the header's children of that name).
using HeaderItemKey = std::pair<std::string, int>;

// Attributes that count what the task has handed out: the merge keeps the largest.
bool isCounter(const std::string &aAttribute)
{
    return aAttribute == "LastIsn";
}

// Stamped anew on every written task; nothing to merge.
bool isIgnored(const char *aChild)
{
    return std::strcmp(aChild, "LastModified") == 0;
}

// Serialises the whole subtree, so a child is merged as one unit: a difference at any depth, even
// in attribute order, makes it changed. Raw format adds no indentation of its own.
std::string textOf(pugi::xml_node aNode)
{
    std::ostringstream out;
    aNode.print(out, "", pugi::format_raw);
    return out.str();
}

struct HeaderItems
{
    std::map<HeaderItemKey, std::string> texts;
    // Handles into the parsed document, not copies; they are usable only while that document and
    // the node exist.
    std::map<HeaderItemKey, pugi::xml_node> children;
    // Child keys in document order.
    std::vector<HeaderItemKey> order;
};

HeaderItemKey attributeKey(const char *aName)
{
    return { std::string("@") + aName, 0 };
}

HeaderItems itemsOf(pugi::xml_node aHeader)
{
    HeaderItems items;
    for (pugi::xml_attribute a = aHeader.first_attribute(); a; a = a.next_attribute())
        items.texts[attributeKey(a.name())] = a.value();
    std::map<std::string, int> seen;
    for (pugi::xml_node c = aHeader.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element || isIgnored(c.name()))
            continue;
        // The number is the place among children of the same name, from 0. If a branch drops the
        // first of A=1, A=2, its remaining A=2 gets place 0, which reads as place 0 changed to 2
        // and place 1 removed; applying both still leaves one A=2.
        const HeaderItemKey key { c.name(), seen[c.name()]++ };
        items.texts[key] = textOf(c);
        items.children[key] = c;
        items.order.push_back(key);
    }
    return items;
}

std::optional<std::string> textAt(const HeaderItems &aItems, const HeaderItemKey &aKey)
{
    const auto found = aItems.texts.find(aKey);
    return found == aItems.texts.end() ? std::nullopt : std::optional<std::string>(found->second);
}

enum class Take { Ancestor, Source, Target, Conflict };

// An absent item is nullopt, which differs from an empty text, so additions and removals need no
// case of their own. Base 5, source 7, target 5 gives Source; a removal against a change gives
// Conflict; the same change on both sides gives Source, so it is taken once.
Take decide(const std::optional<std::string> &aBase, const std::optional<std::string> &aSource,
            const std::optional<std::string> &aTarget)
{
    const bool source = aSource != aBase;
    const bool target = aTarget != aBase;
    if (!source && !target)
        return Take::Ancestor;
    if (source && !target)
        return Take::Source;
    if (!source && target)
        return Take::Target;
    return aSource == aTarget ? Take::Source : Take::Conflict;
}

bool isCounterKey(const HeaderItemKey &aKey)
{
    return aKey.first.size() > 1 && aKey.first[0] == '@' && isCounter(aKey.first.substr(1));
}

// The three headers' items; a branch without a task stands for the ancestor's header.
struct ThreeHeaders
{
    HeaderItems base;
    HeaderItems source;
    HeaderItems target;
    std::set<HeaderItemKey> keys;
};

ThreeHeaders threeHeaders(pugi::xml_node aBaseHeader, pugi::xml_node aSourceTask,
                          pugi::xml_node aTargetTask)
{
    ThreeHeaders h;
    h.base = itemsOf(aBaseHeader);
    // With the ancestor's items copied in, a branch without a task differs nowhere, so its absence
    // is not read as removing every item.
    h.source = aSourceTask ? itemsOf(aSourceTask.child("Header")) : h.base;
    h.target = aTargetTask ? itemsOf(aTargetTask.child("Header")) : h.base;
    for (const HeaderItems *items : { &h.base, &h.source, &h.target })
        for (const auto &item : items->texts)
            h.keys.insert(item.first);
    return h;
}

// Absent, non-numeric and out-of-range texts all count as 0; std::stoll throws for the last two.
long long numberOr0(const std::optional<std::string> &aText)
{
    if (!aText)
        return 0;
    try {
        return std::stoll(*aText);
    } catch (...) {
        return 0;
    }
}

// Where a child added by a branch goes: after the output's element for the nearest earlier
// child of the branch's header that the output has, else before the one for the nearest later
// child, else last.
void insertAdded(pugi::xml_node aHeader, const HeaderItems &aBranch, const HeaderItemKey &aKey,
                 std::map<HeaderItemKey, pugi::xml_node> &aOutput)
{
    const pugi::xml_node added = aBranch.children.at(aKey);
    const auto at = std::find(aBranch.order.begin(), aBranch.order.end(), aKey);
    const auto inOutput = [&aOutput](const HeaderItemKey &aOther) {
        const auto found = aOutput.find(aOther);
        return found == aOutput.end() ? pugi::xml_node() : found->second;
    };
    for (auto it = at; it != aBranch.order.begin();) {
        if (const pugi::xml_node before = inOutput(*--it)) {
            // Recording the new node lets the next added child find it. If a branch has X, N1, N2
            // and the output only X, N1 goes after X and N2 after N1, keeping the branch's order.
            aOutput[aKey] = aHeader.insert_copy_after(added, before);
            return;
        }
    }
    for (auto it = at; it != aBranch.order.end() && ++it != aBranch.order.end();) {
        if (const pugi::xml_node after = inOutput(*it)) {
            aOutput[aKey] = aHeader.insert_copy_before(added, after);
            return;
        }
    }
    aOutput[aKey] = aHeader.append_copy(added);
}

} // namespace

TaskHeaderComparison CompareTaskHeaders(pugi::xml_node aBaseTask, pugi::xml_node aSourceTask,
                                        pugi::xml_node aTargetTask)
{
    TaskHeaderComparison result;
    if (!aBaseTask)
        return result;
    const ThreeHeaders h = threeHeaders(aBaseTask.child("Header"), aSourceTask, aTargetTask);
    for (const HeaderItemKey &key : h.keys) {
        const Take take = decide(textAt(h.base, key), textAt(h.source, key), textAt(h.target, key));
        if (take == Take::Ancestor)
            continue;
        // A counter both branches moved differently is a change, not a conflict, because the merge
        // can settle it by taking the largest. Counters are therefore included in Changes as well
        // as in CounterChanges.
        if (take == Take::Conflict && !isCounterKey(key))
            ++result.Conflicts;
        else
            ++result.Changes;
        if (isCounterKey(key))
            ++result.CounterChanges;
    }
    return result;
}

// On entry the output's Header must still be the ancestor's, since it is read as the base of the
// decision.
void MergeTaskHeader(pugi::xml_node aOutputTask, pugi::xml_node aSourceTask,
                     pugi::xml_node aTargetTask)
{
    pugi::xml_node header = aOutputTask.child("Header");
    if (!header)
        return;
    const ThreeHeaders h = threeHeaders(header, aSourceTask, aTargetTask);
    std::map<HeaderItemKey, pugi::xml_node> output = h.base.children;
    // Children a branch added, by the branch and its document order, placed once the others
    // are in.
    std::vector<std::pair<const HeaderItems *, HeaderItemKey>> added;
    for (const HeaderItemKey &key : h.keys) {
        const std::optional<std::string> base = textAt(h.base, key);
        const std::optional<std::string> source = textAt(h.source, key);
        const std::optional<std::string> target = textAt(h.target, key);
        if (isCounterKey(key)) {
            // Ancestor 10, source 14 and target 12 give 14. A branch that removed the counter
            // contributes 0, so the ancestor's value stands.
            const long long largest
                = std::max({ numberOr0(base), numberOr0(source), numberOr0(target) });
            if (largest != numberOr0(base)) {
                const std::string name = key.first.substr(1);
                pugi::xml_attribute a = header.attribute(name.c_str());
                if (!a)
                    a = header.append_attribute(name.c_str());
                a.set_value(std::to_string(largest).c_str());
            }
            continue;
        }
        const Take take = decide(base, source, target);
        if (take == Take::Ancestor || take == Take::Conflict)
            continue;
        const HeaderItems &branch = take == Take::Source ? h.source : h.target;
        const std::optional<std::string> &wanted = take == Take::Source ? source : target;
        if (key.first[0] == '@') {
            const std::string name = key.first.substr(1);
            if (!wanted) {
                header.remove_attribute(name.c_str());
            } else {
                pugi::xml_attribute a = header.attribute(name.c_str());
                // A new attribute goes where the branch writes it, before the first of its
                // later attributes the output has: appended, it made the header's line differ
                // from the branch's line that says the same.
                const pugi::xml_node branchHeader
                    = (take == Take::Source ? aSourceTask : aTargetTask).child("Header");
                // Runs only when the output lacks the attribute, and stops at the first later one
                // it has.
                for (pugi::xml_attribute later = branchHeader.attribute(name.c_str());
                     !a && later && (later = later.next_attribute());)
                    if (const pugi::xml_attribute before = header.attribute(later.name()))
                        a = header.insert_attribute_before(name.c_str(), before);
                if (!a)
                    a = header.append_attribute(name.c_str());
                a.set_value(wanted->c_str());
            }
            continue;
        }
        const pugi::xml_node old = base ? h.base.children.at(key) : pugi::xml_node();
        if (!wanted) {
            records::RemoveXmlNode(old);
            output.erase(key);
        } else if (old) {
            // The copy goes in before the old node is removed, because the old node marks the
            // position. The map must then point to the copy, as insertAdded uses its entries as
            // anchors.
            output[key] = header.insert_copy_before(branch.children.at(key), old);
            records::RemoveXmlNode(old);
        } else {
            added.emplace_back(&branch, key);
        }
    }
    for (const HeaderItems *branch : { &h.source, &h.target }) {
        for (const HeaderItemKey &key : branch->order) {
            // The set of keys is sorted by name, so walking the branch's own order here restores
            // document order among its additions.
            const auto it = std::find(added.begin(), added.end(), std::make_pair(branch, key));
            if (it == added.end())
                continue;
            insertAdded(header, *branch, key, output);
        }
    }
}

} // namespace merge
