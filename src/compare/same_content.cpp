/*
 * Answers whether two XML elements hold the same content, from a memo when the comparison store
 * points to one and by a direct comparison otherwise. A ScopedSameContentMemo puts its memo in the
 * store and restores the previous pointer when destroyed, so such objects must end in reverse
 * order of creation. The memo keeps answers only for pairs passed to same; walk reads them for
 * subtrees but adds none.
 */
#include "compare/same_content.h"

#include "compare/comparison_store.h"
#include "model/xml_read.h"

#include <utility>

namespace compare {

SameContentMemo::Pair SameContentMemo::pairOf(const pugi::xml_node &aOne,
                                              const pugi::xml_node &aOther)
{
    const void *one = aOne.internal_object();
    const void *other = aOther.internal_object();
    // Ordering the two addresses lets (a, b) and (b, a) share one entry. std::less is used because
    // a plain < on unrelated pointers has no guaranteed order.
    if (std::less<const void *> {}(other, one))
        std::swap(one, other);
    return Pair { one, other };
}

bool SameContentMemo::walk(const pugi::xml_node &aOne, const pugi::xml_node &aOther) const
{
    if (!model::SameXmlNodeAlone(aOne, aOther))
        return false;
    pugi::xml_node x = aOne.first_child();
    pugi::xml_node y = aOther.first_child();
    for (; x && y; x = x.next_sibling(), y = y.next_sibling()) {
        // Only a pair of subtrees can have been asked about before: a data source's walk meets
        // the columns that the column comparisons asked about.
        if (x.first_child()) {
            if (const auto known = mAnswers.find(pairOf(x, y)); known != mAnswers.end()) {
                if (!known->second)
                    return false;
                continue;
            }
        }
        if (!walk(x, y))
            return false;
    }
    // Both child lists must end together: three children against two leave x set, so the answer is
    // false.
    return !x && !y;
}

bool SameContentMemo::same(const pugi::xml_node &aOne, const pugi::xml_node &aOther)
{
    // A missing element is never the same as anything: nothing to remember.
    if (!aOne || !aOther)
        return false;
    const Pair pair = pairOf(aOne, aOther);
    if (const auto known = mAnswers.find(pair); known != mAnswers.end())
        return known->second;
    const bool answer = walk(aOne, aOther);
    mAnswers.emplace(pair, answer);
    return answer;
}

bool SameElements(const pugi::xml_node &aOne, const pugi::xml_node &aOther)
{
    if (SameContentMemo *memo = comparisonStore().SameContent)
        return memo->same(aOne, aOther);
    return model::SameXmlContent(aOne, aOther);
}

bool SameContentRemembered()
{
    return comparisonStore().SameContent != nullptr;
}

ScopedSameContentMemo::ScopedSameContentMemo()
    : mBefore(comparisonStore().SameContent)
{
    comparisonStore().SameContent = &mMemo;
}

ScopedSameContentMemo::~ScopedSameContentMemo()
{
    comparisonStore().SameContent = mBefore;
}

} // namespace compare
