#include "model/repository_loader.h"
#include "model/loading/workspace.h"

#include "foundation/data_unit.h"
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

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <exception>

namespace model {

namespace {

using namespace records;

// The file of that name in the folder; a name differing only in case is accepted, since
// exports made on Windows do not keep one spelling.
QString sourceFile(const QString &aFolder, const QString &aName)
{
    const QDir dir(aFolder);
    const QString exact = dir.filePath(aName);
    if (QFileInfo::exists(exact))
        return exact;
    const QStringList entries = dir.entryList({ aName }, QDir::Files);
    return entries.isEmpty() ? exact : dir.filePath(entries.first());
}

// The repository element of a kind and its list element.
struct RepositoryElements
{
    const char *repository;
    const char *list;
};

RepositoryElements repositoryElements(TRepository aKind)
{
    switch (aKind) {
    case rpModels:
        return { "ModelsRepository", "Models" };
    case rpDataSources:
        return { "DataSourceRepository", "DataObjects" };
    case rpHelps:
        return { "HelpRepository", "HelpScreens" };
    case rpRights:
        return { "RightsRepository", "Rights" };
    case rpMenus:
        return { "MenusRepository", "Menus" };
    case rpCRR:
        return { "ComponentsRepository", "Components" };
    case rpProgs:
        return { "ProgramsRepositoryOutLine", "Programs" };
    case rpProjProps:
        return { "ProjectProperties", "ProjectData" };
    default:
        return { nullptr, nullptr };
    }
}

// The repository a file of the kind holds, in words for a message.
QString kindWords(TRepository aKind)
{
    switch (aKind) {
    case rpModels:
        return QStringLiteral("models");
    case rpDataSources:
        return QStringLiteral("data sources");
    case rpHelps:
        return QStringLiteral("help screens");
    case rpRights:
        return QStringLiteral("rights");
    case rpMenus:
        return QStringLiteral("menus");
    case rpCRR:
        return QStringLiteral("components");
    case rpProgs:
        return QStringLiteral("programs outline");
    case rpProjProps:
        return QStringLiteral("project properties");
    default:
        return QString();
    }
}

// A file of the kind holds its repository element, or nothing but its header: the platform
// exports an empty repository that way. Anything else is another kind of source, whose
// reading as this kind would leave the side empty.
bool holdsKind(const pugi::xml_node &aRoot, TRepository aKind)
{
    const RepositoryElements names = repositoryElements(aKind);
    if (!names.repository || aRoot.child(names.repository))
        return true;
    for (pugi::xml_node child = aRoot.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element || NameIs(child, "Header"))
            continue;
        if (aKind == rpDataSources && NameIs(child, "DataRepositoryProperties"))
            continue;
        return false;
    }
    return true;
}

// Why a parsed file cannot be read as the kind; empty when it can.
QString kindFailureReason(const SourceDocument &aSource, TRepository aKind)
{
    if (!aSource.parsed())
        return SourceFailureReason(aSource.status);
    if (!holdsKind(aSource.root(), aKind))
        return QStringLiteral("holds no ") + kindWords(aKind);
    return QString();
}

// Cuts an array to a number of rows.
template<typename T> void cutTo(std::vector<T> &aRows, int aLength)
{
    aRows.resize(std::size_t(std::max(aLength, 0)));
}

// ---- the steps of one repository: prepare, read, finish ----------------------------------

void prepareHelps()
{
    ResetHelpArrays();
}

void readHelps(const pugi::xml_node &aHelpScreens)
{
    loadingWorkspace().current.Help.reserve(std::size_t(ElementChildCount(aHelpScreens)) + 1);
    ReadHelpsXML(aHelpScreens);
}

void finishHelps()
{
    LoadingWorkspace &s = loadingWorkspace();
    cutTo(s.current.Help, s.counters.Help);
    cutTo(s.current.Help_Properties, s.counters.Help_Properties);
}

void prepareRights()
{
    loadingWorkspace().counters.Rights = 0;
}

void readRights(const pugi::xml_node &aRights, const LoadProgress &aProgress)
{
    loadingWorkspace().current.Rights.reserve(std::size_t(ElementChildCount(aRights)));
    ReadRightsXML(aRights, aProgress);
}

void finishRights()
{
    LoadingWorkspace &s = loadingWorkspace();
    cutTo(s.current.Rights, s.counters.Rights);
}

void prepareMenus()
{
    ResetMenuArrays();
    ResetMenuReaderCounters();
}

void readMenus(const pugi::xml_node &aMenus)
{
    loadingWorkspace().current.Main_Menus.reserve(std::size_t(ElementChildCount(aMenus)) + 1);
    ResetMenuReaderCounters();
    ReadMenusXML(aMenus);
}

void finishMenus()
{
    TrimMenuArrays();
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

void KeepProgramDocument(SourceSide aSide, std::shared_ptr<pugi::xml_document> aDocument)
{
    KeptDocument &kept = projectStore().keptDocuments[std::size_t(aSide)];
    kept.document = std::move(aDocument);
    kept.version.clear();
    if (kept.document)
        ReadSourceVersionText(kept.document->document_element(), kept.version);
}

namespace {

// ---- steps whose readers are the components, models and data-source readers ---------------

void prepareComponents()
{
    ResetComponentArrays();
}

void finishComponents()
{
    LoadingWorkspace &s = loadingWorkspace();
    cutTo(s.current.Magic_Components, s.counters.Magic_Components);
    cutTo(s.current.Magic_Component_Items, s.counters.Magic_Component_Items);
}

void prepareModels()
{
    ResetModelArrays();
}

void readModels(const pugi::xml_node &aModels)
{
    loadingWorkspace().current.Models.reserve(std::size_t(ElementChildCount(aModels)) + 1);
    ReadModelsXML(aModels);
}

void finishModels()
{
    LoadingWorkspace &s = loadingWorkspace();
    cutTo(s.current.Models, s.counters.Models);
    cutTo(s.current.Model_Properties, s.counters.Model_Properties);
    cutTo(s.current.SubModel_Properties, s.counters.SubModel_Properties);
    cutTo(s.current.Model_Triggers, s.counters.Model_Triggers);
    ResolveModelPropertyReferences();
}

void prepareDataSources()
{
    ResetTableArrays();
    FillCounters &n = loadingWorkspace().counters;
    n.Table_Fields = 0;
    n.Tables = 1; // row 0 stays empty
    n.Table_Fields_Props = 0;
}

void readDataSources(const pugi::xml_node &aDataObjects)
{
    for (pugi::xml_node child = aDataObjects.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && std::strcmp(child.name(), "DataObject") == 0)
            ReadDataObjectsXML(child);
    }
}

void cutDataSources()
{
    LoadingWorkspace &s = loadingWorkspace();
    const FillCounters &n = s.counters;
    cutTo(s.current.Tables, n.Tables);
    cutTo(s.current.Table_Fields, n.Table_Fields);
    cutTo(s.current.Table_Fields_Props, n.Table_Fields_Props);
    cutTo(s.current.Table_Fields_Sub_Props, n.Table_Fields_Sub_Props);
    cutTo(s.current.Table_Field_Sub_Property_Triggers, n.Table_Field_Sub_Property_Triggers);
    cutTo(s.current.Table_Keys, n.Table_Keys);
    cutTo(s.current.Table_Key_Segments, n.Table_Key_Segments);
    cutTo(s.current.Table_Foreign_Keys, n.Table_Foreign_Keys);
    cutTo(s.current.Table_Foreign_Key_Segments, n.Table_Foreign_Key_Segments);
}

void prepare(TRepository aKind)
{
    switch (aKind) {
    case rpModels:
        prepareModels();
        break;
    case rpDataSources:
        prepareDataSources();
        break;
    case rpHelps:
        prepareHelps();
        break;
    case rpRights:
        prepareRights();
        break;
    case rpMenus:
        prepareMenus();
        break;
    case rpCRR:
        prepareComponents();
        break;
    default:
        break;
    }
}

void finish(TRepository aKind)
{
    switch (aKind) {
    case rpModels:
        finishModels();
        break;
    case rpDataSources:
        cutDataSources();
        ResolveDataSourceReferences();
        BuildNewIndexModels();
        BuildNewIndexTables();
        break;
    case rpHelps:
        finishHelps();
        break;
    case rpRights:
        finishRights();
        break;
    case rpMenus:
        finishMenus();
        break;
    case rpCRR:
        finishComponents();
        break;
    default:
        break;
    }
}

void readRepository(TRepository aKind, const pugi::xml_node &aRoot, const LoadProgress &aProgress)
{
    const RepositoryElements names = repositoryElements(aKind);
    if (!names.repository)
        return;
    const pugi::xml_node repository = aRoot.child(names.repository);
    if (!repository)
        return;
    const pugi::xml_node list = repository.child(names.list);
    switch (aKind) {
    case rpModels:
        readModels(list);
        break;
    case rpDataSources:
        readDataSources(list);
        break;
    case rpHelps:
        readHelps(list);
        break;
    case rpRights:
        readRights(list, aProgress);
        break;
    case rpMenus:
        readMenus(list);
        break;
    case rpCRR:
        ReadComponentsXML(list);
        ReadAliasesXML(repository.child("Aliases"));
        break;
    case rpProgs:
        BuildProgramList(list);
        break;
    case rpProjProps:
        buildProjectPropertyLines(repository);
        break;
    default:
        break;
    }
}

} // namespace

RepositoryLoadResult LoadRepository(TRepository aKind, int aLoadSlot, const QString &aFile,
                                    std::optional<SourceSide> aKeepAs,
                                    const LoadProgress &aProgress)
{
    const LoadScope scope;
    RepositoryLoadResult result;
    foundation::AddLoadingLog(QStringLiteral("LoadRepository: ") + aFile);
    const QString file = aFile.trimmed();
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return result;

    LoadingWorkspace &state = loadingWorkspace();
    state.load.loadSlot = aLoadSlot;
    prepare(aKind);

    state.load.numbersOutOfRange.clear();
    const SourceDocument source = ParseSourceFile(file);
    const QString failure = kindFailureReason(source, aKind);
    if (!failure.isEmpty()) {
        foundation::messageService().error(QStringLiteral("Error: \n") + file
                                               + QStringLiteral("\n - ") + failure
                                               + QLatin1Char('!'),
                                           foundation::ProductName());
        result.outcome = LoadOutcome::Invalid;
        result.failedFile = file;
    } else {
        LogSourceRemarks(source);
        const pugi::xml_node root = source.root();
        ApplySourceVersion(root);
        // Only a document that is read is kept: it stands in for the side's input.
        if (aKeepAs)
            KeepProgramDocument(*aKeepAs, source.document);
        ReadFoldersXML(int(aKind),
                       foundation::FindXMLNodeByPath(root, { "Header", "Folders" }, false));
        if (aKind == rpDataSources)
            ReadDataRepositoryRelationships(foundation::FindXMLNodeByPath(
                root, { "DataRepositoryProperties", "Relationships" }, false));
        readRepository(aKind, root, aProgress);
    }
    finish(aKind);
    result.numbersOutOfRange = ReportNumbersOutOfRange(file);

    foundation::AddLoadingLog(QStringLiteral("END LoadRepository: ") + aFile);
    if (result.outcome == LoadOutcome::Invalid)
        return result;
    result.outcome = state.load.LoadAborted == 1 ? LoadOutcome::Aborted : LoadOutcome::Loaded;
    return result;
}

ProjectLoadResult LoadProjectWithoutPrograms(int aSide, const LoadProgress &aProgress)
{
    const LoadScope scope;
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

    const auto aborted = [&]() {
        if (state.load.LoadAborted != 1)
            return false;
        result.ok = false;
        result.aborted = true;
        return true;
    };

    // Runs one step on a whole parsed file when the file exists. A file that cannot be read as
    // the step's kind shows its message, is named in the result, and the step goes on
    // without rows.
    const auto step
        = [&](TRepository kind, const QString &name, const std::function<void()> &prepareStep,
              const std::function<void(const pugi::xml_node &)> &readStep,
              const std::function<void()> &finishStep, const char *endLog) {
              const QString file = sourceFile(folder, name);
              if (!QFileInfo(file).isFile())
                  return;
              foundation::AddLoadingLog(QStringLiteral("Loading: ") + file);
              if (prepareStep)
                  prepareStep();
              state.load.numbersOutOfRange.clear();
              const SourceDocument source = ParseSourceFile(file);
              const QString failure = kindFailureReason(source, kind);
              if (!failure.isEmpty()) {
                  foundation::ShowMessageOrConsole(FileErrorText(file, failure), true);
                  result.ok = false;
                  result.failedFiles.append(file);
              } else {
                  LogSourceRemarks(source);
                  result.loadedFiles.append(file);
                  const pugi::xml_node root = source.root();
                  ApplySourceVersion(root);
                  readStep(root);
              }
              if (finishStep)
                  finishStep();
              ReportNumbersOutOfRange(file);
              foundation::AddLoadingLog(QString::fromLatin1(endLog) + file);
          };

    const auto folders = [](int kind, const pugi::xml_node &root) {
        const pugi::xml_node list = root.child("Header").child("Folders");
        if (list)
            ReadFoldersXML(kind, list);
    };

    // 1. Components.
    if (aborted())
        return result;
    step(
        rpCRR, QStringLiteral("Comps.xml"), prepareComponents,
        [&](const pugi::xml_node &root) {
            folders(rpCRR, root);
            const pugi::xml_node repository = root.child("ComponentsRepository");
            if (repository) {
                runReader([&] { ReadComponentsXML(repository.child("Components")); },
                          [&] {
                              return QStringLiteral("Error on Component no.: ")
                                  + QString::number(state.counters.Magic_Components);
                          });
                ReportLoadProgress(aProgress);
            }
        },
        finishComponents, "END Loading: ");

    // 2. Rights.
    if (aborted())
        return result;
    step(
        rpRights, QStringLiteral("Rights.xml"), prepareRights,
        [&](const pugi::xml_node &root) {
            folders(rpRights, root);
            const pugi::xml_node rights = root.child("RightsRepository").child("Rights");
            if (rights) {
                runReader([&] { readRights(rights, aProgress); },
                          [&] {
                              return QStringLiteral("Error on Right no.: ")
                                  + QString::number(state.counters.Rights + 1);
                          });
                ReportLoadProgress(aProgress);
            }
        },
        finishRights, "END Loading: ");

    // 3. Models; a reader failure is not reported.
    if (aborted())
        return result;
    step(
        rpModels, QStringLiteral("Models.xml"), prepareModels,
        [&](const pugi::xml_node &root) {
            folders(rpModels, root);
            const pugi::xml_node models = root.child("ModelsRepository").child("Models");
            if (models) {
                runReader([&] { readModels(models); }, {});
                ReportLoadProgress(aProgress);
            }
        },
        finishModels, "end Loading: ");

    // 4. Data sources. A file that cannot be read ends the whole load: the project is
    // unusable without its data sources.
    if (aborted())
        return result;
    {
        const QString file = sourceFile(folder, QStringLiteral("DataSources.xml"));
        if (QFileInfo(file).isFile()) {
            foundation::AddLoadingLog(QStringLiteral("Loading: ") + file);
            state.load.numbersOutOfRange.clear();
            const SourceDocument source = ParseSourceFile(file);
            const QString failure = kindFailureReason(source, rpDataSources);
            if (!failure.isEmpty()) {
                // The message names the file once; a file that does not parse keeps the
                // platform's own wording.
                foundation::ShowMessageOrConsole(
                    source.status == SourceParse::Malformed
                        ? foundation::TranslateUIText(QStringLiteral("Project file seems invalid."))
                            + QStringLiteral("\r\n\r\n") + file
                        : FileErrorText(file, failure),
                    true);
                state.load.LoadAborted = 1;
                result.ok = false;
                result.aborted = true;
                result.failedFiles.append(file);
                return result;
            }
            LogSourceRemarks(source);
            result.loadedFiles.append(file);
            prepareDataSources();
            const pugi::xml_node root = source.root();
            ApplySourceVersion(root);
            readDataSources(root.child("DataSourceRepository").child("DataObjects"));
            cutDataSources();
            ReportNumbersOutOfRange(file);
            ReportLoadProgress(aProgress);
            foundation::AddLoadingLog(QStringLiteral("END Loading: ") + file);
        }
    }

    // 5. Help screens.
    if (aborted())
        return result;
    step(
        rpHelps, QStringLiteral("Helps.xml"), prepareHelps,
        [&](const pugi::xml_node &root) {
            folders(rpHelps, root);
            const pugi::xml_node screens = root.child("HelpRepository").child("HelpScreens");
            if (screens)
                runReader([&] { readHelps(screens); },
                          [&] {
                              return QStringLiteral("Error on Help no.: ")
                                  + QString::number(state.counters.Help);
                          });
        },
        finishHelps, "END Loading: ");

    // 6. and 7. Menus, read in the repository context.
    if (aborted())
        return result;
    state.load.repositoryContext = true;
    step(
        rpMenus, QStringLiteral("Menus.xml"), prepareMenus,
        [&](const pugi::xml_node &root) {
            const pugi::xml_node menus = root.child("MenusRepository").child("Menus");
            if (menus)
                runReader([&] { readMenus(menus); },
                          [] { return QStringLiteral("Error on Menus"); });
        },
        finishMenus, "END Loading: ");

    // 8. Indexes, model class words and old task-mode literals.
    BuildNewIndexModels();
    BuildNewIndexTables();
    TranslateModelClasses();
    ConvertModeLiteralsInExpressions();
    state.load.repositoryContext = false;
    aborted();
    return result;
}

} // namespace model
