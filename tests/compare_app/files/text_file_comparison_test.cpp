// The comparison of the platform's INI, colour and font files: the readers' line rules, the
// comparers' marks, alignment, filters and summary counts over small file pairs written for each
// case, and what the presentation link shows of them.
#include "compare_app/files/file_comparers.h"
#include "compare_app/files/presentation_links.h"
#include "compare_app/files/text_file_lines.h"
#include "compare_app/files/text_file_readers.h"
#include "compare_app/written_file.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace compare_app::files;

namespace {

// Tests that write small INI, colour and font files into a temporary folder, run a reader or
// comparer over them, and check the outcome as short strings. digest() turns a pane into one
// string per row, iniRows() also checks and strips the end rows of an INI pane, and summaryText()
// flattens one side's counts, so an expected result is a plain list or sentence. Googletest builds
// a new fixture for each test, so names such as l.ini can recur between tests without meeting in
// one folder. The translated texts are the exception: they are shared by the whole process.
class TextFileComparisonTest : public testing::Test
{
protected:
    // A fatal failure here keeps googletest from running the test body, so no test tries to write
    // files below a folder that could not be created.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Writes the file as given, byte for byte.
    QString write(const QString &aName, const QByteArray &aBytes)
    {
        // The path of the written file comes back, so a call can stand directly as an argument of
        // Compare(). Tests that loop over cases write the same name again and rely on the new
        // bytes replacing the old ones.
        return compare_test::WriteTestFile(dir.path(), aName, aBytes);
    }

    // Qt removes the folder and its files when the fixture is destroyed, so paths from write()
    // must not be used beyond the test.
    QTemporaryDir dir;
};

// One row of a pane as "<mark><text>": mark " ", "A", "D" or "C"; text "[section]" for a header,
// "key=value" for another line; "_" for a filler, "~" for a spacer, "." for an entry without data.
QStringList digest(const std::vector<TBaseComparedLine> &aLines)
{
    QStringList rows;
    for (const TBaseComparedLine &l : aLines) {
        // Fillers are sorted out first because a filler may carry a record of its own; asked
        // later, such a row could read as a spacer or as a line of text.
        if (l.BlankLine) {
            rows << QStringLiteral("_");
            continue;
        }
        // This has to come before the spacer check: LineNo() gives 0 for an entry without data, so
        // an INI entry of that kind would otherwise be taken for a spacer.
        if (!l.DataPointer) {
            rows << QStringLiteral(".");
            continue;
        }
        // Lines read from a file are numbered from 1, so an INI record with number 0 can only be a
        // row that the comparison put in itself.
        if (l.DataType == dtINILine && l.LineNo() == 0) {
            rows << QStringLiteral("~");
            continue;
        }
        // The numeric value of the change type picks the letter, so the string must follow the
        // order of the enumerators: 0 gives a space, 1 "A", 2 "D", 3 "C". Reordering the
        // enumeration would change the marks in all expected rows, and a value above 4 would index
        // past the end of the string.
        const QString mark = QString(" ADCM").at(int(l.ChangeType));
        QString text;
        // A header is shown by its section name alone. Any other INI line gets an equals sign even
        // when key and value are empty, so an unchanged blank line of the file reads " =", which
        // keeps it apart from a filler or a spacer.
        if (l.DataType == dtINILine)
            text = l.IsSectionHeader() ? l.Section() : l.Key() + QLatin1Char('=') + l.Value();
        else
            text = l.DataType == dtColorsLine ? l.ColorName() : l.FontName();
        rows << mark + text;
    }
    return rows;
}

// The rows without the ten end rows of an INI pane, which every pane must end with.
QStringList iniRows(const std::vector<TBaseComparedLine> &aLines)
{
    QStringList rows = digest(aLines);
    EXPECT_GE(rows.size(), TINIComparer::kEndLines);
    // The check for an empty list matters when a pane has fewer than ten rows: EXPECT_GE above
    // only records the failure and goes on, and last() on an empty list would then abort the whole
    // run.
    for (int i = 0; i < TINIComparer::kEndLines && !rows.isEmpty(); ++i) {
        EXPECT_EQ(rows.last(), QStringLiteral("."));
        rows.removeLast();
    }
    return rows;
}

// Lets the expected rows be written as plain literals, read as UTF-8. The first character of each
// literal is the mark, so an unchanged row must start with a space.
QStringList rows(std::initializer_list<const char *> aRows)
{
    QStringList out;
    for (const char *r : aRows)
        out << QString::fromUtf8(r);
    return out;
}

QString summaryText(const TChangeList &aSide)
{
    // A list that is not set prints as "-" and an empty one as nothing, so "missing [-]" (the side
    // has no notion of sections) and "missing []" (no section is missing) stay distinct. Section
    // names bring their own brackets, which is why one changed section reads "changed [[A]]".
    const auto list = [](const std::optional<QStringList> &l) {
        return l ? l->join(QLatin1Char(',')) : QStringLiteral("-");
    };
    // The three lists go in through a single arg() call, which replaces its markers in one pass. A
    // section name that contained something like "%6" would therefore stay as it is instead of
    // being filled in by a later call.
    return QStringLiteral("changes %1 changed %2 new %3 missing %4 | missing [%5] added [%6] "
                          "changed [%7]")
        .arg(aSide.NoOfChanges)
        .arg(aSide.ChangedKeys)
        .arg(aSide.NewKeys)
        .arg(aSide.MissingKeys)
        .arg(list(aSide.MissingSections), list(aSide.AddedSections), list(aSide.ChangedSections));
}

} // namespace

