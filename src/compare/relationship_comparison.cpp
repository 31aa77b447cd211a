/*
 * Compares the relationships of two sides together with their field pairs, in two forms: typed row
 * lists for one data source, and compare headers for the merge. The Fill functions pick records
 * from a side and keep each one's array position in IndexToData, which later steps use to get back
 * to the record. CompareKeyedLists matches the rows by key, and the nestedDiffer callbacks fill
 * and compare the field pairs of a matched relationship. Rows must be compared against the sides
 * they were filled from, with the arrays unchanged in between, or the positions point at other
 * records.
 */
#include "compare/relationship_comparison.h"

#include "compare/data_source_items.h"
#include "model/comp_data.h"
#include "model/store.h"

namespace compare {

namespace {

// A table ID counts only together with a component ID below 1, because the same number can occur
// inside a component. For aTableID 7, a relation with SourceTable_CompID 0 and SourceTable_ID 7
// matches, while one with SourceTable_CompID 3 and SourceTable_ID 7 does not, unless its
// references end matches.
bool touchesTable(const records::TDataRepositoryRelationship &aRelation, int aTableID)
{
    if (aTableID == 0)
        return true;
    if (aTableID < 0)
        return false;
    return (aRelation.SourceTable_CompID < 1 && aRelation.SourceTable_ID == aTableID)
        || (aRelation.ReferencesTable_CompID < 1 && aRelation.ReferencesTable_ID == aTableID);
}

QString fieldKey(const records::TRelationshipField &aField)
{
    return RelationshipFieldKey(aField.SourceCriteria, aField.SourceField,
                                aField.SourceVariableVee);
}

// The result points into the side's own array, so it must not be kept across a change of that
// array. A side without data or an index outside the array gives null, which the caller has to
// check.
const records::TRelationshipField *relationshipField(const model::SideRef &aSide, int aIndex)
{
    const model::TComp_Data *side = aSide.data;
    if (side == nullptr || aIndex < 0
        || aIndex >= static_cast<int>(side->DataRelationshipFields.size()))
        return nullptr;
    return &side->DataRelationshipFields[static_cast<std::size_t>(aIndex)];
}

// Every comparison of this file shows all its marks and gives the blank row opposite a line
// that line's mark as well as its colour.
template<class Row> KeyedComparison<Row> relationshipFrame()
{
    // Only the settings shared by both relationship comparisons are made here; each caller still
    // has to supply key and nestedDiffer.
    KeyedComparison<Row> how;
    how.showEveryMark = true;
    how.blankRowsTakeMark = true;
    how.pairDeletedWithAdded = false;
    return how;
}

} // namespace

QString RelationshipFieldKey(int aSourceCriteria, int aSourceField, int aSourceVariableVee)
{
    // The dots keep different ordinals apart: 1, 23, 4 gives "1.23.4" and 12, 3, 4 gives "12.3.4",
    // which would be the same text without them.
    return QStringLiteral("%1.%2.%3")
        .arg(aSourceCriteria)
        .arg(aSourceField)
        .arg(aSourceVariableVee);
}

std::vector<TCompareRelationship> FillDataSourceRelationships(const model::SideRef &aSide,
                                                              int aTableID)
{
    std::vector<TCompareRelationship> lines;
    const model::TComp_Data *side = aSide.data;
    if (side == nullptr)
        return lines;
    for (std::size_t i = 0; i < side->DataRelationships.size(); ++i) {
        const records::TDataRepositoryRelationship &r = side->DataRelationships[i];
        if (!touchesTable(r, aTableID))
            continue;
        TCompareRelationship line;
        line.ID = r.ID;
        // This is the ID that was asked for, not one read from the relationship, so it is 0 on
        // every line when all relationships were selected.
        line.TableID = aTableID;
        line.Name = r.Name;
        line.RelType = r.RelType;
        line.Comment = r.Comment;
        line.SourceTableISN = r.SourceTable_ISN;
        line.SourceTableID = r.SourceTable_ID;
        line.SourceCompISN = r.SourceTable_CompISN;
        line.SourceCompID = r.SourceTable_CompID;
        line.ReferencedTableISN = r.ReferencesTable_ISN;
        line.ReferencedTableID = r.ReferencesTable_ID;
        line.ReferencedCompISN = r.ReferencesTable_CompISN;
        line.ReferencedCompID = r.ReferencesTable_CompID;
        line.FlowISN = r.ISN;
        // The position in the side's full array, not in the filtered result: if only records 2 and
        // 5 match, the two lines carry 2 and 5.
        line.IndexToData = static_cast<int>(i);
        line.XMLNode = r.XMLNode;
        lines.push_back(line);
    }
    return lines;
}

std::vector<TCompareRelationshipField> FillRelationshipFields(const model::SideRef &aSide,
                                                              int aRelationshipISN)
{
    std::vector<TCompareRelationshipField> lines;
    const model::TComp_Data *side = aSide.data;
    if (side == nullptr)
        return lines;
    for (std::size_t i = 0; i < side->DataRelationshipFields.size(); ++i) {
        const records::TRelationshipField &f = side->DataRelationshipFields[i];
        // Field pairs are tied to their relationship by ISN alone, so relationships of one side
        // that shared an ISN would each get the pairs of both.
        if (f.DataRelationships_ISN != aRelationshipISN)
            continue;
        TCompareRelationshipField line;
        line.ID = f.ID;
        line.ISN = f.ISN;
        line.SourceTable_CompISN = f.SourceTable_CompISN;
        line.SourceTable_CompID = f.SourceTable_CompID;
        line.SourceTable_ISN = f.SourceTable_ISN;
        line.SourceTable_ID = f.SourceTable_ID;
        line.SourceCriteria = f.SourceCriteria;
        line.SourceField = f.SourceField;
        line.SourceVariableVee = f.SourceVariableVee;
        line.ReferencesTable_CompISN = f.ReferencesTable_CompISN;
        line.ReferencesTable_CompID = f.ReferencesTable_CompID;
        line.ReferencesTable_ISN = f.ReferencesTable_ISN;
        line.ReferencesTable_ID = f.ReferencesTable_ID;
        line.ReferencesCriteria = f.ReferencesCriteria;
        line.ReferencesField = f.ReferencesField;
        line.ReferencesVariableVee = f.ReferencesVariableVee;
        line.IndexToData = static_cast<int>(i);
        lines.push_back(line);
    }
    return lines;
}

std::vector<TCompareData> FillRelationshipCompareData(const model::SideRef &aSide, int aTableID)
{
    std::vector<TCompareData> lines;
    const model::TComp_Data *side = aSide.data;
    if (side == nullptr)
        return lines;
    for (std::size_t i = 0; i < side->DataRelationships.size(); ++i) {
        const records::TDataRepositoryRelationship &r = side->DataRelationships[i];
        if (!touchesTable(r, aTableID))
            continue;
        TCompareData line;
        line.FlowISN = r.ISN;
        line.XMLNode = r.XMLNode;
        line.IndexToData = static_cast<int>(i);
        lines.push_back(line);
    }
    return lines;
}

// These lines carry nothing but the array position. FlowISN and XMLNode are left unset, which is
// why BuildCompareHeaderKeys has to go back to the record for the key of a field pair.
std::vector<TCompareData> FillRelationshipFieldCompareData(const model::SideRef &aSide,
                                                           int aRelationshipISN)
{
    std::vector<TCompareData> lines;
    const model::TComp_Data *side = aSide.data;
    if (side == nullptr)
        return lines;
    for (std::size_t i = 0; i < side->DataRelationshipFields.size(); ++i) {
        if (side->DataRelationshipFields[i].DataRelationships_ISN != aRelationshipISN)
            continue;
        TCompareData line;
        line.IndexToData = static_cast<int>(i);
        lines.push_back(line);
    }
    return lines;
}

int GetRelationshipISN(const model::SideRef &aSide, int aIndex)
{
    const model::TComp_Data *side = aSide.data;
    // The range is checked on the signed index before the cast, since a negative one would turn
    // into a huge unsigned position.
    if (side == nullptr || aIndex < 0 || aIndex >= static_cast<int>(side->DataRelationships.size()))
        return 0;
    return side->DataRelationships[static_cast<std::size_t>(aIndex)].ISN;
}

void BuildCompareHeaderKeys(const TCompareHeader &aHeader, const model::SideRef &aSide,
                            QStringList &aKeys)
{
    for (const TCompareData &line : aHeader.Data) {
        if (aHeader.Section == records::sRelationships) {
            aKeys.append(IsnKey(line.FlowISN));
        } else if (aHeader.Section == records::sRelationshipFields) {
            const records::TRelationshipField *field = relationshipField(aSide, line.IndexToData);
            // A line whose record can't be found still adds an empty key. Skipping it would shift
            // the keys of all following lines, as CompareRelationships hands keys out by position.
            aKeys.append(field ? fieldKey(*field) : QString());
        }
    }
}

bool CompareRelationshipFields(std::vector<TCompareRelationshipField> &aLeft,
                               std::vector<TCompareRelationshipField> &aRight,
                               const foundation::CompareOptions &aOptions, bool aCheckOnly)
{
    // Sets up its own frame instead of using relationshipFrame, so showEveryMark and
    // changedWhateverShown keep their defaults here, unlike in the comparisons of relationships.
    KeyedComparison<TCompareRelationshipField> how;
    how.blankRowsTakeMark = true;
    how.pairDeletedWithAdded = false;
    how.key = [](const TCompareRelationshipField &f) {
        return RelationshipFieldKey(f.SourceCriteria, f.SourceField, f.SourceVariableVee);
    };
    // Rows matched by key already agree on the three source values, so the references values
    // decide. If 1.2.0 refers to field 3 on the left and field 4 on the right, the pair is
    // unequal. IDs, ISNs and the table and component references are not looked at, so a difference
    // in those alone does not count.
    how.itemsEqual = [](const TCompareRelationshipField &l, const TCompareRelationshipField &r) {
        return l.SourceCriteria == r.SourceCriteria && l.SourceField == r.SourceField
            && l.SourceVariableVee == r.SourceVariableVee
            && l.ReferencesCriteria == r.ReferencesCriteria
            && l.ReferencesField == r.ReferencesField
            && l.ReferencesVariableVee == r.ReferencesVariableVee;
    };
    return CompareKeyedLists(aLeft, aRight, how, aOptions, aCheckOnly);
}

bool CompareDataSourceRelationships(std::vector<TCompareRelationship> &aLeft,
                                    std::vector<TCompareRelationship> &aRight,
                                    const foundation::CompareOptions &aOptions, bool aCheckOnly,
                                    ComparedSides aSides)
{
    bool fieldsDiffer = false;
    auto how = relationshipFrame<TCompareRelationship>();
    how.changedWhateverShown = true;
    how.key = [](const TCompareRelationship &r) { return IsnKey(r.FlowISN); };
    // The field pairs are compared even when the relationships themselves are already unequal,
    // because fieldsDiffer and HasChangedDetails depend on that second result. Returning early on
    // unequal would lose both. The filled field lists are local, so their alignment and marks are
    // dropped and only the outcome is kept.
    how.nestedDiffer = [&](TCompareRelationship &l, TCompareRelationship &r) {
        const bool unequal = !AreDataSourceItemsEqual(kRelationshipsSection, l.IndexToData,
                                                      r.IndexToData, { aSides.left, aSides.right });
        std::vector<TCompareRelationshipField> leftFields
            = FillRelationshipFields(aSides.left, l.FlowISN);
        std::vector<TCompareRelationshipField> rightFields
            = FillRelationshipFields(aSides.right, r.FlowISN);
        if (CompareRelationshipFields(leftFields, rightFields, aOptions, aCheckOnly)) {
            fieldsDiffer = true;
            l.HasChangedDetails = true;
            r.HasChangedDetails = true;
            return true;
        }
        return unequal;
    };
    // The callback sets fieldsDiffer during this call, so the flag means nothing until it has
    // returned.
    const bool anyMark = CompareKeyedLists(aLeft, aRight, how, aOptions, aCheckOnly);
    // Added, deleted or item-unequal relationships alone answer true only to a check-only
    // question: the data source itself is unchanged unless field pairs differ.
    return aCheckOnly ? anyMark : fieldsDiffer;
}

// Works on two levels. Called with relationships, it builds temporary headers of field pairs for
// each matched pair and calls itself on them; called with field pairs, it goes no deeper. The left
// header's Section alone chooses the level and the return rule, so both headers must hold the same
// section.
bool CompareRelationships(TCompareHeader &aLeft, TCompareHeader &aRight,
                          const foundation::CompareOptions &aOptions, bool aCheckOnly,
                          ComparedSides aSides)
{
    QStringList leftKeys;
    QStringList rightKeys;
    // Both key lists have to be built before CompareKeyedLists runs, since it rebuilds the Data
    // they are read from.
    BuildCompareHeaderKeys(aLeft, aSides.left, leftKeys);
    BuildCompareHeaderKeys(aRight, aSides.right, rightKeys);
    // The keys come from the headers (the field pair key needs each header's side); the frame
    // asks for the key of every left row and then of every right row, in order.
    const QStringList keys = leftKeys + rightKeys;
    // With two left rows and three right rows, positions 0 and 1 serve the left list and 2 to 4
    // the right. The key callback ignores the row it is given, so asking twice for one row, or in
    // another order, would give every later row a wrong key.
    qsizetype nextKey = 0;
    const QString &section = aLeft.Section == records::sRelationships ? kRelationshipsSection
                                                                      : kRelationshipFieldsSection;
    bool changed = false;
    auto how = relationshipFrame<TCompareData>();
    how.changedWhateverShown = true;
    how.key
        = [&](const TCompareData &) { return nextKey < keys.size() ? keys[nextKey++] : QString(); };
    how.nestedDiffer = [&](TCompareData &l, TCompareData &r) {
        bool differs = !AreDataSourceItemsEqual(section, l.IndexToData, r.IndexToData, aSides);
        if (aLeft.Section == records::sRelationships) {
            // Each relationship's ISN is looked up on its own side through its array position, so
            // the two field lists are right even where the ISNs differ. The headers live only for
            // this callback; what remains of them is the flag on both rows and the value of
            // differs.
            TCompareHeader leftFields { records::sRelationshipFields, aLeft.Project,
                                        FillRelationshipFieldCompareData(
                                            aSides.left,
                                            GetRelationshipISN(aSides.left, l.IndexToData)) };
            TCompareHeader rightFields { records::sRelationshipFields, aRight.Project,
                                         FillRelationshipFieldCompareData(
                                             aSides.right,
                                             GetRelationshipISN(aSides.right, r.IndexToData)) };
            if (CompareRelationships(leftFields, rightFields, aOptions, aCheckOnly, aSides)) {
                l.HasChangedDetails = true;
                r.HasChangedDetails = true;
                differs = true;
            }
        }
        // Collects the result over all matched pairs. Added and deleted rows have no partner and
        // leave it untouched, which sets it apart from anyMark.
        changed = changed || differs;
        return differs;
    };
    const bool anyMark = CompareKeyedLists(aLeft.Data, aRight.Data, how, aOptions, aCheckOnly);
    // The merge takes added and deleted relationships from their own marks, so at the top level
    // they alone answer true only to a check-only question. A field pair added to or removed
    // from a relationship, though, is a change of that relationship: without it the
    // relationship would be taken as unchanged and the branch's edit lost.
    if (aCheckOnly || aLeft.Section == records::sRelationshipFields)
        return anyMark;
    return changed;
}

} // namespace compare
