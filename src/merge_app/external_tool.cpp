/*
 * Builds the argument list for an external tool and starts the tool. The parameter text is split
 * first and the paths are put in afterwards, so a path cannot change how many arguments there are.
 * Starting goes through a replaceable launcher, with a detached process as the default.
 */
#include "merge_app/external_tool.h"

#include <QProcess>

#include <array>

namespace merge_app {

namespace {

ToolLauncher toolLauncher;

bool startDetached(const QString &aProgram, const QStringList &aArguments)
{
    return QProcess::startDetached(aProgram, aArguments);
}

// Where a placeholder is put in: the argument and the position in it.
struct PlaceholderAt
{
    // -1 matches no argument index, so a placeholder that does not occur is skipped when the text
    // is put together.
    qsizetype argument = -1;
    qsizetype position = -1;
};

} // namespace

QStringList BuildExternalToolArguments(const QString &aParameters, const QStringList &aPaths)
{
    const QStringList parts = QProcess::splitCommand(aParameters.trimmed());
    constexpr int placeholderCount = 4;

    // Every place is found in the parameters before anything is put in, so that nothing put in
    // is ever searched.
    std::array<PlaceholderAt, placeholderCount> places;
    // For "/l:%1 %2" the parts are "/l:%1" and "%2", which gives places {0, 3} and {1, 0}. The
    // break keeps the first occurrence.
    for (int n = 1; n <= placeholderCount; ++n) {
        const QString placeholder = QLatin1Char('%') + QString::number(n);
        for (qsizetype i = 0; i < parts.size(); ++i) {
            const qsizetype at = parts.at(i).indexOf(placeholder);
            if (at >= 0) {
                places[n - 1] = { i, at };
                break;
            }
        }
    }

    QStringList arguments;
    arguments.reserve(parts.size());
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        QString argument;
        qsizetype from = 0;
        for (qsizetype at = 0; at < part.size(); ++at) {
            for (int n = 0; n < placeholderCount; ++n) {
                if (places[n].argument == i && places[n].position == at) {
                    // Adds the text since the last placeholder and then the path; value() gives an
                    // empty text when aPaths is too short.
                    argument += part.mid(from, at - from) + aPaths.value(n);
                    from = at + 2; // "%" and one digit
                    break;
                }
            }
        }
        argument += part.mid(from);
        // Appended even when empty, so a missing path does not shift the arguments after it.
        arguments.append(argument);
    }
    return arguments;
}

void SetToolLauncher(ToolLauncher aLauncher)
{
    toolLauncher = std::move(aLauncher);
}

bool StartExternalTool(const QString &aCommand, const QStringList &aArguments)
{
    // Only trimmed, not split: a command with blanks inside stays one program name.
    const QString command = aCommand.trimmed();
    if (command.isEmpty())
        return false;
    return toolLauncher ? toolLauncher(command, aArguments) : startDetached(command, aArguments);
}

} // namespace merge_app
