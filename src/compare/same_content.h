#pragma once
// Whether two input elements hold the same content, remembered for the span of one merge step.
//
// The comparisons and the rules of a merge step ask the same question of the same elements
// again and again: whether a column of a branch is written as the ancestor's (the column
// comparison of the data sources, then again the column merge of each data source), whether a
// branch's whole data source is (the unseen-change rule, the data sources held alike). Each
// answer is a walk over the whole element, so within a step that changes no input document the
// first answer for a pair of elements is kept and given again, and a walk over a larger element
// takes the answers kept for the pairs of subtrees it meets instead of walking them again.

#include <pugixml.hpp>

#include <cstddef>
#include <functional>
#include <unordered_map>

namespace compare {

// The answers of one step, by pair of elements; the order of the two does not matter.
class SameContentMemo
{
public:
    // As model::SameXmlContent; the answer is kept.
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
    static Pair pairOf(const pugi::xml_node &aOne, const pugi::xml_node &aOther);
    // The comparison of two nodes that both exist, taking kept answers for their subtrees.
    bool walk(const pugi::xml_node &aOne, const pugi::xml_node &aOther) const;

    std::unordered_map<Pair, bool, PairHash> mAnswers;
};

// As model::SameXmlContent; while a ScopedSameContentMemo is alive, from its memo.
bool SameElements(const pugi::xml_node &aOne, const pugi::xml_node &aOther);

// Whether a ScopedSameContentMemo is alive.
bool SameContentRemembered();

// Makes the comparison store's memo a fresh one for its lifetime, the one before it afterwards.
// Only for a step that changes no input document: a changed element keeps its place in memory,
// so an answer kept for it would be stale.
class ScopedSameContentMemo
{
public:
    ScopedSameContentMemo();
    ~ScopedSameContentMemo();
    ScopedSameContentMemo(const ScopedSameContentMemo &) = delete;
    ScopedSameContentMemo &operator=(const ScopedSameContentMemo &) = delete;

    SameContentMemo *memo() { return &mMemo; }

private:
    SameContentMemo mMemo;
    SameContentMemo *mBefore;
};

} // namespace compare
