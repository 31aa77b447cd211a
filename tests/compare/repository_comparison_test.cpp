/*
 * Checks, mostly one kind of repository per test, how stored records become comparison lines and
 * which marks the comparison then sets. Records go into one of two slots, a Fill function reads
 * them through side(), and the Compare function returns the rows of both sides with a flag that
 * tells whether anything was marked. Several property tests skip the store and pass rows directly.
 * The kinds differ in how rows find their partners: by ISN or name as the option says, by name
 * alone, or by position. Most checks use shape(), which puts order, mark and name into one
 * comparison.
 */
#include "compare/catalog_comparison.h"
#include "compare/help_menu_comparison.h"
#include "foundation/proper_names.h"
#include "foundation/vocabulary_state.h"
#include "fresh_state.h"
#include "model/project_store.h"

#include <gtest/gtest.h>

using namespace compare;

namespace {

// "<mark>|<name>" per line, "-" for a blank line.
template<class Row, class Name>
std::vector<std::string> shape(const std::vector<Row> &rows, Name name)
{
    // The row types keep their caption in different fields, so the caller passes a function that
    // picks it. A blank line prints as "-" and hides its marks, which is why some tests check them
    // separately.
    std::vector<std::string> out;
    for (const Row &row : rows)
        out.push_back(row.BlankLine ? "-" : (row.vMode + "|" + name(row)).toStdString());
    return out;
}

using Shape = std::vector<std::string>;

class RepositoryComparisonTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        model::projectStore().Comp_Data.resize(2);
    }
    // slot() gives the stored record to write to, side() the reference the Fill functions read
    // from; the same index means the same side.
    model::TComp_Data &slot(int i) { return model::projectStore().Comp_Data[i]; }
    model::SideRef side(int i) const { return model::SideInSlot(i); }

    foundation::CompareOptions options;
};

// The ISN also serves as the program ID, so programs with equal isn are the same program on both
// sides.
TProgsDetail prog(int isn, const char *name, int folder)
{
    TProgsDetail p;
    p.ProgISN = isn;
    p.ProgramID = isn;
    p.ProgramName = QString::fromLatin1(name);
    p.FolderISN = folder;
    return p;
}

TFolderRec folder(int isn, const char *name)
{
    TFolderRec f;
    f.FolderIsn = isn;
    f.FolderName = QString::fromLatin1(name);
    return f;
}

TProjectProperty projProp(const char *name, const char *val, int isn)
{
    TProjectProperty p;
    p.PropertyName = QString::fromLatin1(name);
    p.Arg_Val = QString::fromLatin1(val);
    p.FlowISN = isn;
    return p;
}

// The isn comes back as the ID of the filled line.
TAlias alias(const char *name, const char *type, int isn)
{
    TAlias a;
    a.Name = QString::fromLatin1(name);
    a.DotNetType = QString::fromLatin1(type);
    a.ISN = isn;
    return a;
}

// Builds a finished comparison row rather than a stored record. The fields for a separate
// comparison key stay at their defaults; tests that need a key set them afterwards.
TCompareProperty property(const char *name, const char *value)
{
    TCompareProperty p;
    p.PropName = QString::fromLatin1(name);
    p.PropValue = QString::fromLatin1(value);
    return p;
}

} // namespace

