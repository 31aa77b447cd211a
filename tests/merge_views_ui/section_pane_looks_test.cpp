// The panes of the task, detail and argument sections: header columns, cell texts per side,
// colours, bold and pictures through the model's data roles; the wider line-number column of
// long arrays; the rows of the range and SQL panes as high as their wrapped texts on every side;
// and the switch that lets each pane scroll alone.
#include "fresh_state.h"
#include "merge/merge_store.h"
#include "merge_views/ui/section_pane_looks.h"
#include "merge_views/ui/section_panes.h"
#include "platform/ui/scroll_group.h"
#include "platform/ui/virtual_tree.h"
#include "views/ui/check_window_support.h"

#include "foundation/translation.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>

#include <functional>

#include <gtest/gtest.h>

using namespace merge;
using namespace merge_views::ui;
using views::ui::ToQColor;
using namespace records;

namespace {

// Takes the vector by value and moves it into the new lines object, so a caller that passes a
// const vector keeps its own rows and the four sides never share storage.
MrgLines looksLines(std::vector<TMrgCommon> aRows)
{
    MrgLines result;
    result.rows() = std::move(aRows);
    return result;
}

// The four sides of a section as the working set, each side its own lines.
void storeLooks(TSection aSection, const std::vector<TMrgCommon> &aLeft,
                const std::vector<TMrgCommon> &aRight, const std::vector<TMrgCommon> &aBase,
                const std::vector<TMrgCommon> &aResult)
{
    // One default pointer entry is made for each Result line. The array is sized from aResult, not
    // from the branches, so a test that gives the sides different lengths has to keep that in
    // mind.
    MrgPointers pointers;
    pointers.rows().resize(aResult.size());
    // The order here is left, right, pointers, Result, ancestor, while storeLooks itself takes the
    // ancestor before the Result. Swapping the last two would still compile, as both have the same
    // type, and would quietly test the wrong pane.
    StoreSectionWorkingArrays(aSection, looksLines(aLeft), looksLines(aRight), pointers,
                              looksLines(aResult), looksLines(aBase));
}

// The same line on every side; the Result numbers it 7 unless it has a number.
void storeSame(TSection aSection, std::vector<TMrgCommon> aLines)
{
    // Only this copy is renumbered. The sides keep the Seq they came with, usually 0, so a cell
    // that reads 7 can only have taken its number from the Result's line.
    std::vector<TMrgCommon> result = aLines;
    // A Seq of 0 counts as not numbered. The range variable below arrives with 20 and keeps it,
    // while an event line arrives with 0 and becomes 7.
    for (TMrgCommon &l : result)
        l.Seq = l.Seq != 0 ? l.Seq : 7;
    storeLooks(aSection, aLines, aLines, aLines, result);
}

// Asks the tree's model directly for one role of one cell, so texts, colours and pictures can be
// checked without showing or painting the widget. The other looks helpers are thin readers on top
// of it.
QVariant looksCell(platform::VirtualTree *aTree, int aRow, int aColumn, int aRole)
{
    return aTree->treeModel()->data(aTree->indexOfRow(aRow, aColumn), aRole);
}

// A missing value turns into an empty string here, so an expected "" holds both for a cell with
// empty text and for a cell with no text value at all.
QString looksText(platform::VirtualTree *aTree, int aRow, int aColumn)
{
    return looksCell(aTree, aRow, aColumn, Qt::DisplayRole).toString();
}

// A cell that supplies no brush is reported as white, so a caller can compare colours without
// first asking whether the model gave one.
QColor looksBackground(platform::VirtualTree *aTree, int aRow, int aColumn)
{
    const QVariant v = looksCell(aTree, aRow, aColumn, Qt::BackgroundRole);
    return v.isValid() ? v.value<QBrush>().color() : QColor(Qt::white);
}

// Without a font from the model the cell counts as not bold, so EXPECT_FALSE on the result accepts
// both a missing font and a plain one.
bool looksBold(platform::VirtualTree *aTree, int aRow, int aColumn)
{
    const QVariant v = looksCell(aTree, aRow, aColumn, Qt::FontRole);
    return v.isValid() && v.value<QFont>().bold();
}

// Same idea as the background helper, with black as the answer when the model gives no brush. A
// check for black therefore passes whether the colour is set or left out.
QColor looksForeground(platform::VirtualTree *aTree, int aRow, int aColumn)
{
    const QVariant v = looksCell(aTree, aRow, aColumn, Qt::ForegroundRole);
    return v.isValid() ? v.value<QBrush>().color() : QColor(Qt::black);
}

using Fill = std::function<void(TMrgCommon &)>;

// Starts from a default line and lets the function set just the fields a case needs. Running it
// per case gives each one a fresh line, so edits cannot leak from one row of the table to the
// next.
TMrgCommon filled(const Fill &aFill)
{
    TMrgCommon l;
    aFill(l);
    return l;
}

// The base class sets up first and the store is sized after it; both must happen before a test
// stores lines. One merge entry is enough for all tests, with room for SectionListLength sections
// in it.
class SectionPaneLooksTest : public FreshStateTest
{
protected:
    void SetUp() override
    {
        FreshStateTest::SetUp();
        mergeState().MergeStore.resize(1);
        mergeState().MergeStore[0].Sections.resize(SectionListLength);
    }
};

} // namespace