// ---- Reading ------------------------------------------------------------------------------------

TEST_F(TextFileComparisonTest, IniLinesAreSplitIntoSectionsKeysValuesAndComments)
{
    // CR LF, LF and CR all end a line; a final "+" joins the next line to this one.
    const QString path = write(QStringLiteral("magic.ini"),
                               "before=1\r\n"
                               "[MAGIC_ENV]\r\n"
                               "key = value +\n"
                               "more\n"
                               "a=b=c\r"
                               "=x\n"
                               "abc\n"
                               "   \n"
                               ";\n"
                               "; x = 1\n"
                               "[]\n"
                               "[Magic_Env]\n"
                               "tail = end+\n");
    TINIFile file(path);
    // One expected line. The kind letter stands for four flags of the record, and the loop checks
    // each flag against it, so a line that is both a comment and content fails as well.
    struct Expected
    {
        int lineNo;
        const char *key;
        const char *value;
        const char *section;
        char kind; // H header, C content, B blank, ; comment
        TDefaultSection magic;
    };
    const Expected expected[] = {
        { 1, "before", "1", "", 'C', dhNA },
        { 2, "", "", "[MAGIC_ENV]", 'H', dh_MAGIC_ENV },
        { 3, "key", "value +more", "[MAGIC_ENV]", 'C', dhNA },
        { 4, "a", "b=c", "[MAGIC_ENV]", 'C', dhNA },
        { 5, "", "x", "[MAGIC_ENV]", 'C', dhNA },
        { 6, "abc", "", "[MAGIC_ENV]", 'C', dhNA },
        { 7, "", "", "[MAGIC_ENV]", 'B', dhNA },
        { 8, ";", "", "[MAGIC_ENV]", ';', dhNA },
        { 9, "; x", "1", "[MAGIC_ENV]", ';', dhNA },
        { 10, "", "", "[[]]", 'H', dhNA },
        { 11, "", "", "[Magic_Env]", 'H', dhNA },
        // A continued line at the end of the file is kept rather than lost.
        { 12, "tail", "end+", "[Magic_Env]", 'C', dhNA },
    };
    // Fatal on purpose: the loop below indexes the lines by the expected table, so a shorter
    // result would be read past its end.
    ASSERT_EQ(file.Lines().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const TINILine &line = file.Lines()[i];
        const Expected &e = expected[i];
        SCOPED_TRACE(line.LineStr.toStdString());
        EXPECT_EQ(line.LineNo, e.lineNo);
        EXPECT_EQ(line.Key, QString::fromUtf8(e.key));
        EXPECT_EQ(line.Value, QString::fromUtf8(e.value));
        EXPECT_EQ(line.Section, QString::fromUtf8(e.section));
        EXPECT_EQ(line.IsSectionHeader, e.kind == 'H');
        EXPECT_EQ(line.IsContent, e.kind == 'C');
        EXPECT_EQ(line.IsBlank, e.kind == 'B');
        EXPECT_EQ(line.IsComment, e.kind == ';');
        EXPECT_EQ(line.MagicSection, e.magic);
    }
    // The joining "+" stays in the stored text and only the line break is dropped, so a value made
    // from two lines still shows where they met.
    EXPECT_EQ(file.Lines()[2].LineStr, QStringLiteral("key = value +more"));
    EXPECT_EQ(file.GetAllSectionHeaders(), QStringList({ "[MAGIC_ENV]", "[[]]", "[Magic_Env]" }));

    // The prepared entries match the lines read one to one and in order, and carry no mark yet;
    // index 3 is therefore still "a=b=c".
    const std::vector<TBaseComparedLine> lines = file.PrepareLinesForCompare();
    ASSERT_EQ(lines.size(), file.Lines().size());
    EXPECT_EQ(lines[3].DataType, dtINILine);
    EXPECT_EQ(lines[3].Value(), QStringLiteral("b=c"));
    EXPECT_EQ(lines[3].ChangeType, ctNA);
}

TEST_F(TextFileComparisonTest, KnownSectionsAreMatchedExactly)
{
    EXPECT_EQ(GetDefaultSection(QStringLiteral("MAGIC_ENV")), dh_MAGIC_ENV);
    EXPECT_EQ(GetDefaultSection(QStringLiteral("MAGIC_SPECIALS")), dh_MAGIC_SPECIALS);
    EXPECT_EQ(GetDefaultSection(QStringLiteral("CRR_INTERFACES")), dh_CRR_INTERFACES);
    // Names are looked up without their brackets and with no trimming or change of case, so a
    // caller has to pass the bare name exactly.
    for (const char *name : { "magic_env", "[MAGIC_ENV]", "", "MAGIC_ENV " })
        EXPECT_EQ(GetDefaultSection(QString::fromUtf8(name)), dhNA) << name;
}

