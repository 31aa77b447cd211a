// Loading a whole side of a comparison: every corpus project and both sides of every corpus
// compare pair load, counted against the XML; the repositories alone load the same rows as a
// whole load; a cancelled or failed load leaves its side empty and the other side as it was.

#include "bounded_child.h"
#include "compare_app/loading/project_loading.h"
#include "compare_app/model/project_store.h"
#include "compare_app/readable_project.h"
#include "compare_app/readers/program_readers.h"
#include "compare_app/readers/readers_state.h"
#include "compare_app/readers/source_versions.h"
#include "compare_app/text/references.h"
#include "foundation/messages.h"
#include "fresh_state.h"
#include "model/project_store.h"
#include "side_loading.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <pugixml.hpp>
#include <sys/stat.h>

namespace {

using namespace compare_app::loading;
using compare_app::model::compareStore;
using compare_app::model::TComp_Data;
using namespace records;

// Gives the stored side, or one shared empty side when the slot does not exist, so that callers
// can count rows without testing for a missing side first. The reference leads into the store, so
// ask for it again after the store is reset.
const TComp_Data &side(int aSide)
{
    static const TComp_Data none;
    const TComp_Data *data = compareStore().CompData.find(aSide);
    return data ? *data : none;
}

// Adds up the rows of the arrays that SlotArrayCounts lists. The tests use the sum in two ways: 0
// means that a side was left empty, and an unchanged sum means that a load of one side did not add
// or drop rows on the other.
std::size_t rowsIn(const TComp_Data &aData)
{
    std::size_t rows = 0;
    for (const side_loading::ArrayCount &count : side_loading::SlotArrayCounts(aData))
        rows += count.rows;
    return rows;
}

// Row 0 of these lists is never an object.
template<typename T> std::size_t objects(const std::vector<T> &aRows)
{
    // The size is unsigned, so taking 1 from an empty list would wrap round to a huge count; a
    // list without even its row 0 counts as 0 objects.
    return aRows.empty() ? 0 : aRows.size() - 1;
}

// Gives each test an empty compare store, a message service that records instead of showing, and a
// scratch folder. The compare state is process-wide, so it is reset on both sides of a test, and
// again by tests that load one project after another.
class ProjectLoadingTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        resetCompare();
    }
    void TearDown() override
    {
        resetCompare();
        FreshStateTest::TearDown();
    }
    // The store goes first because the rows of a side point into the program documents that the
    // readers' state keeps; the documents are released after the rows that refer to them. Arrays
    // holds flags such as ProjectFileImport, and the loading state holds the source folder and the
    // abort mark of the last load.
    static void resetCompare()
    {
        compareStore().reset();
        compare_app::readers::readersState().versions.reset();
        compare_app::readers::readersState().programs.reset();
        compare_app::model::compareStore().Arrays.reset();
        projectLoadingState().reset();
    }

    // Creates the folders on the way, replaces a file that is already there and returns the full
    // path. The file is closed when the function returns, so a load that follows reads the whole
    // content. A failure to open is reported as a test failure here, not through the returned
    // path.
    QString write(const QString &aRelative, const QByteArray &aContent)
    {
        const QString path = scratch.filePath(aRelative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(aContent);
        return path;
    }

    // The order of these members matters: the scoped service refers to the recording one, so it is
    // declared after it and destroyed before it.
    foundation::RecordingMessageService messages;
    foundation::ScopedMessageService scoped { messages };
    QTemporaryDir scratch;
};

// ---- every corpus project and compare side --------------------------------------------------

QString corpusDir()
{
    // The path is fixed when the test is built; the corpus tests skip themselves when the folder
    // does not exist.
    return QStringLiteral(VELTRANE_CORPUS_DIR);
}

// The project files of the corpus: every project, and each side of every compare pair.
QStringList corpusProjectFiles(QStringList &aWithoutProjectFile)
{
    // Projects stand one folder deep, as projects/name, and compare sides two deep, as
    // compare/name/left and compare/name/right. A side folder without a project file goes to the
    // caller's list instead of being dropped silently; a side folder that does not exist is listed
    // there too, since its file list is empty as well.
    QStringList files;
    const QDir projects(corpusDir() + QStringLiteral("/projects"));
    for (const QString &name : projects.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        for (const QString &edp : QDir(projects.filePath(name)).entryList({ "*.edp" }, QDir::Files))
            files.append(projects.filePath(name + QLatin1Char('/') + edp));
    }
    const QDir pairs(corpusDir() + QStringLiteral("/compare"));
    for (const QString &name : pairs.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        for (const char *sideName : { "left", "right" }) {
            const QDir sideDir(pairs.filePath(name + QLatin1Char('/') + QLatin1String(sideName)));
            const QStringList edps = sideDir.entryList({ "*.edp" }, QDir::Files);
            if (edps.isEmpty())
                aWithoutProjectFile.append(sideDir.path());
            for (const QString &edp : edps)
                files.append(sideDir.filePath(edp));
        }
    }
    return files;
}

// One parsed file for XPath counts. Nodes taken from the document are handles into it, so the
// object has to outlive them.
struct XmlFile
{
    pugi::xml_document document;
    bool loaded = false;
    explicit XmlFile(const QString &aPath)
    {
        // A file that cannot be parsed, or an empty path from sourceFile, leaves loaded false
        // instead of ending the test. The counts are then 0, and the problem shows up as a
        // difference from the loaded side.
        loaded = bool(document.load_file(QFile::encodeName(aPath).constData()));
    }
    std::size_t count(const char *aXPath) const
    {
        return loaded ? document.select_nodes(aXPath).size() : 0;
    }
};

// Finds a file whatever the case of its name, because a source folder may spell it differently
// from the names used here and the file system may tell the cases apart. The result is empty when
// the folder has no such file.
QString sourceFile(const QString &aFolder, const QString &aName)
{
    for (const QString &entry : QDir(aFolder).entryList(QDir::Files)) {
        if (entry.compare(aName, Qt::CaseInsensitive) == 0)
            return QDir(aFolder).filePath(entry);
    }
    return QString();
}

