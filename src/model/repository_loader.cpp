#include "model/repository_loader.h"
#include "model/loading/workspace.h"

#include "foundation/data_unit.h"
#include "foundation/file_utils.h"
#include "foundation/messages.h"
#include "foundation/product_info.h"
#include "foundation/translation.h"
#include "foundation/xml_path.h"
#include "model/capacities.h"
#include "model/component_reader.h"
#include "model/data_source_reader.h"
#include "model/help_reader.h"
#include "model/index_builders.h"
#include "model/menu_reader.h"
#include "model/model_classes.h"
#include "model/model_reader.h"
#include "model/program_lists.h"
#include "model/reading_conventions.h"
#include "model/relationship_reader.h"
#include "model/rights_reader.h"
#include "model/source_document.h"
#include "model/xml_read.h"

#include <QFileInfo>
#include <cstring>
#include <exception>

namespace model {

namespace {

using namespace records;

// Cuts an array to a number of rows.
template<typename T> void cutTo(std::vector<T> &aRows, int aLength)
{
    aRows.resize(std::size_t(std::max(aLength, 0)));
}

// ---- what each repository prepares, reads and finishes -------------------------------------

void prepareComponents()
{
    ResetComponentArrays();
}

LoadCourse readComponents(const pugi::xml_node &aComponents, const LoadProgress &)
{
    ReadComponentsXML(aComponents);
    return LoadCourse::Continue;
}

void finishComponents()
{
    CutRepositoryArrays(ArrayPreparation::Components);
}

void prepareRights()
{
    loadingWorkspace().counters.Rights = 0;
}

LoadCourse readRights(const pugi::xml_node &aRights, const LoadProgress &aProgress)
{
    loadingWorkspace().current.Rights.reserve(std::size_t(ElementChildCount(aRights)));
    return ReadRightsXML(aRights, aProgress);
}

void finishRights()
{
    LoadingWorkspace &s = loadingWorkspace();
    cutTo(s.current.Rights, s.counters.Rights);
}

void prepareModels()
{
    ResetModelArrays();
}

LoadCourse readModels(const pugi::xml_node &aModels, const LoadProgress &)
{
    loadingWorkspace().current.Models.reserve(std::size_t(ElementChildCount(aModels)) + 1);
    ReadModelsXML(aModels);
    return LoadCourse::Continue;
}

void finishModels()
{
    CutRepositoryArrays(ArrayPreparation::Models);
    if (loadingWorkspace().load.rules.referencesResolvedAfterFile)
        ResolveModelPropertyReferences();
    // Models loaded alone index themselves, as data sources loaded alone do.
    BuildNewIndexModels();
}

void prepareDataSources()
{
    ResetTableArrays();
    FillCounters &n = loadingWorkspace().counters;
    n.Table_Fields = 0;
    n.Tables = 1; // row 0 stays empty
    n.Table_Fields_Props = 0;
}

LoadCourse readDataSources(const pugi::xml_node &aDataObjects, const LoadProgress &)
{
    for (pugi::xml_node child = aDataObjects.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && std::strcmp(child.name(), "DataObject") == 0)
            ReadDataObjectsXML(child);
    }
    return LoadCourse::Continue;
}

void cutDataSources()
{
    CutRepositoryArrays(ArrayPreparation::Tables);
}

// Data sources loaded alone resolve their references and index themselves; a project load
// does both once all its repositories are read.
void finishDataSourcesAlone()
{
    if (loadingWorkspace().load.rules.referencesResolvedAfterFile)
        ResolveDataSourceReferences();
    BuildNewIndexModels();
    BuildNewIndexTables();
}

void prepareHelps()
{
    ResetHelpArrays();
}

LoadCourse readHelps(const pugi::xml_node &aHelpScreens, const LoadProgress &)
{
    loadingWorkspace().current.Help.reserve(std::size_t(ElementChildCount(aHelpScreens)) + 1);
    ReadHelpsXML(aHelpScreens);
    return LoadCourse::Continue;
}

void finishHelps()
{
    LoadingWorkspace &s = loadingWorkspace();
    cutTo(s.current.Help, s.counters.Help);
    CutRepositoryArrays(ArrayPreparation::Helps);
}

void prepareMenus()
{
    ResetMenuArrays();
    ResetMenuReaderCounters();
}

LoadCourse readMenus(const pugi::xml_node &aMenus, const LoadProgress &)
{
    loadingWorkspace().current.Main_Menus.reserve(std::size_t(ElementChildCount(aMenus)) + 1);
    ResetMenuReaderCounters();
    ReadMenusXML(aMenus);
    return LoadCourse::Continue;
}

void finishMenus()
{
    TrimMenuArrays();
}

LoadCourse readProgramsOutline(const pugi::xml_node &aPrograms, const LoadProgress &)
{
    BuildProgramList(aPrograms);
    return LoadCourse::Continue;
}

// ---- project-property lines ----------------------------------------------------------------

void buildProjectPropertyLines(const pugi::xml_node &aProjectProperties)
{
    std::vector<TProjectProperty> &lines = loadingWorkspace().current.ProjectProperties;
    lines.clear();
    QString headerText;
    for (pugi::xml_node group = aProjectProperties.first_child(); group;
         group = group.next_sibling()) {
        if (group.type() != pugi::node_element)
            continue;
        const QString name = NodeName(group);
        TProjectPropertyHeader header = ppNA;
        if (name == QLatin1String("ProjectData")) {
            headerText = QStringLiteral("Project properties");
            header = ppProjectData;
        } else if (name == QLatin1String("WebClientData")) {
            headerText = QStringLiteral("Web Application settings");
            header = ppProjectData;
        }
        TProjectProperty headerLine;
        headerLine.IsHeaderLine = true;
        headerLine.PropertyName = headerText;
        headerLine.Header = header;
        lines.push_back(headerLine);
        for (pugi::xml_node p = group.first_child(); p; p = p.next_sibling()) {
            if (p.type() != pugi::node_element)
                continue;
            TProjectProperty line;
            line.PropertyName = NodeName(p);
            line.Header = header;
            line.Arg_Val = AttrText(p, "val");
            line.Arg_Obj = AttrText(p, "obj");
            line.Arg_Comp = AttrText(p, "comp");
            line.XMLNode = p;
            lines.push_back(line);
        }
    }
}

// ---- the table of repository steps ---------------------------------------------------------

// How a project load treats a reader that fails part-way through its list; the rows read
// before the failure stay in every case.
enum class OnReaderFailure {
    Propagate, // not caught
    Ignore, // caught, not reported
    Report, // caught and reported with the step's failure text
};

// When a project load runs a step's reader, and reports progress after it.
enum class ProjectRead {
    WithList, // the repository element holds its list
    WithRepository, // the repository element is there, with or without its list
    Always, // on a file that is read at all
};

// One repository: its elements and reading routines, and how the two loaders use them. A load
// of the file alone (LoadRepository) prepares, reads the list and finishes; a project load
// (LoadProjectWithoutPrograms) does the same for the steps that name a project file, in the
// order of the table.
struct RepositoryStep
{
    TRepository kind = rpNone;
    const char *repository = nullptr; // the repository element under the root
    const char *list = nullptr; // its list element, handed to read
    const char *words = ""; // the repository in words, for a message
    void (*prepare)() = nullptr;
    // Cancelled when the user stopped the load on the way; the rows read so far stay.
    LoadCourse (*read)(const pugi::xml_node &aList, const LoadProgress &aProgress) = nullptr;
    void (*finish)() = nullptr;

