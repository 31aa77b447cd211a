// Menus merge: the tree merged level by level with added entries spliced in with their
// sub-entries, the search for a line that is not there, the property lines of entry kinds and
// the three-way property marking.
#include "compare/comparison_store.h"
#include "foundation/data_unit.h"
#include "foundation/merge_options.h"
#include "fresh_state.h"
#include "merge/menu_merge.h"
#include "merge/merge_lines.h"
#include "merge/merge_store.h"
#include "model/project_store.h"
#include "print_qt.h"
#include "side_loading.h"

#include <gtest/gtest.h>

using namespace merge;
using namespace records;

namespace {

// The directory is a macro pasted to the next literal at compile time, so it must expand to a
// string literal. The closing slash lets load() append bare file names.
const QString kFixtures = QStringLiteral(VELTRANE_FIXTURES_DIR "/menu_merge/");

// The menu merge works on shared stores rather than on arguments: a test fills the three project
// slots through load(), runs the build, then reads the outcome from WorkingSet() and the loading
// log.
class MenuMergeTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        // 303 elements give the indexes 0 to 302, so the slots must exist before load() writes
        // into them.
        model::projectStore().Comp_Data.resize(303);
    }
    // The names go in as source, target, ancestor and land in the left, right and base slot. A
    // failed ASSERT ends only this helper, as gtest returns from the enclosing function; the
    // calling test runs on with the later slots unfilled.
    void load(const char *aSource, const char *aTarget, const char *aBase)
    {
        ASSERT_TRUE(
            side_loading::LoadSourceFileIntoSlot(kFixtures + aSource, obMenu, LeftProjectSlot).ok);
        ASSERT_TRUE(
            side_loading::LoadSourceFileIntoSlot(kFixtures + aTarget, obMenu, RightProjectSlot).ok);
        ASSERT_TRUE(
            side_loading::LoadSourceFileIntoSlot(kFixtures + aBase, obMenu, BaseProjectSlot).ok);
    }

    // gtest builds a new fixture object for each test, so a change to the options in one test does
    // not reach the next.
    foundation::MergeOptions options;
};

// One text per row: the entry's text (the menu's name on a header line), "_" for a filler.
QString menuRows(const MrgLines &aLines)
{
    QStringList parts;
    // Rows are joined by one blank, and a text may hold blanks itself, so words are not rows:
    // "Main File Open Run it -" is five rows, the fourth being "Run it". An entry without a text,
    // such as a separator, shows as "-", which keeps it apart from the "_" of a filler.
    for (const TMrgCommon &line : aLines) {
        if (line.BlankLine)
            parts << QStringLiteral("_");
        else if (line.Extras()->MenuEntryID == 0)
            parts << line.Menu()->Display_Text;
        else
            parts << (line.Menu()->Desc.isEmpty() ? QStringLiteral("-") : line.Menu()->Desc);
    }
    return parts.join(' ');
}

TEST_F(MenuMergeTest, EntryAddedWithSubEntriesIsSplicedWhole)
{
    load("source.xml", "target.xml", "base.xml");
    BuildMenuMergeLines(options);
    // The reference points into the shared working set, so it shows what the last build left
    // there. It has to be taken after the build that is being checked.
    const SectionArrays &set = *WorkingSet(sMenus);
    // The tree order of every side: the entry the source added stands after the separator with
    // its two sub-entries below it, with fillers on the ancestor's and the target's rows.
    EXPECT_EQ(menuRows(set.Left), QStringLiteral("Main File Open Run - Tools Tool A Tool B"));
    EXPECT_EQ(menuRows(set.Base), QStringLiteral("Main File Open Run - _ _ _"));
    EXPECT_EQ(menuRows(set.Right), QStringLiteral("Main File Open Run it - _ _ _"));
    // Counted from 0, rows 0 to 5 are Main, File, Open, Run, the separator and Tools, so 6 and 7
    // are Tool A and Tool B. The change side must be the source's on all three arrays, also where
    // the ancestor and the target hold only a filler, while the higher level keeps both entries
    // below Tools.
    for (int row : { 6, 7 }) {
        EXPECT_EQ(set.Left[row].vMode, QStringLiteral("A"));
        EXPECT_EQ(set.Left[row].ChangeSide, csLeft);
        EXPECT_EQ(set.Base[row].ChangeSide, csLeft);
        EXPECT_EQ(set.Right[row].ChangeSide, csLeft);
        EXPECT_GT(set.Left[row].Level, set.Left[5].Level);
    }
    // The ancestor's tree is merged level by level: Open below File on every side.
    EXPECT_EQ(set.Base[2].Level, 2);
    // The loading log is where a skipped subtree is reported, as
    // EntryAddedOnBothBranchesIsSkippedWithALogLine shows. A whole splice must leave no such line.
    EXPECT_FALSE(foundation::GetLoadingLog().join('\n').contains(QStringLiteral("Menus merge")));
}

