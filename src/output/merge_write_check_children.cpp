// The check of an element's children: matched among the four versions, then each judged as
// present, missing, deleted or chosen by a person.
#include "output/merge_write_checker.h"

#include "output/merge_write_check_keys.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace output::write_check {

namespace {

struct TokenHash
{
    std::size_t operator()(const Token *aToken) const { return hashOf(*aToken); }
};
struct TokenEqual
{
    bool operator()(const Token *aOne, const Token *aOther) const
    {
        return sameToken(*aOne, *aOther);
    }
};

bool sameTokens(const std::vector<const Token *> &aOne, const std::vector<const Token *> &aOther)
{
    return std::equal(aOne.begin(), aOne.end(), aOther.begin(), aOther.end(), TokenEqual());
}

} // namespace

std::string PathStep::text() const
{
    if (!Parent)
        return '/' + std::string(Root);
    return Parent->text() + '/' + labelOf(*Step);
}

void MergeWriteChecker::children(const CheckNode *aBase, const CheckNode *aSource,
                                 const CheckNode *aTarget, const CheckNode &aOutput,
                                 const PathStep &aPath, const Walk &aWalk)
{
    const Siblings kids[4] = { kidsOf(aBase), kidsOf(aSource), kidsOf(aTarget), aOutput.kids() };
    const Siblings *lists[4] = { &kids[0], &kids[1], &kids[2], &kids[3] };
    if (lists[0]->empty() && lists[1]->empty() && lists[2]->empty() && lists[3]->empty())
        return;
    KeyRules rules = keyRules({ lists[0], lists[1], lists[2] }, aOutput.tag(), m_keyScratch);
    // Tags no input has: matched as the output alone would match them (for the path).
    if (std::any_of(lists[3]->begin(), lists[3]->end(),
                    [&](const CheckNode *aKid) { return !rules.find(aKid->tag()); })) {
        const KeyRules outputRules = keyRules({ lists[3] }, aOutput.tag(), m_keyScratch);
        for (const auto &[tag, rule] : outputRules.all())
            rules.add(tag, rule);
    }

    // Logic units handling the same event twice in one input: matched by their rank among
    // that event's units when no version added or deleted one, else by content.
    EventRanks sharedEvents;
    if (aOutput.tag() == "TaskLogic") {
        std::unordered_map<std::string, int> counts[4];
        for (int v = 0; v < 4; ++v)
            for (const CheckNode *kid : *lists[v])
                if (kid->tag() == "LogicUnit")
                    ++counts[v][handledEventOf(*kid, m_contentIds)];
        for (int v = 0; v < 3; ++v)
            for (const auto &[event, count] : counts[v])
                if (count > 1) {
                    const auto countIn = [&](int w) {
                        const auto found = counts[w].find(event);
                        return found == counts[w].end() ? 0 : found->second;
                    };
                    sharedEvents[event] = countIn(0) == count && countIn(1) == count
                        && countIn(2) == count && countIn(3) == count;
                }
    }

    // Elements without a key are matched by their content. Where both branches changed such
    // elements (a menu holding a new entry from each), the merged one has a content that no
    // input has, or one branch's content alone, which says nothing of the other's change.
    // Where every version holds as many elements of the tag, they are matched by their rank
    // among them instead, and what is inside them is judged three-way.
    std::vector<const char *> rankedTags; // the forest's copies: a tag is its pointer
    // Each child's token, made once: the ranking below and the matching after it read the same.
    // The tokens stay where they are while the children are judged (slots and path steps point
    // at them).
    std::vector<Token> tokens[4];
    bool unkeyed = false;
    for (int v = 0; v < 4; ++v) {
        std::unordered_map<std::string, int> seen;
        tokens[v].reserve(lists[v]->size());
        for (const CheckNode *kid : *lists[v]) {
            const Token &token
                = tokens[v].emplace_back(tokenOf(*kid, rules, sharedEvents, seen, m_contentIds));
            unkeyed = unkeyed || !token.Keyed;
        }
    }
    if (unkeyed) {
        // Per version, the unkeyed elements of one tag, in order.
        const auto contentsOf = [&](int v, const char *aTag) {
            std::vector<const Token *> list;
            for (const Token &token : tokens[v])
                if (!token.Keyed && token.Kid->TagText == aTag)
                    list.push_back(&token);
            return list;
        };
        std::unordered_set<const Token *, TokenHash, TokenEqual> inputContents;
        for (int v = 0; v < 3; ++v)
            for (const Token &token : tokens[v])
                if (!token.Keyed)
                    inputContents.insert(&token);
        std::vector<const char *> writtenTags;
        for (const Token &token : tokens[3])
            if (!token.Keyed
                && std::find(writtenTags.begin(), writtenTags.end(), token.Kid->TagText)
                    == writtenTags.end())
                writtenTags.push_back(token.Kid->TagText);
        for (const char *tag : writtenTags) {
            const std::vector<const Token *> written = contentsOf(3, tag);
            const std::vector<const Token *> base = contentsOf(0, tag);
            const std::vector<const Token *> source = contentsOf(1, tag);
            const std::vector<const Token *> target = contentsOf(2, tag);
            if (base.size() != written.size() || source.size() != written.size()
                || target.size() != written.size())
                continue;
            const bool invented
                = std::any_of(written.begin(), written.end(),
                              [&](const Token *aKey) { return !inputContents.count(aKey); });
            if (invented
                || (!sameTokens(source, base) && !sameTokens(target, base)
                    && !sameTokens(source, target)))
                rankedTags.push_back(tag);
        }
    }

    std::vector<Slot> entries;
    // The entries by identity, by open addressing on the token's hash: a table of node
    // allocations made for every element entered cost more than matching its children.
    std::size_t kidCount = 0;
    std::size_t longest = 0;
    for (const Siblings *list : lists) {
        kidCount += list->size();
        longest = std::max(longest, list->size());
    }
    // As many entries as the longest list at least; the table has room for every child.
    entries.reserve(longest);
    std::size_t tableSize = 16;
    while (tableSize < kidCount * 2)
        tableSize *= 2;
    constexpr std::uint32_t kFree = ~std::uint32_t(0);
    std::vector<std::uint32_t> table(tableSize, kFree);
    const auto entryOf = [&](const Token &aToken) -> std::size_t {
        const std::size_t mask = tableSize - 1;
        std::size_t at = (std::uint64_t(hashOf(aToken)) * 0x9e3779b97f4a7c15ULL >> 32) & mask;
        for (; table[at] != kFree; at = (at + 1) & mask)
            if (sameToken(*entries[table[at]].Key, aToken))
                return table[at];
        table[at] = static_cast<std::uint32_t>(entries.size());
        entries.emplace_back().Key = &aToken;
        return entries.size() - 1;
    };
    std::vector<const Token *> contentLists[4];
    std::vector<std::vector<std::size_t>> keyedOrder(4);
    // The output first, so that the entries stand in the written order.
    for (int v : { 3, 1, 2, 0 }) {
        int position = 0;
        // A child's rank among its siblings of its tag, for its element path.
        const bool followed = v < 3 && !aWalk.Raw[v].empty();
        std::vector<std::pair<std::string_view, int>> ranks;
        const auto rankOf = [&](std::string_view aTag) {
            for (auto &[tag, next] : ranks)
                if (tag == aTag)
                    return next++;
            ranks.emplace_back(aTag, 1);
            return 0;
        };
        std::vector<std::pair<const char *, std::uint32_t>> tagRanks;
        for (std::size_t k = 0; k < lists[v]->size(); ++k) {
            const CheckNode *kid = (*lists[v])[k];
            const int rank = followed ? rankOf(kid->tag()) : 0;
            Token &token = tokens[v][k];
            if (!token.Keyed
                && std::find(rankedTags.begin(), rankedTags.end(), kid->TagText)
                    != rankedTags.end()) {
                auto at = std::find_if(tagRanks.begin(), tagRanks.end(), [&](const auto &aRank) {
                    return aRank.first == kid->TagText;
                });
                if (at == tagRanks.end())
                    at = tagRanks.insert(tagRanks.end(), { kid->TagText, 0 });
                token.How = Token::Rank;
                token.Keyed = true;
                token.Which = ++at->second;
            }
            if (!token.Keyed) {
                contentLists[v].push_back(&token);
                continue;
            }
            const std::size_t entry = entryOf(token);
            Slot &slot = entries[entry];
            if (slot.Node[v]) {
                // Inputs hold each key once by the choice of the rule: only the output can
                // repeat one.
                add(MergeWriteFindingKind::Duplicated, MergeWriteBranch::None,
                    aPath.text() + '/' + labelOf(token));
                continue;
            }
            slot.Node[v] = kid;
            slot.Position[v] = position++;
            if (followed) {
                std::string raw = aWalk.Raw[v] + '/' + std::string(kid->tag()) + '['
                    + std::to_string(rank) + ']';
                if (choices->Leading[v].count(raw))
                    slot.Raw[v] = std::move(raw);
            }
            keyedOrder[std::size_t(v)].push_back(entry);
        }
    }

    for (Slot &slot : entries)
        judgeSlot(slot, aPath, aWalk);
    const int listForced = aWalk.Except ? aWalk.Outer : aWalk.Forced;
    keyedOrderCheck(entries, keyedOrder, aPath, listForced);
    contentCheck(contentLists, aPath, listForced);
}

