// The system's diff must give exactly the lines, modes, line numbers and raw numbers of the
// plain full-table walk, for every input.
#include "reference_diff.h"

#include <gtest/gtest.h>

#include <random>

using namespace foundation;

namespace {

struct Shape
{
    int maxLen1;
    int maxLen2;
    int alphabet;
    bool blanks;
    bool caseless;
};

QStringList randomDoc(std::mt19937 &rng, int maxLen, int alphabet, bool decorate)
{
    std::uniform_int_distribution<int> len(0, maxLen);
    std::uniform_int_distribution<int> pick(0, alphabet - 1);
    std::uniform_int_distribution<int> coin(0, 3);
    QStringList doc;
    const int n = len(rng);
    while (doc.size() < n) {
        QString line = QStringLiteral("line %1").arg(pick(rng));
        if (coin(rng) == 0) // runs of one line make long ties
            for (int r = coin(rng) + 1; r > 0 && doc.size() < n; --r)
                doc << line;
        if (decorate && coin(rng) == 0)
            line = QStringLiteral("  ") + line.toUpper() + QStringLiteral("\t");
        if (coin(rng) == 1)
            line.clear();
        doc << line;
    }
    return doc;
}

::testing::AssertionResult sameLines(const TDiffLineList &got, const TDiffLineList &want)
{
    if (got.size() != want.size())
        return ::testing::AssertionFailure()
            << "line count " << got.size() << " vs " << want.size();
    for (std::size_t i = 0; i < got.size(); ++i) {
        const TDiffLine &g = *got[i];
        const TDiffLine &w = *want[i];
        if (g.Mode() != w.Mode() || g.LineNo1() != w.LineNo1() || g.LineNo2() != w.LineNo2()
            || g.RawLineNo() != w.RawLineNo())
            return ::testing::AssertionFailure()
                << "line " << i << ": (" << int(g.Mode()) << "," << g.LineNo1() << ","
                << g.LineNo2() << "," << g.RawLineNo() << ") vs (" << int(w.Mode()) << ","
                << w.LineNo1() << "," << w.LineNo2() << "," << w.RawLineNo() << ")";
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(DiffEquivalence, RandomPairsMatchTheFullTableWalk)
{
    const Shape shapes[] = {
        { 8, 8, 2, false, false },  { 30, 30, 3, false, false }, { 40, 5, 4, false, false },
        { 0, 20, 3, false, false }, { 20, 0, 3, false, false },  { 60, 60, 6, true, false },
        { 60, 60, 6, false, true }, { 80, 80, 5, true, true },   { 200, 150, 40, false, false },
    };
    const unsigned seed = 1312;
    std::mt19937 rng(seed);
    for (const Shape &shape : shapes) {
        for (int round = 0; round < 150; ++round) {
            const bool decorate = shape.blanks || shape.caseless;
            const QStringList a = randomDoc(rng, shape.maxLen1, shape.alphabet, decorate);
            const QStringList b = randomDoc(rng, shape.maxLen2, shape.alphabet, decorate);
            TDiffEngine engine;
            engine.SetIgnoreBlanks(shape.blanks);
            engine.SetIgnoreCase(shape.caseless);
            TDiffLineList got, want;
            engine.Diff(&a, &b, got);
            reference::FullTableDiff(engine, &a, &b, want);
            ASSERT_TRUE(sameLines(got, want))
                << "seed " << seed << " shape " << (&shape - shapes) << " round " << round;
        }
    }
}

TEST(DiffEquivalence, LargeInputsWalkStoredBlocksInOrder)
{
    // Large enough that only every K-th bit row is kept and blocks are recomputed.
    const unsigned seed = 77;
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> pct(0, 99);
    QStringList a, b;
    for (int i = 0; i < 7000; ++i) {
        const QString line = QStringLiteral("row %1").arg(i % 50);
        a << line;
        const int roll = pct(rng);
        if (roll < 3)
            b << QStringLiteral("row %1").arg((i * 7) % 50);
        else if (roll < 5)
            continue;
        else if (roll < 7)
            b << line << QStringLiteral("row %1").arg(i % 13);
        else
            b << line;
    }
    TDiffEngine engine;
    TDiffLineList got, want;
    engine.Diff(&a, &b, got);
    reference::FullTableDiff(engine, &a, &b, want);
    EXPECT_TRUE(sameLines(got, want)) << "seed " << seed;

    // Appending to a list that already holds lines numbers the new ones from 0 again.
    engine.Diff(&b, &a, got);
    TDiffLineList second;
    reference::FullTableDiff(engine, &b, &a, second);
    TDiffLineList tail;
    for (std::size_t i = want.size(); i < got.size(); ++i)
        tail.push_back(std::move(got[i]));
    EXPECT_TRUE(sameLines(tail, second));
}
