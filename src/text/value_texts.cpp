/*
 * Turns dates, times, numbers, codes and raw texts into the wording shown or stored elsewhere. Its
 * centre is FormatDateTimeText, which walks a format picture and is used for time stamps, current
 * dates and the platform's date and time texts alike. Separators, AM/PM texts and the short date
 * format come from one settings object shared by the whole program; it is read from the system
 * locale on first use and stays until it is set or reset. The remaining functions keep no state
 * and work on their arguments alone.
 */
#include "text/value_texts.h"

#include "foundation/text_helpers.h"
#include "text/side_addressing.h"

#include <QLocale>

#include <limits>
#include <optional>

namespace text {

namespace {

// Significant digits of a floating-point value's text: as many as a double holds.
constexpr int kFloatTextDigits = 15;
// The longest snippet code that a cut snippet text keeps.
constexpr int kSnippetCutLength = 100;

// The formats in force; empty until first used or set.
std::optional<TDateFormatSettings> dateFormatSettings;

// Pads but does not cut: 5 becomes "05" and 123 stays "123".
QString twoDigits(qint64 aValue)
{
    return QString::number(aValue).rightJustified(2, QLatin1Char('0'));
}

// The first character of a locale format that is not a format letter or a blank.
QChar firstSeparator(const QString &aFormat, QChar aDefault)
{
    // Quotes are skipped along with letters and blanks, as they only enclose literal words.
    // "dd.MM.yy" gives the dot, while a format with nothing but letters, blanks and quotes gives
    // the default.
    for (const QChar c : aFormat) {
        if (!c.isLetter() && c != QLatin1Char(' ') && c != QLatin1Char('\''))
            return c;
    }
    return aDefault;
}

// Qt's date format letters in the studio's notation: M is a month there, m a month here.
QString studioDateFormat(const QString &aQtFormat, QChar aSeparator)
{
    // The locale's separator becomes "/", because FormatDateTimeText writes the DateSeparator in
    // its place. With a dot as separator, "dd.MM.yy" becomes "dd/mm/yy" and is printed with dots
    // again.
    QString result;
    for (const QChar c : aQtFormat) {
        if (c == QLatin1Char('M'))
            result += QLatin1Char('m');
        else if (c == aSeparator)
            result += QLatin1Char('/');
        else
            result += c;
    }
    return result;
}

bool startsWithAt(const QString &aText, qsizetype aPos, QLatin1StringView aWord)
{
    // Near the end of the text mid() returns fewer characters, which then compare unequal, so
    // callers need no length check.
    return aText.mid(aPos, aWord.size()).compare(aWord, Qt::CaseInsensitive) == 0;
}

// Whether the format asks for a 12-hour clock.
bool hasAmPm(const QString &aFormat)
{
    for (qsizetype i = 0; i < aFormat.size(); ++i) {
        if (startsWithAt(aFormat, i, QLatin1StringView("am/pm"))
            || startsWithAt(aFormat, i, QLatin1StringView("a/p"))
            || startsWithAt(aFormat, i, QLatin1StringView("ampm")))
            return true;
    }
    return false;
}

// Counts the same letter in either case, so "Dd" is a run of two. The position has to lie inside
// the format; the result is at least 1.
qsizetype runLength(const QString &aFormat, qsizetype aPos)
{
    const QChar c = aFormat.at(aPos).toLower();
    qsizetype n = 1;
    while (aPos + n < aFormat.size() && aFormat.at(aPos + n).toLower() == c)
        ++n;
    return n;
}

// English day and month names: the studio's format letters ddd/mmm are rare in the platform's
// pictures, and the names must not change with the machine's language.
const char *const shortDayNames[] = { "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun" };
// Indexed by dayOfWeek() - 1. QDate counts Monday as 1, so Monday has to stay first.
const char *const longDayNames[]
    = { "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday" };
// Indexed by month() - 1, so the order of the calendar has to be kept.
const char *const shortMonthNames[]
    = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
const char *const longMonthNames[]
    = { "January", "February", "March",     "April",   "May",      "June",
        "July",    "August",   "September", "October", "November", "December" };

} // namespace

// ---- Date and time formats -----------------------------------------------------------------

TDateFormatSettings SystemDateFormatSettings()
{
    const QLocale locale = QLocale::system();
    TDateFormatSettings s;
    const QString dateFormat = locale.dateFormat(QLocale::ShortFormat);
    // The separator has to be known before the next step, which replaces it in the format.
    s.DateSeparator = firstSeparator(dateFormat, QLatin1Char('/'));
    s.ShortDateFormat = studioDateFormat(dateFormat, s.DateSeparator);
    s.TimeSeparator = firstSeparator(locale.timeFormat(QLocale::ShortFormat), QLatin1Char(':'));
    s.TimeAMString = locale.amText();
    s.TimePMString = locale.pmText();
    const QString decimal = locale.decimalPoint();
    // The locale gives its decimal point as a text while the setting holds a single character, so
    // a longer one leaves the setting at its default.
    if (decimal.size() == 1)
        s.DecimalSeparator = decimal.at(0);
    return s;
}

// The system is asked only once, on the first call after the start or after a reset. The reference
// leads to the shared object itself, so a later change shows through it, and it must not be kept
// across a reset.
const TDateFormatSettings &DateFormatSettings()
{
    if (!dateFormatSettings)
        dateFormatSettings = SystemDateFormatSettings();
    return *dateFormatSettings;
}

void SetDateFormatSettings(const TDateFormatSettings &aSettings)
{
    // Settings given here take the place of the system's, which are then not read until a reset.
    dateFormatSettings = aSettings;
}

void ResetDateFormatSettings()
{
    dateFormatSettings.reset();
}

// Each turn of the loop consumes one piece of the format: a quoted literal, a separator, an AM/PM
// marker, another plain character or a run of one letter. With a dot as DateSeparator,
// "dd/mm/yyyy" turns 5 March 2024 into "05.03.2024".
QString FormatDateTimeText(const QString &aFormat, const QDate &aDate, const QTime &aTime,
                           const TDateFormatSettings &aSettings)
{
    // The whole format is searched up front, because in "h:nn am/pm" the hour is written before
    // the marker is reached.
    const bool twelveHour = hasAmPm(aFormat);
    QString out;
    QChar lastToken; // the last format letter, upper-cased: m after h means minutes
    qsizetype i = 0;
    while (i < aFormat.size()) {
        const QChar c = aFormat.at(i);
        const QChar token = c.toUpper();
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype close = aFormat.indexOf(c, i + 1);
            // A quote that is never closed takes the rest of the format as literal text. The
            // position may then end up past the last character, which simply ends the loop.
            const qsizetype end = close < 0 ? aFormat.size() : close;
            out += aFormat.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        if (c == QLatin1Char('/')) {
            out += aSettings.DateSeparator;
            ++i;
            continue;
        }
        if (c == QLatin1Char(':')) {
            out += aSettings.TimeSeparator;
            ++i;
            continue;
        }
        // Handled ahead of the letter runs because these markers mix different letters. An A that
        // starts none of them is copied as it stands.
        if (token == QLatin1Char('A')) {
            const bool pm = aTime.hour() >= 12;
            if (startsWithAt(aFormat, i, QLatin1StringView("am/pm"))) {
                out += pm ? aSettings.TimePMString : aSettings.TimeAMString;
                i += 5;
            } else if (startsWithAt(aFormat, i, QLatin1StringView("ampm"))) {
                out += pm ? aSettings.TimePMString : aSettings.TimeAMString;
                i += 4;
            } else if (startsWithAt(aFormat, i, QLatin1StringView("a/p"))) {
                // The letter is taken from the format itself, so its case is kept: "a/p" gives a
                // or p, "A/P" gives A or P.
                const QChar letter = aFormat.at(i + (pm ? 2 : 0));
                out += letter;
                i += 3;
            } else {
                out += c;
                ++i;
            }
            lastToken = token;
            continue;
        }
        // Characters copied here, like the separators above, leave lastToken alone. That is why
        // the m in "hh:mm" still counts as following the h.
        if (!c.isLetter() || c.unicode() > 127) {
            out += c;
            ++i;
            continue;
        }
        const qsizetype n = runLength(aFormat, i);
        QChar kind = token;
        // In "ddmmyyyyhhmmss" the first mm follows a d and is the month; the second follows an h
        // and becomes the minutes.
        if (kind == QLatin1Char('M') && lastToken == QLatin1Char('H'))
            kind = QLatin1Char('N');
        // How much of the run this turn consumes. A case that lowers it leaves the remaining
        // letters to be read as a new run.
        qsizetype used = n;
        switch (kind.unicode()) {
        case 'D':
            if (n == 1)
                out += QString::number(aDate.day());
            else if (n == 2)
                out += twoDigits(aDate.day());
            else if (n == 3)
                out += QLatin1StringView(shortDayNames[aDate.dayOfWeek() - 1]);
            else if (n == 4)
                out += QLatin1StringView(longDayNames[aDate.dayOfWeek() - 1]);
            else {
                // Five or more letters stand for the whole short date, written by a nested call
                // with the same settings. At most six are consumed, so a seventh d starts a new
                // run.
                out += FormatDateTimeText(aSettings.ShortDateFormat, aDate, aTime, aSettings);
                used = std::min<qsizetype>(n, 6);
            }
            break;
        case 'M':
            if (n == 1)
                out += QString::number(aDate.month());
            else if (n == 2)
                out += twoDigits(aDate.month());
            else if (n == 3)
                out += QLatin1StringView(shortMonthNames[aDate.month() - 1]);
            else {
                out += QLatin1StringView(longMonthNames[aDate.month() - 1]);
                // Four letters make the full name; further ones start a new run.
                used = 4;
            }
            break;
        case 'Y':
            // One or two letters give the last two digits, so 2024 becomes 24; three or more give
            // the full year padded to four digits. The whole run is consumed in both cases.
            if (n <= 2)
                out += twoDigits(aDate.year() % 100);
            else
                out += QString::number(aDate.year()).rightJustified(4, QLatin1Char('0'));
            break;
        case 'H': {
            int hour = aTime.hour();
            if (twelveHour) {
                // On a 12-hour clock 13 becomes 1, while both midnight (0) and noon (12) leave a
                // remainder of 0 and are shown as 12.
                hour %= 12;
                if (hour == 0)
                    hour = 12;
            }
            // At most two letters belong to one hour: a single one writes it without padding, two
            // write it with a leading zero.
            used = std::min<qsizetype>(n, 2);
            out += used == 1 ? QString::number(hour) : twoDigits(hour);
            break;
        }
        case 'N':
            used = std::min<qsizetype>(n, 2);
            out += used == 1 ? QString::number(aTime.minute()) : twoDigits(aTime.minute());
            break;
        case 'S':
            used = std::min<qsizetype>(n, 2);
            out += used == 1 ? QString::number(aTime.second()) : twoDigits(aTime.second());
            break;
        case 'Z':
            if (n >= 3) {
                out += QString::number(aTime.msec()).rightJustified(3, QLatin1Char('0'));
                used = 3;
            } else {
                out += QString::number(aTime.msec());
                used = 1;
            }
            break;
        case 'T':
            // A single t gives hours and minutes only; a longer run uses the long time format from
            // the settings.
            out += FormatDateTimeText(n == 1 ? QStringLiteral("hh:nn") : aSettings.LongTimeFormat,
                                      aDate, aTime, aSettings);
            used = std::min<qsizetype>(n, 2);
            break;
        default:
            // Letters with no meaning here go into the result unchanged, as a whole run.
            out += aFormat.mid(i, n);
            break;
        }
        // The letter as written is remembered, not the kind it was read as, so minutes written
        // with m leave an M here.
        lastToken = token;
        i += used;
    }
    return out;
}

QString FloatToText(double aValue, const TDateFormatSettings &aSettings)
{
    // The 'g' notation drops trailing zeros and turns to an exponent for very large or very small
    // values: 2.5 stays "2.5" and 1e15 becomes "1e+15". No thousands separators are written, so
    // the only dot to replace is the decimal one.
    QString result = QString::number(aValue, 'g', kFloatTextDigits);
    if (aSettings.DecimalSeparator != QLatin1Char('.'))
        result.replace(QLatin1Char('.'), aSettings.DecimalSeparator);
    return result;
}

// ---- Values and codes ------------------------------------------------------------------------

namespace {

// The texts of the two flag values of a Y/N-or-number code.
struct YesNoCodeTexts
{
    const char *yes;
    const char *no;
};

// Only -1 and -2 are flags; other codes, 0 included, are written as numbers.
QString yesNoCodeText(qint32 aCode, const YesNoCodeTexts &aTexts)
{
    if (aCode == -1)
        return QString::fromLatin1(aTexts.yes);
    if (aCode == -2)
        return QString::fromLatin1(aTexts.no);
    return QString::number(aCode);
}

// Operation kinds 1 to 18 in order. Texts over static data: every logic line of a compared
// task is given its kind's name, and a copy of these allocates nothing.
const QString operationNames[] = {
    QStringLiteral("Select"),      QStringLiteral("Remark"),     QStringLiteral("Update"),
    QStringLiteral("Verify"),      QStringLiteral("Call"),       QStringLiteral("Invoke"),
    QStringLiteral("Exit"),        QStringLiteral("Evaluate"),   QStringLiteral("Block"),
    QStringLiteral("End Block"),   QStringLiteral("Link"),       QStringLiteral("End Link"),
    QStringLiteral("Form Output"), QStringLiteral("Form Input"), QStringLiteral("Raise event"),
    QStringLiteral("Browse"),      QStringLiteral("Declare"),    QStringLiteral("Reference"),
};

} // namespace

qint32 TextToIntOrZero(const QString &aText)
{
    // The whole text has to be a number: "12a" gives 0 and not 12, and so does a value too large
    // for 32 bits.
    bool ok = false;
    const qint32 value = aText.toInt(&ok);
    return ok ? value : 0;
}

QString YesNoOrNumber(qint32 aCode)
{
    return yesNoCodeText(aCode, { "Yes", "No" });
}

QString YNOrNumber(qint32 aCode)
{
    return yesNoCodeText(aCode, { "Y", "N" });
}

QString YNOrExpressionNumber(model::SideRef aSide, int aProgram, int aTask, qint32 aCode)
{
    // The two flags have to be taken out first, because any other code is treated as a flow ISN
    // and translated into the number of its expression.
    if (aCode == -1 || aCode == -2)
        return YNOrNumber(aCode);
    return QString::number(GetExpressionIDByFlowISN(aSide, aProgram, aTask, aCode));
}

bool IsYesText(const QString &aText)
{
    return foundation::IsYes(aText);
}

bool GetOperationName(qint32 aCode, QString &aName)
{
    // Only the low seven bits carry the kind, so 129 (0x81) is read as 1, Select. Kind 0 and kinds
    // past the end of the table return false and leave aName as it was.
    const qint32 kind = aCode & 0x7F;
    if (kind < 1 || kind > qint32(std::size(operationNames)))
        return false;
    aName = operationNames[kind - 1];
    return true;
}

// ---- Times and dates -------------------------------------------------------------------------

QString SecondsToTimeText(qint64 aSeconds)
{
    // Hours are not wrapped at a full day: 3725 seconds give "01:02:05" and 90000 give "25:00:00".
    return twoDigits(aSeconds / 3600) + QLatin1Char(':') + twoDigits((aSeconds / 60) % 60)
        + QLatin1Char(':') + twoDigits(aSeconds % 60);
}

QString GetTimeStampText(const QDateTime &aMoment)
{
    // The format holds no separators or AM/PM marker, so the machine's settings do not affect the
    // stamp: 5 March 2024, 14:07:09 gives "05032024140709".
    return FormatDateTimeText(QStringLiteral("ddmmyyyyhhmmss"), aMoment.date(), aMoment.time(),
                              DateFormatSettings());
}

QString GetTimeStampText()
{
    return GetTimeStampText(QDateTime::currentDateTime());
}

QString GetCurrentDateText(const QDate &aDate)
{
    const TDateFormatSettings &s = DateFormatSettings();
    // The formatter wants a time as well, so midnight is passed along with the date.
    return FormatDateTimeText(s.ShortDateFormat, aDate, QTime(0, 0), s);
}

QString GetCurrentDateText()
{
    return GetCurrentDateText(QDate::currentDate());
}

// Doubles a lone day or month letter, so that both are printed with two digits: "d/m/yy" becomes
// "DD/MM/YY". Letters that already occur more than once are left alone. The upper case does no
// harm, as the formatter reads its letters in either case.
void WidenShortDateFormat(TDateFormatSettings &aSettings, const QDate &aDate)
{
    QString format = aSettings.ShortDateFormat.toUpper();
    if (format.count(QLatin1Char('M')) == 1)
        format.replace(QLatin1Char('M'), QLatin1String("MM"));
    if (format.count(QLatin1Char('D')) == 1)
        format.replace(QLatin1Char('D'), QLatin1String("DD"));
    // The new format is adopted only if it yields some text for the date; an empty format
    // therefore stays as it was.
    if (!FormatDateTimeText(format, aDate, QTime(0, 0), aSettings).isEmpty())
        aSettings.ShortDateFormat = format;
}

void WidenShortDateFormat(TDateFormatSettings &aSettings)
{
    WidenShortDateFormat(aSettings, QDate::currentDate());
}

qint64 DateToMagicDayNumber(const QDate &aDate)
{
    // The added 1 makes 1 January of year 1 day 1 and not day 0. By this count 1 January 2000 is
    // day 730120.
    return aDate.toJulianDay() - QDate(1, 1, 1).toJulianDay() + 1;
}

QDate MagicDayNumberToDate(qint64 aDayNumber)
{
    // The exact inverse of DateToMagicDayNumber: the 1 added there is taken off here, and both
    // must change together.
    return QDate::fromJulianDay(QDate(1, 1, 1).toJulianDay() + aDayNumber - 1);
}

TMagicDateTimeTexts DateTimeToMagicTexts(const QDateTime &aMoment)
{
    // A copy is changed, so the formats in force for the rest of the program stay as they are.
    TDateFormatSettings s = DateFormatSettings();
    // The platform reads the stamp as two-digit day and month, then the year, with "/"
    // between them, whatever the machine's language: a locale's month names or field order
    // would give a text it cannot read back.
    s.DateSeparator = QLatin1Char('/');
    s.ShortDateFormat = QStringLiteral("DD/MM/YYYY");
    s.LongTimeFormat = QStringLiteral("hh:nn:ss");
    const QTime time = aMoment.time();
    TMagicDateTimeTexts r;
    r.DateNumber = QString::number(DateToMagicDayNumber(aMoment.date()));
    // Seconds since midnight: 14:07:09 gives 50400 + 420 + 9 = 50829.
    r.TimeNumber = QString::number(time.hour() * 3600 + time.minute() * 60 + time.second());
    r.DateText = FormatDateTimeText(s.ShortDateFormat, aMoment.date(), time, s);
    r.TimeText = FormatDateTimeText(s.LongTimeFormat, aMoment.date(), time, s);
    return r;
}

// ---- Texts -----------------------------------------------------------------------------------

void RemoveLineBreaks(QString &aText)
{
    // Only the pair of carriage return and line feed is removed, and nothing takes its place, so
    // the words around it join up. A carriage return or line feed standing alone stays.
    aText.remove(QLatin1String("\r\n"));
}

QString QuoteText(const QString &aText)
{
    // Inner quotes are doubled before the outer ones are added, so the outer pair is not doubled
    // itself: a"b becomes "a""b".
    QString doubled = aText;
    doubled.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

QString YesNoOrText(const QString &aText)
{
    // Only an exact capital Y or N is translated; other texts, the empty one included, come back
    // unchanged.
    if (aText == QLatin1String("Y"))
        return QStringLiteral("Yes");
    if (aText == QLatin1String("N"))
        return QStringLiteral("No");
    return aText;
}

QString YesOrNo(const QString &aText)
{
    // Everything but an exact "Y" counts as No, an empty text and a small "y" included, where
    // YesNoOrText would hand the text back.
    return aText == QLatin1String("Y") ? QStringLiteral("Yes") : QStringLiteral("No");
}

QString BlankIfEmpty(const QString &aText)
{
    return aText.isEmpty() ? QStringLiteral(" ") : aText;
}

QString BlankIfZero(const QString &aText)
{
    // Compares text, not value: "0" becomes a blank, but "00" and an empty text stay.
    return aText == QLatin1String("0") ? QStringLiteral(" ") : aText;
}

QString EnsureEndsWith(const QString &aText, const QString &aSuffix)
{
    // The last character alone is compared, which fits a suffix of one character. An empty text
    // becomes the suffix itself.
    if (!aText.isEmpty() && QString(aText.back()) == aSuffix)
        return aText;
    return aText + aSuffix;
}

// Steps from item to item and counts each one, empty ones between two commas included. In a
// b,"c,d", the blank does not split the first item, the quoted comma does not split the second,
// and the closing comma adds an empty third, so the result is 3. An empty text gives 0.
int CountCommaItems(const QString &aText)
{
    // Read as a comma-separated list in which control characters still separate; blanks are
    // made part of their item first.
    QString s = aText;
    s.replace(QLatin1Char(' '), QLatin1Char('_'));
    // Blanks have already become underscores, so what this still matches are control characters.
    const auto isBlank = [&s](qsizetype p) {
        return p < s.size() && s.at(p).unicode() >= 1 && s.at(p).unicode() <= 32;
    };
    int count = 0;
    qsizetype p = 0;
    while (isBlank(p))
        ++p;
    while (p < s.size()) {
        if (s.at(p) == QLatin1Char('"')) {
            ++p;
            while (p < s.size()) {
                if (s.at(p) == QLatin1Char('"')) {
                    // A doubled quote is a quote within the item, so both characters are stepped
                    // over together; a single one closes the item.
                    if (p + 1 < s.size() && s.at(p + 1) == QLatin1Char('"')) {
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                ++p;
            }
        } else {
            // An unquoted item ends at a comma or at a control character, so a line break splits
            // items just as a comma does.
            while (p < s.size() && s.at(p).unicode() > 32 && s.at(p) != QLatin1Char(','))
                ++p;
        }
        ++count;
        while (isBlank(p))
            ++p;
        if (p < s.size() && s.at(p) == QLatin1Char(',')) {
            if (p + 1 == s.size())
                ++count; // a closing comma leaves one empty item after it
            // Moves past the comma first and then past the control characters after it, to stand
            // on the first character of the next item.
            do
                ++p;
            while (isBlank(p));
        }
    }
    return count;
}

QString GetSnippetText(const QString &aText, bool aCut)
{
    const qsizetype at = aText.indexOf(QLatin1String("Snippet"));
    // Through the character after "Snippet"; the first seven characters when it is absent.
    const qsizetype cut = at < 0 ? 7 : at + 8;
    QString s = aText.mid(cut).trimmed();
    // The opening brace is dropped together with the blanks after it, so "Snippet { x" gives "x".
    if (s.startsWith(QLatin1Char('{')))
        s = s.mid(1).trimmed();
    s = foundation::FlattenLineBreaks(s);
    s.remove(QLatin1String("&#x9;"));
    s.remove(QLatin1Char('\t'));
    // Cut last, so that the limit counts the characters left after cleaning and not the removed
    // tabs and line breaks.
    if (aCut)
        s.truncate(kSnippetCutLength);
    return s;
}

QString RemoveXMLLineBreaks(const QString &aText)
{
    QString s = aText;
    // A backspace followed by a blank first becomes a line break, and the removals below then take
    // that out too, so the result holds no line breaks at all.
    s.replace(QLatin1String("\b "), QLatin1String("\r\n"));
    s.remove(QLatin1String("&#xD;"));
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    return s;
}

} // namespace text
