/*
 * Holds the settings and interface-font records and turns English texts into Japanese through a
 * table with two lines per phrase. LoadTranslationFile fills the table once the language is set;
 * the first lookup has PrepareTranslationPhrases build a sorted index, which TranslatePhrase
 * searches with FindPhrase. A text without a match comes back unchanged. The records are plain
 * globals without a lock, and a lookup writes to them when it builds the index.
 */
#include "foundation/translation.h"

#include "foundation/text_file.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace foundation {

namespace {

TSoftwareSettings softwareSettings;
TUserInterface userInterface;

// Only a to z are upper-cased, so that keys and stored phrases agree whatever the locale.
QString upperAscii(const QString &s)
{
    QString out = s;
    for (QChar &c : out) {
        if (c.unicode() >= 'a' && c.unicode() <= 'z')
            c = QChar(c.unicode() - 32);
    }
    return out;
}

bool lessOrdinal(const QString &a, const QString &b)
{
    return QStringView(a).compare(QStringView(b), Qt::CaseSensitive) < 0;
}

} // namespace

TSoftwareSettings &SoftwareSettings()
{
    return softwareSettings;
}

TUserInterface &UserInterface()
{
    return userInterface;
}

void ResetUserInterface()
{
    userInterface = TUserInterface();
}

void ResetSoftwareSettings()
{
    // Assigns into the same object, so references handed out by SoftwareSettings stay valid. The
    // table and its index go too, and Prepared is false again.
    softwareSettings = TSoftwareSettings();
}

bool IsJapaneseLanguageCode(const QString &aCode)
{
    return aCode.toUpper() == QLatin1String("JA");
}

void LoadTranslationFile(const QString &aProgramFolder)
{
    TSoftwareSettings &s = softwareSettings;
    s.UILanguageExtension = QStringLiteral(".txt");
    if (s.UILanguage != laJAPANESE)
        return;
    s.UILanguageFile
        = QDir(aProgramFolder).filePath(QStringLiteral("japanese") + s.UILanguageExtension);
    if (QFileInfo::exists(s.UILanguageFile))
        s.UILanguageText = ReadTextFileLines(s.UILanguageFile);
    // Pads the table by one line, so that an English last line without a translation still has a
    // line after it: three lines become four, and index 3 is the blank translation of index 2.
    s.UILanguageText.append(QString());
    s.LangTransText_array = s.UILanguageText;
    s.UILanguageText.clear();
}

void TSoftwareSettings::PrepareTranslationPhrases()
{
    QList<TLangRec> phrases;
    phrases.reserve(LangTransText_array.size() / 2 + 1);
    // Even indexes hold English and the next line its translation: "File" at index 0 is stored as
    // "FILE" with TranslationLine 1. A blank English line is skipped together with its pair.
    for (qsizetype i = 0; i < LangTransText_array.size(); i += 2) {
        const QString &line = LangTransText_array.at(i);
        if (line.trimmed().isEmpty())
            continue;
        phrases.append({ upperAscii(line), int(i + 1) });
    }
    std::stable_sort(phrases.begin(), phrases.end(), [](const TLangRec &a, const TLangRec &b) {
        return lessOrdinal(a.Phrase_EN, b.Phrase_EN);
    });
    LangTransConfig.Phrases = phrases;
    // An empty table leaves Prepared false, so a lookup made before the file is loaded does not
    // keep the index from being built later.
    LangTransConfig.Prepared = !phrases.isEmpty();
}

// A binary search: aPhrases must be in the order of lessOrdinal and aKey already upper-cased, or
// existing phrases are missed.
int FindPhrase(const QList<TLangRec> &aPhrases, const QString &aKey)
{
    int lo = 0;
    int hi = int(aPhrases.size()) - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const int cmp = QStringView(aPhrases.at(mid).Phrase_EN).compare(QStringView(aKey));
        if (cmp == 0)
            return mid;
        if (cmp > 0)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return -1;
}

QString TranslatePhrase(const QString &aText)
{
    TSoftwareSettings &s = softwareSettings;
    if (s.UILanguage == laDefault || aText.trimmed().isEmpty())
        return aText;
    if (!s.LangTransConfig.Prepared)
        s.PrepareTranslationPhrases();

    const QList<TLangRec> &phrases = s.LangTransConfig.Phrases;
    const QString key = upperAscii(aText);
    int idx = FindPhrase(phrases, key);
    bool trimResult = false;
    QString appendChar;
    if (idx == -1) {
        const QChar last = aText.back();
        // Tries the other punctuation: "Name" finds "NAME:" and loses the colon of its
        // translation, while "Name:" finds "NAME" and gets its colon added back.
        if (last != QChar(':') && last != QChar('.')) {
            idx = FindPhrase(phrases, key + QChar(':'));
            if (idx == -1)
                idx = FindPhrase(phrases, key + QChar('.'));
            trimResult = idx != -1;
        } else {
            idx = FindPhrase(phrases, key.chopped(1));
            if (idx != -1)
                appendChar = QString(last);
        }
    }
    QString result;
    if (idx != -1) {
        const int line = phrases.at(idx).TranslationLine;
        if (line >= 0 && line < s.LangTransText_array.size())
            result = s.LangTransText_array.at(line);
        if (trimResult)
            TrimAndDropLastChar(result, QStringLiteral(":"));
        // An empty translation falls back to the English text, never to a lone ":".
        if (!result.isEmpty())
            result += appendChar;
    }
    return result.isEmpty() ? aText : result;
}

QString TranslateUIText(const QString &aText)
{
    return softwareSettings.UILanguage == laDefault ? aText : TranslatePhrase(aText);
}

void TrimAndDropLastChar(QString &aText, const QString &aChar)
{
    qsizetype first = 0;
    qsizetype last = aText.size();
    while (first < last && aText.at(first).unicode() <= 32)
        ++first;
    while (last > first && aText.at(last - 1).unicode() <= 32)
        --last;
    aText = aText.mid(first, last - first);
    // A blank text is empty by now, and back() needs at least one character.
    if (aText.isEmpty())
        return;
    if (aChar.isEmpty() || QString(aText.back()) == aChar)
        aText.chop(1);
}

} // namespace foundation
