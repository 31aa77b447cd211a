/*
 * Keeps the component projects list and turns a component's project reference into repositories to
 * load. List files are parsed into entries, which an import swaps in once the whole file has
 * passed; the export writes the same quoted form back. To find a component, logical names in its
 * project path are expanded, the folder is cut from the result, and the repositories are read from
 * the Source folder below it. The edit functions work on the vector passed in, while the process's
 * own list lives in the project store.
 */
#include "model/component_projects.h"

#include "foundation/file_utils.h"
#include "foundation/messages.h"
#include "foundation/registry.h"
#include "foundation/settings_table.h"
#include "foundation/text_file.h"
#include "foundation/text_helpers.h"
#include "model/project_file.h"
#include "model/project_store.h"
#include "model/reading_conventions.h"
#include "model/repository_loader.h"
#include "model/source_document.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace model {

namespace {

const QChar quote(u'"');
const QChar comma(u',');

// The adapter through which the settings table reaches the project store's list; the store
// lives as long as the process, so the adapter can too.
foundation::ComponentProjectListOf<TComponentProjects> &settingsAdapter()
{
    // Built on the first call and returned again by later ones, so the address given to the
    // settings table stays valid until the process ends.
    static foundation::ComponentProjectListOf<TComponentProjects> adapter(
        model::projectStore().App_Files);
    return adapter;
}

QString quoted(QString aText)
{
    // Inner quotes are doubled before the outer pair goes on; the other way round the outer pair
    // would be doubled too. The text a"b becomes "a""b".
    aText.replace(quote, QStringLiteral("\"\""));
    return quote + aText + quote;
}

} // namespace

TComponentProjects &ComponentProjects()
{
    return model::projectStore().App_Files;
}

void BindComponentProjectsToSettings()
{
    foundation::SetComponentProjectList(&settingsAdapter());
}

QString ComponentProjectLine(const TApp_File &aProject)
{
    return quoted(aProject.Name) + comma + quoted(aProject.Path);
}

ComponentProjectsParse ParseComponentProjectsLines(const QStringList &aLines)
{
    ComponentProjectsParse result;
    for (qsizetype i = 0; i < aLines.size(); ++i) {
        const QString &line = aLines.at(i);
        if (line.trimmed().isEmpty())
            continue;
        const QStringList fields = foundation::SplitCommaText(line);
        if (fields.size() < 2) {
            // Entries gathered so far are dropped, so a caller that overlooks badLine gets an
            // empty list and not the first part of a file.
            result.projects.clear();
            result.badLine = int(i) + 1;
            result.badLineText = line;
            return result;
        }
        TApp_File entry;
        // Numbered by entries kept, not by lines: a project, a blank line and a second project get
        // 1 and 2. badLine above does count blank lines, so that it matches what a text editor
        // shows.
        entry.ID = entry.Position = int(result.projects.size()) + 1;
        entry.Name = fields.at(0);
        entry.Path = fields.at(1);
        result.projects.push_back(entry);
    }
    return result;
}

ImportResult ImportComponentProjectsList(const QString &aFilePath, TComponentProjects &aList)
{
    ImportResult result;
    // A folder of that name also ends here, since isFile() is true for files alone.
    if (!QFileInfo(aFilePath).isFile()) {
        result.outcome = ImportOutcome::FileMissing;
        return result;
    }
    bool ok = false;
    const QStringList lines = foundation::ReadTextFileLines(aFilePath, &ok);
    if (!ok) {
        result.outcome = ImportOutcome::Unreadable;
        return result;
    }
    ComponentProjectsParse parsed = ParseComponentProjectsLines(lines);
    if (parsed.badLine > 0) {
        result.outcome = ImportOutcome::BadLine;
        result.badLine = parsed.badLine;
        result.badLineText = parsed.badLineText;
        return result;
    }
    // The first point at which the caller's list changes; the earlier returns leave both it and
    // the remembered path alone. A file of nothing but blank lines passes as good and empties the
    // list.
    aList = std::move(parsed.projects);
    foundation::WriteRegistryString(QStringLiteral("LastImportedMultipleProjectsFile"),
                                    aFilePath.trimmed());
    return result;
}

