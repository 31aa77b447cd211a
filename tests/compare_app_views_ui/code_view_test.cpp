// The code view over small hand-made sections: the colours of logic lines by their kind, the
// captions with their counts, a line deleted on one side facing a hatched blank row at the same
// height, the two panes scrolling together, and a section shown on both sides when only one
// side has rows.
#include "blank_row_style.h"
#include "compare_app/compare/program_details.h"
#include "compare_app/side_handles.h"
#include "compare_app/views/ui/arguments_window.h"
#include "compare_app/views/ui/code_view.h"
#include "compare_app/views/ui/repository_tree_pair.h"
#include "compare_app/views/ui/tree_look.h"
#include "fresh_state.h"
#include "store_look.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace compare_app::views::ui;

namespace {

class CodeViewTest : public FreshStateTest
{
protected:
    // The look the views paint in, as the window owns and hands it.
    compare_app::views::ui::TreeViewState look = store_look::StoreLook();

    // What the view shows, kept as the window keeps it: it outlives the view.
    compare_app::compare::ProgramDetailState shownProgram;
};

records::TCodeView_Logic CodeLine(records::TOperationType aKind, const char *aText,
                                  const char *aMark = "", bool aBlank = false)
{
    records::TCodeView_Logic line;
    line.OpType = aKind;
    line.Operation_ID = aKind == records::otNone ? 0 : 1;
    line.Columns.Column1 = QStringLiteral("1");
    line.Columns.Column2 = QLatin1String(aText);
    line.vMode = QLatin1String(aMark);
    line.BlankLine = aBlank;
    return line;
}

TEST_F(CodeViewTest, LogicLinesAreColouredByTheirKind)
{
    const QColor blue(0, 0, 255);
    const QColor grey(128, 128, 128);
    const QColor green(0, 128, 0);
    struct Case
    {
        const char *what;
        records::TCodeView_Logic line;
        int column;
        QColor colour;
        bool bold;
    };
    records::TCodeView_Logic disabledCall = CodeLine(records::otCallTask, "Call");
    disabledCall.DisabledOperation = true;
    records::TCodeView_Logic parameter = CodeLine(records::otSelect, "Parameter");
    parameter.isVirtualAParameter = true;
    records::TCodeView_Logic remarkUnit = CodeLine(records::otNone, "Remark");
    remarkUnit.Break_Level = QStringLiteral("K");
    const Case cases[] = {
        { "a call", CodeLine(records::otCallTask, "Call"), 1, blue, false },
        { "a call's number column keeps the tree's colour", CodeLine(records::otCallTask, "Call"),
          0, QColor(), false },
        { "a disabled call, in every column", disabledCall, 0, grey, false },
        { "a disabled call", disabledCall, 2, grey, false },
        { "a verify", CodeLine(records::otVerify, "Verify"), 1, QColor(255, 0, 0), false },
        { "a raise event", CodeLine(records::otRaiseEvent, "Raise"), 1, QColor(128, 0, 0), false },
        { "a parameter", parameter, 1, QColor(0, 128, 128), false },
        { "a unit header", CodeLine(records::otNone, "Record Suffix"), 1, QColor(), true },
        { "the header's number column", CodeLine(records::otNone, "Record Suffix"), 0, QColor(),
          false },
        { "a remark unit, also in column 0", remarkUnit, 0, green, false },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(LogicLineTextColor(c.line, c.column), c.colour) << c.what;
        EXPECT_EQ(LogicLineBold(c.line, c.column), c.bold) << c.what;
    }
}

// Every kind of operation, in a column after the first, in the logic trees and in the data-view
// trees: the kinds they share take the same colour, the others their tree's own.
TEST_F(CodeViewTest, EachOperationKindHasItsColourInTheLogicAndDataViewTrees)
{
    const QColor none;
    const QColor black(0, 0, 0);
    const QColor blue(0, 0, 255);
    const QColor grey(128, 128, 128);
    const struct
    {
        records::TOperationType kind;
        QColor logic;
        QColor dataView; // a Select not virtual
    } cases[] = {
        { records::otSelect, QColor(90, 93, 255), black },
        { records::otRemark, QColor(0, 128, 0), QColor(0, 128, 0) },
        { records::otUpdate, black, black },
        { records::otVerify, QColor(255, 0, 0), QColor(255, 0, 0) },
        { records::otCallTask, blue, blue },
        { records::otInvoke, blue, blue },
        { records::otExit, none, none },
        { records::otEvaluate, black, black },
        { records::otBlock, black, black },
        { records::otEndBlock, black, black },
        { records::otLink, none, black },
        { records::otEndLink, none, black },
        { records::otOutputForm, none, none },
        { records::otInputForm, none, none },
        { records::otRaiseEvent, QColor(128, 0, 0), QColor(128, 0, 0) },
        { records::otBrowse, none, none },
        { records::otDeclare, none, black },
        { records::otReference, grey, none },
    };
    for (const auto &c : cases) {
        records::TCodeView_Logic line = CodeLine(c.kind, "Operation");
        line.Select_Mode = QLatin1Char('R');
        EXPECT_EQ(LogicLineTextColor(line, 2), c.logic) << int(c.kind);
        EXPECT_EQ(CodeView_DataTV2PaintText(line, 2), c.dataView) << int(c.kind);
        // A parameter is teal whatever its kind, in both trees.
        line.isVirtualAParameter = true;
        EXPECT_EQ(LogicLineTextColor(line, 2), QColor(0, 128, 128)) << int(c.kind);
        EXPECT_EQ(CodeView_DataTV2PaintText(line, 2), QColor(0, 128, 128)) << int(c.kind);
    }
}

TEST_F(CodeViewTest, CaptionsCarryTheirCountAfterTwentyBlanks)
{
    EXPECT_EQ(SectionCaptionText(QStringLiteral("Logic"), 3),
              QString(20, QLatin1Char(' ')) + QStringLiteral("Logic  (3)"));
    EXPECT_EQ(SectionCaptionText(QStringLiteral("Logic"), 0), QStringLiteral("Logic"));
}

// The task sections the merge panes show too keep their captions and widths here, with the
// compare program's wider last data-source column.
TEST_F(CodeViewTest, TaskSectionColumnsKeepTheirCaptionsAndWidths)
{
    ProgramCodeView view(shownProgram, look);
    const struct
    {
        records::TSection section;
        int column;
        const char *caption;
        int width;
    } cases[] = {
        { records::sDBTables, 0, "#", 40 },
        { records::sDBTables, 7, "XML/JSON Var", 90 },
        { records::sDBTables, 9, "Identify modified row", 130 },
        { records::sSort, 2, "Variable Name", 150 },
        { records::sSort, 4, "Direction", 80 },
        { records::sLogic, 4, "", 200 },
        { records::sLogic, 12, "", 80 },
        { records::sDataView, 1, "", 60 },
        { records::sDataView, 7, "", 180 },
    };
    for (const auto &c : cases) {
        for (int side = 0; side < 2; ++side) {
            SCOPED_TRACE(testing::Message() << "section " << int(c.section) << " column "
                                            << c.column << " side " << side);
            const std::vector<platform::TreeColumn> &columns
                = view.tree(c.section, side_handles::pane(side))->columns();
            ASSERT_GT(int(columns.size()), c.column);
            EXPECT_EQ(columns[std::size_t(c.column)].caption, QString::fromLatin1(c.caption));
            EXPECT_EQ(columns[std::size_t(c.column)].width, c.width);
        }
    }
    EXPECT_EQ(view.tree(records::sDBTables, side_handles::pane(0))->columns().size(), 10u);
    EXPECT_EQ(view.tree(records::sSort, side_handles::pane(0))->columns().size(), 5u);
    EXPECT_EQ(view.tree(records::sLogic, side_handles::pane(0))->columns().size(), 13u);
}

TEST_F(CodeViewTest, ADeletedLineFacesAHatchedBlankRowAtTheSameHeight)
{
    compare_app::compare::ProgramDetailState &d = shownProgram;
    d.Left.Shown = d.Right.Shown = true;
    std::vector<records::TCodeView_Logic> left;
    std::vector<records::TCodeView_Logic> right;
    for (int i = 0; i < 60; ++i) {
        left.push_back(CodeLine(records::otUpdate, "Update"));
        right.push_back(CodeLine(records::otUpdate, "Update"));
    }
    // Line 30 is on the left only.
    left[30] = CodeLine(records::otCallTask, "Call", "D");
    right[30] = CodeLine(records::otNone, "", "", true);
    d.Left.Logic = left;
    d.Right.Logic = right;
    // Expressions on the right only: the section shows on both sides.
    records::TPrgTaskExpressions_Array added;
    added.ExprID = 1;
    added.Display_Expression = QStringLiteral("A+1");
    added.vMode = QStringLiteral("A");
    records::TPrgTaskExpressions_Array filler;
    filler.BlankLine = true;
    d.Left.Expressions = { filler };
    d.Right.Expressions = { added };

    ProgramCodeView view(shownProgram, look);
    view.resize(900, 400);
    view.show();
    view.showDetails();
    QApplication::processEvents();

    for (const records::TSection section : { records::sLogic, records::sExpressions }) {
        EXPECT_TRUE(view.tree(section, side_handles::pane(0))->isVisible()) << section;
        EXPECT_TRUE(view.tree(section, side_handles::pane(1))->isVisible()) << section;
    }
    EXPECT_EQ(view.rowTopInPane(records::sLogic, side_handles::pane(0), 30),
              view.rowTopInPane(records::sLogic, side_handles::pane(1), 30));
    EXPECT_EQ(view.rowTopInPane(records::sExpressions, side_handles::pane(0), 0),
              view.rowTopInPane(records::sExpressions, side_handles::pane(1), 0));
    // The deleted line in the deleted colour; the blank row facing it striped in that colour.
    const QColor deleted = ColorOfStored(look.colors.DeletedColor);
    EXPECT_EQ(view.tree(records::sLogic, side_handles::pane(0))->source()->background(30, 1),
              deleted);
    EXPECT_FALSE(view.tree(records::sLogic, side_handles::pane(0))->source()->blank(30));
    EXPECT_TRUE(view.tree(records::sLogic, side_handles::pane(1))->source()->blank(30));
    EXPECT_EQ(view.tree(records::sLogic, side_handles::pane(1))->source()->blankBrush(30).color(),
              deleted);
    EXPECT_TRUE(view.tree(records::sLogic, side_handles::pane(1))->source()->text(30, 1).isEmpty());
    // Counts in the captions and the overview.
    EXPECT_TRUE(view.caption(records::sLogic, side_handles::pane(0))
                    ->text()
                    .endsWith(QStringLiteral("Logic  (1)")));
    EXPECT_TRUE(view.caption(records::sExpressions, side_handles::pane(1))
                    ->text()
                    .endsWith(QStringLiteral("(1)")));
    EXPECT_EQ(view.overviewLabel(records::sLogic)->text(), QStringLiteral("Logic: 1"));
    EXPECT_EQ(view.totalLabel()->text(), QStringLiteral("Total changes: 2"));

    // A scroll of one pane scrolls the other.
    QScrollBar *leftBar = view.scrollBox(side_handles::pane(0))->verticalScrollBar();
    ASSERT_GT(leftBar->maximum(), 0);
    leftBar->setValue(leftBar->maximum() / 2);
    EXPECT_EQ(view.scrollBox(side_handles::pane(1))->verticalScrollBar()->value(),
              leftBar->value());
    // Not while "Synchronized scrolling" is off.
    look.SynchronizedScrolling = false;
    leftBar->setValue(0);
    EXPECT_NE(view.scrollBox(side_handles::pane(1))->verticalScrollBar()->value(), 0);

    // A line chosen on the left chooses the facing line on the right.
    look.SynchronizedScrolling = true;
    view.chooseRow(records::sLogic, side_handles::pane(0), 30);
    EXPECT_EQ(view.tree(records::sLogic, side_handles::pane(1))->selectedRow(), 30);
    EXPECT_TRUE(view.linesPanel()->isVisibleTo(&view));

    view.clearDetails();
    EXPECT_FALSE(view.tree(records::sLogic, side_handles::pane(0))->isVisible());
    EXPECT_EQ(view.totalLabel()->text(), QStringLiteral("Total changes: 0"));
}

// "Align lines" on: a section either side has shows on both, each pair at one height, so the
// rows below face each other. Off: each side shows its own sections at their own heights.
TEST_F(CodeViewTest, AlignLinesLevelsTheSectionsOfBothSidesOrLeavesEachItsOwn)
{
    compare_app::compare::ProgramDetailState &d = shownProgram;
    d.Left.Shown = d.Right.Shown = true;
    // Not yet compared: the lists are as each side holds them.
    d.Left.Comment = QStringLiteral("Reads the orders");
    d.Left.DataView = { CodeLine(records::otSelect, "A"), CodeLine(records::otSelect, "B"),
                        CodeLine(records::otSelect, "C") };
    d.Right.DataView = { CodeLine(records::otSelect, "A") };
    for (int i = 0; i < 5; ++i) {
        d.Left.Logic.push_back(CodeLine(records::otUpdate, "Update"));
        d.Right.Logic.push_back(CodeLine(records::otUpdate, "Update"));
    }
    records::TPrgTaskExpressions_Array expression;
    expression.ExprID = 1;
    expression.Display_Expression = QStringLiteral("A+1");
    d.Left.Expressions = { expression };

    ProgramCodeView view(shownProgram, look);
    view.resize(900, 500);
    view.show();
    const struct
    {
        bool align;
        bool rightComment;
        bool rightExpressions;
        bool logicFaces;
    } cases[] = { { true, true, true, true }, { false, false, false, false } };
    for (const auto &c : cases) {
        view.setAlignLines(c.align);
        view.showDetails();
        QApplication::processEvents();
        EXPECT_TRUE(view.commentEditor(side_handles::pane(0))->isVisible()) << c.align;
        EXPECT_EQ(view.commentEditor(side_handles::pane(1))->isVisible(), c.rightComment)
            << c.align;
        EXPECT_EQ(view.caption(records::sComments, side_handles::pane(1))->isVisible(),
                  c.rightComment)
            << c.align;
        EXPECT_TRUE(view.tree(records::sExpressions, side_handles::pane(0))->isVisible())
            << c.align;
        EXPECT_EQ(view.tree(records::sExpressions, side_handles::pane(1))->isVisible(),
                  c.rightExpressions)
            << c.align;
        EXPECT_EQ(view.sectionLevelled(records::sDataView), c.align);
        EXPECT_EQ(view.tree(records::sDataView, side_handles::pane(0))->height()
                      == view.tree(records::sDataView, side_handles::pane(1))->height(),
                  c.align);
        for (int line = 0; line < 5; ++line) {
            const int left = view.rowTopInPane(records::sLogic, side_handles::pane(0), line);
            const int right = view.rowTopInPane(records::sLogic, side_handles::pane(1), line);
            ASSERT_GE(left, 0);
            ASSERT_GE(right, 0);
            EXPECT_EQ(left == right, c.logicFaces) << c.align << " line " << line;
            if (!c.align)
                EXPECT_LT(right, left) << "the right side has less above its logic";
        }
    }
}

// The data-view trees colour a line by its operation after the first column: a virtual Select
// blue, a parameter teal, another Select black, a Select's column 1 grey whatever its kind;
// links and declarations black and bold; a unit heading bold.
TEST_F(CodeViewTest, DataViewLinesAreColouredAndBoldByTheirKind)
{
    const QColor black(0, 0, 0);
    const QColor grey(128, 128, 128);
    records::TCodeView_Logic virtualSelect = CodeLine(records::otSelect, "Virtual");
    virtualSelect.Select_Mode = QLatin1Char('V');
    records::TCodeView_Logic columnSelect = CodeLine(records::otSelect, "Column");
    columnSelect.Select_Mode = QLatin1Char('R');
    records::TCodeView_Logic parameter = virtualSelect;
    parameter.isVirtualAParameter = true;
    records::TCodeView_Logic heading = CodeLine(records::otNone, "Main Source");
    records::TCodeView_Logic blank = CodeLine(records::otLink, "", "", true);
    const struct
    {
        const char *what;
        records::TCodeView_Logic line;
        int column;
        QColor colour;
        bool bold;
    } cases[] = {
        { "a virtual", virtualSelect, 2, QColor(90, 93, 255), false },
        { "a virtual's kind column", virtualSelect, 1, grey, false },
        { "a virtual's number column", virtualSelect, 0, QColor(), false },
        { "a column", columnSelect, 3, black, false },
        { "a parameter", parameter, 2, QColor(0, 128, 128), false },
        { "a parameter's kind column", parameter, 1, grey, false },
        { "a link", CodeLine(records::otLink, "Link Query"), 1, black, true },
        { "an end link", CodeLine(records::otEndLink, "End Link"), 2, black, true },
        { "a declaration", CodeLine(records::otDeclare, "Declare"), 1, black, true },
        { "a link's number column", CodeLine(records::otLink, "Link Query"), 0, QColor(), false },
        { "a remark", CodeLine(records::otRemark, "Note"), 1, QColor(0, 128, 0), false },
        { "a heading", heading, 1, QColor(), true },
        { "a heading's number column", heading, 0, QColor(), false },
        { "a blank filler", blank, 1, QColor(), false },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(CodeView_DataTV2PaintText(c.line, c.column), c.colour) << c.what;
        EXPECT_EQ(DataViewLineBold(c.line, c.column), c.bold) << c.what;
    }

    // The trees of both sides paint by these rules.
    compare_app::compare::ProgramDetailState &d = shownProgram;
    d.Left.Shown = d.Right.Shown = true;
    d.Left.DataView = { virtualSelect, CodeLine(records::otLink, "Link Query") };
    d.Right.DataView = d.Left.DataView;
    ProgramCodeView view(shownProgram, look);
    view.resize(900, 400);
    view.show();
    view.showDetails();
    for (int side = 0; side < 2; ++side) {
        platform::TreeSource *source
            = view.tree(records::sDataView, side_handles::pane(side))->source();
        EXPECT_EQ(source->textColor(0, 1), grey) << side;
        EXPECT_EQ(source->textColor(0, 2), QColor(90, 93, 255)) << side;
        EXPECT_TRUE(source->bold(1, 1)) << side;
    }
}

// A row chosen with the mouse in the project 2 data view shows both lines in the comparison
// panel once: the press's focus change shows them, the click that ends the press only lets the
// next one pass; a click on the row already chosen shows them again.
TEST_F(CodeViewTest, TheProject2DataViewShowsTheChosenRowsLinesOncePerPress)
{
    compare_app::compare::ProgramDetailState &d = shownProgram;
    d.Left.Shown = d.Right.Shown = true;
    for (int i = 0; i < 4; ++i) {
        d.Left.DataView.push_back(CodeLine(records::otSelect, "Column"));
        d.Right.DataView.push_back(CodeLine(records::otSelect, "Column"));
    }
    ProgramCodeView view(shownProgram, look);
    view.resize(900, 400);
    view.show();
    view.showDetails();
    QApplication::processEvents();
    CodeViewTree *right = view.tree(records::sDataView, side_handles::pane(1));
    const QRect rect = right->visualRect(right->indexOfRow(2, 1));
    ASSERT_TRUE(rect.isValid());
    QTest::mousePress(right->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(view.tree(records::sDataView, side_handles::pane(0))->selectedRow(), 2);
    EXPECT_TRUE(view.linesPanel()->isVisibleTo(&view));
    EXPECT_TRUE(view.skipNextTreeClick());
    view.linesPanel()->hide();
    QTest::mouseRelease(right->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_FALSE(view.skipNextTreeClick());
    EXPECT_FALSE(view.linesPanel()->isVisibleTo(&view)) << "the click repeated the press";
    QTest::mouseClick(right->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_TRUE(view.linesPanel()->isVisibleTo(&view));
    EXPECT_FALSE(view.argumentsButton()->isEnabled());
}

// A resized box of the code view gives its controls its usable width when it is wider than the
// widest tree, that tree's width when it is narrower, and leaves them at exactly that width;
// the SQL command trees are refitted first.
TEST_F(CodeViewTest, AResizedCodeViewBoxKeepsItsControlsAtLeastAsWideAsTheWidestTree)
{
    compare_app::compare::ProgramDetailState &d = shownProgram;
    d.Left.Shown = d.Right.Shown = true;
    for (int i = 0; i < 3; ++i) {
        d.Left.Logic.push_back(CodeLine(records::otUpdate, "Update"));
        d.Right.Logic.push_back(CodeLine(records::otUpdate, "Update"));
    }
    ProgramCodeView view(shownProgram, look);
    int refits = 0;
    view.BeforeBoxResize = [&] { ++refits; };
    view.resize(3000, 500);
    view.show();
    view.showDetails();
    QApplication::processEvents();
    const int minimum = view.DetailMinContentWidth();
    ASSERT_EQ(minimum, view.tree(records::sLogic, side_handles::pane(0))->totalColumnsWidth());
    QScrollArea *box = view.scrollBox(side_handles::pane(0));
    QWidget *tree = view.tree(records::sLogic, side_handles::pane(0));
    QWidget *caption = view.caption(records::sLogic, side_handles::pane(0));
    const struct
    {
        const char *what;
        int extra; // the box's usable width less the minimum
        int expected; // -1 the usable width, 0 the minimum, else as set before
    } cases[] = {
        { "wider", 150, -1 },
        { "narrower", -200, 0 },
        { "exactly the widest tree", 0, 55 },
    };
    for (const auto &c : cases) {
        for (QWidget *control : { tree, caption })
            control->resize(55, control->height());
        const int before = refits;
        // The box's frame and scroll bar aside, its viewport is to be that wide.
        const int chrome = box->width() - box->viewport()->width();
        const int splitter = view.width() - view.scrollBox(side_handles::pane(0))->width()
            - view.scrollBox(side_handles::pane(1))->width();
        view.resize(2 * (minimum + c.extra + chrome) + splitter, 500);
        QApplication::processEvents();
        ASSERT_EQ(box->viewport()->width(), minimum + c.extra) << c.what;
        EXPECT_GT(refits, before) << c.what;
        const int width = c.expected < 0 ? box->viewport()->width()
            : c.expected == 0            ? minimum
                                         : c.expected;
        EXPECT_EQ(tree->width(), width) << c.what;
        EXPECT_EQ(caption->width(), width) << c.what;
    }
}

// ---- The arguments window's cells ----------------------------------------------------------

records::TCodeView_Argument ArgumentRow(const char *aSubType, int aID)
{
    records::TCodeView_Argument row;
    row.Operation_SubType = QLatin1String(aSubType);
    row.Arg_ID = aID;
    return row;
}

TEST_F(CodeViewTest, ArgumentCellsFollowTheKindOfTheRow)
{
    using compare_app::compare::ArgumentsKind;
    records::TCodeView_Argument skipped = ArgumentRow("", 1);
    skipped.Arg_Skip = QStringLiteral("Y");
    records::TCodeView_Argument notSkipped = ArgumentRow("", 2);
    notSkipped.Arg_Skip = QStringLiteral("N");
    notSkipped.Arg_Expr_ID = 4;
    notSkipped.Arg_Description = QStringLiteral("A+1");
    records::TCodeView_Argument webService = ArgumentRow("W", 3);
    webService.Arg_Name = QStringLiteral("city");
    webService.Arg_ExternalType = QStringLiteral("string");
    records::TCodeView_Argument dotNet = ArgumentRow(".", 4);
    dotNet.DotNetType = QStringLiteral("System.Int32");
    records::TCodeView_Argument dotNetReference = dotNet;
    dotNetReference.DotNetReference = true;
    records::TCodeView_Argument blank = ArgumentRow("", 9);
    blank.BlankLine = true;
    struct Case
    {
        const char *what;
        ArgumentsKind kind;
        records::TCodeView_Argument row;
        int column;
        QString text;
    };
    const Case cases[] = {
        { "a skipped argument without a name", ArgumentsKind::CallOp, skipped, 4,
          QStringLiteral("Y") },
        { "an argument that is not skipped", ArgumentsKind::CallOp, notSkipped, 4, QString() },
        { "an argument without expression", ArgumentsKind::CallOp, skipped, 2, QString() },
        { "an argument's expression", ArgumentsKind::CallOp, notSkipped, 2, QStringLiteral("4") },
        { "an expression's description", ArgumentsKind::CallOp, notSkipped, 3,
          QStringLiteral("A+1") },
        { "a web service's expected attribute", ArgumentsKind::InvokeWS, webService, 4, QString() },
        { "a web service's external type", ArgumentsKind::InvokeWS, webService, 5,
          QStringLiteral("string") },
        { "a web service's direction", ArgumentsKind::InvokeWS, webService, 6, QString() },
        { "a .NET argument without expression", ArgumentsKind::InvokeDotNet, dotNet, 2,
          QStringLiteral(" ") },
        { "a .NET argument by value", ArgumentsKind::InvokeDotNet, dotNet, 6, QString() },
        { "a .NET argument by reference", ArgumentsKind::InvokeDotNet, dotNetReference, 6,
          QStringLiteral("Yes") },
        { "a blank row's number", ArgumentsKind::CallOp, blank, 0, QString() },
        { "a blank row's description", ArgumentsKind::CallOp, blank, 3, QString() },
    };
    for (const Case &c : cases)
        EXPECT_EQ(ArgumentCellText(c.kind, side_handles::side(0), c.row, c.column), c.text)
            << c.what;
}

TEST_F(CodeViewTest, TheArgumentsWindowTakesTheColumnsAndWidthOfItsKind)
{
    using compare_app::compare::ArgumentsKind;
    struct Case
    {
        ArgumentsKind kind;
        int width;
        QStringList captions;
    };
    const Case cases[] = {
        { ArgumentsKind::CallOp, 770, { "#", "Var", "Exp", "Description", "Skip" } },
        { ArgumentsKind::CallRemote, 936, { "#", "Var", "Exp", "Description", "Name" } },
        { ArgumentsKind::UserEvent,
          1200,
          { "#", "Name", "Model", "Attribute", "Picture", "Comment" } },
        { ArgumentsKind::InvokeDotNet,
          1250,
          { "#", "Variable", "Expression", "Description", ".NET Type", ".NET Variable",
            "Reference" } },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TCompareParameters_form::WidthOfKind(c.kind), c.width) << int(c.kind);
        EXPECT_EQ(TCompareParameters_form::CaptionsOfKind(c.kind), c.captions) << int(c.kind);
    }

    // One argument more on the right: the window aligns the lists and marks the new one.
    TCompareParameters_form window(look);
    compare_app::compare::OperationArgumentLists lists;
    lists.kind = ArgumentsKind::CallOp;
    lists.left = { ArgumentRow("", 1) };
    lists.right = { ArgumentRow("", 1), ArgumentRow("", 2) };
    window.openWith(lists);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.width(), 770);
    ASSERT_EQ(window.list(side_handles::pane(0)).size(), 2u);
    EXPECT_TRUE(window.list(side_handles::pane(0))[1].BlankLine);
    EXPECT_EQ(window.list(side_handles::pane(1))[1].vMode, QStringLiteral("A"));
    EXPECT_EQ(window.Parameters1TV()->lineCount(), 2);
    // The blank row is striped in the added colour.
    EXPECT_TRUE(window.Parameters1TV()->source()->blank(1));
    EXPECT_EQ(window.Parameters1TV()->source()->blankBrush(1).color(),
              ColorOfStored(look.colors.AddedColor));
    // A row chosen on the right chooses the facing row on the left.
    window.Parameters2TV()->setCurrentRow(1);
    EXPECT_EQ(window.Parameters1TV()->selectedRow(), 1);
    window.close();
}

// How a tree shows one cell of a compared row: its fill and its stripes.
struct FacingCellLook
{
    QColor fill;
    bool hatched = false;
    QColor hatch;
};

FacingCellLook FacingCellLookOf(const platform::TreeSource *aSource, int aRow, int aColumn)
{
    FacingCellLook look;
    look.fill = aSource->background(aRow, aColumn);
    look.hatched = aSource->blank(aRow);
    if (look.hatched)
        look.hatch = aSource->blankBrush(aRow).color();
    return look;
}

// What a blank row facing a row of colour aColour looks like under each blank-row style.
struct BlankStyleCase
{
    const char *button;
    QColor fill;
    bool hatched;
};

std::vector<BlankStyleCase> BlankStyleCases(const QColor &aColour)
{
    return { { "menubtnNoOppositeColor", QColor(Qt::white), false },
             { "menubtnOppositeVerticalLines", QColor(Qt::white), true },
             { "menubtnOppositeFullColor", aColour, false } };
}

void ExpectFacingCell(const FacingCellLook &aLook, const QColor &aFill, bool aHatched,
                      const QColor &aHatch, const std::string &aWhat)
{
    EXPECT_EQ(aLook.fill, aFill) << aWhat;
    EXPECT_EQ(aLook.hatched, aHatched) << aWhat;
    if (aHatched)
        EXPECT_EQ(aLook.hatch, aHatch) << aWhat;
}

TEST_F(CodeViewTest, TheCodeViewPaintsFacingRowsByTheirMarksAndTheBlankRowStyle)
{
    const ChangeColors &colors = look.colors;
    const QColor changed = ColorOfStored(colors.ChangedColor);
    const QColor moved = ColorOfStored(colors.MovedColor);
    const QColor added = ColorOfStored(colors.AddedColor);
    const RgbColor ownColour = 0x00EEDDCC;
    auto row = [](const char *aMark, const char *aToShow, RgbColor aColour, bool aBlank) {
        records::TPrgTaskExpressions_Array expression;
        expression.ExprID = 1;
        expression.vMode = QLatin1String(aMark);
        expression.vMode_toShow = QLatin1String(aToShow);
        expression.LineBGColor = aColour;
        expression.BlankLine = aBlank;
        return expression;
    };
    compare_app::compare::ProgramDetailState &d = shownProgram;
    d.Left.Shown = d.Right.Shown = true;
    // Row 0 changed on both sides, row 1 shown as moved, row 2 a colour of its own, row 3 added
    // on the right facing a blank, row 4 blank on both sides, row 5 a blank with nothing facing it.
    d.Left.Expressions
        = { row("C", "", 0, false), row("C", "M", 0, false), row("", "", ownColour, false),
            row("", "", 0, true),   row("", "", 0, true),    row("", "", ownColour, true) };
    d.Right.Expressions = { row("C", "", 0, false), row("C", "", 0, false), row("", "", 0, false),
                            row("A", "", 0, false), row("", "", 0, true) };
    ProgramCodeView view(shownProgram, look);
    view.resize(900, 400);
    view.show();
    view.showDetails();
    QApplication::processEvents();
    const platform::TreeSource *left
        = view.tree(records::sExpressions, side_handles::pane(0))->source();
    const platform::TreeSource *right
        = view.tree(records::sExpressions, side_handles::pane(1))->source();
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);

    for (const BlankStyleCase &style : BlankStyleCases(added)) {
        PressBlankRowStyle(look, QLatin1String(style.button));
        const std::string at = std::string(" under ") + style.button;
        for (const int column : { 0, 1 }) {
            ExpectFacingCell(FacingCellLookOf(left, 0, column), changed, false, {}, "changed" + at);
            ExpectFacingCell(FacingCellLookOf(right, 0, column), changed, false, {},
                             "changed, right" + at);
            ExpectFacingCell(FacingCellLookOf(left, 1, column), moved, false, {},
                             "the mark to show wins" + at);
            ExpectFacingCell(FacingCellLookOf(left, 2, column), ColorOfStored(ownColour), false, {},
                             "a row's own colour" + at);
            ExpectFacingCell(FacingCellLookOf(right, 2, column), QColor(), false, {},
                             "no colour at all" + at);
            ExpectFacingCell(FacingCellLookOf(right, 3, column), added, false, {}, "added" + at);
            ExpectFacingCell(FacingCellLookOf(left, 3, column), style.fill, style.hatched, added,
                             "a blank row takes the facing mark" + at);
        }
        // A blank row facing a blank row, or nothing, has no change colour to show.
        const QColor noColourBlank = style.fill == added ? QColor() : QColor(Qt::white);
        ExpectFacingCell(FacingCellLookOf(left, 4, 1), noColourBlank, false, {},
                         "blank facing blank" + at);
        const QColor ownBlank = style.fill == added ? ColorOfStored(ownColour) : QColor(Qt::white);
        ExpectFacingCell(FacingCellLookOf(left, 5, 1), ownBlank, style.hatched,
                         ColorOfStored(ownColour), "blank facing nothing" + at);
    }
    // Past the end of a list there is nothing to paint.
    EXPECT_FALSE(right->background(5, 1).isValid());
    EXPECT_FALSE(right->blank(5));
}

TEST_F(CodeViewTest, TheArgumentsWindowPaintsFacingRowsByTheirMarksAndTheBlankRowStyle)
{
    using compare_app::compare::ArgumentsKind;
    const QColor added = ColorOfStored(look.colors.AddedColor);
    const QColor deleted = ColorOfStored(look.colors.DeletedColor);
    TCompareParameters_form window(look);
    compare_app::compare::OperationArgumentLists lists;
    lists.kind = ArgumentsKind::CallOp;
    // The same first argument, a second one on the left only, a third one on the right only.
    records::TCodeView_Argument second = ArgumentRow("", 2);
    second.Arg_Expr_ID = 4;
    records::TCodeView_Argument third = ArgumentRow("", 3);
    third.Arg_Expr_ID = 7;
    lists.left = { ArgumentRow("", 1), second };
    lists.right = { ArgumentRow("", 1), third };
    window.openWith(lists);
    // The aligned pair: the first argument on both sides, the right's new one facing a blank,
    // then the left's deleted one facing a blank.
    ASSERT_EQ(window.list(side_handles::pane(0)).size(), 3u);
    ASSERT_EQ(window.list(side_handles::pane(1)).size(), 3u);
    ASSERT_TRUE(window.list(side_handles::pane(0))[1].BlankLine);
    ASSERT_EQ(window.list(side_handles::pane(1))[1].vMode, QStringLiteral("A"));
    ASSERT_EQ(window.list(side_handles::pane(0))[2].vMode, QStringLiteral("D"));
    ASSERT_TRUE(window.list(side_handles::pane(1))[2].BlankLine);
    const platform::TreeSource *sources[2]
        = { window.Parameters1TV()->source(), window.Parameters2TV()->source() };
    struct Case
    {
        int side;
        int row;
        QColor colour; // the change colour the row shows
        bool blank;
    };
    const Case cases[] = {
        { 0, 0, QColor(), false }, { 1, 0, QColor(), false }, { 1, 1, added, false },
        { 0, 1, added, true },     { 0, 2, deleted, false },  { 1, 2, deleted, true },
    };
    for (const BlankStyleCase &style : BlankStyleCases(QColor())) {
        PressBlankRowStyle(look, QLatin1String(style.button));
        for (const Case &c : cases) {
            const std::string what = "side " + std::to_string(c.side) + " row "
                + std::to_string(c.row) + " under " + style.button;
            for (const int column : { 0, 1, 4 }) {
                const FacingCellLook look = FacingCellLookOf(sources[c.side], c.row, column);
                if (!c.blank) {
                    ExpectFacingCell(look, c.colour, false, {}, what);
                    continue;
                }
                // Under "full colour" the blank row is filled like the row it faces.
                const QColor fill = style.fill.isValid() ? style.fill : c.colour;
                ExpectFacingCell(look, fill, style.hatched, c.colour, what);
            }
        }
    }
    window.close();
}

TEST_F(CodeViewTest, ADoubleClickOnAFormOfATaskOpensItsComparison)
{
    compare_app::compare::ProgramDetailState &d = shownProgram;
    d.Left.Shown = d.Right.Shown = true;
    records::TForm_Array form;
    form.Program_ID = 3;
    form.Display_ID = 2;
    form.FormName = QStringLiteral("Customers");
    form.HasChangedDetails = true;
    form.vMode = QStringLiteral("C");
    records::TForm_Array noDisplay = form;
    noDisplay.Display_ID = 0;
    noDisplay.HasChangedDetails = false;
    d.Left.Forms = { form, noDisplay };
    d.Right.Forms = { form, noDisplay };
    ProgramCodeView view(shownProgram, look);
    std::vector<std::pair<int, int>> opened;
    view.setFormOpenHandler([&](compare_app::compare::ProjectSide aSide, int aRow) {
        opened.emplace_back(int(compare_app::compare::sideIndex(aSide)), aRow);
    });
    view.resize(900, 400);
    view.show();
    view.showDetails();
    QApplication::processEvents();
    CodeViewTree *right = view.tree(records::sForms, side_handles::pane(1));
    ASSERT_TRUE(right->isVisible());
    // The changed form carries the changed-details picture in its second column.
    EXPECT_EQ(right->source()->imageIndex(0, 1), ChangedDetailsImage);
    EXPECT_EQ(right->source()->imageIndex(1, 1), -1);
    for (int row : { 0, 1 }) {
        const QPoint at = right->visualRect(right->indexOfRow(row, 3)).center();
        // A person's double click: the first press, then the second.
        QTest::mouseClick(right->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(right->viewport(), Qt::LeftButton, {}, at);
    }
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], std::make_pair(1, 0));
}

