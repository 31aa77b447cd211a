#include "output/merge_write_check_keys.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace output::write_check {

namespace {

// The attributes that match children, in the order they are tried.
constexpr const char *kKeyAttributes[]
    = { "ISN_2", "id", "ISN", "FlowIsn", "key", "name", "Index" };

bool hasKeyAttribute(const CheckNode &aNode)
{
    for (const char *name : kKeyAttributes)
        if (aNode.value(name))
            return true;
    return false;
}

std::string hexOf(std::uint64_t aValue)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (int shift = 60; shift >= 32; shift -= 4)
        text += digits[(aValue >> shift) & 0xf];
    return text;
}

// The children of each list of one tag, in their order.
using TagKids = std::vector<Siblings>;

// Whether every version holds at most one task here, and those it holds are one task (one
// ISN_2): then a task is matched by its tag, as any lone element is.
template<typename IsnOf> bool loneTasksAlike(const TagKids &aTasks, const IsnOf &aIsnOf)
{
    std::optional<std::string_view> shared;
    for (const Siblings &list : aTasks) {
        int tasks = 0;
        for (const CheckNode *kid : list) {
            if (++tasks > 1)
                return false;
            const std::optional<std::string_view> isn = aIsnOf(*kid);
            if (shared && isn != shared)
                return false;
            shared = isn;
        }
    }
    return true;
}

} // namespace

// What a logic unit handles: its level, type and event. The writer numbers units in output
// order, so their ids cannot match them.
std::string handledEventOf(const CheckNode &aUnit, ContentIds &aIds)
{
    std::string event;
    for (const CheckNode *kid : aUnit.kids())
        if (kid->tag() == "Level" || kid->tag() == "Type" || kid->tag() == "Event") {
            const ContentId id = aIds.of(*kid);
            event += std::to_string(id.Hash);
            if (id.Which != 0)
                event += '#' + std::to_string(id.Which);
            event += '/';
        }
    return event;
}

// The rule for each tag among the children of the three inputs (the written document has no
// say in how it is matched).
KeyRules keyRules(std::initializer_list<const Siblings *> aLists, std::string_view aParentTag,
                  KeyScratch &aScratch)
{
    KeyRules rules;
    // The children of every list by tag, gathered once in one array: each rule tried below
    // reads one tag's children only. Tags are the forest's own copies, so a tag is told by its
    // pointer.
    const std::size_t lists = aLists.size();
    std::vector<const char *> &tags = aScratch.Tags;
    std::vector<std::size_t> &tagAt = aScratch.TagAt; // of every child, the lists in turn
    tags.clear();
    tagAt.clear();
    for (const Siblings *list : aLists) {
        for (const CheckNode *kid : *list) {
            const auto found = std::find(tags.begin(), tags.end(), kid->TagText);
            tagAt.push_back(std::size_t(found - tags.begin()));
            if (found == tags.end())
                tags.push_back(kid->TagText);
        }
    }
    // Where the children of a tag in a list start: group tag * lists + list.
    std::vector<std::size_t> &starts = aScratch.Starts;
    starts.assign(tags.size() * lists + 1, 0);
    std::size_t k = 0;
    for (std::size_t l = 0; l < lists; ++l)
        for (std::size_t i = 0; i < aLists.begin()[l]->size(); ++i)
            ++starts[tagAt[k++] * lists + l + 1];
    for (std::size_t g = 1; g < starts.size(); ++g)
        starts[g] += starts[g - 1];
    std::vector<const CheckNode *> &grouped = aScratch.Grouped;
    grouped.resize(k);
    std::vector<std::size_t> &next = aScratch.Next;
    next.assign(starts.begin(), starts.end() - 1);
    k = 0;
    for (std::size_t l = 0; l < lists; ++l)
        for (const CheckNode *kid : *aLists.begin()[l])
            grouped[next[tagAt[k++] * lists + l]++] = kid;
    TagKids &kids = aScratch.Kids;
    kids.assign(lists, Siblings());

    std::vector<std::string_view> &values = aScratch.Values;
    for (std::size_t at = 0; at < tags.size(); ++at) {
        const std::string_view tag(tags[at]);
        for (std::size_t l = 0; l < lists; ++l) {
            const std::size_t group = at * lists + l;
            kids[l] = Siblings(grouped.data() + starts[group], starts[group + 1] - starts[group]);
        }
        KeyRule rule;
        if (tag == "LogicUnit" && aParentTag == "TaskLogic") {
            rule.How = KeyRule::HandledEvent;
            rules.add(tag, rule);
            continue;
        }
        // Tried for every tag with up to seven names: one sorted list, no set per try.
        const auto uniqueIn = [&](auto aValueOf) {
            for (const Siblings &list : kids) {
                values.clear();
                for (const CheckNode *kid : list) {
                    const std::optional<std::string_view> value = aValueOf(*kid);
                    if (!value)
                        return false;
                    values.push_back(*value);
                }
                std::sort(values.begin(), values.end());
                if (std::adjacent_find(values.begin(), values.end()) != values.end())
                    return false;
            }
            return true;
        };
        bool chosen = false;
        // A task is its header's ISN_2 even where each version holds one task under the parent:
        // two branches that each add a subtask to a parent that had none add two tasks, not two
        // versions of one.
        const auto isnOf = [](const CheckNode &aKid) -> std::optional<std::string_view> {
            const CheckNode *header = aKid.KidCount == 0 ? nullptr : aKid.kids().front();
            if (!header || header->tag() != "Header")
                return std::nullopt;
            return header->value("ISN_2");
        };
        if (tag == "Task" && uniqueIn(isnOf) && !loneTasksAlike(kids, isnOf)) {
            rule = { KeyRule::FirstChildAttribute, "ISN_2" };
            chosen = true;
        }
        for (const char *name : kKeyAttributes) {
            if (chosen)
                break;
            if (uniqueIn([&](const CheckNode &aKid) { return aKid.value(name); })) {
                rule = { KeyRule::Attribute, name };
                chosen = true;
                break;
            }
        }
        if (!chosen && std::all_of(kids.begin(), kids.end(), [](const Siblings &aList) {
                return aList.size() <= 1;
            })) {
            rule.How = KeyRule::Single;
            chosen = true;
        }
        // Asked only of a tag no rule above matched: most lists are keyed by an attribute.
        const auto noneKeyed = [&] {
            return std::none_of(kids.begin(), kids.end(), [](const Siblings &aList) {
                return std::any_of(aList.begin(), aList.end(),
                                   [](const CheckNode *aKid) { return hasKeyAttribute(*aKid); });
            });
        };
        if (!chosen && noneKeyed()) {
            for (const char *name : kKeyAttributes) {
                if (uniqueIn([&](const CheckNode &aKid) {
                        return aKid.KidCount == 0 ? std::nullopt : aKid.kids().front()->value(name);
                    })) {
                    rule = { KeyRule::FirstChildAttribute, name };
                    chosen = true;
                    break;
                }
            }
        }
        rules.add(tag, rule);
    }
    return rules;
}

