/*
 * Gathers what was compared, either two loaded projects or two single files, and packs it into a
 * zip archive or copies it to a folder together with a cmd.txt about the run. ComparedProjects
 * decides between the cases: an empty first entry sends both outputs to the file pair in the
 * startup state. For projects, ProjectReportFiles supplies the source paths and matching target
 * names to both outputs. The folder copy must fill startupState().CopiedFiles before it writes
 * cmd.txt, because the details text is built from that state.
 */
#include "compare_app/app/compared_files_report.h"

#include "compare_app/app/startup.h"
#include "compare_app/loading/project_loading.h"
#include "compare_app/model/project_store.h"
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

QStringList underlinedHeading(const QString &aHeading)
{
    const QString heading = foundation::TranslatePhrase(aHeading);
    // The underline is measured on the translated heading, so it fits in any language; an
    // untranslated "Custom cmd" gets ten dashes.
    return { heading, QString(heading.size(), QLatin1Char('-')) };
}

// Replaces an earlier copy without asking.
bool copyOver(const QString &aSource, const QString &aTarget)
{
    // QFile::copy does not overwrite, so an existing target has to go first. If it cannot be
    // removed, the copy fails and the result is false.
    if (QFileInfo::exists(aTarget))
        QFile::remove(aTarget);
    return QFile::copy(aSource, aTarget);
}

// The prefixes keep the two sides apart in one target, even when both projects or files have the
// same name.
const QString kLeftPrefix = QStringLiteral("server_");
const QString kRightPrefix = QStringLiteral("local_");

} // namespace

std::array<ComparedProject, 2> ComparedProjects()
{
    std::array<ComparedProject, 2> projects;
    // Two empty entries tell the callers to use the two files of the startup state instead.
    if (startupState().CommandLineDiffMode)
        return projects;
    const compare_app::model::CompareStore &store = compare_app::model::compareStore();
    if (store.CompData.size() < 2)
        return projects;
    for (int side = 0; side < 2; ++side) {
        const ::model::TComp_Data *data = store.CompData.find(side);
        const QString folder
            = compare_app::loading::projectLoadingState().ProjectInfo[side].SourceFolder;
        // Returns a fresh empty pair rather than projects, which may already hold the left side.
        // The entries are therefore both filled or both empty, and callers need to test only the
        // first.
        if (!data || data->ProjectFile.isEmpty() || folder.isEmpty())
            return {};
        projects[std::size_t(side)] = { data->ProjectFile, folder };
    }
    return projects;
}

ReportFiles ProjectReportFiles(const ComparedProject &aProject, const QString &aPrefix)
{
    ReportFiles report;
    const QFileInfo project(aProject.ProjectFile);
    // With the prefix "server_", a project file Shop.xml gets the root "server_Shop/" and the name
    // "server_Shop/Shop.xml".
    const QString root = aPrefix + project.completeBaseName() + QLatin1Char('/');
    // The two lists run in parallel, one name per file, and the project file stays at index 0:
    // copyComparedProjects takes names.first() as the project's copy.
    report.files.append(project.absoluteFilePath());
    report.names.append(root + project.fileName());
    // The copy keeps the source folder where the project file finds it, when it can.
    QString sources
        = QDir::cleanPath(project.absoluteDir().relativeFilePath(aProject.SourceFolder));
    // A source folder that is the project's own folder, lies above or beside it, or is on another
    // drive has no usable place below the root, so its files go to "Source". A project in C:/work
    // with sources in C:/work/src keeps "src"; with sources in C:/shared the relative path is
    // "../shared" and "Source" is used.
    if (sources.isEmpty() || sources == QLatin1String(".")
        || sources.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(sources))
        sources = QStringLiteral("Source");
    // Takes the files directly in the folder, without its subfolders, sorted by name. A folder
    // that does not exist gives no entries, which leaves just the project file in the report.
    const QFileInfoList entries
        = QDir(aProject.SourceFolder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &file : entries) {
        report.files.append(file.absoluteFilePath());
        report.names.append(root + sources + QLatin1Char('/') + file.fileName());
    }
    return report;
}

