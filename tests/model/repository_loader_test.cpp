/*
 * Tests the loading of single repository files and of a whole project without its programs, on
 * small fixtures and on files written to temporary folders. A load fills the arrays of the loading
 * workspace and returns a result; messages meant for the user are caught by a recorder, so their
 * exact text can be checked. Much of the code deals with loads that end early: a broken file, a
 * reader that throws, or a hook that answers stop. These tests also show that such an ending does
 * not affect the next load. Where a test repeats a load for several cases, it resets the model
 * first.
 */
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

// Turns a path relative to the repositories fixture folder into a full one.
QString fixture(const QString &relative)
{
    return QDir(QStringLiteral(VELTRANE_FIXTURES_DIR "/repositories")).filePath(relative);
}

// Replaces the message service for the length of a test, so that messages are collected instead of
// shown. The recorder is declared first and is therefore destroyed last.
class RepositoryLoader : public model_test::ModelFixture
{
protected:
    foundation::RecordingMessageService messages;
    foundation::ScopedMessageService scoped { messages };
};

} // namespace

// Three loads into the same model, after which the rows of all three are present.
TEST_F(RepositoryLoader, HelpsRightsAndMenusOfOneFileEach)
{
    EXPECT_TRUE(LoadRepository(rpHelps, 300, fixture("small_project/Helps.xml")).loaded());
    EXPECT_TRUE(LoadRepository(rpRights, 300, fixture("small_project/Rights.xml")).loaded());
    EXPECT_TRUE(LoadRepository(rpMenus, 300, fixture("small_project/Menus.xml")).loaded());
    const TComp_Data &cur = loadingWorkspace().current;
    EXPECT_EQ(loadingWorkspace().load.loadSlot, 300);
    // Two help screens plus row 0, so the first screen is at index 1. Main_Menus has the extra row
    // as well, while Rights and Menu_Entries start directly at index 0.
    ASSERT_EQ(cur.Help.size(), 3u);
    EXPECT_EQ(cur.Help[1].Desc, "Welcome");
    EXPECT_EQ(cur.Help[1].Folder, "1"); // version 14: FolderIsn
    EXPECT_EQ(cur.Help_Properties.size(), 1u);
    ASSERT_EQ(cur.gFolders_Helps.size(), 1u);
    EXPECT_EQ(cur.gFolders_Helps[0].FolderName, "General");
    EXPECT_EQ(cur.Rights.size(), 3u);
    EXPECT_EQ(cur.Main_Menus.size(), 2u);
    ASSERT_EQ(cur.Menu_Entries.size(), 3u);
    // Parent ids are 1-based: 1 means the entry at index 0, and 0 marks an entry at the top level.
    EXPECT_EQ(cur.Menu_Entries[1].Parent_Menu_Entry_ID, 1);
    EXPECT_EQ(cur.Menu_Entries[2].Parent_Menu_Entry_ID, 0);
    EXPECT_EQ(cur.Menu_Event_Triggers.size(), 1u);
    EXPECT_TRUE(messages.shown.isEmpty());
}

// The property groups become header lines in the same array as their entries, so two groups and
// five entries give the seven lines.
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
    // Object and component references are kept as text, including the "-1".
    EXPECT_EQ(lines[2].Arg_Obj, "1");
    EXPECT_EQ(lines[2].Arg_Comp, "-1");
    EXPECT_EQ(lines[6].Arg_Comp, "2");
}

// The same file is read under several kinds. As rpProgs it fills the program outline; under the
// other three kinds it gives just the folders and the version.
TEST_F(RepositoryLoader, ProgramsOutlineAndKindsThatReadOnlyFolders)
{
    ASSERT_TRUE(LoadRepository(rpProgs, 300, fixture("small_project/Progs.xml")).loaded());
    const TComp_Data &cur = loadingWorkspace().current;
    ASSERT_EQ(cur.Progs.size(), 3u);
    EXPECT_EQ(cur.Progs[1].ProgISN, 2);
    EXPECT_EQ(cur.Progs[1].FolderISN, 3);
    // The row is kept although its ISN is 0.
    EXPECT_EQ(cur.Progs[2].ProgISN, 0);
    EXPECT_EQ(cur.gFolders_Progs.size(), 2u);

    // Emptied by hand, so that any program row found below must come from the loads in the loop.
    loadingWorkspace().current.Progs.clear();
    for (TRepository kind : { rpPrograms, rpFolders, rpOtherXML }) {
        SCOPED_TRACE(int(kind));
        EXPECT_TRUE(LoadRepository(kind, 300, fixture("small_project/Progs.xml")).loaded());
        EXPECT_TRUE(loadingWorkspace().current.Progs.empty());
        // These kinds put their folders into the general list, not into gFolders_Progs. The size
        // stays at 2 on all three rounds, so a load replaces the list instead of adding to it.
        EXPECT_EQ(loadingWorkspace().current.gFolders.size(), 2u);
        EXPECT_EQ(loadingWorkspace().load.sourceVersionText, "14121.00");
    }
}

