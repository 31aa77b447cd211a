// The external tool to which the merge program hands input it cannot merge itself, named in the
// settings "ExternalToolCommand" and "ExternalToolParameters" (with "%1" to "%4" for the four
// file arguments).
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace merge_app {

// The parameters with the first occurrence of each of "%1" to "%4" (exact case) replaced by the
// matching entry of aArguments in double quotes with a blank on each side, the text trimmed
// after each replacement. Later occurrences stay as they are; a missing argument is "".
QString BuildExternalToolParameters(const QString &aParameters, const QStringList &aArguments);

// Starts a program with its arguments, without waiting for it; false when it could not start.
using ToolLauncher = std::function<bool(const QString &aProgram, const QStringList &aArguments)>;

// The launcher used by StartExternalTool: by default a detached process, never a shell. An empty
// one restores the default.
void SetToolLauncher(ToolLauncher aLauncher);

// Starts the command with the parameters split into arguments as a command line is (double
// quotes group, the quotes themselves go). False when the command is blank or did not start.
bool StartExternalTool(const QString &aCommand, const QString &aParameters);

} // namespace merge_app