TEST_F(MenuMergeTest, BothUnchangedGiveTheAncestorsTree)
{
    // One file in all three slots: whatever mark or extra row appears then comes from the merge
    // itself and not from the input.
    load("base.xml", "base.xml", "base.xml");
    BuildMenuMergeLines(options);
    const SectionArrays &set = *WorkingSet(sMenus);
    EXPECT_EQ(menuRows(set.Base), QStringLiteral("Main File Open Run -"));
    EXPECT_EQ(menuRows(set.Left), menuRows(set.Base));
    EXPECT_EQ(menuRows(set.Right), menuRows(set.Base));
    EXPECT_FALSE(HasMarkedLines(set.Left) || HasMarkedLines(set.Right));
}

TEST_F(MenuMergeTest, EntryAddedOnBothBranchesIsSkippedWithALogLine)
{
    // Both branches add the same entry with sub-entries: the ancestor's list, searched for the
    // entry's subtree, does not hold it. Nothing of another entry may be copied in its place.
    load("source.xml", "target_with_tools.xml", "base.xml");
    BuildMenuMergeLines(options);
    const SectionArrays &set = *WorkingSet(sMenus);
    // The arrays are read row by row across the sides, so a subtree that cannot be copied must not
    // leave one array longer than the others.
    EXPECT_EQ(set.Left.size(), set.Base.size());
    EXPECT_EQ(set.Right.size(), set.Base.size());
    // Tools itself stays as the sixth row, with a filler opposite it in the ancestor. Its
    // sub-entries are missing on purpose, unlike the eight rows of the test where only the source
    // adds them.
    EXPECT_EQ(menuRows(set.Left), QStringLiteral("Main File Open Run - Tools"));
    EXPECT_EQ(menuRows(set.Base), QStringLiteral("Main File Open Run - _"));
    ASSERT_FALSE(foundation::GetLoadingLog().isEmpty());
    EXPECT_TRUE(foundation::GetLoadingLog().join('\n').contains(QStringLiteral("Menus merge")));
}

// Both searches take the key in the order main menu, parent entry, FlowISN, and the whole key must
// match. They return the row index, so 0 is a hit and -1 the answer for no match.
TEST_F(MenuMergeTest, PositionSearchesSayNotFound)
{
    MrgLines lines;
    TMrgCommon line;
    line.setExtra(&records::TMrgLineExtras::MainMenuID, 1);
    line.FlowISN = 7;
    line.Menu().edit().Parent_Menu_Entry_ID = 3;
    lines.rows().push_back(line);
    EXPECT_EQ(FindMenuLinePosition(lines, 1, 3, 7), 0);
    EXPECT_EQ(FindMenuLinePosition(lines, 1, 3, 8), -1);
    // An all-zero key would equal the fields of a default line, so an empty list must still answer
    // -1 and not row 0.
    EXPECT_EQ(FindMenuLinePosition(MrgLines {}, 0, 0, 0), -1);
    std::vector<TCompareMenu> full(1);
    full[0].Main_Menu_ID = 1;
    full[0].Parent_Menu_Entry_ID = 3;
    full[0].FlowISN = 7;
    EXPECT_EQ(FindCompareMenuPosition(full, 1, 3, 7), 0);
    // Parent and FlowISN agree here and only the main menu differs, which must be enough to miss.
    EXPECT_EQ(FindCompareMenuPosition(full, 2, 3, 7), -1);
}

QStringList captions(const MrgLines &aLines)
{
    QStringList out;
    for (const TMrgCommon &line : aLines)
        out << line.MenuProperty()->PropName;
    return out;
}

