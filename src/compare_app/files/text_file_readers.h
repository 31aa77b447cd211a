// Readers of the platform's INI, colour and font files: each turns one file into parsed-line
// records, which it owns and keeps unchanged for its whole life, and hands the comparers
// compared lines that point at them. Also the rules that give the colour codes and character-set
// numbers of these files their meaning.
#pragma once

#include "compare_app/files/text_file_lines.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

namespace compare_app::files {

// An INI file: sections, keys, values, comments, and lines continued by a final "+".
class TINIFile
{
public:
    // Reads and parses the whole file; a file that cannot be read gives no lines and ok false.
    explicit TINIFile(const QString &aFileName, bool *aOk = nullptr);

    std::vector<TBaseComparedLine> PrepareLinesForCompare();
    // The section text of every header line in file order, duplicates kept.
    QStringList GetAllSectionHeaders() const;

    const QString &FileName() const { return fINIFileName; }
    const std::vector<TINILine> &Lines() const { return fINIParsed; }

private:
    void LoadLines(const QStringList &aPhysicalLines);
    void AddLine(int aLineNo, const QString &aText);
    void ParseLine(TINILine &aLine);
    void AssignSections();

    QString fINIFileName;
    std::vector<TINILine> fINIParsed;
    QString fCurrentSection;
    TDefaultSection fCurrentMagicSection = dhNA;
};

// A file of comma-separated lines, one record per line.
class TFileObject
{
public:
    virtual ~TFileObject() = default;
    // False, with aError "<name> is not valid.", when there is no such file.
    virtual bool LoadFromFile(const QString &aFileName, QString *aError = nullptr) = 0;

protected:
    int fLinesNo = 0;
};

class TColorFile : public TFileObject
{
public:
    bool LoadFromFile(const QString &aFileName, QString *aError = nullptr) override;
    std::vector<TBaseComparedLine> PrepareLinesForCompare();
    const std::vector<TColorsLine> &Lines() const { return fParsedContent; }

private:
    QString fFileName;
    std::vector<TColorsLine> fParsedContent;
};

class TFontFile : public TFileObject
{
public:
    bool LoadFromFile(const QString &aFileName, QString *aError = nullptr) override;
    std::vector<TBaseComparedLine> PrepareLinesForCompare();
    const std::vector<TFontsLine> &Lines() const { return fParsedContent; }

private:
    QString fFileName;
    std::vector<TFontsLine> fParsedContent;
};

// The parts of the INI line rules the comparers and tests use on their own.
void ParseINILine(TINILine &aLine);
TColorsLine ParseColorLine(int aLineNo, const QString &aLine);
TFontsLine ParseFontLine(int aLineNo, const QString &aLine);

// Cuts a line into fields at each ","; spaces belong to the fields; a field that begins with a
// double quote runs to its closing one (two double quotes inside stand for one).
QStringList SplitCommaFields(const QString &aLine);
// The item's text; empty when the index is not below the count.
QString GetListItem(const QStringList &aList, int aIndex);
// The item as an integer; 0 when it is not a number or the index is not below the count.
int GetListItemInt(const QStringList &aList, int aIndex);

// Colours are Windows colour values, 0x00BBGGRR. A code beginning "FF" names a system colour
// (exact text of the table), whose current value aSystemColor gives by its number; any other
// code beginning "FF" is black.
using SystemColorValue = std::function<std::uint32_t(int aSystemColorIndex)>;
// The system colour number a code names, -1 when it names none.
int SystemColorIndexFromCode(const QString &aCode);
std::uint32_t SystemColorFromCode(const QString &aCode, const SystemColorValue &aSystemColor);
// Six hexadecimal digits: blue, green, red. White when a pair is not hexadecimal.
std::uint32_t ColorFromHexText(const QString &aSixCharacters);
// Any colour code of these files: system colour, or eight digits whose first two are ignored.
std::uint32_t ColorFromCode(const QString &aCode, const SystemColorValue &aSystemColor);

// " (" + the character set's name + ")" for a known number; empty otherwise.
QString CharsetName(int aCharset);

} // namespace compare_app::files
