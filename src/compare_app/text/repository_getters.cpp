/*
 * Looks up names, numbers, properties and comments of data sources, models, helps, rights and
 * component items for display. Side getters either search the records of a compare store slot
 * directly or turn the slot number into a SideRef and forward to the shared lookup of the same
 * name. The Legacy getters work on the current data instead, and GetRightNameByID crosses over to
 * them for a component's right. Some lists are addressed by row, with row 0 standing for no
 * object, while others are scanned for a matching id, so a number must not be moved from one kind
 * of getter to the other. Missing comments give empty text, whereas missing model classes, helps
 * and rights give "Unknown".
 */
#include "compare_app/text/repository_getters.h"

#include "compare_app/model/project_store.h"
#include "compare_app/model/side_index_ranges.h"
#include "compare_app/text/side_names.h"
#include "model/project_store.h"
#include "text/object_names.h"
#include "text/side_addressing.h"

#include <algorithm>

namespace compare_app::text {

namespace {

const QString unknown = QStringLiteral("Unknown");

// The result may be null, and callers test it before touching a list.
const ::model::TComp_Data *slot(int aSide)
{
    return compare_app::model::compareStore().CompData.find(aSide);
}

const ::model::TComp_Data &currentData()
{
    // Side -1 selects the current data, not a compare slot. The pointer is dereferenced without a
    // test, so that data must exist before GetLegacyHelpName or GetLegacyComponentItemName is
    // called.
    return *::model::sideData(-1);
}

// The first column of the table's range that matches.
template<typename Match>
const records::TTable_Field *findColumn(int aSide, int aTable, Match aMatch)
{
    const ::model::TComp_Data *side = slot(aSide);
    if (side == nullptr)
        return nullptr;
    const ::model::IndexRange range
        = compare_app::model::GetTableFieldsIndexRange_Comps(aSide, aTable);
    // Stop is inclusive, and both ends are held within the list: a range of 5 to 7 over 7 rows
    // visits rows 5 and 6. A range of -1 to -1 visits nothing, since the clamped start 0 already
    // exceeds Stop.
    for (int i = std::max(range.Start, 0);
         i <= range.Stop && std::size_t(i) < side->Table_Fields.size(); ++i) {
        const records::TTable_Field &column = side->Table_Fields[std::size_t(i)];
        // The table is compared again, so a row of another table inside the range is passed over.
        if (column.Table_ID == aTable && aMatch(column))
            return &column;
    }
    return nullptr;
}

::model::SideRef slotSide(int aSide)
{
    // The shared ::text lookups take a SideRef and not a slot number, so forwarding getters
    // convert through here.
    return compare_app::model::CompareSide(aSide);
}

// The comment line of row N of a side's list whose row 0 is no object.
template<typename Row> QString rowComment(int aSide, const std::vector<Row> &aRows, int aNumber)
{
    // The sign is tested before the cast, because a negative number cast to std::size_t would
    // become a huge one.
    if (aNumber <= 0 || std::size_t(aNumber) >= aRows.size())
        return QString();
    return compare_app::model::GetCommentText(aSide, aRows[std::size_t(aNumber)].Comment);
}

// The own objects of a kind that come before the component items of that kind.
int ownObjectsBefore(const ::model::TComp_Data &aData, const QString &aItemType, int aPrograms,
                     bool aWithRights)
{
    // Row 0 is not an object, so a list of 6 rows holds 5. The empty list is handled apart, or it
    // would count as -1.
    const auto own = [](std::size_t aRows) { return aRows == 0 ? 0 : int(aRows) - 1; };
    if (aItemType == QLatin1String("M"))
        return own(aData.Models.size());
    if (aItemType == QLatin1String("T"))
        return own(aData.Tables.size());
    // The program count comes from the caller, which already has the SideRef needed to obtain it.
    if (aItemType == QLatin1String("P"))
        return aPrograms;
    if (aItemType == QLatin1String("R") && aWithRights)
        return own(aData.Rights.size());
    return 0;
}

// The position among the items of the kind letter of the first one that matches, counting from
// 1; the count of all items of the kind when none does.
template<typename Match>
int componentItemPosition(const ::model::TComp_Data &aData, const QString &aItemType, Match aMatch)
{
    // Items of other kinds do not advance the count. For kind "T" in the order T, M, T, a match on
    // the last item gives 2.
    int count = 0;
    for (const records::TMagic_Component_Item &item : aData.Magic_Component_Items) {
        if (item.Item_Type_Letter != aItemType)
            continue;
        ++count;
        if (aMatch(item))
            break;
    }
    return count;
}

// The Desc of row N of a current list whose row 0 is no object.
template<typename Row> QString legacyName(const std::vector<Row> &aRows, int aNumber)
{
    if (aRows.empty() || aNumber <= 0 || std::size_t(aNumber) >= aRows.size())
        return unknown;
    return aRows[std::size_t(aNumber)].Desc;
}

} // namespace

QString GetTableFieldNumberAndNameByISN(int aSide, int aTable, int aColumnISN)
{
    // ISN and Field_ID are different keys of a column: the search goes by ISN, while the text
    // shows the Field_ID, as in "7 Price" for Field_ID 7.
    const records::TTable_Field *column = findColumn(
        aSide, aTable, [&](const records::TTable_Field &c) { return c.ISN == aColumnISN; });
    return column ? QString::number(column->Field_ID) + QLatin1Char(' ') + column->Field_Name
                  : QString();
}

QString GetModelClassByV10ID(int aSide, int aV10ID)
{
    const ::model::TComp_Data *side = slot(aSide);
    if (side == nullptr || aV10ID == 0 || side->Models.empty())
        return unknown;
    // The id found is used directly as a row of Models, so this relies on a model's ID being equal
    // to its row. An unmatched key yields 0, which passes the bounds test and gives the class of
    // row 0.
    const int model = ::text::FindModelIndexByV10ID(compare_app::model::CompareSide(aSide), aV10ID);
    if (model < 0 || std::size_t(model) >= side->Models.size())
        return unknown;
    return side->Models[std::size_t(model)].MClass;
}

QString GetLegacyHelpName(int aHelp)
{
    return legacyName(currentData().Help, aHelp);
}

QString GetRightNameByID(int aSide, int aRight, int aComponent)
{
    // For a component's right aSide plays no part, as the name comes from the current data. This
    // test comes before the slot is read, so it works even when the side has no slot.
    if (aComponent > 0)
        return GetLegacyRightName(aRight, aComponent);
    const ::model::TComp_Data *side = slot(aSide);
    if (side == nullptr || aRight == 0)
        return unknown;
    // Right_ID is compared row by row and not used as an index, so the order of the rights does
    // not matter, except that the first of several equal ids wins.
    for (const records::TRight &right : side->Rights) {
        if (right.Right_ID == aRight)
            return right.Name;
    }
    return unknown;
}

QString GetComponentComments(int aSide, int aComponent)
{
    const ::model::TComp_Data *side = slot(aSide);
    if (side == nullptr || aComponent == 0)
        return QString();
    // Here the component is found by its Component_ID, whereas GetLegacyComponentItemName uses the
    // component key as a row.
    for (const records::TMagic_Component &component : side->Magic_Components) {
        if (component.Component_ID == aComponent)
            return component.Comments;
    }
    return QString();
}

int GetComponentItemNumber(int aSide, int aComponent, const QString &aItemType, int aKey)
{
    const ::model::TComp_Data *side = slot(aSide);
    if (side == nullptr)
        return 0;
    // The compare program reads only the XML sources, whose component items are named by
    // their v10_ID.
    const int position
        = componentItemPosition(*side, aItemType, [&](const records::TMagic_Component_Item &i) {
              return i.Component_ID == aComponent && i.v10_ID == aKey;
          });
    // Own objects come first in the numbering: with 6 rows in Tables, 5 of them objects, the third
    // "T" item gets number 8. Rights are included by the last argument.
    return position
        + ownObjectsBefore(*side, aItemType, ::text::CountPrograms(slotSide(aSide)), true);
}

QString GetLegacyComponentItemName(int aComponent, const QString &aItemType, int aItemID,
                                   bool aPublicOnly)
{
    const ::model::TComp_Data &d = currentData();
    for (const records::TMagic_Component_Item &item : d.Magic_Component_Items) {
        // Component, kind and item id must all agree, since an Item_ID is compared together with
        // its kind and owner.
        if (item.Component_ID != aComponent || item.Item_Type_Letter != aItemType
            || item.Item_ID != aItemID)
            continue;
        if (aPublicOnly)
            return item.Item_Public_Name;
        // The component key is the row of the current components.
        const QString component
            = aComponent >= 0 && std::size_t(aComponent) < d.Magic_Components.size()
            ? d.Magic_Components[std::size_t(aComponent)].Component_Name
            : QString();
        // The dot is added even when the component row does not exist, so an item Print then gives
        // ".Print" instead of "Base.Print". A found item therefore never gives empty text on this
        // path.
        return component + QLatin1Char('.') + item.Item_Public_Name;
    }
    return QString();
}

// ---- Data sources and columns ---------------------------------------------------------------

int GetTableV10ID(int aSide, int aTable)
{
    // Number 0 stands for no data source and is answered without a lookup.
    return aTable == 0 ? 0 : ::text::GetTableV10ID(slotSide(aSide), aTable);
}

int FindTableIndexByV10ID(int aSide, int aV10ID)
{
    return ::text::FindTableIndexByV10ID(slotSide(aSide), aV10ID);
}

QString GetTableCommentText(int aSide, int aTable)
{
    const ::model::TComp_Data *side = slot(aSide);
    if (side == nullptr || aTable == 0)
        return QString();
    // The data source is matched by its ID, not taken by row as models and helps are in the
    // comment getters below.
    for (const records::TTable &table : side->Tables) {
        if (table.ID == aTable)
            return compare_app::model::GetCommentText(aSide, table.Comment);
    }
    return QString();
}

int FindTableFieldIDByISN(int aSide, int aTable, int aColumnISN)
{
    const records::TTable_Field *column = findColumn(
        aSide, aTable, [&](const records::TTable_Field &c) { return c.ISN == aColumnISN; });
    // Field_ID 0 serves as the answer for no column, including when the side itself is absent.
    return column ? column->Field_ID : 0;
}

QString GetTableFieldAttribute(int aSide, int aTable, int aField)
{
    return ::text::GetTableFieldAttribute(slotSide(aSide), aTable, aField);
}

QString GetTableFieldPropertyValue(int aSide, int aTable, int aField, const QString &aName)
{
    return ::text::GetTableFieldPropertyValue(slotSide(aSide), aTable, aField, aName);
}

QString GetTableFieldBlobTypeName(int aSide, int aTable, int aField)
{
    return ::text::GetTableFieldBlobTypeName(slotSide(aSide), aTable, aField);
}

// ---- Models, helps and rights ---------------------------------------------------------------

int FindModelIndexByV10ID(int aSide, int aV10ID)
{
    return ::text::FindModelIndexByV10ID(slotSide(aSide), aV10ID);
}

QString GetModelDefaultPicture(int aSide, int aModel)
{
    return ::text::GetModelDefaultPicture(slotSide(aSide), aModel);
}

QString GetModelPropertyValue(int aSide, int aModel, const QString &aName)
{
    return ::text::GetModelPropertyValue(slotSide(aSide), aModel, aName);
}

QString GetModelCommentText(int aSide, int aModel)
{
    const ::model::TComp_Data *side = slot(aSide);
    // The number is a row of Models, and rowComment does the bounds check, so only the missing
    // side is handled here.
    return side ? rowComment(aSide, side->Models, aModel) : QString();
}

QString GetHelpCommentText(int aSide, int aHelp)
{
    const ::model::TComp_Data *side = slot(aSide);
    return side ? rowComment(aSide, side->Help, aHelp) : QString();
}

QString GetVirtualFieldBlobTypeName(int aSide, int aProgram, int aTask, int aField)
{
    return ::text::GetVirtualFieldBlobTypeName(slotSide(aSide), aProgram, aTask, aField);
}

int FindRightIDByV10ID(int aSide, int aV10ID)
{
    return ::text::FindRightIDByV10ID(slotSide(aSide), aV10ID);
}

QString GetRightCommentText(int aSide, int aRight)
{
    const ::model::TComp_Data *side = slot(aSide);
    if (side == nullptr || aRight == 0)
        return QString();
    // aRight is a Right_ID. A v10_ID has to go through FindRightIDByV10ID first.
    for (const records::TRight &right : side->Rights) {
        if (right.Right_ID == aRight)
            return compare_app::model::GetCommentText(aSide, right.Comment);
    }
    return QString();
}

QString GetLegacyRightName(int aRight, int aComponent)
{
    if (aComponent > 0) {
        // Asking for the full name (aPublicOnly false) makes the empty test below reliable: a
        // found item contributes at least the dot, so empty text means that no item matched.
        const QString name
            = GetLegacyComponentItemName(aComponent, QStringLiteral("R"), aRight, false);
        return name.isEmpty() ? unknown : name;
    }
    // Component keys of 0 or below all end here and are passed on as 0, which asks for a right of
    // the current data itself.
    return ::text::GetLegacyRightName(aRight, 0);
}

// ---- Forms and I/O files of the current data ---------------------------------------------------

} // namespace compare_app::text
