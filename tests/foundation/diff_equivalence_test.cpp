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

// Every way of finding the LCS lengths, and the automatic choice between them.
constexpr diff_detail::Method Methods[]
    = { diff_detail::Method::Automatic, diff_detail::Method::EditPaths,
        diff_detail::Method::BitRows };

::testing::AssertionResult matchesReference(const TDiffEngine &engine, const QStringList &a,
                                            const QStringList &b)
{
    TDiffLineList want;
    reference::FullTableDiff(engine, &a, &b, want);
    for (const diff_detail::Method method : Methods) {
        TDiffLineList got;
        diff_detail::DiffWith(engine, &a, &b, got, method);
        if (auto same = sameLines(got, want); !same)
            return same << " (method " << int(method) << ")";
    }
    return ::testing::AssertionSuccess();
}

// Document 2 made from document 1 by a few edits, so that long common runs, a common prefix
// and a common suffix remain, and the walk meets the suffix early in one of the documents.
QStringList edited(std::mt19937 &rng, const QStringList &doc, int alphabet, int edits)
{
    QStringList out = doc;
    std::uniform_int_distribution<int> pick(0, alphabet - 1);
    std::uniform_int_distribution<int> kind(0, 2);
    for (int e = 0; e < edits; ++e) {
        std::uniform_int_distribution<int> at(0, int(out.size()));
        const int pos = at(rng);
        const QString line = QStringLiteral("line %1").arg(pick(rng));
        const int k = kind(rng);
        if (k == 0 || out.isEmpty() || pos == out.size())
            out.insert(pos, line);
        else if (k == 1)
            out.removeAt(pos);
        else
            out[pos] = line;
    }
    return out;
}

// Document 2 holds the lines of document 1 with runs of 64 to 150 lines between them that
// mostly stay unmatched but do occur in document 1, so they stay in the reduced documents and
// their bit rows carry across machine words.
void withLongRuns(std::mt19937 &rng, QStringList &a, QStringList &b)
{
    std::uniform_int_distribution<int> pick(0, 5);
    std::uniform_int_distribution<int> runLength(64, 150);
    std::uniform_int_distribution<int> coin(0, 9);
    std::uniform_int_distribution<int> lines(5, 30);
    a.clear();
    b.clear();
    for (int n = lines(rng); a.size() < n;) {
        a << QStringLiteral("line %1").arg(pick(rng));
        if (coin(rng) == 0)
            a << QStringLiteral("rare %1").arg(coin(rng) % 3);
    }
    for (const QString &line : a) {
        if (coin(rng) < 3)
            for (int r = runLength(rng); r > 0; --r)
                b << (coin(rng) < 8 ? QStringLiteral("rare %1").arg(coin(rng) % 3)
                                    : QStringLiteral("line %1").arg(pick(rng)));
        if (coin(rng) < 8)
            b << line;
    }
}

} // namespace

TEST(DiffEquivalence, RandomPairsMatchTheFullTableWalk)
{
    const Shape shapes[] = {
        { 8, 8, 2, false, false },   { 30, 30, 3, false, false }, { 40, 5, 4, false, false },
        { 0, 20, 3, false, false },  { 20, 0, 3, false, false },  { 60, 60, 6, true, false },
        { 60, 60, 6, false, true },  { 80, 80, 5, true, true },   { 200, 150, 40, false, false },
        { 70, 90, 1, false, false }, // every non-empty line the same
    };
    const unsigned seed = 1312;
    std::mt19937 rng(seed);
    for (const Shape &shape : shapes) {
        for (int round = 0; round < 150; ++round) {
            const bool decorate = shape.blanks || shape.caseless;
            const QStringList a = randomDoc(rng, shape.maxLen1, shape.alphabet, decorate);
            const QStringList b = round % 2
                ? randomDoc(rng, shape.maxLen2, shape.alphabet, decorate)
                : edited(rng, a, shape.alphabet, 1 + round % 7);
            TDiffEngine engine;
            engine.SetIgnoreBlanks(shape.blanks);
            engine.SetIgnoreCase(shape.caseless);
            ASSERT_TRUE(matchesReference(engine, a, b))
                << "seed " << seed << " shape " << (&shape - shapes) << " round " << round;
        }
    }
}

TEST(DiffEquivalence, SpecialShapesMatchTheFullTableWalk)
{
    const unsigned seed = 4711;
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> len(0, 120);
    TDiffEngine engine;
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed << " round " << round);
        QStringList a, b;

        // No line in common.
        for (int i = len(rng); i > 0; --i)
            a << QStringLiteral("left %1").arg(i % 7);
        for (int i = len(rng); i > 0; --i)
            b << QStringLiteral("right %1").arg(i % 5);
        ASSERT_TRUE(matchesReference(engine, a, b));

        // Equal lines throughout, one document longer, one line changed somewhere.
        a.clear();
        b.clear();
        const int n1 = len(rng), n2 = len(rng);
        for (int i = 0; i < n1; ++i)
            a << QStringLiteral("</Operation>");
        for (int i = 0; i < n2; ++i)
            b << QStringLiteral("</Operation>");
        if (n2 > 0)
            b[std::uniform_int_distribution<int>(0, n2 - 1)(rng)] = QStringLiteral("<Other/>");
        ASSERT_TRUE(matchesReference(engine, a, b));
        ASSERT_TRUE(matchesReference(engine, b, a));

        // Long runs in document 2 between matches.
        withLongRuns(rng, a, b);
        ASSERT_TRUE(matchesReference(engine, a, b));

        // Nearly every line its own, so that the line table holds more distinct lines than
        // either document has; lines of both between them, in the same order.
        a.clear();
        b.clear();
        for (int i = len(rng); i > 0; --i) {
            a << QStringLiteral("left %1").arg(i);
            if (i % 4 == 0) {
                a << QStringLiteral("both %1").arg(i);
                b << QStringLiteral("both %1").arg(i);
            }
        }
        for (int i = len(rng); i > 0; --i)
            b.insert(std::uniform_int_distribution<qsizetype>(0, b.size())(rng),
                     QStringLiteral("right %1").arg(i));
        ASSERT_TRUE(matchesReference(engine, a, b));
        ASSERT_TRUE(matchesReference(engine, b, a));
    }
}

TEST(DiffEquivalence, LargeInputsWalkStoredBlocksInOrder)
{
    // Large enough that the bit rows keep only every K-th row and compute blocks again.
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
    EXPECT_TRUE(matchesReference(engine, a, b)) << "seed " << seed;

    TDiffLineList got, want;
    engine.Diff(&a, &b, got);
    reference::FullTableDiff(engine, &a, &b, want);

    // Appending to a list that already holds lines numbers the new ones from 0 again.
    engine.Diff(&b, &a, got);
    TDiffLineList second;
    reference::FullTableDiff(engine, &b, &a, second);
    TDiffLineList tail;
    for (std::size_t i = want.size(); i < got.size(); ++i)
        tail.push_back(std::move(got[i]));
    EXPECT_TRUE(sameLines(tail, second));
}