// What the XML of a project says the side must hold, counted with XPath over its files.
struct ExpectedCounts
{
    // The numbers are found without the project's own readers, so a mistake in a reader cannot
    // hide in both halves of the comparison.
    std::size_t programs = 0, tasks = 0, expressions = 0, logicUnits = 0;
    std::size_t models = 0, dataObjects = 0, columns = 0, helps = 0, rights = 0, components = 0;
    std::size_t menus = 0, menuEntries = 0;
    // The three lists run in step: entry i of each one belongs to the same outline entry, which
    // the load puts in row i + 1 of Programs.
    QStringList programNames; // in the outline's order
    QStringList programFolders; // the outline's FolderIsn of each
    QStringList programVersions; // the version each program file declares
};

ExpectedCounts countFromXml(const QString &aFolder)
{
    ExpectedCounts expected;
    // Each call parses the file anew. A repository file that the project does not have counts as
    // 0, so the side is expected to hold no rows of that kind.
    const auto count = [&](const char *aFile, const char *aXPath) {
        const QString file = sourceFile(aFolder, QString::fromLatin1(aFile));
        return file.isEmpty() ? std::size_t(0) : XmlFile(file).count(aXPath);
    };
    expected.models = count("Models.xml", "/Application/ModelsRepository/Models/*");
    expected.dataObjects
        = count("DataSources.xml", "/Application/DataSourceRepository/DataObjects/DataObject");
    expected.columns = count("DataSources.xml",
                             "/Application/DataSourceRepository/DataObjects/DataObject/Columns/*");
    expected.helps = count("Helps.xml", "/Application/HelpRepository/HelpScreens/*");
    expected.rights = count("Rights.xml", "/Application/RightsRepository/Rights/*");
    expected.components = count("Comps.xml", "/Application/ComponentsRepository/Components/*");
    expected.menus = count("Menus.xml", "/Application/MenusRepository/Menus/*");
    // Menu entries nest inside each other, so they are counted at any depth, while the menus above
    // are just the direct children.
    expected.menuEntries = count("Menus.xml", "/Application/MenusRepository/Menus//MenuEntry");

    const QString progs = sourceFile(aFolder, QStringLiteral("Progs.xml"));
    if (progs.isEmpty())
        return expected;
    const XmlFile outline(progs);
    // The condition leaves out entries whose id is 0 or missing: number() of a missing attribute
    // is not a number, and comparing it gives false. The loader passes over the same entries.
    for (const pugi::xpath_node &entry : outline.document.select_nodes(
             "/Application/ProgramsRepositoryOutLine/Programs/*[number(@id) > 0]")) {
        const QString id = QString::fromUtf8(entry.node().attribute("id").value());
        // The id in the outline names the program's file: id 3 leads to Prg_3.xml.
        const XmlFile program(sourceFile(aFolder, QStringLiteral("Prg_") + id + ".xml"));
        ++expected.programs;
        expected.programNames.append(QString::fromUtf8(
            program.document.select_node("/Application/ProgramsRepository/Programs/Task/Header")
                .node()
                .attribute("Description")
                .value()));
        expected.programVersions.append(
            QString::fromUtf8(program.document.select_node("/Application/Header/Version")
                                  .node()
                                  .attribute("val")
                                  .value()));
        // Going through a number brings the text into the form the program row uses: a missing
        // FolderIsn becomes "0".
        expected.programFolders.append(QString::number(
            QString::fromUtf8(entry.node().attribute("FolderIsn").value()).toInt()));
        // A program's own level is its program row; the tasks are the ones below it.
        expected.tasks += program.count("/Application/ProgramsRepository/Programs/Task//Task");
        // Expressions and logic units are counted for tasks at every level, the program's own top
        // task included, unlike the count of tasks above.
        expected.expressions += program.count(
            "/Application/ProgramsRepository/Programs//Task/Expressions/Expression");
        expected.logicUnits
            += program.count("/Application/ProgramsRepository/Programs//Task/TaskLogic/LogicUnit");
    }
    return expected;
}