// Separates two endings that both give no rows: an absent file is silent, a malformed one is
// reported to the user and in the result.
TEST_F(RepositoryLoader, MissingFileIsNoErrorAndBrokenFileIsRefusedWithItsMessage)
{
    const RepositoryLoadResult missing
        = LoadRepository(rpRights, 300, fixture("small_project/NoSuch.xml"));
    EXPECT_EQ(missing.outcome, LoadOutcome::Missing);
    EXPECT_TRUE(messages.shown.isEmpty());

    const QString broken = fixture("broken_rights/Rights.xml");
    // Passing a side asks for the document to be kept for it, which the last check of this test
    // relies on.
    const RepositoryLoadResult result = LoadRepository(rpRights, 301, broken, SourceSide::Target);
    EXPECT_EQ(result.outcome, LoadOutcome::Invalid);
    EXPECT_FALSE(result.loaded());
    EXPECT_EQ(result.failedFile, broken);
    // One message for one failure. The result carries the bare reason, while the message puts the
    // file path in front of it.
    ASSERT_EQ(messages.shown.size(), 1);
    // The system's text, then what is wrong and where.
    const QString why = QStringLiteral("XML structure invalid! End tag \"</Rights>\" where "
                                       "\"</Right>\" is due at line 6, column 5.");
    EXPECT_EQ(result.failureReason, why);
    EXPECT_EQ(messages.shown[0].text, "Error: \n" + broken + "\n - " + why);
    EXPECT_TRUE(loadingWorkspace().current.Rights.empty());
    // A document that did not parse is never kept as the side's input.
    EXPECT_FALSE(projectStore().keptDocuments[std::size_t(SourceSide::Target)].document);
}

// Loads the three sides, one of them from a broken file, and checks that each kept document ends
// up in the slot of its own side.
TEST_F(RepositoryLoader, KeptInputsAreHeldBySide)
{
    // The target is loaded last on purpose, since the current rows are those of the latest load
    // and are compared with the target's document at the end.
    LoadRepository(rpRights, 302, fixture("small_project/Rights.xml"), SourceSide::Ancestor);
    LoadRepository(rpRights, 300, fixture("broken_rights/Rights.xml"), SourceSide::Source);
    LoadRepository(rpRights, 301, fixture("small_project/Rights.xml"), SourceSide::Target);
    const auto &kept = projectStore().keptDocuments;
    // Slot 0 is the source, 1 the target and 2 the ancestor. The source's file did not parse, so
    // its slot stays empty while the others are filled.
    EXPECT_FALSE(kept[0].document);
    ASSERT_TRUE(kept[1].document);
    ASSERT_TRUE(kept[2].document);
    // Target and ancestor come from the same path but still get a document each.
    EXPECT_NE(kept[1].document, kept[2].document);
    EXPECT_EQ(kept[2].version, "14121.00");
    // The rows point into the document kept for the target.
    EXPECT_EQ(loadingWorkspace().current.Rights[0].XMLNode.root(), kept[1].document->root());
}

