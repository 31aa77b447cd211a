// The columns of each data source that two corpus data-source files both hold, compared on the
// compare program's two sides and counted against an independent reading of the XML: columns
// are matched by their id, and a column of both files is changed when its element differs.

#include "compare_app/compare/data_source_details.h"
#include "compare_app/side_handles.h"
#include "compare_app/text/repository_getters.h"
#include "compared_sides_test.h"
#include "foundation/messages.h"
#include "fresh_state.h"
#include "model/project_store.h"
#include "repository_slots.h"
#include "text/side_addressing.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QTemporaryDir>
#include <pugixml.hpp>

#include <functional>
#include <sstream>

namespace {

using namespace compare_app::compare;
using namespace compare_test;

// Each data source's columns by id, with the text of the column's element.
using Columns = QMap<int, QMap<int, std::string>>;

// Reads the XML with pugixml alone, without the loader under test, so a loader mistake cannot slip
// into both the expected and the actual counts. A file that does not parse gives an empty map.
// Each column is kept as its printed element, so a difference in an attribute or nested element
// makes two columns unequal, while indentation does not: pugixml's default parse drops whitespace
// between elements and print lays it out anew.
Columns columnsOf(const QString &aFile)
{
    Columns columns;
    pugi::xml_document doc;
    if (!doc.load_file(aFile.toUtf8().constData()))
        return columns;
    for (const pugi::xpath_node &source :
         doc.select_nodes("/Application/DataSourceRepository/DataObjects/DataObject")) {
        // The subscript creates the entry, so a data source without columns is still a key and
        // still gets compared. The reference stays usable in the inner loop because nothing is
        // added to the outer map there.
        QMap<int, std::string> &ofSource = columns[source.node().attribute("id").as_int()];
        for (const pugi::xpath_node &column : source.node().select_nodes("Columns/Column")) {
            std::ostringstream text;
            column.node().print(text);
            // Insert replaces an earlier value, so if an id came twice within one data source the
            // last element would count.
            ofSource.insert(column.node().attribute("id").as_int(), text.str());
        }
    }
    return columns;
}

class DataSourceDetailsTest : public ComparedSidesTest
{
protected:
    // Must be declared before the scoped service, which is built from it. Members are destroyed in
    // reverse order, so the scope ends while the recorder still exists.
    foundation::RecordingMessageService messages;
    foundation::ScopedMessageService scoped { messages };
    QTemporaryDir scratch;
    // GoogleTest builds a new fixture object for each test, so options switched in one test do not
    // reach the next.
    foundation::CompareOptions options;
};

// For each pair the files go into slots 0 and 1, then each data source of both is compared and its
// marks are checked against counts taken from the XML.
TEST_F(DataSourceDetailsTest, CorpusColumnsCountedFromTheXML)
{
    const std::vector<FilePair> pairs
        = CorpusFilePairs(QStringLiteral("-DataSources"), QStringLiteral("DataSources.xml"));
    // Without a minimum the loop below could run over nothing and the test would pass without
    // comparing a file.
    ASSERT_GE(pairs.size(), 10u);
    Counts total;
    int comparedPairs = 0;
    for (const FilePair &pair : pairs) {
        // A file that is not well-formed (a case left with conflict marks) is refused.
        const bool wellFormed = pugi::xml_document().load_file(pair.left.toUtf8().constData())
            && pugi::xml_document().load_file(pair.right.toUtf8().constData());
        // The right file is loaded only when the left one was. After a refusal slot 1 may
        // therefore still hold an earlier pair, which is why such a pair is skipped before
        // anything reads the slots.
        const bool loaded
            = LoadRepositoryIntoSlot(records::rpDataSources, pair.left, 0, scratch.path())
            && LoadRepositoryIntoSlot(records::rpDataSources, pair.right, 1, scratch.path());
        // Checks both directions: a malformed file must be refused, and a well-formed one must not
        // be.
        ASSERT_EQ(loaded, wellFormed) << pair.name.toStdString();
        if (!loaded)
            continue;
        ++comparedPairs;
        const Columns left = columnsOf(pair.left);
        const Columns right = columnsOf(pair.right);
        // Walks the left sources and skips those the right lacks. Sources on the right only are
        // never reached, so the counts cover data sources of both files.
        for (auto source = left.begin(); source != left.end(); ++source) {
            if (!right.contains(source.key()))
                continue;
            // On a const QMap the subscript returns a value, not a reference into the map. Binding
            // it to a const reference keeps that copy alive to the end of the loop body.
            const QMap<int, std::string> &theirs = right[source.key()];
            // With columns 1, 2, 3 on the left and 2, 3, 4 on the right, where 3 differs, the
            // first loop counts 1 as deleted and 3 as changed, and the second counts 4 as added:
            // one of each.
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
            // The same data source can sit at a different table index on each side, so the id is
            // looked up in each slot separately.
            const int leftTable = compare_app::text::FindTableIndexByV10ID(0, source.key());
            const int rightTable = compare_app::text::FindTableIndexByV10ID(1, source.key());
            const auto rows = CompareDataSourceColumns(
                FillDataSourceColumns(compare_app::model::CompareSide(0), leftTable),
                FillDataSourceColumns(compare_app::model::CompareSide(1), rightTable), options,
                false, side_handles::sides());
            const std::string where
                = pair.name.toStdString() + " data source " + std::to_string(source.key());
            EXPECT_EQ(CountsOf(rows.left, rows.right), expected) << where;
            // Both lists must have the same length, since a row is shown facing the row of the
            // same number on the other side.
            EXPECT_EQ(rows.left.size(), rows.right.size()) << where;
            total.added += expected.added;
            total.deleted += expected.deleted;
            total.changed += expected.changed;

            // The sides swapped swap what was added and deleted.
            const auto swapped = CompareDataSourceColumns(
                FillDataSourceColumns(compare_app::model::CompareSide(1), rightTable),
                FillDataSourceColumns(compare_app::model::CompareSide(0), leftTable), options,
                false, side_handles::sides());
            // The first two counts trade places: 2 added and 1 deleted become 1 added and 2
            // deleted. The changed count must stay, as a change has no direction.
            EXPECT_EQ(CountsOf(swapped.left, swapped.right),
                      (Counts { expected.deleted, expected.added, expected.changed }))
                << where;
        }
    }
    // Refused pairs were skipped, so this checks how many were really compared. The next check
    // makes sure that the agreement was not zero against zero throughout.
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
        // The list from keys() is a value of its own which the loop keeps alive, although the map
        // it came from is gone once the list is made.
        for (const int source : columnsOf(pair.right).keys()) {
            // One lookup serves both sides, because both slots hold the same file and so the same
            // table order.
            const int table = compare_app::text::FindTableIndexByV10ID(0, source);
            const auto rows = CompareDataSourceColumns(
                FillDataSourceColumns(compare_app::model::CompareSide(0), table),
                FillDataSourceColumns(compare_app::model::CompareSide(1), table), options, false,
                side_handles::sides());
            EXPECT_FALSE(rows.marked) << pair.name.toStdString() << " data source " << source;
        }
    }
}

