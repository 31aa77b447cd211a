#pragma once
// Corpus projects as the compare program reads them. Most corpus projects are exported after
// 4.8.1, which it does not read: those are read through a copy whose SourceVersion is lowered
// to one it reads and whose SourceDirectory names the original source folder, so that the
// sources themselves are read as they stand.

#include "compare_app/readers/source_versions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>

namespace compare_test {

// The project file itself when its version is read, else such a copy in a folder of its own
// below aScratch; empty when the file cannot be read or names no source folder.
inline QString ReadableProjectFile(const QString &aProjectFile, const QString &aScratch)
{
    if (compare_app::readers::IsSourceVersionSupported(
            compare_app::readers::GetVersionFromXMLSource(aProjectFile)))
        return aProjectFile;
    QFile in(aProjectFile);
    if (!in.open(QIODevice::ReadOnly))
        return QString();
    QString text = QString::fromUtf8(in.readAll());
    const QRegularExpression version(QStringLiteral("(<SourceVersion val=\")([^\"]*)(\")"));
    text.replace(version,
                 QStringLiteral("\\1") + QStringLiteral("14081.00") + QStringLiteral("\\3"));
    const QRegularExpression directory(QStringLiteral("(<SourceDirectory val=\")([^\"]*)(\")"));
    const QRegularExpressionMatch match = directory.match(text);
    if (!match.hasMatch())
        return QString();
    const QString sources
        = QDir(QFileInfo(aProjectFile).absolutePath()).filePath(match.captured(2));
    text.replace(match.capturedStart(2), match.capturedLength(2), sources.toHtmlEscaped());
    const QString folder = QDir(aScratch).filePath(QString::number(qHash(aProjectFile))
                                                   + QStringLiteral("-lowered"));
    QDir().mkpath(folder);
    const QString copy = QDir(folder).filePath(QFileInfo(aProjectFile).fileName());
    QFile out(copy);
    if (!out.open(QIODevice::WriteOnly) || out.write(text.toUtf8()) < 0)
        return QString();
    return copy;
}

// Replaces every aFrom in the file by aTo, to make a changed version of a copy; false when the
// file does not hold aFrom or cannot be rewritten, so that a test never compares two equal files
// by mistake.
inline bool ReplaceInFile(const QString &aFile, const QByteArray &aFrom, const QByteArray &aTo)
{
    QFile file(aFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray text = file.readAll();
    file.close();
    if (!text.contains(aFrom))
        return false;
    text.replace(aFrom, aTo);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

} // namespace compare_test