TEST_F(ProjectLoadingTest, EveryCorpusProjectAndCompareSideLoadsWhole)
{
    if (!QDir(corpusDir()).exists())
        GTEST_SKIP() << "corpus not found at " << VELTRANE_CORPUS_DIR;
    QStringList withoutProjectFile;
    const QStringList projectFiles = corpusProjectFiles(withoutProjectFile);
    // Two compare pairs are two versions of one program file, without a project: they are
    // compared file by file, not loaded as projects.
    for (const QString &folder : withoutProjectFile)
        std::cout << "[   NOTE   ] no project file, not a project load: " << folder.toStdString()
                  << '\n';
    // Keeps the test from passing on a corpus that is there but mostly empty, where the loop below
    // would check little or nothing.
    ASSERT_GE(projectFiles.size(), 13);
    int copies = 0;
    int withUpdates = 0;
    for (const QString &projectFile : projectFiles) {
        SCOPED_TRACE(projectFile.toStdString());
        // Projects are loaded one after another within a single test, so state from the one before
        // has to go first; otherwise its rows, versions or documents would mix with the counts of
        // this one.
        ResetAllState();
        resetCompare();
        const QString input = compare_test::ReadableProjectFile(projectFile, scratch.path());
        ASSERT_FALSE(input.isEmpty());
        // The helper hands back either the project file itself or the path of a copy in the
        // scratch folder; the comparison adds 1 for a copy.
        copies += input != projectFile;
        int calls = 0;
        int lastPosition = -1;
        bool positionsRise = true;
        // The hook gets the position of the load and lets it go on by returning true. Positions
        // may repeat but not fall; starting from -1 accepts a first position of 0.
        const SideLoadResult result = LoadProjectIntoSide(input, 1, [&](int aPosition, int) {
            positionsRise = positionsRise && aPosition >= lastPosition;
            lastPosition = aPosition;
            ++calls;
            return true;
        });
        // The test stops here if the load failed, because the comparisons below would only repeat
        // that failure many times over.
        ASSERT_TRUE(result.loaded())
            << result.failedFile.toStdString() << ": " << result.failureReason.toStdString();
        EXPECT_TRUE(messages.shown.isEmpty());
        EXPECT_GT(calls, 1);
        EXPECT_TRUE(positionsRise);

        // The loader worked this folder out from the project file. Counting in the same folder
        // means that a copied project is compared with its copy and not with the corpus original.
        const QString folder = projectLoadingState().CurrentSourceFolder;
        const ExpectedCounts expected = countFromXml(folder);
        const TComp_Data &d = side(1);
        EXPECT_EQ(result.programFiles, int(expected.programs));
        // Programs, models, tables, helps, components and main menus keep a row 0 that is no
        // object, so objects() takes it off. Tasks, expressions, logic units, columns, rights and
        // menu entries have no such row and are compared by their plain size.
        EXPECT_EQ(objects(d.Programs), expected.programs);
        EXPECT_EQ(d.Tasks.size(), expected.tasks);
        EXPECT_EQ(d.Expressions.size(), expected.expressions);
        EXPECT_EQ(d.Break_Levels.size(), expected.logicUnits);
        EXPECT_EQ(objects(d.Models), expected.models);
        EXPECT_EQ(objects(d.Tables), expected.dataObjects);
        EXPECT_EQ(d.Table_Fields.size(), expected.columns);
        EXPECT_EQ(objects(d.Help), expected.helps);
        EXPECT_EQ(d.Rights.size(), expected.rights);
        EXPECT_EQ(objects(d.Magic_Components), expected.components);
        EXPECT_EQ(objects(d.Main_Menus), expected.menus);
        EXPECT_EQ(d.Menu_Entries.size(), expected.menuEntries);
        // The programs stand in the outline's order, each with its outline folder (older
        // sources name the folders by their outline instead).
        QStringList names, folders, versions;
        // Starts behind the unused row 0, so that the lists built here line up with those taken
        // from the outline.
        for (std::size_t i = 1; i < d.Programs.size(); ++i) {
            names.append(d.Programs[i].Name);
            folders.append(d.Programs[i].Folder);
            versions.append(d.Programs[i].SourceVersion);
        }
        EXPECT_EQ(names, expected.programNames);
        // Each program is read by its own file's version, which its row keeps.
        EXPECT_EQ(versions, expected.programVersions);
        if (compare_app::readers::readersState().versions.flags.IsSource1321OrLater)
            EXPECT_EQ(folders, expected.programFolders);
        // Every variable an Update line names is found, and by the letters the comparison
        // shows for the line.
        int updates = 0;
        for (const TOperation_Update &row : d.Operations_Update) {
            // Rows without a positive variable id name no variable, so there are no letters to
            // look for.
            if (row.v10_VariableID <= 0)
                continue;
            ++updates;
            // Checked apart from the comparison below, because two empty texts would compare as
            // equal there.
            EXPECT_FALSE(row.Field.isEmpty()) << "program " << row.Program_ID << " task "
                                              << row.Task_ID << " variable " << row.v10_VariableID;
            EXPECT_EQ(row.Field,
                      compare_app::text::GetFieldLetters(1, row.Program_ID, row.Task_ID,
                                                         row.v10_VariableID, row.v10_ParentID));
        }
        // Counts projects that have such lines, not the lines themselves, for the check after the
        // loop.
        if (updates > 0)
            ++withUpdates;
        // Nothing is left in the current data, and side 0 was never touched.
        EXPECT_EQ(rowsIn(*::model::sideData(-1)), 0u);
        EXPECT_EQ(rowsIn(side(0)), 0u);
    }
    // The two projects exported by 13.x are read as they stand.
    EXPECT_LT(copies, projectFiles.size());
    // Old and new sources alike name variables in Update lines.
    EXPECT_GE(withUpdates, 5);
}

// ---- repositories alone ----------------------------------------------------------------------

// The repository rows of a side, as text, one list per repository array.
QStringList repositoryRows(const TComp_Data &aData)
{
    // Writes the rows in the order in which they are stored, so comparing two results finds a
    // changed order as well as a missing or different row. Tasks and expressions are left out,
    // because a load without programs has none.
    QStringList rows;
    for (const TModel &row : aData.Models)
        rows.append(QStringLiteral("model %1 %2 %3").arg(row.ID).arg(row.v10_ID).arg(row.Desc));
    for (const TModel_Property &row : aData.Model_Properties)
        rows.append(QStringLiteral("model property %1 %2=%3 sub %4")
                        .arg(row.Model_ID)
                        .arg(row.Name, row.Value)
                        .arg(row.SubModel_ID));
    for (const TTable &row : aData.Tables)
        rows.append(QStringLiteral("table %1 %2").arg(row.ID).arg(row.v10_ID));
    // A column's picture is compared on its own, below.
    for (const TTable_Field &row : aData.Table_Fields)
        rows.append(
            QStringLiteral("column %1 %2 %3").arg(row.Table_ID).arg(row.ISN).arg(row.Attribute));
    for (const TTable_Key_Segment &row : aData.Table_Key_Segments)
        rows.append(QStringLiteral("segment %1 %2").arg(row.Table_ID).arg(row.Column));
    for (const THelp &row : aData.Help)
        rows.append(QStringLiteral("help %1 %2").arg(row.Help_ID).arg(row.v10_ID));
    for (const TRight &row : aData.Rights)
        rows.append(QStringLiteral("right %1 %2").arg(row.Right_ID).arg(row.Name));
    for (const TMenu_Entry &row : aData.Menu_Entries)
        rows.append(QStringLiteral("menu entry %1 %2").arg(row.Menu_Entry_ID).arg(row.Name));
    for (const TMagic_Component &row : aData.Magic_Components)
        rows.append(QStringLiteral("component %1").arg(row.Component_ID));
    for (const TMagic_Component_Item &row : aData.Magic_Component_Items)
        rows.append(QStringLiteral("component item %1 %2 %3")
                        .arg(row.Component_ID)
                        .arg(row.Item_ID)
                        .arg(row.Item_Type_Letter));
    return rows;
}

