// The compare program's getters over a side's data sources, models, helps, rights and
// components, on one small side with a component project in its slot.

#include "compare_app/model/project_store.h"
#include "compare_app/text/repository_getters.h"
#include "compare_app/text/side_names.h"
#include "fresh_state.h"
#include "model/interned_texts.h"
#include "model/project_store.h"
#include "model/sides.h"
#include "text/logic_line_texts.h"
#include "text/object_names.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace compare_app::text;
using compare_app::model::compareStore;
using compare_app::model::TComp_Data;

// Two sides are set up in turn. The first is filled in the current data and stored, so getters
// called with slot 0 read it; component 2's project is added in slot 12. Then the current data is
// filled again with fewer rows, for getters that take slot -1, the current side or no side at all.
// A change to one side does not reach the other, except for the lists copied from slot 0 during
// SetUp.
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
        // Row and ID are the same number, row 0 staying empty. The nine own models matter later: a
        // component's models are numbered after them, from 10 on.
        for (int m = 1; m < 10; ++m) {
            d.Models[std::size_t(m)].ID = m;
            // Keys differ from row numbers, so a getter that mixed them up would fail: model 4 has
            // key 104. Rows 8 and 9 get other keys further down.
            d.Models[std::size_t(m)].v10_ID = 100 + m;
            d.Models[std::size_t(m)].MClass = QStringLiteral("FIELD%1").arg(m);
        }
        d.Tables.resize(3);
        d.Tables[1].ID = 1;
        d.Tables[1].Desc = QStringLiteral("Customers");
        d.Tables[2].ID = 2;
        d.Tables[2].Desc = QStringLiteral("Orders");
        // The model is given as a key and not as a row; with a component number it is the key of
        // an item of that component.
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
        // Column Customer has Field_ID 3 but is the second row, and its ISN is 13, so position,
        // number and ISN are all different. Both columns of data source 2 take their models from
        // component 2.
        d.Table_Fields = { column(1, 1, "Id", 11, 3, 0), column(1, 3, "Customer", 13, 0, 0),
                           column(2, 1, "Amount", 21, 6, 2), column(2, 2, "Lost", 22, 7, 2) };
        d.Help.resize(2);
        d.Help[1].Desc = QStringLiteral("Welcome");
        // Comments, properties and forms for the comment, property and form getters; data
        // source 1 keeps v10_ID 0, which key 0 must not find.
        d.Tables[2].v10_ID = 22;
        // The row keeps only what AddCommentRecord returns; the comment getters have to turn that
        // back into the text.
        d.Tables[2].Comment = ::model::AddCommentRecord(QStringLiteral("order lines"));
        d.Models[4].Comment = ::model::AddCommentRecord(QStringLiteral("a time"));
        d.Models[4].Attribute = QStringLiteral("FIELD_TIME");
        d.Models[5].Attribute = QStringLiteral("FIELD_NUMERIC");
        d.Help[1].Comment = ::model::AddCommentRecord(QStringLiteral("first screen"));
        // Customer gets a date attribute but neither a model nor a picture property, so its
        // picture can come only from the attribute.
        d.Table_Fields[1].Attribute = QStringLiteral("FIELD_DATE");
        // Belongs to column 1 of data source 1. The blob type getter turns its value 5 into .NET,
        // while Customer, without this property, gives the plain Blob.
        records::TTable_Field_Property style;
        style.Table_ID = 1;
        style.Field_ID = 1;
        style.Name = QStringLiteral("_FieldStyle");
        style.Value = QStringLiteral("5");
        d.Table_Fields_Props = { style };
        // Column 1 of data source 1 names model v10_ID 3 (row 8); column 1 of data source 2
        // names model 6 of component 2, which is not the side's model of v10_ID 6 (row 9).
        d.Models[8].v10_ID = 3;
        d.Models[9].v10_ID = 6;
        // Column Id reaches this row in two steps: its model key 3 is the key of row 8, and this
        // property belongs to model 8. Hence its Format is "own", although the column has no such
        // property itself.
        records::TModel_Property format;
        format.Model_ID = 8;
        format.Name = QStringLiteral("Format");
        format.Value = QStringLiteral("own");
        // A decoy: key 6 is also what column Amount names, but within component 2. If the
        // component number were ignored, the lookup would end at row 9 and return this text.
        records::TModel_Property otherFormat = format;
        otherFormat.Model_ID = 9;
        otherFormat.Value = QStringLiteral("not the component's");
        d.Model_Properties = { format, otherFormat };
        d.Programs.resize(3);
        d.Programs[2].Program_ID = 2;
        records::TDisplay form;
        form.Program_ID = 2;
        form.Display_ID = 1;
        d.Displays = { form };
        records::TDisplay_Item control;
        control.Program_ID = 2;
        control.Display_ID = 1;
        control.Item_ID = 4;
        control.ModelNameID = 7;
        records::TDisplay_Item otherForm = control;
        otherForm.Display_ID = 2;
        otherForm.ModelNameID = 9;
        d.Display_Items = { otherForm, control };
        // Rights start at row 0, unlike models and data sources, so right 1 lies in row 0 and
        // right 2 in row 1.
        d.Rights.resize(2);
        d.Rights[0].Right_ID = 1;
        d.Rights[0].Name = QStringLiteral("Admin");
        d.Rights[1].Right_ID = 2;
        d.Rights[1].Name = QStringLiteral("Guest");
        // A key different from the number 2, so that finding the right by key 42 is not the same
        // as finding it by Right_ID.
        d.Rights[1].v10_ID = 42;
        d.Rights[1].Comment = ::model::AddCommentRecord(QStringLiteral("visitors"));
        // Only component 2 is filled in. Component 1 stays an empty row, which is why its comments
        // are empty.
        d.Magic_Components.resize(3);
        d.Magic_Components[2].Component_ID = 2;
        d.Magic_Components[2].Component_Name = QStringLiteral("Lib");
        d.Magic_Components[2].Comments = QStringLiteral("shared models");
        const auto item = [](const char *aLetter, int aID, int aV10, int aISN) {
            records::TMagic_Component_Item i;
            i.Component_ID = 2;
            i.Item_Type_Letter = QString::fromLatin1(aLetter);
            // The reader sets the kind beside its letter.
            const QString letter = i.Item_Type_Letter;
            // Only the kinds M, T and R are told apart here; another letter would get ciNA. Letter
            // and kind must agree, because a lookup may go by either.
            i.Item_Type = letter == QLatin1String("M") ? records::ciModel
                : letter == QLatin1String("T")         ? records::ciDataSource
                : letter == QLatin1String("R")         ? records::ciRight
                                                       : records::ciNA;
            i.Item_ID = aID;
            i.v10_ID = aV10;
            i.Item_ISN_In_Project = aISN;
            i.Item_Public_Name = QStringLiteral("Item%1").arg(aID);
            return i;
        };
        // Each item has its place, its key and the ISN of the object in the component's project.
        // Key 6 occurs for T and for M, so a lookup must match the kind as well: the model item
        // leads to ISN 61, the data-source item to ISN 60.
        d.Magic_Component_Items = { item("M", 1, 5, 50), item("T", 1, 6, 60), item("M", 2, 6, 61),
                                    item("M", 3, 7, 70), item("R", 1, 2, 80) };
        // The rows are complete at this point, so the ranges can be built; they have to exist
        // before the side is stored.
        compare_app::model::BuildNewIndexes();
        compare_app::model::StoreLoadedProjectIntoCompData(QString(), QString(), -1);

        // Component 2's project in slot 12: three models, the second with the id the item 6
        // names.
        compareStore().CompData.resize(13);
        TComp_Data *component = compareStore().CompData.writable(12);
        component->Models.resize(4);
        for (int m = 1; m < 4; ++m) {
            component->Models[std::size_t(m)].ID = m;
            // The keys are 60, 61 and 62. Model item 6, with ISN 61, therefore leads to row 2,
            // whereas model item 7 has ISN 70 and finds no row here.
            component->Models[std::size_t(m)].v10_ID = 59 + m;
        }
        // The current data of a load that is under way, for the Legacy and Loaded getters.
        TComp_Data &c = *::model::sideData(-1);
        // The lists are sized afresh for the current side: row 2 of the data sources and row 1 of
        // the helps are the last valid ones. No right is added, so an own right asked for here is
        // unknown.
        c.Tables.resize(3);
        c.Tables[2].Desc = QStringLiteral("Orders");
        c.Help.resize(2);
        c.Help[1].Desc = QStringLiteral("Welcome");
        c.Models.resize(10);
        c.Programs.resize(5);
        // Components and their items are taken over from slot 0, so that names such as Lib.Item2
        // can be formed for the current side too.
        c.Magic_Components = compareStore().CompData.find(0)->Magic_Components;
        c.Magic_Component_Items = compareStore().CompData.find(0)->Magic_Component_Items;
        c.Tables[1].ID = 1;
        c.Tables[2].ID = 2;
        // The same four columns as in slot 0, so ISN 22 of data source 2 is Lost here as well.
        c.Table_Fields = compareStore().CompData.find(0)->Table_Fields;
        records::TTable_Key key;
        // Key ISN 31 belongs to data source 2 alone; asked for under data source 1 it must give an
        // empty name.
        key.Table_ID = 2;
        key.ISN = 31;
        key.Name = QStringLiteral("ByAmount");
        c.Table_Keys = { key };
        c.Programs[3].Program_ID = 3;
        records::TDisplay entry;
        entry.Program_ID = 3;
        entry.Display_ID = 1;
        entry.Name = QStringLiteral("Entry");
        entry.Comment = ::model::AddCommentRecord(QStringLiteral("data entry"));
        // A copy with the same program, form number and comment but another name. Two forms thus
        // match the same request, and the later name is the one expected.
        records::TDisplay later = entry;
        later.Name = QStringLiteral("Entry again");
        c.Displays = { entry, later };
        records::TIOFile report;
        report.Program_ID = 3;
        report.IOFile_ID = 2;
        report.Name = QStringLiteral("Report");
        c.IOFiles = { report };
        // The first ranges were built for the rows now replaced, so lookups in the current data
        // need them built anew.
        compare_app::model::BuildNewIndexes();
    }
    void TearDown() override
    {
        compareStore().reset();
        FreshStateTest::TearDown();
    }
};

