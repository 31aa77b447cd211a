// Packing the three input files of a merge for the maker's support: a ZIP archive written in
// the background when the command line asks for it, a copy of the files into a folder, and the
// run-details text ("cmd.txt") that goes with both.
#pragma once

#include <QString>
#include <QStringList>

namespace merge_app {

// Writes one archive: each of aFiles that exists under its prefix + its file name, then, when
// both are non-empty, an entry aDetailsName holding aDetails. An existing archive is replaced.
// An empty path writes nothing and succeeds. False (with aError) on failure, including prefixes
// that do not pair with the files.
bool SaveZip(const QString &aZipFilename, const QStringList &aFiles, const QStringList &aPrefixes,
             const QString &aDetailsFilename, const QString &aDetails, QString *aError = nullptr);

// Writes the archive on a thread of its own and returns at once; the task works on copies of
// the values. A failure is said on the standard error with its reason, and appends "Error" and
// a time stamp to ArchiveErrorFile() when that file and its folder are this user's own (never
// through a link). One task at a time: a second call waits for the first.
void StartSaveInputSourcesTask(const QString &aZipFilename, const QStringList &aFiles,
                               const QStringList &aPrefixes, const QString &aDetailsFilename,
                               const QString &aDetails);

// Waits at most aMilliseconds for a running archive task. True when none is running any more.
bool WaitForSaveInputSourcesTask(int aMilliseconds);

// True once the last task started has ended; whether it wrote its archive.
bool SaveInputSourcesTaskSucceeded();

// "zipsources/error.txt" in the temporary folder.
QString ArchiveErrorFile();

// The archive path of the "savesrc" switch: folder + c + "_" + u + "_" + time stamp + ".zip".
QString SaveSourcesArchivePath(const QString &aFolder, const QString &aC, const QString &aU);

// The run details: the command line as received, the command line that would merge the copies
// (program, source, target and ancestor copy paths and the merged path of the copy folder,
// each quoted), and the program's version; under translated headings each underlined by dashes,
// lines joined by CR LF.
QString BuildCmdDetailsText();

// Writes the run details to a text file; false when it cannot be written.
bool SaveRunDetailsToFile(const QString &aFileName);

// Makes aFolder the copy folder (with a trailing separator) and derives its four copy paths.
void SetCopyFolder(const QString &aFolder);

// Copies one file over any file of the target's name; false when the copy failed.
bool scShellCopyFile(const QString &aSource, const QString &aTarget);

// Copies the three inputs into a folder with "cmd.txt": aFolder when not blank, else a new
// time-stamped folder under the documents folder ("Merge/ddMM_hhmmss"); a non-blank aSuffix is
// appended to the folder's name. aCopyFolder receives the folder used. An input that does not
// exist is skipped; every other failure to copy or to write makes the result false (and is
// named in aError), while the other files are still copied.
bool CopyXMLSourceFilesToFolder(const QString &aFolder, const QString &aSuffix,
                                QString &aCopyFolder, QString *aError = nullptr);

} // namespace merge_app