TEST_F(ProjectLoadingTest, RepositoriesAloneGiveTheRowsOfAWholeLoad)
{
    if (!QDir(corpusDir()).exists())
        GTEST_SKIP() << "corpus not found at " << VELTRANE_CORPUS_DIR;
    QStringList withoutProjectFile;
    int compared = 0;
    for (const QString &projectFile : corpusProjectFiles(withoutProjectFile)) {
        // The largest project is left to the whole-load test and the benchmark.
        if (projectFile.contains(QLatin1String("MagicXPA")))
            continue;
        SCOPED_TRACE(projectFile.toStdString());
        ResetAllState();
        resetCompare();
        const QString input = compare_test::ReadableProjectFile(projectFile, scratch.path());
        // The whole load goes to side 0 and the repositories alone to side 1, so both results
        // stand in the store together and can be compared row by row.
        ASSERT_TRUE(LoadProjectIntoSide(input, 0).loaded());
        // The load without programs takes a side number but no path, so the project file has to be
        // set beforehand. The same file is given for both sides, which makes the two loads read
        // the same sources.
        SetSourceFolders(input, input);
        ASSERT_TRUE(LoadProjectWithoutProgramsIntoSide(1).loaded());
        const QStringList whole = repositoryRows(side(0));
        const QStringList alone = repositoryRows(side(1));
        // The first row that differs, for a readable failure.
        qsizetype row = 0;
        // Walks over the rows that agree. If one list is merely longer, the walk ends at the end
        // of the shorter one and the size check alone reports the difference; otherwise the row
        // where it stops is printed.
        while (row < alone.size() && row < whole.size() && alone[row] == whole[row])
            ++row;
        EXPECT_EQ(alone.size(), whole.size());
        if (row < alone.size() && row < whole.size())
            ADD_FAILURE() << "row " << row << ": alone \"" << alone[row].toStdString()
                          << "\", whole \"" << whole[row].toStdString() << '"';
        // Two empty lists would agree without proving anything.
        EXPECT_GT(whole.size(), 0);
        // The pictures agree, except that only a whole load gives a column without one the
        // default picture of its attribute.
        const std::vector<TTable_Field> &wholeColumns = side(0).Table_Fields;
        const std::vector<TTable_Field> &aloneColumns = side(1).Table_Fields;
        // The loop below uses one index for both lists, so different sizes have to end the test
        // here.
        ASSERT_EQ(aloneColumns.size(), wholeColumns.size());
        const QHash<QString, QString> defaults = { { "FIELD_LOGICAL", "5" },
                                                   { "FIELD_DATE", "##/##/####" },
                                                   { "FIELD_TIME", "HH:MM:SS" } };
        for (std::size_t i = 0; i < wholeColumns.size(); ++i) {
            const QString &alonePicture = aloneColumns[i].Picture;
            // A blank picture of a FIELD_DATE column has to come out as ##/##/#### in the whole
            // load. An attribute that the table lacks gives an empty text, so a blank picture of
            // such a column has to stay empty.
            const QString expected = alonePicture.trimmed().isEmpty()
                ? defaults.value(wholeColumns[i].Attribute)
                : alonePicture;
            EXPECT_EQ(wholeColumns[i].Picture, expected) << "column row " << i;
        }
        // Without programs.
        EXPECT_TRUE(side(1).Tasks.empty());
        EXPECT_TRUE(messages.shown.isEmpty());
        ++compared;
    }
    // Makes sure that leaving out a project has not emptied the loop.
    EXPECT_GE(compared, 10);
}

// ---- a small project written here ------------------------------------------------------------

const QByteArray kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Application><Header>"
                         "<Version val=\"14081.00\"/></Header>";

// Builds the smallest program file these tests need: one task whose header gives the name and the
// id. The common head leaves the Application element open, so whoever appends to it also has to
// close it.
QByteArray programFile(int aId, const char *aName, const QByteArray &aVersion = "14081.00")
{
    QByteArray head = kHead;
    // The version text stands once in the head, so the replacement changes the declared version
    // and nothing else; with the default argument it replaces the text by itself.
    head.replace("14081.00", aVersion);
    return head + "<ProgramsRepository><Programs><Task><Header Description=\"" + aName + "\" id=\""
        + QByteArray::number(aId) + "\"/></Task></Programs></ProgramsRepository>"
        + "</Application>";
}

// A project small enough to know each row: programs 1 and 3, one model and one data source with a
// single date column. The ids skip 2 on purpose for the checks: program 3 stands in row 2, so an
// id taken for a position, or the reverse, shows up.
class SmallProjectTest : public ProjectLoadingTest
{
protected:
    void SetUp() override
    {
        ProjectLoadingTest::SetUp();
        // The source directory is given relative to the project file, so p/Small.edp reads its
        // sources from p/Source.
        project = write("p/Small.edp",
                        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Application><_Project>"
                        "<SourceDirectory val=\"Source\"/><SourceVersion val=\"14081.00\"/>"
                        "</_Project></Application>");
        write("p/Source/Progs.xml",
              kHead
                  + "<ProgramsRepositoryOutLine><Programs><Program id=\"1\" FolderIsn=\"0\"/>"
                    "<Program id=\"3\" FolderIsn=\"2\"/></Programs></ProgramsRepositoryOutLine>"
                    "</Application>");
        // The file names have to match the ids of the outline above, since the load goes from the
        // outline to Prg_1.xml and Prg_3.xml.
        write("p/Source/Prg_1.xml", programFile(1, "Main"));
        // A program file exported by another version than its project's.
        write("p/Source/Prg_3.xml", programFile(3, "Third", "14050.00"));
        write("p/Source/Models.xml",
              kHead
                  + "<ModelsRepository><Models><Model id=\"4\" name=\"M\"><PropertyList "
                    "model=\"FIELD\"><Model attr_obj=\"FIELD_ALPHA\"/></PropertyList></Model>"
                    "</Models></ModelsRepository></Application>");
        // The column has an attribute but no picture, which lets a test see the default picture
        // being filled in.
        write("p/Source/DataSources.xml",
              kHead
                  + "<DataSourceRepository><DataObjects><DataObject id=\"9\" name=\"T\"><Columns>"
                    "<Column id=\"1\" name=\"C\"><PropertyList model=\"FIELD\"><Model "
                    "attr_obj=\"FIELD_DATE\"/></PropertyList></Column></Columns></DataObject>"
                    "</DataObjects></DataSourceRepository></Application>");
    }

    QString source(const char *aName) const
    {
        // Only builds the path; the file need not exist, which the tests that remove or replace it
        // rely on.
        return scratch.filePath(QStringLiteral("p/Source/") + QLatin1String(aName));
    }

    // Side 0 loaded from the same project, to see that a failure of side 1 leaves it alone.
    std::size_t loadOtherSide()
    {
        // An ASSERT cannot be used in a function that returns a value, so a caller that needs side
        // 0 filled also checks the returned number.
        EXPECT_TRUE(LoadProjectIntoSide(project, 0).loaded());
        return rowsIn(side(0));
    }

    QString project;
};

