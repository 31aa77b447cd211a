/*
 * Decides whether two records of the data repository are equal, given their section name and their
 * positions in the two sides' arrays. The section picks the array and the fields that count; a
 * shared helper fetches both records and settles the cases where one is absent, so the field tests
 * always get two real records. Comments held as numbers are resolved to text in their own side
 * first. Nothing is changed or stored, and a data source is additionally tested by its label and
 * value key.
 */
#include "compare/data_source_items.h"

#include "foundation/translation.h"
#include "model/comp_data.h"
#include "model/interned_texts.h"
#include "model/store.h"

#include <vector>

namespace compare {

namespace {

// Null for a missing array and for an index below 0 or past the end. With 5 rows, indexes 0 to 4
// give a row and 5 gives null.
template<class Row> const Row *rowAt(const std::vector<Row> *aRows, int aIndex)
{
    if (aRows == nullptr || aIndex < 0 || aIndex >= static_cast<int>(aRows->size()))
        return nullptr;
    return &(*aRows)[static_cast<std::size_t>(aIndex)];
}

// Comment numbers belong to one side, so they are never compared themselves: number 4 on the left
// and 9 on the right are equal when both lead to the same text.
bool sameComment(model::SideRef aLeft, int aLeftNumber, model::SideRef aRight, int aRightNumber)
{
    return model::GetCommentText(aLeft, aLeftNumber) == model::GetCommentText(aRight, aRightNumber);
}

// The two records of a section, or the rule for indexes outside the arrays.
template<class Row, class Equal>
bool compareRows(const std::vector<Row> model::TComp_Data::*aArray, model::SideRef aLeft,
                 int aLeftIndex, model::SideRef aRight, int aRightIndex, Equal equal)
{
    const model::TComp_Data *leftSide = aLeft.data;
    const model::TComp_Data *rightSide = aRight.data;
    // A side that is not loaded gives a null array, and so the same result as an index outside it.
    const Row *left = rowAt(leftSide ? &(leftSide->*aArray) : nullptr, aLeftIndex);
    const Row *right = rowAt(rightSide ? &(rightSide->*aArray) : nullptr, aRightIndex);
    // At least one pointer is null here, so the comparison is true only when both are: two absent
    // records are equal, while one absent and one present differ.
    if (left == nullptr || right == nullptr)
        return left == right;
    return equal(*left, *right);
}

// The label goes through the translation, so the key's text depends on the current language;
// compare only keys built under the same one.
QString labelled(const char *aLabel, const QString &aValue)
{
    return foundation::TranslatePhrase(QString::fromLatin1(aLabel)) + QStringLiteral(": ") + aValue;
}

} // namespace

QString DataSourceItemKey(const model::SideRef &aSide, int aIndex)
{
    const model::TComp_Data *side = aSide.data;
    const records::TTable *table = rowAt(side ? &side->Tables : nullptr, aIndex);
    if (table == nullptr)
        return {};
    // The parts follow each other without a separator, and the labels divide them. Untranslated, a
    // name Orders and a data source name ord begin the key as "Name: OrdersData source name: ord".
    return labelled("Name", table->Desc) + labelled("Data source name", table->Name)
        + labelled("Database", table->DBName) + labelled("Folder", table->Folder)
        + labelled("Public name", table->Public_Name);
}

bool AreDataSourceItemsEqual(const QString &aSection, int aLeftIndex, int aRightIndex,
                             const ComparedSides &aSides)
{
    const model::SideRef ls = aSides.left;
    const model::SideRef rs = aSides.right;
    using model::TComp_Data;

    if (aSection == kDataSourceSection) {
        const bool fieldsEqual
            = compareRows(&TComp_Data::Tables, ls, aLeftIndex, rs, aRightIndex,
                          [&](const records::TTable &l, const records::TTable &r) {
                              // ID and v10_ID are not tested, so a renumbered data source still
                              // counts as equal. IsXML is not tested either; that difference shows
                              // up in the length of the property lists.
                              return l.Desc == r.Desc && l.Name == r.Name && l.DBName == r.DBName
                                  && l.Folder == r.Folder && l.Public_Name == r.Public_Name
                                  && sameComment(ls, l.Comment, rs, r.Comment);
                          });
        // When both records are absent, fieldsEqual is true and both keys are empty, so the pair
        // stays equal.
        return fieldsEqual
            && DataSourceItemKey(ls, aLeftIndex) == DataSourceItemKey(rs, aRightIndex);
    }
    if (aSection == kIndexesSection) {
        return compareRows(
            &TComp_Data::Table_Keys, ls, aLeftIndex, rs, aRightIndex,
            [&](const records::TTable_Key &l, const records::TTable_Key &r) {
                return l.Name == r.Name && l.Key_Type == r.Key_Type && l.Direction == r.Direction
                    && l.Range_Mode == r.Range_Mode && l.Index_Type == r.Index_Type
                    && l.DB_Index_Name == r.DB_Index_Name && l.SQL_Details == r.SQL_Details
                    && l.Hint == r.Hint && l.Clustered == r.Clustered
                    && l.Drop_During_Reindex == r.Drop_During_Reindex && l.Primary == r.Primary
                    && sameComment(ls, l.Comment, rs, r.Comment);
            });
    }
    if (aSection == kForeignKeysSection) {
        return compareRows(
            &TComp_Data::Table_Foreign_Keys, ls, aLeftIndex, rs, aRightIndex,
            [&](const records::TTable_Foreign_Key &l, const records::TTable_Foreign_Key &r) {
                // The referenced table and key are compared by their stored numbers, not by the
                // names these lead to.
                return l.Name == r.Name && l.Key_Type == r.Key_Type
                    && l.Referenced_Table_ISN == r.Referenced_Table_ISN
                    && l.Referenced_Key_ISN == r.Referenced_Key_ISN
                    && l.Magic_Component_ID == r.Magic_Component_ID && l.CreateInDB == r.CreateInDB
                    && sameComment(ls, l.Comment, rs, r.Comment);
            });
    }
    if (aSection == kColumnsSection) {
        return compareRows(&TComp_Data::Table_Fields, ls, aLeftIndex, rs, aRightIndex,
                           [&](const records::TTable_Field &l, const records::TTable_Field &r) {
                               // Six things decide for a column: name, class, model, attribute,
                               // picture and comment text.
                               return l.Field_Name == r.Field_Name && l.FClass == r.FClass
                                   && l.Model == r.Model && l.Attribute == r.Attribute
                                   && l.Picture == r.Picture
                                   && sameComment(ls, l.Comment, rs, r.Comment);
                           });
    }
    if (aSection == kRelationshipsSection) {
        return compareRows(&TComp_Data::DataRelationships, ls, aLeftIndex, rs, aRightIndex,
                           [](const records::TDataRepositoryRelationship &l,
                              const records::TDataRepositoryRelationship &r) {
                               // The comment is compared as the record holds it, without the
                               // lookup by side that the sections above use.
                               return l.Name == r.Name && l.RelType == r.RelType
                                   && l.SourceTable_CompISN == r.SourceTable_CompISN
                                   && l.SourceTable_ISN == r.SourceTable_ISN
                                   && l.ReferencesTable_CompISN == r.ReferencesTable_CompISN
                                   && l.ReferencesTable_ISN == r.ReferencesTable_ISN
                                   && l.Comment == r.Comment;
                           });
    }
    if (aSection == kRelationshipFieldsSection) {
        return compareRows(
            &TComp_Data::DataRelationshipFields, ls, aLeftIndex, rs, aRightIndex,
            [](const records::TRelationshipField &l, const records::TRelationshipField &r) {
                // A field pair is equal only when both its source half and its references half
                // agree.
                return l.SourceCriteria == r.SourceCriteria && l.SourceField == r.SourceField
                    && l.SourceVariableVee == r.SourceVariableVee
                    && l.ReferencesCriteria == r.ReferencesCriteria
                    && l.ReferencesField == r.ReferencesField
                    && l.ReferencesVariableVee == r.ReferencesVariableVee;
            });
    }
    return true;
}

} // namespace compare