bool SaveComparedFilesAsZip(const QString &aArchive, QString *aError)
{
    const std::array<ComparedProject, 2> projects = ComparedProjects();
    if (!projects[0].ProjectFile.isEmpty()) {
        const ReportFiles left = ProjectReportFiles(projects[0], kLeftPrefix);
        const ReportFiles right = ProjectReportFiles(projects[1], kRightPrefix);
        // Files and names are joined in the same order, left before right, so that each path still
        // meets its own name.
        return foundation::ZipFilesAs(aArchive, left.files + right.files, left.names + right.names,
                                      QString(), QString(), aError);
    }
    const StartupState &start = startupState();
    const QStringList files { start.LeftFileName, start.RightFileName };
    for (const QString &file : files) {
        // Both files are checked before any archive is written, and the first unusable one ends
        // the call. The error is its path, or a message when no name was set; a folder also fails
        // the test.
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
    // Reads the state of the latest folder copy, so Projects, LeftCopy and RightCopy must be set
    // before this runs.
    const ComparedFilesCopyState &copy = startupState().CopiedFiles;
    QStringList lines = underlinedHeading(QStringLiteral("Original cmd parameters"));
    lines.append(foundation::CommandLine().CommandLine);
    lines.append(QString());
    if (copy.Projects) {
        // Two projects are loaded in the window, not named on a command line.
        lines += underlinedHeading(QStringLiteral("Compared projects"));
        lines.append(text::QuoteText(copy.LeftCopy));
        lines.append(text::QuoteText(copy.RightCopy));
    } else {
        lines += underlinedHeading(QStringLiteral("Custom cmd"));
        QStringList custom;
        for (const QString &part :
             { foundation::CommandLine().ExecutionPathAndFileName, copy.LeftCopy, copy.RightCopy })
            custom.append(text::QuoteText(part));
        lines.append(custom.join(QLatin1Char(' ')));
    }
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
    // Success needs the full byte count and a flush, because QFile buffers and a full disk may not
    // show until the data leaves the buffer.
    return file.write(bytes) == bytes.size() && file.flush();
}

namespace {

bool copyComparedProjects(const std::array<ComparedProject, 2> &aProjects, const QString &aTarget,
                          QString *aError)
{
    // Filled in before any file is copied, since SaveRunDetailsToFile at the end reads it through
    // BuildCmdDetailsText.
    ComparedFilesCopyState &copy = startupState().CopiedFiles;
    copy.Projects = true;
    copy.TargetFolder = aTarget;
    QStringList failures;
    for (int side = 0; side < 2; ++side) {
        const ReportFiles report = ProjectReportFiles(aProjects[std::size_t(side)],
                                                      side == 0 ? kLeftPrefix : kRightPrefix);
        (side == 0 ? copy.LeftCopy : copy.RightCopy) = aTarget + report.names.first();
        for (qsizetype i = 0; i < report.files.size(); ++i) {
            // Plain concatenation: aTarget must already end with a separator, which
            // CopyComparedFilesToFolder sees to.
            const QString copied = aTarget + report.names.at(i);
            // The folder is made for each file, as the names lead into subfolders. A failure is
            // noted by its source path and the loop goes on, so one unreadable file does not stop
            // the rest.
            if (!QDir().mkpath(QFileInfo(copied).absolutePath())
                || !copyOver(report.files.at(i), copied))
                failures.append(report.files.at(i));
        }
    }
    const QString details = aTarget + QStringLiteral("cmd.txt");
    if (!SaveRunDetailsToFile(details))
        failures.append(details);
    // On success this sets an empty text, so an earlier message in the caller's string does not
    // remain.
    if (aError)
        *aError = failures.join(kReportLineBreak);
    return failures.isEmpty();
}

} // namespace

bool CopyComparedFilesToFolder(const QString &aFolder, const QString &aSubfolder,
                               QString &aCopyFolder, QString *aError)
{
    QString target = aFolder.trimmed();
    // A blank folder means a new one under the documents folder, named by day, month and time: 5
    // March, 14:07:09 gives "0503_140709".
    if (target.isEmpty()) {
        target = foundation::WithTrailingSeparator(foundation::GetDocumentsFolder())
            + foundation::GetProductKindName() + QLatin1Char('/')
            + QDateTime::currentDateTime().toString(QStringLiteral("ddMM_hhmmss"));
    }
    if (!aSubfolder.trimmed().isEmpty())
        target = foundation::WithTrailingSeparator(target) + aSubfolder.trimmed();
    target = foundation::WithTrailingSeparator(target);
    // Handed out before anything is copied, so the caller knows the folder even when the result is
    // false.
    aCopyFolder = target;

    const std::array<ComparedProject, 2> projects = ComparedProjects();
    if (!projects[0].ProjectFile.isEmpty())
        return copyComparedProjects(projects, target, aError);

    const StartupState &start = startupState();
    ComparedFilesCopyState &copy = startupState().CopiedFiles;
    // Projects must be reset here, because an earlier project copy may have left it true and
    // cmd.txt would then describe the wrong case.
    copy.Projects = false;
    copy.TargetFolder = target;
    copy.LeftCopy = target + kLeftPrefix + QFileInfo(start.LeftFileName).fileName();
    copy.RightCopy = target + kRightPrefix + QFileInfo(start.RightFileName).fileName();

    QStringList failures;
    // Without the folder no copy can succeed, so it is reported as the single failure.
    if (!QDir().mkpath(target)) {
        failures.append(target);
    } else {
        const QString pairs[2][2]
            = { { start.LeftFileName, copy.LeftCopy }, { start.RightFileName, copy.RightCopy } };
        for (const auto &pair : pairs) {
            // A side without a file name has no source path to report, so its target path stands
            // in the failure list instead.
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
