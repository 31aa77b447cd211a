// The archive of the merge's input files that a crash report carries: "XMLSourceFiles.zip" in
// the user's temporary folder, one Deflate entry per existing input under its own file name.
#pragma once

#include <QString>
#include <QStringList>

namespace foundation {

// Zips the existing inputs (source-branch, target-branch and ancestor files, in this order) when
// the user allows it (aAddSourceFiles: the main window exists and its "Add source xml files to
// error report" box is checked). Gives the archive's path, or an empty text when none was made;
// aError then tells why when writing failed.
QString ZipSourcesForCrashReport(bool aAddSourceFiles, const QStringList &aInputFiles,
                                 QString *aError = nullptr);

// The file's full path in the temporary folder; false and an empty path when there is none.
bool GetTempFilePath(const QString &aFileName, QString &aPath);

// Replaces the archive at aArchivePath by one holding every listed file that exists. The archive
// appears only when complete; false (with aError) when it could not be written.
bool ZipExistingFiles(const QString &aArchivePath, const QStringList &aFiles,
                      QString *aError = nullptr);

// The same with an entry name for each file (aEntryNames in the order of aFiles) and, when
// aDetailsName and aDetails are both non-empty, one more entry of that name holding aDetails as
// UTF-8 without byte-order mark.
bool ZipFilesAs(const QString &aArchivePath, const QStringList &aFiles,
                const QStringList &aEntryNames, const QString &aDetailsName,
                const QString &aDetails, QString *aError = nullptr);

// The file's size in bytes; 0 when it cannot be read. aOk is false when the file cannot be opened.
qint64 GetFileSizeByName(const QString &aFileName, bool *aOk = nullptr);

} // namespace foundation
