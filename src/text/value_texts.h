// Small value texts shared by the line renderers, the merge and the windows: the Y/N-or-number
// code, operation-kind words, the platform's day and second numbers, date and time texts, and
// text clean-ups.
//
// Every date and time text takes its formats from one record, DateFormatSettings(): built
// from the system locale on first use, and fixed by the tests (SetDateFormatSettings) so that
// no result depends on the machine it runs on.
#pragma once

#include "model/sides.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

namespace text {

// ---- Date and time formats -----------------------------------------------------------------

// Formats in the platform studio's notation, letters in any case: d dd ddd dddd (day), m mm
// mmm mmmm (month; minutes right after an hour), yy yyyy, h hh, n nn, s ss, z zzz, am/pm a/p
// ampm (12-hour clock), "/" (date separator), ":" (time separator), quoted literals.
struct TDateFormatSettings
{
    QString ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString LongTimeFormat = QStringLiteral("hh:nn:ss");
    QChar DateSeparator = QLatin1Char('/');
    QChar TimeSeparator = QLatin1Char(':');
    QString TimeAMString = QStringLiteral("AM");
    QString TimePMString = QStringLiteral("PM");
    QChar DecimalSeparator = QLatin1Char('.');
};

// The settings every date, time and number text of this layer uses.
const TDateFormatSettings &DateFormatSettings();
void SetDateFormatSettings(const TDateFormatSettings &aSettings);
// Forgets the settings: the next use builds them from the system locale again.
void ResetDateFormatSettings();
// The system locale's formats in the notation above.
TDateFormatSettings SystemDateFormatSettings();

// aFormat applied to a date and a time of day.
QString FormatDateTimeText(const QString &aFormat, const QDate &aDate, const QTime &aTime,
                           const TDateFormatSettings &aSettings);

// A floating-point number as the shortest text that gives it back (up to 15 significant
// digits), with the settings' decimal separator.
QString FloatToText(double aValue, const TDateFormatSettings &aSettings);

// ---- Values and codes ------------------------------------------------------------------------

// The text read as a 32-bit integer; 0 when it is not one.
qint32 TextToIntOrZero(const QString &aText);

// A handler's fixed No or Yes, kept as the character code of "N" or "Y": a number in its
// condition, the code's decimal text in its propagate flag.
inline constexpr int kNoLetterCode = 'N';
inline constexpr int kYesLetterCode = 'Y';
inline constexpr char kNoLetterCodeText[] = "78";
inline constexpr char kYesLetterCodeText[] = "89";

// -1 "Yes", -2 "No", any other number its decimal text (the codes of ParseYNOrNumber).
QString YesNoOrNumber(qint32 aCode);
// -1 "Y", -2 "N", any other number its decimal text.
QString YNOrNumber(qint32 aCode);
// -1 "Y", -2 "N", any other code read as the FlowISN of an expression of the program and task:
// that expression's number (0 when there is none).
QString YNOrExpressionNumber(model::SideRef aSide, int aProgram, int aTask, qint32 aCode);
// "Y" or "YES" in any letter case.
bool IsYesText(const QString &aText);
// The word of an operation kind (the low seven bits of a logic line's kind code). For a kind
// that has no word aName keeps what the caller had put there, and the result is false.
bool GetOperationName(qint32 aCode, QString &aName);

// ---- Times and dates -------------------------------------------------------------------------

// "hh:mm:ss", each part at least two digits; hours of 100 and more take more digits.
QString SecondsToTimeText(qint64 aSeconds);
// The moment formatted "ddmmyyyyhhmmss"; without an argument, now.
QString GetTimeStampText(const QDateTime &aMoment);
QString GetTimeStampText();
// The date in the settings' short date format; without an argument, today.
QString GetCurrentDateText(const QDate &aDate);
QString GetCurrentDateText();
// Upper-cases the short date format and widens a single M or D to two letters; the changed
// format is kept only when it formats the date (today without one) to a non-empty text.
void WidenShortDateFormat(TDateFormatSettings &aSettings, const QDate &aDate);
void WidenShortDateFormat(TDateFormatSettings &aSettings);

// The platform's numbers of a moment: days counted with 0001-01-01 as day 1, and seconds since
// midnight; with the date and the time as text (the date as "dd/mm/yyyy" under any locale, the
// time as "hh:nn:ss").
struct TMagicDateTimeTexts
{
    QString DateNumber;
    QString TimeNumber;
    QString DateText;
    QString TimeText;
};
TMagicDateTimeTexts DateTimeToMagicTexts(const QDateTime &aMoment);

// The day number of a date (0001-01-01 is 1) and back.
qint64 DateToMagicDayNumber(const QDate &aDate);
QDate MagicDayNumberToDate(qint64 aDayNumber);

// ---- Texts -----------------------------------------------------------------------------------

// Deletes every CR LF pair.
void RemoveLineBreaks(QString &aText);
// Doubles every double quote and wraps the text in double quotes.
QString QuoteText(const QString &aText);

// "Y" "Yes", "N" "No", anything else itself.
QString YesNoOrText(const QString &aText);
// "Y" "Yes", anything else "No".
QString YesOrNo(const QString &aText);
// The empty text becomes one blank.
QString BlankIfEmpty(const QString &aText);
// Exactly "0" becomes one blank.
QString BlankIfZero(const QString &aText);
// The text with aSuffix appended unless its last character already is aSuffix; an empty text
// gives aSuffix.
QString EnsureEndsWith(const QString &aText, const QString &aSuffix);
// The number of items of the text read as a comma-separated list (a double-quoted part is one
// item, an empty part between two commas counts); blanks do not separate. 0 for an empty text.
int CountCommaItems(const QString &aText);
// The code of a .NET snippet on one line: what follows "Snippet" and the character after it
// (or the text from its eighth character), trimmed, without one leading "{", line breaks as
// blanks, tabs removed; with aCut at most 100 characters.
QString GetSnippetText(const QString &aText, bool aCut);
// Removes the line breaks that a text brought from the XML: backspace-blank pairs, "&#xD;",
// carriage returns and line feeds.
QString RemoveXMLLineBreaks(const QString &aText);

} // namespace text