    // Only when the file is loaded alone: what is read from the root before the list and
    // from the repository element after it (not once the load is cancelled), and what is
    // done after finish.
    void (*readAloneBefore)(const pugi::xml_node &aRoot) = nullptr;
    void (*readAloneAfter)(const pugi::xml_node &aRepository) = nullptr;
    void (*finishAlone)() = nullptr;

    // Only in a project load. The file in the project's source folder; none for the
    // repositories a project load does not read.
    const char *projectFile = nullptr;
    // The folder list is read from the file's header (when it has one).
    bool projectReadsFolders = true;
    ProjectRead projectReads = ProjectRead::WithList;
    bool projectReportsProgress = true;
    OnReaderFailure onReaderFailure = OnReaderFailure::Propagate;
    // The text of a reported failure, from the fill counters at that moment.
    QString (*failureText)() = nullptr;
    // A file that cannot be used ends the whole load: the project is unusable without it. It
    // is prepared for only once it parsed.
    bool unusableEndsProjectLoad = false;
    const char *projectEndLog = "END Loading: ";
};

const RepositoryStep kRepositorySteps[] = {
    { .kind = rpCRR,
      .repository = "ComponentsRepository",
      .list = "Components",
      .words = "components",
      .prepare = prepareComponents,
      .read = readComponents,
      .finish = finishComponents,
      // Loaded alone the file also gives its aliases; a project load reads none.
      .readAloneAfter
      = [](const pugi::xml_node &aRepository) { ReadAliasesXML(aRepository.child("Aliases")); },
      .projectFile = "Comps.xml",
      .projectReads = ProjectRead::WithRepository,
      .onReaderFailure = OnReaderFailure::Report,
      .failureText =
          [] {
              return QStringLiteral("Error on Component no.: ")
                  + QString::number(loadingWorkspace().counters.Magic_Components);
          } },
    { .kind = rpRights,
      .repository = "RightsRepository",
      .list = "Rights",
      .words = "rights",
      .prepare = prepareRights,
      .read = readRights,
      .finish = finishRights,
      .projectFile = "Rights.xml",
      .onReaderFailure = OnReaderFailure::Report,
      .failureText =
          [] {
              return QStringLiteral("Error on Right no.: ")
                  + QString::number(loadingWorkspace().counters.Rights + 1);
          } },
    { .kind = rpModels,
      .repository = "ModelsRepository",
      .list = "Models",
      .words = "models",
      .prepare = prepareModels,
      .read = readModels,
      .finish = finishModels,
      .projectFile = "Models.xml",
      .onReaderFailure = OnReaderFailure::Ignore,
      .projectEndLog = "end Loading: " },
    { .kind = rpDataSources,
      .repository = "DataSourceRepository",
      .list = "DataObjects",
      .words = "data sources",
      .prepare = prepareDataSources,
      .read = readDataSources,
      .finish = cutDataSources,
      .readAloneBefore =
          [](const pugi::xml_node &aRoot) {
              ReadDataRepositoryRelationships(foundation::FindXMLNodeByPath(
                  aRoot, { "DataRepositoryProperties", "Relationships" }, false));
          },
      .finishAlone = finishDataSourcesAlone,
      .projectFile = "DataSources.xml",
      .projectReadsFolders = false,
      .projectReads = ProjectRead::Always,
      .unusableEndsProjectLoad = true },
    { .kind = rpHelps,
      .repository = "HelpRepository",
      .list = "HelpScreens",
      .words = "help screens",
      .prepare = prepareHelps,
      .read = readHelps,
      .finish = finishHelps,
      .projectFile = "Helps.xml",
      .projectReportsProgress = false,
      .onReaderFailure = OnReaderFailure::Report,
      .failureText =
          [] {
              return QStringLiteral("Error on Help no.: ")
                  + QString::number(loadingWorkspace().counters.Help);
          } },
    { .kind = rpMenus,
      .repository = "MenusRepository",
      .list = "Menus",
      .words = "menus",
      .prepare = prepareMenus,
      .read = readMenus,
      .finish = finishMenus,
      .projectFile = "Menus.xml",
      .projectReadsFolders = false,
      .projectReportsProgress = false,
      .onReaderFailure = OnReaderFailure::Report,
      .failureText = [] { return QStringLiteral("Error on Menus"); } },
    { .kind = rpProgs,
      .repository = "ProgramsRepositoryOutLine",
      .list = "Programs",
      .words = "programs outline",
      .read = readProgramsOutline },
    { .kind = rpProjProps,
      .repository = "ProjectProperties",
      .list = "ProjectData",
      .words = "project properties",
      // The lines are built from the whole repository element, not from its list.
      .readAloneAfter = buildProjectPropertyLines },
};

// The step of a kind; an empty step (no repository element, nothing to run) for the kinds
// that only have a folder list.
const RepositoryStep &stepOf(TRepository aKind)
{
    static const RepositoryStep none;
    for (const RepositoryStep &step : kRepositorySteps) {
        if (step.kind == aKind)
            return step;
    }
    return none;
}

template<typename F> void runIf(F aRoutine)
{
    if (aRoutine)
        aRoutine();
}

// A file of the kind holds its repository element, or nothing but its header: the platform
// exports an empty repository that way. Anything else is another kind of source, whose
// reading as this kind would leave the side empty.
bool holdsKind(const pugi::xml_node &aRoot, const RepositoryStep &aStep)
{
    if (!aStep.repository || aRoot.child(aStep.repository))
        return true;
    for (pugi::xml_node child = aRoot.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element || NameIs(child, "Header"))
            continue;
        if (aStep.kind == rpDataSources && NameIs(child, "DataRepositoryProperties"))
            continue;
        return false;
    }
    return true;
}