TEST_F(MenuMergeTest, PropertyLinesFollowTheEntryKind)
{
    load("base.xml", "base.xml", "base.xml");
    const model::TComp_Data &base = *model::sideData(BaseProjectSlot);
    // Returns a copy of the first entry of the kind, or a default entry when the file has none.
    // The two checks on Menu_Entry_ID below catch that second case before the ids are used.
    const auto entry = [&](const QString &aKind) {
        for (const TMenu_Entry &e : base.Menu_Entries)
            if (e.MType == aKind)
                return e;
        return TMenu_Entry {};
    };
    const TMenu_Entry program = entry(QStringLiteral("2"));
    const TMenu_Entry separator = entry(QStringLiteral("5"));
    ASSERT_GT(program.Menu_Entry_ID, 0);
    ASSERT_GT(separator.Menu_Entry_ID, 0);

    const QStringList programLines = captions(
        BuildMenuEntryPropertyLines(BaseProjectSlot, program.Main_Menu_ID, program.Menu_Entry_ID));
    const QStringList separatorLines = captions(BuildMenuEntryPropertyLines(
        BaseProjectSlot, separator.Main_Menu_ID, separator.Menu_Entry_ID));
    // These captions must appear for the program entry and be absent for the separator, so a list
    // built without looking at the kind fails on one side or the other.
    for (const char *only : { "Arguments", "Returned Context Id", "Source Context", "Outlet" }) {
        EXPECT_TRUE(programLines.contains(QLatin1String(only))) << only;
        EXPECT_FALSE(separatorLines.contains(QLatin1String(only))) << only;
    }
    // Captions that neither kind may list.
    for (const char *none : { "Show", "Wait", "Destination Context" }) {
        EXPECT_FALSE(programLines.contains(QLatin1String(none))) << none;
        EXPECT_FALSE(separatorLines.contains(QLatin1String(none))) << none;
    }
    EXPECT_EQ(programLines.first(), QStringLiteral("Comment"));
    EXPECT_EQ(separatorLines.last(), QStringLiteral("Enabled"));
    // The list is kept in a variable because params refers to an element of it; a reference into a
    // temporary list would dangle after the statement.
    const MrgLines lines
        = BuildMenuEntryPropertyLines(BaseProjectSlot, program.Main_Menu_ID, program.Menu_Entry_ID);
    const TMrgCommon &params = lines[FindMenuPropertyByName(QStringLiteral("Menu Params"), lines)];
    EXPECT_EQ(params.MenuProperty()->PropValue, QStringLiteral("5"));
    EXPECT_EQ(params.MenuProperty()->MType, 2);
    EXPECT_EQ(lines[FindMenuPropertyByName(QStringLiteral("Outlet"), lines)].Level, 1);

    // The menu itself: its comment and its description; no ids, no lines.
    EXPECT_EQ(captions(BuildMenuEntryPropertyLines(BaseProjectSlot, program.Main_Menu_ID, 0)),
              (QStringList { "Comment", "Entry Name" }));
    EXPECT_TRUE(BuildMenuEntryPropertyLines(BaseProjectSlot, 0, 0).empty());
}

TMrgCommon menuProperty(const char *name, const char *value)
{
    TMrgCommon line;
    line.MenuProperty().edit().PropName = QString::fromLatin1(name);
    line.MenuProperty().edit().PropValue = QString::fromLatin1(value);
    return line;
}

// Keeps the order of the pairs, so a test can put P on a different row per side and show that
// properties are matched by name.
MrgLines menuProps(const std::vector<std::pair<const char *, const char *>> &menuRows)
{
    MrgLines out;
    for (const auto &[name, value] : menuRows)
        out.rows().push_back(menuProperty(name, value));
    return out;
}