TEST_F(RepositoryComparisonTest, ProgramsFillFromEveryElementAndChangeByFolder)
{
    // Programs have no placeholder: element 0 is a real program, unlike in the component list, so
    // the third line has IndexToData 2.
    slot(0).Progs = { prog(1, "Main", 0), prog(2, "Report", 5), prog(3, "Old", 0) };
    slot(1).Progs = { prog(1, "Main renamed", 0), prog(2, "Report", 6) };
    const std::vector<TCompareProg> lines = FillPrograms(side(0));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].IndexToData, 2);
    EXPECT_EQ(lines[1].ISN, 2);
    EXPECT_EQ(lines[1].FlowISN, 2);
    EXPECT_TRUE(FillPrograms(model::SideRef {}).empty()) << "a side without data";

    // A renamed program in the same folder is no change; a moved one is; a removed one is
    // deleted, and the blank line opposite shows the mark.
    ComparedRows<TCompareProg> rows = ComparePrograms(lines, FillPrograms(side(1)), options);
    EXPECT_TRUE(rows.marked);
    const auto name = [](const TCompareProg &r) { return r.Name; };
    EXPECT_EQ(shape(rows.left, name), (Shape { "|Main", "C|Report", "D|Old" }));
    EXPECT_EQ(shape(rows.right, name), (Shape { "|Main renamed", "C|Report", "-" }));
    // A blank program line carries the mark in vMode as well as in vMode_toShow, which shape()
    // does not reveal.
    EXPECT_EQ(rows.right[2].vMode, "D");
    EXPECT_EQ(rows.right[2].vMode_toShow, "D");
    EXPECT_EQ(rows.right[2].LineBgColor, RgbColor(options.DeletedColor));

    // Keyed by name, the renamed program is a deletion and an addition: its folder did not
    // change, so the pairing finds no change.
    options.cbCompareWithISN = false;
    // "Main" and "Main renamed" no longer match, and the added line comes before the deleted one.
    // "Report" still matches by name and stays changed through folder 5 against 6.
    rows = ComparePrograms(FillPrograms(side(0)), FillPrograms(side(1)), options);
    EXPECT_EQ(shape(rows.left, name), (Shape { "-", "D|Main", "C|Report", "D|Old" }));
}

TEST_F(RepositoryComparisonTest, FoldersByKindAndRenamedFolders)
{
    slot(0).gFolders_Helps = { folder(10, "General"), folder(11, "Old name") };
    slot(1).gFolders_Helps = { folder(10, "General"), folder(11, "New name") };
    slot(0).gFolders_Rights = { folder(1, "Rights") };
    // The kind selects the list: the slot also holds two help folders, but only the one rights
    // folder may come back.
    const std::vector<TCompareFolder> list = FillFolders(fkRights, side(0));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].ID, 1);
    // A kind of 6 gives an empty list even though the slot has folders.
    EXPECT_TRUE(FillFolders(6, side(0)).empty());

    const auto name = [](const TCompareFolder &r) { return r.Name; };
    // Captures options by reference, so switching the key below affects the second call.
    const auto compareHelpFolders = [&] {
        return CompareFolders(FillFolders(fkHelps, side(0)), FillFolders(fkHelps, side(1)),
                              options);
    };
    ComparedRows<TCompareFolder> rows = compareHelpFolders();
    EXPECT_TRUE(rows.marked);
    EXPECT_EQ(shape(rows.right, name), (Shape { "|General", "C|New name" }));

    // By name, "Old name" and "New name" stand on separate lines. Both have ISN 11, and here the
    // pairing does find a change, the name, so both lines become "C" instead of "D" and "A".
    options.cbCompareWithISN = false;
    rows = compareHelpFolders();
    EXPECT_TRUE(rows.marked);
    EXPECT_EQ(shape(rows.left, name), (Shape { "|General", "-", "C|Old name" }));
    EXPECT_EQ(shape(rows.right, name), (Shape { "|General", "C|New name", "-" }));
}

