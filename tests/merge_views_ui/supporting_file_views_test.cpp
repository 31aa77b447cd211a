// The memo window and the supporting-file trees, driven offscreen. Each window is grabbed to a
// picture in the build folder for a person to look at.
#include "fresh_state.h"
#include "merge_views/ui/supporting_file_views.h"

#include <QApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace merge_views::ui;
using records::TXMLTextLine;

namespace {

void grabTo(QWidget *aWindow, const char *aName)
{
    aWindow->grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(aName));
}

TXMLTextLine line(int aLevel, const QString &aText, const QString &aMode = {},
                  records::RgbColor aColor = 0, bool aBlank = false)
{
    TXMLTextLine l;
    l.Level = aLevel;
    l.Text = aText;
    l.vMode = aMode;
    l.LineBgColor = aColor;
    l.BlankLine = aBlank;
    return l;
}

using SmallWindowsTest = FreshStateTest;

} // namespace

TEST_F(SmallWindowsTest, TheMemoWindowListsTheLinesTexts)
{
    std::vector<TXMLTextLine> lines { line(0, "<Root>"), line(1, "<Item a=\"1\"/>"),
                                      line(0, "</Root>") };
    TMemoForm form(SupportingLinesMemo(lines));
    form.prepareShow();
    form.show();
    ASSERT_EQ(form.MemoTV->lineCount(), 3);
    EXPECT_EQ(form.MemoTV->indexOfRow(1).data().toString(), "<Item a=\"1\"/>");

    // The list is read again on every showing.
    lines.push_back(line(0, "<!-- end -->"));
    form.prepareShow();
    ASSERT_EQ(form.MemoTV->lineCount(), 4);
    EXPECT_EQ(form.MemoTV->indexOfRow(3).data().toString(), "<!-- end -->");
    grabTo(&form, "memo_window.png");

    // A row the list cannot give stays empty.
    TMemoOptions failing;
    failing.RowCount = [] { return 2; };
    failing.RowText = [](int aRow) -> QString {
        if (aRow == 1)
            throw std::runtime_error("gone");
        return QStringLiteral("row");
    };
    TMemoForm broken(failing);
    broken.prepareShow();
    EXPECT_EQ(broken.MemoTV->indexOfRow(0).data().toString(), "row");
    EXPECT_EQ(broken.MemoTV->indexOfRow(1).data().toString(), "");
}

TEST_F(SmallWindowsTest, SupportingFileTreesNestLinesByLevelAndColourTheMarkedOnes)
{
    const records::RgbColor changed = 0xFCE8CA;
    const std::vector<TXMLTextLine> lines {
        line(0, "<Root>"),
        line(1, "<A>"),
        line(3, "<Deep/>", "C", changed), // two levels deeper: still one step down
        line(1, "</A>"),
        line(0, "</Root>"),
        line(0, "", {}, 0, true),
        line(2, "<Unused/>"), // beyond the last index shown
    };
    TSupportingFileTree tree;
    tree.resize(600, 300);
    FillSupportingFileTree(&tree, lines, 5, false);
    tree.show();
    ASSERT_EQ(tree.lineCount(), 6);
    const int parents[] = { -1, 0, 1, 0, -1, -1 };
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(tree.parentRow(r), parents[r]) << r;
    EXPECT_EQ(tree.columns().size(), 1u);
    EXPECT_EQ(tree.indexOfRow(2).data().toString(), "<Deep/>");
    EXPECT_EQ(tree.indexOfRow(2).data(Qt::BackgroundRole).value<QBrush>().color(),
              QColor(0xCA, 0xE8, 0xFC));
    EXPECT_FALSE(tree.indexOfRow(1).data(Qt::BackgroundRole).value<QBrush>().color()
                 == QColor(0xCA, 0xE8, 0xFC));
    EXPECT_TRUE(tree.indexOfRow(5).data(platform::BlankRole).toBool());
    grabTo(&tree, "supporting_file_tree.png");

    // With the last-update column: two columns, the second right-aligned.
    FillSupportingFileTree(&tree, lines, 1, true);
    ASSERT_EQ(tree.columns().size(), 2u);
    EXPECT_EQ(tree.columns()[0].width, 300);
    EXPECT_TRUE(tree.columns()[1].alignment & Qt::AlignRight);
    EXPECT_EQ(tree.lineCount(), 2);

    // A last index past the list shows the lines there are; an empty list shows none.
    FillSupportingFileTree(&tree, lines, 99, false);
    EXPECT_EQ(tree.lineCount(), 7);
    const std::vector<TXMLTextLine> none;
    FillSupportingFileTree(&tree, none, -1, false);
    EXPECT_EQ(tree.lineCount(), 0);
}

TEST_F(SmallWindowsTest, BothSupportingTreesTakeTheGreaterHeight)
{
    const struct
    {
        int first, second;
    } cases[] = { { 120, 260 }, { 300, 90 }, { 150, 150 } };
    for (const auto &c : cases) {
        QWidget left, right;
        left.resize(200, c.first);
        right.resize(200, c.second);
        ApplySupportingTreeHeights(&left, &right);
        const int expected = std::max(c.first, c.second);
        EXPECT_EQ(left.height(), expected);
        EXPECT_EQ(right.height(), expected);
        EXPECT_EQ(left.minimumHeight(), expected);
    }
}