// Loads a folder with files missing, then one with a broken file. Neither ends the load early;
// only the broken file makes the result not ok.
TEST_F(RepositoryLoader, ProjectWithOnlySomeFilesAndABrokenOne)
{
    projectStore().SourceProjectInfo.SourceFolder = fixture("small_project");
    projectStore().TargetProjectInfo.SourceFolder = fixture("broken_rights");

    // The argument picks the side: 0 reads the source folder and 1 the target folder, although
    // both are set here.
    const ProjectLoadResult good = LoadProjectWithoutPrograms(0);
    EXPECT_TRUE(good.ok);
    EXPECT_TRUE(good.failedFiles.isEmpty());
    // The folder also holds Progs.xml and ProjProps.xml, as other tests show, but these are not
    // part of this load.
    EXPECT_EQ(good.loadedFiles.size(), 3); // rights, helps, menus
    // The context is set during a load and must not remain afterwards.
    EXPECT_FALSE(loadingWorkspace().load.repositoryContext);
    EXPECT_EQ(loadingWorkspace().current.Menu_Entries.size(), 3u);
    EXPECT_TRUE(messages.shown.isEmpty());

    ResetModel();
    InitGlobalTables();
    projectStore().TargetProjectInfo.SourceFolder = fixture("broken_rights");
    const ProjectLoadResult bad = LoadProjectWithoutPrograms(1);
    // A broken rights file counts as failed without aborting. Broken data sources are treated
    // differently, as a later test shows.
    EXPECT_FALSE(bad.ok);
    EXPECT_FALSE(bad.aborted);
    const QString rights = QDir(fixture("broken_rights")).filePath("Rights.xml");
    EXPECT_EQ(bad.failedFiles, QStringList { rights });
    ASSERT_EQ(messages.shown.size(), 1);
    // A project load puts path and reason on one line, where a single repository load breaks the
    // line between them.
    EXPECT_EQ(messages.shown[0].text,
              "Error: " + rights
                  + " - XML structure invalid! End tag \"</Rights>\" where "
                    "\"</Right>\" is due at line 6, column 5.");
    // The later steps still ran.
    EXPECT_EQ(loadingWorkspace().current.Help.size(), 3u);
}

// A hook that returns false asks the load to stop. The steps after that point are not run, and the
// next load starts without the cancel.
TEST_F(RepositoryLoader, CancelStopsTheProjectLoad)
{
    projectStore().SourceProjectInfo.SourceFolder = fixture("small_project");
    int calls = 0;
    const ProjectLoadResult result = LoadProjectWithoutPrograms(0, [&calls] {
        ++calls;
        return false;
    });
    // The rights reader first asks the hook at its 10th right, and this file has three, so the
    // first question comes after the whole step.
    EXPECT_EQ(calls, 1); // after the rights, the first step present
    // A cancelled load is not ok even though no file failed.
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.aborted);
    EXPECT_TRUE(loadingWorkspace().current.Help.empty());
    // The cancel ended with the load: the next one reads every step.
    const ProjectLoadResult next = LoadProjectWithoutPrograms(0);
    EXPECT_TRUE(next.ok);
    EXPECT_FALSE(next.aborted);
    EXPECT_EQ(loadingWorkspace().current.Help.size(), 3u);
}

// Data sources that cannot be parsed end the load at once, unlike a broken rights file. The rights
// read before them stay, and the help screens after them are not reached.
TEST_F(RepositoryLoader, UnreadableDataSourcesAbortTheProjectLoad)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    for (const char *name : { "Rights.xml", "Helps.xml", "Menus.xml" })
        QFile::copy(fixture(QStringLiteral("small_project/") + name), tmp.filePath(name));
    QFile broken(tmp.filePath("DataSources.xml"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The text stops with four elements open. It is 67 characters long, so the position in the
    // expected message, column 68, is the one just past the end.
    broken.write("<Application><DataSourceRepository><DataObjects><DataObject id='1'>");
    // Closing writes out the buffered text; the loader opens the file by itself and has to find it
    // complete.
    broken.close();

    projectStore().SourceProjectInfo.SourceFolder = tmp.path();
    const ProjectLoadResult result = LoadProjectWithoutPrograms(0);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.aborted);
    EXPECT_EQ(result.failedFiles, QStringList { tmp.filePath("DataSources.xml") });
    // One message, naming the file.
    ASSERT_EQ(messages.shown.size(), 1);
    // Data sources have their own wording, with the path and the reason in separate paragraphs.
    EXPECT_EQ(messages.shown[0].text,
              "Project file seems invalid.\r\n\r\n" + tmp.filePath("DataSources.xml")
                  + "\r\n\r\nThe file ends at line 1, column 68, before element \"DataObject\" is "
                    "closed.");
    // Help screens and menus come after the data sources and are not read.
    EXPECT_TRUE(loadingWorkspace().current.Help.empty());
    // Rights are read before the data sources, so their three rows are kept.
    EXPECT_EQ(loadingWorkspace().current.Rights.size(), 3u);
    // The abort ended with the load: the next one is not stopped by it.
    projectStore().SourceProjectInfo.SourceFolder = fixture("small_project");
    // Emptied so that the recorder no longer holds the message of the aborted load.
    messages.shown.clear();
    const ProjectLoadResult next = LoadProjectWithoutPrograms(0);
    EXPECT_TRUE(next.ok);
    EXPECT_FALSE(next.aborted);
    EXPECT_EQ(loadingWorkspace().current.Help.size(), 3u);
}