TEST_F(TextFileComparisonTest, ColourAndFontLinesAreSplitIntoTheirFields)
{
    const TColorsLine red = ParseColorLine(4, QStringLiteral("Red,00FF0000"));
    EXPECT_EQ(red.LineNo, 4);
    EXPECT_EQ(red.ColorName, QStringLiteral("Red"));
    EXPECT_EQ(red.FGColor, QStringLiteral("00FF0000"));
    EXPECT_TRUE(red.BGColor.isEmpty() && red.Transparent.isEmpty() && red.Unknown.isEmpty());
    // Quotes keep the comma inside the name, and a doubled quote stands for one. After name,
    // foreground, background and transparency, the fifth field goes to Unknown; a sixth, here "y",
    // is not appended to it.
    const TColorsLine quoted
        = ParseColorLine(1, QStringLiteral("\"Dark, \"\"deep\"\" red\", 00000080,FFFFFFF0,3,x,y"));
    EXPECT_EQ(quoted.ColorName, QStringLiteral("Dark, \"deep\" red"));
    EXPECT_EQ(quoted.FGColor, QStringLiteral(" 00000080")); // spaces belong to the field
    EXPECT_EQ(quoted.Transparent, QStringLiteral("3"));
    EXPECT_EQ(quoted.Unknown, QStringLiteral("x"));

    struct FontCase
    {
        const char *line;
        const char *family;
        int size, charset, orientation;
        const char *style;
        bool charsetGiven;
    };
    // Orientation 900 becomes 90 and 5 becomes 0, as in a whole division by ten, while the
    // negative -900 is kept as it is. Style letters do not follow the file:
    // "Italic,Bold,bold,Strike" gives "BIS", with a single B. Text that is not a number reads as
    // 0, and charsetGiven is what separates that from a character set really given as 0.
    const FontCase fonts[] = {
        { "Title,Arial,12,204,900,Bold,Underline", "Arial", 12, 204, 90, "BU", true },
        { "Down,Arial,12,0,-900", "Arial", 12, 0, -900, "", true },
        { "Tiny,Arial,x,y,5", "Arial", 0, 0, 0, "", false },
        { "Mixed,Tahoma,9,1,0,Italic,Bold,bold,Strike", "Tahoma", 9, 1, 0, "BIS", true },
        { "Bare", "", 0, 0, 0, "", false },
    };
    for (const FontCase &c : fonts) {
        const TFontsLine line = ParseFontLine(1, QString::fromUtf8(c.line));
        SCOPED_TRACE(c.line);
        EXPECT_EQ(line.FontFamilyName, QString::fromUtf8(c.family));
        EXPECT_EQ(line.FontSize, c.size);
        EXPECT_EQ(line.FontCharacterSet, c.charset);
        EXPECT_EQ(line.FontCharacterSetGiven, c.charsetGiven);
        EXPECT_EQ(line.FontOrientation, c.orientation);
        EXPECT_EQ(line.FontStyle, QString::fromUtf8(c.style));
    }
}

TEST_F(TextFileComparisonTest, ColourCodesAndCharacterSetsHaveTheirMeanings)
{
    // Stands in for the platform's colour table. Adding 1000 makes the result name the index that
    // was asked for, so the test does not depend on the colours set on the machine.
    const SystemColorValue system = [](int aIndex) { return std::uint32_t(1000 + aIndex); };
    struct ColourCase
    {
        const char *code;
        std::uint32_t colour;
    };
    // For the codes near FFFFFFFF the index is the distance down from it: FFFFFFE7 is 24 below,
    // hence 1024. Two distances are redirected: FFFFFFFB is 4 below but gives 30, and FFFFFFEA is
    // 21 below but gives 16. Explicit codes keep their last six digits, so 12345678 becomes
    // 345678.
    const ColourCase colours[] = {
        { "00FF0000", 0xFF0000 }, // blue
        { "000000FF", 0x0000FF }, // red
        { "12345678", 0x345678 }, // the first two digits are ignored
        { "FFFFFFFF", 1000 }, // scroll bar
        { "FFFFFFFB", 1030 }, // menu bar, not 4
        { "FFFFFFEA", 1016 }, // button shadow, not 21
        { "FFFFFFE7", 1024 },     { "FF000000", 0 }, // not a system colour: black
        { "ffffffff", 0xFFFFFF }, // lower case: explicit, white
        { "00GG0000", 0xFFFFFF }, // not hexadecimal: white
        { "00FF", 0xFFFFFF }, // too short: white
    };
    for (const ColourCase &c : colours)
        EXPECT_EQ(ColorFromCode(QString::fromUtf8(c.code), system), c.colour) << c.code;
    // FFFFFFF0 lies 15 below FFFFFFFF. A code that is an explicit colour gives -1, which cannot be
    // mistaken for an index because 0 is a valid one.
    EXPECT_EQ(SystemColorIndexFromCode(QStringLiteral("FFFFFFF0")), 15);
    EXPECT_EQ(SystemColorIndexFromCode(QStringLiteral("00FFFFFF")), -1);

    // The names come with a leading space and parentheses so that they can be put straight after
    // the number, as in "204 (RUSSIAN)". An unknown number gives an empty text, which adds
    // nothing.
    EXPECT_EQ(CharsetName(130), QStringLiteral(" (JOHAB)"));
    EXPECT_EQ(CharsetName(204), QStringLiteral(" (RUSSIAN)"));
    EXPECT_EQ(CharsetName(128), QStringLiteral(" (ShiftJIS)"));
    EXPECT_EQ(CharsetName(0), QStringLiteral(" (ANSI)"));
    EXPECT_TRUE(CharsetName(3).isEmpty());
}

