// Joining the ancestor-source and ancestor-target compared lines into one three-way list.

#include "compare/item_list_diff.h"

#include <gtest/gtest.h>

namespace {

using compare::DiffItemLists;
using foundation::TComparedLine;
using foundation::TComparedLines;
using namespace foundation;

constexpr int Source = ComparedColumnSource;
constexpr int Target = ComparedColumnTarget;
constexpr int Base = ComparedColumnBase;

// A line of the ancestor-branch comparison: the ancestor's index and key, the branch's index and
// key in the branch column (Source for the first list, Target for the second).
TComparedLine pair(TDiffLineMode aMode, int aBase, const char *aBaseKey, int aBranch,
                   const char *aBranchKey, int aBranchColumn)
{
    TComparedLine line;
    line.Mode = aMode;
    line.BaseLineIdx = aBase;
    line.BaseLine = QString::fromLatin1(aBaseKey);
    // Only the chosen branch column is filled; the other branch's index and text keep the defaults
    // of TComparedLine. Each input list is therefore a two-column comparison until DiffItemLists
    // joins it with the other.
    if (aBranchColumn == Source) {
        line.SourceLineIdx = aBranch;
        line.SourceLine = QString::fromLatin1(aBranchKey);
    } else {
        line.TargetLineIdx = aBranch;
        line.TargetLine = QString::fromLatin1(aBranchKey);
    }
    return line;
}

TComparedLine both(int aBase, int aBranch, const char *aKey, int aColumn)
{
    return pair(dmBothDocuments, aBase, aKey, aBranch, aKey, aColumn);
}
TComparedLine deleted(int aBase, const char *aKey, int aColumn)
{
    // The index -1 stands for the missing branch line. rows() prints any negative index as "_",
    // which is how a deletion becomes visible in the expected strings.
    return pair(dmOnlyDoc1, aBase, aKey, -1, "", aColumn);
}
TComparedLine added(int aBranch, const char *aKey, int aColumn)
{
    return pair(dmOnlyDoc2, -1, "", aBranch, aKey, aColumn);
}

// "source/base/target" indexes of every row, "_" for -1.
std::string rows(const TComparedLines &aLines)
{
    auto idx = [](int i) { return i < 0 ? QStringLiteral("_") : QString::number(i); };
    QStringList out;
    for (const TComparedLine &l : aLines)
        out << idx(l.SourceLineIdx) + '/' + idx(l.BaseLineIdx) + '/' + idx(l.TargetLineIdx);
    return out.join(' ').toStdString();
}

TEST(DiffItemLists, JoinsTwoComparisonsOfOneAncestor)
{
    struct Case
    {
        const char *name;
        TComparedLines first;
        TComparedLines second;
        const char *expected;
    };
    const Case cases[] = {
        { "nothing in common: one row per line, the diff puts the second list's first",
          { added(0, "s1", Source), added(1, "s2", Source), added(2, "s3", Source) },
          { added(0, "t1", Target), added(1, "t2", Target), added(2, "t3", Target),
            added(3, "t4", Target) },
          "_/_/0 _/_/1 _/_/2 _/_/3 0/_/_ 1/_/_ 2/_/_" },
        { "deleted by the source, kept by the target",
          { both(0, 0, "10", Source), deleted(1, "11", Source), both(2, 1, "12", Source) },
          { both(0, 0, "10", Target), both(1, 1, "11", Target), both(2, 2, "12", Target) },
          "0/0/0 _/1/1 1/2/2" },
        { "added by both with the same key",
          { both(0, 0, "10", Source), added(1, "99", Source) },
          { both(0, 0, "10", Target), added(1, "99", Target) },
          "0/0/0 1/_/1" },
        { "keys differing in letter case are different items",
          { added(0, "Ab", Source) },
          { added(0, "ab", Target) },
          "_/_/0 0/_/_" },
    };
    for (const Case &c : cases) {
        TComparedLines out;
        // The column arguments come in pairs, ancestor then branch: Base and Source describe the
        // first list, Base and Target the second. The result is false in all four cases, whether
        // or not any lines were joined.
        EXPECT_FALSE(DiffItemLists(c.first, c.second, out, Base, Source, Base, Target));
        EXPECT_EQ(rows(out), c.expected) << c.name;
    }
}

TEST(DiffItemLists, CommonLineTakesItsBaseFromTheSecondList)
{
    TComparedLines first { both(0, 0, "10", Source) };
    TComparedLines second { both(0, 0, "10", Target) };
    second[0].BaseLine = QStringLiteral("10");
    second[0].BaseLineIdx = 0;
    // The source text now differs from the target's "10", so the single joined row expected below
    // has to rest on what the two lines share on the ancestor side. That row must still carry each
    // branch's own text.
    first[0].SourceLine = QStringLiteral("src");
    TComparedLines out;
    DiffItemLists(first, second, out, Base, Source, Base, Target);
    ASSERT_EQ(out.size(), 1);
    EXPECT_EQ(out[0].Mode, dmBothDocuments);
    EXPECT_EQ(out[0].SourceLine, "src");
    EXPECT_EQ(out[0].TargetLine, "10");
}

// A line of another mode gives no text; the lines after it must still be found by their
// position in the diff, not by their position in the list.
TEST(DiffItemLists, LinesWithoutTextDoNotShiftTheRows)
{
    TComparedLine hidden;
    hidden.Mode = dmNone;
    // This index occurs nowhere else in the input, so if the line slipped into the result, rows()
    // would show a row beginning with 7/.
    hidden.SourceLineIdx = 7;
    // With the hidden line in front, key "10" sits at list position 1 but is the first text the
    // diff sees. Taking the diff position as a list position would fetch the hidden line for the
    // first row and "10" for the second.
    const TComparedLines first { hidden, both(0, 0, "10", Source), both(1, 1, "11", Source) };
    const TComparedLines second { both(0, 0, "10", Target), both(1, 1, "11", Target) };
    TComparedLines out;
    DiffItemLists(first, second, out, Base, Source, Base, Target);
    EXPECT_EQ(rows(out), "0/0/0 1/1/1");
}

} // namespace
