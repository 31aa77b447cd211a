// File comparers: each reads two files of one kind, pairs their lines by key with the line diff,
// marks every line unchanged, added, deleted or changed, aligns the sides with filler rows so
// that row i of the left faces row i of the right, filters and decorates the two lists for
// display, counts the changes for the summary and hands everything to its presentation link.
#pragma once

#include "compare_app/files/presentation_links.h"
#include "compare_app/files/text_file_lines.h"
#include "compare_app/files/text_file_readers.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <memory>
#include <vector>

namespace compare_app::files {

enum TFileComparerType : std::uint8_t { fcINIFile, fcColorfile, fcFontFile };

class TBaseFileComparer
{
public:
    enum TShowLinesType : std::uint8_t { slAll, slDiffs, slSame };

    virtual ~TBaseFileComparer() = default;
    TBaseFileComparer(const TBaseFileComparer &) = delete;
    TBaseFileComparer &operator=(const TBaseFileComparer &) = delete;

    // Reads and compares the two files (left, right) and computes the summary. Called once per
    // comparer. False, with the reason in aError, when a file cannot be read: the comparison
    // stops there and nothing is shown.
    virtual bool Compare(const QString &aLeftFile, const QString &aRightFile,
                         QString *aError = nullptr)
        = 0;

    // Hands the link the frame's grids and fills the file grids.
    void AssignPresentationLink(TPresentationGrids *aGrids) { fPresentationLink->Assign(aGrids); }
    void AssignLineDetails() { fPresentationLink->AssignLineDetails(); }
    // Fills the summary grids from the summary.
    void AssignSummary(TPresentationGrids *aGrids)
    {
        fPresentationLink->AssignSummary(aGrids, fSummary);
    }
    void MoveToPrevSection() { fPresentationLink->MoveToPrevSection(); }
    void MoveToNextSection() { fPresentationLink->MoveToNextSection(); }
    void MoveToPrevDifference() { fPresentationLink->MoveToPrevDifference(); }
    void MoveToNextDifference() { fPresentationLink->MoveToNextDifference(); }

    void ShowAll();
    void ShowDifferencesOnly();
    void ShowSame();
    bool IsShowAll() const { return fShowLinestype == slAll; }
    bool IsShowDifferences() const { return fShowLinestype == slDiffs; }
    bool IsShowSame() const { return fShowLinestype == slSame; }
    // Flips the sort of the keys (by name) and rebuilds.
    void SortKeysBySection();
    bool SortedByKeys() const { return fSortedByKeys; }
    void BoldKeys() { fPresentationLink->SetBoldKeys(); }

    // Set by a comparison that found a one-sided line or a changed pair; never cleared.
    bool DifferencesOccur() const { return fDifferencesOccur; }
    bool ChangesFound() const { return fChangesFound; }
    const std::vector<TBaseComparedLine> &ComparedLines1() const { return fComparedLines1; }
    const std::vector<TBaseComparedLine> &ComparedLines2() const { return fComparedLines2; }
    const TSummary &Summary() const { return fSummary; }
    TPresentationLink &PresentationLink() const { return *fPresentationLink; }

protected:
    explicit TBaseFileComparer(TFileComparerType aType);

    virtual void RebuildComparison() = 0;
    virtual QStringList GetCompareKeys(const std::vector<TBaseComparedLine> &aLines) const = 0;
    virtual QString GetLineCompareText(const std::vector<TBaseComparedLine> &aLines,
                                       int aIndex) const = 0;
    virtual void InitBlankLine(TBaseComparedLine &aLine) const = 0;
    // The text the lines are sorted by.
    virtual QString SortKey(const TBaseComparedLine &aLine) const = 0;

