// The compare program reads repositories with the merge program's readers, by its own rules
// where the two differ. Every corpus project's repositories are read on both programs' paths
// and counted against the XML; the differences are one table; bad input is refused alike.

#include "compare_app/model/project_store.h"
#include "compare_app/readers/readers_state.h"
#include "compare_app/readers/repository_readers.h"
#include "compare_app/readers/source_versions.h"
#include "foundation/messages.h"
#include "foundation/version_rules.h"
#include "foundation/vocabulary_state.h"
#include "fresh_state.h"
#include "model/operation_rows.h"
#include "model/project_store.h"
#include "model/repository_loader.h"
#include "side_loading.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace compare_app::readers;
using compare_app::model::TComp_Data;
using namespace records;

// Selects whose readers a case goes through. The loops below list Merge before Compare, and the
// bad input test depends on that order because it keeps the merge program's message to compare
// with the second one.
enum class ReadPath { Merge, Compare };

const char *pathName(ReadPath aPath)
{
    return aPath == ReadPath::Merge ? "merge program" : "compare program";
}

// The kind each section letter stands for.
TCompItem kindOfLetter(const QString &aLetter)
{
    // The whole string is compared and case counts, so "E" and "ENV" can't be mistaken for each
    // other, whatever their order in the table.
    const std::pair<const char *, TCompItem> kinds[] = {
        { "M", ciModel }, { "T", ciDataSource }, { "P", ciProgram },  { "H", ciHelp },
        { "R", ciRight }, { "E", ciEvent },      { "F", ciFunction }, { "ENV", ciEnvSetting },
    };
    for (const auto &[letter, kind] : kinds) {
        if (aLetter == QLatin1String(letter))
            return kind;
    }
    // Any other text, the empty string included, gives ciNA, so an item with a missing or wrong
    // letter fails the comparison with its Item_Type unless that is ciNA too.
    return ciNA;
}

// Slot -1 is the current data, the one both programs' readers fill in these tests. Call it after a
// read, not before, so that the reference belongs to the data that read has left.
TComp_Data &readData()
{
    return *::model::sideData(-1);
}

// The compare store and the readers' versions are shared by the whole process, so the fixture
// clears both before and after each test. Without that, a side or a version flag from one test
// could decide the result of the next.
class CompareReadersTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        compare_app::model::compareStore().reset();
        readersState().versions.reset();
    }
    // Undoes SetUp in reverse: the compare program's own state first, the base fixture last.
    void TearDown() override
    {
        compare_app::model::compareStore().reset();
        readersState().versions.reset();
        FreshStateTest::TearDown();
    }

    // A fresh current data, then the file read as that program reads it.
    static ::model::RepositoryLoadResult read(ReadPath aPath, TRepository aKind,
                                              const QString &aFile)
    {
        // Both paths start from cleared state, so rows counted after a read come from that read
        // alone. The versions are reset separately because they belong to the compare program's
        // readers.
        ResetAllState();
        readersState().versions.reset();
        // The two functions share a name. The qualified one is the merge program's; the
        // unqualified one is found in compare_app::readers through the using directive above, so
        // removing that directive or adding a using for ::model would change what is tested.
        return aPath == ReadPath::Merge ? ::model::LoadRepository(aKind, -1, aFile)
                                        : LoadRepository(aKind, -1, aFile);
    }

    // Puts the bytes on disk exactly as given, with no text conversion, which the undecodable
    // input below needs. The file is closed when the QFile leaves scope, so the content is
    // complete before a reader opens the returned path. Writing the same name again replaces the
    // earlier content.
    QString write(const char *aName, const QByteArray &aContent)
    {
        const QString path = scratch.filePath(QString::fromLatin1(aName));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(aContent);
        return path;
    }

    // Must stay declared before the scoped member that refers to it: members are destroyed in
    // reverse order, so the recorder outlives its registration.
    foundation::RecordingMessageService messages;
    foundation::ScopedMessageService scoped { messages };
    QTemporaryDir scratch;
};

// ---- every corpus project, on both paths ---------------------------------------------------

struct CountedRows
{
    const char *what;
    // Takes the data as an argument instead of capturing it, because the table is built once while
    // the data is read again for each file and path.
    std::function<std::size_t(const TComp_Data &)> rows;
    const char *xpath; // the elements each of which is one row
};

