/*
 * Diffs pairs of string lists and checks the rows built from the alignment, where a row has a
 * source, a target and a base column. BuildComparedLines turns one diff into rows and puts the two
 * documents in the columns asked for. CombineComparedLines then joins two such row lists along a
 * third diff, made over key lists in which entry i stands for row i. A column without a line shows
 * it by index -1.
 */
#include "foundation/compared_lines.h"
#include "foundation/diff_document.h"
#include "foundation/diff_engine.h"

#include <gtest/gtest.h>

using namespace foundation;

namespace {

struct Diffed
{
    QStringList a, b;
    TDiffEngine engine;
    TDiffDocument doc;
    Diffed(QStringList aa, QStringList bb)
        : a(std::move(aa))
        , b(std::move(bb))
    {
        // The document works on the addresses of the lists and the engine, so the struct keeps all
        // of them together. All three are set before RebuildAll, since a document without an
        // engine stays empty.
        doc.SetRawDoc1(&a);
        doc.SetRawDoc2(&b);
        doc.SetDiffEngine(&engine);
        doc.RebuildAll();
    }
};

} // namespace

TEST(ComparedLines, BuildPlacesDocumentsInTheirColumns)
{
    Diffed d({ "A", "X", "B" }, { "A", "Y", "B" });
    TComparedLines rows;
    BuildComparedLines(d.doc, d.a, d.b, rows, ComparedColumnSource, ComparedColumnBase);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].SourceLine, "A");
    EXPECT_EQ(rows[0].BaseLine, "A");
    EXPECT_EQ(rows[0].TargetLineIdx, -1);
    // document-2-only row: source column stays empty
    EXPECT_EQ(rows[1].Mode, dmOnlyDoc2);
    EXPECT_EQ(rows[1].SourceLineIdx, -1);
    EXPECT_EQ(rows[1].SourceLine, "");
    EXPECT_EQ(rows[1].BaseLineIdx, 1);
    EXPECT_EQ(rows[1].BaseLine, "Y");
    EXPECT_EQ(rows[2].SourceLine, "X");
    EXPECT_EQ(rows[2].BaseLineIdx, -1);

    // `rows` still holds the four rows of the first build here, so an empty diff has to clear them
    // rather than add nothing.
    Diffed none({}, {});
    BuildComparedLines(none.doc, none.a, none.b, rows, 1, 2);
    EXPECT_TRUE(rows.isEmpty());
}

TEST(ComparedLines, SameColumnTwiceKeepsDocumentTwoValues)
{
    Diffed d({ "A", "X" }, { "A", "Y" });
    TComparedLines rows;
    BuildComparedLines(d.doc, d.a, d.b, rows, ComparedColumnTarget, ComparedColumnTarget);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].TargetLineIdx, 0);
    EXPECT_EQ(rows[1].TargetLine, "Y");
    EXPECT_EQ(rows[1].TargetLineIdx, 1);
    // Document-1-only row: the index is document 2's (none); the text stays document 1's.
    EXPECT_EQ(rows[2].TargetLineIdx, -1);
    EXPECT_EQ(rows[2].TargetLine, "X");
    EXPECT_EQ(rows[2].SourceLineIdx, -1);

    BuildComparedLines(d.doc, d.a, d.b, rows, 7, 0); // unknown columns place nothing
    // Row 0 is a matched pair, yet no index is filled, because neither 7 nor 0 names a column.
    EXPECT_EQ(rows[0].SourceLineIdx, -1);
    EXPECT_EQ(rows[0].BaseLineIdx, -1);
    EXPECT_EQ(rows[0].TargetLineIdx, -1);
}

TEST(ComparedLines, CombineTakesAncestorFromSecondWhenBothMatch)
{
    // Source against ancestor, then target against ancestor; combine on the ancestor keys.
    Diffed left({ "A", "S" }, { "A" });
    TComparedLines first;
    BuildComparedLines(left.doc, left.a, left.b, first, ComparedColumnSource, ComparedColumnBase);
    Diffed right({ "A", "T" }, { "A" });
    TComparedLines second;
    BuildComparedLines(right.doc, right.a, right.b, second, ComparedColumnTarget,
                       ComparedColumnBase);
    // Row 0 becomes "A'" with index 100. The row of "T" has no ancestor line and keeps -1, which
    // must stay recognisable as "none".
    for (auto &row : second) {
        row.BaseLine += "'"; // marks where the ancestor text came from
        if (row.BaseLineIdx >= 0)
            row.BaseLineIdx += 100; // and where its index came from
    }

    QStringList keys1, keys2;
    for (const auto &r : first)
        keys1 << r.BaseLine + "|" + r.SourceLine;
    for (const auto &r : second)
        keys2 << r.BaseLine.chopped(1) + "|" + r.TargetLine;
    // The pair gets one plain key on both sides. {"A", "|S"} against {"A", "|T"} then gives one
    // matched row and two single ones, three rows in all.
    keys1[0] = keys2[0] = "A";
    Diffed combine(keys1, keys2);
    TComparedLines rows;
    CombineComparedLines(combine.doc, keys1, keys2, first, second, rows);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].Mode, dmBothDocuments);
    EXPECT_EQ(rows[0].BaseLine, "A'");
    EXPECT_EQ(rows[0].SourceLine, "A");
    EXPECT_EQ(rows[0].TargetLine, "A");
    EXPECT_EQ(rows[0].BaseLineIdx, 100); // the ancestor index comes with the text
    EXPECT_EQ(rows[0].SourceLineIdx, 0);
    EXPECT_EQ(rows[0].TargetLineIdx, 0);
    // Found by its mode, so the check holds whichever of the two single rows comes first.
    const TComparedLine &onlyFirst = rows[2].Mode == dmOnlyDoc1 ? rows[2] : rows[1];
    EXPECT_EQ(onlyFirst.Mode, dmOnlyDoc1);
    EXPECT_EQ(onlyFirst.SourceLine, "S");
    EXPECT_EQ(onlyFirst.TargetLineIdx, -1);
    EXPECT_EQ(onlyFirst.BaseLineIdx, -1); // the source's own line has no ancestor line
    EXPECT_EQ(onlyFirst.SourceLineIdx, 1);
}
