/*
 * Loads a project folder, a program file or a repository file into a numbered slot and reports how
 * that went. The loaders share the global current data and the loading workspace, so a load starts
 * by resetting the tables. The folder and repository loads then fill the current data and store it
 * into the slot as a last step, through the caller's SideStore when there is one. A file that
 * fails is noted in the report and the load goes on, so a slot may be filled although ok is false.
 */
#include "side_loading.h"

#include "foundation/version_rules.h"
#include "model/capacities.h"
#include "model/index_builders.h"
#include "model/loading/workspace.h"
#include "model/program_loader.h"
#include "model/program_reader.h"
#include "model/repository_loader.h"
#include "model/side_arrays.h"
#include "model/source_document.h"
#include "model/store.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>
#include <pugixml.hpp>
#include <utility>

namespace side_loading {

using namespace model;

std::vector<ArrayCount> SlotArrayCounts(const TComp_Data &aSide)
{
// Turns each field of the two lists into a pair of its name and its size. The name is a string
// literal made from the field itself, so the pointer kept in ArrayCount stays valid after the
// call.
#define SIDE_LOADING_COUNT(field, ...) { #field, aSide.field.size() },
    return { MODEL_SIDE_ARRAYS(SIDE_LOADING_COUNT) MODEL_SIDE_INDEX_RANGES(SIDE_LOADING_COUNT) };
#undef SIDE_LOADING_COUNT
}

QStringList ProgramFilesOf(const QString &aFolder)
{
    const QDir dir(aFolder);
    // Each name's number is read once, not at every comparison of the sort; the names are
    // matched in one unsorted pass over the folder, as the sort gives the order.
    std::vector<std::pair<qlonglong, QString>> numbered;
    QDirIterator entries(dir.path(), QDir::Files);
    while (entries.hasNext()) {
        entries.next();
        const QString name = entries.fileName();
        // What is left after the four characters of "Prg_" and the four of ".xml" is the number:
        // "Prg_12.xml" has 10 characters, so mid(4, 2) gives 12.
        if (IsProgramFileName(name))
            numbered.emplace_back(name.mid(4, name.size() - 8).toLongLong(), name);
    }
    // Pairs compare by number first, so Prg_2.xml comes before Prg_10.xml, which a sort by name
    // would turn round.
    std::sort(numbered.begin(), numbered.end());
    QStringList files;
    files.reserve(qsizetype(numbered.size()));
    for (const auto &[number, name] : numbered)
        files.append(dir.filePath(name));
    return files;
}

namespace {

void storeSide(const SideStore &aStore, const QString &aProjectName, int aSlot)
{
    if (aStore)
        aStore(aProjectName, aSlot);
    else
        StoreParsedSourcesToSide(aProjectName, QString(), aSlot);
}

} // namespace

SideLoadReport LoadProjectFolderIntoSlot(const QString &aFolder, int aSlot, const SideStore &aStore)
{
    QElapsedTimer timer;
    timer.start();
    SideLoadReport report;
    LoadingWorkspace &state = loadingWorkspace();
    const QDir dir(aFolder);

    InitGlobalTables();
    // Has to be set before LoadProjectWithoutPrograms, which is handed no folder.
    projectStore().SourceProjectInfo.SourceFolder = aFolder;
    const ProjectLoadResult project = LoadProjectWithoutPrograms(0);
    report.ok = project.ok;
    report.failedFiles.append(project.failedFiles);
    for (const auto &[kind, name] :
         { std::pair { rpProgs, "Progs.xml" }, std::pair { rpProjProps, "ProjProps.xml" } }) {
        const RepositoryLoadResult loaded
            = LoadRepository(kind, 0, dir.filePath(QString::fromLatin1(name)));
        // Only Invalid counts as a failure here; a folder without one of the two files still loads
        // with ok true.
        if (loaded.outcome == LoadOutcome::Invalid) {
            report.ok = false;
            report.failedFiles.append(loaded.failedFile);
        }
    }

    InitDataCapacities();
    PresizeProgramArrays();
    state.counters.programs.CurrentProgramID = 1;
    const QStringList programFiles = ProgramFilesOf(aFolder);
    SourcePrefetch ahead(programFiles);
    for (const QString &file : programFiles) {
        const ProgramLoadResult loaded = LoadSingleProgram(0, 0, file, std::nullopt);
        // A failed program does not stop the loop and still counts as read: three files with one
        // bad give programFiles 3, ok false and one failed file.
        if (!loaded.loaded()) {
            report.ok = false;
            report.failedFiles.append(file);
        }
        ++report.programFiles;
    }
    TrimProgramArrays();
    // The indexes are built once all programs are in and the arrays trimmed, and before storeSide,
    // so that they describe the rows that get stored.
    BuildNewIndexes();
    BuildSubTaskList();
    storeSide(aStore, dir.dirName(), aSlot);
    report.milliseconds = timer.elapsed();
    return report;
}

SideLoadReport LoadProgramFileIntoSlot(const QString &aFile, int aSlot)
{
    QElapsedTimer timer;
    timer.start();
    SideLoadReport report;
    InitGlobalTables();
    ProgramLoadOptions options;
    const ProgramLoadResult loaded
        = LoadProgramOnDemand(aSlot, 1, QFileInfo(aFile).absolutePath(), aFile, options);
    // A file that is there but does not parse counts as 1; only a missing one gives 0.
    report.programFiles = loaded.outcome == LoadOutcome::Missing ? 0 : 1;
    if (!loaded.loaded()) {
        report.ok = false;
        report.failedFiles.append(loaded.failedFile.isEmpty() ? aFile : loaded.failedFile);
    }
    report.milliseconds = timer.elapsed();
    return report;
}

TRepository RepositoryOfKind(TObjectType aKind)
{
    switch (aKind) {
    case obModel:
        return rpModels;
    case obDataSource:
        return rpDataSources;
    case obHelp:
        return rpHelps;
    case obRight:
        return rpRights;
    case obMenu:
        return rpMenus;
    case obComponent:
        return rpCRR;
    case obProgs:
        return rpProgs;
    case obProjProps:
        return rpProjProps;
    default:
        return rpNone;
    }
}

bool CanLoadKind(TObjectType aKind)
{
    // RepositoryOfKind gives rpNone for a program too, so that kind has to be asked for by itself.
    return aKind == obProgram || RepositoryOfKind(aKind) != rpNone;
}

bool ParsesAsXml(const QString &aFile)
{
    pugi::xml_document document;
    // The result is true only for a complete parse; a file that cannot be opened gives false as
    // well, so false does not tell the two apart.
    return bool(document.load_file(aFile.toUtf8().constData()));
}

QString CopyWithSupportedVersion(const QString &aFile, const QString &aFolder)
{
    QFile in(aFile);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(in.readAll());
    const QRegularExpression version(
        QStringLiteral("(<Header>\\s*<Version val=\")([^\"]*)(\"\\s*/>)"));
    const QRegularExpressionMatch match = version.match(text);
    // Only group 2, the text between the quotes, is replaced. A text without the element, or with
    // a supported version, goes into the copy with its version as it was.
    if (match.hasMatch() && !foundation::IsSourceVersionSupported(match.captured(2)))
        text.replace(match.capturedStart(2), match.capturedLength(2), QStringLiteral("14081.00"));
    const QString copy = QDir(aFolder).filePath(QFileInfo(aFile).fileName());
    QFile out(copy);
    if (!out.open(QIODevice::WriteOnly) || out.write(text.toUtf8()) < 0)
        return {};
    return copy;
}

QStringList CorpusCaseFolders(const QString &aCorpus, const QStringList &aPatterns)
{
    std::vector<std::pair<QString, QString>> byName;
    for (const char *kind : { "cases", "open-cases" }) {
        const QDir folder(QDir(aCorpus).filePath(QString::fromLatin1(kind)));
        for (const QString &name :
             folder.entryList(aPatterns, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            byName.emplace_back(name, folder.filePath(name));
    }
    // Merges the two listings by name; a name found in both is ordered by path, so the one under
    // cases comes before the one under open-cases.
    std::sort(byName.begin(), byName.end());
    QStringList out;
    for (const auto &[name, path] : byName)
        out << path;
    return out;
}

SideLoadReport LoadSourceFileIntoSlot(const QString &aFile, TObjectType aKind, int aSlot,
                                      const SideStore &aStore)
{
    if (aKind == obProgram) {
        // The time in this report covers the program load alone, not the handover to aStore below,
        // which also runs after a failed load.
        const SideLoadReport report = LoadProgramFileIntoSlot(aFile, aSlot);
        if (aStore) {
            // The program loader stores into the merge program's slot: its rows go on from there.
            CopyCurrentDataFromSide(*sideData(aSlot));
            BuildNewIndexes();
            // Must follow the copy, as the slot holds the rows until then; aStore afterwards finds
            // them in the current data.
            ClearSideData(aSlot);
            aStore(QFileInfo(aFile).completeBaseName(), aSlot);
        }
        return report;
    }
    SideLoadReport report;
    const TRepository repository = RepositoryOfKind(aKind);
    // Left before InitGlobalTables, so a kind that cannot be loaded keeps the current data
    // untouched; ok is false with no failed file named.
    if (repository == rpNone) {
        report.ok = false;
        return report;
    }
    QElapsedTimer timer;
    timer.start();
    InitGlobalTables();
    const RepositoryLoadResult loaded = LoadRepository(repository, aSlot, aFile);
    if (!loaded.loaded()) {
        report.ok = false;
        report.failedFiles.append(loaded.failedFile.isEmpty() ? aFile : loaded.failedFile);
    }
    // Stored after a failed load too, so callers have to look at ok before they use the slot.
    storeSide(aStore, QFileInfo(aFile).completeBaseName(), aSlot);
    report.milliseconds = timer.elapsed();
    return report;
}

QByteArray ReportJson(const QString &aPath, int aSlot, const SideLoadReport &aReport,
                      const TComp_Data &aSide)
{
    QJsonObject arrays;
    for (const ArrayCount &count : SlotArrayCounts(aSide))
        arrays.insert(QString::fromLatin1(count.name), qint64(count.rows));
    QJsonObject root;
    root.insert(QStringLiteral("path"), aPath);
    root.insert(QStringLiteral("slot"), aSlot);
    root.insert(QStringLiteral("ok"), aReport.ok);
    root.insert(QStringLiteral("failed_files"), QJsonArray::fromStringList(aReport.failedFiles));
    root.insert(QStringLiteral("program_files"), aReport.programFiles);
    root.insert(QStringLiteral("load_ms"), aReport.milliseconds);
    root.insert(QStringLiteral("arrays"), arrays);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

} // namespace side_loading