// One repository file of a project, with the row counts that must hold after it is read. The name
// is looked up without regard to case.
struct CorpusRepository
{
    const char *file;
    TRepository kind;
    std::vector<CountedRows> counts;
};

// Row 0 of these lists is never an object.
template<typename T> std::size_t objects(const std::vector<T> &aRows)
{
    // The test for an empty list is needed because the size is unsigned: 0 - 1 would wrap round to
    // a huge count.
    return aRows.empty() ? 0 : aRows.size() - 1;
}

// Pairs each row list with an XPath that selects the elements stored in it. The exclusions matter:
// a column's Model or Picture child, for instance, gives no property row, so the expression must
// leave it out. Sub-properties are the children of a property's first child element: GuiDisplay
// holding a Control with Model and Width counts as two. Lists that keep an unused row 0 go through
// objects(); the others are counted whole. A reader that starts storing another element needs its
// XPath changed here.
const std::vector<CorpusRepository> &corpusRepositories()
{
    // Built on the first call and shared afterwards, so the returned reference stays valid for the
    // rest of the run.
    static const std::vector<CorpusRepository> repositories = {
        { "Comps.xml",
          rpCRR,
          { { "components", [](const TComp_Data &d) { return objects(d.Magic_Components); },
              "/Application/ComponentsRepository/Components/*" },
            { "component items", [](const TComp_Data &d) { return d.Magic_Component_Items.size(); },
              "/Application/ComponentsRepository/Components/*/*[self::ComponentModels or "
              "self::ComponentDataObjects or self::ComponentPrograms or "
              "self::ComponentHelpScreens or self::ComponentRights or self::ComponentEvents or "
              "self::ComponentEnvSettings or self::ComponentFuncs]/*" } } },
        { "Models.xml",
          rpModels,
          { { "models", [](const TComp_Data &d) { return objects(d.Models); },
              "/Application/ModelsRepository/Models/*" },
            { "model properties", [](const TComp_Data &d) { return d.Model_Properties.size(); },
              "/Application/ModelsRepository/Models/*/*/*[not(self::Model or "
              "self::CellModel)]" } } },
        { "DataSources.xml",
          rpDataSources,
          { { "data objects", [](const TComp_Data &d) { return objects(d.Tables); },
              "/Application/DataSourceRepository/DataObjects/DataObject" },
            { "columns", [](const TComp_Data &d) { return d.Table_Fields.size(); },
              "/Application/DataSourceRepository/DataObjects/DataObject/Columns/*" },
            { "column properties", [](const TComp_Data &d) { return d.Table_Fields_Props.size(); },
              "/Application/DataSourceRepository/DataObjects/DataObject/Columns/*/*/"
              "*[not(self::Model or self::_FieldPhysical or self::Picture or "
              "self::DbColumnName)]" },
            { "column sub-properties",
              [](const TComp_Data &d) { return d.Table_Fields_Sub_Props.size(); },
              "/Application/DataSourceRepository/DataObjects/DataObject/Columns/*/*/"
              "*[not(self::Model or self::_FieldPhysical or self::Picture or "
              "self::DbColumnName or self::SelectProgram or self::HelpScreen or "
              "self::Tooltip or self::HelpPrompt or self::JsonDefinition)]/*[1]/*" },
            { "indexes", [](const TComp_Data &d) { return d.Table_Keys.size(); },
              "/Application/DataSourceRepository/DataObjects/DataObject/Indexes/*" },
            { "foreign keys", [](const TComp_Data &d) { return d.Table_Foreign_Keys.size(); },
              "/Application/DataSourceRepository/DataObjects/DataObject/ForeignKeys/*" } } },
        { "Helps.xml",
          rpHelps,
          { { "help screens", [](const TComp_Data &d) { return objects(d.Help); },
              "/Application/HelpRepository/HelpScreens/*" } } },
        { "Rights.xml",
          rpRights,
          { { "rights", [](const TComp_Data &d) { return d.Rights.size(); },
              "/Application/RightsRepository/Rights/*" } } },
    };
    return repositories;
}

// Compares names without regard to case, so the corpus may spell them differently even where the
// file system tells the cases apart. A folder that is missing or has no such file gives an empty
// string, which the caller takes as nothing to read.
QString fileIn(const QDir &aFolder, const char *aName)
{
    for (const QString &entry : aFolder.entryList(QDir::Files)) {
        if (entry.compare(QString::fromLatin1(aName), Qt::CaseInsensitive) == 0)
            return aFolder.filePath(entry);
    }
    return QString();
}

