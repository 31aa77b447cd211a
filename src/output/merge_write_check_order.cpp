// The checks of the written order: matched children against the order a branch gave them, and
// the lists of children matched by their content only.
#include "output/merge_write_checker.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace output::write_check {

namespace {

// Siblings up to this many are checked pair by pair for their order; longer lists neighbour by
// neighbour.
constexpr std::size_t kAllPairsOrderLimit = 2000;

} // namespace

// The written order of matched children: each pair of the ancestor's elements keeps the
// order a branch gave it (the ancestor's when neither moved them), and an element one
// branch added stands between the neighbours it has in that branch.
void MergeWriteChecker::keyedOrderCheck(const std::vector<Slot> &aSlots,
                                        const std::vector<std::vector<std::size_t>> &aOrder,
                                        const PathStep &aPath, int aForced)
{
    const std::vector<std::size_t> &written = aOrder[3];
    std::vector<int> writtenAt(aSlots.size(), -1);
    for (std::size_t i = 0; i < written.size(); ++i)
        writtenAt[written[i]] = int(i);

    std::vector<std::size_t> common;
    for (std::size_t index : written)
        if (aSlots[index].Node[0])
            common.push_back(index);
    const auto relation = [&](const Slot &x, const Slot &y, int v) {
        if (x.Position[v] < 0 || y.Position[v] < 0)
            return 0;
        return x.Position[v] < y.Position[v] ? 1 : -1;
    };
    const auto judgePair = [&](std::size_t aFirst, std::size_t aSecond) {
        const Slot &x = aSlots[aFirst];
        const Slot &y = aSlots[aSecond];
        const int base = relation(x, y, 0);
        const int source = relation(x, y, 1);
        const int target = relation(x, y, 2);
        const bool sourceMoved = source != 0 && source != base;
        const bool targetMoved = target != 0 && target != base;
        const int taken = aForced >= 0 ? relation(x, y, aForced) : 0;
        const int expected = taken != 0 ? taken
            : sourceMoved               ? source
            : targetMoved               ? target
                                        : base;
        if (expected >= 0)
            return true;
        const MergeWriteBranch branch = sourceMoved && targetMoved ? MergeWriteBranch::Both
            : sourceMoved                                          ? MergeWriteBranch::Source
            : targetMoved                                          ? MergeWriteBranch::Target
                                                                   : MergeWriteBranch::None;
        add(MergeWriteFindingKind::Order, branch, aPath.text() + '/' + labelOf(*y.Key),
            QStringLiteral("written before %1").arg(QString::fromStdString(labelOf(*x.Key))));
        return false;
    };
    // Where every input holds the ancestor's elements in the written order, each pair stands as
    // every version has it (a version lacking one of the two has no say): no pair can be out of
    // order, and no pair is judged.
    const auto inWrittenOrder = [&](int v) {
        int last = -1;
        for (std::size_t index : common) {
            const int at = aSlots[index].Position[v];
            if (at < 0)
                continue;
            if (at < last)
                return false;
            last = at;
        }
        return true;
    };
    if (inWrittenOrder(0) && inWrittenOrder(1) && inWrittenOrder(2))
        common.clear();
    if (common.size() <= kAllPairsOrderLimit) {
        for (std::size_t i = 0; i < common.size(); ++i)
            for (std::size_t j = i + 1; j < common.size(); ++j)
                if (!judgePair(common[i], common[j]))
                    return;
    } else {
        for (std::size_t i = 0; i + 1 < common.size(); ++i)
            if (!judgePair(common[i], common[i + 1]))
                return;
    }

    // Elements one branch added, against their neighbours in that branch.
    for (int v : { 1, 2 }) {
        const std::vector<std::size_t> &branch = aOrder[std::size_t(v)];
        const int other = v == 1 ? 2 : 1;
        for (std::size_t i = 0; i < branch.size(); ++i) {
            const Slot &added = aSlots[branch[i]];
            if (added.Node[0] || added.Node[other] || writtenAt[branch[i]] < 0)
                continue;
            const int at = writtenAt[branch[i]];
            int before = -1;
            for (std::size_t k = i; k-- > 0;)
                if (writtenAt[branch[k]] >= 0) {
                    before = int(k);
                    break;
                }
            int after = -1;
            for (std::size_t k = i + 1; k < branch.size(); ++k)
                if (writtenAt[branch[k]] >= 0) {
                    after = int(k);
                    break;
                }
            const MergeWriteBranch who
                = v == 1 ? MergeWriteBranch::Source : MergeWriteBranch::Target;
            if (before >= 0 && writtenAt[branch[std::size_t(before)]] > at) {
                add(MergeWriteFindingKind::Order, who, aPath.text() + '/' + labelOf(*added.Key),
                    QStringLiteral("written before %1, which the branch has before it")
                        .arg(QString::fromStdString(
                            labelOf(*aSlots[branch[std::size_t(before)]].Key))));
                return;
            }
            if (after >= 0 && writtenAt[branch[std::size_t(after)]] < at) {
                add(MergeWriteFindingKind::Order, who, aPath.text() + '/' + labelOf(*added.Key),
                    QStringLiteral("written after %1, which the branch has after it")
                        .arg(QString::fromStdString(
                            labelOf(*aSlots[branch[std::size_t(after)]].Key))));
                return;
            }
        }
    }
}

