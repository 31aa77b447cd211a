/*
 * Checks how values turn into text and back: codes, times, day numbers, dates, decimals, quoting
 * and snippet code. Most tests run a table of inputs through one function and print the input that
 * failed. The date and number tests read shared format settings, expected to start as d/m/yyyy
 * with "-" between date parts, "." between time parts and a decimal comma. A test that changes a
 * copy of them affects later calls only once it passes the copy to SetDateFormatSettings.
 */
#include "property_texts_fixture.h"
#include "text/value_texts.h"

#include <limits>

using namespace text;

namespace {

using ValueTextsTest = text_test::TextFixture;

} // namespace

// Only -1 and -2 stand for words; other codes, the negative -3 included, come out as their number.
TEST_F(ValueTextsTest, YesNoOrNumberCodes)
{
    const struct
    {
        qint32 code;
        const char *yesNo;
        const char *yn;
    } cases[] = {
        { -1, "Yes", "Y" }, { -2, "No", "N" },  { 0, "0", "0" },
        { 17, "17", "17" }, { -3, "-3", "-3" },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(YesNoOrNumber(c.code), c.yesNo) << c.code;
        EXPECT_EQ(YNOrNumber(c.code), c.yn) << c.code;
    }
    // A whole "yes" or "Y" is accepted, but not a beginning such as "YE".
    EXPECT_TRUE(IsYesText("yes"));
    EXPECT_TRUE(IsYesText("Y"));
    EXPECT_FALSE(IsYesText("YE"));
    EXPECT_FALSE(IsYesText(""));
}

// The bit worth 128 is ignored: 129 is 128 + 1 and so reads as 1, "Select".
TEST_F(ValueTextsTest, OperationNamesUseTheLowSevenBits)
{
    const struct
    {
        qint32 code;
        const char *name;
    } cases[] = {
        { 1, "Select" },     { 129, "Select" },         { 2, "Remark" },
        { 10, "End Block" }, { 13, "Form Output" },     { 15, "Raise event" },
        { 18, "Reference" }, { 128 + 18, "Reference" },
    };
    for (const auto &c : cases) {
        QString name = "before";
        EXPECT_TRUE(GetOperationName(c.code, name)) << c.code;
        EXPECT_EQ(name, c.name) << c.code;
    }
    // 128 leaves 0 in the low seven bits, which has no name. On failure the caller's text must
    // stay as it was, hence the "before" marker.
    for (const qint32 unknown : { 0, 19, 127, 128 }) {
        QString name = "before";
        EXPECT_FALSE(GetOperationName(unknown, name)) << unknown;
        EXPECT_EQ(name, "before") << unknown;
    }
}

