// The compare program's repository comparison over small sides built in its store: the lines
// its fills build where they differ from the shared ones, the fields its item test weighs
// besides the shared test's, the texts the trees show, the comparison of every repository and
// the change counts taken from the compared lists.

#include "compare/item_equality.h"
#include "compare_app/compare/change_counts.h"
#include "compare_app/compare/compared_projects.h"
#include "compare_app/compare/display_columns.h"
#include "compare_app/compare/item_equality.h"
#include "compare_app/compare/program_comparison.h"
#include "compare_app/compare/repository_comparison.h"
#include "compare_app/compare/repository_lists.h"
#include "compare_app/model/project_store.h"
#include "compare_app/readers/readers_state.h"
#include "compare_app/readers/source_versions.h"
#include "compare_app/side_handles.h"
#include "fresh_state.h"

#include <gtest/gtest.h>

namespace {

using namespace compare_app::compare;
using compare_app::model::compareStore;

// Holds a fresh two-sided store for each test: side 0 is the left project, side 1 the right. Tests
// fill the store through the add helpers, build lines from it into projects.lists, then compare,
// show or count those lines. The count tests skip the store and write the lists by hand.
class CompareProgramRepositoriesTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first and the store is emptied after it; TearDown undoes this in
        // the opposite order. Some tests call SetUp again inside a loop to start a case from an
        // empty store, which works because reset() drops what the case before added.
        FreshStateTest::SetUp();
        reset();
        // Exactly two sides exist, so index 2 stands for a side that is not loaded, as one of the
        // fill tests needs.
        compareStore().CompData.resize(2);
        for (int side = 0; side < 2; ++side) {
            ::model::TComp_Data &data = *compareStore().CompData.writable(side);
            // Row 0 of these lists is no item.
            data.Models.emplace_back();
            // With a placeholder in row 0, the first item a test adds lands in row 1 and its
            // number equals its row. Rights, menu entries, component items and folders get no
            // placeholder, so their first item is in row 0.
            data.Tables.emplace_back();
            data.Help.emplace_back();
            data.Magic_Components.emplace_back();
            data.Main_Menus.emplace_back();
            data.gCommentsList.rows().emplace_back();
        }
    }
    void TearDown() override
    {
        // The store is emptied before the base class tears down, the reverse of the order in
        // SetUp.
        reset();
        FreshStateTest::TearDown();
    }
    static void reset()
    {
        // The version flags must go together with the store: tests switch IsSource1321OrLater, and
        // a value left over would change how folders are shown in the next test.
        compareStore().reset();
        compare_app::readers::readersState().versions.reset();
    }

    ::model::TComp_Data &side(int aSide) { return *compareStore().CompData.writable(aSide); }

    // Appends a model whose class and attribute are given as stored texts. The returned reference
    // is meant for setting further fields at once, before another model is added to the same side.
    records::TModel &addModel(int aSide, int aIsn, const QString &aName, const QString &aClass,
                              const QString &aAttribute = QString())
    {
        records::TModel &model = side(aSide).Models.emplace_back();
        // The size is taken after the append, so less one it is the new row's index: with the
        // placeholder in row 0 the first model gets ID 1.
        model.ID = int(side(aSide).Models.size()) - 1;
        model.v10_ID = aIsn;
        model.Desc = aName;
        model.MClass = aClass;
        model.Attribute = aAttribute;
        return model;
    }
    // The ISN, which goes into v10_ID, is chosen by the caller and is independent of Help_ID,
    // which follows the row. A test can therefore give both sides the same ISN to make two helps
    // partners.
    records::THelp &addHelp(int aSide, int aIsn, const QString &aName)
    {
        records::THelp &help = side(aSide).Help.emplace_back();
        help.Help_ID = int(side(aSide).Help.size()) - 1;
        help.v10_ID = aIsn;
        help.Desc = aName;
        return help;
    }
    records::TRight &addRight(int aSide, int aIsn, const QString &aName)
    {
        records::TRight &right = side(aSide).Rights.emplace_back();
        // No "- 1" here, unlike the other helpers: Rights has no placeholder row, so the first
        // right sits in row 0 and still gets ID 1.
        right.Right_ID = int(side(aSide).Rights.size());
        right.v10_ID = aIsn;
        right.Name = aName;
        return right;
    }
    // Returns the number under which the text is stored, which is its row in the comment list. The
    // first call on a side returns 1, the second 2; a help refers to its comment by this number.
    int addComment(int aSide, const QString &aText)
    {
        side(aSide).gCommentsList.rows().emplace_back().Comment = aText;
        return int(side(aSide).gCommentsList.size()) - 1;
    }

    // Starts with the default choices; a test that depends on a certain choice sets it before it
    // fills and compares.
    foundation::CompareOptions options;
    ComparedProjects projects;
};

