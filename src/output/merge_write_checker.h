// The walk of the check of a merged write: element by element down the four trees, the
// attributes and texts, the children matched and judged, their order. Each family of checks is
// written in a source of its own.
#pragma once

#include "output/merge_write_check.h"
#include "output/merge_write_check_choices.h"
#include "output/merge_write_check_keys.h"
#include "output/merge_write_check_tree.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace output::write_check {

// The three-way rule on one value (absent is a value): the merged value, who changed it, or a
// conflict.
struct Expected
{
    bool Conflict = false;
    MergeWriteBranch Changer = MergeWriteBranch::None;
    int From = 0; // 0 ancestor (unchanged), 1 source, 2 target
};

template<typename T> Expected expectedOf(const T &aBase, const T &aSource, const T &aTarget)
{
    Expected e;
    if (aSource == aTarget) {
        e.From = 1;
        e.Changer = aSource == aBase ? MergeWriteBranch::None : MergeWriteBranch::Both;
    } else if (aSource == aBase) {
        e.From = 2;
        e.Changer = MergeWriteBranch::Target;
    } else if (aTarget == aBase) {
        e.From = 1;
        e.Changer = MergeWriteBranch::Source;
    } else {
        e.Conflict = true;
        e.Changer = MergeWriteBranch::Both;
    }
    return e;
}

// Where the walk stands: the steps down from the root, written out only for a finding (nearly
// every element agrees, and a path string made for each one cost more than judging it).
struct PathStep
{
    const PathStep *Parent = nullptr;
    std::string_view Root; // the root's tag, where Parent is null
    const Token *Step = nullptr;

    // "/Application/.../LogicLine[*@FlowIsn=5]" style.
    std::string text() const;
};

// Beyond this many findings the rest only counts: the message names the first ones anyway.
constexpr int kMaxFindings = 200;

class MergeWriteChecker
{
public:
    QList<MergeWriteFinding> findings;
    const ChoiceIndex *choices = nullptr;

    // Judges the output's element against the inputs' (each may be missing).
    void element(const CheckNode *aBase, const CheckNode *aSource, const CheckNode *aTarget,
                 const CheckNode &aOutput, const PathStep &aPath, const Walk &aWalk);

private:
    ContentIds m_contentIds;
    KeyScratch m_keyScratch;

    void add(MergeWriteFindingKind aKind, MergeWriteBranch aBranch, const std::string &aPath,
             const QString &aDetail = QString())
    {
        if (findings.size() >= kMaxFindings)
            return;
        findings.append({ aKind, aBranch, QString::fromStdString(aPath), aDetail });
    }

    // The attribute check.
    void attributes(const CheckNode *aBase, const CheckNode *aSource, const CheckNode *aTarget,
                    const CheckNode &aOutput, const PathStep &aPath, int aForced);
    template<typename PathOf>
    void counter(const std::optional<std::string_view> &aSource,
                 const std::optional<std::string_view> &aTarget,
                 const std::optional<std::string_view> &aOutput, const PathOf &aPath);

    // The children: matched among the versions, then judged one by one.
    struct Slot
    {
        const CheckNode *Node[4]
            = { nullptr, nullptr, nullptr, nullptr }; // base, source, target, output
        int Position[4] = { -1, -1, -1, -1 }; // among the keyed children of each version
        const Token *Key = nullptr; // of the version that met the child first
        std::string Raw[3]; // the element path in each input, while a choice lies under it
        bool Wanted = false;
    };

    void children(const CheckNode *aBase, const CheckNode *aSource, const CheckNode *aTarget,
                  const CheckNode &aOutput, const PathStep &aPath, const Walk &aWalk);
    Walk walkOf(const Slot &aSlot, const Walk &aParent) const;
    void judgeSlot(Slot &aSlot, const PathStep &aParentPath, const Walk &aParent);

    // The order checks.
    void keyedOrderCheck(const std::vector<Slot> &aSlots,
                         const std::vector<std::vector<std::size_t>> &aOrder, const PathStep &aPath,
                         int aForced);
    void contentCheck(const std::vector<const Token *> (&aLists)[4], const PathStep &aPath,
                      int aForced);
};

} // namespace output::write_check