// Lets the hook throw in the middle of the rights to show that the exception ends that reader
// alone, with one message and the rows read so far.
TEST_F(RepositoryLoader, ReaderFailingPartWayKeepsItsRowsAndTheLoadGoesOn)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    QFile::copy(fixture(QStringLiteral("small_project/Helps.xml")), tmp.filePath("Helps.xml"));
    QFile rights(tmp.filePath("Rights.xml"));
    ASSERT_TRUE(rights.open(QIODevice::WriteOnly));
    rights.write("<Application><Header><Version val=\"14121.00\"/></Header><RightsRepository>"
                 "<Rights>");
    // arg replaces both places of %1 in one call, so id 9 gives a right named R9. Twelve rights
    // are enough to reach the 10th, where the hook is asked, but not the 20th.
    for (int id = 1; id <= 12; ++id)
        rights.write(QStringLiteral("<Right id=\"%1\" name=\"R%1\"/>").arg(id).toUtf8());
    rights.write("</Rights></RightsRepository></Application>");
    rights.close();

    // The hook is first called before the 10th right; failing there stops the rights reader
    // only.
    int calls = 0;
    projectStore().SourceProjectInfo.SourceFolder = tmp.path();
    // Throws on the first call and agrees to go on afterwards, so the load can finish its
    // remaining steps.
    const ProjectLoadResult result = LoadProjectWithoutPrograms(0, [&calls]() -> bool {
        if (++calls == 1)
            throw std::runtime_error("reader failure");
        return true;
    });
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, "Error on Right no.: 10");
    const TComp_Data &cur = loadingWorkspace().current;
    // The failure comes before the 10th right is stored, which leaves nine rows, the last at index
    // 8. The array is cut to them.
    ASSERT_EQ(cur.Rights.size(), 9u);
    EXPECT_EQ(cur.Rights[8].Name, "R9");
    // A reader failure is not a failed file, and the steps after it still ran.
    EXPECT_TRUE(result.ok);
    // Rights and helps. The rights file still counts as loaded, since it was parsed and only its
    // reader failed.
    EXPECT_EQ(result.loadedFiles.size(), 2);
    EXPECT_EQ(cur.Help.size(), 3u);
}