// The database's SQL where clause wraps in a taller row; the row facing it takes the same
// height, so the rows below still face each other.
TEST_F(CodeViewTest, AWrappedSqlWhereRowKeepsTheRowsBelowFacingEachOther)
{
    compare_app::compare::ProgramDetailState &d = shownProgram;
    d.Left.Shown = d.Right.Shown = true;
    d.Left.HasRanges = d.Right.HasRanges = true;
    std::vector<records::TCodeView_PrgTaskRange_Array> lines(5);
    for (int i = 0; i < 5; ++i) {
        lines[std::size_t(i)].PropName = QStringLiteral("Line %1").arg(i);
        lines[std::size_t(i)].PropValue = QStringLiteral("0");
    }
    lines[1].MultiLine = true;
    lines[1].PropValue = QStringLiteral("short");
    d.Right.Ranges = lines;
    lines[1].PropValue = QStringLiteral("CUSTOMER_ID = 10 AND ").repeated(30);
    d.Left.Ranges = lines;

    ProgramCodeView view(shownProgram, look);
    view.resize(900, 600);
    view.show();
    view.showDetails();
    QApplication::processEvents();
    CodeViewTree *left = view.tree(records::sRange, side_handles::pane(0));
    CodeViewTree *right = view.tree(records::sRange, side_handles::pane(1));
    ASSERT_TRUE(left->isVisible());
    // Single-line rows keep the plain height; the long clause takes several lines.
    EXPECT_EQ(left->source()->rowHeight(0), 0);
    EXPECT_GT(left->source()->rowHeight(1), 3 * 18);
    EXPECT_EQ(right->source()->rowHeight(1), left->source()->rowHeight(1));
    EXPECT_EQ(left->height(), right->height());
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(view.rowTopInPane(records::sRange, side_handles::pane(0), row),
                  view.rowTopInPane(records::sRange, side_handles::pane(1), row))
            << row;
    // The tree shows every row: its last row ends inside it.
    const QRect last = left->visualRect(left->indexOfRow(4));
    EXPECT_LE(last.bottom(), left->viewport()->height());
}

} // namespace

