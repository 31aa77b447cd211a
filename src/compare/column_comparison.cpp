/*
 * Builds the column rows of a data source and the property rows of a column from a side's arrays,
 * and compares two such lists. CompareDataSourceColumns supplies the column rules to the keyed
 * comparison, which calls back for keys, changed pairs and nested differences. Each column row
 * keeps its position in Table_Fields, and the callbacks use it to return to the stored record and
 * to build property lists only for pairs that need them. The rows must therefore come from the
 * sides handed in, with those arrays unchanged since.
 */
#include "compare/column_comparison.h"

#include "compare/data_source_items.h"
#include "compare/property_alignment.h"
#include "compare/same_content.h"
#include "foundation/translation.h"
#include "model/comp_data.h"
#include "model/index_accessors.h"
#include "model/interned_texts.h"
#include "model/store.h"
#include "model/xml_read.h"
#include "records/project_slots.h"
#include "text/model_types.h"
#include "text/property_captions.h"
#include "text/side_addressing.h"

#include <algorithm>

namespace compare {

namespace {

// Properties and sub-properties of these exact names get ComparePropValueForCompare set.
// RaiseEvent rows set it themselves and need no entry here.
const QStringList kValueForCompareNames { QStringLiteral("HelpPrompt"),
                                          QStringLiteral("HelpScreen"), QStringLiteral("Tooltip"),
                                          QStringLiteral("SelectProgram") };
// A property of one of these exact names becomes a header row. Sub-properties are not tested
// against this list.
const QStringList kStyleGroupNames {
    QStringLiteral("Browser"),        QStringLiteral("BrowserTable"),
    QStringLiteral("GuiDisplay"),     QStringLiteral("GuiDisplayTable"),
    QStringLiteral("GuiOutput"),      QStringLiteral("GuiOutputTable"),
    QStringLiteral("RichClient"),     QStringLiteral("RichClientTable"),
    QStringLiteral("TextBased"),      QStringLiteral("WebClient"),
    QStringLiteral("WebClientTable"),
};

// A value counts as blank when nothing but blanks and control characters is left.
bool isBlankValue(const QString &aValue)
{
    // An empty value counts as blank too, since all_of is true for no characters. The category
    // test adds the control characters above 0x20, such as 0x7F; a no-break space (0xA0) is not
    // blank.
    return std::all_of(aValue.begin(), aValue.end(), [](QChar c) {
        return c.unicode() <= 0x20 || c.category() == QChar::Other_Control;
    });
}

// The type text of a column: its model's type when the model is at hand (the project's own,
// or a component's while the component's data is loaded), otherwise the column's own type.
QString columnTypeText(const model::SideRef &aSide, const records::TTable_Field &aColumn)
{
    if (aColumn.Model > 0 && aColumn.Magic_Component_ID > 0 && text::componentDataLoaded()) {
        const model::SideRef component = aSide.component(aColumn.Magic_Component_ID);
        // The column's model number is first turned into the component's item ID and then looked
        // up in the component's side, not in the side that holds the column.
        const int model
            = text::GetModelIDFromV10ID(component,
                                        text::GetComponentItemID(aSide, aColumn.Magic_Component_ID,
                                                                 records::ciModel, aColumn.Model));
        return foundation::TranslatePhrase(
            text::GetModelTypeText(component, model, text::GetModelAttribute(component, model)));
    }
    // The component test keeps a component's model number from being looked up among the project's
    // own models when the component's data is not loaded; such a column falls through to its own
    // type below.
    if (aColumn.Model > 0 && aColumn.Magic_Component_ID <= 0) {
        const int model = text::GetModelIDFromV10ID(aSide, aColumn.Model);
        return foundation::TranslatePhrase(
            text::GetModelTypeText(aSide, model, text::GetModelAttribute(aSide, model)));
    }
    return foundation::TranslatePhrase(text::GetTableFieldTypeText(
        aSide, aColumn.Table_ID, aColumn.Field_ID,
        text::GetTableFieldAttribute(aSide, aColumn.Table_ID, aColumn.Field_ID)));
}

// Marks aRow and every row of its name in aOther whose value differs; aRow alone when aOther
// has no row of its name.
void markAgainst(TCompareProperty &aRow, std::vector<TCompareProperty> &aOther,
                 const foundation::CompareOptions &aOptions)
{
    bool named = false;
    // The loop does not stop at the first row of the name, because names may repeat. With A=1 here
    // and A=1, A=2 opposite, this row and the second one opposite are marked, the first one
    // opposite is not.
    for (TCompareProperty &other : aOther) {
        if (other.PropName != aRow.PropName)
            continue;
        named = true;
        if (other.PropValue != aRow.PropValue) {
            MarkPropertyChanged(aRow, aOptions);
            MarkPropertyChanged(other, aOptions);
        }
    }
    // A row of the same name with an equal value also sets the flag, so only a name the other list
    // lacks gets here.
    if (!named)
        MarkPropertyChanged(aRow, aOptions);
}

// The property lists of a pair of columns.
struct ColumnPropertyLists
{
    std::vector<TCompareProperty> left;
    std::vector<TCompareProperty> right;
};

// Each index is read in its own side, as a position in one side's Table_Fields means nothing in
// the other's.
ColumnPropertyLists propertyLists(const model::SideRef &aLeftSide, const TColumn &aLeft,
                                  const model::SideRef &aRightSide, const TColumn &aRight)
{
    return { FillColumnProperties(aLeftSide, aLeft.IndexToData),
             FillColumnProperties(aRightSide, aRight.IndexToData) };
}

} // namespace

std::vector<TColumn> FillDataSourceColumns(const model::SideRef &aSide, int aTableID)
{
    std::vector<TColumn> lines;
    const model::TComp_Data *side = aSide.data;
    if (side == nullptr)
        return lines;
    lines.reserve(50);
    const model::IndexRange range = model::GetTableFieldsIndexRange_Comps(aSide, aTableID);
    // Stop is inclusive, and both ends are held inside the array: a range of 4 to 6 over six
    // fields reads 4 and 5, and one of -1 to -1 reads nothing.
    for (int i = std::max(range.Start, 0);
         i <= range.Stop && i < static_cast<int>(side->Table_Fields.size()); ++i) {
        const records::TTable_Field &column = side->Table_Fields[static_cast<std::size_t>(i)];
        // The range only narrows the search; this test decides which fields belong to the data
        // source.
        if (column.Table_ID != aTableID)
            continue;
        TColumn line;
        line.TableID = column.Table_ID;
        line.ColumnID = column.Field_ID;
        line.Name = column.Field_Name;
        line.Model = column.Model;
        line.Magic_Component_ID = column.Magic_Component_ID;
        line.Attribute = columnTypeText(aSide, column);
        line.Picture = text::GetTableFieldPropertyValue(aSide, column.Table_ID, column.Field_ID,
                                                        QStringLiteral("Picture"));
        line.Comment = model::GetCommentText(aSide, column.Comment);
        line.FlowISN = column.ISN;
        // The comparison finds the record and its properties again through this index, so it must
        // stay the position in Table_Fields and not the position in the returned list.
        line.IndexToData = i;
        line.XMLNode = column.XMLNode;
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<TCompareProperty> FillColumnProperties(const model::SideRef &aSide, int aIndex)
{
    std::vector<TCompareProperty> rows;
    const model::TComp_Data *side = aSide.data;
    // The negative test must come before the cast to size_t below, which would turn -1 into a huge
    // index.
    if (side == nullptr || aIndex < 0 || aIndex >= static_cast<int>(side->Table_Fields.size()))
        return rows;
    const records::TTable_Field &column = side->Table_Fields[static_cast<std::size_t>(aIndex)];
    const int table = column.Table_ID;
    const int field = column.Field_ID;
    // The rows are large records: growing the list a row at a time moved them again and again.
    rows.reserve(16);

    // This row is added without a blank test, so the list of a valid index has at least one row,
    // even when the database name is empty.
    TCompareProperty dbName;
    dbName.PropName = QStringLiteral("DB Column name");
    dbName.PropValue = column.DB_Name;
    rows.push_back(std::move(dbName));

    const model::IndexRange props = model::GetTableFieldsPropsIndexRange_Comps(aSide, table, field);
    // This range covers the sub-properties of all the column's properties, which is why the inner
    // loop filters by Property_ID.
    const model::IndexRange subs
        = model::GetTableFieldsSubPropsIndexRange_Comps(aSide, table, field);
    for (int p = std::max(props.Start, 0);
         p <= props.Stop && p < static_cast<int>(side->Table_Fields_Props.size()); ++p) {
        const records::TTable_Field_Property &prop
            = side->Table_Fields_Props[static_cast<std::size_t>(p)];
        // Skipping a property here also drops its sub-properties and events, since they are added
        // further down in the same pass.
        if (isBlankValue(prop.Value) || !text::IsPropertyVisible(prop.Name))
            continue;
        TCompareProperty row;
        row.PropName = prop.Name;
        row.PropValue = prop.Value;
        row.PropValueForCompare = prop.Value;
        row.MagicComponentID = prop.Magic_Component_ID;
        row.ComparePropValueForCompare = kValueForCompareNames.contains(prop.Name);
        row.IsHeader = kStyleGroupNames.contains(prop.Name);
        // The property's row goes in before its Level 1 rows, so each of those follows the
        // property it belongs to.
        rows.push_back(std::move(row));

        for (int s = std::max(subs.Start, 0);
             s <= subs.Stop && s < static_cast<int>(side->Table_Fields_Sub_Props.size()); ++s) {
            const records::TTable_Field_Sub_Property &sub
                = side->Table_Fields_Sub_Props[static_cast<std::size_t>(s)];
            if (sub.Property_ID != prop.Property_ID)
                continue;
            // A RaiseEvent sub-property gets no row of its own; its triggers below supply the
            // rows, and without a trigger nothing is added. Other sub-properties are added even
            // when their value is blank.
            if (sub.Name != QLatin1StringView("RaiseEvent")) {
                TCompareProperty subRow;
                subRow.Level = 1;
                subRow.PropName = sub.Name;
                subRow.PropValue = sub.Value;
                subRow.PropValueForCompare = sub.Value;
                subRow.MagicComponentID = sub.Magic_Component_ID;
                subRow.SourceTable = sub.SourceTable;
                subRow.SourceTable_MagicComponent = sub.SourceTable_MagicComponent;
                subRow.ComparePropValueForCompare = kValueForCompareNames.contains(sub.Name);
                rows.push_back(std::move(subRow));
            }
            // The triggers are searched across the whole side, so all four IDs must match. The
            // search runs for sub-properties of other names too, and two matching triggers give
            // two RaiseEvent rows.
            for (const records::TTable_Field_Sub_Property_Trigger &trigger :
                 side->Table_Field_Sub_Property_Triggers) {
                if (trigger.Table_ID != sub.Table_ID || trigger.Field_ID != sub.Field_ID
                    || trigger.Property_ID != sub.Property_ID
                    || trigger.Sub_Property_ID != sub.Sub_Property_ID)
                    continue;
                TCompareProperty event;
                event.Level = 1;
                event.PropName = QStringLiteral("RaiseEvent");
                event.PropValue = trigger.Trigger;
                event.PropValueForCompare = trigger.Trigger;
                event.MagicComponentID = trigger.Magic_Component_ID;
                event.Trigger_Type = trigger.Trigger_Type;
                event.ComparePropValueForCompare = true;
                rows.push_back(std::move(event));
            }
        }
    }
    return rows;
}

ComparedRows<TCompareProperty> CompareColumnProperties(std::vector<TCompareProperty> aLeft,
                                                       std::vector<TCompareProperty> aRight,
                                                       const foundation::CompareOptions &aOptions)
{
    ComparedRows<TCompareProperty> rows { std::move(aLeft), std::move(aRight) };
    // The first pass compares every pair of rows that share a name and can mark both lists.
    for (TCompareProperty &left : rows.left)
        markAgainst(left, rows.right, aOptions);
    // What is left to find is a right row whose name the left list lacks. With A=1 on the left and
    // A=1, B=2 on the right, the first pass marks nothing and this one marks B.
    for (TCompareProperty &right : rows.right) {
        if (right.vMode.isEmpty())
            markAgainst(right, rows.left, aOptions);
    }
    rows.marked = detail::anyMarked(rows.left) || detail::anyMarked(rows.right);
    return rows;
}

ComparedRows<TColumn> CompareDataSourceColumns(std::vector<TColumn> aLeft,
                                               std::vector<TColumn> aRight,
                                               const foundation::CompareOptions &aOptions,
                                               bool aCheckOnly, ComparedSides aSides)
{
    const model::SideRef aLeftSide = aSides.left;
    const model::SideRef aRightSide = aSides.right;
    auto itemsEqual = [&](const TColumn &l, const TColumn &r) {
        return AreDataSourceItemsEqual(kColumnsSection, l.IndexToData, r.IndexToData,
                                       { aLeftSide, aRightSide });
    };
    // The frame's itemsEqual stays empty: with it set, a matched pair with unequal items would be
    // marked without a call to nestedDiffer, and HasChangedProperties would not be set. The item
    // test runs inside the hooks instead.
    KeyedComparison<TColumn> how;
    how.key
        = [&](const TColumn &c) { return aOptions.cbCompareWithISN ? IsnKey(c.FlowISN) : c.Name; };
    // When keyed by name, a renamed column comes out of the diff as a deleted and an added row. If
    // both have ISN 5 and their items differ, they become one changed pair; with equal items they
    // stay deleted and added.
    how.pairAsChanged = [&](const TColumn &l, const TColumn &r) {
        return l.FlowISN == r.FlowISN && !itemsEqual(l, r);
    };
    // The pair is already marked changed when this runs, so the property lists decide only the
    // HasChangedProperties flags.
    how.afterPairedAsChanged = [&](TColumn &l, TColumn &r) {
        ColumnPropertyLists properties = propertyLists(aLeftSide, l, aRightSide, r);
        if (CompareColumnProperties(std::move(properties.left), std::move(properties.right),
                                    aOptions)
                .marked) {
            l.HasChangedProperties = true;
            r.HasChangedProperties = true;
        }
    };
    how.nestedDiffer = [&](TColumn &l, TColumn &r) {
        // Columns written alike have alike properties: making and aligning their two property
        // lists was most of a data source's comparison.
        if (itemsEqual(l, r) && SameElements(l.XMLNode, r.XMLNode))
            return false;
        ColumnPropertyLists properties = propertyLists(aLeftSide, l, aRightSide, r);
        // Unequal items make the pair changed whatever the property lists say; comparing those
        // only sets the flags.
        if (!itemsEqual(l, r)) {
            if (CompareColumnProperties(std::move(properties.left), std::move(properties.right),
                                        aOptions)
                    .marked) {
                l.HasChangedProperties = true;
                r.HasChangedProperties = true;
            }
            return true;
        }
        // The items are equal here but the XML elements are not, so the property lists alone
        // decide. A difference that does not reach the property rows, such as one in a hidden
        // property, leaves the pair unmarked.
        if (AlignAndCompareProperties(properties.left, properties.right, aOptions)) {
            l.HasChangedProperties = true;
            r.HasChangedProperties = true;
            return true;
        }
        return false;
    };
    // The frame calls the pairing and nested hooks only while cbShowChanged is on, as
    // changedWhateverShown keeps its default. The hooks capture locals by reference, which holds
    // because they run within this call.
    return CompareKeyedRows(std::move(aLeft), std::move(aRight), how, aOptions, aCheckOnly);
}

} // namespace compare
