// What jump and search read of the repository lists: the entry number and the joined search
// text of each repository's rows, the row a typed number jumps to, and the walk of a search
// from the selection round the tree's rows.

#include "compare_app/compare/compared_projects.h"
#include "compare_app/compare/repository_search.h"
#include "compare_app/side_handles.h"
#include "fresh_state.h"

#include <gtest/gtest.h>

namespace {

using namespace compare_app::compare;
using namespace records;

class CompareRepositorySearchTest : public FreshStateTest
{
protected:
    ComparedProjects projects;

    static TCompareRight right(int aId, const char *aName, const char *aFolder)
    {
        TCompareRight r;
        r.Right_ID = aId;
        r.Name = QLatin1String(aName);
        r.Folder = QLatin1String(aFolder);
        return r;
    }
};

TEST_F(CompareRepositorySearchTest, JumpTakesTheTypedNumberOrTheLastRowsEntry)
{
    // Four rows numbered 1, 2, 5 and 9: the highest row index is 3.
    projects.lists.LeftRights
        = { right(1, "a", ""), right(2, "b", ""), right(5, "c", ""), right(9, "d", "") };
    projects.lists.RightRights = { right(7, "x", "") };
    const struct
    {
        const char *typed;
        int side;
        int row;
    } cases[] = {
        { "", 0, 0 }, // empty: entry 1
        { "abc", 0, 0 }, // no number: entry 1
        { "0", 0, 0 },   { "-4", 0, 0 },
        { "2", 0, 1 },   { "3", 0, -1 }, // within the row indexes, but no entry numbered 3
        { "4", 0, 3 }, // beyond the highest row index: the last row's entry, 9
        { "5", 0, 3 },   { "9", 0, 3 },
        { "1", 1, 0 }, // the right list: beyond its one row, its entry 7
    };
    for (const auto &c : cases)
        EXPECT_EQ(
            JumpTargetRow(projects, rpRights, side_handles::pane(c.side), QLatin1String(c.typed)),
            c.row)
            << c.typed;
    EXPECT_EQ(JumpTargetRow(projects, rpModels, side_handles::pane(0), QStringLiteral("1")), -1);
    EXPECT_EQ(JumpTargetRow(projects, rpProgs, side_handles::pane(0), QStringLiteral("1")), -1);
}

TEST_F(CompareRepositorySearchTest, ProgramRowComesBeforeItsTasks)
{
    TProgram_Array program;
    program.Program_ID = 4;
    program.Display_Text = QStringLiteral("#4  Orders");
    TProgram_Array task = program;
    task.Task_ID = 2;
    task.Level = 1;
    task.Display_Text = QStringLiteral("Order lines");
    projects.programs.LeftProgramRows = { TProgram_Array {}, program, task };
    EXPECT_EQ(JumpTargetRow(projects, rpPrograms, side_handles::pane(0), QStringLiteral("4")), 1);
    EXPECT_TRUE(RowMatchesSearch(projects, rpPrograms, side_handles::pane(0), 2,
                                 QStringLiteral("ORDER LINES")));
}

TEST_F(CompareRepositorySearchTest, SearchTextJoinsEachRepositorysFields)
{
    TCompareModel m;
    m.Name = QStringLiteral("Cust");
    m.Folder = QStringLiteral("Omers");
    m.Public_Name = QStringLiteral("pub");
    m.Attribute = QStringLiteral("Alpha"); // not searched
    projects.lists.LeftModels = { m };
    TDataSource d;
    d.Desc = QStringLiteral("d");
    d.Folder = QStringLiteral("f");
    d.Display_Text = QStringLiteral("t");
    d.Name = QStringLiteral("n");
    d.Public_Name = QStringLiteral("p");
    d.DBName = QStringLiteral("Database"); // not searched
    projects.lists.RightDataSources = { d };
    TCompareHelp h;
    h.Name = QStringLiteral("N");
    h.Folder = QStringLiteral("F");
    h.Text = QStringLiteral("T");
    h.Public_Name = QStringLiteral("P");
    projects.lists.LeftHelps = { h };
    TCompareMenu menu;
    menu.Name = QStringLiteral("a");
    menu.Desc = QStringLiteral("b");
    menu.Display_Text = QStringLiteral("c");
    menu.MType_desc = QStringLiteral("d");
    projects.lists.LeftMenus = { menu };
    TCompareCRR c;
    c.Name = QStringLiteral("x");
    c.Description = QStringLiteral("y");
    c.Folder = QStringLiteral("z");
    c.ComponentType = QStringLiteral("type"); // not searched
    projects.lists.LeftComponents = { c };
    projects.lists.LeftRights = { right(3, "Read", "Admin") };

    EXPECT_EQ(RowSearchText(projects, rpModels, side_handles::pane(0), 0),
              QStringLiteral("CustOmerspub"));
    EXPECT_EQ(RowSearchText(projects, rpDataSources, side_handles::pane(1), 0),
              QStringLiteral("dftnp"));
    EXPECT_EQ(RowSearchText(projects, rpDataSources, side_handles::pane(0), 0), QString());
    EXPECT_EQ(RowSearchText(projects, rpHelps, side_handles::pane(0), 0), QStringLiteral("NFTP"));
    EXPECT_EQ(RowSearchText(projects, rpMenus, side_handles::pane(0), 0), QStringLiteral("abcd"));
    EXPECT_EQ(RowSearchText(projects, rpCRR, side_handles::pane(0), 0), QStringLiteral("xyz"));
    EXPECT_EQ(RowSearchText(projects, rpRights, side_handles::pane(0), 0),
              QStringLiteral("ReadAdmin"));
    // Across two fields and ignoring case; fields not searched do not match; an empty text
    // matches nothing.
    EXPECT_TRUE(
        RowMatchesSearch(projects, rpModels, side_handles::pane(0), 0, QStringLiteral("custOMER")));
    EXPECT_FALSE(
        RowMatchesSearch(projects, rpModels, side_handles::pane(0), 0, QStringLiteral("Alpha")));
    EXPECT_FALSE(
        RowMatchesSearch(projects, rpCRR, side_handles::pane(0), 0, QStringLiteral("type")));
    EXPECT_FALSE(RowMatchesSearch(projects, rpModels, side_handles::pane(0), 0, QString()));
    EXPECT_FALSE(
        RowMatchesSearch(projects, rpModels, side_handles::pane(0), 5, QStringLiteral("Cust")));
}

TEST_F(CompareRepositorySearchTest, SearchWalksFromAfterTheSelectionAndWrapsRoundOnce)
{
    // The tree shows rows 10, 11, 12, 13 (in that order); rows 11 and 13 match.
    const std::vector<int> shown = { 10, 11, 12, 13 };
    const auto matches = [](int aRow) { return aRow == 11 || aRow == 13; };
    const struct
    {
        int selected;
        int found;
    } cases[] = {
        { -1, 1 }, // nothing selected: from the first node
        { 1, 3 }, // on a match: the next one
        { 3, 1 }, // the last node selected: from the first node
        { 2, 3 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(SearchNextShownRow(shown, c.selected, matches), c.found) << c.selected;
    // Only the selected node matches: the walk comes round to it again.
    EXPECT_EQ(SearchNextShownRow(shown, 2, [](int aRow) { return aRow == 12; }), 2);
    EXPECT_EQ(SearchNextShownRow(shown, 0, [](int) { return false; }), -1);
    EXPECT_EQ(SearchNextShownRow({}, -1, matches), -1);
}

} // namespace