namespace {

// The pointer moving over a left data-view or logic row unmarks every line of that tree's list;
// the right trees and a move below the last row leave the marks alone.
TEST_F(CodeViewTest, ThePointerOverALeftLogicOrDataViewRowUnmarksItsLines)
{
    compare_app::compare::ProgramDetailState &d = shownProgram;
    d.Left.Shown = d.Right.Shown = true;
    for (int i = 0; i < 8; ++i) {
        d.Left.Logic.push_back(CodeLine(records::otUpdate, "Update"));
        d.Left.DataView.push_back(CodeLine(records::otSelect, "Virtual"));
    }
    d.Right.Logic = d.Left.Logic;
    d.Right.DataView = d.Left.DataView;

    ProgramCodeView view(shownProgram, look);
    view.resize(900, 700);
    view.show();
    view.showDetails();
    QApplication::processEvents();

    const auto mark = [](std::vector<records::TCodeView_Logic> &aLines) {
        aLines[2].Marked = true;
        aLines[2].HotTrackColumn = 3;
        aLines[6].Marked = true;
        aLines[6].HotTrackColumn = 0;
    };
    const auto moveOver = [](CodeViewTree *aTree, QPoint aPoint) {
        QMouseEvent move(QEvent::MouseMove, QPointF(aPoint),
                         aTree->viewport()->mapToGlobal(QPointF(aPoint)), Qt::NoButton,
                         Qt::NoButton, {});
        QApplication::sendEvent(aTree->viewport(), &move);
    };
    struct Case
    {
        records::TSection section;
        int side;
        bool belowTheRows;
        bool unmarked;
    };
    const Case cases[] = {
        { records::sLogic, 0, false, true },  { records::sDataView, 0, false, true },
        { records::sLogic, 1, false, false }, { records::sDataView, 1, false, false },
        { records::sLogic, 0, true, false },
    };
    for (const Case &c : cases) {
        for (int side = 0; side < 2; ++side) {
            mark(d.side(side_handles::pane(side)).Logic);
            mark(d.side(side_handles::pane(side)).DataView);
        }
        CodeViewTree *tree = view.tree(c.section, side_handles::pane(c.side));
        ASSERT_TRUE(tree->isVisible());
        tree->viewport()->setCursor(Qt::PointingHandCursor);
        const QRect row = tree->visualRect(tree->indexOfRow(4, 1));
        ASSERT_TRUE(row.isValid());
        const QPoint at = c.belowTheRows
            ? QPoint(row.center().x(), tree->visualRect(tree->indexOfRow(7, 1)).bottom() + 40)
            : row.center();
        if (c.belowTheRows) {
            // The tree is as high as its rows; it is given room below them.
            tree->resize(tree->width(), tree->height() + 100);
            QApplication::processEvents();
            ASSERT_LT(at.y(), tree->viewport()->height());
            ASSERT_LT(tree->rowAt(at), 0);
        }
        moveOver(tree, at);
        const std::string what = std::to_string(int(c.section)) + " side " + std::to_string(c.side)
            + (c.belowTheRows ? " below" : "");
        const compare_app::compare::ProgramDetailSide &own = d.side(side_handles::pane(c.side));
        const std::vector<records::TCodeView_Logic> &lines
            = c.section == records::sLogic ? own.Logic : own.DataView;
        for (int i : { 2, 6 }) {
            EXPECT_EQ(lines[std::size_t(i)].Marked, !c.unmarked) << what << " line " << i;
            EXPECT_EQ(lines[std::size_t(i)].HotTrackColumn, c.unmarked ? -1 : (i == 2 ? 3 : 0))
                << what << " line " << i;
        }
        EXPECT_EQ(tree->viewport()->cursor().shape(),
                  c.unmarked ? Qt::ArrowCursor : Qt::PointingHandCursor)
            << what;
        // The other tree of the side keeps its marks.
        const std::vector<records::TCodeView_Logic> &others
            = c.section == records::sLogic ? own.DataView : own.Logic;
        EXPECT_TRUE(others[2].Marked) << what;
    }
}

} // namespace
