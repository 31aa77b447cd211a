// The compare program's getters over a side's data sources, models, helps, rights and
// components, on one small side with a component project in its slot.

#include "compare_app/model/project_store.h"
#include "compare_app/text/repository_getters.h"
#include "fresh_state.h"
#include "model/project_store.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace compare_app::text;
using compare_app::model::compareStore;
using compare_app::model::TComp_Data;

class RepositoryGettersTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        compareStore().reset();
        TComp_Data &d = *::model::sideData(-1);
        // Nine models of its own (rows 1..9).
        d.Models.resize(10);
        for (int m = 1; m < 10; ++m) {
            d.Models[std::size_t(m)].ID = m;
            d.Models[std::size_t(m)].v10_ID = 100 + m;
            d.Models[std::size_t(m)].MClass = QStringLiteral("FIELD%1").arg(m);
        }
        d.Tables.resize(3);
        d.Tables[1].ID = 1;
        d.Tables[1].Desc = QStringLiteral("Customers");
        d.Tables[2].ID = 2;
        d.Tables[2].Desc = QStringLiteral("Orders");
        const auto column
            = [](int aTable, int aField, const char *aName, int aISN, int aModel, int aComponent) {
                  records::TTable_Field f;
                  f.Table_ID = aTable;
                  f.Field_ID = aField;
                  f.Field_Name = QString::fromLatin1(aName);
                  f.ISN = aISN;
                  f.Model = aModel;
                  f.Magic_Component_ID = aComponent;
                  return f;
              };
        d.Table_Fields = { column(1, 1, "Id", 11, 3, 0), column(1, 3, "Customer", 13, 0, 0),
                           column(2, 1, "Amount", 21, 6, 2), column(2, 2, "Lost", 22, 7, 2) };
        d.Help.resize(2);
        d.Help[1].Desc = QStringLiteral("Welcome");
        d.Rights.resize(2);
        d.Rights[0].Right_ID = 1;
        d.Rights[0].Name = QStringLiteral("Admin");
        d.Rights[1].Right_ID = 2;
        d.Rights[1].Name = QStringLiteral("Guest");
        d.Magic_Components.resize(3);
        d.Magic_Components[2].Component_ID = 2;
        d.Magic_Components[2].Component_Name = QStringLiteral("Lib");
        d.Magic_Components[2].Comments = QStringLiteral("shared models");
        const auto item = [](const char *aLetter, int aID, int aV10, int aISN) {
            records::TMagic_Component_Item i;
            i.Component_ID = 2;
            i.Item_Type_Letter = QString::fromLatin1(aLetter);
            i.Item_ID = aID;
            i.v10_ID = aV10;
            i.Item_ISN_In_Project = aISN;
            i.Item_Public_Name = QStringLiteral("Item%1").arg(aID);
            return i;
        };
        d.Magic_Component_Items = { item("M", 1, 5, 50), item("T", 1, 6, 60), item("M", 2, 6, 61),
                                    item("M", 3, 7, 70), item("R", 1, 2, 80) };
        compare_app::model::BuildNewIndexes();
        compare_app::model::StoreLoadedProjectIntoCompData(QString(), QString(), -1);

        // Component 2's project in slot 12: three models, the second with the id the item 6
        // names.
        compareStore().CompData.resize(13);
        TComp_Data *component = compareStore().CompData.writable(12);
        component->Models.resize(4);
        for (int m = 1; m < 4; ++m) {
            component->Models[std::size_t(m)].ID = m;
            component->Models[std::size_t(m)].v10_ID = 59 + m;
        }
        // The current data of a load that is under way, for the Legacy and Loaded getters.
        TComp_Data &c = *::model::sideData(-1);
        c.Tables.resize(3);
        c.Tables[2].Desc = QStringLiteral("Orders");
        c.Help.resize(2);
        c.Help[1].Desc = QStringLiteral("Welcome");
        c.Models.resize(10);
        c.Programs.resize(5);
        c.Magic_Components = compareStore().CompData.find(0)->Magic_Components;
        c.Magic_Component_Items = compareStore().CompData.find(0)->Magic_Component_Items;
    }
    void TearDown() override
    {
        compareStore().reset();
        FreshStateTest::TearDown();
    }
};

TEST_F(RepositoryGettersTest, EachGetterAndItsDefault)
{
    const struct
    {
        const char *call;
        std::function<QString()> result;
        const char *expected;
    } rows[] = {
        { "data source 2", [] { return GetLegacyTableName(2); }, "Orders" },
        { "data source 0", [] { return GetLegacyTableName(0); }, "" },
        { "data source beyond", [] { return GetLegacyTableName(3); }, "Unknown" },
        { "column by ISN", [] { return GetTableFieldNumberAndNameByISN(0, 1, 13); }, "3 Customer" },
        { "another table's column", [] { return GetTableFieldNumberAndNameByISN(0, 1, 21); }, "" },
        { "column of no slot", [] { return GetTableFieldNumberAndNameByISN(4, 1, 13); }, "" },
        { "own model of a column",
          [] { return QString::number(GetTableFieldModelNumber(0, 1, 1)); }, "3" },
        // Item v10 6 of kind M is ISN 61, model 2 of the component, after the 9 own models.
        { "component model of a column",
          [] { return QString::number(GetTableFieldModelNumber(0, 2, 1)); }, "11" },
        { "component model the component lacks",
          [] { return QString::number(GetTableFieldModelNumber(0, 2, 2)); }, "9" },
        { "column not there", [] { return QString::number(GetTableFieldModelNumber(0, 2, 9)); },
          "0" },
        { "model class", [] { return GetModelClassByV10ID(0, 104); }, "FIELD4" },
        { "model class of id 0", [] { return GetModelClassByV10ID(0, 0); }, "Unknown" },
        { "model class of no model", [] { return GetModelClassByV10ID(0, 999); }, "" },
        { "help 1", [] { return GetLegacyHelpName(1); }, "Welcome" },
        { "help 0", [] { return GetLegacyHelpName(0); }, "Unknown" },
        { "help beyond", [] { return GetLegacyHelpName(2); }, "Unknown" },
        { "right 2", [] { return GetRightNameByID(0, 2, 0); }, "Guest" },
        { "right 3", [] { return GetRightNameByID(0, 3, 0); }, "Unknown" },
        { "right 0", [] { return GetRightNameByID(0, 0, 0); }, "Unknown" },
        { "component comments", [] { return GetComponentComments(0, 2); }, "shared models" },
        { "comments of no component", [] { return GetComponentComments(0, 1); }, "" },
        { "loaded model item 2",
          [] { return QString::number(GetLoadedComponentItemNumber(2, QStringLiteral("M"), 2)); },
          "11" },
        { "loaded data-source item",
          [] { return QString::number(GetLoadedComponentItemNumber(2, QStringLiteral("T"), 1)); },
          "3" },
        { "loaded item that is not there: every item of the kind",
          [] { return QString::number(GetLoadedComponentItemNumber(2, QStringLiteral("M"), 9)); },
          "12" },
        { "loaded right item: no own rights counted",
          [] { return QString::number(GetLoadedComponentItemNumber(2, QStringLiteral("R"), 1)); },
          "1" },
    };
    for (const auto &row : rows)
        EXPECT_EQ(row.result().toStdString(), row.expected) << row.call;
}

} // namespace
