/*
 * Follows a line diff from the alignment to a merged document. TDiffEngine::Diff appends aligned
 * lines to a list, MakeSimpleDiffList reduces them to the unmatched ones and empties that list,
 * and Merge applies these to a document in either direction. TDiffDocument holds the raw alignment
 * and derives its views from it, so they have to be rebuilt after a mode changes. Hand-written
 * alignments are joined by random pairs, checked against a separately computed longest common
 * subsequence.
 */
#include "foundation/diff_document.h"
#include "foundation/diff_engine.h"

#include <gtest/gtest.h>

#include <random>

using namespace foundation;

namespace {

// Plain values of one aligned line, with -1 where a document has no line. The defaulted comparison
// lets a whole alignment be checked at once.
struct Aligned
{
    TDiffLineMode mode;
    int no1;
    int no2;
    bool operator==(const Aligned &) const = default;
};

// GoogleTest finds this through the namespace of Aligned, so it has to stay beside the struct;
// otherwise a failure prints raw bytes.
std::ostream &operator<<(std::ostream &os, const Aligned &a)
{
    return os << "(" << int(a.mode) << "," << a.no1 << "," << a.no2 << ")";
}

std::vector<Aligned> diff(const QStringList &a, const QStringList &b, bool blanks = false,
                          bool caseless = false)
{
    TDiffEngine engine;
    engine.SetIgnoreBlanks(blanks);
    engine.SetIgnoreCase(caseless);
    TDiffLineList lines;
    engine.Diff(&a, &b, lines);
    // The values are copied out because the engine's lines do not outlast this function.
    std::vector<Aligned> out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Checked for all cases here, so the expected tables need not repeat it: raw numbers run
        // from 0 in list order.
        EXPECT_EQ(lines[i]->RawLineNo(), int(i));
        out.push_back({ lines[i]->Mode(), lines[i]->LineNo1(), lines[i]->LineNo2() });
    }
    return out;
}

struct DiffCase
{
    const char *name;
    QStringList doc1;
    QStringList doc2;
    bool ignoreBlanks;
    bool ignoreCase;
    std::vector<Aligned> expected;
};

} // namespace

TEST(DiffEngine, AlignsAsTheTableWalkReadsIt)
{
    // Both lines share their first 63 characters and so have the same string code. The engine can
    // tell them apart only by comparing the text itself.
    const QString long1 = QString(63, 'x') + "tail-one";
    const QString long2 = QString(63, 'x') + "tail-two";
    // An entry reads mode, line in document 1, line in document 2. In a changed stretch the lines
    // of document 2 come first: A X B against A Y B gives the pair 0/0, then Y as -1/1, X as 1/-1
    // and the pair 2/2.
    const std::vector<DiffCase> cases = {
        { "both empty", {}, {}, false, false, {} },
        { "identical",
          { "a", "b" },
          { "a", "b" },
          false,
          false,
          { { dmBothDocuments, 0, 0 }, { dmBothDocuments, 1, 1 } } },
        { "first empty",
          {},
          { "a", "b" },
          false,
          false,
          { { dmOnlyDoc2, -1, 0 }, { dmOnlyDoc2, -1, 1 } } },
        { "second empty",
          { "a", "b" },
          {},
          false,
          false,
          { { dmOnlyDoc1, 0, -1 }, { dmOnlyDoc1, 1, -1 } } },
        { "changed line: document 2 first",
          { "A", "X", "B" },
          { "A", "Y", "B" },
          false,
          false,
          { { dmBothDocuments, 0, 0 },
            { dmOnlyDoc2, -1, 1 },
            { dmOnlyDoc1, 1, -1 },
            { dmBothDocuments, 2, 2 } } },
        { "blanks at the ends ignored",
          { " abc" },
          { "abc " },
          true,
          false,
          { { dmBothDocuments, 0, 0 } } },
        { "blanks inside still count",
          { "a bc" },
          { "abc" },
          true,
          false,
          { { dmOnlyDoc2, -1, 0 }, { dmOnlyDoc1, 0, -1 } } },
        { "blanks count without the option",
          { " abc" },
          { "abc" },
          false,
          false,
          { { dmOnlyDoc2, -1, 0 }, { dmOnlyDoc1, 0, -1 } } },
        { "case ignored", { "ABC" }, { "abc" }, false, true, { { dmBothDocuments, 0, 0 } } },
        { "case counts without the option",
          { "ABC" },
          { "abc" },
          false,
          false,
          { { dmOnlyDoc2, -1, 0 }, { dmOnlyDoc1, 0, -1 } } },
        { "two empty lines are equal",
          { "" },
          { "" },
          false,
          false,
          { { dmBothDocuments, 0, 0 } } },
        { "empty never equals text",
          { "" },
          { "a" },
          false,
          false,
          { { dmOnlyDoc2, -1, 0 }, { dmOnlyDoc1, 0, -1 } } },
        { "blank-only line becomes empty",
          { " \t " },
          { "" },
          true,
          false,
          { { dmBothDocuments, 0, 0 } } },
        { "difference after character 63",
          { long1 },
          { long2 },
          false,
          false,
          { { dmOnlyDoc2, -1, 0 }, { dmOnlyDoc1, 0, -1 } } },
        { "equal beyond character 63",
          { long1 },
          { long1 },
          false,
          false,
          { { dmBothDocuments, 0, 0 } } },
        { "deletion keeps order",
          { "a", "b", "c" },
          { "a", "c" },
          false,
          false,
          { { dmBothDocuments, 0, 0 }, { dmOnlyDoc1, 1, -1 }, { dmBothDocuments, 2, 1 } } },
        { "insertion keeps order",
          { "a", "c" },
          { "a", "b", "c" },
          false,
          false,
          { { dmBothDocuments, 0, 0 }, { dmOnlyDoc2, -1, 1 }, { dmBothDocuments, 1, 2 } } },
    };
    for (const DiffCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(diff(c.doc1, c.doc2, c.ignoreBlanks, c.ignoreCase), c.expected);
    }
}

