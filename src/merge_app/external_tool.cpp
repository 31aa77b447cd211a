#include "merge_app/external_tool.h"

#include <QProcess>

namespace merge_app {

namespace {

ToolLauncher toolLauncher;

bool startDetached(const QString &aProgram, const QStringList &aArguments)
{
    return QProcess::startDetached(aProgram, aArguments);
}

} // namespace

QString BuildExternalToolParameters(const QString &aParameters, const QStringList &aArguments)
{
    QString result = aParameters.trimmed();
    for (int n = 1; n <= 4; ++n) {
        const QString placeholder = QLatin1Char('%') + QString::number(n);
        const qsizetype at = result.indexOf(placeholder);
        if (at < 0)
            continue;
        const QString quoted
            = QStringLiteral(" \"") + aArguments.value(n - 1) + QStringLiteral("\" ");
        result.replace(at, placeholder.size(), quoted);
        result = result.trimmed();
    }
    return result;
}

void SetToolLauncher(ToolLauncher aLauncher)
{
    toolLauncher = std::move(aLauncher);
}

bool StartExternalTool(const QString &aCommand, const QString &aParameters)
{
    const QString command = aCommand.trimmed();
    if (command.isEmpty())
        return false;
    const QStringList arguments = QProcess::splitCommand(aParameters);
    return toolLauncher ? toolLauncher(command, arguments) : startDetached(command, arguments);
}

} // namespace merge_app
