/*
 * Turns version texts into decisions about how a source is laid out. While files are read,
 * ApplySourceVersionOfNode takes the text from a node and SetSourceVersionFlags switches on flags
 * in the shared readers state; nothing here switches one off, so they add up over the files read
 * until that state is reset. RecordSideReferenceForms copies what the flags mean for one side,
 * which keeps the answer for that side when later reading changes them. The per-program questions
 * read values stored with the program instead, and the remaining functions judge or report a
 * version without touching the flags.
 */
#include "compare_app/readers/source_versions.h"
#include "compare_app/readers/readers_state.h"

#include "compare/source_kind.h"
#include "compare_app/model/project_store.h"
#include "foundation/messages.h"
#include "foundation/product_info.h"
#include "foundation/translation.h"
#include "foundation/version_rules.h"
#include "model/reading_conventions.h"

#include <algorithm>

namespace compare_app::readers {

namespace {

const QString lineBreak = QStringLiteral("\r\n");

// The versions whose layout the flags tell apart: 13.10 introduced unique ISNs, 13.20 the
// layout of version 3.2, 13.21 the folders outside the programs outline.
constexpr int kUniqueISNMinor = 10;
constexpr int kXPA32Minor = 20;
constexpr int kFoldersMinor = 21;
// 14.81 (4.8.1) is the newest version whose sources the program was checked against.
constexpr int kNewestSupportedMinor = 81;

// Compares exactly two characters of the untrimmed text, so a leading blank prevents a match.
bool majorTextIs(const QString &aVersion, const char *aMajor)
{
    return aVersion.left(2) == QLatin1String(aMajor);
}

// Ordinal comparison of the first two characters with "14": "15" and "2x" are at or above.
bool majorTextAtOrAbove14(const QString &aVersion)
{
    return QStringView(aVersion).left(2).compare(QLatin1String("14")) >= 0;
}

const ::model::TComp_Data *slot(int aSide)
{
    return compare_app::model::compareStore().CompData.find(aSide);
}

// Gives null for an unknown slot, for row 0 and for numbers past the end, so callers need only one
// check. The pointer leads into the store's own list and must not be kept across a change to that
// list.
const records::TProgram *programOf(int aSide, int aProgram)
{
    const ::model::TComp_Data *side = slot(aSide);
    if (side == nullptr || aProgram <= 0 || std::size_t(aProgram) >= side->Programs.size())
        return nullptr;
    return &side->Programs[std::size_t(aProgram)];
}

} // namespace

QString GetSupportedVersionsText()
{
    return QStringLiteral("Magic xpa 2.x - 4.8.1") + lineBreak + QStringLiteral("uniPaaS 1.x/2.x");
}

bool IsSourceVersionSupported(const QString &aVersion)
{
    // A source that states no version is let through, not refused.
    if (aVersion.trimmed().isEmpty())
        return true;
    // The old 9.x exports carry no two-digit major version.
    if (aVersion.startsWith(QLatin1Char('9')))
        return true;
    const int major = foundation::SourceMajorVersion(aVersion);
    if (major >= 10 && major <= 13)
        return true;
    // Only major 14 has an upper minor limit: 14.81 passes, 14.82 does not, and neither does any
    // 15.
    return major == 14 && foundation::SourceMinorVersion(aVersion) <= kNewestSupportedMinor;
}

bool IsSourceVersion14OrLater(const QString &aVersion)
{
    if (aVersion.trimmed().isEmpty())
        return false;
    return foundation::SourceMajorVersion(aVersion) >= 14;
}

void RecordSideReferenceForms(int aSide)
{
    if (aSide < 0 || aSide > 1)
        return;
    // Reads the flags as they stand now, so it has to run before another source switches more of
    // them on. After 13.10 sources alone, helps and events are by number and rights are not; with
    // no flag set, all three are by number.
    const TCompareVersionFlags &f = readersState().versions.flags;
    TSideReferenceForms &forms = readersState().versions.SideReferenceForms[aSide];
    forms.HelpsByNumber = !f.IsSource1320OrLater;
    forms.RightsByNumber = !f.IsSource1310OrLater;
    forms.EventsByNumber = !f.IsSource1320OrLater;
}

TSideReferenceForms SideReferenceFormsOf(int aSide)
{
    if (aSide < 0 || aSide > 1)
        return {};
    return readersState().versions.SideReferenceForms[aSide];
}

bool FoldersByNumber()
{
    return readersState().versions.flags.IsSource1321OrLater;
}

void SetSourceVersionFlags(const QString &aVersion)
{
    // Majors 10 and 11 and an empty text match no branch and change nothing. 13.21 switches on
    // everything except IsSource1310, which stands for minor 10 alone.
    TCompareVersionFlags &f = readersState().versions.flags;
    if (majorTextIs(aVersion, "12")) {
        f.UniPaaS2 = true;
    } else if (majorTextIs(aVersion, "13")) {
        f.UniPaaS2 = true;
        const int minor = foundation::SourceMinorVersion(aVersion);
        if (minor == kUniqueISNMinor) {
            f.IsSource1310 = true;
            f.IsSource1310OrLater = true;
            f.SavedIsSource1310OrLater = true;
        }
        // Not exclusive with the test below: minor 21 passes both, minor 20 only this one.
        if (minor >= kXPA32Minor) {
            f.IsSource1320OrLater = true;
            f.IsSource1310OrLater = true;
            f.SavedIsSource1310OrLater = true;
        }
        if (minor >= kFoldersMinor)
            f.IsSource1321OrLater = true;
    } else if (majorTextAtOrAbove14(aVersion)) {
        // From 14 on the minor no longer matters, so it is not parsed. IsSource1310 is left as it
        // was, which is why a test for "13.10 or later" must not rely on that flag.
        f.UniPaaS2 = true;
        f.IsSource1320OrLater = true;
        f.IsSource1321OrLater = true;
        f.IsSource1310OrLater = true;
        f.SavedIsSource1310OrLater = true;
    }
}

QString ReadSourceVersionText(const pugi::xml_node &aNode)
{
    QString version;
    ::model::ReadSourceVersionText(aNode, version, ::model::VersionElements::SourceVersionFirst);
    return version;
}

void ApplySourceVersionOfNode(const pugi::xml_node &aNode)
{
    if (aNode)
        SetSourceVersionFlags(ReadSourceVersionText(aNode));
}

bool SourceVersionHasUniqueISN(const QString &aVersion)
{
    // The text is recorded before any verdict, so blank and old versions are listed too. Inserting
    // at the lower bound keeps the list sorted, which the next binary search depends on, and the
    // equality test keeps duplicates out.
    QStringList &seen = readersState().versions.SeenSourceVersions;
    const auto at = std::lower_bound(seen.begin(), seen.end(), aVersion);
    if (at == seen.end() || *at != aVersion)
        seen.insert(at, aVersion);

    if (aVersion.trimmed().isEmpty())
        return false;
    if (majorTextIs(aVersion, "13"))
        return foundation::SourceMinorVersion(aVersion) >= kUniqueISNMinor;
    return QStringView(aVersion).left(2).compare(QLatin1String("13")) > 0;
}

bool SourceVersionIsXPA32OrHigher(const QString &aVersion)
{
    if (aVersion.trimmed().isEmpty())
        return false;
    // Works on the parsed major number, unlike the text comparison used for unique ISNs. 13.10
    // gives false, 13.20 true, and any 14 true whatever its minor.
    const int major = foundation::SourceMajorVersion(aVersion);
    if (major != 13)
        return major > 13;
    return foundation::SourceMinorVersion(aVersion) >= kXPA32Minor;
}

bool ProgramIsXPA32OrHigherVersion(int aSide, int aProgram)
{
    const records::TProgram *program = programOf(aSide, aProgram);
    return program != nullptr && program->XPA32OrHigherVersion;
}

bool ProgramHasUniqueISN(int aSide, int aProgram)
{
    const records::TProgram *program = programOf(aSide, aProgram);
    return program != nullptr && program->HasUniqueISN;
}

QString GetVersionFromXMLSource(const QString &aFileName)
{
    // These marks are set once and never cleared, so a version element counts from the first
    // Project or Header inside Application onwards, even after a Project element has closed.
    bool inApplication = false;
    bool inProject = false;
    bool inHeader = false;
    QString version;
    QString sourceVersion;
    // The result of the reading is ignored: if the file is missing or breaks off, whatever was
    // collected up to then is the answer.
    compare::ReadXMLElements(
        aFileName, [&](bool aStart, QStringView aName, const QXmlStreamAttributes &aAttributes) {
            // True ends the reading. Only the end of a Header inside Application does so; without
            // one, the reading goes on through the file.
            if (!aStart)
                return inHeader && aName == QLatin1String("Header");
            if (aName == QLatin1String("Application"))
                inApplication = true;
            if (inApplication
                && (aName == QLatin1String("_Project") || aName == QLatin1String("Project")))
                inProject = true;
            if (inApplication && aName == QLatin1String("Header"))
                inHeader = true;
            const bool isVersion = aName == QLatin1String("Version");
            if ((inProject || inHeader) && (isVersion || aName == QLatin1String("SourceVersion"))) {
                inProject = true;
                (isVersion ? version : sourceVersion) = compare::VersionAttributeText(aAttributes);
            }
            return false;
        });
    // Both texts are gathered separately because the elements may come in either order;
    // SourceVersion wins wherever it stood.
    return sourceVersion.isEmpty() ? version : sourceVersion;
}

QString IncompatibleVersionText(const QString &aFileName)
{
    const QString paragraph = lineBreak + lineBreak;
    QString text = aFileName + paragraph
        + foundation::TranslatePhrase(QStringLiteral(
            "Project is not compatible with current version of Corbisant. See the "
            "list below of supported versions:"))
        + paragraph + GetSupportedVersionsText();
    const QString sentence = foundation::DownloadLatestVersionSentence(
        foundation::ProductWebAddress(), foundation::ProductSupportAddress());
    // When there is no download sentence, the text ends with the supported versions and no
    // trailing blank lines.
    if (!sentence.isEmpty())
        text += paragraph + foundation::TranslatePhrase(sentence);
    return text;
}

void ShowIncompatibleVersionWarning(const QString &aFileName)
{
    foundation::Message message;
    message.kind = foundation::MessageKind::Error;
    message.caption = foundation::TranslatePhrase(QStringLiteral("Warning"));
    message.text = IncompatibleVersionText(aFileName);
    message.buttons = { foundation::MessageButton::Ok };
    message.buttonCaptions = { foundation::TranslatePhrase(QStringLiteral("OK")) };
    foundation::messageService().show(message);
}

} // namespace compare_app::readers