// Why a parsed file cannot be read as the step's kind; empty when it can.
QString kindFailureReason(const SourceDocument &aSource, const RepositoryStep &aStep)
{
    if (!aSource.parsed())
        return SourceFailureReason(aSource.status);
    if (!holdsKind(aSource.root(), aStep))
        return QStringLiteral("holds no ") + QString::fromLatin1(aStep.words);
    return QString();
}

// Runs a reader; a failure inside it (rows read before it stay) is reported with the text
// given, or not at all for an empty text.
template<typename F> void runReader(F &&aReader, const std::function<QString()> &aFailureText)
{
    try {
        aReader();
    } catch (const std::exception &) {
        const QString text = aFailureText ? aFailureText() : QString();
        if (!text.isEmpty())
            foundation::ShowMessageOrConsole(text, true);
    }
}

} // namespace

void KeepProgramDocument(Side aSide, std::shared_ptr<pugi::xml_document> aDocument)
{
    KeptDocument &kept = projectStore().keptDocuments[std::size_t(aSide)];
    kept.document = std::move(aDocument);
    kept.version.clear();
    if (kept.document)
        ReadSourceVersionText(kept.document->document_element(), kept.version);
}

RepositoryLoadResult LoadRepository(TRepository aKind, int aLoadSlot, const QString &aFile,
                                    std::optional<Side> aKeepAs, const LoadProgress &aProgress)
{
    RepositoryLoadResult result;
    foundation::AddLoadingLog(QStringLiteral("LoadRepository: ") + aFile);
    // The name as given: a blank at its end is part of it, and the trimmed name may be another
    // file's.
    const QString file = aFile;
    if (file.trimmed().isEmpty() || !QFileInfo(file).isFile())
        return result;

    const RepositoryStep &step = stepOf(aKind);
    LoadingWorkspace &state = loadingWorkspace();
    state.load.loadSlot = aLoadSlot;
    runIf(step.prepare);
    LoadCourse course = LoadCourse::Continue;

    state.load.numbersOutOfRange.clear();
    const SourceDocument source = ParseSourceFile(file);
    const QString failure = kindFailureReason(source, step);
    if (!failure.isEmpty()) {
        result.failureReason = WithSourceDetail(failure + QLatin1Char('!'), source);
        foundation::messageService().error(QStringLiteral("Error: \n") + file
                                               + QStringLiteral("\n - ") + result.failureReason,
                                           foundation::ProductName());
        result.outcome = LoadOutcome::Invalid;
        result.failedFile = file;
    } else {
        LogSourceRemarks(source);
        const pugi::xml_node root = source.root();
        ApplySourceVersion(root);
        if (state.load.rules.sourceRootRead)
            state.load.rules.sourceRootRead(root);
        // Only a document that is read is kept: it stands in for the side's input.
        if (aKeepAs)
            KeepProgramDocument(*aKeepAs, source.document);
        ReadFoldersXML(int(aKind),
                       foundation::FindXMLNodeByPath(root, { "Header", "Folders" }, false));
        if (step.readAloneBefore)
            step.readAloneBefore(root);
        const pugi::xml_node repository
            = step.repository ? root.child(step.repository) : pugi::xml_node();
        if (repository) {
            if (step.read)
                course = step.read(repository.child(step.list), aProgress);
            if (step.readAloneAfter && course == LoadCourse::Continue)
                step.readAloneAfter(repository);
        }
    }
    runIf(step.finish);
    runIf(step.finishAlone);
    result.numbersOutOfRange = ReportNumbersOutOfRange(file);

    foundation::AddLoadingLog(QStringLiteral("END LoadRepository: ") + aFile);
    if (result.outcome == LoadOutcome::Invalid)
        return result;
    // A cancelled read still cuts its arrays above: the rows read so far stay.
    result.outcome = course == LoadCourse::Cancelled ? LoadOutcome::Aborted : LoadOutcome::Loaded;
    return result;
}

