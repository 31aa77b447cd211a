// What a presentation link shows of one comparison: its own copies of the two sides' lines, the
// texts of each cell, the change colours, the summary rows, and the rows that the moves to the
// previous or next section or difference land on. The grids that draw it are the comparison
// frame's; the link gives them everything they show.
#pragma once

#include "compare_app/files/text_file_lines.h"
#include "compare_app/files/text_file_readers.h"

#include <QString>

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace compare_app::files {

enum TPresentationType : std::uint8_t { ptINIFile, ptColorsFile, ptFontsFile };

class TPresentationLink;

// What a link draws into: the two file grids, the two summary grids and the two detail boxes of
// the comparison frame. The window side implements it; a link without one draws nothing.
class TPresentationGrids
{
public:
    virtual ~TPresentationGrids() = default;
    // The display lines were replaced: both file grids show them again from the top.
    virtual void FillFileGrids() = 0;
    // A display option changed: both file grids repaint what they show.
    virtual void RepaintFileGrids() = 0;
    // The summary rows were replaced.
    virtual void FillSummaryGrids() = 0;
    // The line index of the first selected row of the left file grid; -1 for none.
    virtual int SelectedLeftRow() const = 0;
    // Selects and focuses the row in the left file grid as a click would (the right grid and the
    // detail boxes follow), gives the left grid the keyboard and scrolls the row to the centre.
    virtual void GoToLeftRow(int aRow) = 0;
    // The link whose lines the grids read from now on; a link that goes away detaches itself.
    virtual void AttachLink(TPresentationLink *aLink) = 0;
    virtual void DetachLink(const TPresentationLink *aLink) = 0;
};

// How one cell of a file grid is painted. Colours are Windows colour values 0x00BBGGRR; a colour
// that is not set leaves the grid's own.
struct TFileCellLook
{
    std::optional<std::uint32_t> Background;
    bool Hatched = false; // the filler tile
    std::optional<std::uint32_t> FontColor;
    bool Bold = false;
    int FontSize = 0; // points; 0 keeps the grid's
    int FontHeight = 0; // pixels of the character cell; 0 keeps the grid's
};

// What a detail box shows of the selected pair: the raw line on its change colour.
struct TLineDetail
{
    QString Text;
    std::uint32_t Background = 0xFFFFFF;
};

// The base link shows nothing: its refresh keeps no lines. A comparer holds one until it knows
// the kind of files it compares.
class TPresentationLink
{
public:
    TPresentationLink() = default;
    virtual ~TPresentationLink();
    TPresentationLink(const TPresentationLink &) = delete;
    TPresentationLink &operator=(const TPresentationLink &) = delete;

    // Makes fresh display copies of both sides' lines.
    virtual void RefreshView(const std::vector<TBaseComparedLine> &aLeft,
                             const std::vector<TBaseComparedLine> &aRight);
    // Builds the rows of both summary grids, and fills them when they are attached.
    void AssignSummary(const TSummary &aSummary);
    // Attaches the grids and fills both file grids. Not owned: the frame detaches them (nullptr)
    // before they go.
    void Assign(TPresentationGrids *aGrids);
    // Attaches the summary grids (the same grids object) and fills them from the summary.
    void AssignSummary(TPresentationGrids *aGrids, const TSummary &aSummary);
    // Turns on the detail boxes under the grids.
    void AssignLineDetails() { fLineDetailsAssigned = true; }
    bool LineDetailsAssigned() const { return fLineDetailsAssigned; }

    // The detail box of one side for line index aRow: the raw line on its change colour; empty
    // on white where the side has no such line.
    TLineDetail LineDetail(int aSide, int aRow) const;
    // The row a selection at aRow of the grid of aFromSide selects in the grids: the same index,
    // in the right grid when the left one was chosen and has a partner, else in the left grid;
    // -1 when neither side has that index. Sets aInRightGrid.
    int FocusPartner(int aFromSide, int aRow, bool &aInRightGrid) const;

    // How a cell of a file grid is painted. aSystemColor gives the current value of a window
    // system colour by its number (colour samples only).
    TFileCellLook FileCellLook(int aSide, int aRow, int aColumn,
                               const SystemColorValue &aSystemColor) const;
    // The frame round a selected row is solid, not dotted: an INI section header's when the
    // header option is on.
    bool SolidSelectionFrame(int aSide, int aRow) const;
    // Which columns of the file grids are right-aligned.
    std::vector<int> RightAlignedColumns() const;

    // Move the left grid's selection; nothing without grids.
    void MoveToPrevSection() { MoveTo(false, true); }
    void MoveToNextSection() { MoveTo(true, true); }
    void MoveToPrevDifference() { MoveTo(false, false); }
    void MoveToNextDifference() { MoveTo(true, false); }

    TPresentationType PresentationType() const { return fPresentationType; }
    const std::vector<TBaseComparedLine> &Data1() const { return fData1; }
    const std::vector<TBaseComparedLine> &Data2() const { return fData2; }
    const std::vector<TSummaryRec> &SummaryData1() const { return fSummaryData1; }
    const std::vector<TSummaryRec> &SummaryData2() const { return fSummaryData2; }

    // The text of one cell of a file grid: aSide 0 left, 1 right. Empty outside the lines.
    QString FileText(int aSide, int aRow, int aColumn) const;
    // The captions and widths of the file grids' columns, texts translated.
    QStringList FileColumnCaptions() const;
    std::vector<int> FileColumnWidths() const;

    // The row the move lands on from aCurrent (-1: nothing selected), searching the left lines
    // backwards or forwards and leaving aCurrent out: a section header (INI only) or a row with
    // a change mark or a filler. aCurrent itself when nothing is found.
    int FindNavigationTarget(int aCurrent, bool aForward, bool aSections) const;

    bool BoldKeys() const { return fBoldKeys; }
    void SetBoldKeys();
    bool SectionHeaderCustomRow() const { return fSectionHeaderCustomRow; }

protected:
    explicit TPresentationLink(TPresentationType aType)
        : fPresentationType(aType)
    { }
    // The display copy of one side, its records owned by the link.
    virtual void PrepareData(const std::vector<TBaseComparedLine> &aSource,
                             std::vector<TBaseComparedLine> &aDestination, int aSide);

    // Fills the attached file grids after the display copies were made.
    void FillGrids();
    void MoveTo(bool aForward, bool aSections);

    TPresentationType fPresentationType = ptINIFile;
    TPresentationGrids *fGrids = nullptr;
    bool fSummaryAssigned = false;
    bool fLineDetailsAssigned = false;
    std::vector<TBaseComparedLine> fData1;
    std::vector<TBaseComparedLine> fData2;
    std::vector<TSummaryRec> fSummaryData1;
    std::vector<TSummaryRec> fSummaryData2;
    // The display options: only the bold keys have a command that turns them off; the others
    // stay on for the link's life.
    bool fBoldKeys = true;
    bool fUseSelectedHeaderLineBorderPenStyle = true;
    bool fColorizeComments = true;
    bool fSectionHeaderCustomRow = true;
};

class TINIPresentationLink : public TPresentationLink
{
public:
    TINIPresentationLink()
        : TPresentationLink(ptINIFile)
    { }
    void RefreshView(const std::vector<TBaseComparedLine> &aLeft,
                     const std::vector<TBaseComparedLine> &aRight) override;

protected:
    void PrepareData(const std::vector<TBaseComparedLine> &aSource,
                     std::vector<TBaseComparedLine> &aDestination, int aSide) override;

private:
    std::deque<TINILine> fRecords[2];
};

class TColorPresentationLink : public TPresentationLink
{
public:
    TColorPresentationLink()
        : TPresentationLink(ptColorsFile)
    { }
    void RefreshView(const std::vector<TBaseComparedLine> &aLeft,
                     const std::vector<TBaseComparedLine> &aRight) override;

protected:
    void PrepareData(const std::vector<TBaseComparedLine> &aSource,
                     std::vector<TBaseComparedLine> &aDestination, int aSide) override;

private:
    std::deque<TColorsLine> fRecords[2];
};

class TFontPresentationLink : public TPresentationLink
{
public:
    TFontPresentationLink()
        : TPresentationLink(ptFontsFile)
    { }
    void RefreshView(const std::vector<TBaseComparedLine> &aLeft,
                     const std::vector<TBaseComparedLine> &aRight) override;

protected:
    void PrepareData(const std::vector<TBaseComparedLine> &aSource,
                     std::vector<TBaseComparedLine> &aDestination, int aSide) override;

private:
    std::deque<TFontsLine> fRecords[2];
};

// The background of a row with this mark, as a Windows colour value 0x00BBGGRR.
std::uint32_t ChangeTypeColor(TChangeType aChangeType);
// Whether a colour entry's transparency code makes its sample's background white.
bool IsTransparentCode(const QString &aTransparent);
// A section list's summary value: empty without items, else "<count>: <items joined by ', '>".
QString SectionListValue(const std::optional<QStringList> &aList);

} // namespace compare_app::files