TEST_F(RepositoryComparisonTest, ProjectPropertiesByNameAndArguments)
{
    // "Timeout" differs in value and in ISN, 2 against 9. Matching by ISN would split it into two
    // lines; matching by name leaves one changed line.
    slot(0).ProjectProperties
        = { projProp("Header", "", 1), projProp("Timeout", "10", 2), projProp("Gone", "x", 3) };
    // The header flag decides the level: a header line is at 0, a property at 1.
    slot(0).ProjectProperties[0].IsHeaderLine = true;
    slot(1).ProjectProperties = { projProp("Header", "", 1), projProp("Timeout", "20", 9) };
    slot(1).ProjectProperties[0].IsHeaderLine = true;
    const std::vector<TCompareProjectProperty> left = FillProjectProperties(side(0));
    EXPECT_EQ(left[0].Level, 0);
    EXPECT_EQ(left[1].Level, 1);
    const ComparedRows<TCompareProjectProperty> rows
        = CompareProjectProperties(left, FillProjectProperties(side(1)), options);
    EXPECT_TRUE(rows.marked);
    const auto name = [](const TCompareProjectProperty &r) { return r.PropertyName; };
    // Keyed by name whatever the ISN option says: a new ISN is no new property.
    EXPECT_EQ(shape(rows.left, name), (Shape { "|Header", "C|Timeout", "D|Gone" }));
    EXPECT_EQ(shape(rows.right, name), (Shape { "|Header", "C|Timeout", "-" }));
}

TEST_F(RepositoryComparisonTest, AliasesMarkChangesWhateverTheCheckBoxesSay)
{
    // With both options off, the changed and the added alias below must still be marked. Rights
    // behave differently: there, switching off "Changed" suppresses the mark.
    options.cbShowChanged = false;
    options.cbShowAdded = false;
    slot(0).Aliases = { alias("Grid", "System.Grid", 1) };
    slot(1).Aliases = { alias("Grid", "System.Grid2", 1), alias("List", "System.List", 2) };
    const std::vector<TCompareAliases> right = FillAliases(side(1));
    EXPECT_EQ(right[1].ID, 2);
    const ComparedRows<TCompareAliases> rows = CompareAliases(FillAliases(side(0)), right, options);
    EXPECT_TRUE(rows.marked);
    const auto name = [](const TCompareAliases &r) { return r.Name; };
    EXPECT_EQ(shape(rows.left, name), (Shape { "C|Grid", "-" }));
    EXPECT_EQ(shape(rows.right, name), (Shape { "C|Grid", "A|List" }));
    EXPECT_EQ(rows.right[1].vMode_toShow, "A");
    // The blank line opposite an added alias takes over its mark and color for display.
    EXPECT_EQ(rows.left[1].vMode_toShow, "A");
    EXPECT_EQ(rows.left[1].LineBgColor, RgbColor(options.AddedColor));
}

TEST_F(RepositoryComparisonTest, ComponentsFromElementOneWithTheItemTest)
{
    // Element 0 of the component list is a placeholder that gives no line, so the first real
    // component has IndexToData 1.
    TMagic_Component placeholder;
    TMagic_Component a;
    a.Component_ID = 1;
    a.Component_Name = QStringLiteral("Utils");
    a.v10_ID = 7;
    a.AssemblyName = QStringLiteral("utils.dll");
    slot(0).Magic_Components = { placeholder, a };
    // The left slot already holds its own copy, so this edit makes the assembly name differ
    // between the sides.
    a.AssemblyName = QStringLiteral("utils2.dll");
    slot(1).Magic_Components = { placeholder, a };
    const std::vector<TCompareCRR> left = FillComponents(side(0));
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].IndexToData, 1);
    EXPECT_EQ(left[0].FlowISN, 7);
    // The caller supplies the test that decides whether two matched components are equal; here
    // only the assembly name counts.
    const auto sameAssembly = [](const TCompareCRR &l, const TCompareCRR &r) {
        return l.AssemblyName == r.AssemblyName;
    };
    const ComparedRows<TCompareCRR> rows
        = CompareComponents(left, FillComponents(side(1)), options, sameAssembly);
    EXPECT_TRUE(rows.marked);
    EXPECT_EQ(rows.left[0].vMode, "C");

    // Only the placeholder on both sides: nothing to compare.
    slot(0).Magic_Components = { placeholder };
    slot(1).Magic_Components = { placeholder };
    EXPECT_FALSE(
        CompareComponents(FillComponents(side(0)), FillComponents(side(1)), options, sameAssembly)
            .marked);
}