TEST_F(RepositoryGettersTest, EachGetterAndItsDefault)
{
    // The calls are kept as functions and run in the loop below, so each row shows its own
    // failure. A miss does not always look the same: model key 0 gives Unknown but key 999 an
    // empty text, while helps and rights give Unknown for 0 and for numbers beyond the list. ISN
    // 21 exists, but in data source 2, so under data source 1 it gives nothing.
    const struct
    {
        const char *call;
        std::function<QString()> result;
        const char *expected;
    } rows[] = {
        { "column by ISN", [] { return GetTableFieldNumberAndNameByISN(0, 1, 13); }, "3 Customer" },
        { "another table's column", [] { return GetTableFieldNumberAndNameByISN(0, 1, 21); }, "" },
        { "column of no slot", [] { return GetTableFieldNumberAndNameByISN(4, 1, 13); }, "" },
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
    };
    for (const auto &row : rows)
        EXPECT_EQ(row.result().toStdString(), row.expected) << row.call;
}

// A data-view line of a column shows the column's model number: a component's model is
// numbered after the side's own models.
TEST_F(RepositoryGettersTest, AColumnsLineShowsItsModelNumber)
{
    ::model::projectStore().componentDataLoaded = true;
    // Builds a data-view line that selects a column by data source and ISN; the line itself names
    // no model, so the number shown has to come from the column.
    const auto column = [](int aTable, int aColumnISN) {
        records::TOperation_Select s;
        s.Program_ID = 2;
        s.Select_MOD = QLatin1Char('R');
        s.Table_ID = aTable;
        s.Field_ISN = aColumnISN;
        return s;
    };
    // Written directly into the stored side in slot 0. The order matters: line i is compared with
    // row i of the table below.
    compareStore().CompData.writable(0)->Operations_Select
        = { column(1, 11), column(2, 21), column(2, 22), column(2, 99) };
    const struct
    {
        const char *what;
        const char *number;
    } rows[] = {
        { "own model of a column", "3" },
        // Item v10 6 of kind M is ISN 61, model 2 of the component, after the 9 own models.
        { "component model of a column", "11" },
        { "component model the component lacks", "9" },
        { "column not there", "0" },
    };
    // Built from slot 0, the side also leads to component 2 in slot 12, which the second and third
    // lines need.
    const ::model::SideRef side = compare_app::model::CompareSide(0);
    // i is both the position of the data-view line in the side and the row of the expected number.
    for (int i = 0; i < int(std::size(rows)); ++i)
        EXPECT_EQ(::text::FormatRangeLocateLine(side, i, true).numberText.toStdString(),
                  rows[i].number)
            << rows[i].what;
}

