// The views of supporting XML files compared as indented text lines: the two trees of the
// supporting-files page, left against right, and the memo window that lists the left file's
// lines. Both programs use them.
#pragma once

#include "platform/ui/virtual_tree.h"
#include "records/compare_records.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

namespace merge_views::ui {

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

// Gives both trees the greater of their two heights, so the two sides stay level.
void ApplySupportingTreeHeights(QWidget *aSupportingXMLTV1, QWidget *aSupportingXMLTV2);

// What the memo window lists: the number of rows and the text of a row.
struct TMemoOptions
{
    std::function<int()> RowCount;
    std::function<QString(int aRow)> RowText;
};

// The memo window lists the texts of the lines of a supporting file (by reference: the list is
// read whenever the window is shown).
TMemoOptions SupportingLinesMemo(const std::vector<TXMLTextLine> &aLines);

// A diagnostic window: one list of rows.
class TMemoForm : public QDialog
{
public:
    explicit TMemoForm(TMemoOptions aOptions, QWidget *aOwner = nullptr);
    ~TMemoForm() override;

    // Fills the list from the options.
    void prepareShow();
    int showModal();

    platform::VirtualTree *MemoTV = nullptr;

private:
    class Source;
    std::unique_ptr<Source> m_source;
};

} // namespace merge_views::ui