bool ExportComponentProjectsList(const QString &aFilePath, const TComponentProjects &aList,
                                 QString *aError)
{
    QString text;
    for (const TApp_File &project : aList)
        text += ComponentProjectLine(project) + QStringLiteral("\r\n");
    QSaveFile file(aFilePath);
    const QByteArray bytes = QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
    // The order matters: QSaveFile writes to a temporary file, and commit() puts it in place of
    // the target. A failed open or a short write skips the commit, and the old file stays.
    const bool ok
        = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    if (!ok && aError)
        *aError = file.errorString();
    return ok;
}

void DeleteComponentProjects(TComponentProjects &aList, const QList<int> &aIndexes)
{
    // Marks left from earlier use are cleared first, or those entries would be removed along with
    // the chosen ones.
    for (TApp_File &project : aList)
        project.MarkForDeleted = false;
    // Marking before erasing keeps the indexes meaning the positions the caller saw, in whatever
    // order they come, and makes a repeated index harmless. Indexes 0 and 2 of A, B, C, D leave B
    // and D.
    for (int index : aIndexes) {
        if (index >= 0 && index < int(aList.size()))
            aList[size_t(index)].MarkForDeleted = true;
    }
    aList.erase(std::remove_if(aList.begin(), aList.end(),
                               [](const TApp_File &p) { return p.MarkForDeleted; }),
                aList.end());
}

void AddComponentProject(TComponentProjects &aList, const QString &aName, const QString &aPath)
{
    TApp_File entry;
    entry.ID = entry.Position = int(aList.size()) + 1;
    entry.Name = aName;
    entry.Path = aPath;
    aList.push_back(entry);
}

bool ModifyComponentProject(TComponentProjects &aList, int aIndex, const QString &aName,
                            const QString &aPath)
{
    if (aIndex < 0 || aIndex >= int(aList.size()))
        return false;
    aList[size_t(aIndex)].Name = aName;
    aList[size_t(aIndex)].Path = aPath;
    return true;
}

bool ReadProjectNameFromFile(const QString &aPath, QString &aName)
{
    aName.clear();
    pugi::xml_document document;
    if (!model::ParseXMLFile(aPath, document, pugi::parse_default, pugi::encoding_auto))
        return false;
    const pugi::xml_node project = model::FindProjectNode(document.document_element());
    if (!project)
        return false;
    // pugixml's null handles make this chain work without checks: a missing ProjectName or
    // attribute gives an empty value, so the name is empty and the result is still true.
    const pugi::xml_attribute name = project.child("ProjectName").first_attribute();
    aName = QString::fromUtf8(name.value());
    return true;
}

QString ExpandLogicalNames(const QString &aText, const QStringList &aLogicalNames,
                           QString *aUnended)
{
    QString result = aText;
    if (result.isEmpty() || !result.contains(QLatin1Char('%')) || aLogicalNames.isEmpty())
        return result;
    QString lastReplaced;
    bool matched = false;
    for (int pass = 0; pass < kMaxLogicalNamePasses && result.contains(QLatin1Char('%')); ++pass) {
        matched = false;
        // A replacement is seen by the lines after it in the same pass. With A=%B%/x before B=C,
        // "%A%" becomes "C/x" in one pass; with the lines swapped it takes two.
        for (const QString &line : aLogicalNames) {
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            const QString name = (eq < 0 ? line : line.left(eq)).trimmed();
            // A line without an equals sign has an empty value, so its token is removed from the
            // text.
            const QString value = eq < 0 ? QString() : line.mid(eq + 1).trimmed();
            const QString token = QLatin1Char('%') + name + QLatin1Char('%');
            if (!result.contains(token, Qt::CaseSensitive))
                continue;
            // A name whose value holds it more than once doubles the text with each pass: it
            // is stopped before the text outgrows any path, not after the last pass.
            const qsizetype times = result.count(token, Qt::CaseSensitive);
            // The length is worked out before replacing. With A=%A%%A% and the text "%A%", lengths
            // run 3, 6, 12 up to 24576; the next would be 24576 + 8192 * (6 - 3) = 49152, so
            // expansion stops there with the text as it is.
            if (result.size() + times * (value.size() - token.size()) > kMaxExpandedNameLength) {
                if (aUnended)
                    *aUnended = name;
                return result;
            }
            result.replace(token, value, Qt::CaseSensitive);
            lastReplaced = name;
            matched = true;
        }
        // What percent signs remain belong to no listed name, so further passes would change
        // nothing and no name is reported.
        if (!matched)
            break;
    }
    // Still replacing after the last pass: a name that refers to itself, directly or through
    // others.
    if (matched && aUnended) {
        // The last replacement may also have used up the final token. None is then found here, and
        // aUnended keeps what it held.
        for (const QString &line : aLogicalNames) {
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            const QString name = (eq < 0 ? line : line.left(eq)).trimmed();
            if (result.contains(QLatin1Char('%') + name + QLatin1Char('%'), Qt::CaseSensitive)) {
                *aUnended = name;
                break;
            }
        }
    }
    return result;
}