TEST_F(RepositoryGettersTest, CommentColumnFormAndItemGetters)
{
    // The rows below capture this and m by reference; both live until the loop at the end has made
    // its calls.
    const auto number = [](int aValue) { return QString::number(aValue); };
    // The item kind for models. GetComponentItemNumber adds the item's position among its kind to
    // the own models: key 6 is the second of three, so 9 + 2 = 11. A key that matches nothing,
    // such as 99 or the Item_ID 2, counts all three and gives 9 + 3 = 12, so 12 does not prove
    // that an item was found.
    const auto m = QStringLiteral("M");
    // Property values are looked for in steps: the column's own property, then that of its model,
    // and for Picture the default of the attribute. Column Id has its own _FieldStyle but gets
    // Format from model 8; Customer has neither and gets ##/##/#### for its date attribute, while
    // its Format stays empty. Side 5 has no slot, and the searches there give 0.
    const struct
    {
        const char *call;
        std::function<QString()> result;
        const char *expected;
    } rows[] = {
        { "data source v10_ID", [&] { return number(GetTableV10ID(0, 2)); }, "22" },
        { "data source 0 has no v10_ID", [&] { return number(GetTableV10ID(0, 0)); }, "0" },
        { "data source by v10_ID", [&] { return number(FindTableIndexByV10ID(0, 22)); }, "2" },
        { "key 0 finds no data source, though one has v10_ID 0",
          [&] { return number(FindTableIndexByV10ID(0, 0)); }, "0" },
        { "data source of no slot", [&] { return number(FindTableIndexByV10ID(5, 22)); }, "0" },
        { "data source comment", [] { return GetTableCommentText(0, 2); }, "order lines" },
        { "comment of data source 0", [] { return GetTableCommentText(0, 0); }, "" },
        { "column id by ISN", [&] { return number(FindTableFieldIDByISN(0, 1, 13)); }, "3" },
        { "column ISN of another table", [&] { return number(FindTableFieldIDByISN(0, 2, 13)); },
          "0" },
        { "column attribute", [] { return GetTableFieldAttribute(0, 1, 3); }, "FIELD_DATE" },
        { "date column without picture takes its attribute's",
          [] { return GetTableFieldPropertyValue(0, 1, 3, QStringLiteral("Picture")); },
          "##/##/####" },
        { "other property without value",
          [] { return GetTableFieldPropertyValue(0, 1, 3, QStringLiteral("Format")); }, "" },
        { "own property",
          [] { return GetTableFieldPropertyValue(0, 1, 1, QStringLiteral("_FieldStyle")); }, "5" },
        { "property inherited from the column's model",
          [] { return GetTableFieldPropertyValue(0, 1, 1, QStringLiteral("Format")); }, "own" },
        { "a component's model is not looked up among the side's own",
          [] { return GetTableFieldPropertyValue(0, 2, 1, QStringLiteral("Format")); }, "" },
        { "blob type of style 5", [] { return GetTableFieldBlobTypeName(0, 1, 1); }, ".NET" },
        { "blob type without style", [] { return GetTableFieldBlobTypeName(0, 1, 3); }, "Blob" },
        { "current column by ISN",
          [] { return ::text::GetTableFieldNameByISN(::model::CurrentSide(), 2, 22); }, "Lost" },
        { "current column and id",
          [] {
              // A start value that no column number can be, so that the result shows the getter
              // has set it.
              int field = -1;
              // The call stands in a statement of its own because field may be read only after it
              // has been made; within one expression the order would not be fixed.
              const QString name
                  = ::text::GetTableFieldNameAndIDByISN(::model::CurrentSide(), 2, 22, &field);
              return name + QLatin1Char('/') + QString::number(field);
          },
          "Lost/2" },
        { "current column not there",
          [] {
              // Starts at -1 again: the expected "/0" shows that the getter writes 0 on a miss
              // instead of leaving the variable alone.
              int field = -1;
              const QString name
                  = ::text::GetTableFieldNameAndIDByISN(::model::CurrentSide(), 1, 22, &field);
              // ISN 22 belongs to data source 2, so under data source 1 the name is empty and only
              // the slash and the 0 remain.
              return name + QLatin1Char('/') + QString::number(field);
          },
          "/0" },
        { "current column by id",
          [] { return ::text::GetTableFieldName(::model::CurrentSide(), 1, 3); }, "Customer" },
        { "current key by ISN",
          [] { return ::text::GetTableKeyNameByISN(::model::CurrentSide(), 2, 31); }, "ByAmount" },
        { "current key of another table",
          [] { return ::text::GetTableKeyNameByISN(::model::CurrentSide(), 1, 31); }, "" },
        { "model by v10_ID", [&] { return number(FindModelIndexByV10ID(0, 104)); }, "4" },
        { "model of no slot", [&] { return number(FindModelIndexByV10ID(5, 104)); }, "0" },
        { "model 0 has no default picture", [] { return GetModelDefaultPicture(0, 0); }, "" },
        { "time model's picture", [] { return GetModelDefaultPicture(0, 4); }, "HH:MM:SS" },
        { "numeric model has none", [] { return GetModelDefaultPicture(0, 5); }, "" },
        { "time model without picture property",
          [] { return GetModelPropertyValue(0, 4, QStringLiteral("Picture")); }, "HH:MM:SS" },
        { "other model property without value",
          [] { return GetModelPropertyValue(0, 4, QStringLiteral("Format")); }, "" },
        { "model comment", [] { return GetModelCommentText(0, 4); }, "a time" },
        { "model 0 comment", [] { return GetModelCommentText(0, 0); }, "" },
        { "comment beyond the models", [] { return GetModelCommentText(0, 10); }, "" },
        { "help comment", [] { return GetHelpCommentText(0, 1); }, "first screen" },
        { "help comment beyond", [] { return GetHelpCommentText(0, 2); }, "" },
        { "right by v10_ID", [&] { return number(FindRightIDByV10ID(0, 42)); }, "2" },
        { "right comment", [] { return GetRightCommentText(0, 2); }, "visitors" },
        { "right 0 comment", [] { return GetRightCommentText(0, 0); }, "" },
        { "current component right", [] { return GetLegacyRightName(1, 2); }, "Lib.Item1" },
        { "current component right not there", [] { return GetLegacyRightName(5, 2); }, "Unknown" },
        { "current own right of an empty list", [] { return GetLegacyRightName(1, 0); },
          "Unknown" },
        { "current item, public name only",
          [&] { return GetLegacyComponentItemName(2, m, 2, true); }, "Item2" },
        { "current item with its component",
          [&] { return GetLegacyComponentItemName(2, m, 2, false); }, "Lib.Item2" },
        { "current item of another kind",
          [] { return GetLegacyComponentItemName(2, QStringLiteral("T"), 2, true); }, "" },
        // Items are matched by v10_ID: model item v10 6 is the second of three, after nine own.
        { "component model item", [&] { return number(GetComponentItemNumber(0, 2, m, 6)); },
          "11" },
        { "item that is not there: every item of the kind plus the own models",
          [&] { return number(GetComponentItemNumber(0, 2, m, 99)); }, "12" },
        { "item matched by Item_ID is not found",
          [&] { return number(GetComponentItemNumber(0, 2, m, 2)); }, "12" },
        { "right item after the own rights",
          [&] { return number(GetComponentItemNumber(0, 2, QStringLiteral("R"), 2)); }, "2" },
        { "data-source item after the own data sources",
          [&] { return number(GetComponentItemNumber(0, 2, QStringLiteral("T"), 6)); }, "3" },
        { "a kind without own objects",
          [&] { return number(GetComponentItemNumber(0, 2, QStringLiteral("H"), 1)); }, "0" },
        { "item of no slot", [&] { return number(GetComponentItemNumber(5, 2, m, 6)); }, "0" },
        { "current form: the last matching form decides",
          [] { return GetFormPropertyValue(-1, 3, 0, 1, QStringLiteral("NAME")); }, "Entry again" },
        { "current form comment",
          [] { return GetFormPropertyValue(-1, 3, 0, 1, QStringLiteral("COMMENT")); },
          "data entry" },
        { "current form not there",
          [] { return GetFormPropertyValue(-1, 3, 0, 2, QStringLiteral("NAME")); }, "" },
        { "current I/O file", [] { return ::text::GetIOFileName(::model::CurrentSide(), 3, 0, 2); },
          "Report" },
        { "current I/O file not there",
          [] { return ::text::GetIOFileName(::model::CurrentSide(), 3, 0, 1); }, "" },
    };
    // The calls run one after another on the same two sides, and a failed row does not stop the
    // rest; the label tells which call it was.
    for (const auto &row : rows)
        EXPECT_EQ(row.result().toStdString(), row.expected) << row.call;
}

} // namespace