Token tokenOf(const CheckNode &aKid, const KeyRules &aRules, const EventRanks &aSharedEvents,
              std::unordered_map<std::string, int> &aSeenEvents, ContentIds &aIds)
{
    const KeyRule *found = aRules.find(aKid.tag());
    const KeyRule rule = found ? *found : KeyRule();
    Token token;
    token.Kid = &aKid;
    const auto content = [&] {
        token.How = Token::Content;
        token.Keyed = false;
        token.Id = aIds.of(aKid);
        return token;
    };
    switch (rule.How) {
    case KeyRule::Attribute:
        if (const std::optional<std::string_view> value = aKid.value(rule.Name)) {
            token.How = Token::Attribute;
            token.Keyed = true;
            token.Name = rule.Name;
            token.Value = *value;
            return token;
        }
        return content();
    case KeyRule::FirstChildAttribute:
        if (aKid.KidCount != 0)
            if (const std::optional<std::string_view> value
                = aKid.kids().front()->value(rule.Name)) {
                token.How = Token::FirstChildAttribute;
                token.Keyed = true;
                token.Name = rule.Name;
                token.Value = *value;
                return token;
            }
        return content();
    case KeyRule::Single:
        token.How = Token::Single;
        token.Keyed = true;
        return token;
    case KeyRule::HandledEvent: {
        std::string event = handledEventOf(aKid, aIds);
        const auto shared = aSharedEvents.find(event);
        if (shared != aSharedEvents.end() && !shared->second)
            return content();
        token.How = Token::Handler;
        token.Keyed = true;
        if (shared != aSharedEvents.end()) {
            token.Ranked = true;
            token.Which = static_cast<std::uint32_t>(aSeenEvents[event]++);
        }
        token.Event = std::move(event);
        return token;
    }
    case KeyRule::Content:
        break;
    }
    return content();
}

bool sameToken(const Token &aOne, const Token &aOther)
{
    // Tags are the forest's own copies: the same tag is the same pointer.
    if (aOne.How != aOther.How || aOne.Kid->TagText != aOther.Kid->TagText)
        return false;
    switch (aOne.How) {
    case Token::Content:
        return aOne.Id.Hash == aOther.Id.Hash && aOne.Id.Which == aOther.Id.Which;
    case Token::Attribute:
    case Token::FirstChildAttribute:
        return aOne.Name == aOther.Name && sameText(aOne.Value, aOther.Value);
    case Token::Single:
        return true;
    case Token::Handler:
        return aOne.Ranked == aOther.Ranked && aOne.Which == aOther.Which
            && aOne.Event == aOther.Event;
    case Token::Rank:
        return aOne.Which == aOther.Which;
    }
    return false;
}

std::size_t hashOf(const Token &aToken)
{
    std::size_t hash = std::hash<const void *>()(aToken.Kid->TagText) * 31 + aToken.How;
    switch (aToken.How) {
    case Token::Content:
        return hash ^ (aToken.Id.Hash + aToken.Id.Which);
    case Token::Attribute:
    case Token::FirstChildAttribute:
        return hash ^ std::hash<std::string_view>()(aToken.Value);
    case Token::Single:
        return hash;
    case Token::Handler:
        return hash ^ (std::hash<std::string>()(aToken.Event) + aToken.Which);
    case Token::Rank:
        return hash ^ aToken.Which;
    }
    return hash;
}

std::string labelOf(const Token &aToken)
{
    const std::string tag(aToken.Kid->tag());
    switch (aToken.How) {
    case Token::Content:
        return tag + '{' + hexOf(aToken.Id.Hash) + '}';
    case Token::Attribute:
        return tag + '[' + std::string(aToken.Name) + '=' + std::string(aToken.Value) + ']';
    case Token::FirstChildAttribute:
        return tag + "[*@" + std::string(aToken.Name) + '=' + std::string(aToken.Value) + ']';
    case Token::Single:
        return tag;
    case Token::Handler:
        return tag + "[handler of unit " + std::string(aToken.Kid->unitId())
            + (aToken.Ranked ? ", rank " + std::to_string(aToken.Which) : std::string()) + ']';
    case Token::Rank:
        return tag + '[' + std::to_string(aToken.Which) + ']';
    }
    return tag;
}

} // namespace output::write_check