::compare::ComparedSides storeSides()
{
    // The order matters: the first is the left side and the second the right, matching the order
    // in which item numbers are passed to the equality functions.
    return { compare_app::model::CompareSide(0), compare_app::model::CompareSide(1) };
}

// ---- fills ------------------------------------------------------------------------------------

TEST_F(CompareProgramRepositoriesTest, ModelLinesKeepTheClassAndShowTheTextsOfItsTableEntry)
{
    // One model for each way a class can be shown: a class the table knows, one it does not know,
    // and a blob that also carries an attribute of its own.
    addModel(0, 1, QStringLiteral("Alpha model"), QStringLiteral("FIELD_ALPHA"));
    addModel(0, 2, QStringLiteral("Odd model"), QStringLiteral("NO_SUCH_CLASS"));
    addModel(0, 3, QStringLiteral("Blob model"), QStringLiteral("FIELD_BLOB"),
             QStringLiteral("FIELD_BLOB"));
    // The fill returns its lines instead of writing them to projects, so the caller decides which
    // list receives them. That is why the right list is still empty at the end of this test.
    projects.lists.LeftModels = FillModels(compare_app::model::CompareSide(0));
    const std::vector<TCompareModel> &lines = projects.lists.LeftModels;
    ASSERT_EQ(lines.size(), 3u); // row 0 gives no line
    EXPECT_EQ(lines[0].MClass, QStringLiteral("FIELD_ALPHA"));
    EXPECT_EQ(lines[0].MClass_toShow, QStringLiteral("Alpha"));
    EXPECT_EQ(lines[0].Attribute, QStringLiteral("Alpha"));
    // A class the table lacks shows no texts at all.
    EXPECT_EQ(lines[1].MClass, QStringLiteral("NO_SUCH_CLASS"));
    // The stored class survives in MClass even when there is nothing to show for it, so the
    // unknown name is not lost from the line.
    EXPECT_TRUE(lines[1].MClass_toShow.isEmpty());
    EXPECT_TRUE(lines[1].Attribute.isEmpty());
    // A blob model names its class by the table and its attribute by its blob type.
    EXPECT_EQ(lines[2].MClass_toShow, QStringLiteral("Blob"));
    // Checks that some attribute text is shown, without fixing its wording.
    EXPECT_FALSE(lines[2].Attribute.isEmpty());
    EXPECT_TRUE(projects.lists.RightModels.empty());
}