TEST_F(SmallProjectTest, LoadsTheOutlinesProgramsInItsOrder)
{
    const SideLoadResult result = LoadProjectIntoSide(project, 0);
    ASSERT_TRUE(result.loaded());
    EXPECT_EQ(result.programFiles, 2);
    const TComp_Data &d = side(0);
    // Row 0 and the two programs of the outline.
    ASSERT_EQ(d.Programs.size(), 3u);
    EXPECT_EQ(d.Programs[1].Name, "Main");
    EXPECT_EQ(d.Programs[2].Name, "Third");
    EXPECT_EQ(d.Programs[2].Folder, "2");
    // Each program row tells the version of its own file.
    EXPECT_EQ(d.Programs[1].SourceVersion, "14081.00");
    EXPECT_EQ(d.Programs[2].SourceVersion, "14050.00");
    EXPECT_TRUE(d.Programs[2].HasUniqueISN);
    // The rows point into their program files' documents, which the side keeps, and nothing
    // else keeps any.
    const auto &documents = compare_app::readers::readersState().programs.documents;
    // The documents are kept by side number. One entry, under 0 and with two documents, means that
    // the current data has handed its documents over and that side 1 has none.
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(documents.count(0), 1u);
    EXPECT_EQ(documents.at(0).size(), 2u);
    ASSERT_EQ(d.Table_Fields.size(), 1u);
    // An empty column picture takes its attribute's default.
    EXPECT_EQ(d.Table_Fields[0].Picture, "##/##/####");
    // This name is found neither in the project file's name nor in its XML.
    EXPECT_EQ(d.ProjectName, "Project1");
    EXPECT_TRUE(compare_app::model::compareStore().Arrays.ProjectFileImport);
}

TEST_F(SmallProjectTest, TheOutlineNamesEachProgramsFolder)
{
    // An entry without an id is passed over; a folder ISN the list lacks names no folder.
    write("p/Source/Progs.xml",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Application><Header><Version "
          "val=\"14081.00\"/><Folders><Folder id=\"2\"><Name val=\"Reports\"/></Folder>"
          "<Folder id=\"4\"><Name val=\"Menus\"/></Folder></Folders></Header>"
          "<ProgramsRepositoryOutLine><Programs><Program id=\"0\" FolderIsn=\"4\"/>"
          "<Program id=\"1\" FolderIsn=\"5\"/><Program id=\"3\" FolderIsn=\"2\"/>"
          "</Programs></ProgramsRepositoryOutLine></Application>");
    // The new outline replaces the one of the fixture. Its first entry has id 0 but a folder that
    // exists, so the name "Menus" would appear below if that entry were taken.
    ASSERT_TRUE(LoadProjectIntoSide(project, 0).loaded());
    const std::vector<TProgsDetail> &outline = side(0).Progs;
    // Two rows for the programs with an id and a last one that is empty. ProgISN is the id from
    // the outline and ProgramID the position among the programs taken, so id 3 goes with position
    // 2.
    ASSERT_EQ(outline.size(), 3u);
    EXPECT_EQ(outline[0].ProgISN, 1);
    EXPECT_EQ(outline[0].ProgramID, 1);
    EXPECT_EQ(outline[0].Folder, "");
    EXPECT_EQ(outline[1].ProgISN, 3);
    EXPECT_EQ(outline[1].ProgramID, 2);
    EXPECT_EQ(outline[1].Folder, "Reports");
    EXPECT_EQ(outline[2].ProgISN, 0);
    EXPECT_EQ(outline[2].Folder, "");

    // The function takes the program's position, not its id: program 2 gives folder 2, which
    // belongs to id 3. It returns the folder number as the outline has it, so 5 comes back
    // although no folder 5 is listed. Program 0, a position past the end and a side that is not
    // loaded all give 0.
    const struct
    {
        int side, program, folder;
    } folders[] = { { 0, 1, 5 }, { 0, 2, 2 }, { 0, 3, 0 }, { 0, 0, 0 }, { 1, 2, 0 } };
    for (const auto &row : folders)
        EXPECT_EQ(GetProgramFolderISN(row.side, row.program), row.folder)
            << "side " << row.side << " program " << row.program;
}

TEST_F(SmallProjectTest, UserEventsOfComponentsKeepTheComponentsOwnNumber)
{
    // Two components, numbered 1 and 2 in the project, known in the sources by 5 and 9; the
    // program raises and handles a user event of the second.
    write("p/Source/Comps.xml",
          kHead
              + "<ComponentsRepository><Components><Component id=\"5\" name=\"A\"/>"
                "<Component id=\"9\" name=\"B\"/></Components></ComponentsRepository>"
                "</Application>");
    // Replaces the third program's file. It names component 9 once as the handled event and once
    // as a raised one, and a second raised event names component -1.
    write(
        "p/Source/Prg_3.xml",
        kHead
            + "<ProgramsRepository><Programs><Task><Header Description=\"Third\" id=\"3\"/>"
              "<TaskLogic><LogicUnit id=\"1\"><Level val=\"H\"/><Type val=\"U\"/><Event><EventType "
              "val=\"U\"/><PublicObject comp=\"9\" obj=\"4\"/></Event><LogicLines><LogicLine>"
              "<RaiseEvent FlowIsn=\"1\"><Event><EventType val=\"U\"/><PublicObject "
              "comp=\"9\" obj=\"4\"/></Event></RaiseEvent></LogicLine><LogicLine><RaiseEvent "
              "FlowIsn=\"2\"><Event><EventType val=\"U\"/><PublicObject comp=\"-1\" "
              "obj=\"4\"/></Event></RaiseEvent></LogicLine></LogicLines></LogicUnit>"
              "</TaskLogic></Task></Programs></ProgramsRepository></Application>");
    ASSERT_TRUE(LoadProjectIntoSide(project, 0).loaded());
    const TComp_Data &d = side(0);
    ASSERT_EQ(objects(d.Magic_Components), 2u);
    ASSERT_EQ(d.Event_Handlers.size(), 1u);
    // The sources say 9, which is the second entry of the component list, so the row holds 2. Both
    // the handler and the raised event have to go through this translation.
    EXPECT_EQ(d.Event_Handlers[0].Magic_Component_ID, 2);
    ASSERT_EQ(d.Operations_Raise_Event.size(), 2u);
    EXPECT_EQ(d.Operations_Raise_Event[0].Magic_Component_ID, 2);
    // The project's own user event names no component.
    EXPECT_EQ(d.Operations_Raise_Event[1].Magic_Component_ID, 0);
}

