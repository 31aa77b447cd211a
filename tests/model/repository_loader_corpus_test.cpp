// Loads the repositories of every real project of the corpus through both loaders and checks
// the rows read against independent XPath counts of the XML elements.
#include "foundation/messages.h"
#include "model/capacities.h"
#include "model/loading/workspace.h"
#include "model/repository_loader.h"
#include "model/store.h"
#include "model/xml_attribute_reader.h"
#include "model_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace model;

namespace {

// Expected row counts of one project. A value stays 0 when its file is absent or does not parse.
// For help, model and component rows the extra row 0 is already included; for menus and tables it
// is added where the values are compared.
struct Counts
{
    std::size_t rights = 0, helpRows = 0, helpProperties = 0, menus = 0, entries = 0, events = 0,
                arguments = 0, modelRows = 0, tables = 0, componentRows = 0, programs = 0,
                projectLines = 0;
};

// Number of nodes an XPath selects, 0 when none match.
std::size_t count(const pugi::xml_document &doc, const char *xpath)
{
    return doc.select_nodes(xpath).size();
}

// Counts of the elements that the readers turn into rows, taken from the files directly.
Counts expectedCounts(const QDir &source)
{
    Counts c;
    // True only if the file exists and parses, so the counting below is skipped otherwise. Loading
    // discards what the document held before, which lets one document serve for all files.
    const auto load = [&source](const char *name, pugi::xml_document &doc) {
        return QFileInfo::exists(source.filePath(name))
            && doc.load_file(source.filePath(name).toUtf8().constData());
    };
    pugi::xml_document doc;
    if (load("Rights.xml", doc))
        c.rights = count(doc, "/Application/RightsRepository/Rights/*");
    if (load("Helps.xml", doc)) {
        // Row 0 is there only when the reader ran, that is when the file has HelpScreens.
        if (count(doc, "/Application/HelpRepository/HelpScreens") > 0)
            c.helpRows = count(doc, "/Application/HelpRepository/HelpScreens/*") + 1;
        // Text, Model and Font stand in the property list too but do not become property rows.
        c.helpProperties = count(doc,
                                 "/Application/HelpRepository/HelpScreens/*/PropertyList/*"
                                 "[name()!='Text' and name()!='Model' and name()!='Font']");
    }
    // Menus are the direct children, but entries nest inside entries, so they are searched at any
    // depth.
    if (load("Menus.xml", doc)) {
        c.menus = count(doc, "/Application/MenusRepository/Menus/*");
        c.entries = count(doc, "/Application/MenusRepository/Menus//MenuEntry");
        c.events = count(doc, "/Application/MenusRepository/Menus//MenuEntry/Event");
        c.arguments = count(doc, "//MenuEntry/Arguments/Argument");
    }
    // Same rule as for the help screens: with the Models element present, two models give 3 rows;
    // without it there are 0.
    if (load("Models.xml", doc))
        if (count(doc, "/Application/ModelsRepository/Models") > 0)
            c.modelRows = count(doc, "/Application/ModelsRepository/Models/*") + 1;
    // Counted without row 0, because the table array has that row even for a project without data
    // sources.
    if (load("DataSources.xml", doc))
        c.tables = count(doc, "/Application/DataSourceRepository/DataObjects/DataObject");
    // The extra row depends on ComponentsRepository, one level above Components: an empty
    // repository still gives 1.
    if (load("Comps.xml", doc))
        if (count(doc, "/Application/ComponentsRepository") > 0)
            c.componentRows = count(doc, "/Application/ComponentsRepository/Components/*") + 1;
    if (load("Progs.xml", doc))
        c.programs = count(doc, "/Application/ProgramsRepositoryOutLine/Programs/*");
    // A group and the entries inside it each give a line, so two groups holding five entries make
    // 7.
    if (load("ProjProps.xml", doc))
        c.projectLines = count(doc, "/Application/ProjectProperties/*")
            + count(doc, "/Application/ProjectProperties/*/*");
    return c;
}

// Builds the Source path of each project folder. A missing corpus folder lists no entries, so the
// result is then empty, which is what SetUp tests for.
QStringList corpusSources()
{
    const QDir projects(QStringLiteral(VELTRANE_CORPUS_DIR "/projects"));
    QStringList folders;
    for (const QString &p : projects.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        folders.append(projects.filePath(p + QStringLiteral("/Source")));
    return folders;
}

// Runs a test on the whole corpus and records the messages the loaders show, so that a test can
// require that there were none.
class RepositoryLoaderCorpus : public model_test::ModelFixture
{
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        // Skipping here keeps the test bodies from running. Without it their loops would have
        // nothing to do and the tests would pass unnoticed.
        if (corpusSources().isEmpty())
            GTEST_SKIP() << "corpus not found at " VELTRANE_CORPUS_DIR;
    }
    // Puts the model back to its starting state. Called before each project, since the counts
    // compared are those of one project alone.
    void startSide()
    {
        ResetModel();
        InitGlobalTables();
    }
    foundation::RecordingMessageService messages;
    // Declared after the recorder it refers to: members are destroyed in reverse order, so the
    // recorder outlives it.
    foundation::ScopedMessageService scoped { messages };
};

} // namespace