TEST_F(RepositoryComparisonTest, RightsFillTheirTexts)
{
    TRight right;
    right.Name = QStringLiteral("Admin");
    right.PublicRight = true;
    right.v10_ID = 4;
    slot(0).Rights = { right };
    // Changed after the left slot took its copy, so the sides differ in this flag alone, filled as
    // "Yes" and "No".
    right.PublicRight = false;
    slot(1).Rights = { right };
    const std::vector<TCompareRight> leftLines = FillRights(side(0));
    const std::vector<TCompareRight> rightLines = FillRights(side(1));
    ASSERT_EQ(leftLines.size(), 1u);
    EXPECT_EQ(leftLines[0].PublicRight, "Yes");
    EXPECT_EQ(rightLines[0].PublicRight, "No");
    const ComparedRows<TCompareRight> rows = CompareRights(
        leftLines, rightLines, options, [](const TCompareRight &l, const TCompareRight &r) {
            return l.PublicRight == r.PublicRight;
        });
    EXPECT_TRUE(rows.marked);
    EXPECT_EQ(rows.right[0].vMode, "C");
    // The item test now calls every pair different, yet nothing is marked, because the option
    // filters out changes.
    options.cbShowChanged = false;
    EXPECT_FALSE(CompareRights(leftLines, rightLines, options,
                               [](const TCompareRight &, const TCompareRight &) { return false; })
                     .marked);
}

TEST_F(RepositoryComparisonTest, MenuArgumentsDifferBySkip)
{
    TMenu_Arguments argument;
    argument.Main_Menu_ID = 1;
    argument.Menu_Entry_ID = 3;
    argument.Arg_Var = QStringLiteral("A");
    argument.FlowISN = 1;
    // The argument of entry 4 is stored first to prove that the fill filters by entry. The one
    // line for entry 3 keeps IndexToData 1, its place in the stored list and not in the filtered
    // one.
    TMenu_Arguments other = argument;
    other.Menu_Entry_ID = 4;
    slot(0).Menu_Arguments = { other, argument };
    // Set after the left slot was filled, so Skip is the one field in which the two arguments of
    // entry 3 differ.
    argument.Skip = QStringLiteral("Y");
    slot(1).Menu_Arguments = { argument };
    const std::vector<TMenu_Argument> left = FillMenuEntryArguments(side(0), 1, 3);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].IndexToData, 1);
    const ComparedRows<TMenu_Argument> rows
        = CompareMenuArguments(left, FillMenuEntryArguments(side(1), 1, 3), options);
    EXPECT_TRUE(rows.marked);
    EXPECT_EQ(rows.left[0].vMode, "C");
    EXPECT_EQ(rows.right[0].vMode, "C");

    EXPECT_TRUE(FillMenuEntryArguments(side(0), 0, 3).empty()) << "menu id 0: no arguments";
}

