// Loads the components, models and data repositories of every real project of the corpus
// through the readers and checks the rows read against counts of the XML elements taken
// independently with XPath.
#include "foundation/version_rules.h"
#include "model/capacities.h"
#include "model/component_reader.h"
#include "model/data_source_reader.h"
#include "model/loading/workspace.h"
#include "model/model_reader.h"
#include "model/reading_conventions.h"
#include "model/relationship_reader.h"
#include "model/store.h"
#include "reader_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSet>

#include <gtest/gtest.h>

#include <iostream>

using namespace model;

namespace {

// Gives the corpus test its file access and its XPath counting. Documents opened here are kept in
// the fixture's list, so the pointers handed out stay usable until that list is cleared at the end
// of a project.
class RepositoryCorpusTest : public model_test::ReaderFixture
{
protected:
    // The file of that name in the folder, whatever the case of its name; empty when none.
    static QString findFile(const QDir &aFolder, const QString &aName)
    {
        // Compares names without regard to case, so that "Comps.xml" is also found as "comps.XML"
        // on a case-sensitive file system.
        for (const QString &entry : aFolder.entryList(QDir::Files)) {
            if (entry.compare(aName, Qt::CaseInsensitive) == 0)
                return aFolder.filePath(entry);
        }
        return QString();
    }

    // Counts the nodes an XPath selects. The count comes from the document alone and shares no
    // code with the readers it is compared with.
    static int count(const pugi::xml_document &aDocument, const char *aXPath)
    {
        return int(aDocument.select_nodes(aXPath).size());
    }

    // Opens a repository file; null when the project has none.
    pugi::xml_document *open(const QDir &aSource, const char *aName)
    {
        const QString path = findFile(aSource, QString::fromLatin1(aName));
        if (path.isEmpty())
            return nullptr;
        // The document is created in the list first and loaded in place, because a pugixml
        // document cannot be copied.
        documents.emplace_back();
        const pugi::xml_parse_result result
            = documents.back().load_file(QFile::encodeName(path).constData());
        // A parse error is recorded as a failure but does not stop the test; the document is
        // handed on with whatever was parsed.
        EXPECT_TRUE(result) << path.toStdString() << ": " << result.description();
        // The flags are cleared before the version of this file is applied, so that none set by
        // the file opened before it can carry over.
        foundation::ResetSourceVersionFlags();
        ApplySourceVersion(documents.back().document_element());
        return &documents.back();
    }

    // Brings an array to the number of rows its counter reports, so that later loops and size
    // checks see just the rows that were read.
    template<typename T> static void cut(std::vector<T> &aRows, int aCount)
    {
        // A negative count is raised to 0 first; cast straight to size_t it would become a huge
        // size.
        aRows.resize(std::size_t(std::max(aCount, 0)));
    }