// Each index's segment columns are read from the XML and compared with what the loaded data gives.
// Both files of a pair go through slot 0 in turn, as no two sides are compared here.
TEST_F(DataSourceDetailsTest, CorpusIndexSegmentsInColumnOrder)
{
    int indexes = 0;
    for (const FilePair &pair :
         CorpusFilePairs(QStringLiteral("-DataSources"), QStringLiteral("DataSources.xml"))) {
        for (const QString &file : { pair.left, pair.right }) {
            pugi::xml_document doc;
            if (!doc.load_file(file.toUtf8().constData()))
                continue;
            // The file has just parsed as XML, so a refusal by the loader is a failure here and
            // not a reason to skip.
            ASSERT_TRUE(LoadRepositoryIntoSlot(records::rpDataSources, file, 0, scratch.path()));
            for (const pugi::xpath_node &source :
                 doc.select_nodes("/Application/DataSourceRepository/DataObjects/DataObject")) {
                const int table = compare_app::text::FindTableIndexByV10ID(
                    0, source.node().attribute("id").as_int());
                for (const pugi::xpath_node &index : source.node().select_nodes("Indexes/Index")) {
                    QList<int> expected;
                    for (const pugi::xpath_node &column :
                         index.node().select_nodes("Segments/Segment/Column"))
                        expected << column.node().attribute("val").as_int();
                    // The id in the XML is the index's ISN, which has to be turned into the key id
                    // that the segment lookup takes.
                    const int key
                        = ::text::GetTableKeyIDByISN(compare_app::model::CompareSide(0), table,
                                                     index.node().attribute("id").as_int());
                    QList<int> columns;
                    for (const records::TIndexSegment &segment :
                         FillIndexSegments(compare_app::model::CompareSide(0), table, key))
                        columns << segment.FlowISN;
                    // List equality also compares the order, so segments 3, 1 do not pass for 1,
                    // 3.
                    EXPECT_EQ(columns, expected)
                        << file.toStdString() << " index " << index.node().attribute("id").value();
                    ++indexes;
                }
            }
        }
    }
    EXPECT_GT(indexes, 10);
}