TEST_F(CompareProgramRepositoriesTest, ARightShowsItsFolderNameWhereTheSourcesKeepFolderNumbers)
{
    // Folder number 7 gets the name "Accounting". One right then stores the number as text and the
    // other stores the name itself, so each row of the table below tests both kinds of folder
    // text.
    side(0).gFolders_Rights.push_back({ 7, QStringLiteral("Accounting"), {} });
    addRight(0, 1, QStringLiteral("By number")).Folder = QStringLiteral("7");
    addRight(0, 2, QStringLiteral("By text")).Folder = QStringLiteral("Accounting");
    struct Row
    {
        bool foldersByNumber;
        const char *first;
        const char *second;
    };
    // A folder text that is no number is looked up as folder 0, which has no name.
    for (const Row &row : { Row { true, "Accounting", "" }, Row { false, "7", "Accounting" } }) {
        SCOPED_TRACE(row.foldersByNumber);
        // The flag has to be set before the fill, which reads it to decide between looking the
        // folder up and showing the text as stored. When it is true, "7" becomes "Accounting";
        // when it is false, "7" stays "7".
        compare_app::readers::readersState().versions.flags.IsSource1321OrLater
            = row.foldersByNumber;
        // Both passes fill from the same stored rights. The second expects "7" again, so the fill
        // must put the folder name into its lines and leave the stored right as it was.
        projects.lists.LeftRights = FillRights(compare_app::model::CompareSide(0));
        ASSERT_EQ(projects.lists.LeftRights.size(), 2u);
        EXPECT_EQ(projects.lists.LeftRights[0].Folder, QLatin1String(row.first));
        EXPECT_EQ(projects.lists.LeftRights[1].Folder, QLatin1String(row.second));
    }
}

TEST_F(CompareProgramRepositoriesTest, AFillOfAnotherSideKeepsNothing)
{
    // This right gives the left list one line, so the test can show that a later fill of another
    // side does not disturb a list already stored.
    addRight(0, 1, QStringLiteral("Kept"));
    projects.lists.LeftRights = FillRights(compare_app::model::CompareSide(0));
    // A side that is not loaded gives no lines to keep.
    EXPECT_TRUE(FillRights(compare_app::model::CompareSide(2)).empty());
    EXPECT_EQ(projects.lists.LeftRights.size(), 1u);
    EXPECT_TRUE(projects.lists.RightRights.empty());
}

TEST_F(CompareProgramRepositoriesTest, DataSourcesComparedByNamePairByTheirNames)
{
    // The same data sources, saved again with other ISNs; the right side has one more first.
    int isn = 10;
    // The counter runs on across both sides: the left gets ISNs 11 and 12, the right 13, 14 and
    // 15. No ISN occurs twice, so pairing by ISN would find no partners and the expected result
    // can come only from the names.
    for (int s = 0; s < 2; ++s) {
        QStringList names { QStringLiteral("Customers"), QStringLiteral("Orders") };
        // The extra source goes first, so Customers and Orders stand one row lower on the right
        // than on the left. Pairing by position would therefore fail too.
        if (s == 1)
            names.prepend(QStringLiteral("Invoices"));
        for (const QString &name : names) {
            records::TTable &table = side(s).Tables.emplace_back();
            table.ID = int(side(s).Tables.size()) - 1;
            table.v10_ID = ++isn;
            table.Desc = name;
        }
    }
    // Without this the data sources would be matched by ISN, and none of them share one.
    options.cbCompareWithISN = false;
    projects.lists.LeftDataSources = FillDataSources(compare_app::model::CompareSide(0));
    projects.lists.RightDataSources = FillDataSources(compare_app::model::CompareSide(1));
    // Works on the filled lists in place: it sets the marks and inserts blank rows so that
    // partners stand at the same index. Both fills must come before it.
    CompareDataSources(projects.lists, options, side_handles::sides());
    const RepositoryLists &lists = projects.lists;
    QStringList leftMarks;
    QStringList rightMarks;
    // One index serves both lists, which relies on the comparison having made them equally long.
    // The left started with two lines and ends with three.
    for (std::size_t i = 0; i < lists.LeftDataSources.size(); ++i) {
        leftMarks.append(lists.LeftDataSources[i].vMode);
        rightMarks.append(lists.RightDataSources[i].Desc + QLatin1Char(' ')
                          + lists.RightDataSources[i].vMode);
    }
    // The first empty mark belongs to the blank row opposite Invoices, the other two to the
    // unchanged sources. On the right the name and mark are joined by a space, so an unmarked line
    // ends in one, as in "Customers ".
    EXPECT_EQ(leftMarks, QStringList({ "", "", "" }));
    EXPECT_EQ(rightMarks, QStringList({ "Invoices A", "Customers ", "Orders " }));
}

