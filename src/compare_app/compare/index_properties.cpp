/*
 * Builds the property rows of one index per side and marks the rows whose values differ.
 * FillIndexProperties comes first; CompareIndexProperties then pairs the two lists by position
 * alone. That pairing holds because indexPropertyRows adds the same rows in the same order for
 * every index it finds, so a row added for some indexes only would shift the ones after it.
 */
#include "compare_app/compare/index_properties.h"

#include "text/property_decoders.h"

#include <algorithm>

namespace compare_app::compare {

namespace {

records::TCompareProperty indexPropertyRow(int aLevel, const char *aName, const QString &aValue)
{
    records::TCompareProperty row;
    row.Level = aLevel;
    row.PropName = QString::fromLatin1(aName);
    row.PropValue = aValue;
    // The panes show the rows as built.
    row.PropName_toShow = row.PropName;
    row.PropValue_toShow = aValue;
    return row;
}

std::vector<records::TCompareProperty> indexPropertyRows(::model::SideRef aSide, int aIndex)
{
    std::vector<records::TCompareProperty> rows;
    const ::model::TComp_Data *data = aSide.data;
    // An index that is not found gives an empty list, and CompareIndexProperties then marks
    // nothing on the other side either.
    if (!data || aIndex < 0 || aIndex >= int(data->Table_Keys.size()))
        return rows;
    const records::TTable_Key &key = data->Table_Keys[size_t(aIndex)];
    const auto decoded = [&key](const char *aName, const QString &aCode) {
        return ::text::DecodeIndexProperty(QString::fromLatin1(aName), aCode, key.Hint);
    };
    // Group rows have an empty value on both sides, so they compare equal and don't get a mark of
    // their own when a setting below them differs.
    rows.push_back(indexPropertyRow(0, "Advanced", QString()));
    rows.push_back(indexPropertyRow(1, "Direction", decoded("DIRECTION", key.Direction)));
    rows.push_back(indexPropertyRow(1, "Range mode", decoded("RANGE_MODE", key.Range_Mode)));
    rows.push_back(indexPropertyRow(0, "SQL", QString()));
    // The SQL details and the index name go in as stored, without decoding.
    rows.push_back(indexPropertyRow(1, "Information for SQL Database", key.SQL_Details));
    rows.push_back(indexPropertyRow(1, "DB Index Name", key.DB_Index_Name));
    rows.push_back(indexPropertyRow(1, "Index type", decoded("SQL_INDEX_TYPE", key.Index_Type)));
    rows.push_back(indexPropertyRow(1, "Hint", decoded("HINT", key.Has_Hint)));
    rows.push_back(indexPropertyRow(1, "Clustered", decoded("CLUSTERED", key.Clustered)));
    return rows;
}

} // namespace

IndexPropertyLists FillIndexProperties(const ::compare::ComparedSides &aSides, int aLeftIndex,
                                       int aRightIndex)
{
    IndexPropertyLists lists;
    lists.IndexPropertiesLeft = indexPropertyRows(aSides.left, aLeftIndex);
    lists.IndexPropertiesRight = indexPropertyRows(aSides.right, aRightIndex);
    return lists;
}

bool CompareIndexProperties(IndexPropertyLists &aLists, records::RgbColor aChangedColor)
{
    auto &left = aLists.IndexPropertiesLeft;
    auto &right = aLists.IndexPropertiesRight;
    if (left.empty() || right.empty())
        return false;
    bool marked = false;
    for (size_t i = 0; i < std::min(left.size(), right.size()); ++i) {
        // Decoded settings are compared by their words, so two codes that decode to the same text
        // count as equal.
        if (left[i].PropValue == right[i].PropValue)
            continue;
        // Marks are only set here, not cleared: after a value changes, the lists have to be filled
        // again before the next comparison.
        for (records::TCompareProperty *row : { &left[i], &right[i] }) {
            row->vMode = QStringLiteral("C");
            row->LineBGColor = aChangedColor;
        }
        marked = true;
    }
    return marked;
}

} // namespace compare_app::compare
