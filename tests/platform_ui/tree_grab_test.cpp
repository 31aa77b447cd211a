// A filled tree grabbed to a PNG beside the test executable (tree_look.png), for a person to
// look at: coloured change and conflict rows, hatched filler rows, bold text, images, nesting in
// the main column and the frame of the selected row. Not compared with anything.
#include "test_lines.h"

#include "platform/ui/virtual_tree.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QPolygon>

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

    VirtualTree tree;
    std::vector<TreeColumn> columns(3);
    columns[0].caption = QStringLiteral("#");
    columns[0].width = 40;
    columns[0].alignment = Qt::AlignRight;
    columns[0].background = QColor(0xF0, 0xF0, 0xF0);
    columns[1].caption = QStringLiteral("Operation");
    columns[1].width = 130;
    columns[2].caption = QStringLiteral("Text");
    columns[2].minWidth = 200;
    tree.setColumns(columns);
    tree.setMainColumn(1);
    tree.setLevelIndent(10);
    tree.setImages({ { 61, arrowPicture(true, QColor(0x30, 0x70, 0xD0)) },
                     { 62, arrowPicture(false, QColor(0x30, 0xA0, 0x40)) } });
    tree.setSource(&lines);
    tree.resize(520, 240);
    tree.show();
    tree.setCurrentRow(4);
    QApplication::processEvents();

    const QPixmap grab = tree.grab();
    ASSERT_FALSE(grab.isNull());
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath("tree_look.png");
    ASSERT_TRUE(grab.save(path)) << path.toStdString();
    EXPECT_GT(QFileInfo(path).size(), 0);
}