// Each case picks one column out of the layout that PaneLayoutOf returns for a section, an
// argument type and a version flag. No widget or stored line is needed, because the layout is
// plain data.
TEST_F(SectionPaneLooksTest, HeaderColumnsBySectionAndArgumentType)
{
    struct Case
    {
        TSection section;
        TArgumentType arguments;
        bool version14;
        int column;
        const char *caption;
        int width;
        Qt::Alignment alignment;
        Qt::Alignment captionAlignment;
        QColor background; // invalid: white
    };
    const QColor grey = ToQColor(LineNumberColumnColour);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignVCenter;
    // This is AlignLeft alone, without a vertical flag. Alignments are compared as exact flag
    // sets, so it differs from AlignLeft with AlignVCenter, which the user event's name column
    // needs and therefore spells out.
    const Qt::Alignment left = Qt::AlignLeft;
    const Case cases[] = {
        { sEvents, atNA, true, 0, "#", 40, right, left, grey },
        { sEvents, atNA, true, 9, "Comments", 200, left, left, {} },
        { sIODevices, atNA, true, 8, "Rows", 100, left, left, {} },
        // The tables pane names its variable column by the source branch's version.
        { sDBTables, atNA, true, 7, "XML/JSON Var", 90, left, left, {} },
        { sDBTables, atNA, false, 7, "XML Var", 90, left, left, {} },
        { sSort, atNA, true, 4, "Direction", 80, left, left, {} },
        { sForms, atNA, true, 1, "", 18, left, left, {} },
        { sTasks, atNA, true, 1, "Task", 200, left, left, {} },
        // The range, SQL and detail panes have no line numbers: column 0 stays white.
        { sRange, atNA, true, 0, "", 150, left, left, Qt::white },
        { sSQL, atNA, true, 0, "", 500, left, left, Qt::white },
        { sFormTags, atNA, true, 2, "Name Exp", 70, right, left, {} },
        { sFormItems, atNA, true, 0, "Control", 100, left, left, Qt::white },
        { sDataSourcesColumns, atNA, true, 1, "", 0, left, left, {} },
        { sDataSourcesForeignKeys, atNA, true, 5, "Create in DB", 80, left, left, {} },
        { sMenuProperties, atNA, true, 1, "Value", 400, left, left, {} },
        { sCompItems, atNA, true, 1, "Public name", 300, left, left, {} },
        { sRelationships, atNA, true, 3, "Type", 50, left, left, {} },
        // Argument lists: column 1 centred and column 2 right-aligned unless the kind says
        // otherwise.
        { sArguments, atCallOp, true, 0, "#", 35, left, left, grey },
        { sArguments, atCallOp, true, 1, "Variable", 60, centre, centre, {} },
        { sArguments, atCallOp, true, 2, "Expression", 70, right, right, {} },
        { sArguments,
          atUserEvent,
          true,
          1,
          "Name",
          170,
          Qt::AlignLeft | Qt::AlignVCenter,
          Qt::AlignLeft | Qt::AlignVCenter,
          {} },
        { sArguments, atInvokeCOM, true, 2, "Var", 40, centre, left, {} },
        { sArguments, atInvokeDotNet, true, 6, "Reference", 70, left, left, {} },
        { sArguments, atInvokeWS, true, 8, "Header", 50, left, left, {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "section " << int(c.section) << " arguments "
                                        << int(c.arguments) << " column " << c.column);
        const SectionPaneLayout layout = PaneLayoutOf(c.section, c.arguments, c.version14);
        // Stops the test before the index below could run past the end of a layout that has too
        // few columns. An EXPECT would report the problem and then read out of range anyway.
        ASSERT_GT(int(layout.columns.size()), c.column);
        const platform::TreeColumn &column = layout.columns[std::size_t(c.column)];
        EXPECT_EQ(column.caption, QString::fromLatin1(c.caption));
        EXPECT_EQ(column.width, c.width);
        EXPECT_EQ(column.alignment, c.alignment);
        EXPECT_EQ(column.captionAlignment, c.captionAlignment);
        // Only a valid colour is compared. A case that must prove a white column has to name
        // Qt::white, as the range and SQL cases do; with {} the background is left unchecked.
        if (c.background.isValid())
            EXPECT_EQ(column.background, c.background);
    }
    // Lists of no columns: the trees are only cleared.
    for (TArgumentType none : { atNA, atInvokeOSCmd }) {
        // An empty column list and a false HasSectionPanes go together: both are checked for the
        // same argument types, so a change to one function has to be matched in the other.
        EXPECT_TRUE(PaneLayoutOf(sArguments, none).columns.empty());
        EXPECT_FALSE(HasSectionPanes(sArguments, none));
    }
    EXPECT_FALSE(HasSectionPanes(sComments));
    // The data view and logic hide their headers and indent from column 1.
    const SectionPaneLayout dataView = PaneLayoutOf(sDataView);
    // The data view is checked apart from the table because these settings belong to the whole
    // layout and not to a column.
    EXPECT_TRUE(dataView.headerHidden);
    EXPECT_EQ(dataView.mainColumn, 1);
    EXPECT_EQ(dataView.indent, 10);
    EXPECT_EQ(dataView.margin, 0);
    EXPECT_EQ(dataView.columns.size(), 13u);
    // The last column is never narrower than 200 pixels.
    EXPECT_EQ(PaneLayoutOf(sSort).columns.back().minWidth, 200);
}

// Every case stores one filled line on all four sides, builds new panes and reads a single cell.
// The same data therefore shows how a side's text differs from the Result's, for example 3 against
// 7 in the event's number column.
TEST_F(SectionPaneLooksTest, CellTextsBySectionAndSide)
{
    struct Case
    {
        TSection section;
        TArgumentType arguments;
        Fill fill;
        TMrgSide side;
        int column;
        QString text;
    };
    // Translated through the same function as the expected cell text, so the comparison does not
    // depend on the language the test runs in.
    const QString yes = foundation::TranslateUIText(QStringLiteral("Yes"));
    const Fill event = [](TMrgCommon &l) {
        l.Event().edit().EventID = 3;
        l.Event().edit().EventDescription = QStringLiteral("On save");
        l.Event().edit().ArgsNo = 2;
        l.Event().edit().Expose = QStringLiteral("Y");
        l.Display_Text = QStringLiteral("F2");
    };
    const Fill table = [](TMrgCommon &l) {
        l.DBTable().edit().SeqNo = 2;
        l.DBTable().edit().TableID = 12;
        l.DBTable().edit().TableName = QStringLiteral("Customers");
    };
    // Builds on the plain table line and adds a component ID. With it the table number column is
    // empty, although TableID is still 12; without it the same column shows 12.
    const Fill componentTable = [&](TMrgCommon &l) {
        table(l);
        l.DBTable().edit().Table_Magic_Component_v10_ID = 5;
    };
    const Fill sort = [](TMrgCommon &l) {
        l.Sort().edit().SegmentID = 3;
        l.Sort().edit().Variable_AA = QStringLiteral("B");
        l.Sort().edit().Size = 10;
    };
    const Fill rangeVariable = [](TMrgCommon &l) {
        l.Range().edit().SegmentID = 2;
        l.Range().edit().Variable_AA = QStringLiteral("A");
        l.Range().edit().Variable_Name = QStringLiteral("Code");
        l.Seq = 20;
    };
    // Has property texts and no variable. Column 0 then shows the property name and column 1 its
    // value, on the sides and in the Result alike.
    const Fill rangeProperty = [](TMrgCommon &l) {
        l.Range().edit().PropName_toShow = QStringLiteral("Range from");
        l.Range().edit().PropValue_toShow = QStringLiteral("'A'");
    };
    // The expected task number joins two fields: program 5 and the ID T1.2 without its leading T
    // give "51.2".
    const Fill task = [](TMrgCommon &l) {
        l.Program_ID = 5;
        l.Task().edit().TaskMagicID = QStringLiteral("T1.2");
        l.Task().edit().TaskName = QStringLiteral("Print");
    };
    // The two expression fields differ so that the text shows which one is used: the cell ends in
    // #4, which is DataExprID, not the 3 of DataExprISN. The two spaces after "[A]" are part of
    // the expected text.
    const Fill formItem = [](TMrgCommon &l) {
        l.FormItem().edit().Control_Type_toShow = QStringLiteral("Edit");
        l.FormItem().edit().Variable_AA = QStringLiteral("A");
        l.FormItem().edit().Name = QStringLiteral("Code");
        l.FormItem().edit().DataExprISN = 3;
        l.FormItem().edit().DataExprID = 4;
        l.FormItem().edit().Control_Name = QStringLiteral("edCode");
    };
    // With Header set, column 0 takes the category text. The next line leaves Header alone and
    // gets its column 0 text from ObjectNameInComponent.
    const Fill compHeader = [](TMrgCommon &l) {
        l.CompItem().edit().Header = true;
        l.CompItem().edit().Category_toShow = QStringLiteral("Models");
    };
    const Fill compModel = [](TMrgCommon &l) {
        l.CompItem().edit().Item_Type = ciModel;
        l.CompItem().edit().ObjectNameInComponent = QStringLiteral("Amount");
        l.CompItem().edit().PublicName = QStringLiteral("pAmount");
    };
    // RelType 1 is expected as the text "1:N", so the pane translates the number instead of
    // printing it. ID 3 shows on the sides, and the Result shows its Seq, 7.
    const Fill relationship = [](TMrgCommon &l) {
        l.Relationship().edit().ID = 3;
        l.Relationship().edit().Name = QStringLiteral("Orders");
        l.Relationship().edit().RelType = 1;
        l.Relationship().edit().Comment = QStringLiteral("note");
    };
    // No expression is set, so column 2 must be a single blank and not 0. The skip flag "Y" is
    // expected as the translated word for yes, unlike the event's "Y", which is shown as it
    // stands.
    const Fill callArgument = [](TMrgCommon &l) {
        l.Argument().edit().ID = 2;
        l.Argument().edit().Variable = QStringLiteral("C");
        l.Argument().edit().Skip = QStringLiteral("Y");
    };
    // Uses the .NET argument layout, where the columns mean something else than in a call: the
    // expression number is in column 2, the name in column 5 and the reference flag in column 6.
    const Fill dotNetArgument = [](TMrgCommon &l) {
        l.Argument().edit().ID = 1;
        l.Argument().edit().Expression_toShow = 9;
        l.Argument().edit().Name = QStringLiteral("obj");
        l.Argument().edit().DotNetReference = true;
    };
    const Fill foreignKey = [](TMrgCommon &l) {
        l.DSForeignKey().edit().FIndexID = 5;
        l.DSForeignKey().edit().Name = QStringLiteral("fk");
        l.DSForeignKey().edit().CreateInDB = QLatin1Char('Y');
    };
    // Texts are compared exactly, so " " and "" are different results: some columns show a blank
    // for a missing value and others show nothing. Keep the distinction when adding a case.
    const Case cases[] = {
        // "#": the item's own number on the sides, the Result's number in the Result.
        { sEvents, atNA, event, msLeft, 0, "3" },
        { sEvents, atNA, event, msResult, 0, "7" },
        { sEvents, atNA, event, msLeft, 1, " " },
        { sEvents, atNA, event, msBase, 2, "On save" },
        { sEvents, atNA, event, msRight, 4, "F2" },
        { sEvents, atNA, event, msRight, 5, "2" },
        { sEvents, atNA, event, msRight, 8, "Y" },
        { sDBTables, atNA, table, msLeft, 0, "2" },
        { sDBTables, atNA, table, msLeft, 1, "12" },
        { sDBTables, atNA, componentTable, msLeft, 1, "" },
        { sDBTables, atNA, table, msResult, 2, "Customers" },
        // The sort panes number their segments in the Result too.
        { sSort, atNA, sort, msResult, 0, "3" },
        { sSort, atNA, sort, msLeft, 1, "B" },
        { sSort, atNA, sort, msLeft, 3, "10" },
        { sRange, atNA, rangeVariable, msLeft, 0, "2" },
        // The Result numbers the range variables after its fourteen property lines.
        { sRange, atNA, rangeVariable, msResult, 0, "6" },
        { sRange, atNA, rangeProperty, msBase, 0, "Range from" },
        { sRange, atNA, rangeProperty, msResult, 1, "'A'" },
        { sSQL, atNA, [](TMrgCommon &l) { l.Display_Text = QStringLiteral("SELECT 1"); }, msLeft, 0,
          "SELECT 1" },
        { sForms, atNA,
          [](TMrgCommon &l) {
              l.Form().edit().FormIndex = 2;
              l.Form().edit().FormName = QStringLiteral("Main");
          },
          msLeft, 2, "Main" },
        { sTasks, atNA, task, msLeft, 0, "51.2" },
        { sTasks, atNA, task, msLeft, 1, "Print" },
        { sFormItems, atNA, formItem, msLeft, 0, "Edit" },
        { sFormItems, atNA, formItem, msLeft, 1,
          "[A]  Code [" + foundation::TranslatePhrase(QStringLiteral("Exp")) + " #4]" },
        { sFormItems, atNA, formItem, msResult, 2, "edCode" },
        { sFormTags, atNA, [](TMrgCommon &l) { l.FormTag().edit().TagNo = 4; }, msResult, 0, "4" },
        { sDataSourcesForeignKeys, atNA, foreignKey, msLeft, 0, "5" },
        { sDataSourcesForeignKeys, atNA, foreignKey, msResult, 0, "7" },
        { sDataSourcesForeignKeys, atNA, foreignKey, msLeft, 5, "Y" },
        { sMenuProperties, atNA,
          [](TMrgCommon &l) { l.MenuProperty().edit().PropValue_toShow = QStringLiteral("F5"); },
          msLeft, 1, "F5" },
        { sCompItems, atNA, compHeader, msLeft, 0, "Models" },
        { sCompItems, atNA, compModel, msLeft, 0, "Amount" },
        { sCompItems, atNA, compModel, msLeft, 1, "pAmount" },
        { sCompItems, atNA, compModel, msLeft, 2, " " },
        { sRelationships, atNA, relationship, msLeft, 0, "3" },
        { sRelationships, atNA, relationship, msResult, 0, "7" },
        { sRelationships, atNA, relationship, msLeft, 3, "1:N" },
        { sRelationships, atNA, relationship, msLeft, 5, "note" },
        { sArguments, atCallOp, callArgument, msLeft, 0, "2" },
        { sArguments, atCallOp, callArgument, msLeft, 1, "C" },
        { sArguments, atCallOp, callArgument, msLeft, 2, " " },
        { sArguments, atCallOp, callArgument, msLeft, 4, yes },
        { sArguments, atInvokeDotNet, dotNetArgument, msLeft, 2, "9" },
        { sArguments, atInvokeDotNet, dotNetArgument, msLeft, 5, "obj" },
        { sArguments, atInvokeDotNet, dotNetArgument, msLeft, 6, yes },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "section " << int(c.section) << " side " << int(c.side)
                                        << " column " << c.column);
        // The line is the second; the task list's first row is the program's own.
        storeSame(c.section, { TMrgCommon {}, filled(c.fill) });
        // The panes are built for each case, as the section and argument type are fixed in the
        // constructor. fill comes after the lines are stored, because it is what brings them into
        // the trees.
        merge_views::ui::SectionPanes panes(c.section, nullptr, c.arguments);
        panes.fill(1, 0);
        platform::VirtualTree *tree = panes.paneTree(c.side);
        // Guards the row lookup below: with fewer lines, row 1 would not exist, and the empty text
        // read from it could satisfy a case that expects "".
        ASSERT_EQ(tree->lineCount(), 2);
        EXPECT_EQ(looksText(tree, 1, c.column), c.text);
    }
    // The task list's first row is the program's number, or "Prg" for program 0.
    storeSame(sTasks, { filled(task), filled(task) });
    // One panes object serves both checks. Row 0 holds a complete task line yet shows just "5", so
    // its text depends on its position and not on the task's own ID.
    merge_views::ui::SectionPanes tasks(sTasks);
    tasks.fill(1, 0);
    EXPECT_EQ(looksText(tasks.paneTree(msLeft), 0, 0), QStringLiteral("5"));
    storeSame(sTasks, { TMrgCommon {} });
    // Filling again has to replace the old contents. If the first list stayed in the tree, row 0
    // would still read "5" and the check for "Prg" would fail.
    tasks.fill(1, 0);
    EXPECT_EQ(looksText(tasks.paneTree(msLeft), 0, 0), QStringLiteral("Prg"));
}