TEST(DiffEngine, StringCodeSamplesLowBitsOfCappedPositions)
{
    EXPECT_EQ(TDiffEngine::GetStringCode(""), 0);
    // The code is the same for both letter cases, even though the engine can count case. Equal
    // codes therefore never prove equal lines.
    EXPECT_EQ(TDiffEngine::GetStringCode("abc"), 101778432);
    EXPECT_EQ(TDiffEngine::GetStringCode("ABC"), 101778432);
    // Beyond 63 characters the tail plays no part in the code.
    const QString base(63, 'q');
    EXPECT_EQ(TDiffEngine::GetStringCode(base + "A"), TDiffEngine::GetStringCode(base + "zzz"));
    EXPECT_NE(TDiffEngine::GetStringCode("a"), 0);
}

TEST(DiffEngine, AbsentDocumentsCountAsEmptyAndExistingLinesStay)
{
    TDiffEngine engine;
    TDiffLineList lines;
    EXPECT_EQ(engine.Diff(nullptr, nullptr, lines), 0);
    EXPECT_TRUE(lines.empty());

    const QStringList doc { "x", "y" };
    engine.Diff(&doc, nullptr, lines);
    ASSERT_EQ(lines.size(), 2u);
    // Diff adds to the list it is given: two lines were there and two more follow. A caller that
    // reuses a list has to empty it first.
    engine.Diff(nullptr, &doc, lines);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2]->Mode(), dmOnlyDoc2);
    EXPECT_EQ(lines[2]->RawLineNo(), 0); // numbered again from 0
    EXPECT_EQ(lines[3]->RawLineNo(), 1);
    // The result is the number of lines freed.
    EXPECT_EQ(TDiffEngine::FreeDiffList(lines), 4);
    EXPECT_TRUE(lines.empty());
}

TEST(DiffEngine, SimpleDiffAndMergeBothWays)
{
    const QStringList doc1 { "A", "X", "B" };
    const QStringList doc2 { "A", "Y", "B" };
    TDiffEngine engine;
    TDiffLineList lines;
    engine.Diff(&doc1, &doc2, lines);
    TSimpleDiffList simple;
    TDiffEngine::MakeSimpleDiffList(&doc1, &doc2, lines, simple);
    // The list is used up by the call, so anything needed from the aligned lines has to be read
    // before it.
    EXPECT_TRUE(lines.empty());
    ASSERT_EQ(simple.size(), 2u);
    EXPECT_EQ(simple[0].Mode(), dmOnlyDoc2);
    // Line numbers count within the row's own document, so Y and X both have 1.
    EXPECT_EQ(simple[0].LineNo(), 1);
    EXPECT_EQ(simple[0].Line(), "Y");
    EXPECT_EQ(simple[1].Mode(), dmOnlyDoc1);
    EXPECT_EQ(simple[1].LineNo(), 1);
    EXPECT_EQ(simple[1].Line(), "X");

    QStringList forward = doc2;
    EXPECT_EQ(TDiffEngine::Merge(forward, simple, false), 2);
    EXPECT_EQ(forward, doc1);
    QStringList reverse = doc1;
    EXPECT_EQ(TDiffEngine::Merge(reverse, simple, true), 2);
    EXPECT_EQ(reverse, doc2);
}

