// The grids of the text-file comparison: the two file grids, one row per compared line, and the
// two summary grids, drawn from a presentation link; they keep the two sides in step (scrolling
// and selection) and show the raw lines of the selected pair in the two detail boxes.
#pragma once

#include "compare_app/files/presentation_links.h"
#include "platform/ui/virtual_tree.h"

#include <QObject>

#include <memory>

class QLabel;

namespace compare_app::files::ui {

// The current value of a window system colour by its number, from the application's palette.
std::uint32_t SystemColorFromPalette(int aSystemColorIndex);

// One file grid's lines as the link shows them.
class FileGridSource : public platform::TreeSource
{
public:
    explicit FileGridSource(int aSide)
        : m_side(aSide)
    { }
    void setLink(const TPresentationLink *aLink) { m_link = aLink; }

    int rowCount() const override;
    QString text(int aRow, int aColumn) const override;
    QColor background(int aRow, int aColumn) const override;
    QColor textColor(int aRow, int aColumn) const override;
    bool bold(int aRow, int aColumn) const override;
    bool blank(int aRow) const override;
    bool blankCell(int aRow, int aColumn) const override;
    QFont font(int aRow, int aColumn) const override;
    Qt::PenStyle selectionFrameStyle(int aRow) const override;
    bool variableRowHeights() const override;
    int rowHeight(int aRow) const override;

private:
    TFileCellLook look(int aRow, int aColumn) const;

    int m_side;
    const TPresentationLink *m_link = nullptr;
};

// One summary grid's rows: caption and value.
class SummaryGridSource : public platform::TreeSource
{
public:
    explicit SummaryGridSource(int aSide)
        : m_side(aSide)
    { }
    void setLink(const TPresentationLink *aLink) { m_link = aLink; }

    int rowCount() const override;
    QString text(int aRow, int aColumn) const override;

private:
    const std::vector<TSummaryRec> *rows() const;

    int m_side;
    const TPresentationLink *m_link = nullptr;
};

// The frame's four grids and detail strip, as one comparison's link draws into them.
class TFileComparisonGrids : public QObject, public TPresentationGrids
{
public:
    TFileComparisonGrids(platform::VirtualTree *aFile1, platform::VirtualTree *aFile2,
                         platform::VirtualTree *aSummary1, platform::VirtualTree *aSummary2,
                         QLabel *aLine1, QLabel *aLine2, QWidget *aDivider,
                         QObject *aParent = nullptr);
    ~TFileComparisonGrids() override;

    void FillFileGrids() override;
    void RepaintFileGrids() override;
    void FillSummaryGrids() override;
    int SelectedLeftRow() const override;
    void GoToLeftRow(int aRow) override;
    void AttachLink(TPresentationLink *aLink) override;
    void DetachLink(const TPresentationLink *aLink) override;

    TPresentationLink *Link() const { return m_link; }
    // Fits the width of each listed column of both file grids to its widest text.
    void AutoFitFileColumns(const QList<int> &aColumns);
    // Empties the detail boxes and gives them and the divider no width.
    void ClearLineDetails();

private:
    // One grid chose a row: the other follows and the detail boxes show the pair.
    void FileFocusChanged(int aSide, int aRow);
    void FileScroll(int aSide);
    void SummaryFocusChanged(int aSide, int aRow);
    void ShowLineDetails(int aRow);
    void PrepareFileTree(platform::VirtualTree *aTree);
    void FillFileTree(platform::VirtualTree *aTree, FileGridSource &aSource, int aSide);
    void FillSummaryTree(platform::VirtualTree *aTree, SummaryGridSource &aSource, int aSide);

    platform::VirtualTree *m_file[2];
    platform::VirtualTree *m_summary[2];
    QLabel *m_line[2];
    QWidget *m_divider;
    FileGridSource m_fileSource[2] { FileGridSource(0), FileGridSource(1) };
    SummaryGridSource m_summarySource[2] { SummaryGridSource(0), SummaryGridSource(1) };
    TPresentationLink *m_link = nullptr;
    // Set while one grid's scroll or selection is being mirrored into the other.
    bool m_scrolling = false;
    bool m_focusChanging = false;
};

} // namespace compare_app::files::ui
