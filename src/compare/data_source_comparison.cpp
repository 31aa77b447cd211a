/*
 * Builds the display lines of a side's data sources and compares two such lists, looking into the
 * details of a pair whose own fields agree. A line carries both the record's array position and
 * its id: the position leads the item test back to the record, while the id leads the detail
 * checks to the properties, columns, indexes, foreign keys and relationships. One walk over the
 * property rows serves the shown list and the values-only check alike, so both see the same rows
 * in the same order. Lists are passed and returned as values, and nothing is kept here between
 * calls.
 */
#include "compare/data_source_comparison.h"

#include "compare/column_comparison.h"
#include "compare/data_source_items.h"
#include "compare/index_comparison.h"
#include "compare/relationship_comparison.h"
#include "foundation/translation.h"
#include "model/comp_data.h"
#include "model/interned_texts.h"
#include "model/store.h"
#include "text/property_decoders.h"
#include "text/property_texts.h"
#include "text/value_texts.h"

namespace compare {

namespace {

// Searches in array order and returns the first record with that ID, or null. The pointer leads
// into aSide.Tables itself, so it holds only while that array is not resized, and the caller can
// subtract the array's start from it to get the position.
const records::TTable *tableWithID(const model::TComp_Data &aSide, int aID)
{
    for (const records::TTable &table : aSide.Tables) {
        if (table.ID == aID)
            return &table;
    }
    return nullptr;
}

// aIndex is the record's position in the side's Tables, which need not equal its ID; both go into
// the line because the item test asks by position and the detail checks ask by ID.
TDataSource dataSourceLine(const records::TTable &aTable, int aIndex)
{
    TDataSource line;
    line.DataSourceID = aTable.ID;
    line.Desc = aTable.Desc;
    line.Name = aTable.Name;
    line.DBName = aTable.DBName;
    line.Folder = aTable.Folder;
    line.Public_Name = aTable.Public_Name;
    line.FlowISN = aTable.v10_ID;
    line.IndexToData = aIndex;
    line.XMLNode = aTable.XMLNode;
    line.IsXML = aTable.IsXML;
    line.IsInnerDataSource = aTable.IsInnerDataSource;
    return line;
}

// Calls aVisit(name, value, level, header, source table) for each property row of the data
// source with that id in a side, in the order the property list shows them; false, without a
// call, when the id names no data source of the side.
template<class Visit>
bool forEachDataSourceProperty(const model::SideRef &aSide, int aID, Visit &&aVisit)
{
    const model::TComp_Data *side = aSide.data;
    // A missing side or an id of 0 or less ends here as not found, before the side is
    // dereferenced.
    const records::TTable *table = (side != nullptr && aID > 0) ? tableWithID(*side, aID) : nullptr;
    if (table == nullptr)
        return false;
    // The property getter addresses a data source by its position in the slot's array.
    const int at = static_cast<int>(table - side->Tables.data());
    auto property
        = [&](const QString &aName) { return text::GetDataSourcePropertyValue(aSide, at, aName); };
    // Rows read through this hold the decoded wording, and that wording is what gets compared: two
    // stored values that decode to the same text count as equal.
    auto decoded = [&](const QString &aName) {
        return text::DecodeDataSourceProperty(aName, property(aName), {});
    };
    auto add = [&](const QString &aName, QString aValue, int aLevel, bool aHeader = false,
                   int aSourceTable = 0) {
        aVisit(aName, std::move(aValue), aLevel, aHeader, aSourceTable);
    };
    QString index = property(QStringLiteral("Index"));
    // A negative index reads as 0, so -1 on one side and 0 on the other agree. A text that is no
    // number converts to 0 here and is kept as it stands.
    if (index.toInt() < 0)
        index = QStringLiteral("0");

    add(QStringLiteral("Comment"), model::GetCommentText(aSide, table->Comment), 0);
    add(QStringLiteral("Name"), table->Desc, 0);
    add(QStringLiteral("Data source name"), table->Name, 0);
    add(QStringLiteral("Database"), table->DBName, 0);
    add(QStringLiteral("Folder"), table->Folder, 0);
    add(QStringLiteral("Public name"), table->Public_Name, 0);
    // A header is a row of its own, with an empty value at level 0, and its properties follow at
    // level 1. It takes up a position in the list, which matters because lists are compared by
    // position.
    add(QStringLiteral("Advanced"), {}, 0, true);
    add(QStringLiteral("Access key"), property(QStringLiteral("ACCESS_KEY")), 1);
    add(QStringLiteral("Encrypt table"), property(QStringLiteral("Encrypt")), 1);
    add(QStringLiteral("Cache strategy"), decoded(QStringLiteral("Cache")), 1);
    add(QStringLiteral("Resident"), decoded(QStringLiteral("Resident")), 1);
    add(QStringLiteral("Identify modified row"),
        decoded(QStringLiteral("IdentifyRowModifications")), 1);
    add(QStringLiteral("SQL"), {}, 0, true);
    add(QStringLiteral("Information for SQL Database"), property(QStringLiteral("SQL")), 1);
    add(QStringLiteral("Owner"), property(QStringLiteral("Owner")), 1);
    add(QStringLiteral("Position"), decoded(QStringLiteral("Position")), 1);
    // The one row that passes a source table, the data source's v10_ID.
    add(QStringLiteral("Index"), index, 1, false, table->v10_ID);
    add(QStringLiteral("Check existence"), decoded(QStringLiteral("CheckExistence")), 1);
    add(QStringLiteral("Table type"), decoded(QStringLiteral("ObjectType")), 1);
    // The yes or no and the hint text share one value, so a change in either makes the row differ.
    add(QStringLiteral("Hint"),
        foundation::TranslatePhrase(text::YesOrNo(property(QStringLiteral("HasHint"))))
            + QStringLiteral("  ") + property(QStringLiteral("Hint")),
        1);
    add(QStringLiteral("Cursor"), decoded(QStringLiteral("Cursor")), 1);
    add(QStringLiteral("Array size"), property(QStringLiteral("ArraySize")), 1);
    // The list has 22 rows up to here and 28 with these six. They come last so that the first 22
    // rows of an XML and a non-XML data source still face each other.
    if (table->IsXML) {
        for (const QString &name :
             { QStringLiteral("SchemaDoc"), QStringLiteral("SchemaLocation"),
               QStringLiteral("RootName"), QStringLiteral("CompoundInViewIsn"),
               QStringLiteral("MetaTreeRTIndex"), QStringLiteral("MetaTreeBuffer") })
            add(name, property(name), 1);
    }
    return true;
}

// The property values alone, as the property list holds them: all the comparison of two
// property lists looks at.
std::vector<QString> dataSourcePropertyValues(const model::SideRef &aSide, int aID)
{
    // Stays empty when the id names no data source, since the walk then makes no call.
    std::vector<QString> values;
    values.reserve(32);
    forEachDataSourceProperty(aSide, aID, [&](const QString &, QString aValue, int, bool, int) {
        values.push_back(std::move(aValue));
    });
    return values;
}

// Whether CompareDataSourceProperties would find two property lists with these values marked.
bool propertyValuesDiffer(const std::vector<QString> &aLeft, const std::vector<QString> &aRight,
                          bool aCheckOnly)
{
    // These three steps follow the order of the tests in CompareDataSourceProperties and must
    // change together with them. With one list empty, the answer is a difference only in
    // check-only mode.
    if (aCheckOnly && aLeft.size() != aRight.size())
        return true;
    if (aLeft.empty() || aRight.empty())
        return false;
    // Vector inequality covers the length too: 22 values against 28 differ even when the first 22
    // agree.
    return aLeft != aRight;
}

// The detail checks of a matched pair whose item test found them equal, in order, each only
// while none before found a difference.
bool detailsDiffer(int aLeftID, int aRightID, const foundation::CompareOptions &aOptions,
                   bool aCheckOnly, ComparedSides aSides)
{
    const model::SideRef left = aSides.left;
    const model::SideRef right = aSides.right;
    // Only whether the properties differ is asked: their values are compared without the rows.
    if (propertyValuesDiffer(dataSourcePropertyValues(left, aLeftID),
                             dataSourcePropertyValues(right, aRightID), aCheckOnly))
        return true;
    // The lists are built just for this question. Of the result only the mark is read, and the
    // aligned rows are dropped.
    if (CompareDataSourceColumns(FillDataSourceColumns(left, aLeftID),
                                 FillDataSourceColumns(right, aRightID), aOptions, aCheckOnly,
                                 aSides)
            .marked)
        return true;
    if (CompareDataSourceIndexes(FillDataSourceIndexes(left, aLeftID),
                                 FillDataSourceIndexes(right, aRightID), aOptions, aCheckOnly,
                                 aSides)
            .marked)
        return true;
    if (CompareDataSourceForeignKeys(FillDataSourceForeignKeys(left, aLeftID),
                                     FillDataSourceForeignKeys(right, aRightID), aOptions,
                                     aCheckOnly, aSides)
            .marked)
        return true;
    std::vector<TCompareRelationship> leftRelationships
        = FillDataSourceRelationships(left, aLeftID);
    std::vector<TCompareRelationship> rightRelationships
        = FillDataSourceRelationships(right, aRightID);
    // The last check gives the answer for the whole pair: reaching it means that nothing before it
    // differed.
    return CompareDataSourceRelationships(leftRelationships, rightRelationships, aOptions,
                                          aCheckOnly, aSides);
}

} // namespace

std::vector<TDataSource> FillDataSources(const model::SideRef &aSide)
{
    std::vector<TDataSource> lines;
    if (const model::TComp_Data *side = aSide.data) {
        // One more than the array's size leaves room for the header line.
        lines.reserve(side->Tables.size() + 1);
        bool headerAdded = false;
        // Position 0 gets no line, so the first line of a side refers to position 1.
        for (std::size_t j = 1; j < side->Tables.size(); ++j) {
            const records::TTable &table = side->Tables[j];
            // The header goes in once, just before the first inner data source. The loop does not
            // sort, so the header stands above all inner ones only because of their order in the
            // array.
            if (table.IsInnerDataSource && !headerAdded) {
                TDataSource header;
                header.HeaderLine = true;
                header.Display_Text = foundation::TranslateUIText(kInnerDataSourcesHeader);
                lines.push_back(header);
                headerAdded = true;
            }
            lines.push_back(dataSourceLine(table, static_cast<int>(j)));
        }
    }
    return lines;
}

std::vector<TCompareProperty> FillDataSourceProperties(const model::SideRef &aSide, int aID)
{
    std::vector<TCompareProperty> rows;
    // Up to 29 rows, large records each: room for all of them at once.
    rows.reserve(32);
    const bool found = forEachDataSourceProperty(
        aSide, aID,
        [&](const QString &aName, QString aValue, int aLevel, bool aHeader, int aSourceTable) {
            TCompareProperty row;
            row.Level = aLevel;
            row.SectionHeader = aHeader;
            row.PropName = aName;
            row.PropValue = std::move(aValue);
            row.SourceTable = aSourceTable;
            // The shown texts start as copies; the comparison of two lists reads PropValue and
            // leaves these alone.
            row.PropName_toShow = row.PropName;
            row.PropValue_toShow = row.PropValue;
            rows.push_back(std::move(row));
        });
    if (!found)
        rows.clear();
    return rows;
}

ComparedRows<TCompareProperty>
CompareDataSourceProperties(std::vector<TCompareProperty> aLeft,
                            std::vector<TCompareProperty> aRight,
                            const foundation::CompareOptions &aOptions, bool aCheckOnly)
{
    ComparedRows<TCompareProperty> rows { std::move(aLeft), std::move(aRight) };
    std::vector<TCompareProperty> &left = rows.left;
    std::vector<TCompareProperty> &right = rows.right;
    bool &marked = rows.marked;
    // The length alone settles a check-only question. The flag is set but no row is marked, so the
    // returned rows are of no use for display.
    if (aCheckOnly && left.size() != right.size()) {
        marked = true;
        return rows;
    }
    // In a full comparison a list that faces an empty one stays unmarked.
    if (left.empty() || right.empty())
        return rows;
    auto mark = [&](TCompareProperty &aRow) {
        aRow.vMode = QStringLiteral("C");
        aRow.LineBGColor = static_cast<RgbColor>(aOptions.ChangedColor);
        marked = true;
    };
    // Rows pair by position, not by name. For lists of 22 and 28 rows, positions 0 to 21 are
    // compared and 22 to 27 are marked in the longer list further down.
    const std::size_t common = std::min(left.size(), right.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (left[i].PropValue == right[i].PropValue)
            continue;
        mark(left[i]);
        mark(right[i]);
        if (aCheckOnly)
            return rows;
    }
    // The rows only the longer list has (the six XML rows of a data source that became XML)
    // face no row at all: they are a difference too, or such a data source would look
    // unchanged.
    for (std::size_t i = common; i < left.size(); ++i)
        mark(left[i]);
    for (std::size_t i = common; i < right.size(); ++i)
        mark(right[i]);
    return rows;
}

ComparedRows<TDataSource> CompareDataSources(std::vector<TDataSource> aLeft,
                                             std::vector<TDataSource> aRight,
                                             const foundation::CompareOptions &aOptions,
                                             bool aCheckOnly, ComparedSides aSides)
{
    // Asks by array position through IndexToData; the sides given must therefore be the ones the
    // lines were filled from.
    auto itemsEqual = [aSides](const TDataSource &l, const TDataSource &r) {
        return AreDataSourceItemsEqual(kDataSourceSection, l.IndexToData, r.IndexToData,
                                       { aSides.left, aSides.right });
    };
    KeyedComparison<TDataSource> how;
    how.key = [&](const TDataSource &line) {
        // FlowISN comes from v10_ID, so in this mode a data source renamed on one side keeps its
        // key and can still be paired.
        return aOptions.cbCompareWithISN ? IsnKey(line.FlowISN) : line.Display_Text;
    };
    how.itemsEqual = itemsEqual;
    // The details are looked up by DataSourceID, unlike the item test above, which goes by
    // position.
    how.nestedDiffer = [&](TDataSource &l, TDataSource &r) {
        return detailsDiffer(l.DataSourceID, r.DataSourceID, aOptions, aCheckOnly, aSides);
    };
    // A check-only question never ends this comparison early: it is only handed on to the
    // detail checks.
    return CompareKeyedRows(std::move(aLeft), std::move(aRight), how, aOptions, false);
}

} // namespace compare
