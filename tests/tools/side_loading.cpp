#include "side_loading.h"

#include "model/capacities.h"
#include "model/index_builders.h"
#include "model/program_loader.h"
#include "model/program_reader.h"
#include "model/repository_loader.h"
#include "model/store.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <pugixml.hpp>

namespace side_loading {

using namespace model;

std::vector<ArrayCount> SlotArrayCounts(const TComp_Data &aSide)
{
    return {
        { "Models", aSide.Models.size() },
        { "Model_Properties", aSide.Model_Properties.size() },
        { "SubModel_Properties", aSide.SubModel_Properties.size() },
        { "Model_Triggers", aSide.Model_Triggers.size() },
        { "Help", aSide.Help.size() },
        { "Help_Properties", aSide.Help_Properties.size() },
        { "Tables", aSide.Tables.size() },
        { "Table_Fields", aSide.Table_Fields.size() },
        { "Table_Fields_Props", aSide.Table_Fields_Props.size() },
        { "Table_Fields_Sub_Props", aSide.Table_Fields_Sub_Props.size() },
        { "Table_Field_Sub_Property_Triggers", aSide.Table_Field_Sub_Property_Triggers.size() },
        { "Table_Keys", aSide.Table_Keys.size() },
        { "Table_Key_Segments", aSide.Table_Key_Segments.size() },
        { "Table_Foreign_Keys", aSide.Table_Foreign_Keys.size() },
        { "Table_Foreign_Key_Segments", aSide.Table_Foreign_Key_Segments.size() },
        { "DataRelationships", aSide.DataRelationships.size() },
        { "DataRelationshipFields", aSide.DataRelationshipFields.size() },
        { "Programs", aSide.Programs.size() },
        { "Tasks", aSide.Tasks.size() },
        { "Expressions", aSide.Expressions.size() },
        { "Sort_Variables", aSide.Sort_Variables.size() },
        { "DBTables", aSide.DBTables.size() },
        { "IOFiles", aSide.IOFiles.size() },
        { "Virtuals", aSide.Virtuals.size() },
        { "Virtual_Props", aSide.Virtual_Props.size() },
        { "Virtual_SubProps", aSide.Virtual_SubProps.size() },
        { "Virtual_Triggers", aSide.Virtual_Triggers.size() },
        { "Break_Levels", aSide.Break_Levels.size() },
        { "Event_Handlers", aSide.Event_Handlers.size() },
        { "Operations_Raise_Event", aSide.Operations_Raise_Event.size() },
        { "Operations_Raise_Event_Args", aSide.Operations_Raise_Event_Args.size() },
        { "Events", aSide.Events.size() },
        { "EventArguments", aSide.EventArguments.size() },
        { "Main_Menus", aSide.Main_Menus.size() },
        { "Menu_Entries", aSide.Menu_Entries.size() },
        { "Menu_Arguments", aSide.Menu_Arguments.size() },
        { "Menu_Event_Triggers", aSide.Menu_Event_Triggers.size() },
        { "Menu_Tools", aSide.Menu_Tools.size() },
        { "Handler_Flows", aSide.Handler_Flows.size() },
        { "Operations_Select", aSide.Operations_Select.size() },
        { "Operations_Update", aSide.Operations_Update.size() },
        { "Operations_Remark", aSide.Operations_Remark.size() },
        { "Operations_Verify", aSide.Operations_Verify.size() },
        { "Operations_Evaluate", aSide.Operations_Evaluate.size() },
        { "Operations_Exit", aSide.Operations_Exit.size() },
        { "Operations_Block", aSide.Operations_Block.size() },
        { "Operations_Link", aSide.Operations_Link.size() },
        { "Operations_Call_Task", aSide.Operations_Call_Task.size() },
        { "Operations_Call_Task_Arguments", aSide.Operations_Call_Task_Arguments.size() },
        { "Operations_Output_Form", aSide.Operations_Output_Form.size() },
        { "Operations_Input_Form", aSide.Operations_Input_Form.size() },
        { "Operations_Browse", aSide.Operations_Browse.size() },
        { "Operations_Invoke", aSide.Operations_Invoke.size() },
        { "Operations_Invoke_Arguments", aSide.Operations_Invoke_Arguments.size() },
        { "Displays", aSide.Displays.size() },
        { "Display_Properties", aSide.Display_Properties.size() },
        { "Display_Items", aSide.Display_Items.size() },
        { "Display_Item_Properties", aSide.Display_Item_Properties.size() },
        { "Display_Item_Sub_Properties", aSide.Display_Item_Sub_Properties.size() },
        { "Display_Item_Triggers", aSide.Display_Item_Triggers.size() },
        { "Tags_Table", aSide.Tags_Table.size() },
        { "Direct_SQLs", aSide.Direct_SQLs.size() },
        { "SQL_Input_Arguments", aSide.SQL_Input_Arguments.size() },
        { "SQL_Output_Arguments", aSide.SQL_Output_Arguments.size() },
        { "DBSQLWhere_Variables", aSide.DBSQLWhere_Variables.size() },
        { "Magic_Components", aSide.Magic_Components.size() },
        { "Magic_Component_Items", aSide.Magic_Component_Items.size() },
        { "Select_Programs", aSide.Select_Programs.size() },
        { "Source_Tables", aSide.Source_Tables.size() },
        { "Source_Table_Ranges", aSide.Source_Table_Ranges.size() },
        { "Source_Table_Range_Fields", aSide.Source_Table_Range_Fields.size() },
        { "SubTasks", aSide.SubTasks.size() },
        { "Rights", aSide.Rights.size() },
        { "Menu_Rights", aSide.Menu_Rights.size() },
        { "Model_Rights", aSide.Model_Rights.size() },
        { "Table_Rights", aSide.Table_Rights.size() },
        { "PrograM_Rights", aSide.PrograM_Rights.size() },
        { "Help_Rights", aSide.Help_Rights.size() },
        { "Component_Rights", aSide.Component_Rights.size() },
        { "Operations_Declare", aSide.Operations_Declare.size() },
        { "Operations_Reference", aSide.Operations_Reference.size() },
        { "ProgIDX_Values", aSide.ProgIDX_Values.size() },
        { "Range_Fields", aSide.Range_Fields.size() },
        { "Display_Items_Tree_Controls", aSide.Display_Items_Tree_Controls.size() },
        { "gVirtualAttributesList", aSide.gVirtualAttributesList.size() },
        { "gVirtualFieldTypeList", aSide.gVirtualFieldTypeList.size() },
        { "gCommentsList", aSide.gCommentsList.size() },
        { "gChangedNamesList", aSide.gChangedNamesList.size() },
        { "gBreakLevelList", aSide.gBreakLevelList.size() },
        { "Progs", aSide.Progs.size() },
        { "ProjectProperties", aSide.ProjectProperties.size() },
        { "Aliases", aSide.Aliases.size() },
        { "gFolders_Models", aSide.gFolders_Models.size() },
        { "gFolders_Tables", aSide.gFolders_Tables.size() },
        { "gFolders_Programs", aSide.gFolders_Programs.size() },
        { "gFolders_Helps", aSide.gFolders_Helps.size() },
        { "gFolders_Rights", aSide.gFolders_Rights.size() },
        { "gFolders_CRRs", aSide.gFolders_CRRs.size() },
        { "gFolders_Progs", aSide.gFolders_Progs.size() },
        { "gFolders", aSide.gFolders.size() },
        { "NewIndexes", aSide.NewIndexes.size() },
        { "NewIndexes_Tables", aSide.NewIndexes_Tables.size() },
        { "NewIndexes_Models", aSide.NewIndexes_Models.size() },
    };
}

QStringList ProgramFilesOf(const QString &aFolder)
{
    const QDir dir(aFolder);
    QStringList files = dir.entryList({ QStringLiteral("Prg_*.xml") }, QDir::Files);
    const auto number
        = [](const QString &name) { return name.mid(4, name.size() - 8).toLongLong(); };
    std::sort(files.begin(), files.end(), [&](const QString &a, const QString &b) {
        return number(a) != number(b) ? number(a) < number(b) : a < b;
    });
    for (QString &file : files)
        file = dir.filePath(file);
    return files;
}

SideLoadReport LoadProjectFolderIntoSlot(const QString &aFolder, int aSlot)
{
    QElapsedTimer timer;
    timer.start();
    SideLoadReport report;
    ModelState &state = modelState();
    const QDir dir(aFolder);

    InitGlobalTables();
    state.load.SourceProjectInfo.SourceFolder = aFolder;
    const ProjectLoadResult project = LoadProjectWithoutPrograms(0);
    report.ok = project.ok;
    report.failedFiles.append(project.failedFiles);
    for (const auto &[kind, name] :
         { std::pair { rpProgs, "Progs.xml" }, std::pair { rpProjProps, "ProjProps.xml" } }) {
        const RepositoryLoadResult loaded
            = LoadRepository(kind, 0, dir.filePath(QString::fromLatin1(name)));
        if (loaded.outcome == LoadOutcome::Invalid) {
            report.ok = false;
            report.failedFiles.append(loaded.failedFile);
        }
    }

    InitDataCapacities();
    PresizeProgramArrays();
    state.counters.programs.CurrentProgramID = 1;
    for (const QString &file : ProgramFilesOf(aFolder)) {
        const ProgramLoadResult loaded = LoadSingleProgram(0, 0, file, std::nullopt);
        if (!loaded.loaded()) {
            report.ok = false;
            report.failedFiles.append(file);
        }
        ++report.programFiles;
    }
    TrimProgramArrays();
    BuildNewIndexes();
    BuildSubTaskList();
    StoreParsedSourcesToSide(dir.dirName(), QString(), aSlot);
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
    return aKind == obProgram || RepositoryOfKind(aKind) != rpNone;
}

bool ParsesAsXml(const QString &aFile)
{
    pugi::xml_document document;
    return bool(document.load_file(aFile.toUtf8().constData()));
}

SideLoadReport LoadSourceFileIntoSlot(const QString &aFile, TObjectType aKind, int aSlot)
{
    if (aKind == obProgram)
        return LoadProgramFileIntoSlot(aFile, aSlot);
    SideLoadReport report;
    const TRepository repository = RepositoryOfKind(aKind);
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
    StoreParsedSourcesToSide(QFileInfo(aFile).completeBaseName(), QString(), aSlot);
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
