#include "compare_app/text/repository_getters.h"

#include "compare_app/model/project_store.h"
#include "compare_app/model/side_index_ranges.h"
#include "model/project_store.h"
#include "text/object_names.h"
#include "text/side_addressing.h"

namespace compare_app::text {

namespace {

const QString unknown = QStringLiteral("Unknown");

const ::model::TComp_Data *slot(int aSide)
{
    return compare_app::model::compareStore().CompData.find(aSide);
}

const ::model::TComp_Data &currentData()
{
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
    for (int i = std::max(range.Start, 0);
         i <= range.Stop && std::size_t(i) < side->Table_Fields.size(); ++i) {
        const records::TTable_Field &column = side->Table_Fields[std::size_t(i)];
        if (column.Table_ID == aTable && aMatch(column))
            return &column;
    }
    return nullptr;
}

// The Desc of row N of a current list whose row 0 is no object.
template<typename Row> QString legacyName(const std::vector<Row> &aRows, int aNumber)
{
    if (aRows.empty() || aNumber <= 0 || std::size_t(aNumber) >= aRows.size())
        return unknown;
    return aRows[std::size_t(aNumber)].Desc;
}

} // namespace

QString GetLegacyTableName(int aTable)
{
    if (aTable == 0)
        return QString();
    return legacyName(currentData().Tables, aTable);
}

QString GetTableFieldNumberAndNameByISN(int aSide, int aTable, int aColumnISN)
{
    const records::TTable_Field *column = findColumn(
        aSide, aTable, [&](const records::TTable_Field &c) { return c.ISN == aColumnISN; });
    return column ? QString::number(column->Field_ID) + QLatin1Char(' ') + column->Field_Name
                  : QString();
}

int GetTableFieldModelNumber(int aSide, int aTable, int aField)
{
    const records::TTable_Field *column = findColumn(
        aSide, aTable, [&](const records::TTable_Field &c) { return c.Field_ID == aField; });
    if (column == nullptr)
        return 0;
    const int component = column->Magic_Component_ID;
    if (component <= 0)
        return column->Model;
    const ::model::SideRef side = compare_app::model::CompareSide(aSide);
    const int item = compare_app::model::GetComponentItemID(aSide, component, QStringLiteral("M"),
                                                            column->Model);
    // Component models are numbered after the side's own.
    return ::text::FindModelIndexByV10ID(side.component(component), item)
        + ::text::CountModels(side);
}

QString GetModelClassByV10ID(int aSide, int aV10ID)
{
    const ::model::TComp_Data *side = slot(aSide);
    if (side == nullptr || aV10ID == 0 || side->Models.empty())
        return unknown;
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
    if (aComponent > 0)
        return ::text::GetLegacyRightName(aRight, aComponent);
    const ::model::TComp_Data *side = slot(aSide);
    if (side == nullptr || aRight == 0)
        return unknown;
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
    for (const records::TMagic_Component &component : side->Magic_Components) {
        if (component.Component_ID == aComponent)
            return component.Comments;
    }
    return QString();
}

int GetLoadedComponentItemNumber(int aComponent, const QString &aItemType, int aItemID)
{
    const ::model::TComp_Data &d = currentData();
    int count = 0;
    for (const records::TMagic_Component_Item &item : d.Magic_Component_Items) {
        if (item.Item_Type_Letter != aItemType)
            continue;
        ++count;
        if (item.Component_ID == aComponent && item.Item_ID == aItemID)
            break;
    }
    const auto own = [](std::size_t aRows) { return aRows == 0 ? 0 : int(aRows) - 1; };
    if (aItemType == QLatin1String("M"))
        return count + own(d.Models.size());
    if (aItemType == QLatin1String("T"))
        return count + own(d.Tables.size());
    if (aItemType == QLatin1String("P"))
        return count + own(d.Programs.size());
    return count;
}

} // namespace compare_app::text
