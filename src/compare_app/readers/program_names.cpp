#include "compare_app/readers/program_names.h"
#include "compare_app/readers/readers_state.h"

#include "compare_app/model/project_store.h"
#include "compare_app/readers/program_readers.h"
#include "compare_app/readers/reading_lookups.h"
#include "compare_app/readers/repository_readers.h"
#include "foundation/data_unit.h"
#include "foundation/file_utils.h"
#include "model/component_projects.h"
#include "model/program_lists.h"
#include "model/project_store.h"
#include "text/component_usage.h"
#include "text/object_names.h"
#include "text/program_name_lookups.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace compare_app::readers {

namespace {

QString portableFolder(const QString &aFolder)
{
    QString folder = aFolder.trimmed();
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return folder;
}

QString withSeparator(const QString &aFolder)
{
    if (aFolder.isEmpty() || aFolder.endsWith(QLatin1Char('/')))
        return aFolder;
    return aFolder + QLatin1Char('/');
}

// The source folder whose outline and headers name the slot's programs.
QString programNamesFolder(int aSlot, const ::model::TComp_Data &aSide)
{
    if (aSlot > 1) {
        if (aSide.ProjectFile.trimmed().isEmpty())
            return {};
        return withSeparator(
            QDir(portableFolder(aSide.ProjectFile)).filePath(QStringLiteral("Source")));
    }
    if (readersState().lookups.CommandLineDiffMode)
        return withSeparator(portableFolder(readersState().components.CommandLineSourceFolder));
    return withSeparator(portableFolder(readersState().programs.SourceFolders[aSlot]));
}

// The programs the side's menu entries run, named from their own files where the headers left
// them unnamed: the names that stand in for missing headers serve the program texts, and a
// menu entry would otherwise show its program as unknown although the file is there.
void nameMenuEntryPrograms(const ::model::TComp_Data &aSide, const QString &aFolder,
                           std::vector<records::TProgramNameLookup> &aLookup)
{
    for (const records::TMenu_Entry &entry : aSide.Menu_Entries) {
        if (entry.Call_Program <= 0 || entry.Prg_Magic_Component_ID > 0)
            continue;
        const auto named = std::find_if(aLookup.begin(), aLookup.end(),
                                        [&](const records::TProgramNameLookup &h) {
                                            return h.ProgramISN == entry.Call_Program;
                                        });
        if (named == aLookup.end() || !named->ProgramName.isEmpty())
            continue;
        const QString file = foundation::FileInFolderAnyCase(
            aFolder, QStringLiteral("Prg_%1.xml").arg(entry.Call_Program));
        if (!QFileInfo(file).isFile())
            continue;
        QString name;
        QString publicName;
        int isn = 0;
        ::model::ReadProgramsDetailsFromXMLFile(file, name, publicName, isn);
        named->ProgramName = name;
        if (named->PublicName.isEmpty())
            named->PublicName = publicName;
    }
}

} // namespace

void LoadProgramNames(int aSlot)
{
    compare_app::model::CompDataSlots &store = compare_app::model::compareStore().CompData;
    ::model::TComp_Data *side = store.find(aSlot);
    // Names are read once per slot.
    if (!side || !side->ProgramHeaders.empty())
        return;
    // Without a folder (no current project in a command-line run, a component without a
    // project file) there is nothing to read: the names stay unresolved.
    const QString folder = programNamesFolder(aSlot, *side);
    if (folder.isEmpty())
        return;
    std::vector<::model::TProgramHeaders> headers;
    text::ProgramNameLookupOptions options;
    options.headerPositions = true;
    std::vector<records::TProgramNameLookup> lookup = text::ReadProgramNameLookups(
        compare_app::model::CompareSide(aSlot), folder, headers, options);
    nameMenuEntryPrograms(*side, folder, lookup);
    // A slot shared with another (a project compared with itself) names both.
    side->ProgramHeaders = std::move(lookup);
}

void ResolveProgramNames(const QString &aFileName, const QString &aFolder,
                         std::vector<records::TProgsDetail> &aPrograms)
{
    foundation::AddLoadingLog(QStringLiteral("ResolveProgramNames: ") + aFileName
                              + QStringLiteral(" - ") + aFolder);
    ::model::ResolveProgramNames(aFileName, aFolder, aPrograms);
    foundation::AddLoadingLog(QStringLiteral("END ResolveProgramNames: ") + aFileName
                              + QStringLiteral(" - ") + aFolder);
}

void CollectComponentUsage(int aSide)
{
    if (!compare_app::model::compareStore().CompData.find(aSide))
        return;
    text::CollectComponentUsage(readersState().components.ComponentUsageList,
                                compare_app::model::CompareSide(aSide), aSide, true);
}

QString GetRegisteredComponentFolder(const QString &aName)
{
    for (const records::TApp_File &project : ::model::ComponentProjects()) {
        if (project.Name.compare(aName, Qt::CaseInsensitive) != 0)
            continue;
        return withSeparator(QFileInfo(portableFolder(project.Path)).path());
    }
    return {};
}

QString GetComponentSourceFolder(int aSide, int aComponentV10ID)
{
    ::model::TComp_Data *side = compare_app::model::compareStore().CompData.find(aSide);
    if (!side)
        return {};
    const QString folder = ::model::ComponentSourceFolder(*side, aComponentV10ID);
    if (!folder.isEmpty())
        return folder;
    // A component without a project file of its own is looked for among the component
    // projects the user registered, by its name.
    return GetRegisteredComponentFolder(
        text::GetComponentNameByV10ID(compare_app::model::CompareSide(aSide), aComponentV10ID));
}

void LoadComponentsData()
{
    foundation::AddLoadingLog(QStringLiteral("LoadComponentsData"));
    // A copy: the reads below record nothing, but the walk stays safe should they ever do.
    const std::vector<records::TComponentUsage> usage
        = readersState().components.ComponentUsageList;
    for (const records::TComponentUsage &entry : usage) {
        if (!entry.LoadModels && !entry.LoadDataSources && !entry.LoadPrograms && !entry.LoadHelps
            && !entry.LoadRights)
            continue;
        const QString folder = GetComponentSourceFolder(entry.ProjectID, entry.CompISN);
        if (folder.isEmpty())
            continue;
        bool loaded = false;
        {
            const ::model::ScopedReadingRules rules(CompareReadingRules());
            loaded = ::model::LoadComponentRepositories(entry, folder);
        }
        const int slot = compare_app::model::kFirstComponentSlot + entry.CompID;
        ReadComponentMainProgram(entry.CompID, slot,
                                 ::model::ComponentSourceFile(folder, "Prg_1.xml"));
        if (!loaded) {
            // Nothing of the component is stored: its main program must not stay in the
            // current data for the next component or side to pick up.
            compare_app::model::ClearRepositoryArrays();
            continue;
        }
        ::model::projectStore().componentDataLoaded = true;
        compare_app::model::CompDataSlots &store = compare_app::model::compareStore().CompData;
        if (store.size() < std::size_t(slot) + 1)
            store.resize(std::size_t(slot) + 1);
        compare_app::model::StoreLoadedProjectIntoCompData(entry.CompName, folder, slot);
        // The store names only the slots it appends; a component slot carries its name.
        // The names of a component read earlier into the same slot go with its data.
        if (::model::TComp_Data *side = store.find(slot)) {
            side->ProjectName = entry.CompName;
            side->ProgramHeaders.clear();
        }
        LoadProgramNames(slot);
    }
    foundation::AddLoadingLog(QStringLiteral("END LoadComponentsData"));
}

} // namespace compare_app::readers