// Counts the elements of each file with pugixml, independently of the readers, and expects both
// programs to store exactly as many rows. Comparing with the XML and not just path with path also
// catches a loss that both readers share.
TEST_F(CompareReadersTest, EveryCorpusRepositoryReadsOnBothPaths)
{
    const QDir projects(QStringLiteral(VELTRANE_CORPUS_DIR "/projects"));
    // A machine without the corpus skips the test instead of failing it. The check on filesRead at
    // the end covers a corpus folder that exists but yields too few files.
    if (!projects.exists())
        GTEST_SKIP() << "corpus not found at " << VELTRANE_CORPUS_DIR;
    int filesRead = 0;
    int copiesRead = 0;
    for (const QString &name : projects.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir source(projects.filePath(name + QStringLiteral("/Source")));
        for (const CorpusRepository &repository : corpusRepositories()) {
            const QString file = fileIn(source, repository.file);
            // A project need not have every repository, so a missing file is passed over and not
            // counted.
            if (file.isEmpty())
                continue;
            SCOPED_TRACE(file.toStdString());
            pugi::xml_document document;
            // Parsed once, from the original file. The copy with the lowered version is made for
            // the readers alone, so both paths are measured against the same document.
            ASSERT_TRUE(document.load_file(QFile::encodeName(file).constData()));
            const QString version = GetVersionFromXMLSource(file);
            for (const ReadPath path : { ReadPath::Merge, ReadPath::Compare }) {
                SCOPED_TRACE(pathName(path));
                // Most corpus files are exported after 4.8.1, which neither program reads:
                // such a file is read from a copy whose version is lowered to one it reads.
                const bool accepted = path == ReadPath::Merge
                    ? foundation::IsSourceVersionSupported(version)
                    : IsSourceVersionSupported(version);
                // Stays the original file unless this path's program refuses the version. The
                // choice is made per path, since the two programs have different version checks
                // and one may need a copy where the other doesn't.
                QString input = file;
                if (!accepted) {
                    // The folder must exist before the copy is made; mkpath succeeds as well when
                    // it is already there.
                    QDir().mkpath(scratch.filePath(QStringLiteral("lowered")));
                    input = side_loading::CopyWithSupportedVersion(
                        file, scratch.filePath(QStringLiteral("lowered")));
                    ASSERT_FALSE(input.isEmpty());
                    // Counts once per path and not per file, so one corpus file can add two.
                    ++copiesRead;
                }
                // Stops the test on failure, because the counts below would mean nothing on data
                // that was not loaded.
                ASSERT_TRUE(read(path, repository.kind, input).loaded());
                const TComp_Data &d = readData();
                for (const CountedRows &count : repository.counts) {
                    EXPECT_EQ(count.rows(d), document.select_nodes(count.xpath).size())
                        << count.what;
                }
                // Checked for every repository and outside the table, since each kind of file may
                // carry folders in its header. A file without any expects an empty list.
                EXPECT_EQ(d.gFolders.size(),
                          document.select_nodes("/Application/Header/Folders/*").size());
                // The items' kinds by letter agree with their kinds, on both paths; only the
                // merge program, which writes them back, keeps their elements.
                for (const TMagic_Component_Item &item : d.Magic_Component_Items) {
                    EXPECT_EQ(kindOfLetter(item.Item_Type_Letter), item.Item_Type);
                    // XMLNode converts to true when it holds an element, so this requires one on
                    // the merge path and none on the compare path.
                    EXPECT_EQ(bool(item.XMLNode), path == ReadPath::Merge);
                }
                // The compare program stores the property under another name and trims values.
                // Neither holds for the merge program, as the table of differences below shows, so
                // these checks are confined to one path.
                if (path == ReadPath::Compare) {
                    for (const TModel_Property &row : d.Model_Properties) {
                        EXPECT_NE(row.Name, "_StoredData");
                        EXPECT_EQ(row.Value.text(), row.Value.text().trimmed());
                    }
                }
                // The recorder is not cleared between files, so after one unexpected message this
                // check fails for every later file too. The first failure reported is the one to
                // look at.
                EXPECT_TRUE(messages.shown.isEmpty());
            }
            ++filesRead;
        }
    }
    // Keeps the test from passing on a corpus where the file names no longer match or the folders
    // are empty.
    EXPECT_GT(filesRead, 20);
    // The one project exported by 13.0 is read by the compare program as it stands.
    EXPECT_LT(copiesRead, 2 * filesRead);
}

