// The detail panes' window-free rules: the property filters, the detail counts of each
// repository, the sections the changes-only view keeps, and which sections show (and level)
// on each side.

#include "compare_app/compare/compared_projects.h"
#include "compare_app/compare/index_properties.h"
#include "compare_app/compare/property_filters.h"
#include "compare_app/compare/repository_details.h"
#include "compare_app/compare/repository_lists.h"
#include "compare_app/model/project_store.h"
#include "compare_app/readers/readers_state.h"
#include "compare_app/readers/source_versions.h"
#include "compare_app/side_handles.h"
#include "fresh_state.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using namespace compare_app::compare;
using records::TCompareProperty;

// A row "name" at a level, with a mark and the header flag.
TCompareProperty detailRow(const char *aName, int aLevel, const char *aMark = "",
                           bool aHeader = false)
{
    // Builds just what the filters and counts read. Level 0 is a top row, and deeper rows that
    // follow it are its children, so the order of rows in a list makes up the groups.
    TCompareProperty p;
    p.PropName = QString::fromLatin1(aName);
    p.Level = aLevel;
    p.vMode = QString::fromLatin1(aMark);
    p.IsHeader = aHeader;
    return p;
}

// Keeps the row order, so comparing the names checks the order as well as which rows are left.
QStringList detailNames(const std::vector<TCompareProperty> &aRows)
{
    QStringList names;
    for (const TCompareProperty &r : aRows)
        names << r.PropName;
    return names;
}

class DetailSectionsTest : public FreshStateTest
{
protected:
    void SetUp() override { FreshStateTest::SetUp(); }
    void TearDown() override { FreshStateTest::TearDown(); }
    // New for each test along with the fixture object, so tests fill in only the details they need
    // and leave the rest empty.
    compare_app::compare::ComparedProjects projects;
};

TEST_F(DetailSectionsTest, EachFilterKeepsTheRowsThatTellAChange)
{
    // The rows cover the cases in which the filters disagree: a marked row without children, a
    // header over an unmarked child, a marked group over an unmarked child, an unmarked group over
    // a marked child with an unmarked row below it, and unmarked rows alone in the middle and at
    // the end. The last one also checks a group that ends with the list.
    const std::vector<TCompareProperty> list = {
        detailRow("plain", 0),  detailRow("changed", 0, "C"),      detailRow("header", 0, "", true),
        detailRow("child", 1),  detailRow("group", 0, "C"),        detailRow("unmarked child", 1),
        detailRow("group2", 0), detailRow("marked child", 1, "C"), detailRow("deep", 2),
        detailRow("lone", 0),
    };
    // One list goes through three filters. "changed" has a mark but no children, so the model and
    // data source filters keep it and the task filter drops it. "group" is marked over an unmarked
    // child, so only the model filter keeps it. "deep" is unmarked at level 2 and also stays only
    // in the model filter.
    const struct
    {
        const char *name;
        void (*filter)(PropertyRowList &);
        QStringList kept;
    } cases[] = {
        // Only unmarked top rows that are no header go; deeper rows stay whatever their mark.
        { "model",
          KeepChangedModelProperties,
          { "changed", "header", "child", "group", "unmarked child", "marked child", "deep" } },
        // A group stays for a marked child only (its own mark is not read); a row without
        // children for its own mark.
        { "data source", KeepChangedDataSourceProperties, { "changed", "group2", "marked child" } },
        // A top row stays only for a marked child; a top row without children always goes.
        { "task", KeepChangedTaskProperties, { "group2", "marked child" } },
    };
    for (const auto &c : cases) {
        // The filters change the list in place, so each gets a copy of its own.
        std::vector<TCompareProperty> rows = list;
        c.filter(rows);
        EXPECT_EQ(detailNames(rows), c.kept) << c.name;
    }
}