    // Pairs, marks and aligns the two lists.
    void CompareLines(std::vector<TBaseComparedLine> &aLeft,
                      std::vector<TBaseComparedLine> &aRight);
    void SortLines(std::vector<TBaseComparedLine> &aLines) const;
    static bool HasChanges(const std::vector<TBaseComparedLine> &aLeft,
                           const std::vector<TBaseComparedLine> &aRight);

    TFileComparerType fComparerType;
    bool fDifferencesOccur = false;
    bool fChangesFound = false;
    std::unique_ptr<TPresentationLink> fPresentationLink;
    TShowLinesType fShowLinestype = slAll;
    bool fSortedByKeys = false;
    std::vector<TBaseComparedLine> fComparedLines1;
    std::vector<TBaseComparedLine> fComparedLines2;
    TSummary fSummary;
};

class TINIComparer : public TBaseFileComparer
{
public:
    TINIComparer();

    bool Compare(const QString &aLeftFile, const QString &aRightFile,
                 QString *aError = nullptr) override;
    // Flips leaving comment lines out, and rebuilds.
    void IgnoreComments();
    bool IgnoresComments() const { return fIgnoreComments; }
    void PrepareSummary();
    TCompareType CompareType() const { return fCompareType; }

    // The number of end rows appended after the lines.
    static constexpr int kEndLines = 10;

protected:
    void RebuildComparison() override;
    QStringList GetCompareKeys(const std::vector<TBaseComparedLine> &aLines) const override;
    QString GetLineCompareText(const std::vector<TBaseComparedLine> &aLines,
                               int aIndex) const override;
    void InitBlankLine(TBaseComparedLine &aLine) const override;
    QString SortKey(const TBaseComparedLine &aLine) const override;

private:
    void SortKeysWithinSections(std::vector<TBaseComparedLine> &aLines) const;
    void FillBlankLinesInfo();
    void CountSectionChanges(std::vector<TBaseComparedLine> &aLines);
    void AddSectionSpacing(std::vector<TBaseComparedLine> &aLines);
    TINILine *newRecord();

    QString fINIFilename1;
    QString fINIFilename2;
    std::unique_ptr<TINIFile> fINIFile1;
    std::unique_ptr<TINIFile> fINIFile2;
    TCompareType fCompareType = cmt2WayCompare;
    bool fIgnoreComments = false;
    bool fAddLineSpaceBeforeSection = true;
    bool fAddAdditionalEndLines = true;
    // Records of filler and spacer rows, made anew by every rebuild.
    std::deque<TINILine> fOwnRecords;
};

// Colour and font files: one line per entry, keyed by its name, compared by its whole text.
template<class File, class Link, TFileComparerType Kind, TDataType LineKind>
class TCommaFileComparer : public TBaseFileComparer
{
public:
    TCommaFileComparer();

    bool Compare(const QString &aLeftFile, const QString &aRightFile,
                 QString *aError = nullptr) override;

protected:
    void RebuildComparison() override;
    QStringList GetCompareKeys(const std::vector<TBaseComparedLine> &aLines) const override;
    QString GetLineCompareText(const std::vector<TBaseComparedLine> &aLines,
                               int aIndex) const override;
    void InitBlankLine(TBaseComparedLine &aLine) const override;
    QString SortKey(const TBaseComparedLine &aLine) const override;

private:
    void PrepareSummary();

    QString fFileName1;
    QString fFileName2;
    std::unique_ptr<File> fFileClass1;
    std::unique_ptr<File> fFileClass2;
};

using TColorsFileComparer
    = TCommaFileComparer<TColorFile, TColorPresentationLink, fcColorfile, dtColorsLine>;
using TFontsFileComparer
    = TCommaFileComparer<TFontFile, TFontPresentationLink, fcFontFile, dtFontsLine>;

extern template class TCommaFileComparer<TColorFile, TColorPresentationLink, fcColorfile,
                                         dtColorsLine>;
extern template class TCommaFileComparer<TFontFile, TFontPresentationLink, fcFontFile, dtFontsLine>;

} // namespace compare_app::files