// Every point where a project load asks the hook, in order: after the components, at the 10th
// and 20th right, after the rights, after the models and after the data sources. A stop at any
// of them ends the load after the step it came in; the rows read so far stay.
TEST_F(RepositoryLoader, ACancelEndsTheProjectLoadAfterTheStepItCameIn)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // Wraps the body in a document with a version header. The file is closed when the local QFile
    // goes out of scope, before the load starts. A failed check inside leaves the lambda, not the
    // test.
    const auto write = [&tmp](const char *aName, const QByteArray &aBody) {
        QFile file(tmp.filePath(QString::fromLatin1(aName)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<?xml version=\"1.0\"?>\n<Application><Header><Version val=\"14121.00\"/>"
                   "</Header>"
                   + aBody + "</Application>");
    };
    QByteArray rights;
    // 25 rights put two questions inside the reader, at the 10th and the 20th; the next would come
    // at the 30th.
    for (int i = 1; i <= 25; ++i)
        rights += "<Right id=\"" + QByteArray::number(i) + "\"/>";
    write("Comps.xml",
          "<ComponentsRepository><Components><Component id=\"1\" name=\"C\"/>"
          "</Components></ComponentsRepository>");
    write("Rights.xml", "<RightsRepository><Rights>" + rights + "</Rights></RightsRepository>");
    write("Models.xml",
          "<ModelsRepository><Models><Model id=\"1\" name=\"M\"/></Models>"
          "</ModelsRepository>");
    write("DataSources.xml",
          "<DataSourceRepository><DataObjects><DataObject id=\"1\" name=\"T\"/>"
          "</DataObjects></DataSourceRepository>");
    ASSERT_TRUE(QFile::copy(fixture("small_project/Helps.xml"), tmp.filePath("Helps.xml")));

    struct Case
    {
        // Compared with the number of the call, counted from 1.
        int stopAt; // the hook's answer to this call is "stop"; 0: never
        std::size_t components, rights, models, tables, helps;
    };
    // A step that ran with one element leaves 2 rows, counting row 0, and a step not reached
    // leaves 0. In the second case the stop comes before the 10th right is stored, so 9 remain;
    // from the fourth on all 25 are there.
    const Case cases[] = {
        { 1, 2, 0, 0, 0, 0 }, // after the components
        { 2, 2, 9, 0, 0, 0 }, // at the 10th right, before it is read
        { 3, 2, 19, 0, 0, 0 }, // at the 20th right
        { 4, 2, 25, 0, 0, 0 }, // after the rights
        { 5, 2, 25, 2, 0, 0 }, // after the models
        { 6, 2, 25, 2, 2, 0 }, // after the data sources
        { 0, 2, 25, 2, 2, 3 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stopAt);
        // Clears the rows of the previous case; they could otherwise hide that a step was not run.
        ResetModel();
        InitGlobalTables();
        projectStore().SourceProjectInfo.SourceFolder = tmp.path();
        int calls = 0;
        // The counter is raised before the comparison, so it is at least 1, and a stopAt of 0
        // never matches.
        const ProjectLoadResult result
            = LoadProjectWithoutPrograms(0, [&] { return ++calls != c.stopAt; });
        // The hook is never asked again once it said stop.
        EXPECT_EQ(calls, c.stopAt == 0 ? 6 : c.stopAt);
        // A stop after the last question still counts as aborted, because the help screens are
        // left unread.
        EXPECT_EQ(result.aborted, c.stopAt != 0);
        EXPECT_EQ(result.ok, c.stopAt == 0);
        const TComp_Data &cur = loadingWorkspace().current;
        EXPECT_EQ(cur.Magic_Components.size(), c.components);
        EXPECT_EQ(cur.Rights.size(), c.rights);
        EXPECT_EQ(cur.Models.size(), c.models);
        EXPECT_EQ(cur.Tables.size(), c.tables);
        EXPECT_EQ(cur.Help.size(), c.helps);
        // A cancel is the caller's own wish and is not reported as an error.
        EXPECT_TRUE(messages.shown.isEmpty());
    }
}