// Row b is a marked child of a, so the data source filter has a reason to keep both, just as the
// model filter has.
TEST_F(DetailSectionsTest, FiltersLeaveAListWithNothingToDropAsItWas)
{
    std::vector<TCompareProperty> rows = { detailRow("a", 0, "C"), detailRow("b", 1, "C") };
    // A value on the row shows that whole rows survive and not just their names.
    rows[1].PropValue = QStringLiteral("kept value");
    KeepChangedModelProperties(rows);
    KeepChangedDataSourceProperties(rows);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].PropValue, QStringLiteral("kept value"));
    // An empty list must pass through without the filter looking for a first or last row.
    std::vector<TCompareProperty> none;
    KeepChangedTaskProperties(none);
    EXPECT_TRUE(none.empty());
}

// Rows are judged by position: a row stays on both sides when it applies on either. Row 0 stays
// for the left flag, row 2 for the right flag, and row 1 goes as neither side has it. Row 3 goes
// in spite of its flag, because the right list has no row 3 to face it. Both lists end with two
// rows.
TEST_F(DetailSectionsTest, ApplicableTaskPropertiesStayAlignedOnBothSides)
{
    std::vector<TCompareProperty> left
        = { detailRow("l0", 0), detailRow("l1", 0), detailRow("l2", 0), detailRow("l3", 0) };
    std::vector<TCompareProperty> right
        = { detailRow("r0", 0), detailRow("r1", 0), detailRow("r2", 0) };
    left[0].ApplicableInThisTask = true; // applies on the left only
    right[2].ApplicableInThisTask = true; // on the right only
    left[3].ApplicableInThisTask = true; // beyond the shorter list
    KeepApplicableTaskProperties(left, right);
    EXPECT_EQ(detailNames(left), (QStringList { "l0", "l2" }));
    EXPECT_EQ(detailNames(right), (QStringList { "r0", "r2" }));
}