// A side built in the current data and stored into its slot with its index ranges.
void storeSide(int aSlot, const std::function<void(::model::TComp_Data &)> &aFill)
{
    ::model::TComp_Data &current = *::model::sideData(-1);
    // Three entries let tables 1 and 2 sit at the index equal to their ID, with entry 0 left as
    // filler. Relationships below go from table 1 to table 2.
    current.Tables.resize(3);
    current.Tables[1].ID = 1;
    current.Tables[2].ID = 2;
    // The callbacks assign whole vectors before they append anything, so rows from an earlier call
    // do not stay in those vectors.
    aFill(current);
    // The ranges are built from the rows just filled in, so this comes after the fill and before
    // the data is stored into the slot.
    compare_app::model::BuildNewIndexes();
    compare_app::model::StoreLoadedProjectIntoCompData(QString(), QString(), aSlot);
}

// Field number and ISN are set apart, for example 2 and 12, so that a mix-up of the two shows.
// Table and attribute are fixed, which leaves the name as the only difference between two rows of
// the same numbers.
records::TTable_Field columnRow(int aField, int aISN, const char *aName)
{
    records::TTable_Field column;
    column.Table_ID = 1;
    column.Field_ID = aField;
    column.ISN = aISN;
    column.Field_Name = QString::fromLatin1(aName);
    column.Attribute = QStringLiteral("FIELD_ALPHA");
    return column;
}

TEST_F(DataSourceDetailsTest, RenamedColumnPairedByItsISN)
{
    // Column 2 keeps its ISN but is renamed on the right.
    storeSide(0, [](::model::TComp_Data &d) {
        d.Table_Fields = { columnRow(1, 11, "Id"), columnRow(2, 12, "Name") };
    });
    storeSide(1, [](::model::TComp_Data &d) {
        d.Table_Fields = { columnRow(1, 11, "Id"), columnRow(2, 12, "FullName") };
    });
    options.cbCompareWithISN = false;
    // Writes each row as name=mark, with a dash for a filler, so that one comparison checks order,
    // fillers and marks: "Name=C" is a changed column and "-=" an unmarked filler.
    const auto marks = [](const std::vector<records::TColumn> &aRows) {
        QStringList m;
        for (const records::TColumn &r : aRows)
            m << (r.BlankLine ? QStringLiteral("-") : r.Name) + QLatin1Char('=') + r.vMode;
        return m;
    };
    const auto changed
        = CompareDataSourceColumns(FillDataSourceColumns(compare_app::model::CompareSide(0), 1),
                                   FillDataSourceColumns(compare_app::model::CompareSide(1), 1),
                                   options, false, side_handles::sides());
    // The pair keeps the rows of its diff lines, each facing a filler.
    EXPECT_EQ(marks(changed.left), (QStringList { "Id=", "-=", "Name=C" }));
    // Read by row, the left filler faces FullName and Name faces the right filler, so the one
    // renamed column takes two rows and each list has three.
    EXPECT_EQ(marks(changed.right), (QStringList { "Id=", "FullName=C", "-=" }));

    // Without changed pairs the renamed column falls apart into one deleted and one added column,
    // still in three rows.
    options.cbShowChanged = false;
    const auto apart
        = CompareDataSourceColumns(FillDataSourceColumns(compare_app::model::CompareSide(0), 1),
                                   FillDataSourceColumns(compare_app::model::CompareSide(1), 1),
                                   options, false, side_handles::sides());
    EXPECT_EQ(CountsOf(apart.left, apart.right), (Counts { 1, 1, 0 }));
    EXPECT_EQ(apart.left.size(), 3u);

    // Keyed by ISN the two are one column, changed.
    options.cbShowChanged = true;
    options.cbCompareWithISN = true;
    const auto byISN
        = CompareDataSourceColumns(FillDataSourceColumns(compare_app::model::CompareSide(0), 1),
                                   FillDataSourceColumns(compare_app::model::CompareSide(1), 1),
                                   options, false, side_handles::sides());
    // Now the pair shares one row, so the list has two rows and no filler.
    EXPECT_EQ(marks(byISN.left), (QStringList { "Id=", "Name=C" }));
}

records::TDataRepositoryRelationship relationship(int aISN, const char *aName)
{
    records::TDataRepositoryRelationship r;
    r.ID = aISN;
    r.ISN = aISN;
    r.Name = QString::fromLatin1(aName);
    r.SourceTable_ID = 1;
    r.ReferencesTable_ID = 2;
    return r;
}

