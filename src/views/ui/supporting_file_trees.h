// The trees in which both programs show supporting XML files as indented text lines: the lines
// of one file, nested by level, marked lines in their colour.
#pragma once

#include "platform/ui/virtual_tree.h"
#include "records/compare_records.h"

#include <memory>
#include <vector>

namespace views::ui {

using records::TXMLTextLine;

// The lines of one supporting file as a tree source: the text in the first column, the marked
// lines in their colour, filler lines hatched, nested by level.
class SupportingLinesSource : public platform::TreeSource
{
public:
    void setLines(const std::vector<TXMLTextLine> *aLines, int aCount);

    int rowCount() const override;
    int level(int aRow) const override;
    QString text(int aRow, int aColumn) const override;
    QColor background(int aRow, int aColumn) const override;
    bool blank(int aRow) const override;

private:
    const TXMLTextLine *line(int aRow) const;

    const std::vector<TXMLTextLine> *m_lines = nullptr;
    int m_count = 0;
};

// A tree of the supporting-files page; it owns the source over the lines it shows.
class TSupportingFileTree : public platform::VirtualTree
{
public:
    explicit TSupportingFileTree(QWidget *aParent = nullptr);
    ~TSupportingFileTree() override;

    SupportingLinesSource &linesSource() { return *m_lines; }

private:
    std::unique_ptr<SupportingLinesSource> m_lines;
};

// Shows lines 0 to aLastIndex of the list (no more than it has), each under the nearest line
// above it of a smaller level. One column 300 wide; with aShowLastUpdate a second, right-aligned
// column 200 wide for the last-update time. The last column takes the width that is left.
void FillSupportingFileTree(TSupportingFileTree *aTree, const std::vector<TXMLTextLine> &aLines,
                            int aLastIndex, bool aShowLastUpdate);

} // namespace views::ui
