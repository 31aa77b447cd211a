/*
 * Answers small questions for the shell with free functions that keep no state between calls. The
 * two path functions form a chain: the program file lookup takes its folder from
 * ProjectSourceFolderOf, which inspects the project file again on each call.
 */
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

bool IsIndexOrHeadersSourcePair(records::TObjectType aLeft, records::TObjectType aRight)
{
    const auto refused = [](records::TObjectType aKind) {
        return aKind == records::obDataSourcesIndex || aKind == records::obProgramHeaders;
    };
    return refused(aLeft) || refused(aRight);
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

QString ProjectSourceFolderOf(const QString &aProjectFile)
{
    const QString file = aProjectFile.trimmed();
    const QDir beside(QFileInfo(file).absolutePath());
    const ::model::SourceDocument source = ::model::InspectSourceFile(file);
    // A file that did not parse gives a null node. pugixml reads children and attributes of a null
    // node as empty text, so this case and a missing element both reach the "Source" default
    // below.
    const pugi::xml_node project = source.parsed()
        ? compare_app::readers::FindProjectElement(source.root())
        : pugi::xml_node();
    QString directory
        = QString::fromUtf8(project.child("SourceDirectory").attribute("val").value());
    if (directory.trimmed().isEmpty())
        return beside.filePath(QStringLiteral("Source"));
    // Separators are unified before the join, since only Windows treats a backslash as one. For a
    // project in /work/App, "..\Src\" becomes "../Src/", joins to "/work/App/../Src/" and is
    // cleaned to "/work/Src".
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