TEST_F(SmallProjectTest, ACancelledLoadLeavesAnEmptySide)
{
    const std::size_t otherRows = loadOtherSide();
    ASSERT_GT(otherRows, 0u);
    // Count the hook's calls of a whole load, then cancel at each of them in turn: before
    // anything is read, between repositories, after the programs.
    int calls = 0;
    // The comma expression counts the call and then returns true, so this load runs to its end and
    // calls holds the number of points where a load can be cancelled. It also leaves side 1
    // filled, so the first cancelled load has rows of an earlier load to clear.
    ASSERT_TRUE(LoadProjectIntoSide(project, 1, [&](int, int) { return ++calls, true; }).loaded());
    // Fewer calls would leave no point between the first and the last one, and the loop would not
    // cover a cancel in the middle.
    ASSERT_GE(calls, 3);
    for (int cancelAt = 1; cancelAt <= calls; ++cancelAt) {
        SCOPED_TRACE(cancelAt);
        int call = 0;
        // The hook returns false at call number cancelAt: with 3, calls 1 and 2 let the load go on
        // and call 3 stops it. In the last round the cancel comes at the final call, when the rows
        // have been read, and the side still has to end up empty.
        const SideLoadResult result
            = LoadProjectIntoSide(project, 1, [&](int, int) { return ++call < cancelAt; });
        EXPECT_EQ(result.outcome, SideLoadOutcome::Cancelled);
        EXPECT_EQ(rowsIn(side(1)), 0u);
        EXPECT_EQ(rowsIn(*::model::sideData(-1)), 0u);
        // Checks that cancelling side 1 took no rows away from side 0.
        EXPECT_EQ(rowsIn(side(0)), otherRows);
        EXPECT_TRUE(projectLoadingState().LoadAborted);
        // Only side 0's program documents are kept.
        const auto &documents = compare_app::readers::readersState().programs.documents;
        EXPECT_EQ(documents.size(), 1u);
        EXPECT_EQ(documents.count(0), 1u);
    }
    // A cancel is the user's own doing: nothing is said about it.
    EXPECT_TRUE(messages.shown.isEmpty());
    // The repositories alone cancel the same way.
    SetSourceFolders(project, project);
    const SideLoadResult alone
        = LoadProjectWithoutProgramsIntoSide(1, [](int, int) { return false; });
    EXPECT_EQ(alone.outcome, SideLoadOutcome::Cancelled);
    EXPECT_EQ(rowsIn(side(1)), 0u);
}

TEST_F(SmallProjectTest, AFileThatCannotBeUsedIsNamedAndTheSideStaysEmpty)
{
    const std::size_t otherRows = loadOtherSide();
    ASSERT_TRUE(messages.shown.isEmpty());
    const QByteArray wrongRoot = "<?xml version=\"1.0\"?><Project/>";
    // The head opens Application, and neither it nor the two elements here are closed, so the
    // parser reaches the end of the file too early.
    const QByteArray malformed = kHead + "<ModelsRepository><Models>";
    // Bytes that the declared encoding does not allow.
    const QByteArray undecodable = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Application>"
                                   "<Header><Version val=\"\xff\xfe\"/></Header></Application>";
    const struct
    {
        const char *what;
        const char *file; // under p/, written with the content (null: removed)
        QByteArray content;
        bool remove;
        const char *named; // the file the result names
    } rows[] = {
        { "project file missing", "Small.edp", {}, true, "Small.edp" },
        { "project file empty", "Small.edp", "", false, "Small.edp" },
        { "project file not well-formed", "Small.edp", "<Application><_Project>", false,
          "Small.edp" },
        { "project file of another root", "Small.edp", wrongRoot, false, "Small.edp" },
        { "project file undecodable", "Small.edp", undecodable, false, "Small.edp" },
        { "project file without a project", "Small.edp", kHead + "</Application>", false,
          "Small.edp" },
        { "project file of a version not read", "Small.edp",
          "<Application><_Project><SourceDirectory val=\"Source\"/><SourceVersion "
          "val=\"14121.00\"/></_Project></Application>",
          false, "Small.edp" },
        { "source folder missing", "Small.edp",
          "<Application><_Project><SourceDirectory val=\"Nowhere\"/></_Project></Application>",
          false, "Small.edp" },
        { "repository empty", "Source/Models.xml", "", false, "Models.xml" },
        { "repository not well-formed", "Source/Models.xml", malformed, false, "Models.xml" },
        { "repository of another root", "Source/Models.xml", wrongRoot, false, "Models.xml" },
        { "repository of another kind", "Source/Models.xml", programFile(1, "M"), false,
          "Models.xml" },
        { "repository undecodable", "Source/Models.xml", undecodable, false, "Models.xml" },
        { "data sources not well-formed", "Source/DataSources.xml", malformed, false,
          "DataSources.xml" },
        { "programs outline not well-formed", "Source/Progs.xml", malformed, false, "Progs.xml" },
    };
    // Each round saves one file, damages or removes it, loads side 1 and puts the file back. Side
    // 0 stays loaded all the while, so every round can check that it was left alone.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        const QString path = scratch.filePath(QStringLiteral("p/") + QLatin1String(row.file));
        QFile original(path);
        QByteArray kept;
        if (original.open(QIODevice::ReadOnly))
            kept = original.readAll();
        original.close();
        if (row.remove)
            QFile::remove(path);
        else
            write(QStringLiteral("p/") + QLatin1String(row.file), row.content);
        // The messages of the round before would otherwise satisfy the checks below.
        messages.shown.clear();

        const SideLoadResult result = LoadProjectIntoSide(project, 1);
        EXPECT_EQ(result.outcome, SideLoadOutcome::Failed);
        // The result holds a path inside the scratch folder, which differs from run to run, so
        // just its end is compared.
        EXPECT_TRUE(result.failedFile.endsWith(QLatin1String(row.named)))
            << result.failedFile.toStdString();
        EXPECT_FALSE(result.failureReason.isEmpty());
        // The user is told, and the message names the file.
        ASSERT_FALSE(messages.shown.isEmpty());
        EXPECT_TRUE(messages.shown.last().text.contains(QLatin1String(row.named)))
            << messages.shown.last().text.toStdString();
        EXPECT_EQ(rowsIn(side(1)), 0u);
        EXPECT_EQ(rowsIn(*::model::sideData(-1)), 0u);
        EXPECT_EQ(rowsIn(side(0)), otherRows);
        // A failed load must not keep program documents under its side number, since no rows are
        // left that point into them.
        EXPECT_EQ(compare_app::readers::readersState().programs.documents.count(1), 0u);

        // Without this the next round would fail because of this round's damage and not because of
        // its own.
        write(QStringLiteral("p/") + QLatin1String(row.file), kept);
    }
    // The project as it was loads again.
    EXPECT_TRUE(LoadProjectIntoSide(project, 1).loaded());
}