QString ProjectFileOfRepository(TRepository aKind)
{
    const char *file = stepOf(aKind).projectFile;
    return file ? QString::fromLatin1(file) : QString();
}

ProjectLoadResult LoadProjectWithoutPrograms(int aSide, const LoadProgress &aProgress)
{
    ProjectLoadResult result;
    LoadingWorkspace &state = loadingWorkspace();
    const QString folder = aSide != 0 ? projectStore().TargetProjectInfo.SourceFolder
                                      : projectStore().SourceProjectInfo.SourceFolder;

    // No folder means no project: the current folder is never searched in its place.
    if (folder.trimmed().isEmpty())
        return result;
    // A folder that holds no sources would give a side without anything in it, as if the
    // project were empty: the folder is named instead.
    if (!FolderHoldsSources(folder)) {
        foundation::ShowMessageOrConsole(
            foundation::TranslatePhrase(QStringLiteral("Source files are missing."))
                + QStringLiteral("\r\n\r\n") + folder,
            true);
        result.ok = false;
        result.failedFiles.append(folder);
        return result;
    }

    for (const RepositoryStep &step : kRepositorySteps) {
        if (!step.projectFile)
            continue;
        // Menus are read in the repository context.
        if (step.kind == rpMenus)
            state.load.repositoryContext = true;
        const QString file
            = foundation::FileInFolderAnyCase(folder, QString::fromLatin1(step.projectFile));
        if (!QFileInfo(file).isFile())
            continue;
        foundation::AddLoadingLog(QStringLiteral("Loading: ") + file);
        LoadCourse course = LoadCourse::Continue;
        if (!step.unusableEndsProjectLoad)
            runIf(step.prepare);
        state.load.numbersOutOfRange.clear();
        const SourceDocument source = ParseSourceFile(file);
        const QString failure = kindFailureReason(source, step);
        if (!failure.isEmpty() && step.unusableEndsProjectLoad) {
            // The message names the file once; a file that does not parse keeps the
            // platform's own wording.
            foundation::ShowMessageOrConsole(
                source.status == SourceParse::Malformed
                    ? foundation::TranslateUIText(QStringLiteral("Project file seems invalid."))
                        + QStringLiteral("\r\n\r\n") + file
                        + (source.detail.isEmpty() ? QString()
                                                   : QStringLiteral("\r\n\r\n") + source.detail)
                    : WithSourceDetail(FileErrorText(file, failure), source),
                true);
            result.ok = false;
            result.aborted = true;
            result.failedFiles.append(file);
            return result;
        }
        // Any other file that cannot be read as its kind shows its message, is named in the
        // result, and the step goes on without rows.
        if (!failure.isEmpty()) {
            foundation::ShowMessageOrConsole(WithSourceDetail(FileErrorText(file, failure), source),
                                             true);
            result.ok = false;
            result.failedFiles.append(file);
        } else {
            LogSourceRemarks(source);
            result.loadedFiles.append(file);
            if (step.unusableEndsProjectLoad)
                runIf(step.prepare);
            const pugi::xml_node root = source.root();
            ApplySourceVersion(root);
            if (step.projectReadsFolders
                || (step.kind == rpDataSources && state.load.rules.projectReadsDataSourceFolders)) {
                if (const pugi::xml_node folders = root.child("Header").child("Folders"))
                    ReadFoldersXML(int(step.kind), folders);
            }
            const pugi::xml_node repository = root.child(step.repository);
            const pugi::xml_node list = repository.child(step.list);
            const bool runsReader = step.projectReads == ProjectRead::Always
                || (step.projectReads == ProjectRead::WithRepository ? bool(repository)
                                                                     : bool(list));
            if (runsReader) {
                const auto read = [&] { course = step.read(list, aProgress); };
                switch (step.onReaderFailure) {
                case OnReaderFailure::Propagate:
                    read();
                    break;
                case OnReaderFailure::Ignore:
                    runReader(read, {});
                    break;
                case OnReaderFailure::Report:
                    runReader(read, step.failureText);
                    break;
                }
                if (step.projectReportsProgress && course == LoadCourse::Continue)
                    course = ReportLoadProgress(aProgress);
            }
        }
        runIf(step.finish);
        ReportNumbersOutOfRange(file);
        foundation::AddLoadingLog(QString::fromLatin1(step.projectEndLog) + file);
        // A cancel ends the load after the step it came in: its rows are cut and kept, no
        // later step runs, and neither do the closing steps below.
        if (course == LoadCourse::Cancelled) {
            result.ok = false;
            result.aborted = true;
            return result;
        }
    }

    // Indexes, model class words and old task-mode literals.
    BuildNewIndexModels();
    BuildNewIndexTables();
    if (state.load.rules.modelClassesAsWords)
        TranslateModelClasses();
    ConvertModeLiteralsInExpressions();
    state.load.repositoryContext = false;
    return result;
}

} // namespace model
