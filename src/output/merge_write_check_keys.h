// How the check of a merged write matches the children of an element among the versions: by an
// id attribute unique among the siblings, by the tag alone, by the first child's id, by the
// event a logic unit handles, else by content.
#pragma once

#include "output/merge_write_check_tree.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace output::write_check {

// How the children of one tag are matched among siblings.
struct KeyRule
{
    enum Kind { Attribute, FirstChildAttribute, Single, Content, HandledEvent } How = Content;
    std::string_view Name; // of the attribute: one of the names that match children
};

// The children of an element that a version may not have.
inline Siblings kidsOf(const CheckNode *aNode)
{
    return aNode ? aNode->kids() : Siblings();
}

// What a logic unit handles: its level, type and event. The writer numbers units in output
// order, so their ids cannot match them.
std::string handledEventOf(const CheckNode &aUnit, ContentIds &aIds);

// The rules of one list of children, by tag. A list has a handful of tags: a short array
// searched in turn costs less than a hash table made for every element checked.
class KeyRules
{
public:
    const KeyRule *find(std::string_view aTag) const
    {
        for (const auto &[tag, rule] : m_rules)
            if (tag == aTag)
                return &rule;
        return nullptr;
    }
    // Keeps a rule the list already has.
    void add(std::string_view aTag, const KeyRule &aRule)
    {
        if (!find(aTag))
            m_rules.emplace_back(aTag, aRule);
    }
    const std::vector<std::pair<std::string_view, KeyRule>> &all() const { return m_rules; }

private:
    std::vector<std::pair<std::string_view, KeyRule>> m_rules;
};

// The working arrays of keyRules, kept from one list to the next: the walk asks for the rules
// of every element it enters.
struct KeyScratch
{
    std::vector<const char *> Tags;
    std::vector<std::size_t> TagAt;
    std::vector<std::size_t> Starts;
    std::vector<std::size_t> Next;
    std::vector<const CheckNode *> Grouped;
    std::vector<Siblings> Kids;
    std::vector<std::string_view> Values;
};

// The rule for each tag among the children of the three inputs (the written document has no
// say in how it is matched).
KeyRules keyRules(std::initializer_list<const Siblings *> aLists, std::string_view aParentTag,
                  KeyScratch &aScratch);

// A child among its siblings: its identity (keyed, or its content), read from the child where
// it stands and compared as such. Children are matched for every element the check enters, but
// a path step is written only for a finding (labelOf).
struct Token
{
    enum Form : std::uint8_t {
        Content, // the content's id
        Attribute, // Name and Value
        FirstChildAttribute, // Name and Value, of the first child
        Single, // the tag alone
        Handler, // Event, and the rank among the units of that event when Ranked
        Rank, // the rank among the unkeyed siblings of the tag (Which)
    };
    Form How = Content;
    bool Keyed = false;
    bool Ranked = false; // Handler
    const CheckNode *Kid = nullptr;
    std::string_view Name;
    std::string_view Value;
    ContentId Id; // Content
    std::uint32_t Which = 0; // Handler and Rank: the rank
    std::string Event; // Handler
};

// Whether two children have one identity among their siblings.
bool sameToken(const Token &aOne, const Token &aOther);
std::size_t hashOf(const Token &aToken);

// The path step of a child: "Tag[name=value]", "Tag[*@name=value]", "Tag{content}", ...
std::string labelOf(const Token &aToken);

// How logic units that handle one event more than once are told apart: by their rank among
// the units of that event where every version has as many of them, else (-1) by content.
using EventRanks = std::unordered_map<std::string, bool>;

// The identity of a child among its siblings. aSeenEvents counts the units of each shared event
// met so far in the list.
Token tokenOf(const CheckNode &aKid, const KeyRules &aRules, const EventRanks &aSharedEvents,
              std::unordered_map<std::string, int> &aSeenEvents, ContentIds &aIds);

} // namespace output::write_check
