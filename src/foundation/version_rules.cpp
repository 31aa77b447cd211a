/*
 * Reads the version text of a source file, decides whether it is supported, records its version as
 * flags shared by the whole program, and words the refusal. The support check and the flags both
 * rest on the two digit readers, while the version shown to users is worked out separately from
 * the whole number. Checking and setting flags are independent calls, and flags set for one source
 * stay until they are reset.
 */
#include "foundation/version_rules.h"

#include "foundation/messages.h"
#include "foundation/product_info.h"
#include "foundation/translation.h"

namespace foundation {

namespace {

TSourceVersionFlags versionFlags;

const QString lineBreak = QStringLiteral("\r\n");

// Source versions: two digits of major version, then the minor version. The oldest supported
// is 13.10, the newest 14.81; 13 is the first of the two majors read alike.
constexpr int kOlderMajor = 13;
constexpr int kNewerMajor = 14;
constexpr int kOldestSupportedMinor = 10;
constexpr int kNewestSupportedMinor = 81;

// One character other than 0 to 9 makes the whole part 0, so "1a" gives 0 and not 1. The callers
// here pass at most three characters, which keeps the sum far below the int limit.
int decimalOrZero(const QString &aText)
{
    if (aText.isEmpty())
        return 0;
    int value = 0;
    for (const QChar c : aText) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

} // namespace

TSourceVersionFlags &SourceVersionFlags()
{
    return versionFlags;
}

void ResetSourceVersionFlags()
{
    // Assigns over the same object, so references handed out earlier stay valid and see the
    // cleared flags.
    versionFlags = TSourceVersionFlags();
}

int SourceMajorVersion(const QString &aVersion)
{
    return decimalOrZero(aVersion.left(2));
}

int SourceMinorVersion(const QString &aVersion)
{
    // "14081.00" yields "081", so 81; a dot right after the major, as in "14.81", yields ".81" and
    // therefore 0.
    return decimalOrZero(aVersion.mid(2, 3));
}

QString GetSupportedMagicVersions()
{
    return QStringLiteral("Magic xpa 3.1 - 4.8.1");
}

QString MagicVersionOfSource(const QString &aVersion)
{
    const QString digits = aVersion.trimmed().section(QLatin1Char('.'), 0, 0);
    bool ok = false;
    const int number = digits.toInt(&ok);
    // The length test alone would let "01234" and "-1234" through; the lower bound rejects both.
    if (!ok || digits.size() != 5 || number < 10000)
        return QString();
    // For 14081 this gives 14 - 10 = 4, then 81 / 10 = 8 and 81 % 10 = 1, so "4.8.1". A patch of 0
    // is left off: 13100 gives "3.10".
    const int major = number / 1000 - 10;
    const int minor = number % 1000 / 10;
    const int patch = number % 10;
    QString text = QString::number(major) + QLatin1Char('.') + QString::number(minor);
    if (patch != 0)
        text += QLatin1Char('.') + QString::number(patch);
    return text;
}

bool IsSourceVersionSupported(const QString &aVersion)
{
    if (aVersion.trimmed().isEmpty())
        return false;
    const int major = SourceMajorVersion(aVersion);
    const int minor = SourceMinorVersion(aVersion);
    // Each major has one bound only: 13 has no upper limit on its minor and 14 no lower one, so
    // minor 100 passes with 13 but not with 14.
    return (major == kOlderMajor && minor >= kOldestSupportedMinor)
        || (major == kNewerMajor && minor <= kNewestSupportedMinor);
}

void SetSourceVersionFlags(const QString &aVersion)
{
    const QString major = aVersion.left(2);
    if (major == QString::number(kOlderMajor)) {
        versionFlags.UniPaaS2 = true;
        versionFlags.SourceIsV13Or14A = true;
        versionFlags.SourceIsV13Or14B = true;
        if (SourceMinorVersion(aVersion) >= kOldestSupportedMinor)
            versionFlags.SourceIsV1310OrLater = true;
    } else if (major == QString::number(kNewerMajor)) {
        versionFlags.SourceIsV13Or14A = true;
        versionFlags.SourceIsV13Or14B = true;
        versionFlags.SourceIsV1310OrLater = true;
    }
}

bool IsSourceVersion14OrLater(const QString &aVersion)
{
    if (aVersion.trimmed().isEmpty())
        return false;
    return SourceMajorVersion(aVersion) > kOlderMajor;
}

QString DownloadLatestVersionSentence(const QString &aWebAddress, const QString &aSupportAddress)
{
    const QString web = aWebAddress.trimmed();
    const QString support = aSupportAddress.trimmed();
    // Addresses are trimmed first, so one made of blanks counts as missing.
    if (!web.isEmpty() && !support.isEmpty())
        return QStringLiteral("Please download the latest version from: ") + web
            + QStringLiteral(" or contact us at: ") + support + QLatin1Char('.');
    if (!web.isEmpty())
        return QStringLiteral("Please download the latest version from: ") + web + QLatin1Char('.');
    if (!support.isEmpty())
        return QStringLiteral("Please contact us at: ") + support + QLatin1Char('.');
    return QString();
}

QString SourceNotCompatibleText(const QString &aFileText)
{
    const QString paragraph = lineBreak + lineBreak;
    QString text = aFileText + paragraph
        + TranslatePhrase(QStringLiteral(
            "Source file is not compatible with this version of Veltrane. Supported Magic "
            "versions:"))
        + paragraph + GetSupportedMagicVersions();
    const QString sentence
        = DownloadLatestVersionSentence(ProductWebAddress(), ProductSupportAddress());
    if (!sentence.isEmpty())
        text += paragraph + TranslatePhrase(sentence);
    return text;
}

void ShowSourceNotCompatibleMessage(const QString &aFileText)
{
    messageService().inform(SourceNotCompatibleText(aFileText));
}

} // namespace foundation