TEST_F(TextFileComparisonTest, AMissingColourOrFontFileIsNotValid)
{
    // The expected message ends with one of the translated texts, and this test may be the first
    // in the process to need them, so they are loaded before anything can fail.
    InitUserStrings();
    const QString missing = dir.filePath(QStringLiteral("none.clr"));
    TColorFile colours;
    QString error;
    EXPECT_FALSE(colours.LoadFromFile(missing, &error));
    EXPECT_EQ(error, missing + QStringLiteral(" is not valid."));
    TFontsFileComparer fonts;
    // Both failures produce the very same message. Without clearing, the second check would pass
    // on the text left over from the first.
    error.clear();
    // The left file exists and the right one does not, so the message has to name the file that
    // failed and not simply the first one given.
    EXPECT_FALSE(fonts.Compare(write(QStringLiteral("a.fnt"), "A,Arial\n"), missing, &error));
    EXPECT_EQ(error, missing + QStringLiteral(" is not valid."));
    EXPECT_TRUE(fonts.ComparedLines1().empty());
}

TEST_F(TextFileComparisonTest, ALineReadsOnlyItsOwnKindOfRecord)
{
    TColorsLine colour = ParseColorLine(3, QStringLiteral("Red,00FF0000"));
    TBaseComparedLine line;
    line.DataType = dtColorsLine;
    // The entry only points at the record, which has to outlive it. DataType says what kind of
    // record the pointer leads to, so the two must be set together; accessors for another kind
    // then answer with an empty value instead of misreading the record.
    line.DataPointer = &colour;
    EXPECT_EQ(line.LineNo(), 3);
    EXPECT_EQ(line.ColorName(), QStringLiteral("Red"));
    EXPECT_FALSE(line.IsSectionHeader());
    EXPECT_TRUE(line.Key().isEmpty());
    EXPECT_TRUE(line.FontName().isEmpty());
    line.SetOppositeLineSection(QStringLiteral("[A]"));
    EXPECT_TRUE(line.GetOppositeLineSection().isEmpty());

    const TBaseComparedLine empty;
    EXPECT_EQ(empty.LineNo(), 0);
    EXPECT_TRUE(empty.LineStr().isEmpty() && empty.Section().isEmpty());
    EXPECT_FALSE(empty.IsBlank() || empty.Bold());
    // The setter can be called on a const entry because the section is kept in the INI record
    // pointed to, not in the entry. With no record there is nowhere to keep it, and the call has
    // no effect.
    empty.SetOppositeLineSection(QStringLiteral("[A]"));
    EXPECT_TRUE(empty.GetOppositeLineSection().isEmpty());

    TINILine ini;
    TBaseComparedLine filler;
    filler.DataType = dtINILine;
    filler.DataPointer = &ini;
    // With an INI record behind it the same call writes through the pointer, so the value shows up
    // in the record itself.
    filler.SetOppositeLineSection(QStringLiteral("[A]"));
    EXPECT_EQ(ini.OppositeLineSection, QStringLiteral("[A]"));
}

TEST_F(TextFileComparisonTest, TheTextsAreTranslatedOnce)
{
    // Nothing is there before the first call.
    ResetUserStrings();
    ASSERT_TRUE(UserStrings().FG_TextColor.isEmpty());
    InitUserStrings();
    EXPECT_EQ(UserStrings().FG_TextColor, QStringLiteral("FG (Text color)"));
    EXPECT_EQ(UserStrings().CharacterSet, QStringLiteral("Character set"));
    TINIComparer second;
    EXPECT_EQ(UserStrings().IsNotValid, QStringLiteral("is not valid."));
}

// ---- Comparing INI files ------------------------------------------------------------------------