// A filler line keeps the sides aligned where one of them has no matching item. Column 0 of such a
// line is either one blank or empty, depending on the section, and both forms are pinned here.
TEST_F(SectionPaneLooksTest, FillerLinesShowABlankOrNothingBySection)
{
    struct Case
    {
        TSection section;
        TArgumentType arguments;
        const char *text;
    };
    const Case cases[] = {
        { sEvents, atNA, " " },
        { sIODevices, atNA, " " },
        { sForms, atNA, " " },
        { sRange, atNA, " " },
        { sTasks, atNA, "" },
        { sDBTables, atNA, "" },
        { sSort, atNA, "" },
        { sFormProperties, atNA, "" },
        { sDataSourcesIndexes, atNA, "" },
        { sMenuProperties, atNA, "" },
        { sCompItems, atNA, "" },
        { sRelationships, atNA, " " },
        // An argument list's filler has no argument number: a blank, never 0.
        { sArguments, atCallOp, " " },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "section " << int(c.section));
        TMrgCommon blank;
        // The line goes through storeLooks and not storeSame, which would give the Result's filler
        // the number 7 and so make it look like a numbered line.
        blank.BlankLine = true;
        storeLooks(c.section, { blank }, { blank }, { blank }, { blank });
        merge_views::ui::SectionPanes panes(c.section, nullptr, c.arguments);
        panes.fill(1, 0);
        EXPECT_EQ(looksText(panes.paneTree(msLeft), 0, 0), QString::fromLatin1(c.text));
    }
}