// What a load of side 1 made of a program file that cannot be read, beside side 0 loaded
// whole: empty when it is what the user wants (the side loaded, the other program read, the
// file's program standing in its place marked unreadable, one message naming the file).
QString unreadableProgramFault(const SideLoadResult &aResult,
                               const foundation::RecordingMessageService &aMessages,
                               const QString &aReasonPart)
{
    // Runs in the child process, where a failed expectation would not count for the parent's test
    // result. The findings are therefore collected as text, all of them and not just the first,
    // and handed back to the parent.
    QStringList faults;
    if (!aResult.loaded())
        faults << QStringLiteral("the side did not load: %1 %2")
                      .arg(aResult.failedFile, aResult.failureReason);
    // The project has two programs, and one of them cannot be read.
    if (aResult.programFiles != 1)
        faults << QStringLiteral("%1 program files read, not 1").arg(aResult.programFiles);
    // The size is tested first, so first() is not reached on an empty list.
    if (aResult.unreadablePrograms.size() != 1
        || !aResult.unreadablePrograms.first().file.endsWith(QLatin1String("Prg_3.xml"))
        || aResult.unreadablePrograms.first().programISN != 3
        || !aResult.unreadablePrograms.first().reason.contains(aReasonPart))
        faults << QStringLiteral("the unreadable programs are not Prg_3.xml with \"%1\": %2")
                      .arg(aReasonPart,
                           aResult.unreadablePrograms.isEmpty()
                               ? QStringLiteral("none")
                               : aResult.unreadablePrograms.first().file + QStringLiteral(" ")
                                   + aResult.unreadablePrograms.first().reason);
    const TComp_Data &d = side(1);
    // The unreadable program still takes its row, so there are three rows with row 0. With another
    // number the checks by index in the other branch would not be valid.
    if (d.Programs.size() != 3)
        faults << QStringLiteral("%1 program rows, not 3").arg(d.Programs.size());
    else {
        if (d.Programs[1].Name != QLatin1String("Main"))
            faults << QStringLiteral("program 1 is \"%1\"").arg(d.Programs[1].Name);
        // The name of the row has to say that the program is unreadable and why. The id and the
        // folder come from the outline, the one place that still knows them: id 3 in position 2,
        // folder 2.
        if (!d.Programs[2].Name.contains(QLatin1String("unreadable"))
            || !d.Programs[2].Name.contains(aReasonPart) || d.Programs[2].v10_ID != 3
            || d.Programs[2].Folder != QLatin1String("2"))
            faults << QStringLiteral("program 2 is \"%1\", ISN %2, folder %3")
                          .arg(d.Programs[2].Name)
                          .arg(d.Programs[2].v10_ID)
                          .arg(d.Programs[2].Folder);
    }
    // Exactly one message is expected, naming both the file and the reason; if that does not hold,
    // the texts shown are added to the findings.
    if (aMessages.shown.size() != 1
        || !aMessages.shown.first().text.contains(QLatin1String("Prg_3.xml"))
        || !aMessages.shown.first().text.contains(aReasonPart)) {
        QStringList texts;
        for (const foundation::Message &m : aMessages.shown)
            texts << m.text;
        faults << QStringLiteral("messages: ") + texts.join(QStringLiteral(" | "));
    }
    return faults.join(QLatin1Char('\n'));
}

TEST_F(SmallProjectTest, AProgramFileThatCannotBeReadStandsUnreadableAndTheOthersLoad)
{
    const QByteArray wrongRoot = "<?xml version=\"1.0\"?><Project/>";
    const QByteArray malformed = kHead + "<ProgramsRepository><Programs>";
    const QByteArray undecodable = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Application>"
                                   "<Header><Version val=\"\xff\xfe\"/></Header></Application>";
    const QString program = source("Prg_3.xml");
    // The lambda is called on the spot so that the content can be constant and the file is closed
    // before a row replaces it.
    const QByteArray kept = [&] {
        QFile f(program);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // An empty result would mean that the file was not read, and each round would then restore an
    // empty program.
    ASSERT_FALSE(kept.isEmpty());
    // Each row puts something in the program file's place, and the reason the message gives.
    const struct
    {
        const char *what;
        // Returns whether the replacement was put in place. For the rows that use write() this
        // only says that a path came back; a file that could not be opened is reported by write()
        // itself.
        std::function<bool()> make;
        const char *reason;
    } rows[] = {
        { "missing", [&] { return QFile::remove(program); }, "file not found" },
        { "empty", [&] { return write("p/Source/Prg_3.xml", "").size() > 0; }, "XML" },
        { "not well-formed", [&] { return write("p/Source/Prg_3.xml", malformed).size() > 0; },
          "XML structure invalid" },
        { "of another root", [&] { return write("p/Source/Prg_3.xml", wrongRoot).size() > 0; },
          "not a platform source" },
        { "undecodable", [&] { return write("p/Source/Prg_3.xml", undecodable).size() > 0; },
          "encoding" },
        { "a folder", [&] { return QFile::remove(program) && QDir().mkdir(program); },
          "not a regular file" },
        // A pipe that nobody writes to: opening it for reading would wait for a writer.
        { "a pipe",
          [&] {
              // The file has to go first, since mkfifo fails on a name that is already taken.
              return QFile::remove(program)
                  && ::mkfifo(QFile::encodeName(program).constData(), 0600) == 0;
          },
          "not a regular file" },
        // A link (which version control stores as it is) to a device that never ends.
        { "a link to /dev/zero",
          [&] {
              return QFile::remove(program) && QFile::link(QStringLiteral("/dev/zero"), program);
          },
          "not a regular file" },
        { "a link to nothing",
          [&] {
              // The target is a name in the scratch folder that is not created. The reason differs
              // from that of a missing file, so the check looks at the link itself and not just at
              // whether something can be opened.
              return QFile::remove(program)
                  && QFile::link(scratch.filePath(QStringLiteral("nowhere.xml")), program);
          },
          "not a regular file" },
    };
    // Side 0 is loaded in the parent and the child starts with it. What the child loads into side
    // 1 ends with the child, so the parent's sides stay the same from round to round.
    ASSERT_TRUE(LoadProjectIntoSide(project, 0).loaded());
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        // The round before may have left a folder, a pipe or a link. rmdir clears a folder and
        // remove the rest; the one that does not apply just fails. Both have to come before
        // write(), which would otherwise open a pipe that has no reader, or write through a link
        // to its target.
        QDir().rmdir(program);
        QFile::remove(program);
        write("p/Source/Prg_3.xml", kept);
        ASSERT_TRUE(row.make());
        messages.shown.clear();
        // The load runs in a child process that is stopped after a bound: a load that waits
        // on the pipe or reads the device for ever fails here instead of hanging the suite.
        const bounded_child::Outcome outcome = bounded_child::Run([&] {
            const SideLoadResult result = LoadProjectIntoSide(project, 1);
            return unreadableProgramFault(result, messages, QLatin1String(row.reason));
        });
        EXPECT_TRUE(outcome.ok()) << outcome.fault.toStdString();
    }
    // The last row leaves a link, so the place is cleared in the same way before the real program
    // returns.
    QDir().rmdir(program);
    QFile::remove(program);
    write("p/Source/Prg_3.xml", kept);
    // Both programs read again: nothing is marked.
    const SideLoadResult whole = LoadProjectIntoSide(project, 1);
    ASSERT_TRUE(whole.loaded());
    EXPECT_TRUE(whole.unreadablePrograms.isEmpty());
    // Confirms that the mark depends on the file alone: once it is readable, both programs count
    // as read again.
    EXPECT_EQ(whole.programFiles, 2);
}

