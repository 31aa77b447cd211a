#include "foundation/input_archive.h"

#include "foundation/exit_controller.h"
#include "foundation/library_check.h"
#include "foundation/regular_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

#include <zip.h>

#include <mutex>

namespace foundation {

namespace {

const QString crashArchiveName = QStringLiteral("XMLSourceFiles.zip");

void setError(QString *aError, const QString &aText)
{
    if (aError)
        *aError = aText;
}

// The archive library, loaded when the first archive is made. Linked into the program, it
// brings the cryptography library with it, whose relocations alone cost every run several times
// the rest of its start; yet an archive is made only for a crash report or a saved copy of the
// inputs. Loaded once and kept to the end of the process: it holds no state of the merge.
struct ZipLibrary
{
    decltype(&zip_open) open = nullptr;
    decltype(&zip_close) close = nullptr;
    decltype(&zip_discard) discard = nullptr;
    decltype(&zip_strerror) strerror = nullptr;
    decltype(&zip_error_init_with_code) errorInitWithCode = nullptr;
    decltype(&zip_error_strerror) errorStrerror = nullptr;
    decltype(&zip_error_fini) errorFini = nullptr;
    decltype(&zip_file_add) fileAdd = nullptr;
    decltype(&zip_set_file_compression) setFileCompression = nullptr;
    decltype(&zip_source_file) sourceFile = nullptr;
    decltype(&zip_source_buffer) sourceBuffer = nullptr;
    decltype(&zip_source_free) sourceFree = nullptr;
    QString loadError; // empty when every function was found
};

ZipLibrary zipLibrary;
std::once_flag zipLibraryLoaded;

template<typename Function>
void resolveZipFunction(QLibrary &aLibrary, Function &aFunction, const char *aName)
{
    aFunction = reinterpret_cast<Function>(aLibrary.resolve(aName));
    if (!aFunction && zipLibrary.loadError.isEmpty())
        zipLibrary.loadError = QStringLiteral("The archive library has no ")
            + QString::fromLatin1(aName) + QStringLiteral(" (") + aLibrary.fileName()
            + QStringLiteral(").");
}

void loadZipLibrary()
{
    // The name that the build linked against; the library stays loaded when this object goes.
    QLibrary library(QStringLiteral(VELTRANE_ZIP_LIBRARY));
    QString error;
    if (!LoadLibraryChecked(library, QStringLiteral("the archive library"), MergeExit::NotMerged,
                            &error)) {
        zipLibrary.loadError = QStringLiteral("The archive library could not be loaded (") + error
            + QStringLiteral(").");
        return;
    }
    ZipLibrary &z = zipLibrary;
    resolveZipFunction(library, z.open, "zip_open");
    resolveZipFunction(library, z.close, "zip_close");
    resolveZipFunction(library, z.discard, "zip_discard");
    resolveZipFunction(library, z.strerror, "zip_strerror");
    resolveZipFunction(library, z.errorInitWithCode, "zip_error_init_with_code");
    resolveZipFunction(library, z.errorStrerror, "zip_error_strerror");
    resolveZipFunction(library, z.errorFini, "zip_error_fini");
    resolveZipFunction(library, z.fileAdd, "zip_file_add");
    resolveZipFunction(library, z.setFileCompression, "zip_set_file_compression");
    resolveZipFunction(library, z.sourceFile, "zip_source_file");
    resolveZipFunction(library, z.sourceBuffer, "zip_source_buffer");
    resolveZipFunction(library, z.sourceFree, "zip_source_free");
}

// The loaded library, or null with aError set when it cannot be used.
const ZipLibrary *usableZipLibrary(QString *aError)
{
    std::call_once(zipLibraryLoaded, loadZipLibrary);
    if (!zipLibrary.loadError.isEmpty()) {
        setError(aError, zipLibrary.loadError);
        return nullptr;
    }
    return &zipLibrary;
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
    const ZipLibrary *z = usableZipLibrary(aError);
    if (!z)
        return false;
    int errorCode = 0;
    zip_t *archive = z->open(QFile::encodeName(aArchivePath).constData(), ZIP_CREATE | ZIP_TRUNCATE,
                             &errorCode);
    if (!archive) {
        zip_error_t error;
        z->errorInitWithCode(&error, errorCode);
        setError(aError, QString::fromUtf8(z->errorStrerror(&error)));
        z->errorFini(&error);
        return false;
    }
    const auto fail = [&](zip_source_t *aSource) {
        if (aSource)
            z->sourceFree(aSource);
        setError(aError, QString::fromUtf8(z->strerror(archive)));
        z->discard(archive);
        return false;
    };
    const auto add = [&](const QString &aName, zip_source_t *aSource) {
        const zip_int64_t index
            = z->fileAdd(archive, aName.toUtf8().constData(), aSource, ZIP_FL_ENC_UTF_8);
        if (index >= 0)
            z->setFileCompression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 0);
        return index >= 0;
    };
    for (qsizetype i = 0; i < aFiles.size(); ++i) {
        const QString &file = aFiles.at(i);
        if (!QFileInfo(file).isFile())
            continue;
        // A length of -1 reads the file to its end.
        zip_source_t *source = z->sourceFile(archive, QFile::encodeName(file).constData(), 0, -1);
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
            = z->sourceBuffer(archive, details.constData(), zip_uint64_t(details.size()), 0);
        if (!source)
            return fail(nullptr);
        if (!add(aDetailsName, source))
            return fail(source);
    }
    // libzip writes to a temporary file and renames it over the archive on close.
    if (z->close(archive) != 0)
        return fail(nullptr);
    return true;
}

qint64 GetFileSizeByName(const QString &aFileName, bool *aOk)
{
    QFile file(aFileName);
    const bool opened = OpenRegularFile(file);
    if (aOk)
        *aOk = opened;
    return opened ? file.size() : 0;
}

} // namespace foundation
