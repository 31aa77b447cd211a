#include "compare_app/app/compared_files_report.h"

#include "compare_app/app/startup.h"
#include "foundation/command_line.h"
#include "foundation/file_utils.h"
#include "foundation/input_archive.h"
#include "foundation/merge_shell_utils.h"
#include "foundation/translation.h"
#include "text/value_texts.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace compare_app::app {

namespace {

const QString kReportLineBreak = QStringLiteral("\r\n");

ComparedFilesCopyState g_comparedFilesCopy;

QString withTrailingSlash(const QString &aFolder)
{
    return aFolder.endsWith(QLatin1Char('/')) || aFolder.endsWith(QDir::separator())
        ? aFolder
        : aFolder + QLatin1Char('/');
}

QStringList underlinedHeading(const QString &aHeading)
{
    const QString heading = foundation::TranslatePhrase(aHeading);
    return { heading, QString(heading.size(), QLatin1Char('-')) };
}

// Replaces an earlier copy without asking.
bool copyOver(const QString &aSource, const QString &aTarget)
{
    if (QFileInfo::exists(aTarget))
        QFile::remove(aTarget);
    return QFile::copy(aSource, aTarget);
}

} // namespace

ComparedFilesCopyState &comparedFilesCopy()
{
    return g_comparedFilesCopy;
}

bool SaveComparedFilesAsZip(const QString &aArchive, QString *aError)
{
    const StartupState &start = startupState();
    const QStringList files { start.LeftFileName, start.RightFileName };
    for (const QString &file : files) {
        if (file.isEmpty() || !QFileInfo(file).isFile()) {
            if (aError) {
                *aError = file.isEmpty()
                    ? foundation::TranslatePhrase(QStringLiteral("No files were compared."))
                    : file;
            }
            return false;
        }
    }
    const QStringList entries { QFileInfo(files[0]).fileName(), QFileInfo(files[1]).fileName() };
    return foundation::ZipFilesAs(aArchive, files, entries, QString(), QString(), aError);
}

QString BuildCmdDetailsText()
{
    const ComparedFilesCopyState &copy = g_comparedFilesCopy;
    QStringList lines = underlinedHeading(QStringLiteral("Original cmd parameters"));
    lines.append(foundation::CommandLine().CommandLine);
    lines.append(QString());
    lines += underlinedHeading(QStringLiteral("Custom cmd"));
    QStringList custom;
    for (const QString &part :
         { foundation::CommandLine().ExecutionPathAndFileName, copy.LeftCopy, copy.RightCopy })
        custom.append(text::QuoteText(part));
    lines.append(custom.join(QLatin1Char(' ')));
    lines.append(QString());
    lines += underlinedHeading(QStringLiteral("Compare tool details"));
    lines.append(QStringLiteral("Version= ") + foundation::GetOwnFileVersion(false));
    return lines.join(kReportLineBreak);
}

bool SaveRunDetailsToFile(const QString &aFileName)
{
    QFile file(aFileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray bytes = (BuildCmdDetailsText() + kReportLineBreak).toUtf8();
    return file.write(bytes) == bytes.size() && file.flush();
}

bool CopyComparedFilesToFolder(const QString &aFolder, const QString &aSubfolder,
                               QString &aCopyFolder, QString *aError)
{
    QString target = aFolder.trimmed();
    if (target.isEmpty()) {
        target = withTrailingSlash(foundation::GetDocumentsFolder())
            + foundation::GetProductKindName() + QLatin1Char('/')
            + QDateTime::currentDateTime().toString(QStringLiteral("ddMM_hhmmss"));
    }
    if (!aSubfolder.trimmed().isEmpty())
        target = withTrailingSlash(target) + aSubfolder.trimmed();
    target = withTrailingSlash(target);
    aCopyFolder = target;

    const StartupState &start = startupState();
    ComparedFilesCopyState &copy = g_comparedFilesCopy;
    copy.TargetFolder = target;
    copy.LeftCopy = target + QStringLiteral("server_") + QFileInfo(start.LeftFileName).fileName();
    copy.RightCopy = target + QStringLiteral("local_") + QFileInfo(start.RightFileName).fileName();

    QStringList failures;
    if (!QDir().mkpath(target)) {
        failures.append(target);
    } else {
        const QString pairs[2][2]
            = { { start.LeftFileName, copy.LeftCopy }, { start.RightFileName, copy.RightCopy } };
        for (const auto &pair : pairs) {
            if (pair[0].isEmpty() || !copyOver(pair[0], pair[1]))
                failures.append(pair[0].isEmpty() ? pair[1] : pair[0]);
        }
        const QString details = target + QStringLiteral("cmd.txt");
        if (!SaveRunDetailsToFile(details))
            failures.append(details);
    }
    if (aError)
        *aError = failures.join(kReportLineBreak);
    return failures.isEmpty();
}

} // namespace compare_app::app
