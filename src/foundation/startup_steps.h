// Steps that both programs' start-ups take alike, each program giving its own title, closing
// line and switches.
#pragma once

#include <QString>
#include <QStringList>

namespace foundation {

// Whether the program's settings are installed (ProgramRegistryKeyExists). Without them the
// program cannot run: the user is told so and where the settings were looked for, in a box
// captioned aTitle and the program's version, or only on the standard error when
// aConsoleOnly; false then.
bool InstallationPresent(const QString &aTitle, bool aTSVersion, bool aConsoleOnly);

// Loads the interface translation from the program's folder; the interface font's character
// set follows the language.
void LoadProgramTranslation();

// A refusal that names files: the translated heading, one file a line (an empty name said as
// such), then aClosing after a blank line.
QString ListedPathsText(const QString &aHeading, const QStringList &aPaths,
                        const QString &aClosing);

} // namespace foundation