// ---- what the compare program reads differently --------------------------------------------

const QByteArray header = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Application><Header>"
                          "<Version val=\"14081.00\"/></Header>";

// Each row of the table names one difference and gives the value seen on either path, so the test
// fails if a difference disappears as well as if a new value turns up. A change to either
// program's rules belongs in this table.
TEST_F(CompareReadersTest, TheDifferencesFromTheMergeProgramsReaders)
{
    const QString comps
        = write("Comps.xml",
                header
                    + "<ComponentsRepository><Components><Component id=\"7\" name=\"Lib\">"
                      "<Description val=\"d\"/><ComponentModels><Object><id val=\"40\"/>"
                      "<PublicName val=\"PM\"/><ItemIsn val=\"4\"/></Object></ComponentModels>"
                      "</Component></Components></ComponentsRepository></Application>");
    // The ids 3 and 5 differ on purpose from the positions 1 and 2 the models get when read. A
    // reference written as 3 therefore shows whether a reader has turned it into a position. The
    // blanks around Y and 30 show whether values are trimmed.
    const QString models
        = write("Models.xml",
                header
                    + "<ModelsRepository><Models>"
                      "<Model id=\"3\" name=\"M1\"><PropertyList model=\"FIELD\">"
                      "<Model attr_obj=\"FIELD_ALPHA\"/><_StoredData val=\" Y \"/>"
                      "<Picture val=\" 30 \"/></PropertyList></Model>"
                      "<Model id=\"5\" name=\"M2\"><PropertyList model=\"FIELD\">"
                      "<Model attr_obj=\"FIELD_ALPHA\"/><GuiDisplay><Control model=\"CTRL\">"
                      "<Model obj=\"3\"/></Control></GuiDisplay></PropertyList></Model>"
                      "</Models></ModelsRepository></Application>");
    // The Model inside Control comes before Width, so it is the first sub-property row, the one
    // the table looks at below.
    const QString dataSources = write(
        "DataSources.xml",
        header
            + "<DataSourceRepository><DataObjects><DataObject id=\"9\" name=\"T1\">"
              "<RootName val=\"root\"/><SchemaDoc val=\"doc\"/><Owner val=\"dbo\"/><Columns>"
              "<Column id=\"1\" name=\"C1\"><PropertyList model=\"FIELD\">"
              "<Model attr_obj=\"FIELD_ALPHA\" obj=\"3\"/><GuiDisplay><Control model=\"CTRL\">"
              "<Model obj=\"3\"/><Width val=\"12\"/></Control></GuiDisplay></PropertyList>"
              "</Column></Columns></DataObject></DataObjects></DataSourceRepository>"
              "</Application>");

    // Returns a copy of the first matching row, or a default row if there is none. A property that
    // was not stored thus reads as an empty value, which the "_StoredData" row of the table relies
    // on.
    const auto property = [](const TComp_Data &d, int aModel, const char *aName) {
        for (const TModel_Property &row : d.Model_Properties) {
            if (row.Model_ID == aModel && row.Name == QLatin1String(aName))
                return row;
        }
        return TModel_Property {};
    };
    // Calls the function that adds an operation property directly, without a file, so the result
    // depends on the reading rules in force at the time of the call. If the count is still 0, the
    // property was not accepted.
    const auto operationProperty = [](const char *aName, const char *aValue) {
        std::vector<TOperProp> list;
        int count = 0;
        ::model::AddOperationProperty(otEvaluate, list, count, QString::fromLatin1(aValue),
                                      QString::fromLatin1(aName));
        return count == 0 ? QStringLiteral("dropped") : list[0].PropertyValue.text();
    };
    // Every observation is turned into one string so that all rows can share the comparison. Where
    // several fields are shown, a bar separates them, and an empty field remains visible as
    // nothing between two bars.
    const struct
    {
        const char *difference;
        TRepository kind;
        const QString *file;
        std::function<QString(const TComp_Data &)> observed;
        const char *merge;
        const char *compare;
    } rows[] = {
        { "a component item keeps its element", rpCRR, &comps,
          [](const TComp_Data &d) {
              // The presence of the element becomes "1" or "0".
              return QString::number(bool(d.Magic_Component_Items.at(0).XMLNode));
          },
          "1", "0" },
        { "\"_StoredData\" is kept as \"StoredData\"", rpModels, &models,
          [&](const TComp_Data &d) {
              // Both names are looked up, and the side of the bar tells which one has the value.
              // On the merge path " Y |" is the old name with its blanks; on the compare path "|Y"
              // is the new name, already trimmed.
              return property(d, 1, "_StoredData").Value + QLatin1Char('|')
                  + property(d, 1, "StoredData").Value;
          },
          " Y |", "|Y" },
        { "a model property's value loses its blanks", rpModels, &models,
          [&](const TComp_Data &d) { return property(d, 1, "Picture").Value; }, " 30 ", "30" },
        { "a sub-model reference stays as written", rpModels, &models,
          [&](const TComp_Data &d) {
              // M2 is the second model and refers to id 3, which is M1. The merge program stores
              // M1's position, 1, while the compare program keeps the written 3.
              return QString::number(property(d, 2, "GuiDisplay").SubModel_ID);
          },
          "1", "3" },
        { "a data object's schema details are not read", rpDataSources, &dataSources,
          [](const TComp_Data &d) {
              // The data object with id 9 is at row 1, because row 0 is unused. Owner is read on
              // both paths, which proves that the two empty fields before it are a choice of the
              // compare program's reader and not a failed read.
              const TTable &t = d.Tables.at(1);
              return t.RootName + QLatin1Char('|') + t.SchemaDoc + QLatin1Char('|') + t.Owner;
          },
          "root|doc|dbo", "||dbo" },
        { "a column's \"Model\" sub-property keeps its name and value", rpDataSources, &dataSources,
          [](const TComp_Data &d) {
              // The merge program turns this element into the row's Model_ID and leaves name and
              // value empty, giving "3||". The compare program stores it like any other
              // sub-property, with Model_ID 0, giving "0|Model|3".
              const TTable_Field_Sub_Property &s = d.Table_Fields_Sub_Props.at(0);
              return QString::number(s.Model_ID) + QLatin1Char('|') + s.Name + QLatin1Char('|')
                  + s.Value;
          },
          "3||", "0|Model|3" },
        { "an operation's \"IsRoute\" is kept", rpModels, &models,
          [&](const TComp_Data &) { return operationProperty("IsRoute", "Y"); }, "dropped", "Y" },
        { "an empty \"ExposedToRoute\" stays empty", rpModels, &models,
          [&](const TComp_Data &) { return operationProperty("ExposedToRoute", ""); }, "N", "" },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.difference);
        for (const ReadPath path : { ReadPath::Merge, ReadPath::Compare }) {
            SCOPED_TRACE(pathName(path));
            // Every row reads its file anew, even the two operation rows that don't use the
            // result, so that each starts from the same state.
            ASSERT_TRUE(read(path, row.kind, *row.file).loaded());
            // Needed for the observations that call a reading function themselves, outside any
            // load. It is set after the read, so the read does not depend on it, and lasts until
            // the end of this pass.
            const ::model::ScopedReadingRules rules(
                path == ReadPath::Merge ? ::model::ReadingRules {} : CompareReadingRules());
            EXPECT_EQ(row.observed(readData()).toStdString(),
                      path == ReadPath::Merge ? row.merge : row.compare);
        }
    }
    // What the compare program reads besides: the item kind as its section's letter, and the
    // version flags of its own from each file.
    ASSERT_TRUE(read(ReadPath::Compare, rpCRR, comps).loaded());
    EXPECT_EQ(readData().Magic_Component_Items.at(0).Item_Type_Letter, "M");
    // read() resets the versions before loading, so this flag can't be left over from an earlier
    // file. The header used here gives version 14081.00.
    EXPECT_TRUE(readersState().versions.flags.IsSource1321OrLater);
}

