#include "merge/same_content.h"

#include "merge/merge_store.h"
#include "model/xml_read.h"

#include <utility>

namespace merge {

bool SameContentMemo::same(const pugi::xml_node &aOne, const pugi::xml_node &aOther)
{
    const void *one = aOne.internal_object();
    const void *other = aOther.internal_object();
    // A missing element is never the same as anything: nothing to remember.
    if (one == nullptr || other == nullptr)
        return false;
    if (std::less<const void *> {}(other, one))
        std::swap(one, other);
    const auto [at, added] = mAnswers.try_emplace(Pair { one, other }, false);
    if (added)
        at->second = model::SameXmlContent(aOne, aOther);
    return at->second;
}

bool SameInputContent(const pugi::xml_node &aOne, const pugi::xml_node &aOther)
{
    if (SameContentMemo *memo = mergeState().SameContent)
        return memo->same(aOne, aOther);
    return model::SameXmlContent(aOne, aOther);
}

ScopedSameContentMemo::ScopedSameContentMemo()
    : mBefore(mergeState().SameContent)
{
    mergeState().SameContent = &mMemo;
}

ScopedSameContentMemo::~ScopedSameContentMemo()
{
    mergeState().SameContent = mBefore;
}

} // namespace merge