TEST(DiffEngine, MergeSkipsRowsOutsideTheDocument)
{
    QStringList doc { "a" };
    const TSimpleDiffList rows { { dmOnlyDoc2, 5, "gone" },
                                 { dmOnlyDoc1, 3, "far" },
                                 { dmOnlyDoc1, 1, "b" } };
    EXPECT_EQ(TDiffEngine::Merge(doc, rows, false), 1);
    EXPECT_EQ(doc, (QStringList { "a", "b" }));
}

namespace {

// Cell [i][j] holds the longest common length of a from i on and b from j on. Filling from the end
// makes the cells it depends on ready, and the extra row and column of zeros stand for an
// exhausted list. For a b c against a c the result is 2.
int referenceLcsLength(const QStringList &a, const QStringList &b)
{
    std::vector<std::vector<int>> t(a.size() + 1, std::vector<int>(b.size() + 1, 0));
    for (qsizetype i = a.size(); i-- > 0;)
        for (qsizetype j = b.size(); j-- > 0;)
            t[i][j] = a[i] == b[j] ? t[i + 1][j + 1] + 1 : std::max(t[i + 1][j], t[i][j + 1]);
    return t[0][0];
}

QStringList randomDoc(std::mt19937 &rng, int maxLen)
{
    std::uniform_int_distribution<int> len(0, maxLen);
    // Four letters over at most 12 lines make repeated lines common, so many pairs have several
    // equally long alignments. A length of 0 brings in empty documents too.
    std::uniform_int_distribution<int> letter(0, 3);
    QStringList doc;
    for (int n = len(rng); n > 0; --n)
        doc << QString(QChar('a' + letter(rng)));
    return doc;
}

} // namespace

TEST(DiffEngine, RandomPairsAlignAlongALongestCommonSubsequence)
{
    // A fixed seed repeats the run, but the standard leaves the distributions' algorithms to the
    // library. The trace therefore shows the documents themselves.
    const unsigned seed = 20261212;
    std::mt19937 rng(seed);
    TDiffEngine engine;
    for (int round = 0; round < 500; ++round) {
        const QStringList a = randomDoc(rng, 12);
        const QStringList b = randomDoc(rng, 12);
        SCOPED_TRACE(testing::Message()
                     << "seed " << seed << " round " << round << " a=" << a.join(',').toStdString()
                     << " b=" << b.join(',').toStdString());
        TDiffLineList lines;
        engine.Diff(&a, &b, lines);

        // Each line of either document occurs once, in order, and pairs are equal lines.
        int both = 0, next1 = 0, next2 = 0;
        for (const auto &line : lines) {
            // The counters move on only when a line appears, so a skipped, repeated or misplaced
            // line fails here. The totals after the loop catch lines missing at the end.
            if (line->LineNo1() >= 0)
                ASSERT_EQ(line->LineNo1(), next1++);
            if (line->LineNo2() >= 0)
                ASSERT_EQ(line->LineNo2(), next2++);
            if (line->Mode() == dmBothDocuments) {
                ++both;
                ASSERT_EQ(a[line->LineNo1()], b[line->LineNo2()]);
            }
        }
        ASSERT_EQ(next1, a.size());
        ASSERT_EQ(next2, b.size());
        // The length is compared and not the pairing, as several can be right: a b against b a has
        // length 1 through either letter.
        ASSERT_EQ(both, referenceLcsLength(a, b));

        TSimpleDiffList simple;
        // This empties `lines`, so it has to follow the checks above.
        TDiffEngine::MakeSimpleDiffList(&a, &b, lines, simple);
        // Merging in both directions proves that the unmatched rows alone are enough to get either
        // document from the other.
        QStringList forward = b;
        TDiffEngine::Merge(forward, simple, false);
        ASSERT_EQ(forward, a);
        QStringList reverse = a;
        TDiffEngine::Merge(reverse, simple, true);
        ASSERT_EQ(reverse, b);
    }
}