// Reads colours, fonts and pictures from the model's roles. Where a rule depends on the side or
// the level, neighbouring cells or rows that must not match are checked as well.
TEST_F(SectionPaneLooksTest, ColoursBoldAndPicturesBySection)
{
    const QColor source = ToQColor(SourceSideColour);
    const QColor conflict = ToQColor(ConflictColour);
    const QColor grey = ToQColor(LineNumberColumnColour);

    // Where the row's colour starts: the forms pane paints every column, the task properties
    // from column 0, the events keep their number column grey.
    struct Case
    {
        TSection section;
        TMrgSide side;
        int column;
        QColor colour;
    };
    // A line marked as deleted. Its mode is set in both the plain and the display field, so the
    // two agree whichever of them the pane reads; on the left it is expected in the source side's
    // colour.
    TMrgCommon deleted;
    deleted.vMode = QStringLiteral("D");
    deleted.vMode_toShow = deleted.vMode;
    // ChangeSide csBoth marks a line changed by both branches, which is expected in the conflict
    // colour in the ancestor and Result panes, and with the conflict picture in the forms Result.
    TMrgCommon clash;
    clash.ChangeSide = csBoth;
    const Case cases[] = {
        { sForms, msLeft, 0, source },
        { sTaskProps, msLeft, 0, source },
        { sEvents, msLeft, 0, grey },
        { sEvents, msLeft, 1, source },
        { sSQL, msLeft, 0, source },
        // The task list's ancestor and Result paint every column, the branches from column 1.
        { sTasks, msBase, 0, conflict },
        { sTasks, msResult, 0, conflict },
        { sTasks, msLeft, 0, grey },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "section " << int(c.section) << " side " << int(c.side)
                                        << " column " << c.column);
        // The branches get the deleted line and the ancestor and Result get the conflicting one.
        // That is why the left cases expect the source colour or grey, and the msBase and msResult
        // cases the conflict colour.
        storeLooks(c.section, { deleted }, { deleted }, { clash }, { clash });
        merge_views::ui::SectionPanes panes(c.section);
        panes.fill(1, 0);
        EXPECT_EQ(looksBackground(panes.paneTree(c.side), 0, c.column), c.colour);
    }

    // The range: black text, its level-0 lines bold in column 0.
    TMrgCommon top;
    // Differs from the line above only in its level, so the difference in boldness between rows 0
    // and 1 can come from nothing else.
    TMrgCommon inner;
    inner.Level = 1;
    storeLooks(sRange, { top, inner }, { top, inner }, { top, inner }, { top, inner });
    merge_views::ui::SectionPanes range(sRange);
    range.fill(1, 0);
    platform::VirtualTree *rangeLeft = range.paneTree(msLeft);
    EXPECT_EQ(looksForeground(rangeLeft, 0, 0), QColor(Qt::black));
    EXPECT_TRUE(looksBold(rangeLeft, 0, 0));
    EXPECT_FALSE(looksBold(rangeLeft, 0, 1));
    EXPECT_FALSE(looksBold(rangeLeft, 1, 0));

    // The SQL statement: lines above level 2 are bold.
    TMrgCommon deep;
    // The limit is one level deeper than in the range: the level 1 line that was plain there is
    // bold here, and level 2 is the first that is not.
    deep.Level = 2;
    storeLooks(sSQL, { inner, deep }, { inner, deep }, { inner, deep }, { inner, deep });
    merge_views::ui::SectionPanes sql(sSQL);
    sql.fill(1, 0);
    EXPECT_TRUE(looksBold(sql.paneTree(msResult), 0, 0));
    EXPECT_FALSE(looksBold(sql.paneTree(msResult), 1, 0));

    // Component items: the source branch's line decides the bold header on all four panes.
    TMrgCommon header;
    header.CompItem().edit().Header = true;
    TMrgCommon item;
    // The sides disagree on purpose. Left has its header in row 0, right and Result have theirs in
    // row 1, and the ancestor has none. Row 0 bold and row 1 plain on every pane is only possible
    // if left alone decides.
    storeLooks(sCompItems, { header, item }, { item, header }, { item, item }, { item, header });
    merge_views::ui::SectionPanes comps(sCompItems);
    comps.fill(1, 0);
    for (TMrgSide side : { msLeft, msRight, msBase, msResult }) {
        SCOPED_TRACE(int(side));
        EXPECT_TRUE(looksBold(comps.paneTree(side), 0, 1));
        EXPECT_FALSE(looksBold(comps.paneTree(side), 1, 1));
    }

    // Pictures: a logic line with arguments, one whose arguments conflict; a form of the Result.
    TMrgCommon withArguments;
    withArguments.HasArguments = true;
    // Copied from the line with arguments, so HasArguments stays set and only the status differs.
    // That shows the conflict replaces the ordinary picture.
    TMrgCommon conflictingArguments = withArguments;
    conflictingArguments.ArgumentsStatus = asConflicts;
    storeSame(sLogic, { withArguments, conflictingArguments, TMrgCommon {} });
    merge_views::ui::SectionPanes logic(sLogic);
    logic.fill(1, 0);
    platform::VirtualTree *logicLeft = logic.paneTree(msLeft);
    EXPECT_EQ(looksCell(logicLeft, 0, 1, platform::ImageIndexRole).toInt(), DetailsImage);
    EXPECT_EQ(looksCell(logicLeft, 1, 1, platform::ImageIndexRole).toInt(), DetailsConflictImage);
    // The index -1 means no picture. It is expected for a line without arguments, and also in
    // column 2 of a line that has them, so the picture belongs to column 1 alone.
    EXPECT_EQ(looksCell(logicLeft, 2, 1, platform::ImageIndexRole).toInt(), -1);
    EXPECT_EQ(looksCell(logicLeft, 0, 2, platform::ImageIndexRole).toInt(), -1);
    // The index is only a number; this checks that the model also hands the view something to draw
    // for it.
    EXPECT_TRUE(looksCell(logicLeft, 0, 1, Qt::DecorationRole).isValid());
    // In the forms Result even a plain line has the details picture, with no HasArguments needed,
    // and a conflicting one changes it. The left pane has no picture in the same column.
    storeLooks(sForms, { TMrgCommon {}, TMrgCommon {} }, { TMrgCommon {}, TMrgCommon {} },
               { TMrgCommon {}, TMrgCommon {} }, { TMrgCommon {}, clash });
    merge_views::ui::SectionPanes forms(sForms);
    forms.fill(1, 0);
    EXPECT_EQ(looksCell(forms.paneTree(msResult), 0, 1, platform::ImageIndexRole).toInt(),
              DetailsImage);
    EXPECT_EQ(looksCell(forms.paneTree(msResult), 1, 1, platform::ImageIndexRole).toInt(),
              DetailsConflictImage);
    EXPECT_EQ(looksCell(forms.paneTree(msLeft), 1, 1, platform::ImageIndexRole).toInt(), -1);
}

