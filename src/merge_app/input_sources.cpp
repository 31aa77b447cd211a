/*
 * Keeps copies of a run's input files, either as a zip written on a background thread or as plain
 * files in a folder. The zip task shares its result through a state object guarded by a mutex, and
 * the exit controller is told to wait for it before the process ends. The folder copy first works
 * out its target paths in the shell state, then copies the inputs and writes a text with the
 * command line. That text quotes the same paths, so they must be set before it is built.
 */
#include "merge_app/input_sources.h"

#include "merge_app/shell_state.h"
#include "merge_app/startup.h"

#include "foundation/command_line.h"
#include "foundation/data_unit.h"
#include "foundation/exit_controller.h"
#include "foundation/file_utils.h"
#include "foundation/input_archive.h"
#include "foundation/merge_shell_utils.h"
#include "foundation/translation.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace merge_app {

using foundation::TranslatePhrase;

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

// What the archive thread and the waiting side share; the thread holds its own reference, so
// the state outlives a wait that gave up.
struct TaskState
{
    std::mutex mutex;
    std::condition_variable done;
    bool running = false;
    bool succeeded = false;
};

// The state of the latest archive task, null before the first. The mutex guards the fields inside
// and not this pointer, so starting, waiting and asking for the result belong on one thread. The
// archive thread uses its own captured reference instead.
std::shared_ptr<TaskState> currentTask;

// Appends "Error" and a time stamp to ArchiveErrorFile(). The temporary folder is shared: the
// folder of the file must be this user's own (made here when missing), and neither it nor the
// file is followed through a link or written when another user made it. False when the line
// was not written.
bool appendArchiveError()
{
    const QByteArray folder = QFile::encodeName(QFileInfo(ArchiveErrorFile()).absolutePath());
    const QByteArray name = QFile::encodeName(QFileInfo(ArchiveErrorFile()).fileName());
    // A folder that already exists is fine here; who owns it is checked below on the opened
    // descriptor.
    if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    // Held open so that the checks and the openat below concern the same folder, even if its path
    // is renamed in between.
    const int folderFile
        = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folderFile < 0)
        return false;
    struct stat folderInfo
    {
    };
    // Stays -1 when the folder fails its checks, so that case and a failed open share one exit.
    int file = -1;
    if (::fstat(folderFile, &folderInfo) == 0 && folderInfo.st_uid == ::geteuid()
        && (folderInfo.st_mode & (S_IWGRP | S_IWOTH)) == 0)
        file = ::openat(folderFile, name.constData(),
                        O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    ::close(folderFile);
    if (file < 0)
        return false;
    struct stat fileInfo
    {
    };
    bool written = false;
    // Checked again on the opened file: it must be a regular file of this user with a single hard
    // link, as O_NOFOLLOW stops symbolic links only.
    if (::fstat(file, &fileInfo) == 0 && S_ISREG(fileInfo.st_mode) && fileInfo.st_uid == ::geteuid()
        && fileInfo.st_nlink == 1) {
        const QByteArray line
            = (QStringLiteral("Error") + foundation::GetTimestampString() + kLineBreak).toUtf8();
        // A partial write counts as a failure too.
        written = ::write(file, line.constData(), std::size_t(line.size())) == line.size();
    }
    ::close(file);
    return written;
}

// An archive that was not written is said on the console whatever the run shows (a run
// without messages included), with the reason, and noted in the error file.
void reportArchiveFailure(const QString &aZip, const QString &aReason)
{
    QString text = QStringLiteral("Veltrane did not write the archive of the inputs ") + aZip
        + QStringLiteral(": ")
        + (aReason.isEmpty() ? QStringLiteral("the archive could not be made") : aReason);
    // Tried before the message is printed, so that one message can tell of both failures. The
    // arg() applies to this literal alone, so a "%1" inside the zip path or the reason stays as it
    // is.
    if (!appendArchiveError())
        text += QStringLiteral(" (the error file %1 was not written either: it must be a file of "
                               "this user's own, in a folder of this user's own)")
                    .arg(ArchiveErrorFile());
    const QByteArray bytes = (text + QLatin1Char('\n')).toLocal8Bit();
    std::fputs(bytes.constData(), stderr);
    std::fflush(stderr);
}

