#include "foundation/messages.h"
#include "foundation/product_info.h"
#include "foundation/translation.h"
#include "foundation/version_rules.h"
#include "fresh_state.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace foundation;

namespace {

class VersionRules : public FreshStateTest
{
};

} // namespace

TEST_F(VersionRules, Acceptance)
{
    const struct
    {
        const char *version;
        bool supported;
    } cases[]
        = {
              { "1310", true },   { "13100", true },
              { "1399", true },   { "140", true },
              { "1400", true },   { "1450", true },
              { "1481", true },   { "14", true }, // no minor: 0
              { "139", false },   { "1309", false },
              { "13", false },    { "1482", false },
              { "14100", false }, { "12", false },
              { "1210", false },  { "15", false },
              { "150", false },   { "", false },
              { "   ", false },   { "A410", false },
              { "1A10", false },  { " 1310", false },
              { "131099", true }, // the minor has three digits at most
              { "1481x", true }, // a minor that is not a number counts as 0
          };
    for (const auto &c : cases)
        EXPECT_EQ(IsSourceVersionSupported(c.version), c.supported) << '"' << c.version << '"';
}

TEST_F(VersionRules, MajorAndMinorParts)
{
    EXPECT_EQ(SourceMajorVersion("1481"), 14);
    EXPECT_EQ(SourceMinorVersion("1481"), 81);
    EXPECT_EQ(SourceMinorVersion("131234"), 123);
    EXPECT_EQ(SourceMajorVersion("x4"), 0);
    EXPECT_EQ(SourceMinorVersion("14-1"), 0);
    EXPECT_EQ(SourceMinorVersion(""), 0);
}

TEST_F(VersionRules, FlagsOfEachVersion)
{
    const struct
    {
        const char *version;
        bool uniPaaS2, v13Or14A, v13Or14B, v1310OrLater;
    } cases[] = {
        { "1310", true, true, true, true },   { "139", true, true, true, false },
        { "13", true, true, true, false },    { "1400", false, true, true, true },
        { "14", false, true, true, true },    { "1481", false, true, true, true },
        { "15", false, false, false, false }, { "12", false, false, false, false },
        { "A1", false, false, false, false }, { "", false, false, false, false },
    };
    for (const auto &c : cases) {
        ResetSourceVersionFlags();
        SetSourceVersionFlags(c.version);
        const TSourceVersionFlags &f = SourceVersionFlags();
        EXPECT_EQ(f.UniPaaS2, c.uniPaaS2) << c.version;
        EXPECT_EQ(f.SourceIsV13Or14A, c.v13Or14A) << c.version;
        EXPECT_EQ(f.SourceIsV13Or14B, c.v13Or14B) << c.version;
        EXPECT_EQ(f.SourceIsV1310OrLater, c.v1310OrLater) << c.version;
    }
}

TEST_F(VersionRules, FlagsAreOnlyEverSet)
{
    SetSourceVersionFlags("1400");
    SetSourceVersionFlags("1309"); // minor below 10 leaves the 13.10 flag as it was
    EXPECT_TRUE(SourceVersionFlags().SourceIsV1310OrLater);
    EXPECT_TRUE(SourceVersionFlags().UniPaaS2);
    SetSourceVersionFlags("12");
    EXPECT_TRUE(SourceVersionFlags().SourceIsV13Or14A);
}

TEST_F(VersionRules, Version14OrLater)
{
    const struct
    {
        const char *version;
        bool expected;
    } cases[] = { { "15", true },    { "1481", true }, { "14", true }, { "13", false },
                  { "1399", false }, { "", false },    { " ", false }, { "AB", false } };
    for (const auto &c : cases)
        EXPECT_EQ(IsSourceVersion14OrLater(c.version), c.expected) << '"' << c.version << '"';
}

TEST_F(VersionRules, DownloadSentenceNamesOnlyTheAddressesGiven)
{
    const struct
    {
        const char *web, *support, *expected;
    } cases[] = {
        { "https://example.test", "help@example.test",
          "Please download the latest version from: https://example.test or contact us at: "
          "help@example.test." },
        { "https://example.test", "",
          "Please download the latest version from: https://example.test." },
        { "", "help@example.test", "Please contact us at: help@example.test." },
        { " ", "", "" },
        { "", "", "" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(DownloadLatestVersionSentence(c.web, c.support), QString(c.expected))
            << c.web << " / " << c.support;
}

TEST_F(VersionRules, RefusalMessageIsShownInAPlainBox)
{
    RecordingMessageService rec;
    ScopedMessageService scope(rec);
    ShowSourceNotCompatibleMessage("Source branch: /home/u/Prg_1.xml");

    QString expected = "Source branch: /home/u/Prg_1.xml\r\n\r\nSource file is not compatible with "
                       "this version of Veltrane. Supported Magic versions:\r\n\r\nMagic xpa 3.1 - "
                       "4.8.1";
    const QString sentence
        = DownloadLatestVersionSentence(ProductWebAddress(), ProductSupportAddress());
    if (!sentence.isEmpty())
        expected += "\r\n\r\n" + sentence;
    ASSERT_EQ(rec.shown.size(), 1);
    EXPECT_EQ(rec.shown[0].kind, MessageKind::Information);
    EXPECT_EQ(rec.shown[0].text, expected);
    EXPECT_EQ(rec.shown[0].buttons, QList<MessageButton> { MessageButton::Ok });
}

TEST_F(VersionRules, RefusalIsTranslated)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile f(dir.filePath("japanese.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Source file is not compatible with this version of Veltrane. Supported Magic "
            "versions:\nNOT COMPATIBLE:\n");
    f.close();
    SoftwareSettings().UILanguage = laJAPANESE;
    LoadTranslationFile(dir.path());

    EXPECT_TRUE(
        SourceNotCompatibleText("F").startsWith("F\r\n\r\nNOT COMPATIBLE:\r\n\r\nMagic xpa 3.1"));
}

// A refusal names the version as the platform's users know it.
TEST_F(VersionRules, ASourceVersionIsNamedAsThePlatformsVersion)
{
    const struct
    {
        const char *version;
        const char *named;
    } cases[] = { { "14100.00", "4.10" }, { "14081.00", "4.8.1" },
                  { "13010.00", "3.1" },  { "13100.00", "3.10" },
                  { "14050", "4.5" },     { "1410.00", "" },
                  { "14x00.00", "" },     { "", "" } };
    for (const auto &c : cases)
        EXPECT_EQ(foundation::MagicVersionOfSource(QLatin1String(c.version)),
                  QLatin1String(c.named))
            << c.version;
}