TEST(DiffEngine, CommonRunsBeyondSixteenBitsStayAligned)
{
    // A common subsequence longer than 32,767 lines overflows 16-bit cells; the walk must
    // still pair every equal line.
    QStringList a, b;
    for (int i = 0; i < 33000; ++i) {
        a << QString::number(i);
        b << QString::number(i);
    }
    a.insert(3, "only-a"); // early, so that nearly the whole run goes through the table
    // The common lines between the two additions are 3 to 32899, that is 32,897 lines. This is
    // still above 32,767 even if the equal lines at both ends are left out of the table.
    b.insert(32900, "only-b");
    TDiffEngine engine;
    TDiffLineList lines;
    engine.Diff(&a, &b, lines);
    int both = 0;
    for (const auto &line : lines)
        both += line->Mode() == dmBothDocuments;
    EXPECT_EQ(both, 33000);
    // 33,000 pairs and the two added lines.
    EXPECT_EQ(lines.size(), 33002u);
}

TEST(DiffDocument, ViewsCountsAndRebuild)
{
    const QStringList doc1 { "A", "X", "B" };
    const QStringList doc2 { "A", "Y", "B" };
    TDiffEngine engine;
    TDiffDocument doc;
    doc.SetRawDoc1(&doc1);
    doc.SetRawDoc2(&doc2);
    doc.RebuildAll();
    EXPECT_EQ(doc.Count(), 0); // no engine set: stays empty
    doc.SetDiffEngine(&engine);
    doc.RebuildAll();
    ASSERT_EQ(doc.Count(), 4);
    EXPECT_EQ(doc.RawCount(), 4);
    // The rows are A, Y, X and B. One row differs on each side, and each side has three lines,
    // because the fourth row belongs to the other document.
    EXPECT_EQ(doc.DiffCount1(), 1);
    EXPECT_EQ(doc.DiffCount2(), 1);
    EXPECT_EQ(doc.DiffLineCount1(), 3);
    EXPECT_EQ(doc.DiffLineCount2(), 3);
    EXPECT_EQ(doc.Line(1)->Line2(), "Y");
    EXPECT_EQ(doc.Line(1)->Line1(), ""); // only-doc2 line shows nothing on side 1
    EXPECT_EQ(doc.Line(1)->Owner(), &doc);
    // Indexes outside the list are allowed: a line comes back as null and a mode as dmNone.
    EXPECT_EQ(doc.Line(-1), nullptr);
    EXPECT_EQ(doc.Line(doc.Count()), nullptr);
    EXPECT_EQ(doc.Mode(-1), dmNone);
    EXPECT_EQ(doc.Mode(4), dmNone);
    EXPECT_EQ(doc.DiffLine1(3), nullptr);

    // Hidden modes vanish from every derived list; the raw list keeps them.
    doc.RawLine(2)->SetMode(dmDeletedFromDoc1);
    // Raw row 2 is X and raw row 1 is Y. Setting a mode changes the raw line, and the counts below
    // are read after the views are rebuilt.
    doc.RawLine(1)->SetMode(dmCopiedFromDoc2);
    // This works from the raw list as marked. RebuildAll would make that list anew from the
    // documents.
    doc.RebuildDiff();
    EXPECT_EQ(doc.RawCount(), 4);
    EXPECT_EQ(doc.Count(), 3);
    EXPECT_EQ(doc.DiffCount1(), 0);
    EXPECT_EQ(doc.DiffCount2(), 0);
    // Side 1 still has three lines: X is hidden, but the copied Y now counts there as well.
    EXPECT_EQ(doc.DiffLineCount1(), 3);
    EXPECT_EQ(doc.DiffLineCount2(), 3);
    const TDiffLine *copied = doc.Line(1);
    EXPECT_EQ(copied->Line1(), "Y");
    EXPECT_EQ(copied->Line2(), "Y");
    // The views share the line objects, so the same pointer is found through all of them.
    EXPECT_EQ(doc.DiffLine1(1), copied);
    EXPECT_EQ(doc.DiffLine2(1), copied);

    doc.RebuildDiff(); // same result twice
    EXPECT_EQ(doc.Count(), 3);

    // Absent documents count as empty. RebuildAll has to drop the earlier raw lines too, although
    // the engine is still set.
    doc.SetRawDoc1(nullptr);
    doc.SetRawDoc2(nullptr);
    doc.RebuildAll();
    EXPECT_EQ(doc.Count(), 0);
    EXPECT_EQ(doc.RawCount(), 0);
}