// ---- item equality ----------------------------------------------------------------------------

TEST_F(CompareProgramRepositoriesTest, HelpsDifferByFontAndByCommentNumberAsWellAsByText)
{
    // Describes what is changed on the right help, the change mark handed to the test and the
    // answer expected. The left help is the same in every row.
    struct Row
    {
        const char *what;
        int rightFont;
        bool rightCommentUnderAnotherNumber;
        const char *mark;
        bool equal;
    };
    // The moved row passes "M" instead of "C" and still expects a difference: a moved help has its
    // fields weighed as well.
    const Row rows[] = {
        { "same help", 0, false, "C", true },
        { "another font", 3, false, "C", false },
        { "another font, moved", 3, false, "M", false },
        { "the same comment text under another number", 0, true, "C", false },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        // Runs the set-up again so each case starts with empty lists; otherwise the helps of the
        // case before would keep row 1, which the check below reads.
        SetUp();
        for (int s = 0; s < 2; ++s) {
            // Takes number 1, so the comment that matters gets number 2 on both sides.
            addComment(s, QStringLiteral("unused"));
            const int comment = addComment(s, QStringLiteral("Shown when the order is late"));
            records::THelp &help = addHelp(s, 5, QStringLiteral("Late order"));
            help.Comment = comment;
            if (s == 1 && row.rightCommentUnderAnotherNumber) {
                // The text under number 2 is emptied and stored again under number 3. The left
                // help then refers to 2 and the right to 3, though both lead to the same words, so
                // a difference can come only from the number.
                side(1).gCommentsList[std::size_t(comment)].Comment.clear();
                help.Comment = addComment(1, QStringLiteral("Shown when the order is late"));
            }
            if (s == 1)
                help.FontID = row.rightFont;
        }
        // The pair 1, 1 gives the numbers of the left and right help, which addHelp took from
        // their rows; the ISN 5 is not used here. Helps are no logic lines, so both column
        // arguments are the empty ones.
        EXPECT_EQ(compare_app::compare::AreSectionItemsEqual(
                      options, storeSides(), records::otNone, records::otNone,
                      QStringLiteral("HELPS"), QStringLiteral("HELPS"),
                      ::compare::kNoLogicLineColumns, ::compare::kNoLogicLineColumns, 1, 1, 0, 0,
                      QLatin1String(row.mark)),
                  row.equal);
    }
}

TEST_F(CompareProgramRepositoriesTest, ComponentsDifferByTheirMciFile)
{
    // The two components agree in everything set here but the file name, so the first answer can
    // rest only on MciFile.
    for (int s = 0; s < 2; ++s) {
        records::TMagic_Component &component = side(s).Magic_Components.emplace_back();
        component.Component_ID = 1;
        component.v10_ID = 1;
        component.Component_Name = QStringLiteral("Utilities");
        component.MciFile = s == 0 ? QStringLiteral("utils.eci") : QStringLiteral("utils2.eci");
    }
    EXPECT_FALSE(AreRepositoryItemsEqual(options, storeSides(), QStringLiteral("CRR"), 1, 1));
    // Index 1 is the component just added, behind the placeholder. Making the file names alike
    // must turn the answer to equal, which shows that nothing else told the two apart.
    side(1).Magic_Components[1].MciFile = QStringLiteral("utils.eci");
    EXPECT_TRUE(AreRepositoryItemsEqual(options, storeSides(), QStringLiteral("CRR"), 1, 1));
}