// ---- bad input ------------------------------------------------------------------------------

TEST_F(CompareReadersTest, BadInputIsRefusedAlikeNamingTheFile)
{
    // Runs each kind of unusable file through both programs and requires one message, the same
    // outcome and the same wording. The cases go from input that can't be parsed to a well-formed
    // file that holds a different repository than the one asked for.
    const struct
    {
        const char *name;
        TRepository kind;
        // Kept as bytes because one case holds the single byte E9, which is not valid UTF-8 before
        // a quotation mark. That file declares no encoding, so XML takes it as UTF-8. Passing it
        // through QString would change the input.
        QByteArray content;
        // A part of the expected message; the file's path must appear in the same text.
        const char *reason;
    } rows[] = {
        { "not well-formed", rpModels, header + "<ModelsRepository><Models><Model id=\"1\">",
          "XML structure invalid!" },
        { "a wrong root", rpDataSources,
          "<Foo><DataSourceRepository><DataObjects/></DataSourceRepository></Foo>",
          "not a platform source!" },
        { "empty", rpCRR, "", "XML structure invalid! The file holds no element." },
        { "undecodable", rpHelps,
          QByteArray("<Application><Header/><HelpRepository><HelpScreens><Help name=\"caf\xe9\"/>"
                     "</HelpScreens></HelpRepository></Application>"),
          "text encoding not readable!" },
        { "another repository", rpModels,
          header + "<RightsRepository><Rights/></RightsRepository></Application>",
          "holds no models!" },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Both paths read the same path name, otherwise their messages would differ by the file
        // they name. The next row replaces the content.
        const QString file = write("Bad.xml", row.content);
        // Declared outside the inner loop so that the merge program's text is still there when the
        // compare program's turn comes.
        QString mergeMessage;
        for (const ReadPath path : { ReadPath::Merge, ReadPath::Compare }) {
            SCOPED_TRACE(pathName(path));
            // Cleared before each read so that the size check below counts the messages of this
            // read alone.
            messages.shown.clear();
            const ::model::RepositoryLoadResult result = read(path, row.kind, file);
            EXPECT_EQ(result.outcome, ::model::LoadOutcome::Invalid);
            EXPECT_EQ(result.failedFile, file);
            // Must stop the test if it fails, since the next line takes the first message without
            // a further check.
            ASSERT_EQ(messages.shown.size(), 1);
            const QString text = messages.shown[0].text;
            EXPECT_TRUE(text.contains(file) && text.contains(QString::fromLatin1(row.reason)))
                << text.toStdString();
            if (path == ReadPath::Merge)
                mergeMessage = text;
            else
                EXPECT_EQ(text, mergeMessage);
        }
    }
}

