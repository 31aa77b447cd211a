// A filled tree grabbed to a PNG beside the test executable (tree_look.png), for a person to
// look at: coloured change and conflict rows, hatched filler rows, bold text, images, nesting in
// the main column, the frame of the selected row, and a take-button tree beside it with the
// button under the mouse lit. Not compared with anything.
#include "test_lines.h"

#include "platform/ui/scroll_group.h"
#include "platform/ui/virtual_tree.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A small arrow button picture pointing left or right.
QPixmap arrowPicture(bool aLeft, QColor aColour)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(aColour);
    painter.setPen(aColour.darker());
    const QPolygon arrow = aLeft ? QPolygon({ QPoint(3, 8), QPoint(12, 2), QPoint(12, 14) })
                                 : QPolygon({ QPoint(13, 8), QPoint(4, 2), QPoint(4, 14) });
    painter.drawPolygon(arrow);
    return picture;
}

} // namespace

TEST(TreeGrab, AFilledTreeIsSavedForAPersonToLookAt)
{
    const QColor sourceChange(0xCA, 0xE8, 0xFC);
    const QColor targetChange(0xDA, 0xF2, 0xE5);
    const QColor conflict(0xFF, 0xEB, 0xEB);
    TestLines lines;
    const auto add = [&](int aLevel, QStringList aCells, QColor aBackground = {},
                         bool aBlank = false, int aImage = -1, bool aBold = false) {
        TestLine line;
        line.level = aLevel;
        line.cells = std::move(aCells);
        line.background = aBackground;
        line.blank = aBlank;
        line.image = aImage;
        line.imageColumn = 2;
        line.bold = aBold;
        lines.lines.push_back(line);
    };
    add(0, { "1", "Task", "Main program" }, {}, false, -1, true);
    add(1, { "2", "Select", "Virtual A  Customer number" });
    add(1, { "3", "Select", "Virtual B  Customer name" }, sourceChange, false, 61);
    add(1, { "", "", "" }, QColor(Qt::white), true);
    add(2, { "5", "Update", "A with B + 1" }, targetChange, false, 62);
    add(2, { "6", "Call", "Program 12 (Print invoice)" }, conflict, false, 61, true);
    add(1, { "7", "Remark", "checks the totals" });
    add(0, { "8", "Record Suffix", "" }, {}, false, -1, true);
    add(1, { "", "", "" }, QColor(Qt::white), true);
    add(1, { "10", "Block", "If A>0" }, sourceChange);
    add(2, { "11", "Evaluate", "Expression 4" });

    // The pane tree and, beside it, a take-button tree of the same rows: three button columns,
    // no header, buttons on the changed and conflicting rows, both scrolling together.
    QWidget pane;
    auto *layout = new QHBoxLayout(&pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *tree = new VirtualTree(&pane);
    auto *buttons = new VirtualTree(&pane);
    // The button tree shows no header: it starts below the pane tree's header, row beside row.
    auto *buttonColumn = new QVBoxLayout;
    buttonColumn->setSpacing(0);
    buttonColumn->addWidget(buttons);
    layout->addWidget(tree);
    layout->addLayout(buttonColumn);

    std::vector<TreeColumn> columns(3);
    columns[0].caption = QStringLiteral("#");
    columns[0].width = 40;
    columns[0].alignment = Qt::AlignRight;
    columns[0].background = QColor(0xF0, 0xF0, 0xF0);
    columns[1].caption = QStringLiteral("Operation");
    columns[1].width = 130;
    columns[2].caption = QStringLiteral("Text");
    columns[2].minWidth = 200;
    tree->setColumns(columns);
    tree->setMainColumn(1);
    tree->setLevelIndent(10);
    const QHash<int, QPixmap> images = { { 61, arrowPicture(true, QColor(0x30, 0x70, 0xD0)) },
                                         { 62, arrowPicture(false, QColor(0x30, 0xA0, 0x40)) } };
    tree->setImages(images);
    tree->setSource(&lines);

    TestLines takes;
    for (const TestLine &line : lines.lines) {
        TestLine row;
        row.cells = { "", "", "" };
        row.button = line.background.isValid() && !line.blank;
        row.image = row.button ? (line.image == 62 ? 62 : 61) : -1;
        takes.lines.push_back(row);
    }
    std::vector<TreeColumn> buttonColumns(3);
    for (TreeColumn &column : buttonColumns) {
        column.width = 18;
        column.alignment = Qt::AlignHCenter;
    }
    buttons->setColumns(buttonColumns);
    buttons->setAutoSizeLastColumn(false);
    buttons->setHeaderShown(false);
    buttons->setTextMargin(0);
    buttons->setParentRule(FlatRule());
    buttons->setImages(images);
    buttons->setSource(&takes);
    buttons->setFrameShape(QFrame::NoFrame);
    buttons->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    buttons->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    buttons->setFixedWidth(3 * 18);
    ScrollGroup group;
    group.add(tree);
    group.add(buttons);

    pane.resize(580, 240);
    pane.show();
    QApplication::processEvents();
    buttonColumn->setContentsMargins(0, tree->viewport()->mapTo(&pane, QPoint()).y(), 0, 0);
    group.setCurrentRow(4);
    QApplication::processEvents();
    // The mouse rests on the take button of row 2.
    QTest::mouseMove(buttons->viewport(), buttons->visualRect(buttons->indexOfRow(2, 1)).center());
    QApplication::processEvents();
    EXPECT_EQ(buttons->currentRow(), 4);
    EXPECT_EQ(buttons->viewport()
                  ->mapTo(&pane, buttons->visualRect(buttons->indexOfRow(4)).topLeft())
                  .y(),
              tree->viewport()->mapTo(&pane, tree->visualRect(tree->indexOfRow(4)).topLeft()).y());
    EXPECT_EQ(buttons->parentRow(4), -1);

    const QPixmap grab = pane.grab();
    ASSERT_FALSE(grab.isNull());
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath("tree_look.png");
    ASSERT_TRUE(grab.save(path)) << path.toStdString();
    EXPECT_GT(QFileInfo(path).size(), 0);
}
