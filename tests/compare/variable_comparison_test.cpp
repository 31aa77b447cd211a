// Variable property lists and recompile references of Select lines.
#include "compare/variable_comparison.h"
#include "foundation/interned_names.h"
#include "item_fixture.h"

using namespace compare;
using namespace compare_test;

namespace {

// Variable ISN 3 (field 1) of program 1, task 1, with the given properties (name, value), and a
// second variable (field 2) whose properties must never be listed for the first.
void addVariable(TComp_Data &d, const std::vector<std::pair<const char *, const char *>> &aProps)
{
    // Field number and ISN are kept apart (1 with 3, 2 with 4), so a lookup that took ISN 3 for a
    // field number would find no variable.
    for (int field : { 1, 2 }) {
        TVirtual_Field v;
        v.Program_ID = 1;
        v.Task_ID = 1;
        v.Field_ID = field;
        v.ISN = field == 1 ? 3 : 4;
        v.Picture = QStringLiteral("N8");
        d.Virtuals.push_back(v);
    }
    // Properties refer to the field number, not to the ISN, so listing them by ISN has to find the
    // variable first. A name given twice makes two rows, which the pairing cases rely on.
    for (const auto &[name, value] : aProps) {
        TVirtual_Field_Property p;
        p.Program_ID = 1;
        p.Task_ID = 1;
        p.Field_ID = 1;
        p.Value = QString::fromLatin1(value);
        p.PropertyNameID = foundation::GetDisplayItemPropertyID(QString::fromLatin1(name));
        d.Virtual_Props.push_back(p);
    }
    // Has a value, so if the field were ignored it would show up as an extra row, Width=other
    // variable.
    TVirtual_Field_Property other;
    other.Program_ID = 1;
    other.Task_ID = 1;
    other.Field_ID = 2;
    other.Value = QStringLiteral("other variable");
    other.PropertyNameID = foundation::GetDisplayItemPropertyID(QStringLiteral("Width"));
    d.Virtual_Props.push_back(other);
}

class VariableComparisonTest : public ItemFixture
{
};

TEST_F(VariableComparisonTest, PropertyListHoldsTheVariablesPropertiesWithValues)
{
    fillSide(current());
    // One value is set, one is empty and one is a single blank: the empty one is left out, while
    // the blank counts as a value and is listed.
    addVariable(current(), { { "Width", "10" }, { "Format", "" }, { "Height", " " } });
    storeInto(0);

    // Starts with five default rows, so the exact match below also shows that the call replaces
    // what the list held.
    std::vector<TCompareProperty> list(5);
    BuildVariablePropertyList(model::SideInSlot(0), 1, 1, 3, false, list);
    std::vector<std::string> shape;
    for (const TCompareProperty &row : list)
        shape.push_back((row.PropName + "=" + row.PropValue).toStdString());
    EXPECT_EQ(shape, (std::vector<std::string> { "Width=10", "Height= " }));

    // With true the picture comes first, ahead of the two properties: three rows in all.
    BuildVariablePropertyList(model::SideInSlot(0), 1, 1, 3, true, list);
    // Stops the test here if the count is wrong, so that list[0] is not read from an empty list.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].PropValue, QStringLiteral("N8"));

    // The list still holds three rows from the call before. They must go, and no picture row may
    // appear without a variable.
    BuildVariablePropertyList(model::SideInSlot(0), 1, 1, 99, true, list);
    EXPECT_TRUE(list.empty()) << "no variable with that ISN";
    BuildVariablePropertyList(model::SideInSlot(7), 1, 1, 3, false, list);
    EXPECT_TRUE(list.empty()) << "a slot beyond the store";
}

TEST_F(VariableComparisonTest, PropertyListsArePairedByNameId)
{
    using Props = std::vector<std::pair<const char *, const char *>>;
    struct Case
    {
        const char *name;
        Props left;
        Props right;
        bool differ;
    };
    // Empty values drop out and order does not matter, but each row may be paired only once. With
    // Width twice against Width and Height, both sides have two rows and each left row has an
    // equal on the right, so only Height, left without a partner, shows the difference. In the
    // last case it is the other way round: both right rows equal the left Width 10, and only Width
    // 11 is left over.
    const std::vector<Case> cases = {
        { "all values empty", { { "Width", "" } }, { { "Height", "" } }, false },
        { "same properties in another order",
          { { "Width", "10" }, { "Height", "2" } },
          { { "Height", "2" }, { "Width", "10" } },
          false },
        { "same values under other names", { { "Width", "10" } }, { { "Height", "10" } }, true },
        { "a value on one side only", { { "Width", "10" } }, { { "Width", "" } }, true },
        { "a changed value", { { "Width", "10" } }, { { "Width", "11" } }, true },
        { "values compare exactly", { { "Width", "10" } }, { { "Width", "10 " } }, true },
        { "a name twice on one side, another name once on the other",
          { { "Width", "10" }, { "Width", "10" } },
          { { "Width", "10" }, { "Height", "10" } },
          true },
        { "a name twice on both sides, one value changed",
          { { "Width", "10" }, { "Width", "11" } },
          { { "Width", "10" }, { "Width", "10" } },
          true },
    };
    for (const Case &c : cases) {
        // All cases share one test body, so the fixture is set up again by hand before each of
        // them.
        SetUp();
        makeSides([&](TComp_Data &d) { addVariable(d, c.left); },
                  [&](TComp_Data &d) { addVariable(d, c.right); });
        EXPECT_EQ(
            CompareVariableProperties(model::SideInSlot(0), model::SideInSlot(1), 1, 1, 3, 1, 1, 3),
            c.differ)
            << c.name;
    }
}

TEST_F(VariableComparisonTest, AVariableOnOneSideOnlyIsComparedAgainstAnEmptyList)
{
    // The right side has no variable with ISN 3, so Width=10 finds no partner there.
    makeSides([](TComp_Data &d) { addVariable(d, { { "Width", "10" } }); }, [](TComp_Data &) {});
    EXPECT_TRUE(
        CompareVariableProperties(model::SideInSlot(0), model::SideInSlot(1), 1, 1, 3, 1, 1, 3));
    SetUp();
    makeSides([](TComp_Data &d) { addVariable(d, { { "Width", "" } }); }, [](TComp_Data &) {});
    // The empty value is not listed, so both lists are empty: a missing variable alone is no
    // difference.
    EXPECT_TRUE(
        !CompareVariableProperties(model::SideInSlot(0), model::SideInSlot(1), 1, 1, 3, 1, 1, 3));
}

TEST(RecompileReferences, CompareByReferenceInOrder)
{
    using Refs = std::vector<TRecompileReference>;
    // Owns the node used below. An xml_node is only a handle, so the document has to outlive the
    // cases that hold it.
    pugi::xml_document doc;
    const pugi::xml_node node = doc.append_child("Ref");
    struct Case
    {
        const char *name;
        // Points to the one list a case fills. The other lists stay empty on both sides, so an
        // unequal result can only come from this one.
        std::vector<TRecompileReference> TOperation_Select::*list;
        Refs left;
        Refs right;
        bool equal;
    };
    // Numbers are compared position by position: 1, 2 against 2, 1 is unequal although the same
    // numbers occur, while 1 with a node equals 1 without one.
    const std::vector<Case> cases = {
        { "empty lists", &TOperation_Select::INT_RCMP_INFO, {}, {}, true },
        { "other XML nodes only",
          &TOperation_Select::INT_DSP_INFO,
          { { 1, node } },
          { { 1, {} } },
          true },
        { "another order",
          &TOperation_Select::INT_DIT_INFO,
          { { 1, {} }, { 2, {} } },
          { { 2, {} }, { 1, {} } },
          false },
        { "another length", &TOperation_Select::INT_OLESUBFORM_INFO, { { 1, {} } }, {}, false },
        { "another reference",
          &TOperation_Select::INT_TABBING_ORDER_INFO,
          { { 1, {} } },
          { { 2, {} } },
          false },
    };
    for (const Case &c : cases) {
        TOperation_Select left;
        TOperation_Select right;
        // Member access binds tighter than the pointer-to-member operator, so this reads as
        // left.*(c.list).
        left.*c.list = c.left;
        right.*c.list = c.right;
        EXPECT_EQ(AreRecompileReferencesEqual(left, right), c.equal) << c.name;
    }
}

} // namespace