// ---- small readers and lookups ----------------------------------------------------------------

// Each section of a component gives its items their kind and its letter; a section of another
// name is skipped, and the item numbers start again in each section.
TEST_F(CompareReadersTest, ComponentSectionsGiveTheirItemsKindAndLetter)
{
    // ItemIsn runs from 1 to 9 across the sections, so each number tells which element an item
    // came from. The 9 lies in ComponentOthers and must not appear in the result. The environment
    // section has no Object elements: there the setting element itself is the item.
    const QString comps = write(
        "Comps.xml",
        header
            + "<ComponentsRepository><Components><Component id=\"7\" name=\"Lib\">"
              "<ComponentModels><Object><ItemIsn val=\"1\"/></Object>"
              "<Object><ItemIsn val=\"2\"/></Object></ComponentModels>"
              "<ComponentDataObjects><Object><ItemIsn val=\"3\"/></Object></ComponentDataObjects>"
              "<ComponentPrograms><Object><ItemIsn val=\"4\"/></Object></ComponentPrograms>"
              "<ComponentHelpScreens><Object><ItemIsn val=\"5\"/></Object>"
              "</ComponentHelpScreens>"
              "<ComponentRights><Object><ItemIsn val=\"6\"/></Object></ComponentRights>"
              "<ComponentEvents><Object><ItemIsn val=\"7\"/></Object></ComponentEvents>"
              "<ComponentFuncs><Object><ItemIsn val=\"8\"/></Object></ComponentFuncs>"
              "<ComponentOthers><Object><ItemIsn val=\"9\"/></Object></ComponentOthers>"
              "<ComponentEnvSettings><DateMode val=\"E\"/></ComponentEnvSettings>"
              "</Component></Components></ComponentsRepository></Application>");
    ASSERT_TRUE(read(ReadPath::Compare, records::rpCRR, comps).loaded());
    QStringList items;
    for (const TMagic_Component_Item &item : readData().Magic_Component_Items) {
        EXPECT_EQ(kindOfLetter(item.Item_Type_Letter), item.Item_Type) << item.v10_ID;
        // Letter, number within the section, a colon, v10_ID and name. The second model gives
        // "M2:2". DateMode gives "ENV1:0DateMode": first in its section, no ItemIsn and so 0, and
        // named after its element.
        items << item.Item_Type_Letter + QString::number(item.Item_ID) + QLatin1Char(':')
                + QString::number(item.v10_ID) + item.ItemName;
    }
    EXPECT_EQ(items,
              (QStringList { "M1:1", "M2:2", "T1:3", "P1:4", "H1:5", "R1:6", "E1:7", "F1:8",
                             "ENV1:0DateMode" }));
}

