/*
 * Backs the compared line and the shared vocabulary of the text file comparison. A compared line
 * holds only an untyped pointer and a tag; ini(), colors() and fonts() turn that pair into a typed
 * record or null, and the other readers go through them, so asking a line about a foreign kind
 * gives a neutral value. Section names are matched by their place in a table that runs parallel to
 * TDefaultSection. The translated texts live in one global state that InitUserStrings fills once,
 * UserStrings exposes and ResetUserStrings empties; fill it before reading any text.
 */
#include "compare_app/files/text_file_lines.h"

#include "foundation/translation.h"

#include <array>

namespace compare_app::files {

namespace {

// The place in this table is the enum value: "MAGIC_DBMS" stands at 4, as dh_MAGIC_DBMS does.
// Insert, remove or reorder names here and in TDefaultSection together, or sections get the wrong
// kind.
const std::array<const char *, 19> kSectionNames {
    "",
    "MAGIC_ENV",
    "MAGIC_SERVERS",
    "MAGIC_COMMS",
    "MAGIC_DBMS",
    "MAGIC_DATABASES",
    "MAGIC_LOGICAL_NAMES",
    "MAGIC_PRINTERS",
    "MAGIC_LANGUAGE",
    "MAGIC_SERVICES",
    "MAGIC_GATEWAYS",
    "MAGIC_JAVA",
    "MAGIC_RIA",
    "MAGIC_LOGGING",
    "CRR_INTERFACES",
    "TOOLS_MENU",
    "MAGIC_BUILDERS",
    "MAGIC_DEVICES",
    "MAGIC_SPECIALS",
};

// The dictionary lives for the whole run once filled.
struct UserStringsState
{
    TUserStrings strings;
    bool filled = false;
};

UserStringsState g_userStrings;

} // namespace

TINILine *TBaseComparedLine::ini() const
{
    // The tag is all that makes this cast valid, so whoever sets DataPointer must set the matching
    // DataType with it. A null pointer under the right tag also comes out as null, which leaves
    // callers one check.
    return DataType == dtINILine ? static_cast<TINILine *>(DataPointer) : nullptr;
}

TColorsLine *TBaseComparedLine::colors() const
{
    return DataType == dtColorsLine ? static_cast<TColorsLine *>(DataPointer) : nullptr;
}

TFontsLine *TBaseComparedLine::fonts() const
{
    return DataType == dtFontsLine ? static_cast<TFontsLine *>(DataPointer) : nullptr;
}

int TBaseComparedLine::LineNo() const
{
    // DataType holds a single value, so at most one of the three lookups gives a record and their
    // order does not matter.
    if (const TINILine *l = ini())
        return l->LineNo;
    if (const TColorsLine *l = colors())
        return l->LineNo;
    if (const TFontsLine *l = fonts())
        return l->LineNo;
    return 0;
}

QString TBaseComparedLine::LineStr() const
{
    if (const TINILine *l = ini())
        return l->LineStr;
    if (const TColorsLine *l = colors())
        return l->LineStr;
    if (const TFontsLine *l = fonts())
        return l->LineStr;
    return QString();
}

// Name is the accessor and Field the record's member; they are separate because
// GetOppositeLineSection reads OppositeLineSection. Neutral is returned when ini() gives null.
#define INI_FIELD(Type, Name, Field, Neutral)                                                      \
    Type TBaseComparedLine::Name() const                                                           \
    {                                                                                              \
        const TINILine *l = ini();                                                                 \
        return l ? l->Field : Neutral;                                                             \
    }
INI_FIELD(QString, Key, Key, QString())
INI_FIELD(QString, Value, Value, QString())
INI_FIELD(QString, Section, Section, QString())
INI_FIELD(bool, SeactionHasChanges, SeactionHasChanges, false)
INI_FIELD(int, NoOfChangesInSection, NoOfChangesInSection, 0)
INI_FIELD(bool, OppositeLineIsSectionHeader, OppositeLineIsSectionHeader, false)
INI_FIELD(QString, GetOppositeLineSection, OppositeLineSection, QString())
INI_FIELD(TDefaultSection, MagicSection, MagicSection, dhNA)
INI_FIELD(bool, IsSectionHeader, IsSectionHeader, false)
INI_FIELD(bool, IsContent, IsContent, false)
INI_FIELD(bool, IsBlank, IsBlank, false)
INI_FIELD(bool, IsComment, IsComment, false)
#undef INI_FIELD

void TBaseComparedLine::SetOppositeLineSection(const QString &aSection) const
{
    // The method can be const because it changes the record and not the row. Any other row that
    // points at the same record sees the new text too.
    if (TINILine *l = ini())
        l->OppositeLineSection = aSection;
}

// Accessor and member share one name here, and each field is text, so the neutral value is fixed
// as an empty string.
#define COLOR_FIELD(Name)                                                                          \
    QString TBaseComparedLine::Name() const                                                        \
    {                                                                                              \
        const TColorsLine *l = colors();                                                           \
        return l ? l->Name : QString();                                                            \
    }
COLOR_FIELD(ColorName)
COLOR_FIELD(FGColor)
COLOR_FIELD(BGColor)
COLOR_FIELD(Transparent)
COLOR_FIELD(Unknown)
#undef COLOR_FIELD

#define FONT_FIELD(Type, Name, Neutral)                                                            \
    Type TBaseComparedLine::Name() const                                                           \
    {                                                                                              \
        const TFontsLine *l = fonts();                                                             \
        return l ? l->Name : Neutral;                                                              \
    }
FONT_FIELD(QString, FontName, QString())
FONT_FIELD(QString, FontFamilyName, QString())
FONT_FIELD(QString, FontStyle, QString())
FONT_FIELD(int, FontSize, 0)
FONT_FIELD(int, FontOrientation, 0)
FONT_FIELD(int, FontCharacterSet, 0)
FONT_FIELD(bool, FontCharacterSetGiven, false)
FONT_FIELD(bool, Bold, false)
FONT_FIELD(bool, Italic, false)
FONT_FIELD(bool, Strike, false)
FONT_FIELD(bool, Underline, false)
#undef FONT_FIELD

TDefaultSection GetDefaultSection(const QString &aName)
{
    for (std::size_t i = 0; i < kSectionNames.size(); ++i) {
        // The name has to match in full: "MAGIC_JAVA" is found at 11 and gives dh_MAGIC_JAVA,
        // while "[MAGIC_JAVA]" with its brackets gives dhNA.
        if (aName == QLatin1String(kSectionNames[i]))
            return static_cast<TDefaultSection>(i);
    }
    return dhNA;
}

void InitUserStrings()
{
    if (g_userStrings.filled)
        return;
    // The English phrase itself is what goes to TranslatePhrase, so rewording a literal below
    // changes what is asked for.
    const auto t
        = [](const char *aText) { return foundation::TranslatePhrase(QString::fromLatin1(aText)); };
    TUserStrings &s = g_userStrings.strings;
    s.IsNotValid = t("is not valid.");
    s.ChangedColors = t("Changed Colors");
    s.ChangedFonts = t("Changed Fonts");
    s.ChangedKeys = t("Changed Keys");
    s.ChangedSections = t("Changed Sections");
    s.Changes = t("Changes");
    s.MissingColors = t("Missing Colors");
    s.MissingFonts = t("Missing Fonts");
    s.MissingKeys = t("Missing Keys");
    s.MissingSections = t("Missing Sections");
    s.NewColors = t("New Colors");
    s.NewFonts = t("New Fonts");
    s.NewKeys = t("New Keys");
    s.NewSections = t("New Sections");
    s.Key = t("Key");
    s.Value = t("Value");
    s.Name = t("Name");
    s.Font = t("Font");
    s.FG_TextColor = t("FG (Text color)");
    s.BG_Background = t("BG (Background)");
    s.Transparent = t("Transparent");
    s.Sample = t("Sample");
    s.Style = t("Style");
    s.Size = t("Size");
    s.Orientation = t("Orientation");
    s.CharacterSet = t("Character set");
    // Set last, so that a fill broken off by an exception is done again on the next call.
    g_userStrings.filled = true;
}

const TUserStrings &UserStrings()
{
    // The reference stays valid for the whole run, but its texts are empty before InitUserStrings
    // and again after ResetUserStrings.
    return g_userStrings.strings;
}

void ResetUserStrings()
{
    // Clears the flag along with the texts; without that, the next InitUserStrings would return
    // early and leave them empty.
    g_userStrings = {};
}

} // namespace compare_app::files