// Two components alike in their own settings are told apart by the items they make public.
TEST_F(CompareProgramRepositoriesTest, ComponentsDifferByThePublicItemsTheyHold)
{
    struct Item
    {
        int side;
        records::TCompItem kind;
        const char *publicName;
    };
    // The items of a case are added to the shared ones, and the mark is expected on both sides. An
    // empty mark means the components are equal.
    struct Case
    {
        const char *what;
        std::vector<Item> items;
        const char *mark;
    };
    // Both sides hold these in every case, so a difference comes from the case's own items alone.
    const Item shared[] = { { 0, records::ciModel, "Amount" },
                            { 1, records::ciModel, "Amount" },
                            { 0, records::ciProgram, "Post" },
                            { 1, records::ciProgram, "Post" } };
    const Case cases[] = {
        { "the same items", {}, "" },
        { "a program's public name changed",
          { { 0, records::ciProgram, "Print" }, { 1, records::ciProgram, "PrintAll" } },
          "C" },
        { "a help only on the right", { { 1, records::ciHelp, "Usage" } }, "C" },
        { "a function only on the left", { { 0, records::ciFunction, "Round2" } }, "C" },
        { "public names differing in case only",
          { { 0, records::ciModel, "Total" }, { 1, records::ciModel, "TOTAL" } },
          "C" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        SetUp();
        for (int s = 0; s < 2; ++s) {
            records::TMagic_Component &component = side(s).Magic_Components.emplace_back();
            component.Component_ID = 3;
            component.v10_ID = 3;
            component.Component_Name = QStringLiteral("Utilities");
        }
        // A fresh copy for each case, so the items of one case do not carry over to the next.
        std::vector<Item> items(std::begin(shared), std::end(shared));
        items.insert(items.end(), c.items.begin(), c.items.end());
        for (const Item &item : items) {
            records::TMagic_Component_Item &row
                = side(item.side).Magic_Component_Items.emplace_back();
            // The number ties the item to the component added above. Its own settings are the same
            // on both sides, so it has to be told apart through these rows.
            row.Component_ID = 3;
            row.Item_Type = item.kind;
            row.Item_Public_Name = QString::fromLatin1(item.publicName);
        }
        // Both lists are filled anew for each case, because the comparison writes its marks into
        // them.
        projects.lists.LeftComponents = FillComponents(compare_app::model::CompareSide(0));
        projects.lists.RightComponents = FillComponents(compare_app::model::CompareSide(1));
        // The comparison returns whether it found a change. The expected value is read from the
        // mark: "C" has a first character and gives true, "" starts with the terminator and gives
        // false.
        EXPECT_EQ(CompareComponents(projects.lists, options, side_handles::sides()),
                  *c.mark != '\0');
        const RepositoryLists &lists = projects.lists;
        // Both components have ISN 3 and pair up, so no blank row is added and each list keeps its
        // one line.
        ASSERT_EQ(lists.LeftComponents.size(), 1u);
        ASSERT_EQ(lists.RightComponents.size(), 1u);
        EXPECT_EQ(lists.LeftComponents[0].vMode, QLatin1String(c.mark));
        EXPECT_EQ(lists.RightComponents[0].vMode, QLatin1String(c.mark));
    }
}

// ---- the comparison of every repository ---------------------------------------------------------

TEST_F(CompareProgramRepositoriesTest, EveryRepositoryIsFilledAndComparedOnlyWhenAsked)
{
    // One item for each outcome: a model on both sides, a model only on the left, a help renamed
    // under the same ISN 4, and a right only on the right.
    addModel(0, 1, QStringLiteral("Kept"), QStringLiteral("FIELD_ALPHA"));
    addModel(0, 2, QStringLiteral("Dropped"), QStringLiteral("FIELD_ALPHA"));
    addModel(1, 1, QStringLiteral("Kept"), QStringLiteral("FIELD_ALPHA"));
    addHelp(0, 4, QStringLiteral("Help"));
    addHelp(1, 4, QStringLiteral("Help renamed"));
    addRight(1, 9, QStringLiteral("New right"));

    QStringList statuses;
    QStringList ready;
    RepositoryComparisonHooks hooks;
    hooks.status = [&](const QString &aStatus) { statuses.append(aStatus); };
    hooks.listsReady = [&](const QString &aRepository) { ready.append(aRepository); };

    // With false the lists are filled but not compared, so no line is marked and no blank row is
    // added. The hooks are called even so, once for each repository.
    CompareRepositories(projects, false, options, side_handles::sides(), hooks);
    const RepositoryLists &lists = projects.lists;
    EXPECT_EQ(lists.LeftModels.size(), 2u);
    EXPECT_EQ(lists.RightRights.size(), 1u);
    // An empty repository name counts all repositories together. Adding both panes makes a change
    // on either side break the expected zero.
    EXPECT_EQ(CountRepositoryChanges(projects, side_handles::pane(0), QString())
                  + CountRepositoryChanges(projects, side_handles::pane(1), QString()),
              0);
    // The order is part of what is checked, for the status texts and for the names passed to
    // listsReady.
    EXPECT_EQ(
        statuses,
        QStringList({ "Comparing Models...", "Comparing Data Sources...", "Comparing Helps...",
                      "Comparing Rights...", "Comparing Menus...", "Comparing CRR..." }));
    EXPECT_EQ(ready, QStringList({ "MODELS", "DATASOURCES", "HELPS", "RIGHTS", "MENUS", "CRR" }));

    // The hooks may be left out. The lists are filled again rather than added to, so the left
    // still has two models; the reference taken above sees the new content.
    CompareRepositories(projects, true, options, side_handles::sides());
    ASSERT_EQ(lists.LeftModels.size(), 2u);
    EXPECT_EQ(lists.LeftModels[1].vMode, QStringLiteral("D"));
    // The dropped model has no partner, so the right list gets a blank row at the same index and
    // both lists stay in step.
    EXPECT_TRUE(lists.RightModels[1].BlankLine);
    EXPECT_EQ(lists.LeftHelps[0].vMode, QStringLiteral("C"));
    EXPECT_EQ(lists.RightRights[0].vMode, QStringLiteral("A"));
    const RepositoryChangeCounts &counts = projects.counts;
    EXPECT_EQ(counts.NoOfChangesModels, 1);
    EXPECT_EQ(counts.NoOfChangesHelps, 1);
    EXPECT_EQ(counts.NoOfChangesRights, 1);
    // Each side sums to 3: on the left the deleted model, the changed help and a blank row
    // opposite the new right; on the right a blank row, the changed help and the new right.
    EXPECT_EQ(counts.NoOfChangesTotal, 3);
}

// ---- display texts ------------------------------------------------------------------------------

TEST_F(CompareProgramRepositoriesTest, MenuEntriesShowWhatTheyRunAndFoldersTheirNames)
{
    // The menu lands in row 1 behind the placeholder. The entries below belong to it through the
    // same Main_Menu_ID.
    records::TMain_Menu &menu = side(0).Main_Menus.emplace_back();
    menu.Main_Menu_ID = 1;
    menu.Name = QStringLiteral("Main menu");
    menu.ToolNumber = 1;
    struct Entry
    {
        const char *type;
        const char *ext;
        int accessKey;
    };
    int id = 0;
    // Type "4" carries a command and is shown with it as "OS Command: notepad.exe". Type "1" has
    // nothing to run and shows a plain text.
    for (const Entry &e : { Entry { "4", "notepad.exe", 0 }, Entry { "1", "", 0 } }) {
        records::TMenu_Entry &entry = side(0).Menu_Entries.emplace_back();
        entry.Main_Menu_ID = 1;
        entry.Menu_Entry_ID = ++id;
        entry.v10_ID = id;
        entry.MType = QLatin1String(e.type);
        entry.Ext = QLatin1String(e.ext);
        entry.AccessKey = e.accessKey;
    }
    side(0).gFolders_Models.push_back({ 2, QStringLiteral("Customers"), {} });
    addModel(0, 1, QStringLiteral("Name"), QStringLiteral("FIELD_ALPHA")).Folder
        = QStringLiteral("2");
    // Lets the model's folder "2" be read as a number and shown by its name, "Customers".
    compare_app::readers::readersState().versions.flags.IsSource1321OrLater = true;

    projects.lists.LeftModels = FillModels(compare_app::model::CompareSide(0));
    projects.lists.LeftMenus = FillMenus(compare_app::model::CompareSide(0), options);
    // Completes lines that already exist, so the fills must have run first.
    FillRepositoryDisplayColumns(projects.lists, side_handles::sides());
    const std::vector<TCompareMenu> &menus = projects.lists.LeftMenus;
    // The menu itself is the first line and its two entries follow in the order they were added.
    ASSERT_EQ(menus.size(), 3u);
    EXPECT_EQ(menus[0].MType_desc, QStringLiteral("Main menu"));
    EXPECT_EQ(menus[1].Display_Text, QStringLiteral("OS Command: notepad.exe"));
    EXPECT_EQ(menus[1].MType_desc, QStringLiteral("OS Command"));
    EXPECT_EQ(menus[2].Display_Text, QStringLiteral("SubMenu"));
    EXPECT_EQ(menus[2].MType_desc, QStringLiteral("Menu"));
    EXPECT_EQ(projects.lists.LeftModels[0].Folder, QStringLiteral("Customers"));
}

// ---- counts -------------------------------------------------------------------------------------

template<class Row> Row marked(const char *aMark, bool aBlank = false)
{
    // Sets just the mark and the blank flag, which is enough for the counts. Works for any line
    // type that has both fields.
    Row row;
    row.vMode = QLatin1String(aMark);
    row.BlankLine = aBlank;
    return row;
}

TEST_F(CompareProgramRepositoriesTest, CountsTakeMarkedAndBlankRowsPerSide)
{
    RepositoryLists &lists = projects.lists;
    // A deleted model: its row on the left, the blank row opposite it on the right.
    lists.LeftModels = { marked<TCompareModel>(""), marked<TCompareModel>("D") };
    lists.RightModels = { marked<TCompareModel>(""), marked<TCompareModel>("", true) };
    // A menu marked only for its changed entries counts nothing itself.
    TCompareMenu header = marked<TCompareMenu>("C");
    // This flag takes the first menu out of the count although it is marked "C". The second menu
    // has the same mark without the flag, so MENUS gives 1 and not 2.
    header.HeaderMarkedForChangedSubs = true;
    lists.LeftMenus = { header, marked<TCompareMenu>("C") };
    lists.RightMenus = lists.LeftMenus;
    lists.RightHelps
        = { marked<TCompareHelp>("A"), marked<TCompareHelp>("A"), marked<TCompareHelp>("A") };
    lists.LeftHelps = { marked<TCompareHelp>("", true), marked<TCompareHelp>("", true),
                        marked<TCompareHelp>("", true) };

    struct Row
    {
        int side;
        const char *repository;
        int count;
    };
    // A side is a pane, left or right: no call names a third one.
    const Row rows[] = {
        { 0, "MODELS", 1 }, { 1, "MODELS", 1 }, { 0, "MENUS", 1 },
        { 0, "HELPS", 3 },  { 0, "models", 0 }, { 0, "", 5 },
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.repository) + " side " + std::to_string(row.side));
        EXPECT_EQ(CountRepositoryChanges(projects, side_handles::pane(row.side),
                                         QLatin1String(row.repository)),
                  row.count);
    }
}

