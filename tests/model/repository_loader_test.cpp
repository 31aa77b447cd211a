#include "foundation/messages.h"
#include "model/capacities.h"
#include "model/loading/workspace.h"
#include "model/repository_loader.h"
#include "model/store.h"
#include "model_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace model;

namespace {

QString fixture(const QString &relative)
{
    return QDir(QStringLiteral(VELTRANE_FIXTURES_DIR "/repositories")).filePath(relative);
}

class RepositoryLoader : public model_test::ModelFixture
{
protected:
    foundation::RecordingMessageService messages;
    foundation::ScopedMessageService scoped { messages };
};

} // namespace

TEST_F(RepositoryLoader, HelpsRightsAndMenusOfOneFileEach)
{
    EXPECT_TRUE(LoadRepository(rpHelps, 300, fixture("small_project/Helps.xml")).loaded());
    EXPECT_TRUE(LoadRepository(rpRights, 300, fixture("small_project/Rights.xml")).loaded());
    EXPECT_TRUE(LoadRepository(rpMenus, 300, fixture("small_project/Menus.xml")).loaded());
    const TComp_Data &cur = loadingWorkspace().current;
    EXPECT_EQ(loadingWorkspace().load.loadSlot, 300);
    ASSERT_EQ(cur.Help.size(), 3u);
    EXPECT_EQ(cur.Help[1].Desc, "Welcome");
    EXPECT_EQ(cur.Help[1].Folder, "1"); // version 14: FolderIsn
    EXPECT_EQ(cur.Help_Properties.size(), 1u);
    ASSERT_EQ(cur.gFolders_Helps.size(), 1u);
    EXPECT_EQ(cur.gFolders_Helps[0].FolderName, "General");
    EXPECT_EQ(cur.Rights.size(), 3u);
    EXPECT_EQ(cur.Main_Menus.size(), 2u);
    ASSERT_EQ(cur.Menu_Entries.size(), 3u);
    EXPECT_EQ(cur.Menu_Entries[1].Parent_Menu_Entry_ID, 1);
    EXPECT_EQ(cur.Menu_Entries[2].Parent_Menu_Entry_ID, 0);
    EXPECT_EQ(cur.Menu_Event_Triggers.size(), 1u);
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(RepositoryLoader, ProjectPropertiesGiveSevenLines)
{
    ASSERT_TRUE(LoadRepository(rpProjProps, 300, fixture("small_project/ProjProps.xml")).loaded());
    const auto &lines = loadingWorkspace().current.ProjectProperties;
    ASSERT_EQ(lines.size(), 7u);
    const char *names[]
        = { "Project properties",       "ProjectName", "MainProgram", "DefaultDateMode",
            "Web Application settings", "ServerURL",   "Alias" };
    for (std::size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].PropertyName, names[i]);
        EXPECT_EQ(lines[i].Header, ppProjectData);
        EXPECT_EQ(lines[i].IsHeaderLine, i == 0 || i == 4);
    }
    EXPECT_EQ(lines[1].Arg_Val, "SmallShop");
    EXPECT_EQ(lines[2].Arg_Obj, "1");
    EXPECT_EQ(lines[2].Arg_Comp, "-1");
    EXPECT_EQ(lines[6].Arg_Comp, "2");
}

TEST_F(RepositoryLoader, ProgramsOutlineAndKindsThatReadOnlyFolders)
{
    ASSERT_TRUE(LoadRepository(rpProgs, 300, fixture("small_project/Progs.xml")).loaded());
    const TComp_Data &cur = loadingWorkspace().current;
    ASSERT_EQ(cur.Progs.size(), 3u);
    EXPECT_EQ(cur.Progs[1].ProgISN, 2);
    EXPECT_EQ(cur.Progs[1].FolderISN, 3);
    EXPECT_EQ(cur.Progs[2].ProgISN, 0);
    EXPECT_EQ(cur.gFolders_Progs.size(), 2u);

    loadingWorkspace().current.Progs.clear();
    for (TRepository kind : { rpPrograms, rpFolders, rpOtherXML }) {
        SCOPED_TRACE(int(kind));
        EXPECT_TRUE(LoadRepository(kind, 300, fixture("small_project/Progs.xml")).loaded());
        EXPECT_TRUE(loadingWorkspace().current.Progs.empty());
        EXPECT_EQ(loadingWorkspace().current.gFolders.size(), 2u);
        EXPECT_EQ(loadingWorkspace().load.sourceVersionText, "14121.00");
    }
}

TEST_F(RepositoryLoader, MissingFileIsNoErrorAndBrokenFileIsRefusedWithItsMessage)
{
    const RepositoryLoadResult missing
        = LoadRepository(rpRights, 300, fixture("small_project/NoSuch.xml"));
    EXPECT_EQ(missing.outcome, LoadOutcome::Missing);
    EXPECT_TRUE(messages.shown.isEmpty());

    const QString broken = fixture("broken_rights/Rights.xml");
    const RepositoryLoadResult result = LoadRepository(rpRights, 301, broken, SourceSide::Target);
    EXPECT_EQ(result.outcome, LoadOutcome::Invalid);
    EXPECT_FALSE(result.loaded());
    EXPECT_EQ(result.failedFile, broken);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, "Error: \n" + broken + "\n - XML structure invalid!");
    EXPECT_TRUE(loadingWorkspace().current.Rights.empty());
    // A document that did not parse is never kept as the side's input.
    EXPECT_FALSE(projectStore().keptDocuments[std::size_t(SourceSide::Target)].document);
}

