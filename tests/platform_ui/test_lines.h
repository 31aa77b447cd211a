#pragma once
// Line arrays as a pane holds them, shown through the tree source interface without a copy: a
// test changes a line and the tree reads the change where it is.
#include "platform/ui/tree_source.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <stdexcept>
#include <vector>

struct TestLine
{
    int level = 0;
    QStringList cells;
    QColor background;
    QColor textColour;
    bool bold = false;
    bool blank = false;
    int image = -1;
    int imageColumn = -1; // the column of the image; -1: every column
    QString hint;
    bool button = false;
    int height = 0;
};

class TestLines : public platform::TreeSource
{
public:
    std::vector<TestLine> lines;
    bool variableHeights = false;
    int throwingRow = -1; // text() of this row throws
    bool throwOnCount = false;

    int rowCount() const override
    {
        if (throwOnCount)
            throw std::runtime_error("count");
        return int(lines.size());
    }
    int level(int aRow) const override { return lines.at(aRow).level; }
    QString text(int aRow, int aColumn) const override
    {
        if (aRow == throwingRow)
            throw std::runtime_error("text");
        const QStringList &cells = lines.at(aRow).cells;
        return aColumn < cells.size() ? cells[aColumn] : QString();
    }
    QColor background(int aRow, int) const override { return lines.at(aRow).background; }
    QColor textColor(int aRow, int) const override { return lines.at(aRow).textColour; }
    bool bold(int aRow, int) const override { return lines.at(aRow).bold; }
    bool blank(int aRow) const override { return lines.at(aRow).blank; }
    int imageIndex(int aRow, int aColumn) const override
    {
        const TestLine &line = lines.at(aRow);
        return line.imageColumn < 0 || line.imageColumn == aColumn ? line.image : -1;
    }
    QString hint(int aRow, int) const override { return lines.at(aRow).hint; }
    bool button(int aRow, int) const override { return lines.at(aRow).button; }
    bool variableRowHeights() const override { return variableHeights; }
    int rowHeight(int aRow) const override { return lines.at(aRow).height; }

    // Lines of the given levels, texts "<row>" and "line <row>".
    static TestLines withLevels(const std::vector<int> &aLevels)
    {
        TestLines result;
        for (int i = 0; i < int(aLevels.size()); ++i) {
            TestLine line;
            line.level = aLevels[i];
            line.cells = { QString::number(i), QStringLiteral("line %1").arg(i) };
            result.lines.push_back(line);
        }
        return result;
    }
};
