/*
 * Keeps display copies of two aligned line lists and answers from them what a grid needs: cell
 * texts, cell painting, navigation targets and summary rows. A refresh of an INI, colour or font
 * link copies both sides into fData1 and fData2, backed by records the link owns, and then asks
 * the attached grids to fill. The grids read back by side, row and column, and fPresentationType
 * selects the branch that answers. Texts, captions, widths, alignment and painting share one
 * column numbering, so a change to a column has to be made in all of them.
 */
#include "compare_app/files/presentation_links.h"

#include "compare_app/files/text_file_readers.h"

#include "foundation/translation.h"

namespace compare_app::files {

namespace {

// Row lookup shared by the cell methods: an index outside the list, -1 included, gives null rather
// than an error. The pointer goes into the vector, so it must not be kept across a refresh, which
// rebuilds the list.
const TBaseComparedLine *lineAt(const std::vector<TBaseComparedLine> &aLines, int aRow)
{
    return aRow >= 0 && aRow < int(aLines.size()) ? &aLines[std::size_t(aRow)] : nullptr;
}

// Rebuilds one side's display list so that it no longer depends on the comparer's lines. aSource
// must not be the same vector as aDestination, since the destination is cleared before the source
// is read.
template<class Record>
void copyLines(const std::vector<TBaseComparedLine> &aSource,
               std::vector<TBaseComparedLine> &aDestination, std::deque<Record> &aRecords,
               TDataType aType, Record (*aCopy)(const TBaseComparedLine &))
{
    aRecords.clear();
    aDestination.clear();
    aDestination.reserve(aSource.size());
    for (const TBaseComparedLine &source : aSource) {
        aRecords.push_back(aCopy(source));
        TBaseComparedLine line;
        line.DataType = aType;
        // The line points at its own record, which works because a deque's push_back leaves
        // references to existing elements valid. A vector in its place could reallocate while
        // growing and leave earlier lines pointing at freed memory.
        line.DataPointer = &aRecords.back();
        line.ChangeType = source.ChangeType;
        line.BlankLine = source.BlankLine;
        aDestination.push_back(line);
    }
}

// The display keeps what the panes show of an INI line; a line without data gives an empty
// record.
TINILine iniCopy(const TBaseComparedLine &aSource)
{
    TINILine copy;
    copy.LineNo = aSource.LineNo();
    copy.LineStr = aSource.LineStr();
    copy.Section = aSource.Section();
    copy.IsSectionHeader = aSource.IsSectionHeader();
    copy.SeactionHasChanges = aSource.SeactionHasChanges();
    copy.NoOfChangesInSection = aSource.NoOfChangesInSection();
    copy.IsContent = aSource.IsContent();
    copy.IsBlank = aSource.IsBlank();
    copy.IsComment = aSource.IsComment();
    copy.OppositeLineIsSectionHeader = aSource.OppositeLineIsSectionHeader();
    copy.Key = aSource.Key();
    copy.Value = aSource.Value();
    return copy;
}

// A line without a colour record, as a filler may be, gets a default record, so that records and
// lines stay one to one.
TColorsLine colorCopy(const TBaseComparedLine &aSource)
{
    const TColorsLine *record = aSource.colors();
    return record ? *record : TColorsLine {};
}

TFontsLine fontCopy(const TBaseComparedLine &aSource)
{
    const TFontsLine *record = aSource.fonts();
    return record ? *record : TFontsLine {};
}

QString lineNumberText(const TBaseComparedLine &aLine)
{
    // A line number of 0 or less gives an empty cell instead of a misleading number.
    return aLine.LineNo() > 0 ? QString::number(aLine.LineNo()) : QString();
}

QString translated(const char *aText)
{
    return foundation::TranslatePhrase(QString::fromLatin1(aText));
}

} // namespace

TPresentationLink::~TPresentationLink()
{
    // When this runs, the records of a derived link are already destroyed. Grids may use the
    // pointer in DetachLink to recognise the link, but must not read lines through it.
    if (fGrids)
        fGrids->DetachLink(this);
}

void TPresentationLink::FillGrids()
{
    if (fGrids)
        fGrids->FillFileGrids();
}

void TPresentationLink::Assign(TPresentationGrids *aGrids)
{
    // Only a change of grids detaches the old ones. Assigning the same grids again goes on to
    // attach and refill them.
    if (fGrids && fGrids != aGrids)
        fGrids->DetachLink(this);
    fGrids = aGrids;
    if (!fGrids)
        return;
    // Attaching comes before filling, because the grids take the lines they fill with from the
    // attached link.
    fGrids->AttachLink(this);
    FillGrids();
}

void TPresentationLink::AssignSummary(TPresentationGrids *aGrids, const TSummary &aSummary)
{
    // New grids go through the full Assign, which fills the file grids too; grids already attached
    // are not refilled.
    if (aGrids && aGrids != fGrids)
        Assign(aGrids);
    // Set before the rows are built, since the overload called next tests this flag to decide
    // whether to draw. With null grids the rows are still built but not drawn, and the attached
    // file grids stay.
    fSummaryAssigned = aGrids != nullptr;
    AssignSummary(aSummary);
}

void TPresentationLink::SetBoldKeys()
{
    // The flag is read each time FileCellLook is asked, so a repaint is enough and the display
    // lines need not be rebuilt.
    fBoldKeys = !fBoldKeys;
    if (fGrids)
        fGrids->RepaintFileGrids();
}

void TPresentationLink::MoveTo(bool aForward, bool aSections)
{
    if (!fGrids)
        return;
    // When no target is found the search returns the current row, which is then selected and
    // centred again. With nothing selected that value is -1, and the test below skips the move.
    const int target = FindNavigationTarget(fGrids->SelectedLeftRow(), aForward, aSections);
    if (target >= 0)
        fGrids->GoToLeftRow(target);
}

TLineDetail TPresentationLink::LineDetail(int aSide, int aRow) const
{
    TLineDetail detail;
    if (const TBaseComparedLine *line = lineAt(aSide == 0 ? fData1 : fData2, aRow)) {
        detail.Text = line->LineStr();
        detail.Background = ChangeTypeColor(line->ChangeType);
    }
    return detail;
}

int TPresentationLink::FocusPartner(int aFromSide, int aRow, bool &aInRightGrid) const
{
    aInRightGrid = false;
    if (aRow < 0)
        return -1;
    // With 12 rows on the left and 10 on the right, left row 3 selects right row 3, while left row
    // 11 has no partner and falls through to the left grid. A choice on the right skips this test
    // and is looked up in the left list.
    if (aFromSide == 0 && lineAt(fData2, aRow)) {
        aInRightGrid = true;
        return aRow;
    }
    return lineAt(fData1, aRow) ? aRow : -1;
}

TFileCellLook TPresentationLink::FileCellLook(int aSide, int aRow, int aColumn,
                                              const SystemColorValue &aSystemColor) const
{
    TFileCellLook look;
    const TBaseComparedLine *line = lineAt(aSide == 0 ? fData1 : fData2, aRow);
    if (!line)
        return look;
    // The grey, smaller number text is set before the switch, so it holds for all three kinds
    // unless a branch overrides it.
    if (aColumn == 0) {
        look.FontColor = 0x696969;
        look.FontSize = 8;
    }
    const bool marked = line->ChangeType != ctNA;
    switch (fPresentationType) {
    case ptINIFile:
        if (line->BlankLine) {
            // The line number column stays plain, so the numbers of the other side line up.
            if (aColumn > 0) {
                look.Hatched = true;
                look.Background = 0xFFFFFF;
            }
        } else if (line->IsSectionHeader()) {
            // Header rows never take the change tint, even when marked. Their look is white with
            // bold text, in 0x00BBGGRR order: 0x9D6931 is red 0x31, green 0x69, blue 0x9D, a blue.
            if (aColumn > 0) {
                if (fSectionHeaderCustomRow) {
                    look.Background = 0xFFFFFF;
                    look.FontHeight = 20;
                    look.FontColor = 0x9D6931;
                }
                look.Bold = true;
            }
        } else {
            if (marked)
                look.Background = ChangeTypeColor(line->ChangeType);
            if (aColumn > 0 && line->IsComment() && fColorizeComments)
                look.FontColor = 0x416A78;
            if (aColumn == 1 && fBoldKeys)
                look.Bold = true;
        }
        break;
    case ptColorsFile:
        // Unlike an INI filler, this one is hatched in the number column too. The break also skips
        // the bold test below.
        if (line->BlankLine) {
            look.Hatched = true;
            look.Background = 0xFFFFFF;
            break;
        }
        // The sample keeps the entry's own colours on a changed row, because the change tint is in
        // the else branch. An entry with no background code leaves the grid's background, whatever
        // its transparency code is.
        if (aColumn == 5) {
            // The sample shows the entry's text colour on its background colour.
            if (!line->BGColor().isEmpty())
                look.Background = IsTransparentCode(line->Transparent())
                    ? 0xFFFFFF
                    : ColorFromCode(line->BGColor(), aSystemColor);
            if (!line->FGColor().isEmpty())
                look.FontColor = ColorFromCode(line->FGColor(), aSystemColor);
        } else if (marked) {
            look.Background = ChangeTypeColor(line->ChangeType);
        }
        if (aColumn == 1 && fBoldKeys)
            look.Bold = true;
        break;
    case ptFontsFile:
        if (line->BlankLine) {
            look.Hatched = true;
            look.Background = 0xFFFFFF;
            break;
        }
        if (marked)
            look.Background = ChangeTypeColor(line->ChangeType);
        if (aColumn == 1 && fBoldKeys)
            look.Bold = true;
        break;
    }
    return look;
}

bool TPresentationLink::SolidSelectionFrame(int aSide, int aRow) const
{
    const TBaseComparedLine *line = lineAt(aSide == 0 ? fData1 : fData2, aRow);
    return line && fPresentationType == ptINIFile && !line->BlankLine && line->IsSectionHeader()
        && fUseSelectedHeaderLineBorderPenStyle;
}

std::vector<int> TPresentationLink::RightAlignedColumns() const
{
    // Columns 4 and 5 are the size and orientation in FileText, numbers like column 0.
    if (fPresentationType == ptFontsFile)
        return { 0, 4, 5 };
    return { 0 };
}

void TPresentationLink::RefreshView(const std::vector<TBaseComparedLine> &,
                                    const std::vector<TBaseComparedLine> &)
{ }

void TPresentationLink::PrepareData(const std::vector<TBaseComparedLine> &,
                                    std::vector<TBaseComparedLine> &aDestination, int)
{
    aDestination.clear();
}

void TINIPresentationLink::RefreshView(const std::vector<TBaseComparedLine> &aLeft,
                                       const std::vector<TBaseComparedLine> &aRight)
{
    // Both sides are copied before the grids are filled, since a fill reads both lists and would
    // otherwise pair new left rows with old right ones.
    PrepareData(aLeft, fData1, 0);
    PrepareData(aRight, fData2, 1);
    FillGrids();
}

void TINIPresentationLink::PrepareData(const std::vector<TBaseComparedLine> &aSource,
                                       std::vector<TBaseComparedLine> &aDestination, int aSide)
{
    // aSide must be 0 or 1. Each side needs its own deque because copyLines clears the one it is
    // given; sharing one would leave the first side's lines pointing at destroyed records.
    copyLines(aSource, aDestination, fRecords[aSide], dtINILine, &iniCopy);
}

void TColorPresentationLink::RefreshView(const std::vector<TBaseComparedLine> &aLeft,
                                         const std::vector<TBaseComparedLine> &aRight)
{
    PrepareData(aLeft, fData1, 0);
    PrepareData(aRight, fData2, 1);
    FillGrids();
}

void TColorPresentationLink::PrepareData(const std::vector<TBaseComparedLine> &aSource,
                                         std::vector<TBaseComparedLine> &aDestination, int aSide)
{
    copyLines(aSource, aDestination, fRecords[aSide], dtColorsLine, &colorCopy);
}

void TFontPresentationLink::RefreshView(const std::vector<TBaseComparedLine> &aLeft,
                                        const std::vector<TBaseComparedLine> &aRight)
{
    PrepareData(aLeft, fData1, 0);
    PrepareData(aRight, fData2, 1);
    FillGrids();
}

void TFontPresentationLink::PrepareData(const std::vector<TBaseComparedLine> &aSource,
                                        std::vector<TBaseComparedLine> &aDestination, int aSide)
{
    copyLines(aSource, aDestination, fRecords[aSide], dtFontsLine, &fontCopy);
}

QString TPresentationLink::FileText(int aSide, int aRow, int aColumn) const
{
    const TBaseComparedLine *line = lineAt(aSide == 0 ? fData1 : fData2, aRow);
    if (!line)
        return QString();
    switch (fPresentationType) {
    case ptINIFile:
        if (line->BlankLine)
            return QStringLiteral(" ");
        // A section header uses the key column for its name and leaves the value column empty.
        if (line->IsSectionHeader()) {
            if (aColumn == 0)
                return QString::number(line->LineNo());
            return aColumn == 1 ? line->Section() : QString();
        }
        if (aColumn == 0)
            return lineNumberText(*line);
        if (aColumn == 1)
            return line->Key().isEmpty() ? QStringLiteral(" ") : line->Key();
        return aColumn == 2 ? line->Value() : QString();
    case ptColorsFile:
        if (line->BlankLine)
            return QString();
        switch (aColumn) {
        case 0:
            return lineNumberText(*line);
        case 1:
            return line->ColorName();
        case 2:
            return line->FGColor();
        case 3:
            return line->BGColor();
        case 4:
            return line->Transparent();
        case 5:
            // The sample text is the same for all entries; its colours come from column 5 of
            // FileCellLook.
            return QStringLiteral("AaBb1");
        default:
            return QString();
        }
    case ptFontsFile:
        if (line->BlankLine)
            return QString();
        switch (aColumn) {
        case 0:
            return lineNumberText(*line);
        case 1:
            return line->FontName();
        case 2:
            return line->FontFamilyName();
        case 3:
            return line->FontStyle();
        case 4:
            return QString::number(line->FontSize());
        case 5:
            return QString::number(line->FontOrientation());
        case 6:
            // 0 is the ANSI character set, the one most fonts name; blank only when the line
            // gives none.
            return line->FontCharacterSetGiven()
                ? QString::number(line->FontCharacterSet()) + CharsetName(line->FontCharacterSet())
                : QString();
        default:
            return QString();
        }
    }
    return QString();
}

QStringList TPresentationLink::FileColumnCaptions() const
{
    const TUserStrings &s = UserStrings();
    switch (fPresentationType) {
    case ptINIFile:
        return { QString(), s.Key, s.Value };
    case ptColorsFile:
        // Captions must match FileColumnWidths in number and order: seven here, eight for fonts,
        // three for INI. The last, uncaptioned column of the colour and font grids is 1 wide and
        // has no text.
        return { translated("#"), s.Name,   s.FG_TextColor, s.BG_Background,
                 s.Transparent,   s.Sample, QString() };
    case ptFontsFile:
        return { translated("#"), s.Name,        s.Font,         s.Style,
                 s.Size,          s.Orientation, s.CharacterSet, QString() };
    }
    return {};
}

std::vector<int> TPresentationLink::FileColumnWidths() const
{
    switch (fPresentationType) {
    case ptINIFile:
        return { 40, 300, 300 };
    case ptColorsFile:
        return { 40, 150, 100, 110, 80, 75, 1 };
    case ptFontsFile:
        return { 40, 150, 150, 70, 70, 80, 100, 1 };
    }
    return {};
}

int TPresentationLink::FindNavigationTarget(int aCurrent, bool aForward, bool aSections) const
{
    const int count = int(fData1.size());
    const auto isTarget = [&](const TBaseComparedLine &aLine) {
        if (aSections)
            return fPresentationType == ptINIFile && aLine.IsSectionHeader();
        // Fillers count as differences so that a line found only on the right is still reached,
        // although the search walks the left list. Adjacent marked rows are separate stops, not
        // one block.
        return aLine.ChangeType != ctNA || aLine.BlankLine;
    };
    if (aForward) {
        for (int i = aCurrent + 1; i < count; ++i) {
            // The test for i >= 0 guards against a current row below -1.
            if (i >= 0 && isTarget(fData1[std::size_t(i)]))
                return i;
        }
    } else {
        // The clamp keeps the start inside the list: with 10 lines and a current row of 12 the
        // search begins at row 9. From -1 the loop does not run and -1 is returned.
        for (int i = std::min(aCurrent, count) - 1; i >= 0; --i) {
            if (isTarget(fData1[std::size_t(i)]))
                return i;
        }
    }
    return aCurrent;
}

void TPresentationLink::AssignSummary(const TSummary &aSummary)
{
    const TUserStrings &s = UserStrings();
    // One builder serves both sides, so the two lists have the same captions in the same order:
    // seven rows for INI files, four for colours or fonts. A section list without items shows
    // blank, while a zero count shows 0.
    const auto rows = [&](const TChangeList &aSide) {
        std::vector<TSummaryRec> out;
        const auto add = [&](const QString &aText, const QString &aValue) {
            TSummaryRec row;
            row.Text = aText;
            row.Value = aValue;
            out.push_back(row);
        };
        add(s.Changes, QString::number(aSide.NoOfChanges));
        switch (fPresentationType) {
        case ptINIFile:
            add(s.MissingSections, SectionListValue(aSide.MissingSections));
            add(s.NewSections, SectionListValue(aSide.AddedSections));
            add(s.ChangedSections, SectionListValue(aSide.ChangedSections));
            add(s.ChangedKeys, QString::number(aSide.ChangedKeys));
            add(s.NewKeys, QString::number(aSide.NewKeys));
            add(s.MissingKeys, QString::number(aSide.MissingKeys));
            break;
        case ptColorsFile:
            add(s.ChangedColors, QString::number(aSide.ChangedKeys));
            add(s.NewColors, QString::number(aSide.NewKeys));
            add(s.MissingColors, QString::number(aSide.MissingKeys));
            break;
        case ptFontsFile:
            add(s.ChangedFonts, QString::number(aSide.ChangedKeys));
            add(s.NewFonts, QString::number(aSide.NewKeys));
            add(s.MissingFonts, QString::number(aSide.MissingKeys));
            break;
        }
        return out;
    };
    fSummaryData1 = rows(aSummary.LeftSide);
    fSummaryData2 = rows(aSummary.RightSide);
    // Drawing waits until both lists are replaced. Without grids the rows are kept and can be read
    // through SummaryData1 and SummaryData2.
    if (fGrids && fSummaryAssigned)
        fGrids->FillSummaryGrids();
}

std::uint32_t ChangeTypeColor(TChangeType aChangeType)
{
    // The bytes run blue, green, red: 0xE6E6FC is red 0xFC with green and blue 0xE6, a light pink,
    // not the light blue it would be as RGB. Unmarked lines get white.
    switch (aChangeType) {
    case ctAddition:
        return 0xF5E8DA;
    case ctDeletion:
        return 0xFFE4E4;
    case ctChange:
        return 0xE6E6FC;
    case ctMove:
        return 0xC9E2C9;
    case ctNA:
        break;
    }
    return 0xFFFFFF;
}

bool IsTransparentCode(const QString &aTransparent)
{
    // The comparison is on the exact text, so "01" or a code with a space around it does not count
    // as transparent.
    return aTransparent == QLatin1String("1") || aTransparent == QLatin1String("3")
        || aTransparent == QLatin1String("5") || aTransparent == QLatin1String("7");
}

QString SectionListValue(const std::optional<QStringList> &aList)
{
    // A missing list and an empty one look the same. A list of A and B gives "2: A, B".
    if (!aList || aList->isEmpty())
        return QString();
    return QString::number(aList->size()) + QStringLiteral(": ")
        + aList->join(QStringLiteral(", "));
}

} // namespace compare_app::files