// The width depends on the highest index, which is one less than the line count. First the
// function is tested at its limits, then real panes are filled with lists just below and above
// them.
TEST_F(SectionPaneLooksTest, LongArraysWidenTheLineNumberColumn)
{
    struct Case
    {
        int highestIndex;
        int width;
    };
    // A result of 0 asks for no widening, and the section keeps its own width. Indexes of four
    // digits need 40 pixels and those of five digits 50, so the steps lie at 1000 and 10000.
    for (const Case &c : { Case { 0, 0 }, Case { 999, 0 }, Case { 1000, 40 }, Case { 9999, 40 },
                           Case { 10000, 50 } })
        EXPECT_EQ(LineNumberColumnWidth(c.highestIndex), c.width) << c.highestIndex;

    // The argument lists' "#" column is 35 pixels until a list has 1,001 lines.
    for (const auto &[count, width] : { std::pair { 1000, 35 }, std::pair { 1001, 40 } }) {
        SCOPED_TRACE(count);
        // With 1000 lines the highest index is 999, which gives 0, and the column stays at 35. One
        // line more makes it 1000, and the column grows to 40 on all four panes.
        storeSame(sArguments, std::vector<TMrgCommon>(std::size_t(count)));
        merge_views::ui::SectionPanes panes(sArguments, nullptr, atCallOp);
        panes.fill(1, 0);
        for (TMrgSide side : { msLeft, msRight, msBase, msResult })
            EXPECT_EQ(panes.paneTree(side)->header()->sectionSize(0), width);
    }
    storeSame(sExpressions, std::vector<TMrgCommon>(10001));
    // 10001 lines have 10000 as their highest index, the first value that gives 50 pixels. One
    // line less would stay in the 40 pixel step.
    merge_views::ui::SectionPanes expressions(sExpressions);
    expressions.fill(1, 0);
    EXPECT_EQ(expressions.paneTree(msResult)->header()->sectionSize(0), 50);
}