// Left and right lists of unequal change counts: the left holds one changed row and an
// unchanged one, the right a changed row, a blank row and an unchanged one.
template<class Row> void unevenSides(std::vector<Row> &aLeft, std::vector<Row> &aRight)
{
    // Counts 1 on the left and, with the blank row, 2 on the right. The differing numbers reveal a
    // count taken from the wrong side's list.
    aLeft = { marked<Row>("C"), marked<Row>("") };
    aRight = { marked<Row>("A"), marked<Row>("", true), marked<Row>("") };
}

TEST_F(CompareProgramRepositoriesTest, EachSideIsCountedFromItsOwnList)
{
    RepositoryLists &lists = projects.lists;
    unevenSides(lists.LeftModels, lists.RightModels);
    unevenSides(lists.LeftDataSources, lists.RightDataSources);
    unevenSides(lists.LeftHelps, lists.RightHelps);
    unevenSides(lists.LeftRights, lists.RightRights);
    unevenSides(lists.LeftMenus, lists.RightMenus);
    unevenSides(lists.LeftComponents, lists.RightComponents);
    unevenSides(lists.LeftProgs, lists.RightProgs);
    unevenSides(lists.LeftProjectProperties, lists.RightProjectProperties);
    // The program rows are kept in projects.programs and not among the repository lists, yet they
    // are counted by name like the rest.
    unevenSides(projects.programs.LeftProgramRows, projects.programs.RightProgramRows);

    for (const char *repository : { "MODELS", "DATASOURCES", "PROGRAMS", "HELPS", "RIGHTS", "MENUS",
                                    "CRR", "PROGS", "PROJPROPS" }) {
        SCOPED_TRACE(repository);
        EXPECT_EQ(
            CountRepositoryChanges(projects, side_handles::pane(0), QLatin1String(repository)), 1);
        EXPECT_EQ(
            CountRepositoryChanges(projects, side_handles::pane(1), QLatin1String(repository)), 2);
    }
    // Nine lists were filled and nine names are counted, so the sums are 9 times 1 and 9 times 2.
    // A list left out of the total, or counted twice, would show here.
    EXPECT_EQ(CountRepositoryChanges(projects, side_handles::pane(0), QString()), 9);
    EXPECT_EQ(CountRepositoryChanges(projects, side_handles::pane(1), QString()), 18);
    EXPECT_EQ(CountProgramRowChanges(projects.programs, side_handles::pane(0)), 1);
    EXPECT_EQ(CountProgramRowChanges(projects.programs, side_handles::pane(1)), 2);
}

