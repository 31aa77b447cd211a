#include "compare_app/app/shell_helpers.h"

#include "compare_app/readers/repository_readers.h"
#include "foundation/file_utils.h"
#include "foundation/regular_file.h"
#include "model/source_document.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace compare_app::app {

int CountMatchingArguments(const QStringList &aArguments, const QStringList &aPrefixes)
{
    int count = 0;
    for (qsizetype i = 1; i < aArguments.size(); ++i) {
        const QString argument = aArguments.at(i).trimmed();
        if (argument.isEmpty())
            continue;
        for (const QString &prefix : aPrefixes) {
            if (!prefix.isEmpty() && argument.startsWith(prefix, Qt::CaseSensitive)) {
                ++count;
                break;
            }
        }
    }
    return count;
}

int CountCommandLineSwitches(const QStringList &aArguments)
{
    return CountMatchingArguments(
        aArguments, { QStringLiteral("/"), QStringLiteral("\\"), QStringLiteral("-") });
}

bool IsIndexOrHeadersSourcePair(records::TObjectType aLeft, records::TObjectType aRight)
{
    const auto refused = [](records::TObjectType aKind) {
        return aKind == records::obDataSourcesIndex || aKind == records::obProgramHeaders;
    };
    return refused(aLeft) || refused(aRight);
}

QString JoinListItems(const QStringList &aItems, bool aSpaced)
{
    return aItems.join(aSpaced ? QStringLiteral(", ") : QStringLiteral(","));
}

bool IsIntegerText(const QString &aText)
{
    if (aText.isEmpty())
        return false;
    if (aText.startsWith(QLatin1Char('-'))) {
        for (qsizetype i = 1; i < aText.size(); ++i) {
            if (!aText.at(i).isDigit())
                return false;
        }
        return true;
    }
    for (const QChar c : aText) {
        if (!c.isDigit() && c != QLatin1Char('-'))
            return false;
    }
    return true;
}

QString IntToStrOrText(int aNumber, const QString &aText)
{
    return aNumber == 0 ? aText : QString::number(aNumber);
}

qint64 GetFileSize64(const QString &aFileName)
{
    const QFileInfo info(aFileName);
    return info.exists() && info.isFile() ? info.size() : -1;
}

QString GetFileSizeText(const QString &aFileName)
{
    QFile file(aFileName);
    // A file that cannot be opened for reading is locked or gone: its size is not shown.
    if (!foundation::OpenRegularFile(file))
        return QString();
    return QLocale().toString(file.size()) + QStringLiteral(" bytes");
}

qint64 GetFolderSize(const QString &aFolder, bool aRecurse)
{
    qint64 total = 0;
    QDirIterator it(aFolder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    aRecurse ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

QString ProjectSourceFolderOf(const QString &aProjectFile)
{
    const QString file = aProjectFile.trimmed();
    const QDir beside(QFileInfo(file).absolutePath());
    const ::model::SourceDocument source = ::model::InspectSourceFile(file);
    const pugi::xml_node project = source.parsed()
        ? compare_app::readers::FindProjectElement(source.root())
        : pugi::xml_node();
    QString directory
        = QString::fromUtf8(project.child("SourceDirectory").attribute("val").value());
    if (directory.trimmed().isEmpty())
        return beside.filePath(QStringLiteral("Source"));
    directory.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::cleanPath(beside.filePath(directory));
}

QString ProgramSourceFileOfProject(const QString &aProjectFile, int aProgramISN)
{
    if (aProjectFile.trimmed().isEmpty())
        return QString();
    return foundation::FileInFolderAnyCase(ProjectSourceFolderOf(aProjectFile),
                                           QStringLiteral("Prg_%1.xml").arg(aProgramISN));
}

} // namespace compare_app::app