// A field row belongs to its relationship through DataRelationships_ISN, so the first argument
// decides which relationship it joins. The source field is 1 unless the caller changes it.
records::TRelationshipField relationshipField(int aRelationship, int aReferencesField)
{
    records::TRelationshipField f;
    f.DataRelationships_ISN = aRelationship;
    f.ID = 1;
    f.ISN = 1;
    f.SourceCriteria = records::fcColumn;
    f.SourceField = 1;
    f.ReferencesCriteria = records::fcColumn;
    f.ReferencesField = aReferencesField;
    return f;
}

TEST_F(DataSourceDetailsTest, RelationshipsByISNWithTheirFields)
{
    // Relationship 1 joins one more column pair on the right; relationship 2 is on the left
    // only.
    storeSide(0, [](::model::TComp_Data &d) {
        d.DataRelationships = { relationship(1, "Orders of"), relationship(2, "Invoices of") };
        d.DataRelationshipFields = { relationshipField(1, 1), relationshipField(2, 1) };
    });
    // Kept under a name because it is used three times: for the right side, then for the left side
    // to make both alike, and last as the base of a left side with one relationship more.
    const auto rightSide = [](::model::TComp_Data &d) {
        d.DataRelationships = { relationship(1, "Orders of") };
        records::TRelationshipField second = relationshipField(1, 2);
        second.SourceField = 2;
        d.DataRelationshipFields = { relationshipField(1, 1), second };
    };
    storeSide(1, rightSide);
    // Changed pairs are searched for whatever "Changed" says.
    options.cbShowChanged = false;

    std::vector<records::TCompareRelationship> left
        = FillDataSourceRelationships(compare_app::model::CompareSide(0), 1);
    std::vector<records::TCompareRelationship> right
        = FillDataSourceRelationships(compare_app::model::CompareSide(1), 1);
    ASSERT_EQ(left.size(), 2u);
    // With the flag set the call only answers whether anything differs. The sizes stay 2 and 1 and
    // no mark is set, though relationship 2 would be marked as deleted in a full run.
    EXPECT_TRUE(CompareDataSourceRelationships(left, right, options, true, side_handles::sides()));
    EXPECT_EQ(left.size(), 2u);
    EXPECT_EQ(right.size(), 1u);
    EXPECT_TRUE(left[1].vMode.isEmpty());

    // Runs on the same two lists, which works because the call before left them as filled. This
    // time a filler is added on the right, taking it from 1 to 2 rows.
    EXPECT_TRUE(CompareDataSourceRelationships(left, right, options, false, side_handles::sides()));
    ASSERT_EQ(right.size(), 2u);
    EXPECT_EQ(left[0].vMode, "C");
    EXPECT_EQ(right[0].vMode, "C");
    // The relationship rows themselves are alike; the mark comes from the second field pair, which
    // only the right side has.
    EXPECT_TRUE(left[0].HasChangedDetails);
    EXPECT_EQ(left[1].vMode, "D");
    // The filler facing the deleted relationship shows its mark and colour.
    EXPECT_TRUE(right[1].BlankLine);
    EXPECT_EQ(right[1].vMode_toShow, "D");
    EXPECT_EQ(right[1].LineBgColor, records::RgbColor(options.DeletedColor));

    // Both sides alike: nothing marked.
    storeSide(0, rightSide);
    // Slot 1 still holds the right side stored earlier, so only slot 0 had to be stored again.
    std::vector<records::TCompareRelationship> same
        = FillDataSourceRelationships(compare_app::model::CompareSide(0), 1);
    std::vector<records::TCompareRelationship> again
        = FillDataSourceRelationships(compare_app::model::CompareSide(1), 1);
    EXPECT_FALSE(
        CompareDataSourceRelationships(same, again, options, false, side_handles::sides()));

    // A relationship of one side only is a change the lists show, though no field pair of a
    // matched relationship differs.
    storeSide(0, [&rightSide](::model::TComp_Data &d) {
        rightSide(d);
        d.DataRelationships.push_back(relationship(2, "Invoices of"));
    });
    left = FillDataSourceRelationships(compare_app::model::CompareSide(0), 1);
    right = FillDataSourceRelationships(compare_app::model::CompareSide(1), 1);
    // The added relationship has no field rows, so the answer has to come from the unmatched
    // relationship itself. The matched one stays unmarked.
    EXPECT_TRUE(CompareDataSourceRelationships(left, right, options, false, side_handles::sides()));
    ASSERT_EQ(left.size(), 2u);
    EXPECT_TRUE(left[0].vMode.isEmpty());
    EXPECT_EQ(left[1].vMode, "D");
}

} // namespace
