/*
 * Reads INI, colour and font files into records and wraps those records as compared lines. An INI
 * file is joined into logical lines, each is parsed on its own, and a second pass hands every
 * header's name down to the lines below it. Colour and font files share one loader that splits
 * each line at its commas and differs only in the parse function. PrepareLinesForCompare returns
 * rows that point into the reader's own records, so the reader must outlive the rows and must not
 * load again while they are in use. The last functions turn colour codes and character set numbers
 * into values for display.
 */
#include "compare_app/files/text_file_readers.h"

#include "foundation/text_file.h"

#include <QFileInfo>

#include <cmath>
#include <utility>

namespace compare_app::files {

namespace {

// The reader's array starts at this size and grows by this factor when full.
constexpr std::size_t kInitialLines = 1000;
constexpr double kGrowthFactor = 1.2;

// Trims spaces and control characters at both ends, as the platform's line rules do.
QString trimLine(const QString &aText)
{
    // Everything up to 0x20 goes, tabs included, but a no-break space stays, unlike with
    // QString::trimmed. For a text of blanks only, start reaches end, the second loop does not run
    // and the result is empty.
    qsizetype start = 0;
    qsizetype end = aText.size();
    while (start < end && aText.at(start).unicode() <= 0x20)
        ++start;
    while (end > start && aText.at(end - 1).unicode() <= 0x20)
        --end;
    return aText.mid(start, end - start);
}

void splitKeyValue(TINILine &aLine, const QString &aTrimmed)
{
    // Only the first "=" separates: "A = B=C" gives the key "A" and the value "B=C". Without one
    // the whole text is the key, so "A" and "A=" give the same pair.
    const qsizetype at = aTrimmed.indexOf(QLatin1Char('='));
    if (at < 0) {
        aLine.Key = aTrimmed;
        aLine.Value.clear();
        return;
    }
    aLine.Key = trimLine(aTrimmed.left(at));
    aLine.Value = trimLine(aTrimmed.mid(at + 1));
}

template<class Record>
std::vector<TBaseComparedLine> comparedLines(std::vector<Record> &aRecords, TDataType aType)
{
    std::vector<TBaseComparedLine> lines(aRecords.size());
    for (std::size_t i = 0; i < aRecords.size(); ++i) {
        lines[i].DataType = aType;
        // The address of an element inside aRecords: anything that reallocates or clears that
        // vector afterwards leaves the row dangling.
        lines[i].DataPointer = &aRecords[i];
    }
    return lines;
}

bool readCommaFile(const QString &aFileName, QStringList &aLines, QString *aError)
{
    // Refuses a missing file or a directory before reading; both this and a failed read give the
    // same message. UserStrings must be filled by then for the message to have its wording.
    if (!QFileInfo(aFileName).isFile()) {
        if (aError)
            *aError = aFileName + QLatin1Char(' ') + UserStrings().IsNotValid;
        return false;
    }
    bool ok = false;
    aLines = foundation::ReadTextFileLines(aFileName, &ok);
    if (!ok && aError)
        *aError = aFileName + QLatin1Char(' ') + UserStrings().IsNotValid;
    return ok;
}

// A colour or font file read into its records, one a line, numbered from 1; the records and
// the count start again empty, so a file that cannot be read leaves none of an earlier one.
template<typename Line>
bool loadCommaFile(const QString &aFileName, std::vector<Line> &aContent, int &aLinesNo,
                   Line (*aParse)(int, const QString &), QString *aError)
{
    aContent.clear();
    aLinesNo = 0;
    QStringList lines;
    if (!readCommaFile(aFileName, lines, aError))
        return false;
    aContent.reserve(std::size_t(lines.size()));
    // The count goes up before the call, so the first line is number 1 and aLinesNo ends as the
    // number of records.
    for (const QString &text : lines)
        aContent.push_back(aParse(++aLinesNo, text));
    return true;
}

struct SystemColorCode
{
    const char *code;
    // Not unique: FFFFFFEF and FFFFFFEA both give 16, so an index cannot be turned back into its
    // code.
    int index;
};

// The codes of the window system's colours; two of them stand for other numbers than their
// place in the list would suggest, as the platform defines them.
constexpr SystemColorCode kSystemColors[] = {
    { "FFFFFFFF", 0 },  { "FFFFFFFE", 1 },  { "FFFFFFFD", 2 },  { "FFFFFFFC", 3 },
    { "FFFFFFFB", 30 }, { "FFFFFFFA", 5 },  { "FFFFFFF9", 6 },  { "FFFFFFF8", 7 },
    { "FFFFFFF7", 8 },  { "FFFFFFF6", 9 },  { "FFFFFFF5", 10 }, { "FFFFFFF4", 11 },
    { "FFFFFFF3", 12 }, { "FFFFFFF2", 13 }, { "FFFFFFF1", 14 }, { "FFFFFFF0", 15 },
    { "FFFFFFEF", 16 }, { "FFFFFFEE", 17 }, { "FFFFFFED", 18 }, { "FFFFFFEC", 19 },
    { "FFFFFFEB", 20 }, { "FFFFFFEA", 16 }, { "FFFFFFE9", 22 }, { "FFFFFFE8", 23 },
    { "FFFFFFE7", 24 },
};

struct CharsetNameRow
{
    int charset;
    const char *name;
};

constexpr CharsetNameRow kCharsetNames[] = {
    { 0, "ANSI" },         { 1, "DEFAULT" },   { 2, "SYMBOL" },       { 128, "ShiftJIS" },
    { 129, "HANGUL" },     { 130, "JOHAB" },   { 134, "GB2312" },     { 136, "CHINESE BIG 5" },
    { 161, "GREEK" },      { 162, "TURKISH" }, { 163, "VIETNAMESE" }, { 177, "HEBREW" },
    { 178, "ARABIC" },     { 186, "BALTIC" },  { 204, "RUSSIAN" },    { 222, "THAI" },
    { 238, "EASTEUROPE" }, { 255, "OEM" },
};

} // namespace

// ---- INI ---------------------------------------------------------------------------------------

TINIFile::TINIFile(const QString &aFileName, bool *aOk)
    : fINIFileName(aFileName)
{
    bool ok = false;
    const QStringList lines = foundation::ReadTextFileLines(aFileName, &ok);
    if (aOk)
        *aOk = ok;
    // Whatever lines came back are parsed even when the read failed; only aOk tells a failed read
    // from an empty file. AssignSections walks the parsed records, so it has to come second.
    LoadLines(lines);
    AssignSections();
}

void TINIFile::LoadLines(const QStringList &aPhysicalLines)
{
    int lineNo = 0;
    QString pending;
    bool hasPending = false;
    for (const QString &physical : aPhysicalLines) {
        // Joined without a separator, so leading blanks of the continuation line stay in the text.
        if (hasPending)
            pending += physical;
        else
            pending = physical;
        hasPending = true;
        // A final "+" continues the line on the next one; it stays in the text.
        if (trimLine(pending).endsWith(QLatin1Char('+')))
            continue;
        AddLine(++lineNo, pending);
        pending.clear();
        hasPending = false;
    }
    // A continued line at the end of the file is still a line: dropping it would hide the
    // file's last entry from the comparison.
    if (hasPending)
        AddLine(++lineNo, pending);
    // May move the records, so it has to happen here, before PrepareLinesForCompare hands out
    // their addresses.
    fINIParsed.shrink_to_fit();
}

void TINIFile::AddLine(int aLineNo, const QString &aText)
{
    // Capacity is asked for as 1000, then 1200, then 1440. Rounding up guarantees that each step
    // asks for more than the current capacity.
    if (fINIParsed.capacity() == 0)
        fINIParsed.reserve(kInitialLines);
    else if (fINIParsed.size() == fINIParsed.capacity())
        fINIParsed.reserve(std::size_t(std::ceil(double(fINIParsed.capacity()) * kGrowthFactor)));
    TINILine line;
    line.LineNo = aLineNo;
    line.LineStr = aText;
    // Parsed before the move below, after which the local record no longer holds its text.
    ParseLine(line);
    fINIParsed.push_back(std::move(line));
}

void TINIFile::ParseLine(TINILine &aLine)
{
    ParseINILine(aLine);
    // Remembers the latest header only. The Section of the lines under it is not set here but by
    // AssignSections.
    if (aLine.IsSectionHeader) {
        fCurrentSection = aLine.Section;
        fCurrentMagicSection = aLine.MagicSection;
    }
}

void TINIFile::AssignSections()
{
    // Lines above the first header get an empty Section. Only the name is handed down:
    // MagicSection keeps its dhNA on lines that are not headers.
    QString current;
    for (TINILine &line : fINIParsed) {
        if (line.IsSectionHeader)
            current = line.Section;
        else
            line.Section = current;
    }
}

std::vector<TBaseComparedLine> TINIFile::PrepareLinesForCompare()
{
    return comparedLines(fINIParsed, dtINILine);
}

QStringList TINIFile::GetAllSectionHeaders() const
{
    QStringList headers;
    // Headers come in file order with their brackets, and a section that occurs twice is listed
    // twice.
    for (const TINILine &line : fINIParsed) {
        if (line.IsSectionHeader)
            headers.append(line.Section);
    }
    return headers;
}

// Classifies the line by the first character of its trimmed text and sets exactly one of the four
// kind flags. It clears none of them, so it expects a fresh record with just LineStr (and LineNo)
// filled in.
void ParseINILine(TINILine &aLine)
{
    const QString trimmed = trimLine(aLine.LineStr);
    if (trimmed.isEmpty()) {
        aLine.IsBlank = true;
    } else if (trimmed.startsWith(QLatin1Char(';'))) {
        aLine.IsComment = true;
        // The ";" stays in the key: "; A=1" gives the key "; A", so a commented-out entry does not
        // share its key with the live one.
        splitKeyValue(aLine, trimmed);
    } else if (trimmed.startsWith(QLatin1Char('['))) {
        aLine.IsSectionHeader = true;
        // Takes off the first and last characters: "[MAGIC_ENV]" has 11, and the 9 from position 1
        // are "MAGIC_ENV". GetDefaultSection needs the name in this bare form.
        QString name = trimmed.mid(1, trimmed.size() - 2);
        // An empty pair of brackets serves as its own name, so "[]" becomes the section "[[]]".
        if (name.isEmpty())
            name = trimmed;
        aLine.Section = QLatin1Char('[') + name + QLatin1Char(']');
        aLine.MagicSection = GetDefaultSection(name);
    } else {
        aLine.IsContent = true;
        splitKeyValue(aLine, trimmed);
    }
}

// ---- Comma-separated files ---------------------------------------------------------------------

QStringList SplitCommaFields(const QString &aLine)
{
    QStringList fields;
    // An empty line has no fields at all; without this check the loop would report one empty
    // field.
    if (aLine.isEmpty())
        return fields;
    QString field;
    qsizetype i = 0;
    const qsizetype n = aLine.size();
    while (true) {
        field.clear();
        // A quote opens a quoted field only as its very first character. In a field that starts
        // otherwise, even with a blank, quotes are ordinary text.
        if (i < n && aLine.at(i) == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (aLine.at(i) == QLatin1Char('"')) {
                    // A doubled quote inside a quoted field stands for one: "a""b" is read as a"b.
                    // A single one closes the field, and if none does, the field runs to the end
                    // of the line, commas included.
                    if (i + 1 < n && aLine.at(i + 1) == QLatin1Char('"')) {
                        field += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += aLine.at(i++);
            }
        }
        // Reads an unquoted field, and also any text between a closing quote and the next comma,
        // which is added to the field.
        while (i < n && aLine.at(i) != QLatin1Char(','))
            field += aLine.at(i++);
        fields.append(field);
        // Tested after the field is stored, so a comma at the very end still yields a last empty
        // field: "a," gives "a" and "".
        if (i >= n)
            break;
        ++i; // the comma
    }
    return fields;
}

QString GetListItem(const QStringList &aList, int aIndex)
{
    // A place beyond the list reads as empty text, which lets the line parsers accept lines with
    // too few fields.
    return aIndex >= 0 && aIndex < aList.size() ? aList.at(aIndex) : QString();
}

int GetListItemInt(const QStringList &aList, int aIndex)
{
    // Missing, empty, non-numeric and out-of-range fields all come out as 0; a caller that must
    // tell these from a written 0 has to convert the text itself.
    bool ok = false;
    const int value = GetListItem(aList, aIndex).toInt(&ok);
    return ok ? value : 0;
}

TColorsLine ParseColorLine(int aLineNo, const QString &aLine)
{
    const QStringList fields = SplitCommaFields(aLine);
    TColorsLine line;
    line.LineNo = aLineNo;
    line.LineStr = aLine;
    // Fields are kept as written, without trimming or checking; those after the fifth are left
    // out, though LineStr still has them.
    line.ColorName = GetListItem(fields, 0);
    line.FGColor = GetListItem(fields, 1);
    line.BGColor = GetListItem(fields, 2);
    line.Transparent = GetListItem(fields, 3);
    line.Unknown = GetListItem(fields, 4);
    return line;
}

TFontsLine ParseFontLine(int aLineNo, const QString &aLine)
{
    const QStringList fields = SplitCommaFields(aLine);
    TFontsLine line;
    line.LineNo = aLineNo;
    line.LineStr = aLine;
    line.FontName = GetListItem(fields, 0);
    line.FontFamilyName = GetListItem(fields, 1);
    line.FontSize = GetListItemInt(fields, 2);
    line.FontCharacterSet = GetListItemInt(fields, 3);
    // Converted again just for the success flag, since the 0 from GetListItemInt may also mean a
    // missing field.
    GetListItem(fields, 3).toInt(&line.FontCharacterSetGiven);
    // Tenths of a degree; only a positive value is turned into degrees.
    const int orientation = GetListItemInt(fields, 4);
    // Whole degrees only: 455 becomes 45 and 5 becomes 0, while -450 stays -450.
    line.FontOrientation = orientation > 0 ? orientation / 10 : orientation;
    // The four style words may stand in any of these places and in any order; a word that is not
    // an exact match is passed over.
    for (int i = 5; i <= 8; ++i) {
        const QString word = GetListItem(fields, i);
        if (word == QLatin1String("Bold"))
            line.Bold = true;
        else if (word == QLatin1String("Italic"))
            line.Italic = true;
        else if (word == QLatin1String("Strike"))
            line.Strike = true;
        else if (word == QLatin1String("Underline"))
            line.Underline = true;
    }
    // Built from the flags and not in reading order, so "Italic,Bold" and "Bold,Italic" both give
    // "BI".
    if (line.Bold)
        line.FontStyle += QLatin1Char('B');
    if (line.Italic)
        line.FontStyle += QLatin1Char('I');
    if (line.Strike)
        line.FontStyle += QLatin1Char('S');
    if (line.Underline)
        line.FontStyle += QLatin1Char('U');
    return line;
}

bool TColorFile::LoadFromFile(const QString &aFileName, QString *aError)
{
    fFileName = aFileName;
    // Clears the records of an earlier load first, so rows taken from PrepareLinesForCompare
    // before this call must no longer be used.
    return loadCommaFile(aFileName, fParsedContent, fLinesNo, &ParseColorLine, aError);
}

std::vector<TBaseComparedLine> TColorFile::PrepareLinesForCompare()
{
    return comparedLines(fParsedContent, dtColorsLine);
}

bool TFontFile::LoadFromFile(const QString &aFileName, QString *aError)
{
    fFileName = aFileName;
    return loadCommaFile(aFileName, fParsedContent, fLinesNo, &ParseFontLine, aError);
}

std::vector<TBaseComparedLine> TFontFile::PrepareLinesForCompare()
{
    return comparedLines(fParsedContent, dtFontsLine);
}

// ---- Colours and character sets ----------------------------------------------------------------

int SystemColorIndexFromCode(const QString &aCode)
{
    for (const SystemColorCode &row : kSystemColors) {
        if (aCode == QLatin1String(row.code))
            return row.index;
    }
    // Not 0, because 0 is the index of a real entry.
    return -1;
}

std::uint32_t SystemColorFromCode(const QString &aCode, const SystemColorValue &aSystemColor)
{
    const int index = SystemColorIndexFromCode(aCode);
    // Gives 0 both for a code outside the table and when no lookup function was passed.
    return index >= 0 && aSystemColor ? aSystemColor(index) : 0;
}

std::uint32_t ColorFromHexText(const QString &aSixCharacters)
{
    std::uint32_t value = 0;
    for (int pair = 0; pair < 3; ++pair) {
        const QString digits = aSixCharacters.mid(pair * 2, 2);
        const auto isHex = [](QChar c) {
            return (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
                || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
        };
        // Checked first because toUInt answers 0 for text it cannot convert, which would pass for
        // a real colour part. One bad or missing pair makes the whole result 0xFFFFFF, whatever
        // the other pairs hold.
        if (digits.size() != 2 || !isHex(digits.at(0)) || !isHex(digits.at(1)))
            return 0xFFFFFF;
        const uint byte = digits.toUInt(nullptr, 16);
        // The first pair lands in the highest of the three bytes: "FF8000" is shifted by 16, 8 and
        // 0 bits and gives 0xFF8000.
        value |= std::uint32_t(byte) << (8 * (2 - pair));
    }
    return value;
}

std::uint32_t ColorFromCode(const QString &aCode, const SystemColorValue &aSystemColor)
{
    // A leading "FF" marks a window system colour, which is looked up as a whole. In other codes
    // the first two characters are skipped: "00FF8000" is read as "FF8000".
    if (aCode.startsWith(QLatin1String("FF")))
        return SystemColorFromCode(aCode, aSystemColor);
    return ColorFromHexText(aCode.mid(2, 6));
}

QString CharsetName(int aCharset)
{
    for (const CharsetNameRow &row : kCharsetNames) {
        // The result brings its own leading space and brackets, ready to follow other text: 161
        // gives " (GREEK)", and an unlisted number adds nothing.
        if (row.charset == aCharset)
            return QStringLiteral(" (") + QLatin1String(row.name) + QLatin1Char(')');
    }
    return QString();
}

} // namespace compare_app::files