TEST_F(TextFileComparisonTest, IniPairsAreMarkedAlignedAndCounted)
{
    // One pair of files with what each pane and each side's summary must show. The sides are given
    // separately because they count from their own point of view: a key that only one side has is
    // new there and missing on the other.
    struct IniCase
    {
        const char *name;
        QByteArray left;
        QByteArray right;
        QStringList leftRows;
        QStringList rightRows;
        const char *leftSummary;
        const char *rightSummary;
    };
    // In each summary the changes are the changed and the new keys together; missing ones are not
    // added. Headers do not count as keys: in the case with [B] only on the left, two rows are
    // marked deleted but the left side has one change, y. That side lists [B] as added and as
    // changed, while the right side lists it only as missing.
    const IniCase cases[] = {
        { "identical files, one with CR LF", "[A]\nx=1\n\n[B]\ny=2\n",
          "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n", rows({ " [A]", " x=1", " =", "~", " [B]", " y=2" }),
          rows({ " [A]", " x=1", " =", "~", " [B]", " y=2" }),
          "changes 0 changed 0 new 0 missing 0 | missing [] added [] changed []",
          "changes 0 changed 0 new 0 missing 0 | missing [] added [] changed []" },
        { "a key in other case, and spaces around it, pairs with its value changed", "[A]\nx=1\n",
          "[A]\n X = 2\n", rows({ " [A]", "Cx=1" }), rows({ " [A]", "CX=2" }),
          "changes 1 changed 1 new 0 missing 0 | missing [] added [] changed [[A]]",
          "changes 1 changed 1 new 0 missing 0 | missing [] added [] changed [[A]]" },
        { "a key added on the right faces a filler", "[A]\nx=1\n", "[A]\nx=1\ny=2\n",
          rows({ " [A]", " x=1", "_" }), rows({ " [A]", " x=1", "Ay=2" }),
          "changes 0 changed 0 new 0 missing 1 | missing [] added [] changed []",
          "changes 1 changed 0 new 1 missing 0 | missing [] added [] changed [[A]]" },
        { "a section only on the left: its header and keys deleted, fillers opposite",
          "[A]\nx=1\n[B]\ny=2\n", "[A]\nx=1\n", rows({ " [A]", " x=1", "~", "D[B]", "Dy=2" }),
          rows({ " [A]", " x=1", "~", "_", "_" }),
          "changes 1 changed 0 new 1 missing 0 | missing [] added [[B]] changed [[B]]",
          "changes 0 changed 0 new 0 missing 1 | missing [[B]] added [] changed []" },
        { "sections in other case pair without marks, yet count as added and missing", "[a]\nx=1\n",
          "[A]\nx=1\n", rows({ " [a]", " x=1" }), rows({ " [A]", " x=1" }),
          "changes 0 changed 0 new 0 missing 0 | missing [[A]] added [[a]] changed []",
          "changes 0 changed 0 new 0 missing 0 | missing [[a]] added [[A]] changed []" },
        { "reordered keys: the diff keeps one in place and moves the other through a filler",
          "[A]\nx=1\ny=2\n", "[A]\ny=2\nx=1\n", rows({ " [A]", "_", " x=1", "Dy=2" }),
          rows({ " [A]", "Ay=2", " x=1", "_" }),
          "changes 1 changed 0 new 1 missing 1 | missing [] added [] changed [[A]]",
          "changes 1 changed 0 new 1 missing 1 | missing [] added [] changed [[A]]" },
        { "a changed comment counts like a key", "[A]\n;note=old\nx=1\n", "[A]\n;note=new\nx=1\n",
          rows({ " [A]", "C;note=old", " x=1" }), rows({ " [A]", "C;note=new", " x=1" }),
          "changes 1 changed 1 new 0 missing 0 | missing [] added [] changed [[A]]",
          "changes 1 changed 1 new 0 missing 0 | missing [] added [] changed [[A]]" },
        { "duplicate keys pair in file order; only the second value differs", "[A]\nx=1\nx=2\n",
          "[A]\nx=1\nx=3\n", rows({ " [A]", " x=1", "Cx=2" }), rows({ " [A]", " x=1", "Cx=3" }),
          "changes 1 changed 1 new 0 missing 0 | missing [] added [] changed [[A]]",
          "changes 1 changed 1 new 0 missing 0 | missing [] added [] changed [[A]]" },
        { "a file that is not an INI file: each line is a key", "Red,00FF0000\nBlue,000000FF\n",
          "Red,00FF0000\n", rows({ " Red,00FF0000=", "DBlue,000000FF=" }),
          rows({ " Red,00FF0000=", "_" }),
          "changes 1 changed 0 new 1 missing 0 | missing [] added [] changed []",
          "changes 0 changed 0 new 0 missing 1 | missing [] added [] changed []" },
        { "two empty files",
          "",
          "",
          {},
          {},
          "changes 0 changed 0 new 0 missing 0 | missing [] added [] changed []",
          "changes 0 changed 0 new 0 missing 0 | missing [] added [] changed []" },
    };
    for (const IniCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own comparer, because DifferencesOccur() stays true once set; a
        // shared one would still report differences for the two empty files at the end.
        TINIComparer comparer;
        QString error;
        ASSERT_TRUE(comparer.Compare(write(QStringLiteral("left.ini"), c.left),
                                     write(QStringLiteral("right.ini"), c.right), &error))
            << error.toStdString();
        EXPECT_EQ(iniRows(comparer.ComparedLines1()), c.leftRows);
        EXPECT_EQ(iniRows(comparer.ComparedLines2()), c.rightRows);
        EXPECT_EQ(summaryText(comparer.Summary().LeftSide), QString::fromUtf8(c.leftSummary));
        EXPECT_EQ(summaryText(comparer.Summary().RightSide), QString::fromUtf8(c.rightSummary));
        // A comparison that marked a row or made a filler found differences.
        const bool marked
            = !(c.leftRows + c.rightRows).filter(QRegularExpression("^[ADC_]")).isEmpty();
        // The expected value comes from the marks in the rows and not from the summary. The pair
        // [a] and [A] shows why: its summary lists missing and added sections, yet no row is
        // marked and no difference is reported.
        EXPECT_EQ(comparer.DifferencesOccur(), marked);
        EXPECT_EQ(comparer.CompareType(), cmt2WayCompare);
        // The panes face each other row by row.
        EXPECT_EQ(comparer.ComparedLines1().size(), comparer.ComparedLines2().size());
    }
}