// Row heights exist only once the trees have been laid out, so this test sizes and shows the panes
// and lets events run before it measures. The panes' width decides where the text wraps.
TEST_F(SectionPaneLooksTest, WrappedRangeAndSqlRowsTakeOneHeightOnEverySide)
{
    // The range: its second top-level line's children wrap their values; the ancestor's value of
    // row 2 needs several lines, the others one.
    const QString longValue = QStringLiteral("a long range value ").repeated(12);
    auto rangeLine = [](int aLevel, const QString &aValue) {
        TMrgCommon l;
        l.Level = aLevel;
        l.Range().edit().PropValue = aValue;
        l.Range().edit().PropValue_toShow = aValue;
        return l;
    };
    const std::vector<TMrgCommon> shortSide { rangeLine(0, "Main"), rangeLine(0, "Properties"),
                                              rangeLine(1, "short"), rangeLine(1, "x") };
    // Only the ancestor gets the long value. The other three keep a short one in row 2, so their
    // rows can grow only by taking over the ancestor's height.
    std::vector<TMrgCommon> baseSide = shortSide;
    baseSide[2] = rangeLine(1, longValue);
    storeLooks(sRange, shortSide, shortSide, baseSide, shortSide);
    merge_views::ui::SectionPanes range(sRange);
    range.resize(1600, 400);
    range.fill(1, 0);
    range.show();
    QApplication::processEvents();
    // Row 0 never wraps and serves as the measure for one text line, so no pixel height is written
    // into the test. The SQL part below uses the same measure.
    const int oneLine
        = range.paneTree(msLeft)->visualRect(range.paneTree(msLeft)->indexOfRow(0)).height();
    // A height of 0 would let the later comparisons pass without proving anything, for example 0
    // >= 0, so the test stops here in that case.
    ASSERT_GT(oneLine, 0);
    for (TMrgSide side : { msLeft, msRight, msBase, msResult }) {
        SCOPED_TRACE(int(side));
        platform::VirtualTree *pane = range.paneTree(side);
        platform::VirtualTree *buttons = range.buttonsTree(side);
        // At least one and a half times a single line proves that there is a second text line
        // without relying on the exact font or padding.
        const int wrapped = pane->visualRect(pane->indexOfRow(2)).height();
        EXPECT_GE(wrapped, 3 * oneLine / 2) << "the long value does not get its lines";
        EXPECT_EQ(pane->visualRect(pane->indexOfRow(3)).height(), oneLine);
        EXPECT_EQ(pane->visualRect(pane->indexOfRow(1)).height(), oneLine);
        // The buttons beside the pane keep level with its rows.
        EXPECT_EQ(buttons->visualRect(buttons->indexOfRow(2)).height(), wrapped);
        // Equal tops for row 3 show that all the rows above it add up to the same height in both
        // trees, which comparing row 2 alone would not.
        EXPECT_EQ(buttons->visualRect(buttons->indexOfRow(3)).top(),
                  pane->visualRect(pane->indexOfRow(3)).top());
    }

    // The SQL statement: its third top-level line's children wrap.
    auto sqlLine = [](int aLevel, const QString &aText) {
        TMrgCommon l;
        l.Level = aLevel;
        l.Display_Text = aText;
        return l;
    };
    std::vector<TMrgCommon> sqlSide { sqlLine(0, "Database"), sqlLine(0, "Arguments"),
                                      sqlLine(0, "Statement"), sqlLine(1, longValue),
                                      sqlLine(1, "short") };
    // Inserting at index 1 moves everything after it down by one: the long text is now in rows 1
    // and 4, "Statement" is row 3 and "short" is row 5. The checks below use these shifted rows.
    std::vector<TMrgCommon> early = sqlSide;
    // The same long text under the first top-level line does not wrap.
    early.insert(early.begin() + 1, sqlLine(1, longValue));
    storeLooks(sSQL, early, early, early, early);
    merge_views::ui::SectionPanes sql(sSQL);
    sql.resize(1600, 400);
    sql.fill(1, 0);
    sql.show();
    QApplication::processEvents();
    platform::VirtualTree *sqlPane = sql.paneTree(msResult);
    // Rows 1 and 4 hold the same text at the same level, so their different heights come from the
    // top-level line above them: the first leaves its child on one line, the third lets it wrap.
    EXPECT_EQ(sqlPane->visualRect(sqlPane->indexOfRow(1)).height(), oneLine);
    EXPECT_GE(sqlPane->visualRect(sqlPane->indexOfRow(4)).height(), 3 * oneLine / 2);
    EXPECT_EQ(sqlPane->visualRect(sqlPane->indexOfRow(5)).height(), oneLine);
}