// Hours do not wrap at a day: 360000 / 3600 gives 100 hours. 3725 is 3600 + 2 * 60 + 5, so
// 01:02:05.
TEST_F(ValueTextsTest, SecondsToTimeText)
{
    const struct
    {
        qint64 seconds;
        const char *text;
    } cases[] = {
        { 0, "00:00:00" },     { 59, "00:00:59" },      { 3725, "01:02:05" },
        { 86399, "23:59:59" }, { 360000, "100:00:00" }, { 363599, "100:59:59" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(SecondsToTimeText(c.seconds), c.text) << c.seconds;
}

// Day 1 is 1 January of year 1. For 2000 that makes 1999 * 365 = 729635 days plus 484 leap days
// before it, and 1 for the day itself: 730120. Each row is checked in both directions.
TEST_F(ValueTextsTest, PlatformDayNumbers)
{
    const struct
    {
        QDate date;
        qint64 day;
    } cases[] = {
        { QDate(1, 1, 1), 1 },         { QDate(1, 1, 2), 2 },          { QDate(1, 12, 31), 365 },
        { QDate(2000, 1, 1), 730120 }, { QDate(2024, 2, 29), 738945 },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(DateToMagicDayNumber(c.date), c.day)
            << c.date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(MagicDayNumberToDate(c.day), c.date) << c.day;
    }
}

TEST_F(ValueTextsTest, DateTimeToMagicTextsUsesWidenedFormatAndSlash)
{
    // The fixed formats are d/m/yyyy with "-" between the parts and "." between time parts.
    const TMagicDateTimeTexts first = DateTimeToMagicTexts(QDateTime(QDate(1, 1, 1), QTime(0, 0)));
    EXPECT_EQ(first.DateNumber, "1");
    EXPECT_EQ(first.TimeNumber, "0");
    EXPECT_EQ(first.DateText, "01/01/0001");
    EXPECT_EQ(first.TimeText, "00.00.00");

    const TMagicDateTimeTexts noon
        = DateTimeToMagicTexts(QDateTime(QDate(2000, 1, 1), QTime(12, 0, 0)));
    EXPECT_EQ(noon.DateNumber, "730120");
    EXPECT_EQ(noon.TimeNumber, "43200");
    EXPECT_EQ(noon.DateText, "01/01/2000");
    EXPECT_EQ(noon.TimeText, "12.00.00");

    const TMagicDateTimeTexts late
        = DateTimeToMagicTexts(QDateTime(QDate(2023, 11, 9), QTime(23, 4, 5)));
    // The time number is the seconds since midnight: 23 * 3600 + 4 * 60 + 5 = 83045.
    EXPECT_EQ(late.TimeNumber, "83045");
    EXPECT_EQ(late.DateText, "09/11/2023");
    // The settings in force are not changed by the widening.
    EXPECT_EQ(DateFormatSettings().ShortDateFormat, "d/m/yyyy");
}

TEST_F(ValueTextsTest, TheStampsDateIsDayMonthYearWhateverTheMachinesFormat)
{
    // The machine's short date formats of a few locales (the C locale names the month): the
    // stamp's date text stays the one the platform writes and reads.
    for (const char *format : { "d mmm yyyy", "m/d/yy", "yyyy-mm-dd", "dd.mm.yyyy", "d/m/yyyy" }) {
        TDateFormatSettings s = DateFormatSettings();
        s.ShortDateFormat = format;
        // A separator other than "/" shows that the stamp does not take it from the settings.
        s.DateSeparator = QLatin1Char('-');
        SetDateFormatSettings(s);
        // Day 13 cannot be a month, so swapped parts would show; the second date checks the
        // leading zeros.
        EXPECT_EQ(DateTimeToMagicTexts(QDateTime(QDate(2026, 12, 13), QTime(9, 5, 7))).DateText,
                  "13/12/2026")
            << format;
        EXPECT_EQ(DateTimeToMagicTexts(QDateTime(QDate(2024, 2, 9), QTime(0, 0))).DateText,
                  "09/02/2024")
            << format;
    }
}

// Single d and M become two letters and everything turns to upper case, while the separators and a
// two-digit year stay. Only the local copy is widened, so the shared settings keep their format.
TEST_F(ValueTextsTest, WideningTheShortDateFormat)
{
    const struct
    {
        const char *format;
        const char *widened;
    } cases[] = {
        { "d/M/yyyy", "DD/MM/YYYY" },    { "M/d/yy", "MM/DD/YY" },
        { "yyyy-mm-dd", "YYYY-MM-DD" },  { "dd.mm.yyyy", "DD.MM.YYYY" },
        { "d mmm yyyy", "DD MMM YYYY" }, // three Ms are not one M
    };
    for (const auto &c : cases) {
        TDateFormatSettings s = DateFormatSettings();
        s.ShortDateFormat = c.format;
        WidenShortDateFormat(s, QDate(2021, 3, 4));
        EXPECT_EQ(s.ShortDateFormat, c.widened) << c.format;
    }
}

// "/" and ":" in a format are placeholders for the separators in force, so "d/m/yy" gives 4-3-26;
// inside quotes they are kept as written. In "ddmmyyyyhhmmss" the first mm follows the day and
// gives month 03, the second follows the hour and gives minutes 06.
TEST_F(ValueTextsTest, FormattingDatesAndTimes)
{
    const TDateFormatSettings &s = DateFormatSettings();
    const QDate date(2026, 3, 4);
    const struct
    {
        const char *format;
        QTime time;
        const char *text;
    } cases[] = {
        // m right after an hour is minutes, elsewhere a month.
        { "ddmmyyyyhhmmss", QTime(5, 6, 7), "04032026050607" },
        { "d/m/yy", QTime(0, 0), "4-3-26" },
        { "hh:nn:ss", QTime(17, 8, 9), "17.08.09" },
        { "h:nn am/pm", QTime(13, 5), "1.05 pm" },
        { "h:nn AM/PM", QTime(0, 30), "12.30 am" },
        { "hh:mm a/p", QTime(11, 59), "11.59 a" },
        { "hh:mm A/P", QTime(12, 0), "12.00 P" },
        { "'d/m' dd", QTime(0, 0), "d/m 04" },
        { "dddd, mmmm d", QTime(0, 0), "Wednesday, March 4" },
        { "ddd mmm", QTime(0, 0), "Wed Mar" },
        { "DD/MM/YYYY", QTime(0, 0), "04-03-2026" },
    };
    // With a half-day marker the hours run from 12 to 11: 13:05 becomes 1.05 and 0:30 becomes
    // 12.30. The long marker comes out in lower case even for "AM/PM", the one-letter marker in
    // the case of the format.
    for (const auto &c : cases)
        EXPECT_EQ(FormatDateTimeText(c.format, date, c.time, s), c.text) << c.format;

    EXPECT_EQ(GetTimeStampText(QDateTime(date, QTime(23, 59, 58))), "04032026235958");
    EXPECT_EQ(GetCurrentDateText(QDate(2024, 2, 9)), "9-2-2024");
}

// Whole numbers get no separator, and one third stops after fifteen digits.
TEST_F(ValueTextsTest, NumbersWithTheDecimalSeparator)
{
    const TDateFormatSettings &s = DateFormatSettings();
    EXPECT_EQ(FloatToText(12.5, s), "12,5");
    EXPECT_EQ(FloatToText(25.0, s), "25");
    EXPECT_EQ(FloatToText(-0.25, s), "-0,25");
    EXPECT_EQ(FloatToText(1.0 / 3.0, s), "0,333333333333333");
}

TEST_F(ValueTextsTest, SmallTextOperations)
{
    // Only the pair \r\n is removed. A lone \n stays, and of \r\r\n the first \r is left over.
    QString text = "a\r\nb\nc\r\r\n";
    RemoveLineBreaks(text);
    EXPECT_EQ(text, "ab\nc\r");

    EXPECT_EQ(QuoteText("say \"hi\""), "\"say \"\"hi\"\"\"");
    // Three characters more: the two outer quotes and the doubled inner one.
    EXPECT_EQ(QuoteText("a\"b").size(), QString("a\"b").size() + 3);
    EXPECT_EQ(QuoteText(""), "\"\"");

    // These compare case exactly. YesNoOrText hands back what it does not know, while YesOrNo
    // turns it into "No".
    EXPECT_EQ(YesNoOrText("Y"), "Yes");
    EXPECT_EQ(YesNoOrText("N"), "No");
    EXPECT_EQ(YesNoOrText("y"), "y");
    EXPECT_EQ(YesOrNo("Y"), "Yes");
    EXPECT_EQ(YesOrNo("yes"), "No");
    EXPECT_EQ(BlankIfEmpty(""), " ");
    EXPECT_EQ(BlankIfEmpty("x"), "x");
    // Only the exact text "0" counts as zero; "00" and the empty text pass through.
    EXPECT_EQ(BlankIfZero("0"), " ");
    EXPECT_EQ(BlankIfZero("00"), "00");
    EXPECT_EQ(BlankIfZero(""), "");
    EXPECT_EQ(EnsureEndsWith("C:\\dir", "\\"), "C:\\dir\\");
    EXPECT_EQ(EnsureEndsWith("C:\\dir\\", "\\"), "C:\\dir\\");
    EXPECT_EQ(EnsureEndsWith("", "\\"), "\\");
    EXPECT_EQ(TextToIntOrZero("42"), 42);
    EXPECT_EQ(TextToIntOrZero("-7"), -7);
    // One stray character makes the whole text 0; the leading 4 is not used.
    EXPECT_EQ(TextToIntOrZero("4x"), 0);
}

// Items are the separators outside quotes plus one, so "a," has two, the second being empty. The
// empty text is the exception with 0. A doubled quote inside quotes does not end them, which keeps
// the comma in "x,y" from counting.
TEST_F(ValueTextsTest, CountCommaItems)
{
    const struct
    {
        const char *text;
        int items;
    } cases[] = {
        { "", 0 },          { "a", 1 },
        { "a,b,c", 3 },     { "first name,last name", 2 }, // blanks do not separate
        { "\"a,b\",c", 2 }, { "\"say \"\"x,y\"\"\"", 1 },
        { "a,", 2 },        { "a,,b", 3 },
        { ",a", 2 },        { "a\tb", 2 }, // control characters still separate
    };
    for (const auto &c : cases)
        EXPECT_EQ(CountCommaItems(c.text), c.items) << c.text;
}

TEST_F(ValueTextsTest, SnippetText)
{
    // The line break and tab between the statements shrink to one blank, and the closing brace
    // stays.
    EXPECT_EQ(GetSnippetText("<Snippet>{ int x;\r\n\tint y; }", false), "int x; int y; }");
    // The eight characters in front go whatever they say, and the escaped tab disappears without
    // leaving a blank.
    EXPECT_EQ(GetSnippetText("1234567 abc&#x9;def", false), "abcdef");
    const QString longCode = "Snippet:" + QString(150, QLatin1Char('x'));
    // True caps the code at 100 characters, counted after the lead is gone; false keeps all 150.
    EXPECT_EQ(GetSnippetText(longCode, true), QString(100, QLatin1Char('x')));
    EXPECT_EQ(GetSnippetText(longCode, false).size(), 150);
    // Only one opening brace goes.
    EXPECT_EQ(GetSnippetText("Snippet={{a}}", false), "{a}}");
}

TEST_F(ValueTextsTest, RemoveXMLLineBreaks)
{
    // A backspace is dropped only together with the blank after it, as the next check shows; the
    // escaped and the real line breaks all go.
    EXPECT_EQ(RemoveXMLLineBreaks("a\b b&#xD;\r\nc\rd\ne"), "abcde");
    EXPECT_EQ(RemoveXMLLineBreaks("a\bb"), "a\bb");
}

TEST_F(ValueTextsTest, SettingsComeFromOnePlace)
{
    TDateFormatSettings s = DateFormatSettings();
    s.ShortDateFormat = "yyyy/mm/dd";
    s.DateSeparator = QLatin1Char('.');
    SetDateFormatSettings(s);
    // No settings are passed in, so the new ones must come from the shared place: "/" is replaced
    // by the "." set above.
    EXPECT_EQ(GetCurrentDateText(QDate(2024, 2, 9)), "2024.02.09");
    ResetDateFormatSettings();
    // Rebuilt from the system locale: some short date format, never an empty one.
    EXPECT_FALSE(DateFormatSettings().ShortDateFormat.isEmpty());
}