QString withTrailingSeparator(const QString &aFolder)
{
    // An empty folder stays empty: adding the slash would turn a relative path into one at the
    // root.
    if (aFolder.isEmpty() || aFolder.endsWith(QLatin1Char('/'))
        || aFolder.endsWith(QDir::separator()))
        return aFolder;
    return aFolder + QLatin1Char('/');
}

// Enclosed in double quotes, inner double quotes doubled.
QString quoteText(const QString &aText)
{
    QString inner = aText;
    // The text a"b becomes "a""b" with its enclosing quotes.
    inner.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QStringList headed(const QString &aHeading)
{
    const QString heading = TranslatePhrase(aHeading);
    // The underline is measured on the translated heading, so it fits in each language.
    return { heading, QString(heading.size(), QLatin1Char('-')) };
}

} // namespace

bool SaveZip(const QString &aZipFilename, const QStringList &aFiles, const QStringList &aPrefixes,
             const QString &aDetailsFilename, const QString &aDetails, QString *aError)
{
    // No file name means that no archive was asked for, which counts as success.
    if (aZipFilename.isEmpty())
        return true;
    // The two lists are paired by index, so unequal lengths are refused before anything is
    // written.
    if (aFiles.size() != aPrefixes.size()) {
        if (aError)
            *aError = QStringLiteral("SaveZip:Length(aFiles) <> Length(aPrefixes)");
        return false;
    }
    QStringList entryNames;
    // Prefix "source_" and file "/a/Prg.xml" give the entry "source_Prg.xml". Distinct prefixes
    // keep branch files of the same name apart in the archive.
    for (qsizetype i = 0; i < aFiles.size(); ++i)
        entryNames.append(aPrefixes.at(i) + QFileInfo(aFiles.at(i)).fileName());
    return foundation::ZipFilesAs(aZipFilename, aFiles, entryNames, aDetailsFilename, aDetails,
                                  aError);
}

void StartSaveInputSourcesTask(const QString &aZipFilename, const QStringList &aFiles,
                               const QStringList &aPrefixes, const QString &aDetailsFilename,
                               const QString &aDetails)
{
    // Waits without limit for an earlier task, so two archives are never written at once and
    // currentTask can be replaced.
    WaitForSaveInputSourcesTask(-1);
    auto state = std::make_shared<TaskState>();
    // Set before the thread exists, so that a wait called straight after this function does not
    // take the task for finished.
    state->running = true;
    currentTask = state;
    // A run that ends at once (an unattended merge written) still lets the archive finish.
    foundation::exitController().setBeforeEnd(
        [] { WaitForSaveInputSourcesTask(ArchiveWaitMilliseconds); });
    // Deep copies: the thread shares no text with the rest of the program.
    const QString zip = QString(aZipFilename.constData(), aZipFilename.size());
    QStringList files;
    for (const QString &f : aFiles)
        files.append(QString(f.constData(), f.size()));
    QStringList prefixes;
    for (const QString &p : aPrefixes)
        prefixes.append(QString(p.constData(), p.size()));
    const QString detailsName = QString(aDetailsFilename.constData(), aDetailsFilename.size());
    const QString details = QString(aDetails.constData(), aDetails.size());
    try {
        std::thread([state, zip, files, prefixes, detailsName, details] {
            QString error;
            const bool ok = SaveZip(zip, files, prefixes, detailsName, details, &error);
            // Reported before running is cleared: whoever sees the task as finished knows that the
            // message is already out.
            if (!ok)
                reportArchiveFailure(zip, error);
            // The result and the end of the run change under one lock, so a waiter cannot see the
            // task finished with an old result.
            const std::lock_guard lock(state->mutex);
            state->succeeded = ok;
            state->running = false;
            state->done.notify_all();
        }).detach();
    } catch (const std::system_error &e) {
        // No thread was started, so nobody else would clear this and a later wait without limit
        // would hang.
        state->running = false;
        reportArchiveFailure(zip, QString::fromLocal8Bit(e.what()));
    }
}

