// The tree in which a supporting file's lines are shown, driven offscreen and grabbed to a
// picture in the build folder for a person to look at.
#include "fresh_state.h"
#include "views/ui/supporting_file_trees.h"

#include <QApplication>
#include <QDir>

#include <gtest/gtest.h>

using namespace views::ui;

namespace {

TXMLTextLine supportingLine(int aLevel, const QString &aText, const QString &aMode = {},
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

using SupportingFileTreeTest = FreshStateTest;

} // namespace

TEST_F(SupportingFileTreeTest, LinesNestByLevelAndTheMarkedOnesShowTheirColour)
{
    const records::RgbColor changed = 0xFCE8CA;
    const std::vector<TXMLTextLine> lines {
        supportingLine(0, "<Root>"),
        supportingLine(1, "<A>"),
        supportingLine(3, "<Deep/>", "C", changed), // two levels deeper: still one step down
        supportingLine(1, "</A>"),
        supportingLine(0, "</Root>"),
        supportingLine(0, "", {}, 0, true),
        supportingLine(2, "<Unused/>"), // beyond the last index shown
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
    tree.grab().save(
        QDir(QCoreApplication::applicationDirPath()).filePath("supporting_file_tree.png"));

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
