/*
 * Provides the shared start-up checks and texts: it tests for the settings, loads the translation
 * and composes refusals that name files. Results go to the message service or standard error, or
 * back to the caller as text. The state it reads and sets lives in the shared command-line,
 * settings and interface objects, so those must be filled before these steps run.
 */
#include "foundation/startup_steps.h"

#include "foundation/command_line.h"
#include "foundation/file_utils.h"
#include "foundation/messages.h"
#include "foundation/registry.h"
#include "foundation/translation.h"

#include <QFileInfo>

namespace foundation {

namespace {

const QString crlf = QStringLiteral("\r\n");

// Empty while the command-line record holds no program path.
QString programFolder()
{
    const QString program = CommandLine().ExecutionPathAndFileName;
    return program.isEmpty() ? QString() : QFileInfo(program).absolutePath();
}

} // namespace

bool InstallationPresent(const QString &aTitle, bool aTSVersion, bool aConsoleOnly)
{
    if (ProgramRegistryKeyExists(aTSVersion))
        return true;
    const QString version = GetOwnFileVersion(false);
    Message m;
    m.kind = MessageKind::Information;
    m.caption = version.isEmpty() ? aTitle : aTitle + QLatin1Char(' ') + version;
    m.text = TranslatePhrase(QStringLiteral("Installation files are missing. Please reinstall."));
    // Where the program looked, so that the user knows which file the installation writes.
    const QStringList places = ProgramRegistryKeyPlaces(aTSVersion);
    // Without any known place the message stays at its first sentence.
    if (!places.isEmpty())
        m.text += QStringLiteral("\nNo settings file was found at: ")
            + places.join(QStringLiteral(", "));
    m.buttons = { MessageButton::Close };
    if (aConsoleOnly)
        messageService().writeConsoleError(m.text);
    else
        messageService().show(m);
    return false;
}

void LoadProgramTranslation()
{
    TSoftwareSettings &s = SoftwareSettings();
    s.UILanguageExtension = QStringLiteral(".txt");
    // The language must already be chosen when this runs, as the character set is derived from it
    // only here.
    UserInterface().FontCharset = s.UILanguage == laJAPANESE ? kShiftJisCharset : kDefaultCharset;
    LoadTranslationFile(programFolder());
}

QString ListedPathsText(const QString &aHeading, const QStringList &aPaths, const QString &aClosing)
{
    // This line end and the one before each path together leave a blank line under the heading.
    // Only the heading and the placeholder are translated here; the closing text is used as
    // passed.
    QString text = TranslatePhrase(aHeading) + crlf;
    for (const QString &p : aPaths)
        text += crlf + (p.isEmpty() ? TranslatePhrase(QStringLiteral("(no file name given)")) : p);
    return text + crlf + crlf + aClosing;
}

} // namespace foundation
