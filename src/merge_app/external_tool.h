// The external tool to which the merge program hands input it cannot merge itself, named in the
// settings "ExternalToolCommand" and "ExternalToolParameters" (with "%1" to "%4" for the four
// file arguments).
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace merge_app {

// The tool's arguments: the parameters split as a command line is (blanks separate, double
// quotes group and go), then in the first occurrence of each of "%1" to "%4" (exact case) the
// matching entry of aPaths put in place; later occurrences stay as they are and a missing path
// is an empty text. Only the parameters are searched: a path is put in as it is, never split
// and never searched for placeholders, so "%1 %2 %3 %4" gives exactly four arguments, one path
// each, whatever blanks, quotes or "%n" the paths hold.
QStringList BuildExternalToolArguments(const QString &aParameters, const QStringList &aPaths);

// Starts a program with its arguments, without waiting for it; false when it could not start.
using ToolLauncher = std::function<bool(const QString &aProgram, const QStringList &aArguments)>;

// The launcher used by StartExternalTool: by default a detached process, never a shell. An empty
// one restores the default.
void SetToolLauncher(ToolLauncher aLauncher);

// Starts the command with the arguments as a list, each one argument of the process. False when
// the command is blank or did not start.
bool StartExternalTool(const QString &aCommand, const QStringList &aArguments);

} // namespace merge_app
