/*
 * Converts codes, flags and numbers to display texts, splits lists and answers questions about
 * property ids. Nearly all of it is stateless; the exception is one sorted id list shared by the
 * static property methods, which must be filled before lookups can succeed. Both comma splitters
 * use the same scanner, one of them masking blanks around the call.
 */
#include "foundation/text_helpers.h"

#include <algorithm>

namespace foundation {

namespace {

// Must stay sorted ascending, because the lookup is a binary search.
QList<qint32> userEntryPropertyIDs;

// Scans once from left to right: each round takes one quoted or plain item, then skips blanks and
// at most one comma. As blanks also end a plain item, "a b,c" gives a, b and c.
QStringList splitCommaItems(const QString &aText)
{
    QStringList items;
    const qsizetype n = aText.size();
    qsizetype p = 0;
    const auto isBlank
        = [&](qsizetype i) { return i < n && aText[i] > QChar(0) && aText[i] <= u' '; };
    while (isBlank(p))
        ++p;
    while (p < n) {
        QString item;
        if (aText[p] == u'"') {
            ++p;
            while (p < n) {
                if (aText[p] == u'"') {
                    // A doubled quote adds one quote and the item goes on; a single one closes it.
                    // A quoted item that is never closed runs to the end of the text.
                    if (p + 1 < n && aText[p + 1] == u'"') {
                        item += u'"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                item += aText[p++];
            }
        } else {
            const qsizetype start = p;
            // A comma right at the start leaves the item empty, which is how "a,,b" yields its
            // middle item.
            while (p < n && aText[p] > u' ' && aText[p] != u',')
                ++p;
            item = aText.mid(start, p - start);
        }
        items.append(item);
        while (isBlank(p))
            ++p;
        if (p < n && aText[p] == u',') {
            // A comma as the very last character announces one more, empty item: "a," gives a and
            // an empty text. With a blank after the comma, "a, " gives only a.
            if (p + 1 == n)
                items.append(QString());
            do
                ++p;
            while (isBlank(p));
        }
    }
    return items;
}

} // namespace

bool IsIndexRangeValid(int aStart, int aStop)
{
    // Both ends belong to the range, so 0 to 0 is valid and holds one entry.
    return aStop != -1 && aStart >= 0 && aStop >= aStart;
}

QString GetTaskKindName(const QString &aCode)
{
    if (aCode == QLatin1String("P"))
        return QStringLiteral("Program");
    if (aCode == QLatin1String("T"))
        return QStringLiteral("SubTask");
    return QStringLiteral("None");
}

QString GetMenuEntryTypeName(const QString &aCode)
{
    if (aCode == QLatin1String("1"))
        return QStringLiteral("Menu");
    if (aCode == QLatin1String("2"))
        return QStringLiteral("Program");
    if (aCode == QLatin1String("3"))
        return QStringLiteral("Event");
    if (aCode == QLatin1String("4"))
        return QStringLiteral("OS Command");
    if (aCode == QLatin1String("5"))
        return QStringLiteral("Separator");
    if (aCode == QLatin1String("7"))
        return QStringLiteral("Window List");
    return QString();
}

QString GetMenuEntryTypeAndSourceName(const QString &aTypeCode, const QString &aSourceCode)
{
    if (aTypeCode == QLatin1String("1"))
        return QStringLiteral("SubMenu");
    if (aTypeCode == QLatin1String("2"))
        return QStringLiteral("Program");
    if (aTypeCode == QLatin1String("4"))
        return QStringLiteral("OS Command");
    if (aTypeCode == QLatin1String("7"))
        return QStringLiteral("Window List");
    if (aTypeCode == QLatin1String("3")) {
        if (aSourceCode == QLatin1String("U"))
            return QStringLiteral("User");
        if (aSourceCode == QLatin1String("I"))
            return QStringLiteral("Internal");
        if (aSourceCode == QLatin1String("S"))
            return QStringLiteral("System");
    }
    // Also reached by an event whose source code is none of the three above.
    return QString();
}

bool IsYes(const QString &aText)
{
    return aText.compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0
        || aText.compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0;
}

QString BoolToYN(bool aValue)
{
    return aValue ? QStringLiteral("Y") : QStringLiteral("N");
}

QString BoolTo10(bool aValue)
{
    return aValue ? QStringLiteral("1") : QStringLiteral("0");
}

QString BoolToYesNo(bool aValue)
{
    return aValue ? QStringLiteral("Yes") : QStringLiteral("No");
}

QString IntToStrBlankZero(int aValue)
{
    return aValue == 0 ? QString() : QString::number(aValue);
}

bool StrIsY(const QString &aText)
{
    // Stricter than IsYes: "y" and "YES" are both false here.
    return aText == QLatin1String("Y");
}

QString GetLiteralKeyword(quint8 aKind)
{
    return aKind == lkEvent ? QStringLiteral("EVENT") : QStringLiteral("ERR");
}

// The earliest first index wins, not the closest pair: 5, 7, 7, 5 gives 0 and 3. The nested loops
// make the cost grow with the square of the length.
bool FindFirstDuplicatePair(const QList<int> &aList, int &aI, int &aJ)
{
    const int n = int(aList.size());
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            if (aList.at(i) == aList.at(j)) {
                aI = i;
                aJ = j;
                return true;
            }
        }
    }
    return false;
}

QStringList SplitDelimitedText(const QString &aText, QChar aDelimiter)
{
    // Splitting an empty text would otherwise give one empty part.
    if (aText.isEmpty())
        return QStringList();
    return aText.split(aDelimiter, Qt::KeepEmptyParts);
}

QString FlattenLineBreaks(const QString &aText)
{
    QString result = aText;
    // The two cases exclude each other, so "a\r\nb\nc" becomes "a b\nc" with its lone line feed
    // kept.
    if (result.contains(QLatin1String("\r\n")))
        result.replace(QLatin1String("\r\n"), QLatin1String(" "));
    else if (result.contains(QLatin1Char('\n')))
        result.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return result;
}

void TPropertyClass::SetUserEntryPropertyIDs(const QList<qint32> &aIds)
{
    userEntryPropertyIDs = aIds;
    std::sort(userEntryPropertyIDs.begin(), userEntryPropertyIDs.end());
}

// Refers to the live list, so a later set or reset shows through the reference.
const QList<qint32> &TPropertyClass::UserEntryPropertyIDs()
{
    return userEntryPropertyIDs;
}

void TPropertyClass::Reset()
{
    userEntryPropertyIDs.clear();
}

bool TPropertyClass::IsPropertyAUserEntry(qint32 aPropertyNameID)
{
    return std::binary_search(userEntryPropertyIDs.cbegin(), userEntryPropertyIDs.cend(),
                              aPropertyNameID);
}

QString TPropertyClass::NumberToVariableLetters(qint32 aNumber)
{
    constexpr qint32 kLetterCount = 26;
    constexpr qint32 kLastLetterName = kLetterCount * kLetterCount * kLetterCount; // ZZZ
    if (aNumber < 1 || aNumber > kLastLetterName)
        return QString();
    QString letters;
    // Counting from zero makes 1 the digit A. For 27 the rest is 26: the first round gives A and
    // leaves 1, the second puts B in front, so the name is "BA". The last letter is found first,
    // hence the prepending.
    qint32 rest = aNumber - 1;
    do {
        letters.prepend(QChar(u'A' + rest % kLetterCount));
        rest /= kLetterCount;
    } while (rest > 0);
    return letters;
}

int TPropertyClass::FirstCharOrBlank(const QString &aText)
{
    return aText.isEmpty() ? int(u' ') : aText.front().unicode();
}

qint32 TPropertyClass::NonNegative(qint32 aValue)
{
    return aValue < 0 ? 0 : aValue;
}

qint32 TPropertyClass::ByteValueOrZero(qint32 aValue)
{
    // Values outside the range become 0 rather than the nearest limit, so 256 gives 0, not 255.
    return aValue >= 0 && aValue <= 255 ? aValue : 0;
}

QString CharText(QChar aChar)
{
    return aChar.isNull() ? QString() : QString(aChar);
}

int WholeNumberOrZero(const QString &aText)
{
    bool ok = false;
    // The whole text has to be a number that fits an int: " 42 " gives 42, while "12a" and
    // "3000000000" give 0.
    const int value = aText.trimmed().toInt(&ok);
    return ok ? value : 0;
}

QStringList SplitCommaText(const QString &aText)
{
    return splitCommaItems(aText);
}

QStringList SplitCommaTextKeepingBlanks(const QString &aText)
{
    // Blanks would end an item: they travel as U+00FF through the split.
    QString protectedText = aText;
    // Every blank is masked, including those next to commas, so "a, b c" gives "a" and " b c". A
    // quote that follows such a blank no longer opens a quoted item, since the item has already
    // begun.
    protectedText.replace(u' ', QChar(0x00FF));
    QStringList items = splitCommaItems(protectedText);
    for (QString &item : items)
        item.replace(QChar(0x00FF), u' ');
    return items;
}

} // namespace foundation
