// The program's command line, recorded once at start-up; the file arguments are later taken
// from it by position, and the switches read from it.
//
// Arguments are stored as given: "/" is never rewritten, so paths keep their separators. A
// switch is an argument that starts with "-" and goes on, or with "/" when the rest names a
// known switch (up to a "=" or ":" that starts its value), so that absolute paths are never
// switches.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace foundation {

struct TCMDParameter
{
    qint32 ParamID = 0;
    QString ParamStr; // one argument
};

struct TCMDSwitch
{
    qint32 SwitchID = 0;
    QString SwitchStr;
};

struct TCommandLineRec
{
    QString CommandLine; // the arguments joined, quoted where they hold blanks
    QString ExecutionPathAndFileName; // full path of the running program
    qint32 NoOfParameters = 0; // arguments after the program path
    QList<TCMDParameter> Parameters; // in order
    qint32 NoOfSwitches = 0; // switches are read from Parameters; this list stays empty
    QList<TCMDSwitch> Switches;
};

// The one command line record of the running program; emptied by ResetCommandLine.
TCommandLineRec &CommandLine();
void ResetCommandLine();

// Fills the record from the process arguments, argument 0 being the program.
void ParseCommandLine(const QStringList &aArguments);

// The argument at 1-based position aIndex; empty when there is none.
QString GetCommandLineParameter(int aIndex);

// The file argument at 1-based position aIndex: the argument there, or an empty text when there
// is none or it is a switch. An argument read as a switch is never also taken as a file, so a
// switch written where a file name was expected leaves that file not given.
QString GetCommandLineFileParameter(int aIndex);

// True when some argument contains aText; only the letters a to z are compared without case.
bool CommandLineContains(const QString &aText);

// The switches both programs know, lower case.
const QStringList &KnownSwitchNames();
bool IsKnownSwitchName(const QString &aName);

// True when aArgument is a switch by the rule above.
bool IsCommandLineSwitch(const QString &aArgument);

// True when some argument is a switch character ("-" or "/") followed by exactly aName, in
// any letter case.
bool CommandLineHasSwitch(const QString &aName);

// The value of a switch written as a switch character, the name, "=" and the value. The
// switch characters "/", "\" and "-" are tried in this order and, for each, the arguments from
// the first; the first argument that starts with the character, aName and "=" gives the rest
// of the argument, trimmed. A leading switch character of aName is dropped first. Without a
// match aValue keeps what it held.
void GetCmdLineSwitchValue(const QString &aName, bool aIgnoreCase, QString &aValue);

// The command line for the command-line details window: a blank outside double quotes starts a
// new line, quotes are kept, and each pair of line breaks then becomes one.
QString FormatCommandLineForMemo(const QString &aCommandLine);

} // namespace foundation
