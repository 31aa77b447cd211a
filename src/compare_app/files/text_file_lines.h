// The vocabulary of the comparison of the platform's INI, colour and font files: one parsed
// record per line kind, the compared line that places a parsed line in one pane of the
// side-by-side view, the change marks, the summary records, the platform's known INI sections
// and the texts the comparison shows.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace compare_app::files {

// The change mark of one compared line.
enum TChangeType : std::uint8_t {
    ctNA = 0, // unchanged, or a filler or spacer line
    ctAddition = 1, // only in the right (second) file
    ctDeletion = 2, // only in the left (first) file
    ctChange = 3, // on both sides, with differing compare texts
    ctMove = 4, // has a colour, never assigned by this comparison
};

enum TCompareType : std::uint8_t { cmt2WayCompare = 0 };

// Which record a compared line carries.
enum TDataType : std::uint8_t {
    dtNA = 0, // none: spacer and end lines
    dtINILine = 1,
    dtColorsLine = 2,
    dtFontsLine = 3,
};

// The platform's known INI sections, in the order of their name table.
enum TDefaultSection : std::uint8_t {
    dhNA,
    dh_MAGIC_ENV,
    dh_MAGIC_SERVERS,
    dh_MAGIC_COMMS,
    dh_MAGIC_DBMS,
    dh_MAGIC_DATABASES,
    dh_MAGIC_LOGICAL_NAMES,
    dh_MAGIC_PRINTERS,
    dh_MAGIC_LANGUAGE,
    dh_MAGIC_SERVICES,
    dh_MAGIC_GATEWAYS,
    dh_MAGIC_JAVA,
    dh_MAGIC_RIA,
    dh_MAGIC_LOGGING,
    dh_CRR_INTERFACES,
    dh_TOOLS_MENU,
    dh_MAGIC_BUILDERS,
    dh_MAGIC_DEVICES,
    dh_MAGIC_SPECIALS,
};

// One logical line of an INI file (continuation lines joined).
struct TINILine
{
    int LineNo = 0; // from 1; 0 in records made for filler and spacer lines
    QString LineStr;
    QString Key;
    QString Value;
    QString Section; // "[name]" on a header, the header above on other lines
    bool SeactionHasChanges = false;
    int NoOfChangesInSection = 0;
    bool OppositeLineIsSectionHeader = false; // on a filler line
    QString OppositeLineSection; // on a filler line
    TDefaultSection MagicSection = dhNA;
    bool IsSectionHeader = false;
    bool IsContent = false;
    bool IsBlank = false;
    bool IsComment = false;
};

// One line of a colour file.
struct TColorsLine
{
    int LineNo = 0;
    QString LineStr;
    QString ColorName;
    QString FGColor;
    QString BGColor;
    QString Transparent;
    QString Unknown;
};

// One line of a font file.
struct TFontsLine
{
    int LineNo = 0;
    QString LineStr;
    QString FontName;
    QString FontFamilyName;
    QString FontStyle; // "B", "I", "S", "U" in that order
    int FontSize = 0;
    int FontCharacterSet = 0;
    // The line gives its character set as a number: 0 is then the ANSI set, not a missing one.
    bool FontCharacterSetGiven = false;
    int FontOrientation = 0; // degrees
    bool Bold = false;
    bool Italic = false;
    bool Strike = false;
    bool Underline = false;
};

// One row of one pane. DataPointer points at a record of the kind DataType names: a reader's
// record, or one the comparer or the presentation link made for a filler row. Reads answer the
// neutral value (0, empty, false) when there is no record or it is of another kind.
struct TBaseComparedLine
{
    int Level = 0;
    TDataType DataType = dtNA;
    void *DataPointer = nullptr;
    TChangeType ChangeType = ctNA;
    bool BlankLine = false;
    void *NodePointer = nullptr;

    int LineNo() const;
    QString LineStr() const;

    QString Key() const;
    QString Value() const;
    QString Section() const;
    bool SeactionHasChanges() const;
    int NoOfChangesInSection() const;
    bool OppositeLineIsSectionHeader() const;
    QString GetOppositeLineSection() const;
    TDefaultSection MagicSection() const;
    bool IsSectionHeader() const;
    bool IsContent() const;
    bool IsBlank() const;
    bool IsComment() const;
    // Stores the text in an INI record; does nothing otherwise.
    void SetOppositeLineSection(const QString &aSection) const;

    QString ColorName() const;
    QString FGColor() const;
    QString BGColor() const;
    QString Transparent() const;
    QString Unknown() const;

    QString FontName() const;
    QString FontFamilyName() const;
    QString FontStyle() const;
    int FontSize() const;
    int FontOrientation() const;
    int FontCharacterSet() const;
    bool FontCharacterSetGiven() const;
    bool Bold() const;
    bool Italic() const;
    bool Strike() const;
    bool Underline() const;

    TINILine *ini() const;
    TColorsLine *colors() const;
    TFontsLine *fonts() const;
};

// The summary of one side. Colour and font files have no section lists; their "keys" are the
// colour or font names.
struct TChangeList
{
    std::optional<QStringList> MissingSections;
    std::optional<QStringList> AddedSections;
    std::optional<QStringList> ChangedSections;
    int NoOfChanges = 0;
    int ChangedKeys = 0;
    int NewKeys = 0;
    int MissingKeys = 0;
};

struct TSummary
{
    TChangeList LeftSide;
    TChangeList RightSide;
    int TotalChanges = 0; // not filled
};

// One row of a summary grid.
struct TSummaryRec
{
    QString Text;
    QString Value;
    std::uint32_t BgColor = 0;
    void *NodePointer = nullptr;
};

// The texts of the comparison, in the interface's language.
struct TUserStrings
{
    QString IsNotValid;
    QString ChangedColors;
    QString ChangedFonts;
    QString ChangedKeys;
    QString ChangedSections;
    QString Changes;
    QString MissingColors;
    QString MissingFonts;
    QString MissingKeys;
    QString MissingSections;
    QString NewColors;
    QString NewFonts;
    QString NewKeys;
    QString NewSections;
    QString Key;
    QString Value;
    QString Name;
    QString Font;
    QString FG_TextColor;
    QString BG_Background;
    QString Transparent;
    QString Sample;
    QString Style;
    QString Size;
    QString Orientation;
    QString CharacterSet;
};

// The known-section kind of a section name given without its brackets: exact and
// case-sensitive; dhNA for a name that is not known.
TDefaultSection GetDefaultSection(const QString &aName);

// Translates the texts on the first call; later calls keep them, whatever the interface's
// language has become since.
void InitUserStrings();
const TUserStrings &UserStrings();
// Empties the texts, as at program start.
void ResetUserStrings();

} // namespace compare_app::files
