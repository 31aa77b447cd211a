// Short text, value and list functions used throughout both programs, and the set of
// property ids that count as user entries.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace foundation {

// The validity rule of every _Index_Start / _Index_Stop pair.
bool IsIndexRangeValid(int aStart, int aStop);

// "P" → "Program", "T" → "SubTask", anything else → "None".
QString GetTaskKindName(const QString &aCode);
// "1" Menu, "2" Program, "3" Event, "4" OS Command, "5" Separator, "7" Window List; else empty.
QString GetMenuEntryTypeName(const QString &aCode);
// Like GetMenuEntryTypeName with "1" → "SubMenu", and an event ("3") named by its source:
// "U" User, "I" Internal, "S" System; "5" and unknown codes give an empty text.
QString GetMenuEntryTypeAndSourceName(const QString &aTypeCode, const QString &aSourceCode);

// "Y" or "YES" in any letter case.
bool IsYes(const QString &aText);
QString BoolToYN(bool aValue);
QString BoolTo10(bool aValue);
QString BoolToYesNo(bool aValue);
// The decimal text of a number, empty for 0: numbers shown in line texts that stay blank when
// they are not set.
QString IntToStrBlankZero(int aValue);
// Exactly "Y".
bool StrIsY(const QString &aText);

// Kinds of literal in expressions: 0 is an event, 1 an error.
enum TLiteralKind : quint8 { lkEvent = 0, lkError = 1 };
// "EVENT" for lkEvent, "ERR" otherwise.
QString GetLiteralKeyword(quint8 aKind);

// The first pair aI < aJ with equal values, taking aI from the start and, for each, aJ from
// aI + 1. Without one the result is false and aI and aJ keep their values.
bool FindFirstDuplicatePair(const QList<int> &aList, int &aI, int &aJ);

// The parts between delimiters, empty parts included; blanks are not separators. An empty
// text gives no part.
QStringList SplitDelimitedText(const QString &aText, QChar aDelimiter);

// A character as a text of its own; empty for the null character.
QString CharText(QChar aChar);

// A whole text, blanks around it ignored, read as an integer; 0 when it is not one.
int WholeNumberOrZero(const QString &aText);

// Every CR LF pair becomes one blank; only when there is none, every line feed does.
QString FlattenLineBreaks(const QString &aText);

// Class-level services on property ids and small values.
class TPropertyClass
{
public:
    // Sets the user-entry ids from the default property names' interned ids and sorts them.
    // TDefaults is the default-names record; passed as a template so that this layer needs
    // nothing of it but these fields.
    template<class TDefaults> static void Initialize(const TDefaults &d)
    {
        SetUserEntryPropertyIDs({ d.FormatID, d.RangeID, d.PictureID, d.DefaultValueID,
                                  d.DatabaseDefaultID, d.DatabaseInformationID, d.DBColumnNameID,
                                  d.DBTypeID, d.UserTypeID, d.DefaultValueID, d.DatabaseDefaultID,
                                  d.DisplayNameID, d.DisplayListID, d.TextID, d.WallpaperID });
    }
    // Keeps the ids sorted ascending, duplicates included.
    static void SetUserEntryPropertyIDs(const QList<qint32> &aIds);
    static const QList<qint32> &UserEntryPropertyIDs();
    static void Reset();

    static bool IsPropertyAUserEntry(qint32 aPropertyNameID);

    // The letter name of variable aNumber, 1 (A) to 17576 (ZZZ): aNumber - 1 written in base
    // 26 with the digits A to Z and no leading A beyond the first letter. Empty out of range.
    static QString NumberToVariableLetters(qint32 aNumber);

    // The code of the first character, or 32 (a blank) for an empty text.
    static int FirstCharOrBlank(const QString &aText);
    static qint32 NonNegative(qint32 aValue);
    // The value when it lies in 0 to 255, else 0.
    static qint32 ByteValueOrZero(qint32 aValue);
};

// A comma-separated list in which double quotes group an item ("" inside quotes is one
// quote); characters up to the blank also end an item. "a,,b" gives a, empty, b; an empty
// text gives no item.
QStringList SplitCommaText(const QString &aText);
// As SplitCommaText, with the blanks inside items kept.
QStringList SplitCommaTextKeepingBlanks(const QString &aText);

} // namespace foundation