// True means finished or never started, not that the archive was written;
// SaveInputSourcesTaskSucceeded tells that. A negative time waits without limit, and 0 only asks.
bool WaitForSaveInputSourcesTask(int aMilliseconds)
{
    const std::shared_ptr<TaskState> state = currentTask;
    if (!state)
        return true;
    std::unique_lock lock(state->mutex);
    if (aMilliseconds < 0) {
        state->done.wait(lock, [&] { return !state->running; });
        return true;
    }
    // Gives the state of the condition at the end of the wait, so false means that the thread is
    // still working. It is not stopped.
    return state->done.wait_for(lock, std::chrono::milliseconds(aMilliseconds),
                                [&] { return !state->running; });
}

bool SaveInputSourcesTaskSucceeded()
{
    const std::shared_ptr<TaskState> state = currentTask;
    if (!state)
        return false;
    const std::lock_guard lock(state->mutex);
    // False while the task still runs, so the answer is final only after a wait that gave true.
    return !state->running && state->succeeded;
}

QString ArchiveErrorFile()
{
    // Exactly one folder below the temporary one, since appendArchiveError makes a single level
    // with mkdir.
    return QDir(QDir::tempPath()).filePath(QStringLiteral("zipsources/error.txt"));
}

QString SaveSourcesArchivePath(const QString &aFolder, const QString &aC, const QString &aU)
{
    // Folder "/t" with "x" and "7" gives "/t/x_7_", then the time stamp and ".zip".
    return withTrailingSeparator(aFolder) + aC + QLatin1Char('_') + aU + QLatin1Char('_')
        + foundation::GetTimestampString() + QStringLiteral(".zip");
}

// The second block is a command line that runs the program on the copies. It reads the paths that
// SetCopyFolder stored; before that call they are written as empty quotes.
QString BuildCmdDetailsText()
{
    const TCopyFolderState &c = Shell().CopyFolder;
    QStringList lines = headed(QStringLiteral("Original cmd parameters"));
    lines.append(foundation::CommandLine().CommandLine);
    lines.append(QString());
    lines += headed(QStringLiteral("Custom cmd"));
    QStringList custom;
    for (const QString &p : { foundation::CommandLine().ExecutionPathAndFileName, c.SourceCopy,
                              c.TargetCopy, c.BaseCopy, c.MergedCopy })
        custom.append(quoteText(p));
    lines.append(custom.join(QLatin1Char(' ')));
    lines.append(QString());
    lines += headed(QStringLiteral("Merge tool details"));
    lines.append(QStringLiteral("Version= ") + foundation::GetOwnFileVersion(false));
    return lines.join(kLineBreak);
}