// A pane and the buttons beside it must stay level in either mode; the switch only decides whether
// the four pairs move together.
TEST_F(SectionPaneLooksTest, WithoutSynchronisedScrollingEachPaneScrollsWithItsButtonsOnly)
{
    // The list has to be much longer than the 300 pixel window. A scroll bar limits setValue to
    // its range, so with too few lines the positions 30 and 50 would be cut short and the checks
    // would fail.
    std::vector<TMrgCommon> lines(200);
    for (std::size_t i = 0; i < lines.size(); ++i)
        lines[i].Expr().edit().ExprID = int(i + 1);
    storeSame(sExpressions, lines);
    merge_views::ui::SectionPanes panes(sExpressions);
    panes.resize(1200, 300);
    panes.fill(1, 0);
    panes.show();
    QApplication::processEvents();
    platform::VirtualTree *left = panes.paneTree(msLeft);
    auto position
        = [&](platform::VirtualTree *aTree) { return aTree->verticalScrollBar()->value(); };

    // Switched off after the panes are shown, so the change has to reach trees that are already
    // filled and laid out.
    panes.setSynchronisedScrolling(false);
    left->verticalScrollBar()->setValue(30);
    EXPECT_EQ(position(left), 30);
    EXPECT_EQ(position(panes.buttonsTree(msLeft)), 30);
    EXPECT_EQ(position(panes.paneTree(msRight)), 0);
    EXPECT_EQ(position(panes.paneTree(msResult)), 0);
    EXPECT_EQ(position(panes.buttonsTree(msResult)), 0);
    // The Result's buttons follow the Result pane, and the other way round.
    panes.buttonsTree(msResult)->verticalScrollBar()->setValue(12);
    EXPECT_EQ(position(panes.paneTree(msResult)), 12);
    EXPECT_EQ(position(left), 30);

    // The pairs now stand at different positions, left at 30 and the Result at 12. One scroll of
    // the right pane to 50 has to bring all eight trees to the same place, whatever their offsets
    // were before.
    panes.setSynchronisedScrolling(true);
    panes.paneTree(msRight)->verticalScrollBar()->setValue(50);
    for (TMrgSide side : { msLeft, msRight, msBase, msResult }) {
        EXPECT_EQ(position(panes.paneTree(side)), 50) << int(side);
        EXPECT_EQ(position(panes.buttonsTree(side)), 50) << int(side);
    }
}