// The walk for a child: what its parent's choice says of it, then its own choice.
Walk MergeWriteChecker::walkOf(const Slot &aSlot, const Walk &aParent) const
{
    Walk w;
    const CheckNode *any = nullptr;
    for (const CheckNode *node : aSlot.Node)
        any = any ? any : node;
    w.Forced = any ? aParent.forcedFor(any->tag()) : aParent.Forced;
    w.Outer = w.Forced;
    if (!choices)
        return w;
    for (int v = 0; v < 3; ++v) {
        if (aSlot.Raw[v].empty())
            continue;
        w.Raw[v] = aSlot.Raw[v];
        const auto found = choices->Exact[v].find(aSlot.Raw[v]);
        if (found == choices->Exact[v].end())
            continue;
        const ChoiceRule &rule = choices->Rules[found->second];
        w.Forced = rule.Version;
        w.Except = rule.Except.empty() ? nullptr : &rule.Except;
    }
    return w;
}

void MergeWriteChecker::judgeSlot(Slot &aSlot, const PathStep &aParentPath, const Walk &aParent)
{
    const CheckNode *b = aSlot.Node[0];
    const CheckNode *s = aSlot.Node[1];
    const CheckNode *t = aSlot.Node[2];
    const CheckNode *o = aSlot.Node[3];
    const PathStep path { &aParentPath, {}, aSlot.Key };
    const Walk walk = walkOf(aSlot, aParent);
    // A child that a choice of its parent's own content leaves to the merge (a unit's list
    // of lines) stands where the side taken has it; what is in it is judged on its own.
    const CheckNode *any = b ? b : s ? s : t ? t : o;
    const int present = aParent.Except && aParent.Forced >= 0 && any
            && aParent.forcedFor(any->tag()) != aParent.Forced
        ? aParent.Forced
        : walk.Forced;
    if (present >= 0) {
        // The user took a side of this element (or of one around it): that side's element,
        // or none where that side has none.
        const CheckNode *chosen = aSlot.Node[present];
        aSlot.Wanted = chosen != nullptr;
        if (chosen && o)
            element(b, s, t, *o, path, walk);
        else if (chosen)
            add(MergeWriteFindingKind::ChoiceLost, branchOfVersion(present), path.text(),
                QStringLiteral("element missing"));
        else if (o && (b || s || t))
            add(MergeWriteFindingKind::ChoiceLost, branchOfVersion(present), path.text(),
                QStringLiteral("element written that the side taken does not hold"));
        else if (o)
            add(MergeWriteFindingKind::Invented, MergeWriteBranch::None, path.text(),
                QStringLiteral("element found in no input"));
        return;
    }
    const Expected e = expectedOf(b != nullptr, s != nullptr, t != nullptr);
    // An element one branch deleted and the other changed: nobody may decide that alone. A
    // counter the other branch moved on is no change of content.
    if (b && (!s || !t) && (s || t)) {
        const CheckNode *kept = s ? s : t;
        if (!sameJudgedContent(*kept, *b)) {
            add(MergeWriteFindingKind::Conflict, MergeWriteBranch::Both, path.text(),
                QStringLiteral("deleted by the %1 branch, changed by the %2")
                    .arg(s ? QStringLiteral("target") : QStringLiteral("source"),
                         s ? QStringLiteral("source") : QStringLiteral("target")));
            return;
        }
    }
    aSlot.Wanted = e.From == 2 ? t != nullptr : s != nullptr;
    if (aSlot.Wanted && o) {
        element(b, s, t, *o, path, walk);
        return;
    }
    if (aSlot.Wanted) {
        MergeWriteBranch changer = e.Changer;
        if (changer == MergeWriteBranch::None) {
            // Present everywhere but in the output: whose change inside it is lost?
            const bool sourceChanged = !sameJudgedContent(*s, *b);
            const bool targetChanged = !sameJudgedContent(*t, *b);
            changer = sourceChanged && targetChanged ? MergeWriteBranch::Both
                : sourceChanged                      ? MergeWriteBranch::Source
                : targetChanged                      ? MergeWriteBranch::Target
                                                     : MergeWriteBranch::None;
        }
        add(changer == MergeWriteBranch::None ? MergeWriteFindingKind::ContentLost
                                              : MergeWriteFindingKind::ChangeLost,
            changer, path.text(),
            b ? QStringLiteral("element missing") : QStringLiteral("added element missing"));
        return;
    }
    if (o) {
        if (b || s || t)
            add(MergeWriteFindingKind::ChangeLost, e.Changer, path.text(),
                QStringLiteral("deleted element still written"));
        else
            add(MergeWriteFindingKind::Invented, MergeWriteBranch::None, path.text(),
                QStringLiteral("element found in no input"));
    }
}

} // namespace output::write_check