TEST_F(TextFileComparisonTest, IniSectionsCountTheirChangesAndTheFiltersKeepThem)
{
    TINIComparer comparer;
    ASSERT_TRUE(comparer.Compare(write(QStringLiteral("l.ini"), "[A]\nx=1\ny=1\n[B]\nz=1\n"),
                                 write(QStringLiteral("r.ini"), "[A]\nx=2\n[B]\nz=1\n")));
    // This refers to the rows as first compared, so it is read only before a filter is applied;
    // the checks after that ask the comparer for its rows again.
    const std::vector<TBaseComparedLine> &left = comparer.ComparedLines1();
    ASSERT_TRUE(left[0].IsSectionHeader());
    EXPECT_TRUE(left[0].SeactionHasChanges());
    // On the left these are the changed x and the deleted y. The unchanged z belongs to [B] and is
    // not counted here.
    EXPECT_EQ(left[0].NoOfChangesInSection(), 2);
    // The right side's [A] counts its changed key and the filler facing the deleted one.
    EXPECT_EQ(comparer.ComparedLines2()[0].NoOfChangesInSection(), 2);
    EXPECT_FALSE(left[4].SeactionHasChanges()); // [B], after its spacer

    // A header stays as long as its section has changes, so that the remaining rows can be placed;
    // [B] has none and goes together with its spacer.
    comparer.ShowDifferencesOnly();
    EXPECT_TRUE(comparer.IsShowDifferences());
    EXPECT_EQ(iniRows(comparer.ComparedLines1()), rows({ " [A]", "Cx=1", "Dy=1" }));
    EXPECT_EQ(iniRows(comparer.ComparedLines2()), rows({ " [A]", "Cx=2", "_" }));

    // The filter works on the whole comparison and not on the rows left by the previous one, which
    // is why [B] and z come back here.
    comparer.ShowSame();
    EXPECT_EQ(iniRows(comparer.ComparedLines1()), rows({ " [A]", "~", " [B]", " z=1" }));
    EXPECT_EQ(iniRows(comparer.ComparedLines2()), rows({ " [A]", "_", "~", " [B]", " z=1" }));

    comparer.ShowAll();
    EXPECT_EQ(iniRows(comparer.ComparedLines1()),
              rows({ " [A]", "Cx=1", "Dy=1", "~", " [B]", " z=1" }));
    // The summary stays what the first comparison found.
    EXPECT_EQ(comparer.Summary().LeftSide.NoOfChanges, 2);
}

TEST_F(TextFileComparisonTest, IniViewOptionsSortKeysAndLeaveOutComments)
{
    TINIComparer comparer;
    ASSERT_TRUE(
        comparer.Compare(write(QStringLiteral("l.ini"), "[A]\nb=1\n\na=2\n;c=3\n[B]\nk=1\n"),
                         write(QStringLiteral("r.ini"), "[A]\na=2\nb=1\n;c=4\n[B]\nk=1\n")));
    // Sorting changes the outcome, not just the view. In file order a and b are swapped between
    // the files and could not both pair in place; sorted, they face each other unmarked and only
    // the comment differs.
    comparer.SortKeysBySection();
    ASSERT_TRUE(comparer.SortedByKeys());
    // Sorted by key within each section (comments first: ";" sorts before letters); the blank
    // line is gone; one empty row closes each group.
    EXPECT_EQ(iniRows(comparer.ComparedLines1()),
              rows({ " [A]", "C;c=3", " a=2", " b=1", ".", "~", " [B]", " k=1", "." }));
    EXPECT_EQ(iniRows(comparer.ComparedLines2()),
              rows({ " [A]", "C;c=4", " a=2", " b=1", ".", "~", " [B]", " k=1", "." }));

    // The sorting stays in force, so the two options add up: the same rows as before, less the
    // comment.
    comparer.IgnoreComments();
    ASSERT_TRUE(comparer.IgnoresComments());
    EXPECT_EQ(iniRows(comparer.ComparedLines1()),
              rows({ " [A]", " a=2", " b=1", ".", "~", " [B]", " k=1", "." }));
    // ChangesFound() speaks of the comparison as it now stands. The comment was the only
    // difference left after sorting, so nothing remains.
    EXPECT_FALSE(comparer.ChangesFound());
    // No section keeps the mark of the comment that is no longer compared.
    EXPECT_FALSE(comparer.ComparedLines1()[0].SeactionHasChanges());
    EXPECT_TRUE(comparer.DifferencesOccur()); // never cleared
}

// ---- Comparing colour and font files ------------------------------------------------------------

