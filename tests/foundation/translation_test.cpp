#include "foundation/text_file.h"
#include "foundation/translation.h"
#include "fresh_state.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace foundation;

namespace {

class Translation : public FreshStateTest
{
protected:
    void loadJapanese(const QByteArray &fileBytes)
    {
        ASSERT_TRUE(dir.isValid());
        QFile f(dir.filePath("japanese.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(fileBytes);
        f.close();
        SoftwareSettings().UILanguage = laJAPANESE;
        LoadTranslationFile(dir.path());
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(Translation, DefaultLanguageReturnsTextsUnchanged)
{
    loadJapanese("Save\nHOZON\n");
    SoftwareSettings().UILanguage = laDefault;
    EXPECT_EQ(TranslatePhrase("Save"), "Save");
    EXPECT_EQ(TranslateUIText("Save"), "Save");
    EXPECT_FALSE(SoftwareSettings().LangTransConfig.Prepared);
}

TEST_F(Translation, PairsLinesAndToleratesColonsAndStops)
{
    loadJapanese("Save\n\xE4\xBF\x9D\xE5\xAD\x98\nName:\nNAMAE: \n\nignored partner\n"
                 "Empty\n\nLast odd line\n");
    const QString hozon = QString::fromUtf8("\xE4\xBF\x9D\xE5\xAD\x98");
    struct Case
    {
        const char *text;
        QString expected;
    } cases[] = {
        { "save", hozon },
        { "SAVE", hozon },
        { "Save:", hozon + ":" },
        { "Save.", hozon + "." },
        { "Name", "NAMAE" }, // found as "Name:", translation trimmed and its colon dropped
        { "Empty", "Empty" }, // empty translation gives the English text
        { "Empty:", "Empty:" },
        { "Last odd line", "Last odd line" }, // pairs with the appended empty line
        { "   ", "   " },
        { "ignored partner", "ignored partner" }, // partner of a blank English line
        { "Unknown phrase", "Unknown phrase" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TranslatePhrase(c.text), c.expected);
        EXPECT_EQ(TranslateUIText(c.text), c.expected);
    }
}

TEST_F(Translation, EncodingsOfTheFile)
{
    // Without a byte-order mark and not valid UTF-8: Windows-1252.
    loadJapanese("Euro\n\x80 sign\n");
    EXPECT_EQ(TranslatePhrase("Euro"), QString::fromUtf8("\xE2\x82\xAC sign"));
    ResetSoftwareSettings();
    loadJapanese(QByteArray("\xFF\xFE"
                            "A\0\n\0B\0\n\0",
                            10));
    EXPECT_EQ(TranslatePhrase("a"), "B");
}

TEST(TrimAndDropLastChar, Cases)
{
    struct Case
    {
        const char *text;
        const char *ch;
        const char *expected;
    } cases[] = {
        { "  Name:  ", ":", "Name" }, { "  Name  ", ":", "Name" }, { "a; b; ", "", "a; b" },
        { "    ", "", "" },           { " x:: ", "::", "x::" },    { "", ":", "" },
    };
    for (const Case &c : cases) {
        QString text = c.text;
        TrimAndDropLastChar(text, c.ch);
        EXPECT_EQ(text, c.expected) << c.text;
    }
}

TEST(TextFile, LineEndsAndByteOrderMarks)
{
    EXPECT_EQ(DecodeTextFileBytes("\xEF\xBB\xBFok"), "ok");
    EXPECT_EQ(DecodeTextFileBytes("caf\xC3\xA9"), QString::fromUtf8("caf\xC3\xA9"));
    EXPECT_EQ(DecodeTextFileBytes("caf\xE9"), QString::fromUtf8("caf\xC3\xA9"));
    // The last code of the Windows-1252 block, which differs from Latin-1.
    EXPECT_EQ(DecodeTextFileBytes("\x9F"), QString(QChar(0x0178)));
    EXPECT_EQ(DecodeTextFileBytes("\x80\x9F"), QString(QChar(0x20AC)) + QChar(0x0178));
    // Both UTF-16 byte orders, the mark dropped.
    EXPECT_EQ(DecodeTextFileBytes(QByteArray("\xFE\xFF\x00o\x00k\x01\x78", 8)),
              QStringLiteral("ok") + QChar(0x0178));
    EXPECT_EQ(DecodeTextFileBytes(QByteArray("\xFF\xFEo\x00k\x00", 6)), QStringLiteral("ok"));
    QTemporaryDir dir;
    QFile f(dir.filePath("t.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("a\r\nb\rc\n\nd");
    f.close();
    bool ok = false;
    EXPECT_EQ(ReadTextFileLines(f.fileName(), &ok), (QStringList { "a", "b", "c", "", "d" }));
    EXPECT_TRUE(ok);
    ReadTextFileLines(dir.filePath("missing.txt"), &ok);
    EXPECT_FALSE(ok);
}
