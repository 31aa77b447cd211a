/*
 * Reads the start-up switches and serves a few lookups that depend on the program's state.
 * ReadMergeSwitches stores the raw captions text through captionsValue; ParseCaptions later takes
 * such a text apart, using dequoted for a quoted one. The switches and the product kind live in
 * the shared AppCtrl() object.
 */
#include "foundation/merge_shell_utils.h"

#include "foundation/app_control.h"
#include "foundation/command_line.h"
#include "foundation/text_helpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace foundation {

namespace {

const QString captionsName = QStringLiteral("captions");

// The text inside a leading double quote up to its matching closing quote, a doubled quote
// read as one; without a closing quote, the rest of the text.
QString dequoted(const QString &aText)
{
    QString out;
    for (qsizetype i = 1; i < aText.size(); ++i) {
        const QChar c = aText.at(i);
        if (c == QLatin1Char('"')) {
            if (i + 1 < aText.size() && aText.at(i + 1) == QLatin1Char('"')) {
                out += c;
                ++i;
                continue;
            }
            break;
        }
        out += c;
    }
    return out;
}

// The value of the captions switch in the arguments, or a null text when none gives one.
QString captionsValue(const QList<TCMDParameter> &aParameters)
{
    for (qsizetype i = 0; i < aParameters.size(); ++i) {
        const QString &arg = aParameters.at(i).ParamStr;
        if (!IsCommandLineSwitch(arg))
            continue;
        const QString body = arg.mid(1);
        // Only the beginning is compared, so the value may follow directly: "-captions:Old,New"
        // and "-captionsOld,New" both give "Old,New".
        if (!body.startsWith(captionsName, Qt::CaseInsensitive))
            continue;
        QString value = body.mid(captionsName.size());
        if (value.startsWith(QLatin1Char(':')))
            value.remove(0, 1);
        if (!value.isEmpty())
            return value;
        // "-captions" alone takes the next argument, but never another switch.
        if (i + 1 < aParameters.size() && !IsCommandLineSwitch(aParameters.at(i + 1).ParamStr))
            return aParameters.at(i + 1).ParamStr;
    }
    // Reached also when a captions switch was present but had no value; the loop goes on to later
    // arguments in that case.
    return QString();
}

} // namespace

void ReadMergeSwitches()
{
    TSwitches &switches = AppCtrl().CLI.Switches;
    if (CommandLineHasSwitch(QStringLiteral("merge_changes")))
        switches.MergeChangesWithoutUI = true;
    const QString value = captionsValue(CommandLine().Parameters);
    if (!value.isEmpty())
        switches.Captions = value;
}

void ParseCaptions(const QString &aCaptions, QString &aLeftCaption, QString &aRightCaption,
                   QString &aBaseCaption, QString &aMergedCaption)
{
    if (aCaptions.isEmpty())
        return;
    // The "=" has to go first, or a quote behind it would not be seen as leading. The value
    // ="Old,New" becomes Old,New: left is "Old", right is "New", and base and merged keep their
    // texts.
    QString text = aCaptions;
    if (text.startsWith(QLatin1Char('=')))
        text.remove(0, 1);
    if (text.startsWith(QLatin1Char('"')))
        text = dequoted(text);
    const QStringList parts = SplitDelimitedText(text, QLatin1Char(','));
    QString *targets[] = { &aLeftCaption, &aRightCaption, &aBaseCaption, &aMergedCaption };
    for (qsizetype i = 0; i < parts.size() && i < 4; ++i)
        *targets[i] = parts.at(i);
}

QString GetProductKindName()
{
    switch (AppCtrl().ProductKind) {
    case 1:
        return QStringLiteral("Compare");
    case 2:
        return QStringLiteral("Merge");
    default:
        return QString();
    }
}

bool ChDirToExeFolder()
{
    // applicationFilePath needs an application object; before one exists, the path from the
    // command line serves. A relative path is resolved against the current folder, so that folder
    // must not have changed since the start.
    const QString program = QCoreApplication::instance() ? QCoreApplication::applicationFilePath()
                                                         : CommandLine().ExecutionPathAndFileName;
    if (program.isEmpty())
        return false;
    return QDir::setCurrent(QFileInfo(program).absolutePath());
}

} // namespace foundation