// Each case follows property P through marking, result and pointers. An empty source or target
// list stands for an entry missing on that branch, whereas a list with only Q is an entry that
// lacks P.
TEST_F(MenuMergeTest, PropertiesMarkedThreeWayByName)
{
    struct Case
    {
        const char *name;
        std::vector<std::pair<const char *, const char *>> source, base, target;
        const char *mark; // the ancestor's line of P
        TChangeSide side;
        // In a conflict the ancestor's value stands, as in 1 against 2 and 3. Where the ancestor
        // has none, the source's addition stands: 4 against 4 and 5 gives 4.
        const char *result; // the Result's value of P; "-" a removal
    };
    const Case cases[] = {
        // The same change made on both branches is one change, taken once.
        { "same change on both",
          { { "P", "2" } },
          { { "P", "1" } },
          { { "P", "2" } },
          "C",
          csLeft,
          "2" },
        { "changed two ways",
          { { "P", "2" } },
          { { "P", "1" } },
          { { "P", "3" } },
          "CC",
          csBoth,
          "1" },
        { "changed on the target",
          { { "P", "1" } },
          { { "P", "1" } },
          { { "P", "3" } },
          "C",
          csRight,
          "3" },
        // Added on both with one value: no conflict, the source's line is taken.
        { "same addition on both",
          { { "Q", "0" }, { "P", "4" } },
          { { "Q", "0" } },
          { { "Q", "0" }, { "P", "4" } },
          "C",
          csLeft,
          "4" },
        { "different additions",
          { { "Q", "0" }, { "P", "4" } },
          { { "Q", "0" } },
          { { "Q", "0" }, { "P", "5" } },
          "CC",
          csBoth,
          "4" },
        // A program entry that became an event on the source loses its program properties.
        { "removed on the source",
          { { "Q", "0" } },
          { { "Q", "0" }, { "P", "1" } },
          { { "Q", "0" }, { "P", "1" } },
          "D",
          csLeft,
          "-" },
        { "removed on the source, changed on the target",
          { { "Q", "0" } },
          { { "Q", "0" }, { "P", "1" } },
          { { "Q", "0" }, { "P", "2" } },
          "CC",
          csBoth,
          "1" },
        // The target has no such entry on the row: nothing of it is a removal.
        { "entry missing on the target", { { "P", "2" } }, { { "P", "1" } }, {}, "A", csLeft, "2" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MrgLines source = menuProps(c.source);
        MrgLines base = menuProps(c.base);
        MrgLines target = menuProps(c.target);
        // The order here is source, target, ancestor, unlike the fields of Case. All three lists
        // are passed as variables since the marking changes them.
        MarkMenuPropertiesThreeWay(source, target, base);
        // P is looked up only after the marking: in the two addition cases the ancestor starts
        // with Q alone, and its line for P exists only because the marking put one there.
        const int p = FindMenuPropertyByName(QStringLiteral("P"), base);
        ASSERT_GE(p, 0);
        EXPECT_EQ(base[p].vMode, QString::fromLatin1(c.mark));
        EXPECT_EQ(base[p].vMode_toShow, base[p].vMode);
        EXPECT_EQ(base[p].ChangeSide, c.side);
        const MrgLines result = BuildMenuPropertiesResultLines(source, target, base);
        // A removed property is still found by its name, so its result line is blank but keeps
        // PropName.
        const int r = FindMenuPropertyByName(QStringLiteral("P"), result);
        ASSERT_GE(r, 0);
        if (QLatin1String(c.result) == QLatin1String("-")) {
            EXPECT_TRUE(result[r].BlankLine);
        } else {
            EXPECT_FALSE(result[r].BlankLine);
            EXPECT_EQ(result[r].MenuProperty()->PropValue, QString::fromLatin1(c.result));
        }
        const MrgPointers pointers = TakePointersFromChangeSides(result, false);
        ASSERT_EQ(pointers.size(), result.size());
        // A conflict is not decided by itself: csBoth is treated as csNone before it becomes a
        // take-line. A row of csLeft or csRight points at that branch straight away.
        EXPECT_EQ(
            pointers[r].TakeLine,
            ChangeSideToTakeLine(result[r].ChangeSide == csBoth ? csNone : result[r].ChangeSide));
    }
}

TEST_F(MenuMergeTest, EntryPropertiesOfAMergedRow)
{
    // Only the target differs from the ancestor, so its new text must win without a conflict.
    load("base.xml", "target.xml", "base.xml");
    BuildMenuMergeLines(options);
    const SectionArrays &menus = *WorkingSet(sMenus);
    int run = -1;
    for (int i = 0; i < static_cast<int>(menus.Right.size()); ++i)
        if (menus.Right[i].Menu()->Desc == QStringLiteral("Run it"))
            run = i;
    ASSERT_GE(run, 0);
    // The argument is a row of the merged menu arrays, not an entry id, so BuildMenuMergeLines has
    // to run first and the row has to come from its set. The outcome goes to a working set of its
    // own, sMenuProperties.
    MergeMenuEntryProperties(run);
    const SectionArrays &set = *WorkingSet(sMenuProperties);
    const int text = FindMenuPropertyByName(QStringLiteral("Entry Text"), set.Result);
    ASSERT_GE(text, 0);
    EXPECT_EQ(set.Result[text].MenuProperty()->PropValue, QStringLiteral("Run it"));
    EXPECT_EQ(set.Result[text].TakeLine, tlRight);
    EXPECT_EQ(set.Pointers.size(), set.Result.size());
}

} // namespace