TEST_F(TextFileComparisonTest, ColourFilesPairByNameAndCompareWholeLines)
{
    TColorsFileComparer comparer;
    ASSERT_TRUE(comparer.Compare(
        write(QStringLiteral("l.clr"),
              "Black,00000000,00FFFFFF,0\r\nRed,000000FF\r\nOld,00123456\r\n"),
        write(QStringLiteral("r.clr"), "BLACK,00000000,00FFFFFF,0\nRed,000000FE\nNew,00654321\n")));
    // "BLACK" pairs with "Black" but the whole line differs; the unknown names face fillers.
    EXPECT_EQ(digest(comparer.ComparedLines1()), rows({ "CBlack", "CRed", "_", "DOld" }));
    EXPECT_EQ(digest(comparer.ComparedLines2()), rows({ "CBLACK", "CRed", "ANew", "_" }));
    EXPECT_EQ(
        summaryText(comparer.Summary().LeftSide),
        QStringLiteral("changes 3 changed 2 new 1 missing 1 | missing [-] added [-] changed [-]"));
    EXPECT_EQ(
        summaryText(comparer.Summary().RightSide),
        QStringLiteral("changes 3 changed 2 new 1 missing 1 | missing [-] added [-] changed [-]"));

    // Neither pane has a row left, since no colour in these files is the same on both sides.
    comparer.ShowSame();
    EXPECT_TRUE(digest(comparer.ComparedLines1()).isEmpty());
    comparer.ShowDifferencesOnly();
    EXPECT_EQ(digest(comparer.ComparedLines2()), rows({ "CBLACK", "CRed", "ANew", "_" }));

    TColorsFileComparer sorted;
    ASSERT_TRUE(sorted.Compare(write(QStringLiteral("a.clr"), "b,1\na,2\nc,3\n"),
                               write(QStringLiteral("b.clr"), "c,3\nb,1\na,9\n")));
    // In file order only b and a pair up. c is last on the left and first on the right, so it
    // appears as an addition and again as a deletion.
    sorted.ShowDifferencesOnly();
    EXPECT_EQ(digest(sorted.ComparedLines1()), rows({ "_", "Ca", "Dc" }));
    EXPECT_EQ(digest(sorted.ComparedLines2()), rows({ "Ac", "Ca", "_" }));
    // Sorted by name, c meets c and is no longer a difference; only a, with 2 against 9, remains.
    // The filter chosen before stays on through the sorting.
    sorted.SortKeysBySection();
    EXPECT_EQ(digest(sorted.ComparedLines1()), rows({ "Ca" }));
    EXPECT_EQ(digest(sorted.ComparedLines2()), rows({ "Ca" }));
    // The filter is lifted but the sorting is kept, so b and c come back after a.
    sorted.ShowAll();
    EXPECT_EQ(digest(sorted.ComparedLines1()), rows({ "Ca", " b", " c" }));
}

TEST_F(TextFileComparisonTest, FontFilesPairByNameAndShowTheirFields)
{
    TFontsFileComparer comparer;
    ASSERT_TRUE(comparer.Compare(
        write(QStringLiteral("l.fnt"), "Title,Arial,12,204,900,Bold\nBody,Tahoma,9,0,0\n"),
        write(QStringLiteral("r.fnt"),
              "Title,Arial,12,130,900,Bold\nBody,Tahoma,9,0,0\nNote,Arial,8\n")));
    EXPECT_EQ(digest(comparer.ComparedLines1()), rows({ "CTitle", " Body", "_" }));
    EXPECT_EQ(digest(comparer.ComparedLines2()), rows({ "CTitle", " Body", "ANote" }));
    // One changed font, Title, and one new one, Note. The left side counts Note as missing
    // instead.
    EXPECT_EQ(comparer.Summary().RightSide.NoOfChanges, 2);
    EXPECT_EQ(comparer.Summary().LeftSide.MissingKeys, 1);

    const TPresentationLink &link = comparer.PresentationLink();
    ASSERT_EQ(link.PresentationType(), ptFontsFile);
    QStringList title;
    // FileText() takes the side (0 left, 1 right), the row and the column. The values are those of
    // the parsed record and not the raw text: the file's 900 shows as 90 and Bold as "B".
    for (int column = 0; column < 7; ++column)
        title << link.FileText(0, 0, column);
    EXPECT_EQ(title, QStringList({ "1", "Title", "Arial", "B", "12", "90", "204 (RUSSIAN)" }));
    EXPECT_EQ(link.FileText(1, 0, 6), QStringLiteral("130 (JOHAB)"));
    EXPECT_EQ(link.FileText(0, 1, 6), QStringLiteral("0 (ANSI)")); // character set 0
    EXPECT_TRUE(link.FileText(1, 2, 6).isEmpty()); // no character set given
    EXPECT_TRUE(link.FileText(0, 2, 1).isEmpty()); // filler
    EXPECT_EQ(
        link.FileColumnCaptions(),
        QStringList({ "#", "Name", "Font", "Style", "Size", "Orientation", "Character set", "" }));

    const std::vector<TSummaryRec> &summary = link.SummaryData2();
    // Font files have no sections, so the summary has four rows where an INI file's has seven. The
    // size is checked fatally because rows are indexed below.
    ASSERT_EQ(summary.size(), 4u);
    EXPECT_EQ(summary[0].Text + '=' + summary[0].Value, QStringLiteral("Changes=2"));
    EXPECT_EQ(summary[2].Text + '=' + summary[2].Value, QStringLiteral("New Fonts=1"));
}

// ---- What the presentation link shows -----------------------------------------------------------

