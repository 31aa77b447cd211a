// The models repository: the model list of a side, and the comparison of two lists with the
// property lists of matched models.
#include "compare/comparison_store.h"
#include "compare/model_comparison.h"
#include "first_slots.h"
#include "foundation/proper_names.h"
#include "foundation/vocabulary_state.h"
#include "fresh_state.h"
#include "model/project_store.h"

#include <gtest/gtest.h>

#include <functional>

using namespace compare;

namespace {

using model::TComp_Data;

// "<mark>|<name>" per model line, "-" for a blank line.
std::vector<std::string> shape(const std::vector<TCompareModel> &aRows)
{
    // A blank line prints as "-" whatever its marks are, so those need a check of their own.
    std::vector<std::string> out;
    for (const TCompareModel &row : aRows)
        out.push_back(row.BlankLine ? "-" : (row.vMode + "|" + row.Name).toStdString());
    return out;
}

// Class and attribute are the same for every model built here, so two models differ only in what a
// test passes or edits.
TModel modelRow(int aID, const char *aName, int aISN)
{
    TModel m;
    m.ID = aID;
    m.v10_ID = aISN;
    m.Desc = QString::fromLatin1(aName);
    m.MClass = QStringLiteral("F");
    m.Attribute = QStringLiteral("A");
    return m;
}

// The model is named by its ID, which ties the property to one entry of Models.
TModel_Property property(int aModel, const char *aName, const char *aValue)
{
    TModel_Property p;
    p.Model_ID = aModel;
    p.Name = QString::fromLatin1(aName);
    p.Value = QString::fromLatin1(aValue);
    return p;
}

class ModelComparisonTest : public FreshStateTest
{
protected:
    // Replaces the store's state but leaves options and result alone. A test that calls it again
    // for each case must therefore set every option the case depends on.
    void SetUp() override
    {
        FreshStateTest::SetUp();
        model::projectStore().Comp_Data.resize(2);
    }
    // Dereferences without a check, so the slot must exist; SetUp creates 0 and 1.
    TComp_Data &side(int aSlot) { return *model::sideData(aSlot); }

    // Models 1 "Amount" (ISN 10) and 2 "Name" (ISN 20) on both sides, element 0 empty.
    void twoModels()
    {
        for (int s : { 0, 1 })
            side(s).Models = { TModel {}, modelRow(1, "Amount", 10), modelRow(2, "Name", 20) };
    }

    // Fills both sides anew from the slots, so edits made just before the call count. The rows
    // stay in result for the checks on marks and order.
    bool compare()
    {
        result = CompareModels(FillModels(model::SideInSlot(0)), FillModels(model::SideInSlot(1)),
                               options, compare_test::FirstTwoSlots());
        return result.marked;
    }

    foundation::CompareOptions options;
    ComparedRows<TCompareModel> result;
};

TEST_F(ModelComparisonTest, TheModelListSkipsElementZero)
{
    side(0).Models = { TModel {} };
    EXPECT_TRUE(FillModels(model::SideInSlot(0)).empty());

    // Even a named record in element 0 gives no line. The model in element 1 becomes the first
    // line but keeps 1 as IndexToData, its place in the stored list.
    side(1).Models = { modelRow(0, "not a model", 0), modelRow(4, "Amount", 40) };
    side(1).Models[1].Folder = QStringLiteral("12");
    side(1).Models[1].Pub_name = QStringLiteral("amount");
    const std::vector<TCompareModel> lines = FillModels(model::SideInSlot(1));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Name, QStringLiteral("Amount"));
    EXPECT_EQ(lines[0].ID, 4);
    EXPECT_EQ(lines[0].FlowISN, 40);
    EXPECT_EQ(lines[0].FolderISN, 12);
    EXPECT_EQ(lines[0].Public_Name, QStringLiteral("amount"));
    EXPECT_EQ(lines[0].IndexToData, 1);

    // Folder is text: "12" became FolderISN 12 above, while text that is no number gives 0.
    side(1).Models[1].Folder = QStringLiteral("Money");
    EXPECT_EQ(FillModels(model::SideInSlot(1))[0].FolderISN, 0) << "a folder that is no number";

    EXPECT_TRUE(FillModels(model::SideRef {}).empty()) << "a side without data has no lines";
}

TEST_F(ModelComparisonTest, ModelsAreKeyedAndTestedAsItems)
{
    // Both sides start with the same two models; right then edits the right side only. left and
    // rightShape are the expected rows in the notation of shape().
    struct Case
    {
        const char *name;
        bool byISN;
        std::function<void(TComp_Data &)> right;
        std::vector<std::string> left;
        std::vector<std::string> rightShape;
    };
    // In the rename by name, "Name" and "Title" find no partner, so each gets its own line with a
    // blank opposite. Both carry ISN 20, which turns the deletion and the addition into two "C"
    // marks. By ISN the same edit stays on one line.
    const std::vector<Case> cases = {
        { "identical", true, [](TComp_Data &) {}, { "|Amount", "|Name" }, { "|Amount", "|Name" } },
        { "renamed, by ISN",
          true,
          [](TComp_Data &d) { d.Models[2].Desc = "Title"; },
          { "|Amount", "C|Name" },
          { "|Amount", "C|Title" } },
        { "renamed, by name: a deleted and an added line paired by ISN",
          false,
          [](TComp_Data &d) { d.Models[2].Desc = "Title"; },
          { "|Amount", "-", "C|Name" },
          { "|Amount", "C|Title", "-" } },
        { "public name",
          true,
          [](TComp_Data &d) { d.Models[1].Pub_name = "amt"; },
          { "C|Amount", "|Name" },
          { "C|Amount", "|Name" } },
        { "added model",
          true,
          [](TComp_Data &d) { d.Models.push_back(modelRow(3, "Date", 30)); },
          { "|Amount", "|Name", "-" },
          { "|Amount", "|Name", "A|Date" } },
        { "removed model",
          true,
          [](TComp_Data &d) { d.Models.pop_back(); },
          { "|Amount", "D|Name" },
          { "|Amount", "-" } },
    };
    for (const Case &c : cases) {
        // The framework runs SetUp once per test, so each case calls it again to drop the edits of
        // the case before.
        SetUp();
        options.cbCompareWithISN = c.byISN;
        twoModels();
        c.right(side(1));
        const bool marked = compare();
        EXPECT_EQ(shape(result.left), c.left) << c.name;
        EXPECT_EQ(shape(result.right), c.rightShape) << c.name;
        // Any expected left list other than two unmarked lines means a difference. This also holds
        // for the added model, whose left side has no mark but ends in "-".
        EXPECT_EQ(marked, c.left != std::vector<std::string>({ "|Amount", "|Name" })) << c.name;
    }
}