// Looks up items and components in a store filled by hand, without a file. 0 means not found,
// whether the slot, the component, the letter or the number fails to match.
TEST_F(CompareReadersTest, ComponentItemsAndComponentsOfASlot)
{
    using compare_app::model::compareStore;
    // Makes slots 0 and 1, but only slot 0 gets data below. Slot 1 therefore tests an empty slot,
    // and 5 and -1 test places outside the store.
    compareStore().CompData.resize(2);
    TComp_Data *left = compareStore().CompData.writable(0);
    const auto item = [](int aComponent, const char *aLetter, int aV10, int aISN) {
        TMagic_Component_Item i;
        i.Component_ID = aComponent;
        i.Item_Type_Letter = QString::fromLatin1(aLetter);
        i.v10_ID = aV10;
        i.Item_ISN_In_Project = aISN;
        return i;
    };
    // The second and third items differ only in their last number, 60 and 61, so the lookup shows
    // which duplicate it takes. The fourth has the letter and key of the first but belongs to
    // component 2, so a search that ignored the component would return 50 for it instead of 70.
    left->Magic_Component_Items = { item(1, "T", 5, 50), item(1, "M", 6, 60), item(1, "M", 6, 61),
                                    item(2, "T", 5, 70), item(1, "ENV", 8, 80) };
    // Three rows for two components, because row 0 is not an object. Both carry the number 33 to
    // test the duplicate case.
    left->Magic_Components.resize(3);
    left->Magic_Components[1].Component_ID = 1;
    left->Magic_Components[1].v10_ID = 33;
    left->Magic_Components[2].Component_ID = 2;
    left->Magic_Components[2].v10_ID = 33;

    // The expected values are the items' last numbers. Letters must match in full and in case: "m"
    // does not find "M", and "E" with key 8 does not find the "ENV" item that has it.
    const struct
    {
        int side;
        int component;
        const char *type;
        int key;
        int expected;
    } rows[] = {
        { 0, 1, "T", 5, 50 },   { 0, 2, "T", 5, 70 }, { 0, 1, "M", 6, 60 }, // the first of two
        { 0, 1, "T", 6, 0 },    { 0, 1, "m", 6, 0 },  { 0, 1, "E", 8, 0 },
        { 0, 1, "ENV", 8, 80 }, { 0, 3, "T", 5, 0 },  { 1, 1, "T", 5, 0 }, // empty slot
        { 5, 1, "T", 5, 0 },    { -1, 1, "T", 5, 0 },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message()
                     << row.side << " " << row.component << " " << row.type << " " << row.key);
        EXPECT_EQ(compare_app::model::GetComponentItemID(row.side, row.component,
                                                         QString::fromLatin1(row.type), row.key),
                  row.expected);
    }
    // Two components with one id: the first one's number.
    EXPECT_EQ(compare_app::model::GetComponentIDByV10ID(0, 33), 1);
    EXPECT_EQ(compare_app::model::GetComponentIDByV10ID(0, 34), 0);
    EXPECT_EQ(compare_app::model::GetComponentIDByV10ID(7, 33), 0);
}

