#include "foundation/input_archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

namespace foundation {

namespace {

const QString crashArchiveName = QStringLiteral("XMLSourceFiles.zip");

void setError(QString *aError, const QString &aText)
{
    if (aError)
        *aError = aText;
}

QString zipErrorText(zip_t *aArchive)
{
    return QString::fromUtf8(zip_strerror(aArchive));
}

} // namespace

QString ZipSourcesForCrashReport(bool aAddSourceFiles, const QStringList &aInputFiles,
                                 QString *aError)
{
    if (!aAddSourceFiles)
        return QString();
    QString path;
    if (!GetTempFilePath(crashArchiveName, path))
        return QString();
    if (!ZipExistingFiles(path, aInputFiles, aError))
        return QString();
    // With no input on disk there is nothing to attach, and libzip writes no empty archive.
    return QFileInfo::exists(path) ? path : QString();
}

bool GetTempFilePath(const QString &aFileName, QString &aPath)
{
    aPath.clear();
    const QString temp = QDir::tempPath();
    if (temp.isEmpty() || !QFileInfo(temp).isDir())
        return false;
    aPath = QDir(temp).filePath(aFileName);
    return true;
}

bool ZipExistingFiles(const QString &aArchivePath, const QStringList &aFiles, QString *aError)
{
    QStringList names;
    names.reserve(aFiles.size());
    for (const QString &file : aFiles)
        names.append(QFileInfo(file).fileName());
    return ZipFilesAs(aArchivePath, aFiles, names, QString(), QString(), aError);
}

bool ZipFilesAs(const QString &aArchivePath, const QStringList &aFiles,
                const QStringList &aEntryNames, const QString &aDetailsName,
                const QString &aDetails, QString *aError)
{
    if (aFiles.size() != aEntryNames.size()) {
        setError(aError, QStringLiteral("ZipFilesAs: one entry name per file expected"));
        return false;
    }
    if (QFileInfo::exists(aArchivePath) && !QFile::remove(aArchivePath)) {
        setError(aError, QStringLiteral("Cannot delete ") + aArchivePath);
        return false;
    }
    int errorCode = 0;
    zip_t *archive = zip_open(QFile::encodeName(aArchivePath).constData(),
                              ZIP_CREATE | ZIP_TRUNCATE, &errorCode);
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, errorCode);
        setError(aError, QString::fromUtf8(zip_error_strerror(&error)));
        zip_error_fini(&error);
        return false;
    }
    const auto fail = [&](zip_source_t *aSource) {
        if (aSource)
            zip_source_free(aSource);
        setError(aError, zipErrorText(archive));
        zip_discard(archive);
        return false;
    };
    const auto add = [&](const QString &aName, zip_source_t *aSource) {
        const zip_int64_t index
            = zip_file_add(archive, aName.toUtf8().constData(), aSource, ZIP_FL_ENC_UTF_8);
        if (index >= 0)
            zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 0);
        return index >= 0;
    };
    for (qsizetype i = 0; i < aFiles.size(); ++i) {
        const QString &file = aFiles.at(i);
        if (!QFileInfo(file).isFile())
            continue;
        // A length of -1 reads the file to its end.
        zip_source_t *source = zip_source_file(archive, QFile::encodeName(file).constData(), 0, -1);
        if (!source)
            return fail(nullptr);
        // Two inputs of one name become two entries.
        if (!add(aEntryNames.at(i), source))
            return fail(source);
    }
    // Kept alive until the archive is closed, which is when libzip reads it.
    const QByteArray details = aDetails.toUtf8();
    if (!aDetailsName.isEmpty() && !aDetails.isEmpty()) {
        zip_source_t *source
            = zip_source_buffer(archive, details.constData(), zip_uint64_t(details.size()), 0);
        if (!source)
            return fail(nullptr);
        if (!add(aDetailsName, source))
            return fail(source);
    }
    // libzip writes to a temporary file and renames it over the archive on close.
    if (zip_close(archive) != 0)
        return fail(nullptr);
    return true;
}

qint64 GetFileSizeByName(const QString &aFileName, bool *aOk)
{
    QFile file(aFileName);
    const bool opened = file.open(QIODevice::ReadOnly);
    if (aOk)
        *aOk = opened;
    return opened ? file.size() : 0;
}

} // namespace foundation
