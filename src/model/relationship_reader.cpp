/*
 * Turns a relationships element into two flat arrays of the current TComp_Data: one row per
 * relationship and one per field pair. A pair points back to its relationship through
 * DataRelationships_ID, the 1-based position of that row. Children are handled in document order,
 * and table references read for the relationship are copied down into its pairs. The relationship
 * rows also keep their pugixml node, a handle that owns nothing, so the parsed document must
 * outlive any use of it.
 */
#include "model/relationship_reader.h"
#include "model/loading/workspace.h"

#include "foundation/text_helpers.h"
#include "model/component_reader.h"
#include "model/loaded_lookups.h"
#include "model/store.h"
#include "model/xml_read.h"

#include <cstring>

namespace model {

namespace {

using foundation::TPropertyClass;

// Naming the accepted values keeps a number outside the enumeration from being stored: it becomes
// fcNA.
TDataSourceRelationshipFieldCriteria criteriaOf(int aValue)
{
    switch (aValue) {
    case fcColumn:
        return fcColumn;
    case fcVariable:
        return fcVariable;
    default:
        return fcNA;
    }
}

// The one comp attribute fills two outputs: the number as written and the ID looked up from it.
// The lookup takes the raw number, before NonNegative is applied.
void readTableReference(const pugi::xml_node &aTable, int &aCompISN, int &aCompID, int &aISN)
{
    const int comp = AttrInt(aTable, "comp");
    aCompISN = TPropertyClass::NonNegative(comp);
    aCompID = TPropertyClass::NonNegative(ResolveLoadedComponentID(comp, 0));
    aISN = AttrInt(aTable, "obj");
}

} // namespace

void ReadDataRepositoryRelationships(const pugi::xml_node &aElement)
{
    pugi::xml_node relationships = aElement;
    // Only the first element child is considered, past any text or comment nodes. With no such
    // child the node stays null and the next check returns.
    if (NameIs(relationships, "DataRepositoryProperties")) {
        relationships = {};
        for (pugi::xml_node child : aElement.children()) {
            if (IsElement(child)) {
                relationships = child;
                break;
            }
        }
    }
    // This check comes before the arrays are cleared, so a null node leaves the earlier rows
    // alone. An empty Relationships element passes it and leaves both arrays empty.
    if (!relationships || !NameIs(relationships, "Relationships"))
        return;

    TComp_Data &current = loadingWorkspace().current;
    current.DataRelationshipFields.clear();
    // The full size is set up front, so r must advance only for the nodes that ElementChildCount
    // counts, or it would run past the end.
    current.DataRelationships.assign(std::size_t(ElementChildCount(relationships)),
                                     TDataRepositoryRelationship {});
    std::size_t r = 0;
    for (pugi::xml_node relationship : relationships.children()) {
        if (!IsElement(relationship))
            continue;
        TDataRepositoryRelationship &row = current.DataRelationships[r];
        row.XMLNode = relationship;
        // ID is the position and ISN the number from the file: relationships with ids 7 and 9 get
        // ID 1 and 2.
        row.ID = int(r) + 1;
        row.ISN = AttrInt(relationship, "id");
        row.Name = AttrText(relationship, "name");
        row.RelType = AttrInt(relationship, "type");
        for (pugi::xml_node child : relationship.children()) {
            if (!IsElement(child))
                continue;
            if (NameIs(child, "Comment")) {
                row.Comment = AttrText(child, "val");
            } else if (NameIs(child, "SourceTable")) {
                readTableReference(child, row.SourceTable_CompISN, row.SourceTable_CompID,
                                   row.SourceTable_ISN);
            } else if (NameIs(child, "ReferencesTable")) {
                readTableReference(child, row.ReferencesTable_CompISN, row.ReferencesTable_CompID,
                                   row.ReferencesTable_ISN);
            } else if (NameIs(child, "RelationshipFields")) {
                // All relationships share this array, so the new pairs are added to its present
                // size: 5 rows held and 3 to come reserve 8.
                current.DataRelationshipFields.reserve(current.DataRelationshipFields.size()
                                                       + std::size_t(ElementChildCount(child)));
                // Numbering restarts for each list, so a pair's ID identifies it only together
                // with its relationship: lists of two pairs and one pair give 1, 2 and 1.
                int pairNumber = 1;
                for (pugi::xml_node pair : child.children()) {
                    if (!IsElement(pair))
                        continue;
                    TRelationshipField field;
                    field.DataRelationships_ISN = row.ISN;
                    field.DataRelationships_ID = row.ID;
                    field.ISN = AttrInt(pair, "id");
                    field.ID = pairNumber;
                    for (pugi::xml_node side : pair.children()) {
                        if (!IsElement(side))
                            continue;
                        const bool source = NameIs(side, "Source");
                        if (!source && !NameIs(side, "References"))
                            continue;
                        // The pair takes the table references read so far.
                        field.SourceTable_CompISN = row.SourceTable_CompISN;
                        field.SourceTable_CompID = row.SourceTable_CompID;
                        field.SourceTable_ISN = row.SourceTable_ISN;
                        field.ReferencesTable_CompISN = row.ReferencesTable_CompISN;
                        field.ReferencesTable_CompID = row.ReferencesTable_CompID;
                        field.ReferencesTable_ISN = row.ReferencesTable_ISN;
                        const TDataSourceRelationshipFieldCriteria criteria
                            = criteriaOf(AttrInt(side, "criteria"));
                        const int fieldValue = AttrInt(side, "field");
                        const int variableVee = AttrInt(side, "variableVee");
                        if (source) {
                            field.SourceCriteria = criteria;
                            field.SourceField = fieldValue;
                            field.SourceVariableVee = variableVee;
                        } else {
                            field.ReferencesCriteria = criteria;
                            field.ReferencesField = fieldValue;
                            field.ReferencesVariableVee = variableVee;
                        }
                    }
                    // A pair is stored even when it has neither side; its table references then
                    // keep their initial values.
                    current.DataRelationshipFields.push_back(field);
                    ++pairNumber;
                }
            }
        }
        ++r;
    }
}

} // namespace model