    // Sum over all projects. It feeds the final check that something was read at all, and the
    // printed summary.
    long long rowsRead = 0;
};

// A bare XPath condition without brackets; the item query puts it between "[" and "]" to keep the
// sections whose children become component items.
constexpr const char *kSections
    = "self::ComponentModels or self::ComponentDataObjects or self::ComponentPrograms or "
      "self::ComponentHelpScreens or self::ComponentRights or self::ComponentEvents or "
      "self::ComponentEnvSettings or self::ComponentFuncs";

// Takes one project after another through components, models and data sources, in that order.
// After each file the arrays are cut to their counters and compared with XPath counts. The
// components go first because the relationships in the data sources look up component ids.
TEST_F(RepositoryCorpusTest, EveryRepositoryOfEveryProjectLoads)
{
    const QDir projects(QStringLiteral(VELTRANE_CORPUS_DIR "/projects"));
    if (!projects.exists())
        GTEST_SKIP() << "corpus not found at " << VELTRANE_CORPUS_DIR;
    const QStringList names = projects.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    ASSERT_FALSE(names.isEmpty());

    QElapsedTimer timer;
    timer.start();
    int projectsRead = 0;
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        const QDir source(projects.filePath(name + QStringLiteral("/Source")));
        // A project folder without Source is passed over and not counted in projectsRead.
        if (!source.exists())
            continue;
        ++projectsRead;
        ResetModel();
        // The framework runs SetUp once per test, not once per project, so the state it prepares
        // is set up again by hand after the reset.
        ReaderFixture::SetUp();
        TComp_Data &cur = loadingWorkspace().current;
        FillCounters &n = loadingWorkspace().counters;

        if (const pugi::xml_document *doc = open(source, "Comps.xml")) {
            const pugi::xml_node repository = doc->document_element().child("ComponentsRepository");
            ResetComponentArrays();
            ReadComponentsXML(repository.child("Components"));
            ReadAliasesXML(repository.child("Aliases"));
            // Has to come before the loops over the array below, which would otherwise also visit
            // rows beyond the counter.
            cut(cur.Magic_Components, n.Magic_Components);
            cut(cur.Magic_Component_Items, n.Magic_Component_Items);
            // Component ids start at 1 and the counter points one past the last one: three
            // components leave it at 4. The item counter starts at 0 and needs no such correction.
            EXPECT_EQ(n.Magic_Components - 1,
                      count(*doc, "/Application/ComponentsRepository/Components/*"));
            // The path runs component, section, item; the condition is applied to the section
            // level.
            const std::string items
                = std::string("/Application/ComponentsRepository/Components/*/*[") + kSections
                + "]/*";
            EXPECT_EQ(n.Magic_Component_Items, count(*doc, items.c_str()));
            EXPECT_EQ(int(cur.Aliases.size()),
                      count(*doc, "/Application/ComponentsRepository/Aliases/*"));
            // Every item belongs to a component that was read.
            for (const TMagic_Component_Item &item : cur.Magic_Component_Items)
                EXPECT_TRUE(item.Component_ID >= 1 && item.Component_ID < n.Magic_Components);
            rowsRead
                += n.Magic_Components - 1 + n.Magic_Component_Items + qint64(cur.Aliases.size());
        }

        if (const pugi::xml_document *doc = open(source, "Models.xml")) {
            // Clears the arrays before reading. If the file has no Models element, the chained
            // child calls end in a null node instead of failing.
            ResetModelArrays();
            ReadModelsXML(doc->document_element().child("ModelsRepository").child("Models"));
            cut(cur.Models, n.Models);
            cut(cur.Model_Properties, n.Model_Properties);
            cut(cur.SubModel_Properties, n.SubModel_Properties);
            cut(cur.Model_Triggers, n.Model_Triggers);
            // Runs after the cuts, when all model and property rows are in place.
            ResolveModelPropertyReferences();
            constexpr const char *models = "/Application/ModelsRepository/Models/*";
            // Two levels below a model stand its properties. Model and CellModel at that level are
            // not counted as property rows.
            const std::string properties
                = std::string(models) + "/*/*[not(self::Model or self::CellModel)]";
            // Selects the first child element of each property that can have sub-properties. The
            // listed names, such as Tooltip, are counted as properties above but are not opened
            // further.
            const std::string withSubProperties = std::string(models)
                + "/*/*[not(self::Model or self::CellModel or self::SourceTable or "
                  "self::SelectProgram or self::HelpScreen or self::Tooltip or "
                  "self::HelpPrompt or self::PrgTskFrmNum)]/*[1]";
            EXPECT_EQ(n.Models - 1, count(*doc, models));
            EXPECT_EQ(n.Model_Properties, count(*doc, properties.c_str()));
            // The children of that first child are the sub-properties, again without Model.
            EXPECT_EQ(n.SubModel_Properties,
                      count(*doc, (withSubProperties + "/*[not(self::Model)]").c_str()));
            // Triggers come from two levels. A RaiseEvent at property level counts even when it is
            // empty, while one among the sub-properties counts only if it has a child element.
            EXPECT_EQ(n.Model_Triggers,
                      count(*doc, (std::string(models) + "/*/RaiseEvent").c_str())
                          + count(*doc, (withSubProperties + "/RaiseEvent[*]").c_str()));
            for (const TModel_Property &row : cur.Model_Properties)
                EXPECT_TRUE(row.Model_ID >= 1 && row.Model_ID < n.Models);
            rowsRead
                += n.Models - 1 + n.Model_Properties + n.SubModel_Properties + n.Model_Triggers;
        }

        if (const pugi::xml_document *doc = open(source, "DataSources.xml")) {
            const pugi::xml_node root = doc->document_element();
            ResetTableArrays();
            // Table ids start at 1, so the counter begins there and one table leaves it at 2.
            // Fields and their properties count from 0.
            n.Tables = 1;
            n.Table_Fields = 0;
            n.Table_Fields_Props = 0;
            // A project without this element passes a null node.
            ReadDataRepositoryRelationships(
                root.child("DataRepositoryProperties").child("Relationships"));
            // The data object reader takes one element per call and appends to the arrays, so the
            // counters must not be reset inside this loop.
            for (pugi::xml_node child :
                 root.child("DataSourceRepository").child("DataObjects").children())
                ReadDataObjectsXML(child);
            cut(cur.Tables, n.Tables);
            cut(cur.Table_Fields, n.Table_Fields);
            cut(cur.Table_Fields_Props, n.Table_Fields_Props);
            cut(cur.Table_Fields_Sub_Props, n.Table_Fields_Sub_Props);
            cut(cur.Table_Field_Sub_Property_Triggers, n.Table_Field_Sub_Property_Triggers);
            cut(cur.Table_Keys, n.Table_Keys);
            cut(cur.Table_Key_Segments, n.Table_Key_Segments);
            cut(cur.Table_Foreign_Keys, n.Table_Foreign_Keys);
            cut(cur.Table_Foreign_Key_Segments, n.Table_Foreign_Key_Segments);
            // Comes last because the relationships were read before any table was there to refer
            // to.
            ResolveDataSourceReferences();

            constexpr const char *objects
                = "/Application/DataSourceRepository/DataObjects/DataObject";
            const std::string o = objects;
            // Follows the same scheme as for the models: the first child of each property that is
            // opened, with its children as the sub-properties.
            const std::string withSubProperties = o
                + "/Columns/*/*/*[not(self::Model or self::_FieldPhysical or self::Picture or "
                  "self::DbColumnName or self::SelectProgram or self::HelpScreen or "
                  "self::Tooltip or self::HelpPrompt or self::JsonDefinition)]/*[1]";
            EXPECT_EQ(n.Tables - 1, count(*doc, objects));
            EXPECT_EQ(n.Table_Fields, count(*doc, (o + "/Columns/*").c_str()));
            // The list of exclusions is shorter than in the path above. SelectProgram, for
            // example, is a property row here but has no sub-property rows.
            EXPECT_EQ(n.Table_Fields_Props,
                      count(*doc,
                            (o
                             + "/Columns/*/*/*[not(self::Model or self::_FieldPhysical "
                               "or self::Picture or self::DbColumnName)]")
                                .c_str()));
            EXPECT_EQ(n.Table_Fields_Sub_Props, count(*doc, (withSubProperties + "/*").c_str()));
            // Unlike with the models, triggers are counted at the sub-property level alone.
            EXPECT_EQ(n.Table_Field_Sub_Property_Triggers,
                      count(*doc, (withSubProperties + "/RaiseEvent[*]").c_str()));
            EXPECT_EQ(n.Table_Keys, count(*doc, (o + "/Indexes/*").c_str()));
            EXPECT_EQ(n.Table_Key_Segments, count(*doc, (o + "/Indexes/*/Segments/*").c_str()));
            EXPECT_EQ(n.Table_Foreign_Keys, count(*doc, (o + "/ForeignKeys/*").c_str()));
            EXPECT_EQ(n.Table_Foreign_Key_Segments,
                      count(*doc, (o + "/ForeignKeys/*/Segments/*").c_str()));
            EXPECT_EQ(int(cur.DataRelationships.size()),
                      count(*doc, "/Application/DataRepositoryProperties/Relationships/*"));
            EXPECT_EQ(int(cur.DataRelationshipFields.size()),
                      count(*doc,
                            "/Application/DataRepositoryProperties/Relationships/*/"
                            "RelationshipFields/*"));

            // Segments of these sources name their columns by ISN: each names a column of
            // its own table.
            if (foundation::SourceVersionFlags().SourceIsV13Or14A) {
                // Packs table id and column ISN into one key: table 2 with ISN 5 gives 2 * 2^32 +
                // 5 = 8589934597. ISNs can repeat between tables, so the table must be part of the
                // key. The casts to quint32 keep a negative value from spreading into the upper
                // half.
                QSet<quint64> columns;
                for (const TTable_Field &field : cur.Table_Fields)
                    columns.insert((quint64(quint32(field.Table_ID)) << 32) | quint32(field.ISN));
                for (const TTable_Key_Segment &segment : cur.Table_Key_Segments) {
                    EXPECT_TRUE(columns.contains((quint64(quint32(segment.Table_ID)) << 32)
                                                 | quint32(segment.Column)))
                        << "table " << segment.Table_ID << " column " << segment.Column;
                }
            }
            rowsRead += n.Tables - 1 + n.Table_Fields + n.Table_Fields_Props
                + n.Table_Fields_Sub_Props + n.Table_Field_Sub_Property_Triggers + n.Table_Keys
                + n.Table_Key_Segments + n.Table_Foreign_Keys + n.Table_Foreign_Key_Segments
                + qint64(cur.DataRelationships.size()) + qint64(cur.DataRelationshipFields.size());
        }
        // Frees this project's documents before the next one is opened. No pointer obtained from
        // open may be used after this.
        documents.clear();
    }
    // Keeps the test from passing when no project had a Source folder and the checks above never
    // ran.
    EXPECT_GT(projectsRead, 0);
    EXPECT_GT(rowsRead, 0);
    std::cout << "[ corpus   ] " << projectsRead << " projects, " << rowsRead
              << " repository rows read in " << timer.elapsed() << " ms" << std::endl;
    RecordProperty("projects", projectsRead);
    RecordProperty("rows", int(rowsRead));
}

} // namespace