QString ExpandLogicalNames(const QString &aText, QString *aUnended)
{
    if (aText.isEmpty() || !aText.contains(QLatin1Char('%')))
        return aText;
    return ExpandLogicalNames(aText, MagicLogicalNameLines(), aUnended);
}

QString LogicalNameUnendedText(const QString &aName, const QString &aText)
{
    // "%%1%" yields the name between percent signs, as in %A%. Both arguments go in by one arg()
    // call, so a "%1" or "%2" inside the quoted text is not taken for a placeholder.
    return QStringLiteral("Logical name %%1% refers to itself: its expansion was stopped. "
                          "It is used in: %2")
        .arg(aName, aText);
}

QString ComponentSourceFolder(TComp_Data &aSide, int aComponentV10ID)
{
    for (records::TMagic_Component &c : aSide.Magic_Components) {
        if (c.v10_ID != aComponentV10ID || c.ProjectFile.isEmpty())
            continue;
        if (c.ProjectFile_resolved.isEmpty()) {
            QString unended;
            c.ProjectFile_resolved = ExpandLogicalNames(c.ProjectFile, &unended);
            // Said once per component: the expanded text is kept, and names no project.
            if (!unended.isEmpty())
                foundation::ShowMessageOrConsole(LogicalNameUnendedText(unended, c.ProjectFile),
                                                 true);
        }
        QString file = c.ProjectFile_resolved.trimmed();
        // Outside Windows, QFileInfo takes a backslash for an ordinary character and would find no
        // folder in such a path.
        file.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString folder = QFileInfo(file).path();
        // A file directly in the root already gives "/", which must not get a second separator;
        // "/apps/lib/main.xml" gives "/apps/lib/".
        return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    }
    return {};
}

QString ComponentSourceFile(const QString &aFolder, const char *aName)
{
    return foundation::FileInFolderAnyCase(QDir(aFolder).filePath(QStringLiteral("Source")),
                                           QString::fromLatin1(aName));
}

bool LoadComponentRepositories(const records::TComponentUsage &aUsage, const QString &aFolder)
{
    bool loaded = false;
    const auto load = [&](bool wanted, records::TRepository kind, const char *name) {
        // An unset flag stops the test before the file is looked for. One repository that does not
        // load leaves the others to be tried, and the result is false when no flag is set.
        if (wanted
            && LoadRepository(kind, aUsage.CompID, ComponentSourceFile(aFolder, name)).loaded())
            loaded = true;
    };
    load(aUsage.LoadDataSources, records::rpDataSources, "DataSources.xml");
    load(aUsage.LoadHelps, records::rpHelps, "Helps.xml");
    load(aUsage.LoadModels, records::rpModels, "Models.xml");
    load(aUsage.LoadRights, records::rpRights, "Rights.xml");
    load(aUsage.LoadPrograms, records::rpProgs, "Progs.xml");
    return loaded;
}

} // namespace model
