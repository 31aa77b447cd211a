// What a presentation link shows of one comparison: its own copies of the two sides' lines, the
// texts of each cell, the change colours, the summary rows, and the rows that the moves to the
// previous or next section or difference land on. The grids that draw it are the comparison
// frame's; the link gives them everything they show.
#pragma once

#include "compare_app/files/text_file_lines.h"

#include <QString>

#include <cstdint>
#include <deque>
#include <vector>

namespace compare_app::files {

enum TPresentationType : std::uint8_t { ptINIFile, ptColorsFile, ptFontsFile };

// The base link shows nothing: its refresh keeps no lines. A comparer holds one until it knows
// the kind of files it compares.
class TPresentationLink
{
public:
    TPresentationLink() = default;
    virtual ~TPresentationLink() = default;
    TPresentationLink(const TPresentationLink &) = delete;
    TPresentationLink &operator=(const TPresentationLink &) = delete;

    // Makes fresh display copies of both sides' lines.
    virtual void RefreshView(const std::vector<TBaseComparedLine> &aLeft,
                             const std::vector<TBaseComparedLine> &aRight);
    // Builds the rows of both summary grids.
    void AssignSummary(const TSummary &aSummary);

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
    void SetBoldKeys() { fBoldKeys = !fBoldKeys; }
    bool ColorizesComments() const { return fColorizeComments; }
    void ColorizeComments() { fColorizeComments = !fColorizeComments; }
    bool UseSelectedHeaderLineBorderPenStyle() const
    {
        return fUseSelectedHeaderLineBorderPenStyle;
    }
    bool SectionHeaderCustomRow() const { return fSectionHeaderCustomRow; }

protected:
    explicit TPresentationLink(TPresentationType aType)
        : fPresentationType(aType)
    { }
    // The display copy of one side, its records owned by the link.
    virtual void PrepareData(const std::vector<TBaseComparedLine> &aSource,
                             std::vector<TBaseComparedLine> &aDestination, int aSide);

    TPresentationType fPresentationType = ptINIFile;
    std::vector<TBaseComparedLine> fData1;
    std::vector<TBaseComparedLine> fData2;
    std::vector<TSummaryRec> fSummaryData1;
    std::vector<TSummaryRec> fSummaryData2;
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