// Children matched by their content only (no id): the list as a whole, three-way. Where
// both branches changed such a list differently, only content found in no input is judged.
void MergeWriteChecker::contentCheck(const std::vector<const Token *> (&aLists)[4],
                                     const PathStep &aPath, int aForced)
{
    struct Hash
    {
        std::size_t operator()(const Token *aToken) const { return hashOf(*aToken); }
    };
    struct Equal
    {
        bool operator()(const Token *aOne, const Token *aOther) const
        {
            return sameToken(*aOne, *aOther);
        }
    };
    const auto same
        = [](const std::vector<const Token *> &aOne, const std::vector<const Token *> &aOther) {
              return std::equal(aOne.begin(), aOne.end(), aOther.begin(), aOther.end(), Equal());
          };
    const auto &base = aLists[0];
    const auto &source = aLists[1];
    const auto &target = aLists[2];
    const auto &written = aLists[3];
    if (base.empty() && source.empty() && target.empty() && written.empty())
        return;
    const auto at = [&](const std::vector<const Token *> &aList, std::size_t aIndex) {
        return aPath.text() + '/' + labelOf(*aList[aIndex]);
    };
    std::unordered_set<const Token *, Hash, Equal> known(base.begin(), base.end());
    known.insert(source.begin(), source.end());
    known.insert(target.begin(), target.end());
    for (std::size_t i = 0; i < written.size(); ++i)
        if (!known.count(written[i])) {
            add(MergeWriteFindingKind::Invented, MergeWriteBranch::None, at(written, i),
                QStringLiteral("element found in no input"));
            return;
        }
    // The three-way rule on the lists as wholes.
    Expected e;
    if (same(source, target)) {
        e.From = 1;
        e.Changer = same(source, base) ? MergeWriteBranch::None : MergeWriteBranch::Both;
    } else if (same(source, base)) {
        e.From = 2;
        e.Changer = MergeWriteBranch::Target;
    } else if (same(target, base)) {
        e.From = 1;
        e.Changer = MergeWriteBranch::Source;
    } else {
        e.Conflict = true;
        e.Changer = MergeWriteBranch::Both;
    }
    if (aForced >= 0) {
        e.Conflict = false;
        e.From = aForced;
        e.Changer = branchOfVersion(aForced);
    }
    if (e.Conflict)
        return;
    const std::vector<const Token *> &expected = aLists[std::size_t(e.From)];
    if (same(written, expected))
        return;
    std::unordered_map<const Token *, int, Hash, Equal> count;
    for (const Token *key : written)
        ++count[key];
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (--count[expected[i]] < 0) {
            add(aForced >= 0                              ? MergeWriteFindingKind::ChoiceLost
                    : e.Changer == MergeWriteBranch::None ? MergeWriteFindingKind::ContentLost
                                                          : MergeWriteFindingKind::ChangeLost,
                e.Changer, at(expected, i), QStringLiteral("element missing"));
            return;
        }
    for (std::size_t i = 0; i < written.size(); ++i)
        if (count[written[i]] > 0) {
            const bool fromBase = std::any_of(base.begin(), base.end(), [&](const Token *aKey) {
                return sameToken(*aKey, *written[i]);
            });
            add(fromBase ? MergeWriteFindingKind::ChangeLost : MergeWriteFindingKind::Duplicated,
                fromBase ? e.Changer : MergeWriteBranch::None, at(written, i),
                fromBase ? QStringLiteral("deleted element still written")
                         : QStringLiteral("element written more often than a branch has it"));
            return;
        }
    add(MergeWriteFindingKind::Order, e.Changer, at(written, 0),
        QStringLiteral("elements matched by content stand in another order"));
}

} // namespace output::write_check