// Fills a menu and a data source by hand and reads the counts per side and section. An empty
// section name asks for the total of all sections.
TEST_F(DetailSectionsTest, DetailCountsReadEachSectionByItsOwnRule)
{
    RepositoryItemDetails &menu = *projects.details.of(records::rpMenus);
    menu.Comments = { QStringLiteral("left"), QStringLiteral("left ") };
    menu.Properties[0] = { detailRow("a", 0, "C"), detailRow("b", 0) };
    menu.Properties[1] = { detailRow("a", 0, "C"), detailRow("b", 0) };
    // Three kinds of argument row: one marked, one filler and one that is neither and so must not
    // count.
    records::TMenu_Argument marked, blank, plain;
    marked.vMode = QStringLiteral("D");
    blank.BlankLine = true;
    menu.Arguments[0] = { marked, plain };
    menu.Arguments[1] = { blank, plain };
    // The same pattern as the arguments, a deleted row facing a filler, but here the filler must
    // count nothing on the right side.
    RepositoryItemDetails &source = *projects.details.of(records::rpDataSources);
    records::TColumn deleted, filler;
    deleted.vMode = QStringLiteral("D");
    filler.BlankLine = true;
    source.Columns[0] = { deleted };
    source.Columns[1] = { filler };

    // The menu total on the left is 1 for the comments, 1 for the marked property and 1 for the
    // marked argument, so 3. Of each pair of properties or arguments the plain row adds nothing.
    const struct
    {
        int repository;
        int side;
        const char *section;
        int count;
    } cases[] = {
        // Comments differing only by a trailing blank differ, on both sides.
        { records::rpMenus, 0, "COMMENTS", 1 },
        { records::rpMenus, 1, "COMMENTS", 1 },
        { records::rpMenus, 0, "PROPERTIES", 1 },
        // Arguments count blank rows too; the other lists count marks only.
        { records::rpMenus, 1, "ARGUMENTS", 1 },
        { records::rpMenus, 0, "", 3 },
        { records::rpDataSources, 0, "COLUMNS", 1 },
        { records::rpDataSources, 1, "COLUMNS", 0 },
        // Names are matched exactly; an unknown section counts nothing. (A side is a pane, left
        // or right: no call names a third one.)
        { records::rpMenus, 0, "arguments", 0 },
        { records::rpMenus, 0, "COLUMNS", 0 },
        { records::rpPrograms, 0, "", 0 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(CountDetailChanges(projects.details, c.repository, side_handles::pane(c.side),
                                     QLatin1String(c.section)),
                  c.count)
            << c.repository << " side " << c.side << " " << c.section;
    // The right side also comes to 3, since its blank argument counts where the left has the
    // marked one. A null section name gives the total just as an empty one does.
    EXPECT_EQ(
        CountDetailChanges(projects.details, records::rpMenus, side_handles::pane(1), QString()),
        3);
    EXPECT_EQ(CountDetailChanges(projects.details, records::rpDataSources, side_handles::pane(0),
                                 QString()),
              1);
    // Nothing was filled in for the models, and untouched details count as no change.
    EXPECT_EQ(
        CountDetailChanges(projects.details, records::rpModels, side_handles::pane(0), QString()),
        0);
    EXPECT_EQ(ChangedDetailSections(projects.details, records::rpMenus),
              (QStringList { "COMMENTS", "PROPERTIES", "ARGUMENTS" }));
    // Takes no side: the columns are listed although only the left side counts a change in them.
    // Sections without a change are left out.
    EXPECT_EQ(ChangedDetailSections(projects.details, records::rpDataSources),
              QStringList { "COLUMNS" });
}

// The rule has two halves. Texts are compared untrimmed, so "note" and "note " differ, yet blanks
// against an empty comment do not count as a difference, because neither side has any text to
// show.
TEST_F(DetailSectionsTest, CommentsTakeTheChangedColourWhenTextsDifferAsTheyStand)
{
    const struct
    {
        const char *left;
        const char *right;
        bool coloured;
    } cases[] = {
        { "note", "note ", true }, // a trailing blank differs
        { "   ", "", false }, // blanks against nothing do not
        { "", "", false },         { "same", "same", false },
        { "", "new", true },       { "old", "new", true },
    };
    for (const auto &c : cases)
        EXPECT_EQ(CommentsTakeChangedColor(QLatin1String(c.left), QLatin1String(c.right)),
                  c.coloured)
            << '"' << c.left << "\" \"" << c.right << '"';
}

// Both the count and the section list must come out empty, although the sections do have content
// on both sides.
TEST_F(DetailSectionsTest, EqualCommentsAndUnmarkedListsLeaveNothingForTheChangesOnlyView)
{
    RepositoryItemDetails &help = *projects.details.of(records::rpHelps);
    help.Comments = { QStringLiteral("same"), QStringLiteral("same") };
    help.Properties[0] = { detailRow("a", 0) };
    help.Properties[1] = { detailRow("a", 0) };
    EXPECT_EQ(
        CountDetailChanges(projects.details, records::rpHelps, side_handles::pane(0), QString()),
        0);
    EXPECT_TRUE(ChangedDetailSections(projects.details, records::rpHelps).isEmpty());
}

TEST_F(DetailSectionsTest, SectionsShowWhereTheyHaveRowsAndLevelWhenAligned)
{
    // Picks one section out of the layout by its name. A name that is not in the layout gives a
    // default-made one, so a missing section shows up as a failed expectation and not as a crash.
    const auto layoutOf = [this](int aRepository, bool aAlign, const QString &aSection) {
        for (const DetailSectionLayout &l :
             LayoutDetailSections(projects.details, aRepository, aAlign)) {
            if (l.section == aSection)
                return l;
        }
        return DetailSectionLayout {};
    };
    for (int repository : { int(records::rpModels), int(records::rpHelps) }) {
        RepositoryItemDetails &d = *projects.details.of(repository);
        d.Shown = { true, true };
        // Blanks on the left and nothing on the right, while the one property row is on the right
        // only. One setup thus covers both a section without content and one with content on a
        // single side.
        d.Comments = { QStringLiteral("   "), QString() };
        d.Properties[0] = {};
        d.Properties[1] = { detailRow("a", 0) };
    }
    // Levelling gives a section to the side without rows, so that the panes stay in line: help
    // properties show on the left only when lines are aligned, the models' do so even without.
    // Levelling does not bring up a section that is empty on both sides, so the comments are level
    // but hidden.
    const struct
    {
        int repository;
        bool align;
        const char *section;
        bool left;
        bool right;
        bool level;
    } cases[] = {
        // Models level whenever both sides are shown, the others with "Align lines" only.
        { records::rpModels, false, "PROPERTIES", true, true, true },
        { records::rpHelps, false, "PROPERTIES", false, true, false },
        { records::rpHelps, true, "PROPERTIES", true, true, true },
        // A comment of blanks only counts as none.
        { records::rpModels, false, "COMMENTS", false, false, true },
        { records::rpHelps, true, "COMMENTS", false, false, true },
    };
    for (const auto &c : cases) {
        const DetailSectionLayout l = layoutOf(c.repository, c.align, QLatin1String(c.section));
        EXPECT_EQ(l.visible[0], c.left) << c.repository << c.section << c.align;
        EXPECT_EQ(l.visible[1], c.right) << c.repository << c.section << c.align;
        EXPECT_EQ(l.equalHeights, c.level) << c.repository << c.section << c.align;
    }

    // Foreign keys on the right only: levelled, both sides show them; else the left does not.
    RepositoryItemDetails &source = *projects.details.of(records::rpDataSources);
    source.Shown = { true, true };
    // Default-made rows are enough, because the section shows for having rows, whatever they hold.
    source.ForeignKeys[1].resize(2);
    EXPECT_TRUE(layoutOf(records::rpDataSources, true, QStringLiteral("FOREIGN_KEYS")).visible[0]);
    EXPECT_TRUE(
        layoutOf(records::rpDataSources, true, QStringLiteral("FOREIGN_KEYS")).equalHeights);
    EXPECT_FALSE(
        layoutOf(records::rpDataSources, false, QStringLiteral("FOREIGN_KEYS")).visible[0]);
    EXPECT_TRUE(layoutOf(records::rpDataSources, false, QStringLiteral("FOREIGN_KEYS")).visible[1]);
    // Columns are empty on both sides, so aligning gives neither side the section.
    EXPECT_FALSE(layoutOf(records::rpDataSources, true, QStringLiteral("COLUMNS")).visible[1]);

    // A side that shows no item shows no section, and nothing levels.
    RepositoryItemDetails &help = *projects.details.of(records::rpHelps);
    // The help details were shown on both sides above, with a property row on the right only.
    // Turning off the left side alone is what takes away its section and the levelling, even with
    // aligned lines asked for.
    help.Shown = { false, true };
    const DetailSectionLayout one = layoutOf(records::rpHelps, true, QStringLiteral("PROPERTIES"));
    EXPECT_FALSE(one.visible[0]);
    EXPECT_TRUE(one.visible[1]);
    EXPECT_FALSE(one.equalHeights);
}

// Sources that keep folders by number show a model's and a data source's folder by its name in
// the details; older sources show the folder text as stored.
TEST_F(DetailSectionsTest, FoldersShowByNameWhereTheSourcesKeepThemByNumber)
{
    // The store is shared and outlives the fixture, so the test empties it before use and again at
    // its end.
    auto &store = compare_app::model::compareStore();
    store.reset();
    store.CompData.resize(2);
    ::model::TComp_Data &left = *store.CompData.writable(0);
    records::TModel model;
    model.ID = 1;
    model.Desc = QStringLiteral("Amount");
    model.Folder = QStringLiteral("2");
    left.Models = { model };
    // Two entries put the table at index 1, the same as its ID.
    left.Tables.resize(2);
    left.Tables[1].ID = 1;
    left.Tables[1].Desc = QStringLiteral("Customers");
    left.Tables[1].Folder = QStringLiteral("3");
    // Models and data sources have separate folder lists. The numbers differ, 2 and 3, so a lookup
    // in the wrong list finds no name.
    left.gFolders_Models = { { 2, QStringLiteral("Money models"), {} } };
    left.gFolders_Tables = { { 3, QStringLiteral("Sales tables"), {} } };
    // Clears the details and fills one item anew on each call, so a folder text left from the
    // version tried before cannot be read again.
    const auto folderOf = [this](int aRepository) {
        projects.details.reset();
        FillItemDetails(projects.details, aRepository, side_handles::side(0), { 1, 0 },
                        foundation::CompareOptions());
        const RepositoryItemDetails *d = aRepository == records::rpModels
            ? &projects.details.Models
            : &projects.details.DataSources;
        for (const TCompareProperty &row : d->Properties[0]) {
            if (row.PropName == QLatin1String("Folder"))
                return row.PropValue;
        }
        // A text of its own, so that a missing row is told apart from a folder row with an empty
        // value when the expectation fails.
        return QStringLiteral("no folder row");
    };
    // The version flags are shared state too. They are cleared first so that the result depends
    // only on the version set next.
    compare_app::readers::readersState().versions.reset();
    // The two versions stand on either side of the switch: with 13020 the stored number is shown,
    // with 13021 the name that the number leads to. Nothing in the store changes between them.
    compare_app::readers::SetSourceVersionFlags(QStringLiteral("13020"));
    EXPECT_EQ(folderOf(records::rpModels), "2");
    EXPECT_EQ(folderOf(records::rpDataSources), "3");
    compare_app::readers::SetSourceVersionFlags(QStringLiteral("13021"));
    EXPECT_EQ(folderOf(records::rpModels), "Money models");
    EXPECT_EQ(folderOf(records::rpDataSources), "Sales tables");
    // Leaves neither version flags nor projects behind for the tests that follow.
    compare_app::readers::readersState().versions.reset();
    store.reset();
}

// A form model shows its sizes in its own form units (centimetres here: a factor of 100); a
// model of a field, or of a web-client form, shows them as stored.
TEST_F(DetailSectionsTest, AFormModelsSizesShowInItsFormUnits)
{
    auto &store = compare_app::model::compareStore();
    store.reset();
    store.CompData.resize(2);
    ::model::TComp_Data &left = *store.CompData.writable(0);
    // ID and v10_ID are kept apart, ID 1 having v10_ID 11, because the properties below refer to
    // the model by ID while the display texts are asked for by v10_ID.
    const auto model = [](int aID, const char *aClass) {
        records::TModel m;
        m.ID = aID;
        m.v10_ID = 10 + aID;
        m.MClass = QString::fromLatin1(aClass);
        return m;
    };
    // The default-made first entry puts the three models at the index equal to their ID.
    left.Models = { records::TModel {}, model(1, "FORM_GUI0"), model(2, "FIELD"),
                    model(3, "FORM_WEB_CLIENT") };
    // All three models get the same form units, so the class alone decides whether the width is
    // converted.
    for (int id : { 1, 2, 3 }) {
        records::TModel_Property units;
        units.Model_ID = id;
        units.Name = QStringLiteral("FormUnits");
        units.Value = QStringLiteral("2");
        left.Model_Properties.push_back(units);
    }
    // The stored width is 200 each time. The form model divides it by the factor of 100 and shows
    // 2; the other two show 200.
    const struct
    {
        int v10;
        const char *width;
    } cases[] = { { 11, "2" }, { 12, "200" }, { 13, "200" } };
    for (const auto &c : cases) {
        projects.details.reset();
        // The row is set by hand instead of being filled from the store, so the test covers the
        // display text alone. The model is still looked up in the store for its class and units.
        projects.details.Models.Properties[0] = { detailRow("Width", 1) };
        projects.details.Models.Properties[0][0].PropValue = QStringLiteral("200");
        FillDetailDisplayTexts(projects.details, records::rpModels, side_handles::sides(),
                               { c.v10, 0 });
        // Only the text to show is converted, so this is the field to read and not PropValue,
        // which was set to the stored value.
        EXPECT_EQ(projects.details.Models.Properties[0][0].PropValue_toShow, QLatin1String(c.width))
            << c.v10;
    }
    store.reset();
}

// The order of the names matters here, as it is the order in which the sections are stacked. A
// repository without detail sections gives an empty list.
TEST_F(DetailSectionsTest, EachPageHasItsSectionsInStackingOrder)
{
    EXPECT_EQ(DetailSectionsOf(records::rpDataSources),
              (QStringList { "COMMENTS", "PROPERTIES", "COLUMNS", "INDEXES", "FOREIGN_KEYS",
                             "RELATIONSHIPS" }));
    EXPECT_EQ(DetailSectionsOf(records::rpMenus),
              (QStringList { "COMMENTS", "PROPERTIES", "ARGUMENTS" }));
    EXPECT_TRUE(DetailSectionsOf(records::rpPrograms).isEmpty());
    // The same section can carry another caption on another page, so the caption depends on the
    // repository as well as on the section.
    EXPECT_EQ(DetailSectionCaption(records::rpCRR, kPropertiesSection), QStringLiteral("Details"));
    EXPECT_EQ(DetailSectionCaption(records::rpModels, kPropertiesSection),
              QStringLiteral("Properties"));
    EXPECT_EQ(DetailSectionCaption(records::rpDataSources, kForeignKeysSection),
              QStringLiteral("Foreign Keys"));
}

} // namespace

namespace {

records::TCompareMenu menuLine(int aLevel, const char *aMark = "")
{
    records::TCompareMenu line;
    line.Level = aLevel;
    line.vMode = QString::fromLatin1(aMark);
    return line;
}

TEST(MenuParentMarks, AParentOfAChangedEntryIsMarkedOnBothSidesAndKeepsItsOwnMark)
{
    // 0: a menu whose entry two levels down is deleted; 3: a menu already marked; 4: a menu
    // whose entries are unchanged; 6: a last line with nothing below it.
    std::vector<records::TCompareMenu> left
        = { menuLine(1), menuLine(2), menuLine(3, "D"), menuLine(1, "A"),
            menuLine(1), menuLine(2), menuLine(1) };
    // A colour other than the one passed in below, to show that a line with a mark of its own
    // keeps its colour too.
    left[3].LineBgColor = 7;
    // These rows are given no levels or marks, so the flags they end up with come from the left
    // list.
    std::vector<records::TCompareMenu> right(left.size());
    // The right list is shorter than the left: a row beyond it is marked on the left only.
    std::vector<records::TCompareMenu> shortRight = { menuLine(1) };
    // The changed entry is at row 1, where the short right list has no row. Its parent at row 0
    // exists on both sides and must still be flagged on both.
    std::vector<records::TCompareMenu> leftAgain = { menuLine(1), menuLine(2, "C") };
    MarkMenuParentsOfChangedEntries(left, right, 99);
    MarkMenuParentsOfChangedEntries(leftAgain, shortRight, 99);

    const struct
    {
        int row;
        const char *mark;
        bool flagged;
    } cases[] = { { 0, "C", true }, { 1, "C", true }, { 2, "D", false }, { 3, "A", false },
                  { 4, "", false }, { 5, "", false }, { 6, "", false } };
    for (const auto &c : cases) {
        EXPECT_EQ(left[c.row].vMode, QLatin1String(c.mark)) << c.row;
        EXPECT_EQ(left[c.row].HeaderMarkedForChangedSubs, c.flagged) << c.row;
        EXPECT_EQ(right[c.row].HeaderMarkedForChangedSubs, c.flagged) << c.row;
        if (c.flagged) {
            EXPECT_EQ(left[c.row].LineBgColor, 99u) << c.row;
            EXPECT_EQ(right[c.row].vMode, QStringLiteral("C")) << c.row;
        }
    }
    EXPECT_EQ(left[3].LineBgColor, 7u);
    EXPECT_TRUE(leftAgain[0].HeaderMarkedForChangedSubs);
    // The parent is flagged on the right too, although the changed entry has no row there.
    EXPECT_TRUE(shortRight[0].HeaderMarkedForChangedSubs);
}

TEST(MenuParentMarks, MenuKeysTakeTheirMenuAndLevel)
{
    std::vector<records::TCompareMenu> lines = { menuLine(0), menuLine(1) };
    lines[1].FlowISN = 7;
    lines[1].Main_Menu_ID = 2;
    PrepareMenuKeys(lines);
    EXPECT_EQ(lines[1].FlowISN, 10);
    EXPECT_EQ(lines[1].OriginalIndexNo, 1);
    EXPECT_EQ(lines[0].FlowISN, 0);
}

} // namespace

namespace {

class IndexPropertiesTest : public FreshStateTest
{
protected:
    // The base class goes first to give the fresh state, then the store gets its two sides, which
    // the index helper needs before it can write to either.
    void SetUp() override
    {
        FreshStateTest::SetUp();
        compare_app::model::compareStore().CompData.resize(2);
    }
    // Undoes the set-up in reverse: the store is emptied before the base class takes down its
    // state.
    void TearDown() override
    {
        compare_app::model::compareStore().reset();
        FreshStateTest::TearDown();
    }
    // Gives the one index of a side and makes it on first use, so a test can call it again and
    // again to change the same index. A second index is never added, so the returned reference is
    // not moved by later calls.
    static records::TTable_Key &indexOf(int aSide)
    {
        auto &keys = compare_app::model::compareStore().CompData.writable(aSide)->Table_Keys;
        if (keys.empty())
            keys.emplace_back();
        return keys.front();
    }
    compare_app::compare::ComparedProjects projects;
};

TEST_F(IndexPropertiesTest, NineRowsWithTheirWordsAndOnlyDifferingValuesMarked)
{
    // Both sides get the same values, so whatever is set differently afterwards is the only
    // possible difference.
    for (int side = 0; side < 2; ++side) {
        records::TTable_Key &key = indexOf(side);
        key.Direction = QStringLiteral("T");
        key.Range_Mode = QStringLiteral("Q");
        key.Index_Type = QStringLiteral("R");
        key.Has_Hint = QStringLiteral("N");
        key.Clustered = QStringLiteral("N");
        key.DB_Index_Name = QStringLiteral("IX_A");
    }
    // With no hint, different hint texts are no difference.
    indexOf(0).Hint = QStringLiteral("one");
    indexOf(1).Hint = QStringLiteral("two");
    // The two zeros are the positions of the index on the left and on the right.
    projects.indexProperties = FillIndexProperties(side_handles::sides(), 0, 0);
    const auto &left = projects.indexProperties.IndexPropertiesLeft;
    ASSERT_EQ(left.size(), 9u);
    EXPECT_EQ(
        detailNames(left),
        (QStringList { "Advanced", "Direction", "Range mode", "SQL", "Information for SQL Database",
                       "DB Index Name", "Index type", "Hint", "Clustered" }));
    // The first row is a heading at level 0 and the property below it is one level deeper. The
    // stored letters come out as words: T as Two-Way and R as Real.
    EXPECT_EQ(left[0].Level, 0);
    EXPECT_EQ(left[1].Level, 1);
    EXPECT_EQ(left[1].PropValue, QStringLiteral("Two-Way"));
    EXPECT_EQ(left[6].PropValue, QStringLiteral("Real"));
    EXPECT_FALSE(CompareIndexProperties(projects.indexProperties, 5));

    // A hint on both sides with different texts, and another name: those rows alone.
    indexOf(0).Has_Hint = indexOf(1).Has_Hint = QStringLiteral("Y");
    indexOf(1).DB_Index_Name = QStringLiteral("IX_B");
    // The rows are made from the index when they are filled, so the changed index has to be filled
    // in again before it is compared.
    projects.indexProperties = FillIndexProperties(side_handles::sides(), 0, 0);
    EXPECT_TRUE(CompareIndexProperties(projects.indexProperties, 5));
    // Gathers the marked rows of the right side, so that an extra mark fails the test just as a
    // missing one does. The colour of a marked row is the 5 passed to the comparison.
    QStringList marked;
    for (const TCompareProperty &row : projects.indexProperties.IndexPropertiesRight) {
        if (!row.vMode.isEmpty()) {
            marked << row.PropName;
            EXPECT_EQ(row.LineBGColor, 5u);
        }
    }
    EXPECT_EQ(marked, (QStringList { "DB Index Name", "Hint" }));
    // Row 7 is the hint in the list of nine, and the left side keeps its own text.
    EXPECT_EQ(projects.indexProperties.IndexPropertiesLeft[7].PropValue, QStringLiteral("one"));

    // An index one side lacks gives it no rows, and nothing is compared.
    projects.indexProperties = FillIndexProperties(side_handles::sides(), 0, 3);
    EXPECT_TRUE(projects.indexProperties.IndexPropertiesRight.empty());
    EXPECT_FALSE(CompareIndexProperties(projects.indexProperties, 5));
}

} // namespace