TEST_F(RepositoryLoader, KeptInputsAreHeldBySide)
{
    LoadRepository(rpRights, 302, fixture("small_project/Rights.xml"), SourceSide::Ancestor);
    LoadRepository(rpRights, 300, fixture("broken_rights/Rights.xml"), SourceSide::Source);
    LoadRepository(rpRights, 301, fixture("small_project/Rights.xml"), SourceSide::Target);
    const auto &kept = projectStore().keptDocuments;
    EXPECT_FALSE(kept[0].document);
    ASSERT_TRUE(kept[1].document);
    ASSERT_TRUE(kept[2].document);
    EXPECT_NE(kept[1].document, kept[2].document);
    EXPECT_EQ(kept[2].version, "14121.00");
    // The rows point into the document kept for the target.
    EXPECT_EQ(loadingWorkspace().current.Rights[0].XMLNode.root(), kept[1].document->root());
}

TEST_F(RepositoryLoader, ProjectWithOnlySomeFilesAndABrokenOne)
{
    projectStore().SourceProjectInfo.SourceFolder = fixture("small_project");
    projectStore().TargetProjectInfo.SourceFolder = fixture("broken_rights");

    const ProjectLoadResult good = LoadProjectWithoutPrograms(0);
    EXPECT_TRUE(good.ok);
    EXPECT_TRUE(good.failedFiles.isEmpty());
    EXPECT_EQ(good.loadedFiles.size(), 3); // rights, helps, menus
    EXPECT_FALSE(loadingWorkspace().load.repositoryContext);
    EXPECT_EQ(loadingWorkspace().current.Menu_Entries.size(), 3u);
    EXPECT_TRUE(messages.shown.isEmpty());

    ResetModel();
    InitGlobalTables();
    projectStore().TargetProjectInfo.SourceFolder = fixture("broken_rights");
    const ProjectLoadResult bad = LoadProjectWithoutPrograms(1);
    EXPECT_FALSE(bad.ok);
    EXPECT_FALSE(bad.aborted);
    const QString rights = QDir(fixture("broken_rights")).filePath("Rights.xml");
    EXPECT_EQ(bad.failedFiles, QStringList { rights });
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, "Error: " + rights + " - XML structure invalid!");
    // The later steps still ran.
    EXPECT_EQ(loadingWorkspace().current.Help.size(), 3u);
}

TEST_F(RepositoryLoader, CancelStopsTheProjectLoad)
{
    projectStore().SourceProjectInfo.SourceFolder = fixture("small_project");
    int calls = 0;
    const ProjectLoadResult result = LoadProjectWithoutPrograms(0, [&calls] {
        ++calls;
        return false;
    });
    EXPECT_EQ(calls, 1); // after the rights, the first step present
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.aborted);
    EXPECT_EQ(loadingWorkspace().load.LoadAborted, 0); // ended with the load
    EXPECT_TRUE(loadingWorkspace().current.Help.empty());
}

TEST_F(RepositoryLoader, UnreadableDataSourcesAbortTheProjectLoad)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    for (const char *name : { "Rights.xml", "Helps.xml", "Menus.xml" })
        QFile::copy(fixture(QStringLiteral("small_project/") + name), tmp.filePath(name));
    QFile broken(tmp.filePath("DataSources.xml"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<Application><DataSourceRepository><DataObjects><DataObject id='1'>");
    broken.close();

    projectStore().SourceProjectInfo.SourceFolder = tmp.path();
    const ProjectLoadResult result = LoadProjectWithoutPrograms(0);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.aborted);
    EXPECT_EQ(result.failedFiles, QStringList { tmp.filePath("DataSources.xml") });
    EXPECT_EQ(loadingWorkspace().load.LoadAborted, 0); // ended with the load
    // One message, naming the file.
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text,
              "Project file seems invalid.\r\n\r\n" + tmp.filePath("DataSources.xml"));
    // Help screens and menus come after the data sources and are not read.
    EXPECT_TRUE(loadingWorkspace().current.Help.empty());
    EXPECT_EQ(loadingWorkspace().current.Rights.size(), 3u);
}

TEST_F(RepositoryLoader, ReaderFailingPartWayKeepsItsRowsAndTheLoadGoesOn)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    QFile::copy(fixture(QStringLiteral("small_project/Helps.xml")), tmp.filePath("Helps.xml"));
    QFile rights(tmp.filePath("Rights.xml"));
    ASSERT_TRUE(rights.open(QIODevice::WriteOnly));
    rights.write("<Application><Header><Version val=\"14121.00\"/></Header><RightsRepository>"
                 "<Rights>");
    for (int id = 1; id <= 12; ++id)
        rights.write(QStringLiteral("<Right id=\"%1\" name=\"R%1\"/>").arg(id).toUtf8());
    rights.write("</Rights></RightsRepository></Application>");
    rights.close();

    // The hook is first called before the 10th right; failing there stops the rights reader
    // only.
    int calls = 0;
    projectStore().SourceProjectInfo.SourceFolder = tmp.path();
    const ProjectLoadResult result = LoadProjectWithoutPrograms(0, [&calls]() -> bool {
        if (++calls == 1)
            throw std::runtime_error("reader failure");
        return true;
    });
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, "Error on Right no.: 10");
    const TComp_Data &cur = loadingWorkspace().current;
    ASSERT_EQ(cur.Rights.size(), 9u);
    EXPECT_EQ(cur.Rights[8].Name, "R9");
    // A reader failure is not a failed file, and the steps after it still ran.
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.loadedFiles.size(), 2);
    EXPECT_EQ(cur.Help.size(), 3u);
}