// Loads each project in one call and compares the arrays with the counts of its files, then checks
// the parent links of the menu entries.
TEST_F(RepositoryLoaderCorpus, EveryProjectLoadsWithoutProgramsWithTheCountsOfItsFiles)
{
    for (const QString &folder : corpusSources()) {
        SCOPED_TRACE(folder.toStdString());
        const Counts expected = expectedCounts(QDir(folder));
        startSide();
        // Set after startSide, because the reset comes first and the load finds its files through
        // this folder.
        projectStore().SourceProjectInfo.SourceFolder = folder;
        const ProjectLoadResult result = LoadProjectWithoutPrograms(0);
        EXPECT_TRUE(result.ok) << result.failedFiles.join(", ").toStdString();
        // The recorder is not emptied between projects, so a message from one project also fails
        // the check for those that follow.
        EXPECT_TRUE(messages.shown.isEmpty());
        const TComp_Data &cur = loadingWorkspace().current;
        EXPECT_EQ(cur.Rights.size(), expected.rights);
        EXPECT_EQ(cur.Help.size(), expected.helpRows);
        EXPECT_EQ(cur.Help_Properties.size(), expected.helpProperties);
        // One more than the menus in the file, for row 0. The entries, events and arguments below
        // have no such row.
        EXPECT_EQ(cur.Main_Menus.size(), expected.menus + 1);
        EXPECT_EQ(cur.Menu_Entries.size(), expected.entries);
        EXPECT_EQ(cur.Menu_Event_Triggers.size(), expected.events);
        EXPECT_EQ(cur.Menu_Arguments.size(), expected.arguments);
        EXPECT_EQ(cur.Models.size(), expected.modelRows);
        EXPECT_EQ(cur.Tables.size(), expected.tables + 1);
        // Every menu entry's parent is an entry read before it, of the same menu.
        for (const TMenu_Entry &e : cur.Menu_Entries) {
            if (e.Parent_Menu_Entry_ID == 0)
                continue;
            // A fatal check, because the next line uses the parent id as an index. Ids start at 1,
            // so the parent with id 1 is row 0.
            ASSERT_LT(e.Parent_Menu_Entry_ID, e.Menu_Entry_ID);
            EXPECT_EQ(cur.Menu_Entries[std::size_t(e.Parent_Menu_Entry_ID - 1)].Main_Menu_ID,
                      e.Main_Menu_ID);
        }
    }
}

// Loads the files one at a time into the same model. The reset comes once per project, so the
// final counts also show that loading one kind leaves the rows of the others in place.
TEST_F(RepositoryLoaderCorpus, EveryRepositoryFileLoadsOnItsOwn)
{
    // Pairs a file name with the repository kind that selects its reader.
    struct File
    {
        const char *name;
        TRepository kind;
    } files[] = { { "Comps.xml", rpCRR },     { "Rights.xml", rpRights },
                  { "Models.xml", rpModels }, { "DataSources.xml", rpDataSources },
                  { "Helps.xml", rpHelps },   { "Menus.xml", rpMenus },
                  { "Progs.xml", rpProgs },   { "ProjProps.xml", rpProjProps } };
    for (const QString &folder : corpusSources()) {
        const QDir source(folder);
        const Counts expected = expectedCounts(source);
        startSide();
        for (const File &f : files) {
            SCOPED_TRACE((folder + "/" + f.name).toStdString());
            const RepositoryLoadResult r = LoadRepository(f.kind, 300, source.filePath(f.name));
            // A project need not have all eight files, and an absent one must be reported as
            // Missing, not as an error.
            EXPECT_EQ(r.outcome,
                      QFileInfo::exists(source.filePath(f.name)) ? LoadOutcome::Loaded
                                                                 : LoadOutcome::Missing);
        }
        SCOPED_TRACE(folder.toStdString());
        const TComp_Data &cur = loadingWorkspace().current;
        EXPECT_TRUE(messages.shown.isEmpty());
        EXPECT_EQ(cur.Rights.size(), expected.rights);
        EXPECT_EQ(cur.Help.size(), expected.helpRows);
        EXPECT_EQ(cur.Menu_Entries.size(), expected.entries);
        EXPECT_EQ(cur.Models.size(), expected.modelRows);
        EXPECT_EQ(cur.Tables.size(), expected.tables + 1);
        EXPECT_EQ(cur.Progs.size(), expected.programs);
        EXPECT_EQ(cur.Magic_Components.size(), expected.componentRows);
        EXPECT_EQ(cur.ProjectProperties.size(), expected.projectLines);
        // The program array has no row 0 of its own, so the first program is at index 0; the
        // condition avoids indexing an empty array.
        if (expected.programs > 0)
            EXPECT_GT(cur.Progs[0].ProgISN, 0);
    }
}

// Gets the project name in two ways and requires the same answer: from the property lines of a
// full load, and from the function that is given just the folder.
TEST_F(RepositoryLoaderCorpus, ProjectNameOfEveryProject)
{
    for (const QString &folder : corpusSources()) {
        SCOPED_TRACE(folder.toStdString());
        startSide();
        // Fatal, as there is nothing to compare without the lines. Every project of the corpus
        // therefore needs a ProjProps.xml that loads.
        ASSERT_TRUE(
            LoadRepository(rpProjProps, 300, QDir(folder).filePath("ProjProps.xml")).loaded());
        // Takes the first line with that name; later ones are not looked at.
        QString recorded;
        for (const TProjectProperty &line : loadingWorkspace().current.ProjectProperties) {
            if (line.PropertyName == QLatin1String("ProjectName")) {
                recorded = line.Arg_Val;
                break;
            }
        }
        EXPECT_FALSE(recorded.isEmpty());
        EXPECT_EQ(GetProjectNameFromProjProps(folder), recorded);
    }
}
