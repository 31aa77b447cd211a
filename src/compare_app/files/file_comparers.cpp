/*
 * Compares two INI, colour or font files line by line and prepares both the aligned view and a
 * summary of the changes. Compare loads the two files, RebuildComparison produces fresh lines,
 * marks and aligns them through the shared CompareLines and filters them for display, and
 * PrepareSummary then counts the marks left in those lists. The derived comparers supply the
 * matching key, the text compared and the look of a filler. View options merely change a flag and
 * rebuild, without loading the files again. Within a rebuild, marking must come before counting,
 * and counting before filtering.
 */
#include "compare_app/files/file_comparers.h"

#include "foundation/diff_document.h"
#include "foundation/diff_engine.h"

#include <QFileInfo>

#include <algorithm>

namespace compare_app::files {

namespace {

using Lines = std::vector<TBaseComparedLine>;

template<class Keep> void keepOnly(Lines &aLines, Keep aKeep)
{
    // remove_if moves the kept lines forward in their order and erase cuts off the rest, so
    // filtering never reorders a list.
    aLines.erase(std::remove_if(aLines.begin(), aLines.end(),
                                [&](const TBaseComparedLine &l) { return !aKeep(l); }),
                 aLines.end());
}

// With aKeysOnly, marked section headers and marked lines without a key, such as comments, are not
// counted; otherwise every line with the mark is.
int countMarks(const Lines &aLines, TChangeType aMark, bool aKeysOnly)
{
    return int(std::count_if(aLines.begin(), aLines.end(), [&](const TBaseComparedLine &l) {
        if (l.ChangeType != aMark)
            return false;
        return !aKeysOnly
            || (l.DataType == dtINILine && !l.IsSectionHeader() && !l.Key().isEmpty());
    }));
}

// The distinct sections of the marked lines, in order of first appearance.
QStringList changedSections(const Lines &aLines)
{
    QStringList sections;
    for (const TBaseComparedLine &l : aLines) {
        // A mark on the header itself does not make a section changed; one of its other lines has
        // to be marked.
        if (l.ChangeType != ctNA && !l.IsSectionHeader() && !sections.contains(l.Section()))
            sections.append(l.Section());
    }
    return sections;
}

// Sections of aFrom that aOther lacks (exact), in aFrom's order.
QStringList sectionsMissingFrom(const QStringList &aFrom, const QStringList &aOther)
{
    QStringList out;
    for (const QString &section : aFrom) {
        if (!aOther.contains(section))
            out.append(section);
    }
    return out;
}

} // namespace

// ---- Shared ------------------------------------------------------------------------------------

TBaseFileComparer::TBaseFileComparer(TFileComparerType aType)
    : fComparerType(aType)
    , fPresentationLink(std::make_unique<TPresentationLink>())
{
    // The plain link created above gives fPresentationLink an object from the start; Compare
    // replaces it with one for the file type.
    InitUserStrings();
}

// The view methods rebuild from the loaded files and do not filter the current lists, because an
// earlier view may already have dropped lines from them. Before files are loaded, the rebuild
// returns at once.
void TBaseFileComparer::ShowAll()
{
    fShowLinestype = slAll;
    RebuildComparison();
}

void TBaseFileComparer::ShowDifferencesOnly()
{
    fShowLinestype = slDiffs;
    RebuildComparison();
}

void TBaseFileComparer::ShowSame()
{
    fShowLinestype = slSame;
    RebuildComparison();
}

// Works as a toggle: a second call brings back the file order.
void TBaseFileComparer::SortKeysBySection()
{
    fSortedByKeys = !fSortedByKeys;
    RebuildComparison();
}

bool TBaseFileComparer::HasChanges(const Lines &aLeft, const Lines &aRight)
{
    // Both sides have to be searched: a deletion is marked only on the left and an addition only
    // on the right, and the filler opposite carries no mark.
    const auto marked = [](const TBaseComparedLine &l) { return l.ChangeType != ctNA; };
    return std::any_of(aLeft.begin(), aLeft.end(), marked)
        || std::any_of(aRight.begin(), aRight.end(), marked);
}

void TBaseFileComparer::SortLines(Lines &aLines) const
{
    // std::sort does not promise to keep the order of lines with equal keys.
    std::sort(aLines.begin(), aLines.end(),
              [this](const TBaseComparedLine &a, const TBaseComparedLine &b) {
                  return SortKey(a) < SortKey(b);
              });
}

// Marks the lines first and then, if some line has no partner, rebuilds both lists with fillers so
// that row i on the left faces row i on the right. If b stands only on the left and d only on the
// right, left a, b, c and right a, c, d become a, b, c, filler and a, filler, c, d.
void TBaseFileComparer::CompareLines(Lines &aLeft, Lines &aRight)
{
    // Keys are matched after trimming and without regard to case.
    const QStringList keys1 = GetCompareKeys(aLeft);
    const QStringList keys2 = GetCompareKeys(aRight);
    foundation::TDiffEngine engine;
    engine.SetIgnoreBlanks(true);
    engine.SetIgnoreCase(true);
    foundation::TDiffDocument document;
    // The document receives the addresses of the key lists and the engine, which are declared
    // before it and so outlive it.
    document.SetRawDoc1(&keys1);
    document.SetRawDoc2(&keys2);
    document.SetDiffEngine(&engine);
    document.RebuildAll();

    bool oneSided = false;
    for (int i = 0; i < document.Count(); ++i) {
        const foundation::TDiffLine *d = document.Line(i);
        switch (d->Mode()) {
        case foundation::dmOnlyDoc1:
            aLeft[std::size_t(d->LineNo1())].ChangeType = ctDeletion;
            fDifferencesOccur = oneSided = true;
            break;
        case foundation::dmOnlyDoc2:
            aRight[std::size_t(d->LineNo2())].ChangeType = ctAddition;
            fDifferencesOccur = oneSided = true;
            break;
        case foundation::dmBothDocuments:
            // Matching keys alone do not make lines equal. This comparison is exact, although the
            // keys were matched without regard to case and outer blanks.
            if (GetLineCompareText(aLeft, d->LineNo1())
                != GetLineCompareText(aRight, d->LineNo2())) {
                aLeft[std::size_t(d->LineNo1())].ChangeType = ctChange;
                aRight[std::size_t(d->LineNo2())].ChangeType = ctChange;
                fDifferencesOccur = true;
            }
            break;
        default:
            break;
        }
    }
    if (!oneSided)
        return; // every line was matched: the lists already face each other row by row

    // One filler is prepared and copied into each gap, so anything specific to a row has to be
    // added later, as FillBlankLinesInfo does for INI files.
    TBaseComparedLine filler;
    filler.BlankLine = true;
    InitBlankLine(filler);
    Lines left;
    Lines right;
    left.reserve(std::size_t(document.Count()));
    right.reserve(std::size_t(document.Count()));
    for (int i = 0; i < document.Count(); ++i) {
        const foundation::TDiffLine *d = document.Line(i);
        const bool inFirst
            = d->Mode() == foundation::dmOnlyDoc1 || d->Mode() == foundation::dmBothDocuments;
        const bool inSecond
            = d->Mode() == foundation::dmOnlyDoc2 || d->Mode() == foundation::dmBothDocuments;
        // The line numbers refer to the original lists, which is why the result goes into new
        // ones. The marks are already set and travel with the copies.
        left.push_back(inFirst ? aLeft[std::size_t(d->LineNo1())] : filler);
        right.push_back(inSecond ? aRight[std::size_t(d->LineNo2())] : filler);
    }
    aLeft = std::move(left);
    aRight = std::move(right);
}

// ---- INI ---------------------------------------------------------------------------------------

TINIComparer::TINIComparer()
    : TBaseFileComparer(fcINIFile)
{ }

bool TINIComparer::Compare(const QString &aLeftFile, const QString &aRightFile, QString *aError)
{
    fCompareType = cmt2WayCompare;
    fINIFilename1 = aLeftFile;
    fINIFilename2 = aRightFile;
    fPresentationLink = std::make_unique<TINIPresentationLink>();
    // Both paths are checked before either file is read, and a directory is refused as well. The
    // error names the first path that fails.
    for (const QString &name : { aLeftFile, aRightFile }) {
        if (!QFileInfo(name).isFile()) {
            if (aError)
                *aError = name + QLatin1Char(' ') + UserStrings().IsNotValid;
            return false;
        }
    }
    bool ok1 = false;
    bool ok2 = false;
    fINIFile1 = std::make_unique<TINIFile>(aLeftFile, &ok1);
    fINIFile2 = std::make_unique<TINIFile>(aRightFile, &ok2);
    if (!ok1 || !ok2) {
        // When both files fail to load, the left one is named. The caller may pass null for aError
        // if it needs no text.
        if (aError)
            *aError = (ok1 ? aRightFile : aLeftFile) + QLatin1Char(' ') + UserStrings().IsNotValid;
        return false;
    }
    // The summary counts marks in the compared lists, so the rebuild has to come first.
    RebuildComparison();
    PrepareSummary();
    return true;
}

void TINIComparer::IgnoreComments()
{
    fIgnoreComments = !fIgnoreComments;
    RebuildComparison();
}

QStringList TINIComparer::GetCompareKeys(const Lines &aLines) const
{
    QStringList keys;
    keys.reserve(qsizetype(aLines.size()));
    // A header is matched by its section name and any other line by its key, so values play no
    // part in the pairing.
    for (const TBaseComparedLine &l : aLines)
        keys.append(l.IsSectionHeader() ? l.Section() : l.Key());
    return keys;
}

QString TINIComparer::GetLineCompareText(const Lines &aLines, int aIndex) const
{
    // Only the value is compared, so a key that differs just in case is matched and not marked as
    // changed.
    return aLines[std::size_t(aIndex)].Value();
}

void TINIComparer::InitBlankLine(TBaseComparedLine &aLine) const
{
    aLine.DataType = dtINILine;
}

QString TINIComparer::SortKey(const TBaseComparedLine &aLine) const
{
    return aLine.Key();
}

TINILine *TINIComparer::newRecord()
{
    // The returned address is stored in a line's DataPointer, so fOwnRecords must keep earlier
    // elements in place while it grows.
    fOwnRecords.emplace_back();
    return &fOwnRecords.back();
}

// Always starts from the loaded files, so filters and marks of the previous view do not carry
// over. The steps run in a fixed order: leave out or sort lines, compare, describe the fillers,
// count per section, filter for the view, add spacing.
void TINIComparer::RebuildComparison()
{
    if (!fINIFile1 || !fINIFile2)
        return;
    // These records belong to fillers and spacers of the previous result, whose lists are replaced
    // below before they are read again.
    fOwnRecords.clear();
    // Section marks are counted afresh each time, so that a view option (such as leaving out
    // comments) never shows the marks of the view before it.
    for (TINIFile *file : { fINIFile1.get(), fINIFile2.get() }) {
        // The header records are reached by pointer and belong to the file, so a reset made
        // through this list also holds for the lists fetched below.
        for (TBaseComparedLine &l : file->PrepareLinesForCompare()) {
            if (TINILine *record = l.ini(); record && record->IsSectionHeader) {
                record->SeactionHasChanges = false;
                record->NoOfChangesInSection = 0;
            }
        }
    }
    fComparedLines1 = fINIFile1->PrepareLinesForCompare();
    fComparedLines2 = fINIFile2->PrepareLinesForCompare();
    for (Lines *lines : { &fComparedLines1, &fComparedLines2 }) {
        if (fIgnoreComments)
            keepOnly(*lines, [](const TBaseComparedLine &l) { return !l.IsComment(); });
        if (fSortedByKeys) {
            // Sorting needs a key, so comments and other keyless lines are dropped in this view;
            // headers stay to mark where each section starts.
            keepOnly(*lines, [](const TBaseComparedLine &l) {
                return l.IsSectionHeader() || !l.Key().isEmpty();
            });
            SortKeysWithinSections(*lines);
        }
    }
    CompareLines(fComparedLines1, fComparedLines2);
    // Has to be read before the view filter, because showing only equal lines removes the marked
    // ones and would make changed files look unchanged.
    fChangesFound = HasChanges(fComparedLines1, fComparedLines2);
    FillBlankLinesInfo();
    CountSectionChanges(fComparedLines1);
    CountSectionChanges(fComparedLines2);
    for (Lines *lines : { &fComparedLines1, &fComparedLines2 }) {
        switch (fShowLinestype) {
        case slAll:
            break;
        case slDiffs:
            // Fillers are kept so that a line found on one side alone still has its opposite row.
            // In a section with five keys and one changed, the header and that key remain. The
            // header test relies on the counts made above.
            keepOnly(*lines, [](const TBaseComparedLine &l) {
                return (l.IsSectionHeader() && l.SeactionHasChanges()) || l.ChangeType != ctNA
                    || l.BlankLine;
            });
            break;
        case slSame:
            keepOnly(*lines, [](const TBaseComparedLine &l) {
                return (l.IsSectionHeader() && l.SeactionHasChanges()) || l.ChangeType == ctNA;
            });
            break;
        }
        // Spacers go in after the filter, which would otherwise treat them as ordinary lines.
        if (fAddLineSpaceBeforeSection)
            AddSectionSpacing(*lines);
        if (fAddAdditionalEndLines)
            lines->insert(lines->end(), kEndLines, TBaseComparedLine {});
    }
    fPresentationLink->RefreshView(fComparedLines1, fComparedLines2);
}

// Sorts each run of lines between headers by itself, so the sections keep their file order. A
// section B with z and a, followed by section A, becomes B, a, z, an empty line, A.
void TINIComparer::SortKeysWithinSections(Lines &aLines) const
{
    Lines result;
    Lines group;
    const auto flush = [&] {
        // A section without keys gets no separator line either.
        if (group.empty())
            return;
        SortLines(group);
        result.insert(result.end(), group.begin(), group.end());
        result.push_back(TBaseComparedLine {});
        group.clear();
    };
    for (const TBaseComparedLine &l : aLines) {
        if (l.IsSectionHeader()) {
            flush();
            result.push_back(l);
        } else {
            group.push_back(l);
        }
    }
    // The last group has no header after it to trigger the flush.
    flush();
    aLines = std::move(result);
}

// Gives each filler a record of its own that tells which section the line opposite belongs to. It
// pairs rows by index, so it must run after alignment and before any line is filtered out.
void TINIComparer::FillBlankLinesInfo()
{
    const auto fill = [this](Lines &aSide, const Lines &aOther) {
        for (std::size_t i = 0; i < aSide.size(); ++i) {
            if (!aSide[i].BlankLine)
                continue;
            TINILine *record = newRecord();
            aSide[i].DataType = dtINILine;
            aSide[i].DataPointer = record;
            // A filler beyond the end of the other list keeps the defaults of its record.
            if (i < aOther.size()) {
                record->OppositeLineSection = aOther[i].Section();
                record->OppositeLineIsSectionHeader = aOther[i].IsSectionHeader();
            }
        }
    };
    fill(fComparedLines1, fComparedLines2);
    fill(fComparedLines2, fComparedLines1);
}

// Counts, for each header, the marked lines of its section plus the fillers that face a line of
// the same section. One changed key and one key missing on this side give 2, so both sides of a
// pair can flag the section.
void TINIComparer::CountSectionChanges(Lines &aLines)
{
    QString section;
    TINILine *header = nullptr;
    int count = 0;
    const auto store = [&] {
        // Sections without changes keep the cleared values set at the start of the rebuild, and
        // lines before the first header have no record to receive a count.
        if (count > 0 && header) {
            header->SeactionHasChanges = true;
            header->NoOfChangesInSection = count;
        }
    };
    for (TBaseComparedLine &l : aLines) {
        if (l.IsSectionHeader()) {
            store();
            header = l.ini();
            section = l.Section();
            count = 0;
        } else if (l.ChangeType != ctNA && l.Section() == section) {
            ++count;
        } else if (l.BlankLine && l.GetOppositeLineSection() == section) {
            ++count;
        }
    }
    // The last section is not followed by a header, so its count is stored here.
    store();
}

void TINIComparer::AddSectionSpacing(Lines &aLines)
{
    Lines result;
    result.reserve(aLines.size() + aLines.size() / 4);
    bool first = true;
    for (const TBaseComparedLine &l : aLines) {
        // A filler opposite a header counts as a header too, so both sides get their spacer at the
        // same row. The first header gets none.
        if (l.IsSectionHeader() || (l.BlankLine && l.OppositeLineIsSectionHeader())) {
            if (!first) {
                // The spacer gets its own record, so a line of INI type has one behind it here as
                // well.
                TBaseComparedLine spacer;
                spacer.DataType = dtINILine;
                spacer.DataPointer = newRecord();
                result.push_back(spacer);
            }
            first = false;
        }
        result.push_back(l);
    }
    aLines = std::move(result);
}

void TINIComparer::PrepareSummary()
{
    QStringList left = fINIFile1 ? fINIFile1->GetAllSectionHeaders() : QStringList();
    QStringList right = fINIFile2 ? fINIFile2->GetAllSectionHeaders() : QStringList();
    // Sorted by name, so the added and missing sections are listed alphabetically and not in file
    // order.
    std::sort(left.begin(), left.end());
    std::sort(right.begin(), right.end());
    TChangeList &l = fSummary.LeftSide;
    TChangeList &r = fSummary.RightSide;
    // Each side is described from its own point of view: a section only the left file has is added
    // on the left and missing on the right.
    l.AddedSections = sectionsMissingFrom(left, right);
    r.MissingSections = l.AddedSections;
    l.MissingSections = sectionsMissingFrom(right, left);
    r.AddedSections = l.MissingSections;
    l.ChangedSections = changedSections(fComparedLines1);
    r.ChangedSections = changedSections(fComparedLines2);
    l.ChangedKeys = countMarks(fComparedLines1, ctChange, true);
    // On the left, a deletion mark means that only this file has the key, so it counts as new
    // there and as missing on the right.
    l.NewKeys = countMarks(fComparedLines1, ctDeletion, true);
    r.ChangedKeys = countMarks(fComparedLines2, ctChange, true);
    r.NewKeys = countMarks(fComparedLines2, ctAddition, true);
    l.MissingKeys = r.NewKeys;
    r.MissingKeys = l.NewKeys;
    // Missing keys are left out of the total. With one changed key and one key found only on each
    // side, either side reports 2 changes.
    l.NoOfChanges = l.ChangedKeys + l.NewKeys;
    r.NoOfChanges = r.ChangedKeys + r.NewKeys;
    fPresentationLink->AssignSummary(fSummary);
}

// ---- Colour and font files ---------------------------------------------------------------------

template<class File, class Link, TFileComparerType Kind, TDataType LineKind>
TCommaFileComparer<File, Link, Kind, LineKind>::TCommaFileComparer()
    : TBaseFileComparer(Kind)
{ }

template<class File, class Link, TFileComparerType Kind, TDataType LineKind>
bool TCommaFileComparer<File, Link, Kind, LineKind>::Compare(const QString &aLeftFile,
                                                             const QString &aRightFile,
                                                             QString *aError)
{
    fFileName1 = aLeftFile;
    fFileName2 = aRightFile;
    fFileClass1 = std::make_unique<File>();
    fFileClass2 = std::make_unique<File>();
    // The right file is not loaded when the left one fails, so aError then tells of the left file.
    if (!fFileClass1->LoadFromFile(aLeftFile, aError)
        || !fFileClass2->LoadFromFile(aRightFile, aError))
        return false;
    fPresentationLink = std::make_unique<Link>();
    RebuildComparison();
    PrepareSummary();
    return true;
}

template<class File, class Link, TFileComparerType Kind, TDataType LineKind>
void TCommaFileComparer<File, Link, Kind, LineKind>::RebuildComparison()
{
    if (!fFileClass1 || !fFileClass2)
        return;
    fComparedLines1 = fFileClass1->PrepareLinesForCompare();
    fComparedLines2 = fFileClass2->PrepareLinesForCompare();
    // These files have no sections, so the whole list is sorted by name. Both sides are sorted
    // before the comparison, as the diff depends on line order.
    if (fSortedByKeys) {
        SortLines(fComparedLines1);
        SortLines(fComparedLines2);
    }
    CompareLines(fComparedLines1, fComparedLines2);
    fChangesFound = HasChanges(fComparedLines1, fComparedLines2);
    for (Lines *lines : { &fComparedLines1, &fComparedLines2 }) {
        // Fillers stay with the differences, where they face a deletion or an addition, and go
        // when only equal lines are shown. They carry no mark of their own, so BlankLine has to be
        // tested as well.
        if (fShowLinestype == slDiffs)
            keepOnly(*lines, [](const TBaseComparedLine &l) {
                return l.ChangeType != ctNA || l.BlankLine;
            });
        else if (fShowLinestype == slSame)
            keepOnly(*lines, [](const TBaseComparedLine &l) {
                return l.ChangeType == ctNA && !l.BlankLine;
            });
    }
    fPresentationLink->RefreshView(fComparedLines1, fComparedLines2);
}

template<class File, class Link, TFileComparerType Kind, TDataType LineKind>
QStringList
TCommaFileComparer<File, Link, Kind, LineKind>::GetCompareKeys(const Lines &aLines) const
{
    QStringList keys;
    keys.reserve(qsizetype(aLines.size()));
    for (const TBaseComparedLine &l : aLines)
        keys.append(SortKey(l));
    return keys;
}

template<class File, class Link, TFileComparerType Kind, TDataType LineKind>
QString TCommaFileComparer<File, Link, Kind, LineKind>::GetLineCompareText(const Lines &aLines,
                                                                           int aIndex) const
{
    // The whole line is compared, so any change in an entry whose name still matches marks it as
    // changed.
    return aLines[std::size_t(aIndex)].LineStr();
}

template<class File, class Link, TFileComparerType Kind, TDataType LineKind>
void TCommaFileComparer<File, Link, Kind, LineKind>::InitBlankLine(TBaseComparedLine &aLine) const
{
    aLine.DataType = LineKind;
}

template<class File, class Link, TFileComparerType Kind, TDataType LineKind>
QString
TCommaFileComparer<File, Link, Kind, LineKind>::SortKey(const TBaseComparedLine &aLine) const
{
    // LineKind is fixed for each instantiation, so a comparer reads either colour names or font
    // names throughout.
    return LineKind == dtColorsLine ? aLine.ColorName() : aLine.FontName();
}

template<class File, class Link, TFileComparerType Kind, TDataType LineKind>
void TCommaFileComparer<File, Link, Kind, LineKind>::PrepareSummary()
{
    TChangeList &l = fSummary.LeftSide;
    TChangeList &r = fSummary.RightSide;
    // Every marked line counts, as these files have no headers or keyless lines to leave out.
    l.ChangedKeys = countMarks(fComparedLines1, ctChange, false);
    l.NewKeys = countMarks(fComparedLines1, ctDeletion, false);
    r.ChangedKeys = countMarks(fComparedLines2, ctChange, false);
    r.NewKeys = countMarks(fComparedLines2, ctAddition, false);
    l.MissingKeys = r.NewKeys;
    r.MissingKeys = l.NewKeys;
    l.NoOfChanges = l.ChangedKeys + l.NewKeys;
    r.NoOfChanges = r.ChangedKeys + r.NewKeys;
    fPresentationLink->AssignSummary(fSummary);
}

// The member templates are defined in this source file, so other sources can link only against the
// combinations instantiated here. A new file kind needs its own line.
template class TCommaFileComparer<TColorFile, TColorPresentationLink, fcColorfile, dtColorsLine>;
template class TCommaFileComparer<TFontFile, TFontPresentationLink, fcFontFile, dtFontsLine>;

} // namespace compare_app::files