// Shows the same stop inside the rights reader for a single repository load, where the outcome is
// Aborted and not Invalid.
TEST_F(RepositoryLoader, ACancelInTheRightsEndsTheRepositoryLoadAborted)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    QByteArray xml = "<?xml version=\"1.0\"?>\n<Application><Header><Version val=\"14121.00\"/>"
                     "</Header><RightsRepository><Rights>";
    for (int i = 1; i <= 25; ++i)
        xml += "<Right id=\"" + QByteArray::number(i) + "\"/>";
    xml += "</Rights></RightsRepository></Application>";
    QFile file(tmp.filePath("Rights.xml"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(xml);
    // The file must be closed before the load, so that all 25 rights are on disk.
    file.close();

    int calls = 0;
    // Without a side, hence the empty optional. The hook agrees at the 10th right (1 < 2) and
    // stops at the 20th (2 < 2 is false).
    const RepositoryLoadResult cancelled = LoadRepository(
        rpRights, 300, file.fileName(), std::nullopt, [&calls] { return ++calls < 2; });
    EXPECT_EQ(cancelled.outcome, LoadOutcome::Aborted);
    EXPECT_EQ(calls, 2);
    // Cut to the rights read before the 20th.
    EXPECT_EQ(loadingWorkspace().current.Rights.size(), 19u);

    // The next load is not stopped by it.
    EXPECT_TRUE(LoadRepository(rpRights, 300, file.fileName()).loaded());
    // 25 and not 19 + 25 = 44: a load starts the array afresh.
    EXPECT_EQ(loadingWorkspace().current.Rights.size(), 25u);
}

// The two programs read one project differently: the merge program shows a model's class in
// words and leaves the data sources' folders unread, the compare program keeps the class
// constant it looks up itself and names the data sources' folders as it names the others'.
TEST_F(RepositoryLoader, TheReadingRulesDecideClassWordsAndDataSourceFolders)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // Unlike the writer two tests above, this one leaves the header to the body, because the
    // folders that are tested stand inside it.
    const auto write = [&tmp](const char *aName, const QByteArray &aBody) {
        QFile file(tmp.filePath(QString::fromLatin1(aName)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<?xml version=\"1.0\"?>\n<Application>" + aBody + "</Application>");
    };
    // Two kinds of model class, one for a control and one for a form, so that the split into class
    // and attribute can be told apart. Only the first model names a folder.
    write("Models.xml",
          "<Header><Version val=\"14121.00\"/><Folders><Folder id=\"1\"><Name val=\"Forms\"/>"
          "</Folder></Folders></Header><ModelsRepository><Models>"
          "<Model id=\"1\" name=\"Edit\" FolderIsn=\"1\"><PropertyList model=\"CTRL_GUI0_EDIT\"/>"
          "</Model><Model id=\"2\" name=\"Form\"><PropertyList model=\"FORM_GUI0\"/></Model>"
          "</Models></ModelsRepository>");
    write("DataSources.xml",
          "<Header><Version val=\"14121.00\"/><Folders><Folder id=\"3\"><Name val=\"Orders\"/>"
          "</Folder></Folders></Header><DataSourceRepository><DataObjects>"
          "<DataObject id=\"1\" name=\"T\" FolderIsn=\"3\"/></DataObjects></DataSourceRepository>");

    // What one set of rules should give for the same two files: class and attribute of both
    // models, and whether the folders of the data sources are listed.
    struct Case
    {
        const char *program;
        ReadingRules rules;
        const char *editClass, *editAttribute, *formClass, *formAttribute;
        bool dataSourceFolders;
    };
    // With the default rules CTRL_GUI0_EDIT is split into "GUI display" and "Edit". With the
    // compare rules the constant stays whole in the class and the attribute is empty.
    const Case cases[] = {
        { "merge", ReadingRules {}, "GUI display", "Edit", "GUI display", "Form", false },
        { "compare", ReadingRules::compareProgram(), "CTRL_GUI0_EDIT", "", "FORM_GUI0", "", true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.program);
        ResetModel();
        InitGlobalTables();
        // In force until the end of this round. It needs a name, since an unnamed object would be
        // gone before the load below, and it must be set up before that load because the rules act
        // while the files are read.
        const ScopedReadingRules rules(c.rules);
        projectStore().SourceProjectInfo.SourceFolder = tmp.path();
        ASSERT_TRUE(LoadProjectWithoutPrograms(0).ok);
        const TComp_Data &cur = loadingWorkspace().current;
        // Two models plus row 0; the checks below therefore begin at index 1.
        ASSERT_EQ(cur.Models.size(), 3u);
        EXPECT_EQ(cur.Models[1].MClass, c.editClass);
        EXPECT_EQ(cur.Models[1].Attribute, c.editAttribute);
        EXPECT_EQ(cur.Models[2].MClass, c.formClass);
        EXPECT_EQ(cur.Models[2].Attribute, c.formAttribute);
        // The models' folders are read by both.
        ASSERT_EQ(cur.gFolders_Models.size(), 1u);
        EXPECT_EQ(cur.gFolders_Models[0].FolderName, "Forms");
        ASSERT_EQ(cur.Tables.size(), 2u);
        // The table keeps the number of its folder under both rules. What differs is whether the
        // list that gives this number a name is filled.
        EXPECT_EQ(cur.Tables[1].Folder, "3");
        if (c.dataSourceFolders) {
            ASSERT_EQ(cur.gFolders_Tables.size(), 1u);
            EXPECT_EQ(cur.gFolders_Tables[0].FolderIsn, 3);
            EXPECT_EQ(cur.gFolders_Tables[0].FolderName, "Orders");
        } else {
            // The list is empty although the header does contain a folder, so it is the rule and
            // not the input that decides.
            EXPECT_TRUE(cur.gFolders_Tables.empty());
        }
        EXPECT_TRUE(messages.shown.isEmpty());
    }
}
