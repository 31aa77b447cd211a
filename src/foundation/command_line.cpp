/*
 * Keeps the process's arguments as one record and answers questions about them. ParseCommandLine
 * fills the record and has to run before the queries, which otherwise find no parameters.
 * switchBody decides what counts as a switch, and the tests for switches and file parameters rest
 * on it. GetCmdLineSwitchValue and CommandLineContains compare the raw argument text instead.
 */
#include "foundation/command_line.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace foundation {

namespace {

TCommandLineRec commandLine;

// An argument with a slash counts as a switch only through this list or the glued names below, so
// a new switch needs an entry here to work in its "/" form.
const QStringList knownSwitchNames = {
    QStringLiteral("merge_changes"),
    QStringLiteral("captions"),
    QStringLiteral("source"),
    QStringLiteral("target"),
    QStringLiteral("hide_proj_info"),
    QStringLiteral("no_msg"),
    QStringLiteral("show_cmd"),
    QStringLiteral("savesrc"),
    QStringLiteral("c"),
    QStringLiteral("u"),
    QStringLiteral("file"),
    QStringLiteral("dbg_splash"),
    QStringLiteral("dbg_savesrc_onstart"),
    QStringLiteral("dbg_savesrc"),
    QStringLiteral("dbg_ignore_cmplx"),
    QStringLiteral("dbg_ignore_mref"),
    QStringLiteral("cmp_result"), // the compare program's exit-code switch
};

// Switches whose value may follow the name directly, with no "=" or ":" between.
const QStringList gluedValueSwitchNames = {
    QStringLiteral("captions"),
};

// Tried in this order by GetCmdLineSwitchValue.
const QString valueSwitchChars = QStringLiteral("/\\-");

// Folds a to z only, whatever the locale, and keeps the length; QString::toUpper would turn a
// sharp s into two letters.
QString upperAscii(const QString &s)
{
    QString out = s;
    for (QChar &c : out) {
        if (c.unicode() >= 'a' && c.unicode() <= 'z')
            c = QChar(c.unicode() - 32);
    }
    return out;
}

QString quotedArgument(const QString &aArgument)
{
    // An empty argument is quoted too, so that it stays visible in the joined text.
    const bool needsQuotes = aArgument.isEmpty() || aArgument.contains(QLatin1Char(' '))
        || aArgument.contains(QLatin1Char('\t'));
    if (!needsQuotes)
        return aArgument;
    QString escaped = aArgument;
    escaped.replace(QLatin1String("\""), QLatin1String("\\\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

// The part of a switch argument after its switch character, or a null text when the argument
// is not a switch.
QString switchBody(const QString &aArgument)
{
    // A lone "-" or "/" is no switch. The callers test for null, and from here on a returned body
    // has at least one character.
    if (aArgument.size() < 2)
        return QString();
    // A dash makes any argument a switch, known or not. A slash may also begin a path, so
    // "/home/a.txt" has to fail the name checks below while "/source=x" passes with the name
    // "source".
    if (aArgument.front() == QLatin1Char('-'))
        return aArgument.mid(1);
    if (aArgument.front() != QLatin1Char('/'))
        return QString();
    const QString body = aArgument.mid(1);
    qsizetype end = body.size();
    for (qsizetype i = 0; i < body.size(); ++i) {
        if (body.at(i) == QLatin1Char('=') || body.at(i) == QLatin1Char(':')) {
            end = i;
            break;
        }
    }
    if (IsKnownSwitchName(body.left(end)))
        return body;
    // Covers forms such as "/captionsABC", whose whole body is not a known name.
    for (const QString &name : gluedValueSwitchNames) {
        if (body.size() > name.size() && body.startsWith(name, Qt::CaseInsensitive))
            return body;
    }
    return QString();
}

} // namespace

TCommandLineRec &CommandLine()
{
    return commandLine;
}

void ResetCommandLine()
{
    commandLine = TCommandLineRec();
}

void ParseCommandLine(const QStringList &aArguments)
{
    TCommandLineRec rec;
    QStringList quoted;
    // Quoting serves the joined text only; Parameters below receives the arguments as given.
    quoted.reserve(aArguments.size());
    for (const QString &a : aArguments)
        quoted.append(quotedArgument(a));
    rec.CommandLine = quoted.join(QLatin1Char(' '));

    // Qt knows the program's path only once the application object exists; before that, argument 0
    // is resolved against the current directory.
    if (QCoreApplication::instance())
        rec.ExecutionPathAndFileName = QCoreApplication::applicationFilePath();
    else if (!aArguments.isEmpty())
        rec.ExecutionPathAndFileName = QFileInfo(aArguments.first()).absoluteFilePath();

    // Argument 0 is the program itself, so Parameters[0] holds argument 1.
    for (qsizetype i = 1; i < aArguments.size(); ++i)
        rec.Parameters.append({ 0, aArguments.at(i) });
    rec.NoOfParameters = qint32(rec.Parameters.size());
    // Replaced as a whole, so nothing of an earlier parse remains.
    commandLine = rec;
}

QString GetCommandLineParameter(int aIndex)
{
    // Indexes count from 1, as the arguments do; 0 or one past the last gives a null text.
    if (aIndex < 1 || aIndex > commandLine.Parameters.size())
        return QString();
    return commandLine.Parameters.at(aIndex - 1).ParamStr;
}

QString GetCommandLineFileParameter(int aIndex)
{
    // The index counts switches as well: for "-c a.txt", 1 gives a null text and 2 gives "a.txt".
    const QString argument = GetCommandLineParameter(aIndex);
    return IsCommandLineSwitch(argument) ? QString() : argument;
}

bool CommandLineContains(const QString &aText)
{
    // The text may stand anywhere in an argument, also inside a file name.
    const QString needle = upperAscii(aText);
    for (const TCMDParameter &p : commandLine.Parameters) {
        if (upperAscii(p.ParamStr).contains(needle))
            return true;
    }
    return false;
}

const QStringList &KnownSwitchNames()
{
    return knownSwitchNames;
}

bool IsKnownSwitchName(const QString &aName)
{
    return KnownSwitchNames().contains(aName, Qt::CaseInsensitive);
}

bool IsCommandLineSwitch(const QString &aArgument)
{
    return !switchBody(aArgument).isNull();
}

bool CommandLineHasSwitch(const QString &aName)
{
    for (const TCMDParameter &p : commandLine.Parameters) {
        const QString body = switchBody(p.ParamStr);
        // The whole body must match: "-c" has the switch "c", but "-source=x" does not have
        // "source".
        if (!body.isNull() && body.compare(aName, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void GetCmdLineSwitchValue(const QString &aName, bool aIgnoreCase, QString &aValue)
{
    // The name may be passed with or without its switch character.
    QString name = aName;
    if (!name.isEmpty() && valueSwitchChars.contains(name.front()))
        name.remove(0, 1);
    const Qt::CaseSensitivity cs = aIgnoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // The switch character is the outer loop, so its order outranks the arguments' order:
    // "-source=a /source=b" gives "b". Without a match aValue is not touched, and a default set by
    // the caller survives.
    for (const QChar c : valueSwitchChars) {
        const QString key = c + name + QLatin1Char('=');
        for (const TCMDParameter &p : commandLine.Parameters) {
            if (p.ParamStr.startsWith(key, cs)) {
                aValue = p.ParamStr.mid(key.size()).trimmed();
                return;
            }
        }
    }
}

QString FormatCommandLineForMemo(const QString &aCommandLine)
{
    QString out;
    out.reserve(aCommandLine.size());
    bool inQuotes = false;
    // Blanks between arguments become line breaks, while those inside quotes stay, which keeps a
    // quoted path on one line.
    for (const QChar c : aCommandLine) {
        if (c == QLatin1Char('"')) {
            inQuotes = !inQuotes;
            out += c;
        } else if (c == QLatin1Char(' ') && !inQuotes) {
            out += QLatin1Char('\n');
        } else {
            out += c;
        }
    }
    // Two blanks in a row left an empty line, which is closed up here.
    out.replace(QLatin1String("\n\n"), QLatin1String("\n"));
    return out;
}

} // namespace foundation