TEST_F(SmallProjectTest, AnOutlineNamingFarMoreProgramsThanTheFolderHoldsIsRefusedAtOnce)
{
    // Two program files in the folder; the outline names them and then as many as the margin
    // allows (each one missing is shown unreadable), or far more.
    const auto outline = [&](int aNamed) {
        // The invented ids start at 1000, clear of the real programs 1 and 3, so each added entry
        // names a file that does not exist. For 40 names the loop adds 38.
        QByteArray text = kHead + "<ProgramsRepositoryOutLine><Programs>";
        text += "<Program id=\"1\" FolderIsn=\"0\"/><Program id=\"3\" FolderIsn=\"0\"/>";
        for (int i = 0; i < aNamed - 2; ++i)
            text += "<Program id=\"" + QByteArray::number(1000 + i) + "\" FolderIsn=\"0\"/>";
        return write("p/Source/Progs.xml",
                     text + "</Programs></ProgramsRepositoryOutLine></Application>");
    };
    // With two files in the folder the limit lies between 102 and 103 names: 100 missing programs
    // are still accepted, 101 are not. The last row shows the same refusal for a very long
    // outline.
    const struct
    {
        int named;
        bool loads;
    } rows[] = { { 2, true }, { 40, true }, { 102, true }, { 103, false }, { 200000, false } };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.named);
        outline(row.named);
        messages.shown.clear();
        int positions = 0;
        const SideLoadResult result
            = LoadProjectIntoSide(project, 0, [&](int, int) { return ++positions, true; });
        EXPECT_EQ(result.loaded(), row.loads) << result.failureReason.toStdString();
        // When the load is accepted, a message is required only if programs are missing, so the
        // row with two names may stay silent. When it is refused, a message is always required,
        // which also makes the call of last() below valid.
        ASSERT_FALSE(row.loads ? row.named > 2 && messages.shown.isEmpty()
                               : messages.shown.isEmpty());
        if (row.loads) {
            EXPECT_EQ(result.programFiles, 2);
            // Each name without a file gives one unreadable program, for example 100 for 102
            // names.
            EXPECT_EQ(result.unreadablePrograms.size(), row.named - 2);
            continue;
        }
        // Refused before a single program is looked for, naming the outline and the counts.
        EXPECT_TRUE(result.failedFile.endsWith(QLatin1String("Progs.xml")));
        EXPECT_EQ(result.programFiles, 0);
        EXPECT_TRUE(result.unreadablePrograms.isEmpty());
        // The count of files is looked for with a space on each side, because a bare 2 would also
        // be found inside 200000.
        const QString said = messages.shown.last().text;
        EXPECT_TRUE(said.contains(QLatin1String("Progs.xml"))
                    && said.contains(QString::number(row.named))
                    && said.contains(QLatin1String(" 2 ")))
            << said.toStdString();
        // Side 0 still held the rows of the accepted load before, so this also checks that a
        // refusal clears the side.
        EXPECT_EQ(rowsIn(side(0)), 0u);
    }
}

TEST_F(SmallProjectTest, OnlyProjectFilesAreImported)
{
    // The copies lie beside the original, so their relative source directory still leads to the
    // same sources and the spelling of the extension is the only difference.
    for (const char *name : { "p/Small.EDP", "p/Small.Edp" }) {
        QFile::copy(project, scratch.filePath(QLatin1String(name)));
        EXPECT_TRUE(LoadProjectIntoSide(scratch.filePath(QLatin1String(name)), 0).loaded()) << name;
    }
    QFile::copy(project, scratch.filePath(QStringLiteral("p/Small.xml")));
    // The content is that of a project that loads; the extension alone makes this fail.
    const SideLoadResult result
        = LoadProjectIntoSide(scratch.filePath(QStringLiteral("p/Small.xml")), 0);
    EXPECT_EQ(result.outcome, SideLoadOutcome::Failed);
    // The loads above succeeded with a project file and filled side 0, so both the flag and the
    // rows have to be taken back by the failed one.
    EXPECT_FALSE(compare_app::model::compareStore().Arrays.ProjectFileImport);
    EXPECT_EQ(rowsIn(side(0)), 0u);
}

} // namespace