TEST_F(TextFileComparisonTest, TheIniLinkShowsCellsColoursSummaryAndMovesBetweenChanges)
{
    TINIComparer comparer;
    ASSERT_TRUE(comparer.Compare(write(QStringLiteral("l.ini"), "[A]\nx=1\n[B]\ny=2\n[C]\nw=1\n"),
                                 write(QStringLiteral("r.ini"), "[A]\nx=1\nn=5\n[B]\ny=3\n[D]\n")));
    const TPresentationLink &link = comparer.PresentationLink();
    ASSERT_EQ(link.PresentationType(), ptINIFile);
    // Left: [A] x=1 _ ~ [B] y=2 ~ [C] w=1 ~ _ and ten end rows.
    ASSERT_EQ(link.Data1().size(), comparer.ComparedLines1().size());
    EXPECT_EQ(link.FileText(0, 0, 0), QStringLiteral("1"));
    // A header shows its section name in the key column, the same column that holds "x" one row
    // further down.
    EXPECT_EQ(link.FileText(0, 0, 1), QStringLiteral("[A]"));
    EXPECT_EQ(link.FileText(0, 1, 1), QStringLiteral("x"));
    EXPECT_EQ(link.FileText(0, 1, 2), QStringLiteral("1"));
    // The filler opposite the added key shows a space in every column; the added key is coloured.
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(link.FileText(0, 2, column), QStringLiteral(" "));
    EXPECT_TRUE(link.Data1()[2].BlankLine);
    EXPECT_EQ(ChangeTypeColor(link.Data2()[2].ChangeType), 0xF5E8DAu);
    EXPECT_EQ(ChangeTypeColor(ctDeletion), 0xFFE4E4u);
    EXPECT_EQ(ChangeTypeColor(ctChange), 0xE6E6FCu);
    EXPECT_EQ(ChangeTypeColor(ctNA), 0xFFFFFFu);
    // A spacer row has no number and a space for its key.
    EXPECT_TRUE(link.FileText(0, 3, 0).isEmpty());
    EXPECT_EQ(link.FileText(0, 3, 1), QStringLiteral(" "));
    // The display copies are the link's own: a new comparison leaves them as they were.
    EXPECT_NE(link.Data1()[1].DataPointer, comparer.ComparedLines1()[1].DataPointer);

    // Differences: the filler (2), y (5), [C] (7) and its key (8), the filler facing [D] (10).
    EXPECT_EQ(link.FindNavigationTarget(-1, true, false), 2);
    // The arguments are the row to start from, forward or back, and whether to look for section
    // headers instead of differences. From 2 the spacer at 3 and the unmarked header at 4 are
    // passed over, so the next stop is 5.
    EXPECT_EQ(link.FindNavigationTarget(2, true, false), 5);
    EXPECT_EQ(link.FindNavigationTarget(5, false, false), 2);
    EXPECT_EQ(link.FindNavigationTarget(10, true, false), 10); // from the last: stays
    EXPECT_EQ(link.FindNavigationTarget(-1, false, false), -1); // nothing selected
    // Moving by section ignores marks: the headers at 4 and 0 are found although neither is a
    // difference itself.
    EXPECT_EQ(link.FindNavigationTarget(1, true, true), 4); // the next section header
    EXPECT_EQ(link.FindNavigationTarget(4, false, true), 0);

    const std::vector<TSummaryRec> &left = link.SummaryData1();
    QStringList shown;
    for (const TSummaryRec &row : left)
        shown << row.Text + '=' + row.Value;
    // The two changes are y, changed, and w, new with its section [C]. [A] is not among the
    // changed sections because the left side only has a filler there; n, which that filler faces,
    // is the missing key.
    EXPECT_EQ(shown,
              QStringList({ "Changes=2", "Missing Sections=1: [D]", "New Sections=1: [C]",
                            "Changed Sections=2: [B], [C]", "Changed Keys=1", "New Keys=1",
                            "Missing Keys=1" }));
    EXPECT_EQ(link.SummaryData2()[2].Text + '=' + link.SummaryData2()[2].Value,
              QStringLiteral("New Sections=1: [D]"));
}

TEST_F(TextFileComparisonTest, TheColourLinkShowsTheSampleAndMovesNowhereBetweenSections)
{
    TColorsFileComparer comparer;
    ASSERT_TRUE(comparer.Compare(write(QStringLiteral("l.clr"), "Win,00000000,FFFFFFFA,3\n"),
                                 write(QStringLiteral("r.clr"), "Win,00000000,FFFFFFFA,3\n")));
    const TPresentationLink &link = comparer.PresentationLink();
    EXPECT_EQ(link.FileText(0, 0, 5), QStringLiteral("AaBb1"));
    EXPECT_EQ(link.FileText(0, 0, 3), QStringLiteral("FFFFFFFA"));
    EXPECT_TRUE(IsTransparentCode(link.Data1()[0].Transparent()));
    EXPECT_FALSE(IsTransparentCode(QStringLiteral("2")));
    // A colour file has no headers to stop at, so the start row is returned, just as when no
    // further difference is found.
    EXPECT_EQ(link.FindNavigationTarget(0, true, true), 0);
    EXPECT_FALSE(comparer.DifferencesOccur());
    // A list that is not set gives an empty text with no count; otherwise the number of sections
    // comes first, then their names.
    EXPECT_EQ(SectionListValue(std::nullopt), QString());
    EXPECT_EQ(SectionListValue(QStringList { "[A]", "[B]" }), QStringLiteral("2: [A], [B]"));
}
