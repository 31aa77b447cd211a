// Translation of user-interface texts: with the Japanese interface every shown text is looked
// up, case-insensitively, in a table read from "japanese.txt" beside the program.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace foundation {

enum TTranslationLanguage { laDefault, laJAPANESE };

struct TLangRec
{
    QString Phrase_EN; // an English line of the file, upper-cased
    int TranslationLine = 0; // index of its translation in LangTransText_array
};

struct TTransLangConfig
{
    bool Prepared = false;
    QList<TLangRec> Phrases; // sorted by Phrase_EN
};

struct TSoftwareSettings
{
    QString ProjectType_str;
    TTranslationLanguage UILanguage = laDefault;
    QString UILanguage_OLD;
    QString UILanguageFile;
    QStringList UILanguageText;
    QString UILanguageExtension;
    QStringList LangTransText_array;
    TTransLangConfig LangTransConfig;

    void PrepareTranslationPhrases();
};

// The character sets of interface fonts (the platform's codes).
inline constexpr int kDefaultCharset = 1;
inline constexpr int kShiftJisCharset = 128;

// The interface font of every translated window, set by the start-up and read where windows
// are translated. With the Japanese interface the character set is Shift-JIS whatever
// FontCharset says.
struct TUserInterface
{
    QString FontName = QStringLiteral("Segoe UI");
    int FontSize = 8;
    int FontCharset = kDefaultCharset;
};

// The one interface-font record of the running program; reset by ResetUserInterface.
TUserInterface &UserInterface();
void ResetUserInterface();

// The one settings record of the running program; reset by ResetSoftwareSettings.
TSoftwareSettings &SoftwareSettings();
void ResetSoftwareSettings();

bool IsJapaneseLanguageCode(const QString &aCode);

// Reads the translation file from aProgramFolder when the Japanese interface is chosen.
void LoadTranslationFile(const QString &aProgramFolder);

int FindPhrase(const QList<TLangRec> &aPhrases, const QString &aKey);
QString TranslatePhrase(const QString &aText);
QString TranslateUIText(const QString &aText);

// Trims characters up to code 32 from both ends, then drops the last character when aChar is
// empty or when that character equals aChar.
void TrimAndDropLastChar(QString &aText, const QString &aChar);

} // namespace foundation
