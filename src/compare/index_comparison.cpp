/*
 * Turns the key, foreign-key and segment records of a side into rows for one data source, and
 * compares a left and a right list of such rows. The fill functions walk the data source's range
 * in the side's arrays and store in IndexToData where a row's record lies. The index and
 * foreign-key comparisons go through compareKeys, which sets up the keyed frame and asks for a
 * details check; that check fills the segments of the two keys afresh and compares them. Because
 * rows refer back to records by position and id, they must be compared with the same sides they
 * were filled from, with the arrays unchanged in between.
 */
#include "compare/index_comparison.h"

#include "compare/data_source_items.h"
#include "foundation/translation.h"
#include "model/comp_data.h"
#include "model/index_accessors.h"
#include "model/interned_texts.h"
#include "model/store.h"
#include "text/object_names.h"
#include "text/property_decoders.h"
#include "text/side_addressing.h"

#include <algorithm>

namespace compare {

namespace {

// Gives a pointer into the side's own array, so it holds only while Table_Keys is not changed. A
// side without data and a position outside the array both give null: with three keys, position 2
// is the last key, and -1 or 3 gives null.
const records::TTable_Key *keyAt(const model::SideRef &aSide, int aIndex)
{
    const model::TComp_Data *side = aSide.data;
    if (side == nullptr || aIndex < 0 || aIndex >= static_cast<int>(side->Table_Keys.size()))
        return nullptr;
    return &side->Table_Keys[static_cast<std::size_t>(aIndex)];
}

// The key settings the item test leaves to the details check.
bool keySettingsDiffer(const records::TTable_Key &aLeft, const records::TTable_Key &aRight)
{
    // One differing setting is enough. Name, key type and comment are not looked at here, so a
    // difference in those has to come from the item test.
    return aLeft.Direction != aRight.Direction || aLeft.Range_Mode != aRight.Range_Mode
        || aLeft.Index_Type != aRight.Index_Type || aLeft.DB_Index_Name != aRight.DB_Index_Name
        || aLeft.SQL_Details != aRight.SQL_Details || aLeft.Hint != aRight.Hint
        || aLeft.Clustered != aRight.Clustered;
}

// The segments are looked up with the row's own table and key ids on its own side, so the two
// indexes may carry different ids. The filled lists are temporaries: just the marked flag of their
// comparison is kept, which is why the check-only argument is true.
bool indexSegmentsDiffer(const model::SideRef &aLeftSide, const TIndex &aLeft,
                         const model::SideRef &aRightSide, const TIndex &aRight,
                         const foundation::CompareOptions &aOptions)
{
    return CompareIndexSegments(FillIndexSegments(aLeftSide, aLeft.TableID, aLeft.IndexID),
                                FillIndexSegments(aRightSide, aRight.TableID, aRight.IndexID),
                                aOptions, true)
        .marked;
}

// Says whether two matched indexes differ below the item level, first by the settings on their key
// records and then by their segments.
bool indexDetailsDiffer(const model::SideRef &aLeftSide, const TIndex &aLeft,
                        const model::SideRef &aRightSide, const TIndex &aRight,
                        const foundation::CompareOptions &aOptions)
{
    const records::TTable_Key *left = keyAt(aLeftSide, aLeft.IndexToData);
    const records::TTable_Key *right = keyAt(aRightSide, aRight.IndexToData);
    // The settings count when both records are found; with one missing, the segments alone decide.
    // Testing the settings first spares filling two segment lists once a difference is known.
    if (left != nullptr && right != nullptr && keySettingsDiffer(*left, *right))
        return true;
    return indexSegmentsDiffer(aLeftSide, aLeft, aRightSide, aRight, aOptions);
}

// Works as the index check does, but a foreign key has no settings test beside its segments, so
// the segment comparison is the whole answer. FIndexID is the Key_ID the fill took from the
// record, which is what the segment fill filters on.
bool foreignKeyDetailsDiffer(const model::SideRef &aLeftSide, const TForeignKey &aLeft,
                             const model::SideRef &aRightSide, const TForeignKey &aRight,
                             const foundation::CompareOptions &aOptions)
{
    return CompareForeignKeySegments(
               FillForeignKeySegments(aLeftSide, aLeft.TableID, aLeft.FIndexID),
               FillForeignKeySegments(aRightSide, aRight.TableID, aRight.FIndexID), aOptions, true)
        .marked;
}

// The frame of the index and foreign-key lists: keyed by ISN or name, paired deleted and
// added lines and matched pairs checked in their details.
template<class Row, class Details>
ComparedRows<Row> compareKeys(std::vector<Row> aLeft, std::vector<Row> aRight,
                              const QString &aSection, const model::SideRef &aLeftSide,
                              const model::SideRef &aRightSide,
                              const foundation::CompareOptions &aOptions, bool aCheckOnly,
                              Details pairedDetailsDiffer, Details detailsDiffer)
{
    // Reads the records behind the rows through IndexToData instead of comparing the row fields,
    // so a row whose IndexToData belongs to another side would be judged on the wrong record.
    auto itemsEqual = [&](const Row &l, const Row &r) {
        return AreDataSourceItemsEqual(aSection, l.IndexToData, r.IndexToData,
                                       { aLeftSide, aRightSide });
    };
    KeyedComparison<Row> how;
    how.key = [&](const Row &row) {
        return aOptions.cbCompareWithISN ? IsnKey(row.FlowISN) : row.Name;
    };
    // Matters when rows are keyed by name. Renaming index A to B while its ISN stays 7 leaves A
    // without a partner on the right and B without one on the left; the equal FlowISN ties them
    // together as one changed row, provided the item test finds them unequal.
    how.pairAsChanged
        = [&](const Row &l, const Row &r) { return l.FlowISN == r.FlowISN && !itemsEqual(l, r); };
    // The flag goes on both rows, so that the left and the right list show the changed details
    // alike. It is raised here and not cleared when the details agree.
    how.afterPairedAsChanged = [&](Row &l, Row &r) {
        if (pairedDetailsDiffer(l, r)) {
            l.HasChangedDetails = true;
            r.HasChangedDetails = true;
        }
    };
    how.nestedDiffer = [&](Row &l, Row &r) {
        // The result is kept instead of returned at once, because the details check below must run
        // even for unequal items; an early return would leave HasChangedDetails unset on a pair
        // that differs in both ways.
        const bool unequal = !itemsEqual(l, r);
        if (detailsDiffer(l, r)) {
            l.HasChangedDetails = true;
            r.HasChangedDetails = true;
            return true;
        }
        // Reached with equal details. Equal items with differing segments returned true above with
        // both flags set; unequal items with equal segments return true here with no flag set.
        return unequal;
    };
    // The lambdas in how refer to this function's parameters and locals, so how must not be kept
    // beyond this call. Both lists are moved in, and the result is the only place to read them
    // afterwards.
    return CompareKeyedRows(std::move(aLeft), std::move(aRight), how, aOptions, aCheckOnly);
}

} // namespace

// Rows come out in the order of Table_Keys. A side without data, or a data source without keys,
// gives an empty list.
std::vector<TIndex> FillDataSourceIndexes(const model::SideRef &aSide, int aTableID)
{
    std::vector<TIndex> lines;
    const model::TComp_Data *side = aSide.data;
    if (side == nullptr)
        return lines;
    // The data source's keys lie within its key range, which spans from its first key row to
    // its last: a walk of that range instead of every key of the side keeps the fill of all
    // data sources linear in the keys.
    const model::IndexRange range = model::GetTableKeysIndexRange_Comps(aSide, aTableID);
    // Stop is inclusive, so one is added to get an end position. The max keeps a negative Stop
    // from turning into a huge unsigned number, and the min keeps the walk inside the array: with
    // ten keys, a Stop of 4 ends at 5, -1 ends at 0 so that nothing is read, and 12 ends at 10.
    const std::size_t stop
        = std::min(side->Table_Keys.size(), static_cast<std::size_t>(std::max(range.Stop + 1, 0)));
    for (std::size_t i = static_cast<std::size_t>(std::max(range.Start, 0)); i < stop; ++i) {
        const records::TTable_Key &key = side->Table_Keys[i];
        // The range reaches from the first key row to the last, so keys of other data sources may
        // lie between them and have to be passed over.
        if (key.Table_ID != aTableID)
            continue;
        TIndex line;
        line.TableID = aTableID;
        line.IndexID = key.Key_ID;
        line.Name = key.Name;
        // A Key_Type other than S, an empty one included, reads as Non-unique. The row holds the
        // translated phrase, so code that needs the type itself should go to the key record.
        line.IndexType = foundation::TranslatePhrase(key.Key_Type == QLatin1StringView("S")
                                                         ? QStringLiteral("Unique")
                                                         : QStringLiteral("Non-unique"));
        line.Primary = key.Primary;
        line.Comment = model::GetCommentText(aSide, key.Comment);
        line.FlowISN = key.ISN;
        // This is the position in Table_Keys, not in the returned list; keyAt and the item test
        // find the record again through it.
        line.IndexToData = static_cast<int>(i);
        line.XMLNode = key.XMLNode;
        lines.push_back(line);
    }
    return lines;
}

// Collects the segments of one key from the data source's segment range, in array order. The
// details check of the indexes calls it for both sides with different ids, and a side without data
// gives an empty list.
std::vector<TIndexSegment> FillIndexSegments(const model::SideRef &aSide, int aTableID, int aKeyID)
{
    const model::TComp_Data *side = aSide.data;
    std::vector<TIndexSegment> lines;
    if (side != nullptr) {
        const model::IndexRange range = model::GetTableKeySegmentsIndexRange_Comps(aSide, aTableID);
        // Stop is inclusive here as well. The signed counter lets a Stop of -1 end the loop before
        // its first step, and the size test guards against a range that reaches past the array.
        for (int i = std::max(range.Start, 0);
             i <= range.Stop && i < static_cast<int>(side->Table_Key_Segments.size()); ++i) {
            const records::TTable_Key_Segment &segment
                = side->Table_Key_Segments[static_cast<std::size_t>(i)];
            if (segment.Key_ID != aKeyID)
                continue;
            TIndexSegment line;
            line.DataSource_ID = aTableID;
            line.Index_ID = aKeyID;
            line.Segment_ID = segment.Segment_ID;
            line.Size = segment.Size;
            line.Column = segment.Column;
            line.ColumnName = text::GetTableFieldNameByISN(aSide, segment.Table_ID, segment.Column);
            // The order is stored as decoded text, and CompareIndexSegments later compares that
            // text, so both sides must be filled by the same decoding.
            line.Order = text::DecodeIndexProperty(QStringLiteral("ORDER"), segment.Order, {});
            // Segments are keyed by their column, not by Segment_ID: FlowISN is what
            // CompareIndexSegments uses as the key.
            line.FlowISN = segment.Column;
            line.IndexToData = i;
            lines.push_back(line);
        }
    }
    return lines;
}

// Resolves the table and key that a foreign key refers to while filling, since the record holds
// just their ISNs. The names in the row are therefore those of this side.
std::vector<TForeignKey> FillDataSourceForeignKeys(const model::SideRef &aSide, int aTableID)
{
    std::vector<TForeignKey> lines;
    const model::TComp_Data *side = aSide.data;
    if (side == nullptr)
        return lines;
    // The data source's own rows, as for its indexes: the fill of every data source stays
    // linear in the foreign keys of the side.
    const model::IndexRange range = model::GetTableForeignKeysIndexRange(*side, aTableID);
    const std::size_t stop = std::min(side->Table_Foreign_Keys.size(),
                                      static_cast<std::size_t>(std::max(range.Stop + 1, 0)));
    for (std::size_t i = static_cast<std::size_t>(std::max(range.Start, 0)); i < stop; ++i) {
        const records::TTable_Foreign_Key &key = side->Table_Foreign_Keys[i];
        if (key.Table_ID != aTableID)
            continue;
        TForeignKey line;
        line.Level = 1;
        line.TableID = aTableID;
        line.FIndexID = key.Key_ID;
        line.Name = key.Name;
        line.Referenced_Table_ISN = key.Referenced_Table_ISN;
        // The table has to be resolved first, as the key lookup and the name lookups below take
        // Referenced_Table_ID as input.
        line.Referenced_Table_ID = text::FindTableIndexByV10ID(aSide, key.Referenced_Table_ISN);
        line.Referenced_Key_ISN = key.Referenced_Key_ISN;
        line.Referenced_Key_ID
            = text::GetTableKeyIDByISN(aSide, line.Referenced_Table_ID, key.Referenced_Key_ISN);
        line.Magic_Component_ID = key.Magic_Component_ID;
        // A table that belongs to a component gets its name through that component.
        // Referenced_Key_Name is not set in this branch and keeps its default; a table of the
        // project itself gets both names.
        if (key.Magic_Component_ID != 0) {
            line.Referenced_Table_Name = text::GetComponentItemName(
                aSide, key.Magic_Component_ID, records::ciDataSource, line.Referenced_Table_ID,
                false, false, line.Referenced_Table_ID);
        } else {
            line.Referenced_Table_Name = text::GetTableName(aSide, line.Referenced_Table_ID);
            line.Referenced_Key_Name
                = text::GetTableKeyName(aSide, line.Referenced_Table_ID, line.Referenced_Key_ID);
        }
        line.Comment = model::GetCommentText(aSide, key.Comment);
        // An unset flag is stored as a blank, so that the row holds a printable character and not
        // a null one.
        line.CreateInDB = key.CreateInDB.isNull() ? QChar(u' ') : key.CreateInDB;
        line.FlowISN = key.ISN;
        line.IndexToData = static_cast<int>(i);
        line.XMLNode = key.XMLNode;
        lines.push_back(line);
    }
    return lines;
}

// Gives the segments of one foreign key in array order, or an empty list when the side has no
// data.
std::vector<TForeignKeySegment> FillForeignKeySegments(const model::SideRef &aSide, int aTableID,
                                                       int aKeyID)
{
    const model::TComp_Data *side = aSide.data;
    std::vector<TForeignKeySegment> lines;
    if (side != nullptr) {
        const model::IndexRange range
            = model::GetTableForeignKeySegmentsIndexRange(*side, aTableID);
        const std::size_t stop = std::min(side->Table_Foreign_Key_Segments.size(),
                                          static_cast<std::size_t>(std::max(range.Stop + 1, 0)));
        for (std::size_t i = static_cast<std::size_t>(std::max(range.Start, 0)); i < stop; ++i) {
            const records::TTable_Foreign_Key_Segment &segment
                = side->Table_Foreign_Key_Segments[i];
            // Both ids are tested: a segment of another data source that lies within the range and
            // has the same Key_ID must not be taken.
            if (segment.Table_ID != aTableID || segment.Key_ID != aKeyID)
                continue;
            TForeignKeySegment line;
            line.DataSource_ID = aTableID;
            line.FIndex_ID = aKeyID;
            line.Segment_ID = segment.Segment_ID;
            line.Column = segment.Column;
            line.ColumnName = text::GetTableFieldNameByISN(aSide, segment.Table_ID, segment.Column);
            line.FlowISN = segment.Column;
            line.IndexToData = static_cast<int>(i);
            lines.push_back(line);
        }
    }
    return lines;
}

ComparedRows<TIndexSegment> CompareIndexSegments(std::vector<TIndexSegment> aLeft,
                                                 std::vector<TIndexSegment> aRight,
                                                 const foundation::CompareOptions &aOptions,
                                                 bool aCheckOnly)
{
    KeyedComparison<TIndexSegment> how;
    // A column replaced by another stays a deleted and an added line: going from column 3 to
    // column 5 gives two differences, not one changed segment. Column 3 with size 10 against
    // column 3 with size 20 shares its key and differs through itemsEqual.
    how.pairDeletedWithAdded = false;
    how.key = [](const TIndexSegment &s) { return IsnKey(s.FlowISN); };
    how.itemsEqual = [](const TIndexSegment &l, const TIndexSegment &r) {
        return l.Size == r.Size && l.Order == r.Order;
    };
    return CompareKeyedRows(std::move(aLeft), std::move(aRight), how, aOptions, aCheckOnly);
}

ComparedRows<TForeignKeySegment>
CompareForeignKeySegments(std::vector<TForeignKeySegment> aLeft,
                          std::vector<TForeignKeySegment> aRight,
                          const foundation::CompareOptions &aOptions, bool aCheckOnly)
{
    KeyedComparison<TForeignKeySegment> how;
    how.pairDeletedWithAdded = false;
    how.key = [](const TForeignKeySegment &s) { return IsnKey(s.FlowISN); };
    // The fill puts the column into FlowISN, so two filled segments with equal keys also agree
    // here. That leaves a missing partner as the way for such segments to differ.
    how.itemsEqual = [](const TForeignKeySegment &l, const TForeignKeySegment &r) {
        return l.Column == r.Column;
    };
    return CompareKeyedRows(std::move(aLeft), std::move(aRight), how, aOptions, aCheckOnly);
}

ComparedRows<TIndex> CompareDataSourceIndexes(std::vector<TIndex> aLeft, std::vector<TIndex> aRight,
                                              const foundation::CompareOptions &aOptions,
                                              bool aCheckOnly, ComparedSides aSides)
{
    // These must be the sides the two lists were filled from, left with left and right with right,
    // because the checks below read records and segments by the ids and positions in the rows.
    const model::SideRef aLeftSide = aSides.left;
    const model::SideRef aRightSide = aSides.right;
    using Check = std::function<bool(const TIndex &, const TIndex &)>;
    // A deleted and an added index paired as one changed index are checked on their segments
    // only.
    const Check paired = [&](const TIndex &l, const TIndex &r) {
        return indexSegmentsDiffer(aLeftSide, l, aRightSide, r, aOptions);
    };
    // Two indexes matched by key are checked on their settings as well as their segments.
    const Check matched = [&](const TIndex &l, const TIndex &r) {
        return indexDetailsDiffer(aLeftSide, l, aRightSide, r, aOptions);
    };
    // compareKeys takes both checks as one template type, and two lambdas have two types; wrapping
    // them in Check gives them the common one.
    return compareKeys(std::move(aLeft), std::move(aRight), kIndexesSection, aLeftSide, aRightSide,
                       aOptions, aCheckOnly, paired, matched);
}

ComparedRows<TForeignKey> CompareDataSourceForeignKeys(std::vector<TForeignKey> aLeft,
                                                       std::vector<TForeignKey> aRight,
                                                       const foundation::CompareOptions &aOptions,
                                                       bool aCheckOnly, ComparedSides aSides)
{
    const model::SideRef aLeftSide = aSides.left;
    const model::SideRef aRightSide = aSides.right;
    using Check = std::function<bool(const TForeignKey &, const TForeignKey &)>;
    const Check details = [&](const TForeignKey &l, const TForeignKey &r) {
        return foreignKeyDetailsDiffer(aLeftSide, l, aRightSide, r, aOptions);
    };
    // The same check serves paired and matched rows, since a foreign key has nothing but its
    // segments to look into.
    return compareKeys(std::move(aLeft), std::move(aRight), kForeignKeysSection, aLeftSide,
                       aRightSide, aOptions, aCheckOnly, details, details);
}

} // namespace compare
