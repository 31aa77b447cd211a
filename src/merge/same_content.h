#pragma once
// Whether two input elements hold the same content, remembered for the span of one merge step.
//
// Several rules of a section merge ask the same question of a row's elements: whether a branch's
// element is written as the ancestor's (the unseen-change rule, the connected-conflict rule, the
// data sources held alike). Each answer is a walk over the whole element, so within a step that
// changes no input document the first answer for a pair of elements is kept and given again.

#include <pugixml.hpp>

#include <cstddef>
#include <functional>
#include <unordered_map>

namespace merge {

// The answers of one step, by pair of elements; the order of the two does not matter.
class SameContentMemo
{
public:
    bool same(const pugi::xml_node &aOne, const pugi::xml_node &aOther);

private:
    struct Pair
    {
        const void *first;
        const void *second;
        bool operator==(const Pair &) const = default;
    };
    struct PairHash
    {
        std::size_t operator()(const Pair &aPair) const
        {
            const std::size_t a = std::hash<const void *> {}(aPair.first);
            return a
                ^ (std::hash<const void *> {}(aPair.second) + 0x9e3779b97f4a7c15ULL + (a << 6)
                   + (a >> 2));
        }
    };
    std::unordered_map<Pair, bool, PairHash> mAnswers;
};

// As model::SameXmlContent; while a ScopedSameContentMemo is alive, from its memo.
bool SameInputContent(const pugi::xml_node &aOne, const pugi::xml_node &aOther);

// Makes the merge state's memo a fresh one for its lifetime, the one before it afterwards. Only
// for a step that changes no input document: a changed element keeps its place in memory, so an
// answer kept for it would be stale.
class ScopedSameContentMemo
{
public:
    ScopedSameContentMemo();
    ~ScopedSameContentMemo();
    ScopedSameContentMemo(const ScopedSameContentMemo &) = delete;
    ScopedSameContentMemo &operator=(const ScopedSameContentMemo &) = delete;

private:
    SameContentMemo mMemo;
    SameContentMemo *mBefore;
};

} // namespace merge