bool SaveRunDetailsToFile(const QString &aFileName)
{
    QFile file(aFileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray bytes = (BuildCmdDetailsText() + kLineBreak).toUtf8();
    // The flush is part of the result because QFile buffers: a full disk may show only when the
    // bytes leave the buffer.
    return file.write(bytes) == bytes.size() && file.flush();
}

// Only works out and stores paths; no folder or file is made here.
void SetCopyFolder(const QString &aFolder)
{
    TCopyFolderState &c = Shell().CopyFolder;
    // Set ahead of the four paths below, which are all built from it.
    c.CopyFolder = withTrailingSeparator(aFolder);
    const auto copyPath = [&](const QString &aPrefix, const QString &aFile) {
        return c.CopyFolder + aPrefix + QFileInfo(aFile).fileName();
    };
    // The prefixes keep the three inputs apart when they share one file name, as branches of one
    // file usually do.
    c.SourceCopy = copyPath(QStringLiteral("source_"), Shell().SourceBranchFile);
    c.TargetCopy = copyPath(QStringLiteral("target_"), Shell().TargetBranchFile);
    c.BaseCopy = copyPath(QStringLiteral("base_"), Shell().BaseFile);
    c.MergedCopy = c.CopyFolder + QStringLiteral("merged.xml");
}

bool scShellCopyFile(const QString &aSource, const QString &aTarget)
{
    const QString pair = aSource + QStringLiteral("; ") + aTarget;
    foundation::AddLoadingLog(QStringLiteral("scShellCopyFile ") + pair);
    // QFile::copy does not overwrite, so an old target has to go first. If it cannot be removed,
    // the copy fails and false is returned.
    if (QFileInfo::exists(aTarget))
        QFile::remove(aTarget);
    const bool ok = QFile::copy(aSource, aTarget);
    foundation::AddLoadingLog(QStringLiteral("END scShellCopyFile ") + pair);
    return ok;
}

bool CopyXMLSourceFilesToFolder(const QString &aFolder, const QString &aSuffix,
                                QString &aCopyFolder, QString *aError)
{
    foundation::AddLoadingLog(QStringLiteral("CopyXMLSourceFilesToFolder ") + aFolder
                              + QStringLiteral("; ") + aSuffix + QStringLiteral("; ")
                              + aCopyFolder);
    QString folder = aFolder.trimmed();
    if (folder.isEmpty()) {
        // With no folder given, a run on 7 March at 14:05:09 goes to a folder named "0703_140509"
        // under the documents folder.
        folder = withTrailingSeparator(foundation::GetDocumentsFolder())
            + foundation::GetProductKindName() + QLatin1Char('/')
            + QDateTime::currentDateTime().toString(QStringLiteral("ddMM_hhmmss"));
    }
    if (!aSuffix.trimmed().isEmpty()) {
        // Trailing separators go so that the suffix extends the folder's name: "/a/b/" with "_1"
        // becomes "/a/b_1", not "/a/b/_1".
        while (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QDir::separator()))
            folder.chop(1);
        folder += aSuffix;
    }
    // Must come before the copying and before cmd.txt, which both take their paths from the shell
    // state. It also adds the trailing separator again.
    SetCopyFolder(folder);
    aCopyFolder = Shell().CopyFolder.CopyFolder;

    QStringList failures;
    // Without the folder no copy can succeed, so the folder alone is named as the failure.
    if (!QDir().mkpath(aCopyFolder)) {
        failures.append(aCopyFolder);
    } else {
        const TCopyFolderState &c = Shell().CopyFolder;
        const QString pairs[3][2] = { { Shell().SourceBranchFile, c.SourceCopy },
                                      { Shell().TargetBranchFile, c.TargetCopy },
                                      { Shell().BaseFile, c.BaseCopy } };
        for (const auto &pair : pairs) {
            // An input that is missing or not given is passed over and does not count as a
            // failure.
            if (!QFileInfo(pair[0]).isFile())
                continue;
            // A failed copy is noted and the loop goes on, so the caller gets as many files as
            // possible and a full list of the others.
            if (!scShellCopyFile(pair[0], pair[1]))
                failures.append(pair[0]);
        }
        const QString details = aCopyFolder + QStringLiteral("cmd.txt");
        if (!SaveRunDetailsToFile(details))
            failures.append(details);
    }
    // Written on success too, as an empty text, so an older message does not stay in the caller's
    // variable.
    if (aError)
        *aError = failures.join(QStringLiteral("\r\n"));
    foundation::AddLoadingLog(QStringLiteral("END CopyXMLSourceFilesToFolder ") + aFolder
                              + QStringLiteral("; ") + aSuffix + QStringLiteral("; ")
                              + aCopyFolder);
    return failures.isEmpty();
}

} // namespace merge_app
