/*
 * Turns an uncaught error into a text report in the temporary folder and then lets the process
 * abort. The terminate handler extracts the error text, has the report written and prints both to
 * stderr. The report takes its file names from the shell state and the start-up log from the
 * loading log, and an installed callback decides whether the inputs are zipped as well.
 */
#include "merge_app/crash_report.h"

#include "merge_app/shell_state.h"

#include "foundation/data_unit.h"
#include "foundation/input_archive.h"

#include <QDateTime>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace merge_app {

namespace {

// Asked when a report is written, not when it is installed, so the answer is the one valid at the
// time of the error.
std::function<bool()> sourcesAllowed;

[[noreturn]] void onTerminate()
{
    QString error = QStringLiteral("unknown error");
    // Null when terminate was called with no exception being handled; the text then stays "unknown
    // error", as it does for a thrown value not derived from std::exception.
    if (const std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception &e) {
            error = QString::fromUtf8(e.what());
        } catch (...) { }
    }
    const QString report = WriteCrashReport(error);
    std::fprintf(stderr, "Veltrane stopped on an error: %s\n", error.toLocal8Bit().constData());
    if (!report.isEmpty())
        std::fprintf(stderr, "Report: %s\n", QFile::encodeName(report).constData());
    // A terminate handler must not return, so the process ends here even when no report could be
    // written.
    std::abort();
}

} // namespace

void SetCrashReportSourcesAllowed(std::function<bool()> aAllowed)
{
    sourcesAllowed = std::move(aAllowed);
}

QString WriteCrashReport(const QString &aError)
{
    const ShellState &s = Shell();
    QString archiveError;
    // Zipped before the report is put together, so that the archive's path or the reason it failed
    // can become a line of it. With no callback installed the first argument is false.
    const QString archive = foundation::ZipSourcesForCrashReport(
        sourcesAllowed && sourcesAllowed(), { s.SourceBranchFile, s.TargetBranchFile, s.BaseFile },
        &archiveError);

    QString path;
    if (!foundation::GetTempFilePath(
            QStringLiteral("veltrane_error_")
                + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss_zzz"))
                + QStringLiteral(".txt"),
            path))
        return QString();
    QStringList lines { QStringLiteral("Error: ") + aError,
                        QStringLiteral("Source branch: ") + s.SourceBranchFile,
                        QStringLiteral("Target branch: ") + s.TargetBranchFile,
                        QStringLiteral("Original version: ") + s.BaseFile,
                        QStringLiteral("Merged output: ") + s.MergedOutputFile };
    if (!archive.isEmpty())
        lines.append(QStringLiteral("Source files: ") + archive);
    else if (!archiveError.isEmpty())
        lines.append(QStringLiteral("Source files could not be zipped: ") + archiveError);
    lines.append(QString());
    lines.append(QStringLiteral("Start-up log:"));
    lines += foundation::GetLoadingLog();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    return file.error() == QFileDevice::NoError ? path : QString();
}

void InstallCrashReporter()
{
    std::set_terminate(onTerminate);
}

} // namespace merge_app