// A folder list read for models goes both to the models' own list and to the general one. The list
// for menus goes to the general one alone.
TEST_F(CompareReadersTest, FolderListsByKind)
{
    pugi::xml_document doc;
    // The second folder has neither an id nor a name, which must give a row with 0 and an empty
    // name, not a missing row.
    ASSERT_TRUE(doc.load_string("<Folders><Folder id=\"4\"><Name val=\"Main\"/></Folder>"
                                "<Folder><Other/></Folder></Folders>"));
    ReadFolderListXML(rpModels, doc.first_child());
    ASSERT_EQ(readData().gFolders_Models.size(), 2u);
    EXPECT_EQ(readData().gFolders_Models[0].FolderIsn, 4);
    EXPECT_EQ(readData().gFolders_Models[0].FolderName, "Main");
    EXPECT_EQ(readData().gFolders_Models[1].FolderIsn, 0);
    EXPECT_TRUE(readData().gFolders_Models[1].FolderName.isEmpty());
    EXPECT_EQ(readData().gFolders.size(), 2u);

    pugi::xml_document menus;
    ASSERT_TRUE(menus.load_string("<Folders><Folder id=\"9\"/></Folders>"));
    ReadFolderListXML(rpMenus, menus.first_child());
    EXPECT_EQ(readData().gFolders_Models.size(), 2u);
    // The general list drops from two rows to one, so a read replaces it and does not append,
    // while the models' list above keeps its two rows.
    ASSERT_EQ(readData().gFolders.size(), 1u);
    EXPECT_EQ(readData().gFolders[0].FolderIsn, 9);
}

// A folder covers the programs after StartsAt, up to StartsAt plus NumberOfEntries. With 3 and 2
// those are programs 4 and 5, shown as "---AA-". A StartsAt of 0 covers nothing, and a range past
// the last program is cut off there.
TEST_F(CompareReadersTest, ProgramFolderOutlineNamesTheProgramsItCovers)
{
    const struct
    {
        const char *name;
        const char *folders;
        // One character per program. In the case with several folders, B covers programs 2 and 3
        // and C then takes 3. At the limit, 5 plus 2147483647 exceeds a 32-bit int, yet program 6
        // must still get its folder.
        const char *programs; // the folder of programs 1 to 6, "-" for none
    } rows[] = {
        { "StartsAt 3 for 2",
          "<F><Name val=\"A\"/><StartsAt val=\"3\"/><NumberOfEntries val=\"2\"/></F>", "---AA-" },
        { "StartsAt 0", "<F><Name val=\"A\"/><StartsAt val=\"0\"/><NumberOfEntries val=\"2\"/></F>",
          "------" },
        { "no entries", "<F><Name val=\"A\"/><StartsAt val=\"1\"/><NumberOfEntries val=\"0\"/></F>",
          "------" },
        { "past the last program",
          "<F><Name val=\"A\"/><StartsAt val=\"4\"/><NumberOfEntries val=\"9\"/></F>", "----AA" },
        { "two folders, the later wins",
          "<F><Name val=\"A\"/><StartsAt val=\"0x\"/><NumberOfEntries val=\"2\"/></F>"
          "<F><Name val=\"B\"/><StartsAt val=\"1\"/><NumberOfEntries val=\"2\"/></F>"
          "<F><Name val=\"C\"/><StartsAt val=\"2\"/><NumberOfEntries val=\"1\"/></F>",
          "-BC---" },
        { "a count at the limit",
          "<F><Name val=\"A\"/><StartsAt val=\"5\"/><NumberOfEntries val=\"2147483647\"/></F>",
          "-----A" },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        pugi::xml_document doc;
        ASSERT_TRUE(
            doc.load_string((std::string("<Folders>") + row.folders + "</Folders>").c_str()));
        // Seven rows are the unused row 0 and programs 1 to 6. They are assigned anew for every
        // case, or the folder names of the case before would remain.
        readData().Programs.assign(7, TProgram {});
        ReadProgramFolderOutline(doc.first_child());
        std::string seen;
        for (std::size_t p = 1; p < readData().Programs.size(); ++p) {
            const QString &folder = readData().Programs[p].Folder;
            seen += folder.isEmpty() ? "-" : folder.toStdString();
        }
        EXPECT_EQ(seen, row.programs);
    }
}

// Project is preferred even where _Project stands before it, and _Project is used if it is the
// only one. With neither, or with a null node as the parent, the result is a null node.
TEST_F(CompareReadersTest, ProjectElementOfAProjectFile)
{
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<R><A><_Project id=\"old\"/><Project id=\"new\"/></A>"
                                "<B><_Project id=\"old\"/></B><C/></R>"));
    const pugi::xml_node root = doc.document_element();
    EXPECT_STREQ(FindProjectElement(root.child("A")).attribute("id").value(), "new");
    EXPECT_STREQ(FindProjectElement(root.child("B")).attribute("id").value(), "old");
    EXPECT_FALSE(FindProjectElement(root.child("C")));
    EXPECT_FALSE(FindProjectElement(pugi::xml_node()));
}

} // namespace