TEST_F(CompareProgramRepositoriesTest, TheTotalIsTheLargerSidesSumNotTheSumOfTheLargerCounts)
{
    RepositoryLists &lists = projects.lists;
    // The lists are written by hand and never compared, so their lengths may differ. Models are
    // changed only on the left and helps only on the right, so the larger count comes from a
    // different side for each.
    lists.LeftModels = { marked<TCompareModel>("C"), marked<TCompareModel>("C") };
    lists.RightHelps
        = { marked<TCompareHelp>("C"), marked<TCompareHelp>("C"), marked<TCompareHelp>("C") };
    lists.LeftProjectProperties
        = std::vector<TCompareProjectProperty>(3, marked<TCompareProjectProperty>("C"));
    lists.RightProjectProperties
        = std::vector<TCompareProjectProperty>(5, marked<TCompareProjectProperty>("C"));
    // Each repository's count is that of its larger side: 2 models, 3 helps and 5 properties.
    // Adding those would give 10, a number neither side has; the total is instead taken from one
    // whole side.
    projects.counts = CountChangesPerRepository(projects);
    RepositoryChangeCounts &counts = projects.counts;
    EXPECT_EQ(counts.NoOfChangesModels, 2);
    EXPECT_EQ(counts.NoOfChangesHelps, 3);
    EXPECT_EQ(counts.NoOfChangesProjProps, 5);
    EXPECT_EQ(counts.NoOfChangesTotal, 8); // the right side: 3 + 5, against 2 + 3 on the left
}

} // namespace
