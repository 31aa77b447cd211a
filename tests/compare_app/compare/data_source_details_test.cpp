// The columns of each data source that two corpus data-source files both hold, compared on the
// compare program's two sides and counted against an independent reading of the XML: columns
// are matched by their id, and a column of both files is changed when its element differs.

#include "compare_app/compare/data_source_details.h"
#include "compare_app/text/repository_getters.h"
#include "foundation/messages.h"
#include "fresh_state.h"
#include "repository_slots.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QTemporaryDir>
#include <pugixml.hpp>

#include <sstream>

namespace {

using namespace compare_app::compare;
using namespace compare_test;

// Each data source's columns by id, with the text of the column's element.
using Columns = QMap<int, QMap<int, std::string>>;

Columns columnsOf(const QString &aFile)
{
    Columns columns;
    pugi::xml_document doc;
    if (!doc.load_file(aFile.toUtf8().constData()))
        return columns;
    for (const pugi::xpath_node &source :
         doc.select_nodes("/Application/DataSourceRepository/DataObjects/DataObject")) {
        QMap<int, std::string> &ofSource = columns[source.node().attribute("id").as_int()];
        for (const pugi::xpath_node &column : source.node().select_nodes("Columns/Column")) {
            std::ostringstream text;
            column.node().print(text);
            ofSource.insert(column.node().attribute("id").as_int(), text.str());
        }
    }
    return columns;
}

class DataSourceDetailsTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        compare_app::model::compareStore().reset();
    }
    void TearDown() override
    {
        compare_app::model::compareStore().reset();
        FreshStateTest::TearDown();
    }

    foundation::RecordingMessageService messages;
    foundation::ScopedMessageService scoped { messages };
    QTemporaryDir scratch;
    foundation::CompareOptions options;
};

TEST_F(DataSourceDetailsTest, CorpusColumnsCountedFromTheXML)
{
    const std::vector<FilePair> pairs
        = CorpusFilePairs(QStringLiteral("-DataSources"), QStringLiteral("DataSources.xml"));
    ASSERT_GE(pairs.size(), 10u);
    Counts total;
    int comparedPairs = 0;
    for (const FilePair &pair : pairs) {
        // A file that is not well-formed (a case left with conflict marks) is refused.
        const bool wellFormed = pugi::xml_document().load_file(pair.left.toUtf8().constData())
            && pugi::xml_document().load_file(pair.right.toUtf8().constData());
        const bool loaded
            = LoadRepositoryIntoSlot(records::rpDataSources, pair.left, 0, scratch.path())
            && LoadRepositoryIntoSlot(records::rpDataSources, pair.right, 1, scratch.path());
        ASSERT_EQ(loaded, wellFormed) << pair.name.toStdString();
        if (!loaded)
            continue;
        ++comparedPairs;
        const Columns left = columnsOf(pair.left);
        const Columns right = columnsOf(pair.right);
        for (auto source = left.begin(); source != left.end(); ++source) {
            if (!right.contains(source.key()))
                continue;
            const QMap<int, std::string> &theirs = right[source.key()];
            Counts expected;
            for (auto column = source->begin(); column != source->end(); ++column) {
                if (!theirs.contains(column.key()))
                    ++expected.deleted;
                else if (theirs.value(column.key()) != column.value())
                    ++expected.changed;
            }
            for (auto column = theirs.begin(); column != theirs.end(); ++column) {
                if (!source->contains(column.key()))
                    ++expected.added;
            }
            const int leftTable = compare_app::text::FindTableIndexByV10ID(0, source.key());
            const int rightTable = compare_app::text::FindTableIndexByV10ID(1, source.key());
            const auto rows
                = CompareDataSourceColumns(FillDataSourceColumns(0, leftTable),
                                           FillDataSourceColumns(1, rightTable), options, false);
            const std::string where
                = pair.name.toStdString() + " data source " + std::to_string(source.key());
            EXPECT_EQ(CountsOf(rows.left, rows.right), expected) << where;
            EXPECT_EQ(rows.left.size(), rows.right.size()) << where;
            total.added += expected.added;
            total.deleted += expected.deleted;
            total.changed += expected.changed;

            // The sides swapped swap what was added and deleted.
            const auto swapped
                = CompareDataSourceColumns(FillDataSourceColumns(1, rightTable),
                                           FillDataSourceColumns(0, leftTable), options, false);
            EXPECT_EQ(CountsOf(swapped.left, swapped.right),
                      (Counts { expected.deleted, expected.added, expected.changed }))
                << where;
        }
    }
    EXPECT_GE(comparedPairs, 10);
    EXPECT_GT(total.added + total.deleted + total.changed, 0);
}

TEST_F(DataSourceDetailsTest, AFileComparedWithItselfMarksNoColumn)
{
    for (const FilePair &pair :
         CorpusFilePairs(QStringLiteral("-DataSources"), QStringLiteral("DataSources.xml"))) {
        if (!LoadRepositoryIntoSlot(records::rpDataSources, pair.right, 0, scratch.path())
            || !LoadRepositoryIntoSlot(records::rpDataSources, pair.right, 1, scratch.path()))
            continue;
        for (const int source : columnsOf(pair.right).keys()) {
            const int table = compare_app::text::FindTableIndexByV10ID(0, source);
            const auto rows = CompareDataSourceColumns(
                FillDataSourceColumns(0, table), FillDataSourceColumns(1, table), options, false);
            EXPECT_FALSE(rows.marked) << pair.name.toStdString() << " data source " << source;
        }
    }
}

} // namespace