TEST_F(ModelComparisonTest, EqualModelsAreComparedByTheirPropertyLists)
{
    foundation::AddProperName(QStringLiteral("Width"), QStringLiteral("Width"), QString(),
                              QStringLiteral("10"));
    struct Case
    {
        const char *name;
        bool markDefaults;
        std::vector<TModel_Property> left;
        std::vector<TModel_Property> right;
        bool changed;
    };
    // The default value excuses a property on the right side only. Width "10" present only on the
    // left is a change, while present only on the right it is none unless markDefaults is set. A
    // blank value counts as absent.
    const std::vector<Case> cases = {
        { "same properties",
          false,
          { property(1, "Width", "12") },
          { property(1, "Width", "12") },
          false },
        { "changed value",
          false,
          { property(1, "Width", "12") },
          { property(1, "Width", "13") },
          true },
        { "left only", false, { property(1, "Width", "10") }, {}, true },
        { "right only with the default value", false, {}, { property(1, "Width", "10") }, false },
        { "right only with the default value, marked on request",
          true,
          {},
          { property(1, "Width", "10") },
          true },
        { "right only with another value", false, {}, { property(1, "Width", "11") }, true },
        { "blank value is no property", false, {}, { property(1, "Height", "  ") }, false },
    };
    for (const Case &c : cases) {
        SetUp();
        // The cases rely on 10 being Width's default, so it is registered after SetUp in each
        // round.
        foundation::AddProperName(QStringLiteral("Width"), QStringLiteral("Width"), QString(),
                                  QStringLiteral("10"));
        options.cbMarkChangedWhenChangedPropertyIsSameAsDefaultValue = c.markDefaults;
        twoModels();
        side(0).Model_Properties = c.left;
        side(1).Model_Properties = c.right;
        compare();
        // All properties belong to model 1, so the first line of both sides takes the mark and the
        // second must stay clear.
        EXPECT_EQ(result.left[0].vMode, c.changed ? "C" : "") << c.name;
        EXPECT_EQ(result.right[0].vMode, c.changed ? "C" : "") << c.name;
        EXPECT_EQ(result.left[1].vMode, "") << c.name << ": the other model has no property";
    }
}

TEST_F(ModelComparisonTest, ProgramAndHelpReferencesCompareByTheItemsIsn)
{
    struct Case
    {
        const char *name;
        const char *left;
        const char *right;
        int rightProgramISN;
        bool changed;
    };
    // The property value is an index into the Programs of its own side. Left "1" leads to ISN 100;
    // right "2" leads to 100 in the first case, which is equal, and to 101 in the second, which is
    // a change.
    const std::vector<Case> cases = {
        { "other index, same program ISN", "1", "2", 100, false },
        { "other index, other program ISN", "1", "2", 101, true },
    };
    for (const Case &c : cases) {
        SetUp();
        twoModels();
        // Three elements make the indexes 1 and 2 valid on both sides.
        side(0).Programs.resize(3);
        side(0).Programs[1].v10_ID = 100;
        side(1).Programs.resize(3);
        side(1).Programs[2].v10_ID = c.rightProgramISN;
        side(0).Model_Properties = { property(1, "SelectProgram", c.left) };
        side(1).Model_Properties = { property(1, "SelectProgram", c.right) };
        compare();
        EXPECT_EQ(result.left[0].vMode, c.changed ? "C" : "") << c.name;
    }
}

TEST_F(ModelComparisonTest, PropertyListOfAModel)
{
    twoModels();
    // Folder text that is no number is still listed as it stands, whereas the blank public name
    // gives no row.
    side(0).Models[1].Folder = QStringLiteral("Money");
    side(0).Models[1].Pub_name = QStringLiteral("  ");
    // Of these only Width "12" is listed for model 1: Format is blank, and the other Width belongs
    // to model 2.
    side(0).Model_Properties
        = { property(1, "Width", "12"), property(1, "Format", " "), property(2, "Width", "3") };
    std::vector<std::string> names;
    for (const TCompareProperty &row : FillModelProperties(model::SideInSlot(0), 1))
        names.push_back((row.PropName + "=" + row.PropValue).toStdString());
    ASSERT_EQ(names.size(), 4u);
    // Only the label is compared here, which leaves open how the codes "F" and "A" are shown.
    EXPECT_EQ(names[0].substr(0, 6), "Class=");
    EXPECT_EQ(names[1].substr(0, 10), "Attribute=");
    EXPECT_EQ(names[2], "Folder=Money");
    EXPECT_EQ(names[3], "Width=12");

    EXPECT_TRUE(FillModelProperties(model::SideInSlot(1), 0).empty()) << "model 0 is no model";
}

} // namespace