// Uses no fixture, since the level stack works on parent ids alone and needs no store.
TEST(MenuLevels, ParentsOpenAndCloseLevels)
{
    // Each list gives the parent ids of successive entries and the level expected for each. An id
    // met before returns to its level: 0, 1, 2, 1 ends at 2. In the third case 5 and 9 each open a
    // level, but 7 is lower than 9 and was not met before, so it stays at 3.
    const struct
    {
        const char *name;
        std::vector<int> parents;
        std::vector<int> levels;
    } cases[] = {
        { "down three and back to the top", { 0, 1, 2, 0 }, { 1, 2, 3, 1 } },
        { "back to a middle level", { 0, 1, 2, 1 }, { 1, 2, 3, 2 } },
        { "a parent not on the stack keeps the level", { 0, 5, 9, 7 }, { 1, 2, 3, 3 } },
        { "siblings", { 0, 0, 0 }, { 1, 1, 1 } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The result depends on the calls made before, so each case needs a new stack and must
        // pass its parents in entry order.
        MenuLevelStack stack;
        std::vector<int> levels;
        for (int parent : c.parents)
            levels.push_back(stack.levelOf(parent));
        EXPECT_EQ(levels, c.levels);
    }
    // Deep nesting is not capped.
    MenuLevelStack deep;
    int level = 0;
    // Each parent is new and higher than the last, so each opens one level: parent 0 gives 1 and
    // parent 19999 gives 20000.
    for (int parent = 0; parent < 20000; ++parent)
        level = deep.levelOf(parent);
    EXPECT_EQ(level, 20000);
}

TEST_F(RepositoryComparisonTest, HelpPropertyListsAlignByName)
{
    // Rows are matched by name although the right side lists them in another order. The result
    // follows the left order and puts right rows without a partner at the end. A missing partner
    // shows as "C" on both sides, with an unnamed row as filler, so this list has no "A", "D" or
    // blank lines.
    const ComparedRows<TCompareProperty> rows = CompareHelpProperties(
        { property("Name", "Help 1"), property("Text", "old"), property("Only left", "x") },
        { property("Extra", "y"), property("Text", "new"), property("Name", "Help 1") }, options);
    EXPECT_TRUE(rows.marked);
    const auto name = [](const TCompareProperty &r) { return r.PropName; };
    EXPECT_EQ(shape(rows.left, name), (Shape { "|Name", "C|Text", "C|Only left", "C|" }));
    EXPECT_EQ(shape(rows.right, name), (Shape { "|Name", "C|Text", "C|", "C|Extra" }));
    EXPECT_EQ(rows.right[3].LineBGColor, RgbColor(options.ChangedColor));

    EXPECT_FALSE(CompareHelpProperties({ property("Name", "Help 1") },
                                       { property("Name", "Help 1") }, options)
                     .marked);
}

TEST_F(RepositoryComparisonTest, ModelPropertiesUseComparisonKeysAndDefaults)
{
    // The vocabulary is reached from outside the fixture, so it is reset here and at the end; the
    // default of 12 for Width then belongs to this test alone.
    foundation::Vocabulary().reset();
    foundation::AddProperName(QStringLiteral("Width"), QStringLiteral("Width"), QString(),
                              QStringLiteral("12"));

    TCompareProperty select = property("SelectProgram", "4");
    // This flag makes the key "77" decide instead of the shown value, so "4" against "9" counts as
    // equal.
    select.ComparePropValueForCompare = true;
    select.PropValueForCompare = QStringLiteral("77");
    TCompareProperty selectRight = select;
    selectRight.PropValue = QStringLiteral("9");
    // Same program by its key although its index differs; the added default value is no change.
    ComparedRows<TCompareProperty> rows
        = CompareModelProperties({ select }, { selectRight, property("Width", "12") }, options);
    EXPECT_FALSE(rows.marked);
    // A right row at its default value is left out of the result altogether, not merely left
    // unmarked.
    EXPECT_EQ(rows.right.size(), 1u);

    // Now the same Width row counts: it joins the result as "C", with an unnamed filler on the
    // left.
    options.cbMarkChangedWhenChangedPropertyIsSameAsDefaultValue = true;
    rows = CompareModelProperties({ select }, { selectRight, property("Width", "12") }, options);
    EXPECT_TRUE(rows.marked);
    const auto name = [](const TCompareProperty &r) { return r.PropName; };
    EXPECT_EQ(shape(rows.left, name), (Shape { "|SelectProgram", "C|" }));
    EXPECT_EQ(shape(rows.right, name), (Shape { "|SelectProgram", "C|Width" }));
    foundation::Vocabulary().reset();
}

// The model comparison asks only whether the properties differ: the short answer agrees with
// the marks of the full comparison on every kind of row.
TEST_F(RepositoryComparisonTest, ModelPropertiesDifferAsTheFullComparisonMarks)
{
    foundation::Vocabulary().reset();
    foundation::AddProperName(QStringLiteral("Width"), QStringLiteral("Width"), QString(),
                              QStringLiteral("12"));
    // Builds a row whose shown value and comparison key can be varied independently.
    const auto keyed = [](const char *value, const char *key) {
        TCompareProperty p = property("SelectProgram", value);
        p.ComparePropValueForCompare = true;
        p.PropValueForCompare = QString::fromLatin1(key);
        return p;
    };
    using Rows = std::vector<TCompareProperty>;
    // differ is the one answer expected from both the short check and the full comparison.
    struct Case
    {
        const char *name;
        Rows left;
        Rows right;
        bool markDefaults;
        bool differ;
    };
    // Repeated names need care. Left Class "A" against right "A" and "B" is equal, because the
    // second right row has a name the left side knows. With no left row, each right row counts by
    // itself: Width "12" is the default, but "13" makes a difference. A left row with an empty
    // value and no partner makes none.
    const std::vector<Case> cases = {
        { "alike",
          { property("Class", "A"), property("Width", "3") },
          { property("Class", "A"), property("Width", "3") },
          false,
          false },
        { "order does not matter",
          { property("Class", "A"), property("Width", "3") },
          { property("Width", "3"), property("Class", "A") },
          false,
          false },
        { "a value", { property("Class", "A") }, { property("Class", "B") }, false, true },
        { "a left row without partner",
          { property("Class", "A"), property("Size", "1") },
          { property("Class", "A") },
          false,
          true },
        { "a left row without partner and without value",
          { property("Size", "") },
          {},
          false,
          false },
        { "only the first right row of a name is the partner",
          { property("Class", "A") },
          { property("Class", "A"), property("Class", "B") },
          false,
          false },
        { "the left row's key decides", { keyed("4", "77") }, { keyed("9", "77") }, false, false },
        { "keys differ", { keyed("4", "77") }, { keyed("4", "78") }, false, true },
        { "a right row at its default value", {}, { property("Width", "12") }, false, false },
        { "a right row at its default value, marked", {}, { property("Width", "12") }, true, true },
        { "a right row at another value", {}, { property("Width", "13") }, false, true },
        { "a right row whose first of its name is at the default",
          {},
          { property("Width", "12"), property("Width", "13") },
          false,
          true },
        { "unnamed rows are left out", { property("", "x") }, { property("", "y") }, false, false },
    };
    for (const Case &c : cases) {
        options.cbMarkChangedWhenChangedPropertyIsSameAsDefaultValue = c.markDefaults;
        // Both functions get the same input, so a rule changed in only one of them fails here.
        EXPECT_EQ(ModelPropertiesDiffer(c.left, c.right, options), c.differ) << c.name;
        EXPECT_EQ(CompareModelProperties(c.left, c.right, options).marked, c.differ) << c.name;
    }
    foundation::Vocabulary().reset();
}

TEST_F(RepositoryComparisonTest, MenuEntryPropertiesByPosition)
{
    // Rows are paired by position: "Rights" is second on both sides and differs, 1 against 2.
    // "Help" in third place has no left row and stays unmarked.
    const std::vector<TCompareProperty> right
        = { property("Entry Text", "Open"), property("Rights", "2"), property("Help", "3") };
    const ComparedRows<TCompareProperty> rows = CompareMenuEntryProperties(
        { property("Entry Text", "Open"), property("Rights", "1") }, right, options);
    EXPECT_TRUE(rows.marked);
    EXPECT_TRUE(rows.left[0].vMode.isEmpty());
    EXPECT_EQ(rows.left[1].vMode, "C");
    EXPECT_TRUE(rows.right[2].vMode.isEmpty());

    // An empty left list leaves nothing to pair, so three right rows alone set no mark.
    EXPECT_FALSE(CompareMenuEntryProperties({}, right, options).marked);
}
