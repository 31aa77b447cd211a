#include "foundation/file_utils.h"

#include "foundation/regular_file.h"
#include "foundation/text_file.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace foundation {

namespace {

TFileUtilsState fileUtilsState;

// Files are tested by the start of their text only.
constexpr int sniffLength = 100;

bool startContains(const QString &aFileName, QLatin1String aText)
{
    bool ok = false;
    const QString start = TFileUtils::ReadFirstCharsFromFile(aFileName, sniffLength, &ok);
    return ok && start.contains(aText);
}

const QLatin1String sourceRootTag("<Application>");

} // namespace

QString TFileUtils::ReadFirstCharsFromFile(const QString &aFileName, int aNoOfChars, bool *aOk)
{
    if (aOk)
        *aOk = false;
    QFile file(aFileName);
    if (aNoOfChars < 0 || !OpenRegularFile(file))
        return QString();
    const QByteArray bytes = file.read(aNoOfChars);
    if (aOk)
        *aOk = file.error() == QFileDevice::NoError;
    return DecodeTextFileBytes(bytes);
}

bool TFileUtils::IsFileXML(const QString &aFileName)
{
    return startContains(aFileName, QLatin1String("<?xml"));
}

bool TFileUtils::IsFileMagicSourceXML(const QString &aFileName)
{
    return startContains(aFileName, sourceRootTag);
}

TInputFileLook TFileUtils::LookAtInputFile(const QString &aFileName)
{
    TInputFileLook look;
    QFile file(aFileName);
    look.Opened = OpenRegularFile(file, &look.Why);
    if (!look.Opened)
        return look;
    look.Size = file.size();
    file.close();
    // An empty file is refused for its size before anything looks at its text.
    look.MagicSource = look.Size > 0 && IsFileMagicSourceXML(aFileName);
    return look;
}

TFileUtilsState &FileUtilsState()
{
    return fileUtilsState;
}

void ResetFileUtilsState()
{
    fileUtilsState = TFileUtilsState();
}

QString GetInitialExportFolder(bool aSkip)
{
    if (fileUtilsState.InitialExportFolderUsed)
        return QString();
    fileUtilsState.InitialExportFolderUsed = true;
    return aSkip ? QString() : GetDocumentsFolder();
}

QString GetDocumentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString FormatFileVersion(int aMajor, int aMinor, int aRelease, int aBuild, bool aAlwaysFourParts)
{
    QString text = QStringLiteral("%1.%2.%3").arg(aMajor).arg(aMinor).arg(aRelease);
    if (aBuild != 0 || aAlwaysFourParts)
        text += QLatin1Char('.') + QString::number(aBuild);
    return text;
}

QString GetOwnFileVersion(bool aAlwaysFourParts)
{
    const QStringList parts = QCoreApplication::applicationVersion().split(QLatin1Char('.'));
    if (parts.isEmpty() || parts.size() > 4 || parts.first().isEmpty())
        return QString();
    int numbers[4] = { 0, 0, 0, 0 };
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool ok = false;
        numbers[i] = parts.at(i).toInt(&ok);
        if (!ok)
            return QString();
    }
    return FormatFileVersion(numbers[0], numbers[1], numbers[2], numbers[3], aAlwaysFourParts);
}

QString GetTimestampString()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd _hhmmss"));
}

int GetPathKind(const QString &aPath)
{
    const QFileInfo info(aPath);
    if (aPath.isEmpty() || !info.exists())
        return 0;
    if (info.isDir())
        return 2;
    return 1;
}

bool PathExists(const QString &aPath)
{
    return GetPathKind(aPath) != 0;
}

QString WithTrailingSeparator(const QString &aFolder)
{
    return aFolder.endsWith(QLatin1Char('/')) || aFolder.endsWith(QDir::separator())
        ? aFolder
        : aFolder + QLatin1Char('/');
}

QString FileInFolderAnyCase(const QString &aFolder, const QString &aName)
{
    const QDir dir(aFolder);
    const QString exact = dir.filePath(aName);
    if (aFolder.isEmpty() || QFileInfo::exists(exact))
        return exact;
    // The names are compared as they stand, letter case aside. A name filter would be read as a
    // pattern, so that a name holding brackets or a star could find another file, and it is
    // compiled anew at each call, which cost a two-file comparison's start more than the listing.
    QString found;
    QDirIterator files(aFolder, QDir::Files);
    while (files.hasNext()) {
        files.next();
        const QString name = files.fileName();
        // Of names that differ only in case, the same one every time.
        if (name.compare(aName, Qt::CaseInsensitive) == 0 && (found.isNull() || name < found))
            found = name;
    }
    return found.isNull() ? exact : dir.filePath(found);
}

} // namespace foundation
