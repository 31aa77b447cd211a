// The programs page driven as a person drives it over two compared versions of a corpus
// program: both
// programs trees with their tasks and change colours, a changed task clicked and its code shown
// side by side with the changed lines at the same height on both sides, and the arguments of a
// call compared in their window, each expression passed named by its number and text. Grabs of
// the page are saved beside the test (programs_page.png, programs_code_view.png,
// programs_arguments.png, programs_argument_texts.png) for a person to look at.

#include "compare_app/side_handles.h"
#include "compare_window_fixture.h"

#include "compare_app/app/file_comparison.h"
#include "compare_app/compare/program_comparison.h"
#include "compare_app/compare/program_details.h"
#include "compare_app/model/project_store.h"
#include "compare_app/ui/main_window.h"
#include "compare_app/ui/memo_window.h"
#include "compare_app/views/ui/arguments_window.h"
#include "compare_app/views/ui/code_view.h"
#include "compare_app/views/ui/compared_tree.h"
#include "compare_app/views/ui/repository_tree_pair.h"
#include "compare_app/views/ui/tree_look.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

#include <pugixml.hpp>

#include "side_loading.h"

#include <algorithm>
#include <iterator>
#include <map>

#include <gtest/gtest.h>

#include <array>

namespace {

using compare_app::ui::TForm1;
using namespace compare_app::compare;
using compare_app::views::ui::CodeViewTree;
using compare_app::views::ui::ComparedTree;
using compare_app::views::ui::ComparedTreePair;

class ProgramsPageTest : public CompareWindowTest
{
protected:
    // Compares two versions of a corpus program with nested tasks as a command-line run does
    // (the base of a case against its first branch; copies with the version lowered, which the
    // program reads) and opens the window on its page; false without the corpus.
    bool loadProgramCase(TForm1 &aWindow, const char *aCase = kNestedProgramCase)
    {
        return loadProgramFiles(aWindow,
                                QStringLiteral(VELTRANE_CORPUS_DIR "/cases/") + QLatin1String(aCase)
                                    + QStringLiteral("/base.xml"),
                                QStringLiteral(VELTRANE_CORPUS_DIR "/cases/") + QLatin1String(aCase)
                                    + QStringLiteral("/ours.xml"));
    }

    bool loadProgramFiles(TForm1 &aWindow, const QString &base, const QString &ours)
    {
        if (!QFile::exists(base) || !QFile::exists(ours))
            return false;
        QDir().mkpath(dir.filePath(QStringLiteral("l")));
        QDir().mkpath(dir.filePath(QStringLiteral("r")));
        const QString left
            = side_loading::CopyWithSupportedVersion(base, dir.filePath(QStringLiteral("l")));
        const QString right
            = side_loading::CopyWithSupportedVersion(ours, dir.filePath(QStringLiteral("r")));
        return compareFilesInWindow(aWindow, left, right);
    }

    static constexpr const char *kNestedProgramCase
        = "g64z5qthvz-beep_MagicXPA-tips-Feature-vs-main-Prg_3";

    static ComparedTreePair *programsPair(TForm1 &aWindow)
    {
        return aWindow.repositoryTrees().pair(records::rpPrograms);
    }

    // Clicks a row of a tree inside its viewport, after opening the rows above it and scrolling
    // it into view.
    static void clickRow(platform::VirtualTree *aTree, int aRow, int aColumn = 0)
    {
        for (int row = aTree->parentRow(aRow); row >= 0; row = aTree->parentRow(row))
            aTree->setExpanded(aTree->indexOfRow(row), true);
        aTree->scrollTo(aTree->indexOfRow(aRow, aColumn));
        QApplication::processEvents();
        const QRect rect = aTree->visualRect(aTree->indexOfRow(aRow, aColumn));
        ASSERT_TRUE(rect.isValid()) << "row " << aRow;
        QTest::mouseClick(aTree->viewport(), Qt::LeftButton, {}, rect.center());
    }

    // Shows a task of the compared program as a click on its row in the left tree does: the
    // first task row (not the program's) whose ISN is aTaskISN. False when there is none.
    static bool showTask(TForm1 &aWindow, int aTaskISN)
    {
        const auto &rows = aWindow.comparedProjects().programs.LeftProgramRows;
        for (int row = 0; row < int(rows.size()); ++row) {
            if (rows[std::size_t(row)].Level > 0 && rows[std::size_t(row)].FlowISN == aTaskISN) {
                clickRow(programsPair(aWindow)->left(), row);
                QApplication::processEvents();
                return true;
            }
        }
        return false;
    }

    // Clicks a row of a code-view tree, which sits in its side's scroll box.
    static void clickCodeRow(compare_app::views::ui::ProgramCodeView *aView, CodeViewTree *aTree,
                             int aRow)
    {
        const int top = aView->rowTopInPane(aTree->section(), aTree->side(), aRow);
        ASSERT_GE(top, 0);
        aView->scrollBox(aTree->side())->ensureVisible(10, top + 9, 10, 40);
        QApplication::processEvents();
        const QRect rect = aTree->visualRect(aTree->indexOfRow(aRow, 1));
        QTest::mouseClick(aTree->viewport(), Qt::LeftButton, {}, rect.center());
        QApplication::processEvents();
    }

    // The first program or task row changed in its own sections (not only as the head of
    // changed tasks), present on both sides.
    void checkArgumentsWindow(TForm1 &window, int programRow, int found);

    static int firstChangedTaskRow(const TForm1 &window)
    {
        const ProgramComparisonState &p = window.comparedProjects().programs;
        for (std::size_t i = 0; i < p.LeftProgramRows.size(); ++i) {
            const records::TProgram_Array &l = p.LeftProgramRows[i];
            const records::TProgram_Array &r = p.RightProgramRows[i];
            if (l.vMode == QLatin1String("C") && !l.HeaderMarkedForChangedSubs && !l.BlankLine
                && !r.BlankLine)
                return int(i);
        }
        return -1;
    }
};

TEST_F(ProgramsPageTest, BothProgramTreesShowTheirTasksColouredByChange)
{
    TForm1 window;
    if (!loadProgramCase(window))
        GTEST_SKIP() << "the corpus is not here";
    ASSERT_EQ(window.activePage(), window.ProgramsTab);
    ComparedTreePair *pair = programsPair(window);
    ASSERT_NE(pair, nullptr);
    const ProgramComparisonState &programs = window.comparedProjects().programs;
    ASSERT_FALSE(programs.LeftProgramRows.empty());
    EXPECT_EQ(pair->left()->lineCount(), int(programs.LeftProgramRows.size()));
    EXPECT_EQ(pair->right()->lineCount(), int(programs.RightProgramRows.size()));

    const QColor changed
        = compare_app::views::ui::ColorOfStored(window.treeLook().colors.ChangedColor);
    int tasks = 0;
    int changedRows = 0;
    int pictured = 0;
    for (int row = 0; row < int(programs.LeftProgramRows.size()); ++row) {
        const records::TProgram_Array &l = programs.LeftProgramRows[std::size_t(row)];
        tasks += l.Level > 0 ? 1 : 0;
        EXPECT_EQ(pair->left()->source()->text(row, 0), l.BlankLine ? QString() : l.Display_Text);
        const QColor background = pair->left()->source()->background(row, 0);
        if (!l.BlankLine && l.vMode == QLatin1String("C")) {
            EXPECT_EQ(background, changed) << row;
            ++changedRows;
        } else if (!l.BlankLine && l.vMode.isEmpty() && l.LineBgColor == 0) {
            EXPECT_FALSE(background.isValid()) << row;
        }
        // The picture of a row says its task type; a command-line comparison counts as a
        // project-file import, whose online, batch and rich-client pictures are their own.
        const std::map<QString, int> pictures { { QStringLiteral("O"), 3 },
                                                { QStringLiteral("B"), 4 },
                                                { QStringLiteral("R"), 5 },
                                                { QStringLiteral("C"), 6 },
                                                { QStringLiteral("W"), 7 } };
        const auto picture = pictures.find(l.TaskType);
        EXPECT_EQ(pair->left()->source()->imageIndex(row, 0),
                  l.BlankLine || picture == pictures.end() ? -1 : picture->second)
            << row << " " << l.TaskType.toStdString();
        pictured += pair->left()->source()->imageIndex(row, 0) >= 0 ? 1 : 0;
        // A task sits under its program in both trees.
        if (l.Level > 0 && !l.BlankLine)
            EXPECT_GE(pair->left()->parentRow(row), 0) << row;
    }
    EXPECT_GT(tasks, 0);
    EXPECT_GT(changedRows, 0);
    EXPECT_GT(pictured, 0);

    // The first change is open on both sides; a row that no change is under stays folded.
    const int first = FirstChangedRowIndex(programs.LeftProgramRows);
    ASSERT_GE(first, 0);
    for (ComparedTree *tree : { pair->left(), pair->right() }) {
        for (int row = tree->parentRow(first); row >= 0; row = tree->parentRow(row))
            EXPECT_TRUE(tree->isExpanded(tree->indexOfRow(row))) << row;
    }
    saveGrab(window.ProgramsTab, "programs_page.png");
}

TEST_F(ProgramsPageTest, AChangedTaskShowsItsChangedLinesAtTheSameRowOnBothSides)
{
    TForm1 window;
    if (!loadProgramCase(window))
        GTEST_SKIP() << "the corpus is not here";
    const int row = firstChangedTaskRow(window);
    ASSERT_GE(row, 0) << "the pair has no task changed on both sides";
    ComparedTreePair *pair = programsPair(window);
    clickRow(pair->left(), row);
    QApplication::processEvents();

    const ProgramDetailState &details = window.programDetails();
    ASSERT_TRUE(details.Left.Shown);
    ASSERT_TRUE(details.Right.Shown);
    EXPECT_EQ(details.Left.Task,
              window.comparedProjects().programs.LeftProgramRows[std::size_t(row)].Task_ID);
    // The facing row of the right tree was chosen with it.
    EXPECT_EQ(pair->right()->selectedRow(), row);

    compare_app::views::ui::ProgramCodeView *view = window.ProgramCodeView;
    ASSERT_NE(view, nullptr);
    const int total
        = std::max(CountProgramDetailChanges(details, side_handles::pane(0), records::sAll),
                   CountProgramDetailChanges(details, side_handles::pane(1), records::sAll));
    EXPECT_GT(total, 0);
    EXPECT_EQ(view->totalLabel()->text(), QStringLiteral("Total changes: %1").arg(total));

    // Every section with changed rows: its rows face each other, the changed ones painted in
    // their mark's colour, and its captions count them.
    const compare_app::views::ui::ChangeColors &colors = window.treeLook().colors;
    int sectionsChecked = 0;
    for (const records::TSection section :
         { records::sDataView, records::sLogic, records::sExpressions, records::sEvents,
           records::sDBTables, records::sTaskProps, records::sForms }) {
        CodeViewTree *left = view->tree(section, side_handles::pane(0));
        CodeViewTree *right = view->tree(section, side_handles::pane(1));
        ASSERT_NE(left, nullptr);
        const int leftCount = CountProgramDetailChanges(details, side_handles::pane(0), section);
        const int rightCount = CountProgramDetailChanges(details, side_handles::pane(1), section);
        if (leftCount == 0 && rightCount == 0)
            continue;
        ++sectionsChecked;
        ASSERT_TRUE(left->isVisible()) << section;
        ASSERT_TRUE(right->isVisible()) << section;
        EXPECT_TRUE(view->caption(section, side_handles::pane(0))
                        ->text()
                        .endsWith(QStringLiteral("(%1)").arg(leftCount)))
            << view->caption(section, side_handles::pane(0))->text().toStdString();
        EXPECT_EQ(left->lineCount(), right->lineCount()) << section;
        int paintedChanges = 0;
        for (int line = 0; line < left->lineCount(); ++line) {
            EXPECT_EQ(view->rowTopInPane(section, side_handles::pane(0), line),
                      view->rowTopInPane(section, side_handles::pane(1), line))
                << "section " << section << " line " << line;
            // A changed line is painted in the colour of its mark, on both sides.
            for (CodeViewTree *side : { left, right }) {
                const QColor background = side->source()->background(line, 1);
                if (background == compare_app::views::ui::ColorOfStored(colors.ChangedColor)
                    || background == compare_app::views::ui::ColorOfStored(colors.AddedColor)
                    || background == compare_app::views::ui::ColorOfStored(colors.DeletedColor))
                    ++paintedChanges;
            }
        }
        // The painted lines are the counted ones (the sort type alone paints no line).
        EXPECT_EQ(paintedChanges, leftCount + rightCount) << section;
    }
    EXPECT_GT(sectionsChecked, 0);

    // A line of the data view or the logic on both sides, clicked on the left: the facing right
    // line is chosen, and the comparison-lines panel shows both lines' items, in red where the
    // line changed. A changed line of a kind that shows items is taken where the task has one;
    // this task changes only a remark, empty on the left, so else a line of such a kind that
    // faces its like is taken, unchanged, with nothing red.
    records::TSection lineSection = records::sNA;
    int lineRow = -1;
    bool lineChanged = false;
    for (const bool changedOnly : { true, false }) {
        for (const records::TSection section : { records::sLogic, records::sDataView }) {
            const auto &lines
                = section == records::sLogic ? details.Left.Logic : details.Left.DataView;
            const auto &facing
                = section == records::sLogic ? details.Right.Logic : details.Right.DataView;
            for (int line = 0; line < int(lines.size()) && lineRow < 0; ++line) {
                const records::TCodeView_Logic &l = lines[std::size_t(line)];
                const records::TCodeView_Logic &r = facing[std::size_t(line)];
                const bool showsItems = l.OpType == records::otUpdate
                    || l.OpType == records::otCallTask || l.OpType == records::otEvaluate
                    || l.OpType == records::otBlock || l.OpType == records::otLink;
                if (showsItems && !l.BlankLine && !r.BlankLine && r.OpType == l.OpType
                    && (!changedOnly || l.vMode == QLatin1String("C"))) {
                    lineSection = section;
                    lineRow = line;
                    lineChanged = l.vMode == QLatin1String("C");
                }
            }
        }
        if (lineRow >= 0)
            break;
    }
    ASSERT_GE(lineRow, 0) << "no line of the data view or the logic faces its like";
    clickCodeRow(view, view->tree(lineSection, side_handles::pane(0)), lineRow);
    EXPECT_EQ(view->tree(lineSection, side_handles::pane(1))->selectedRow(), lineRow);
    EXPECT_TRUE(view->linesPanel()->isVisible());
    EXPECT_FALSE(view->lineEdit(side_handles::pane(0))->toPlainText().trimmed().isEmpty());
    EXPECT_FALSE(view->lineEdit(side_handles::pane(1))->toPlainText().trimmed().isEmpty());
    // The pane shows the line's items, not its cells.
    const ComparisonLinePair expected = GetIndexesForComparisonLines(
        window.programDetails(),
        lineSection == records::sLogic ? QStringLiteral("L") : QStringLiteral("D"), lineRow,
        foundation::CompareOptions {}, window.state().DetailPanesReady, side_handles::sides());
    EXPECT_NE(view->lineEdit(side_handles::pane(0))->toPlainText().simplified(),
              expected.left.text.simplified());
    // Something of a changed line is written in red on the right, nothing of an unchanged one.
    bool red = false;
    for (QTextBlock block = view->lineEdit(side_handles::pane(1))->document()->begin();
         block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            red = red || fragment.fragment().charFormat().foreground().color() == QColor(Qt::red);
    }
    EXPECT_EQ(red, lineChanged);
    // The two panes are scrolled alike.
    EXPECT_EQ(view->scrollBox(side_handles::pane(0))->verticalScrollBar()->value(),
              view->scrollBox(side_handles::pane(1))->verticalScrollBar()->value());
    saveGrab(window.ProgramsTab, "programs_code_view.png");
}

TEST_F(ProgramsPageTest, NextChangeWalksTheChangedLinesOfTheShownTask)
{
    TForm1 window;
    if (!loadProgramCase(window))
        GTEST_SKIP() << "the corpus is not here";
    const int row = firstChangedTaskRow(window);
    ASSERT_GE(row, 0) << "the pair has no task changed on both sides";
    clickRow(programsPair(window)->left(), row);
    QApplication::processEvents();
    compare_app::views::ui::ProgramCodeView *view = window.ProgramCodeView;
    ASSERT_NE(view, nullptr);

    // The changed lines of the left side as the view paints them, section after section in the
    // order the panes stand.
    const compare_app::views::ui::ChangeColors &colors = window.treeLook().colors;
    const QColor changeColours[] = { compare_app::views::ui::ColorOfStored(colors.ChangedColor),
                                     compare_app::views::ui::ColorOfStored(colors.AddedColor),
                                     compare_app::views::ui::ColorOfStored(colors.DeletedColor) };
    std::vector<std::pair<CodeViewTree *, int>> expected;
    for (const records::TSection section :
         { records::sTasks, records::sDataView, records::sLogic, records::sTaskProps,
           records::sSort, records::sExpressions, records::sIODevices, records::sDBTables,
           records::sEvents, records::sForms, records::sSQL, records::sRangeVars,
           records::sRange }) {
        CodeViewTree *tree = view->tree(section, side_handles::pane(0));
        if (!tree || !tree->source())
            continue;
        for (int line = 0; line < tree->source()->rowCount(); ++line) {
            const QColor background = tree->source()->background(line, 1);
            if (tree->source()->blank(line)
                || std::find(std::begin(changeColours), std::end(changeColours), background)
                    != std::end(changeColours))
                expected.emplace_back(tree, line);
        }
    }
    ASSERT_FALSE(expected.empty());
    ASSERT_TRUE(window.menuNextChangeBtn->isEnabled());

    // Each press lands on one changed line, in the order of the panes; none is visited twice.
    std::vector<std::pair<CodeViewTree *, int>> visited;
    for (size_t i = 0; i < expected.size() + 2 && window.menuNextChangeBtn->isEnabled(); ++i) {
        QTest::mouseClick(window.menuNextChangeBtn, Qt::LeftButton);
        for (const auto &[tree, line] : expected) {
            if (tree->selectedRow() == line) {
                visited.emplace_back(tree, line);
                break;
            }
        }
    }
    std::sort(expected.begin(), expected.end());
    auto walked = visited;
    std::sort(walked.begin(), walked.end());
    EXPECT_EQ(walked, expected);
    EXPECT_EQ(std::adjacent_find(walked.begin(), walked.end()), walked.end());
    EXPECT_FALSE(window.menuNextChangeBtn->isEnabled());

    // A press on a row sets the steps from that row, on either side: from the first changed line
    // there is nothing before, from the last nothing after.
    const auto pressRow = [](CodeViewTree *aTree, int aRow) {
        const QModelIndex index = aTree->indexOfRow(aRow, 1);
        ASSERT_TRUE(index.isValid()) << aRow;
        QTest::mouseClick(aTree->viewport(), Qt::LeftButton, {}, aTree->visualRect(index).center());
        QApplication::processEvents();
    };
    const auto &[firstTree, firstLine] = visited.front();
    pressRow(firstTree, firstLine);
    EXPECT_FALSE(window.menuPrevChangeBtn->isEnabled());
    EXPECT_EQ(window.menuNextChangeBtn->isEnabled(), expected.size() >= 2);
    const auto &[lastTree, lastLine] = visited.back();
    ASSERT_NE(lastTree->partner(), nullptr);
    pressRow(lastTree->partner(), lastLine);
    EXPECT_FALSE(window.menuNextChangeBtn->isEnabled());
    EXPECT_EQ(window.menuPrevChangeBtn->isEnabled(), expected.size() >= 2);
    // The next step goes on from the pressed row, not from where the last step ended.
    if (expected.size() >= 2) {
        pressRow(firstTree, firstLine);
        QTest::mouseClick(window.menuNextChangeBtn, Qt::LeftButton);
        EXPECT_EQ(visited[1].first->selectedRow(), visited[1].second);
    }
}

TEST_F(ProgramsPageTest, TheArgumentsOfACallAreComparedInTheirWindow)
{
    // The first logic line that passes arguments on both sides in a corpus program whose calls
    // pass arguments (most corpus programs call without).
    const QString pair = QStringLiteral(VELTRANE_CORPUS_DIR
                                        "/compare/TilakHMSI_MGALC-6d9541c2-vs-d204935f-Prg_357/");
    const char *const cases[] = { "Prg_357.xml" };
    for (const char *name : cases) {
        TForm1 window;
        if (!loadProgramFiles(window, pair + QStringLiteral("left/Source/") + QLatin1String(name),
                              pair + QStringLiteral("right/Source/") + QLatin1String(name)))
            continue;
        const ProgramComparisonState &programs = window.comparedProjects().programs;
        int found = -1;
        int programRow = -1;
        for (int row = 0; row < int(programs.LeftProgramRows.size()) && found < 0; ++row) {
            const records::TProgram_Array &l = programs.LeftProgramRows[std::size_t(row)];
            if (l.BlankLine || programs.RightProgramRows[std::size_t(row)].BlankLine)
                continue;
            window.ShowSelectedProgramDetails(0, row);
            const ProgramDetailState &details = window.programDetails();
            for (int line = 0; line < int(details.Left.Logic.size()); ++line) {
                const records::TOperationType kind = details.Left.Logic[std::size_t(line)].OpType;
                if (kind != records::otCallTask && kind != records::otRaiseEvent
                    && kind != records::otInvoke)
                    continue;
                const OperationArgumentLists lists
                    = FillOperationArgumentLists(details, line, side_handles::sides());
                if (!lists.left.empty() && !lists.right.empty()) {
                    found = line;
                    programRow = row;
                    break;
                }
            }
        }
        if (found < 0) {
            window.close();
            resetCompareProgram();
            continue;
        }
        SCOPED_TRACE(name);
        checkArgumentsWindow(window, programRow, found);
        return;
    }
    GTEST_SKIP() << "no corpus program passes arguments on both sides";
}

void ProgramsPageTest::checkArgumentsWindow(TForm1 &window, int programRow, int found)
{
    clickRow(programsPair(window)->left(), programRow);
    QApplication::processEvents();
    compare_app::views::ui::ProgramCodeView *view = window.ProgramCodeView;
    CodeViewTree *logic = view->tree(records::sLogic, side_handles::pane(0));
    clickCodeRow(view, logic, found);
    ASSERT_TRUE(view->argumentsButton()->isEnabled());

    const OperationArgumentLists expected
        = FillOperationArgumentLists(window.programDetails(), found, side_handles::sides());
    const bool differ = ArgumentListsDiffer(expected, foundation::CompareOptions {});
    EXPECT_EQ(view->argumentsButton()->property("argumentsDiffer").toBool(), differ);
    QTest::mouseClick(view->argumentsButton(), Qt::LeftButton);
    QApplication::processEvents();

    compare_app::views::ui::TCompareParameters_form *arguments = view->argumentsWindow();
    ASSERT_TRUE(arguments->isVisible());
    EXPECT_FALSE(arguments->isModal());
    EXPECT_EQ(arguments->windowTitle(), QStringLiteral("Arguments"));
    // Both lists aligned row for row: what one side lacks faces a blank row.
    const auto &left = arguments->list(side_handles::pane(0));
    const auto &right = arguments->list(side_handles::pane(1));
    EXPECT_EQ(left.size(), right.size());
    EXPECT_EQ(arguments->Parameters1TV()->lineCount(), int(left.size()));
    EXPECT_EQ(arguments->Parameters2TV()->lineCount(), int(right.size()));
    bool anyMark = false;
    for (std::size_t i = 0; i < left.size(); ++i) {
        anyMark = anyMark || !left[i].vMode.isEmpty() || !right[i].vMode.isEmpty();
        if (!left[i].BlankLine)
            EXPECT_EQ(arguments->Parameters1TV()->source()->text(int(i), 0),
                      QString::number(left[i].Arg_ID));
    }
    EXPECT_EQ(anyMark, differ);
    // A row chosen on the left chooses the facing one on the right.
    clickRow(arguments->Parameters1TV(), 0, 1);
    EXPECT_EQ(arguments->Parameters2TV()->selectedRow(), 0);
    saveGrab(arguments, "programs_arguments.png");
    arguments->close();
}

// The task element of a program file whose header carries aISN, or the program's own element
// for aISN 0.
pugi::xml_node taskElementOf(const pugi::xml_document &aDocument, int aISN)
{
    if (aISN == 0)
        return aDocument.select_node("//Programs/Task").node();
    for (const pugi::xpath_node &found : aDocument.select_nodes("//Task")) {
        if (found.node().child("Header").attribute("ISN_2").as_int() == aISN)
            return found.node();
    }
    return {};
}

// A call that passes expressions: the window names each by its number in the calling task and
// describes it by its text, as the task's expressions in the file hold it.
TEST_F(ProgramsPageTest, ArgumentsThatPassExpressionsShowTheirNumbersAndTexts)
{
    const QString pair = QStringLiteral(VELTRANE_CORPUS_DIR
                                        "/compare/TilakHMSI_MGALC-6d9541c2-vs-d204935f-Prg_357/");
    const QString leftFile = pair + QStringLiteral("left/Source/Prg_357.xml");
    TForm1 window;
    if (!loadProgramFiles(window, leftFile, pair + QStringLiteral("right/Source/Prg_357.xml")))
        GTEST_SKIP() << "the corpus is not here";
    const ProgramComparisonState &programs = window.comparedProjects().programs;
    int programRow = -1;
    int line = -1;
    for (int row = 0; row < int(programs.LeftProgramRows.size()) && line < 0; ++row) {
        if (programs.LeftProgramRows[std::size_t(row)].BlankLine
            || programs.RightProgramRows[std::size_t(row)].BlankLine)
            continue;
        window.ShowSelectedProgramDetails(0, row);
        for (int l = 0; l < int(window.programDetails().Left.Logic.size()) && line < 0; ++l) {
            const OperationArgumentLists lists
                = FillOperationArgumentLists(window.programDetails(), l, side_handles::sides());
            for (const records::TCodeView_Argument &argument : lists.left) {
                if (argument.Arg_Expr_ID > 0) {
                    programRow = row;
                    line = l;
                }
            }
        }
    }
    ASSERT_GE(line, 0) << "no call of the program passes an expression";

    clickRow(programsPair(window)->left(), programRow);
    QApplication::processEvents();
    compare_app::views::ui::ProgramCodeView *view = window.ProgramCodeView;
    clickCodeRow(view, view->tree(records::sLogic, side_handles::pane(0)), line);
    ASSERT_TRUE(view->argumentsButton()->isEnabled());
    QTest::mouseClick(view->argumentsButton(), Qt::LeftButton);
    QApplication::processEvents();
    compare_app::views::ui::TCompareParameters_form *arguments = view->argumentsWindow();
    ASSERT_TRUE(arguments->isVisible());

    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(leftFile.toUtf8().constData()));
    const pugi::xml_node task
        = taskElementOf(document,
                        programs.LeftProgramRows[std::size_t(programRow)].Level == 0
                            ? 0
                            : programs.LeftProgramRows[std::size_t(programRow)].FlowISN);
    ASSERT_TRUE(task);
    std::map<int, QString> expressions;
    for (const pugi::xml_node &expression : task.child("Expressions").children("Expression"))
        expressions[expression.attribute("id").as_int()]
            = QString::fromUtf8(expression.child("ExpSyntax").attribute("val").value());

    int described = 0;
    const platform::TreeSource *cells = arguments->Parameters1TV()->source();
    for (int row = 0; row < cells->rowCount(); ++row) {
        const records::TCodeView_Argument &argument
            = arguments->list(side_handles::pane(0))[std::size_t(row)];
        if (argument.BlankLine || argument.Arg_Expr_ID <= 0)
            continue;
        SCOPED_TRACE(row);
        const int number = cells->text(row, 2).toInt();
        ASSERT_EQ(expressions.count(number), 1u) << cells->text(row, 2).toStdString();
        const QString description = cells->text(row, 3);
        EXPECT_FALSE(description.isEmpty());
        // A text that references nothing is shown as the file holds it; references to
        // variables and other objects are shown by their names, never as the raw reference.
        if (!expressions[number].contains(QLatin1Char('{')))
            EXPECT_EQ(description, expressions[number]);
        else
            EXPECT_FALSE(description.contains(QStringLiteral("{0,"))) << description.toStdString();
        ++described;
    }
    EXPECT_GT(described, 0);
    saveGrab(arguments, "programs_argument_texts.png");
    arguments->close();
}

// A subtask whose "Confirm cancel" alone was changed in a copy of a real program: its Properties
// section shows that property under its group and nothing else, on both sides, and an unchanged
// task shows no properties at all, as their counts say.
TEST_F(ProgramsPageTest, ThePropertiesSectionListsOnlyTheChangedPropertiesThatApply)
{
    const QString base = QStringLiteral(VELTRANE_CORPUS_DIR "/cases/")
        + QLatin1String(kNestedProgramCase) + QStringLiteral("/base.xml");
    if (!QFile::exists(base))
        GTEST_SKIP() << "the corpus is not here";
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(base.toUtf8().constData()));
    int editedISN = 0;
    for (const pugi::xpath_node &found : document.select_nodes("//Programs/Task//Task")) {
        pugi::xml_attribute value = found.node()
                                        .child("Information")
                                        .child("TaskProperties")
                                        .child("ConfirmCancel")
                                        .attribute("val");
        if (value && std::string(value.value()) == "N") {
            value.set_value("Y");
            editedISN = found.node().child("Header").attribute("ISN_2").as_int();
            break;
        }
    }
    ASSERT_GT(editedISN, 0) << "no subtask says No to Confirm cancel";
    const QString edited = dir.filePath(QStringLiteral("edited.xml"));
    ASSERT_TRUE(document.save_file(edited.toUtf8().constData(), "  "));

    TForm1 window;
    ASSERT_TRUE(loadProgramFiles(window, base, edited));
    const ProgramComparisonState &programs = window.comparedProjects().programs;
    int editedRow = -1;
    int unchangedRow = -1;
    for (int row = 0; row < int(programs.LeftProgramRows.size()); ++row) {
        const records::TProgram_Array &l = programs.LeftProgramRows[std::size_t(row)];
        if (l.Level > 0 && l.FlowISN == editedISN)
            editedRow = row;
        else if (l.Level > 0 && l.vMode.isEmpty() && unchangedRow < 0)
            unchangedRow = row;
    }
    ASSERT_GE(editedRow, 0);
    ASSERT_GE(unchangedRow, 0);
    EXPECT_EQ(programs.LeftProgramRows[std::size_t(editedRow)].vMode, QStringLiteral("C"));

    compare_app::views::ui::ProgramCodeView *view = window.ProgramCodeView;
    clickRow(programsPair(window)->left(), editedRow);
    QApplication::processEvents();
    const ProgramDetailState &details = window.programDetails();
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        const std::vector<records::TCompareProperty> &rows
            = details.side(side_handles::pane(side)).TaskProperties;
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].Level, 0);
        EXPECT_EQ(rows[0].PropName, QStringLiteral("Behavior"));
        EXPECT_EQ(rows[1].PropName, QStringLiteral("Confirm cancel"));
        EXPECT_EQ(rows[1].vMode, QStringLiteral("C"));
        EXPECT_EQ(view->tree(records::sTaskProps, side_handles::pane(side))->lineCount(), 2);
        EXPECT_TRUE(view->tree(records::sTaskProps, side_handles::pane(side))->isVisible());
    }
    EXPECT_EQ(view->overviewLabel(records::sTaskProps)->text(), QStringLiteral("Properties: 1"));
    saveGrab(window.ProgramsTab, "programs_changed_property.png");

    clickRow(programsPair(window)->left(), unchangedRow);
    QApplication::processEvents();
    EXPECT_EQ(view->overviewLabel(records::sTaskProps)->text(), QStringLiteral("Properties: 0"));
    for (int side = 0; side < 2; ++side) {
        EXPECT_TRUE(details.side(side_handles::pane(side)).TaskProperties.empty()) << side;
        EXPECT_FALSE(view->tree(records::sTaskProps, side_handles::pane(side))->isVisible())
            << side;
    }
}
} // namespace

namespace {

// A subtask whose sort type alone was changed in a copy of a real program: both sort-type labels
// name their side's type in red; a task whose sort types are equal shows them in the usual
// colour.
TEST_F(ProgramsPageTest, TheSortTypeLabelsAreRedWhereTheSortTypesDiffer)
{
    const QString base = QStringLiteral(VELTRANE_CORPUS_DIR "/cases/")
        + QLatin1String(kNestedProgramCase) + QStringLiteral("/base.xml");
    if (!QFile::exists(base))
        GTEST_SKIP() << "the corpus is not here";
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(base.toUtf8().constData()));
    int editedISN = 0;
    for (const pugi::xpath_node &found : document.select_nodes("//Programs/Task//Task")) {
        pugi::xml_attribute value
            = found.node().child("Information").child("Sort").child("CLS").attribute("val");
        if (value && std::string(value.value()) == "A") {
            value.set_value("U");
            editedISN = found.node().child("Header").attribute("ISN_2").as_int();
            break;
        }
    }
    ASSERT_GT(editedISN, 0) << "no subtask sorts according to its index";
    const QString edited = dir.filePath(QStringLiteral("sorted.xml"));
    ASSERT_TRUE(document.save_file(edited.toUtf8().constData(), "  "));

    TForm1 window;
    ASSERT_TRUE(loadProgramFiles(window, base, edited));
    const ProgramComparisonState &programs = window.comparedProjects().programs;
    int editedRow = -1;
    int unchangedRow = -1;
    for (int row = 0; row < int(programs.LeftProgramRows.size()); ++row) {
        const records::TProgram_Array &l = programs.LeftProgramRows[std::size_t(row)];
        if (l.Level > 0 && l.FlowISN == editedISN)
            editedRow = row;
        else if (l.Level > 0 && l.vMode.isEmpty() && unchangedRow < 0)
            unchangedRow = row;
    }
    ASSERT_GE(editedRow, 0);
    ASSERT_GE(unchangedRow, 0);

    compare_app::views::ui::ProgramCodeView *view = window.ProgramCodeView;
    const auto red = [](const QLabel *aLabel) {
        return aLabel->styleSheet().contains(QStringLiteral("#ff0000"));
    };
    clickRow(programsPair(window)->left(), editedRow);
    QApplication::processEvents();
    const QString texts[]
        = { QStringLiteral("Sort Type: According To Index"), QStringLiteral("Sort Type: Unique") };
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        const QLabel *label = view->sortTypeLabel(side_handles::pane(side));
        EXPECT_TRUE(label->isVisible());
        EXPECT_EQ(label->text(), texts[side]);
        EXPECT_TRUE(red(label)) << label->styleSheet().toStdString();
    }
    saveGrab(window.ProgramsTab, "programs_changed_sort_type.png");

    clickRow(programsPair(window)->left(), unchangedRow);
    QApplication::processEvents();
    for (int side = 0; side < 2; ++side)
        EXPECT_FALSE(red(view->sortTypeLabel(side_handles::pane(side)))) << side;
}

// The sort section names each segment's variable and its direction in words: a real program's
// first sort segment is pointed at the task's own virtual (named in the program itself) on both
// sides, and sorts descending on the right.
TEST_F(ProgramsPageTest, TheSortSectionNamesTheVariableAndTheDirection)
{
    const QString original
        = QStringLiteral(VELTRANE_CORPUS_DIR "/projects/g64z5qthvz-beep_MagicXPA-08b38618/Source/"
                                             "Prg_110.xml");
    if (!QFile::exists(original))
        GTEST_SKIP() << "the corpus is not here";
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(original.toUtf8().constData()));
    const pugi::xpath_node segment = document.select_node("//Task[Header/@ISN_2='5']"
                                                          "/Information/Sort/Segment");
    ASSERT_TRUE(segment) << "the task that sorts is gone";
    const pugi::xml_node task = segment.node().parent().parent().parent();
    const pugi::xml_node virtualColumn
        = task.child("Resource").child("Columns").find_child_by_attribute("Column", "id", "1");
    ASSERT_TRUE(virtualColumn);
    const QString virtualName = QString::fromUtf8(virtualColumn.attribute("name").value());
    ASSERT_FALSE(virtualName.isEmpty());
    segment.node().child("Field").attribute("val").set_value("1");
    const QString base = dir.filePath(QStringLiteral("sorted_base.xml"));
    ASSERT_TRUE(document.save_file(base.toUtf8().constData(), "  "));
    segment.node().child("Direction").attribute("val").set_value("D");
    const QString edited = dir.filePath(QStringLiteral("sorted_down.xml"));
    ASSERT_TRUE(document.save_file(edited.toUtf8().constData(), "  "));

    TForm1 window;
    ASSERT_TRUE(loadProgramFiles(window, base, edited));
    ASSERT_TRUE(showTask(window, 5));

    compare_app::views::ui::ProgramCodeView *view = window.ProgramCodeView;
    const QString directions[] = { QStringLiteral("Ascending"), QStringLiteral("Descending") };
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        CodeViewTree *sorts = view->tree(records::sSort, side_handles::pane(side));
        ASSERT_TRUE(sorts->isVisible());
        ASSERT_EQ(sorts->lineCount(), 2);
        QAbstractItemModel *model = sorts->treeModel();
        EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Variable Name"));
        EXPECT_EQ(model->index(0, 2).data().toString(), virtualName);
        EXPECT_EQ(model->index(0, 4).data().toString(), directions[side]);
        EXPECT_EQ(model->index(1, 4).data().toString(), directions[0]);
    }
    saveGrab(window.ProgramsTab, "programs_sort_names.png");
}

// A program of unique ISNs names the expression and the XML variable of a data source it uses,
// and the expression that raises an event, by their ISNs: the data-sources section shows the
// expression by its number with its text and the variable by its name, the events section the
// expression's number. The task's only expression is given ISN 7 so that the two differ.
TEST_F(ProgramsPageTest, TheDataSourcesSectionNamesTheExpressionAndTheVariable)
{
    const QString original
        = QStringLiteral(VELTRANE_CORPUS_DIR "/projects/g64z5qthvz-beep_MagicXPA-08b38618/Source/"
                                             "Prg_110.xml");
    if (!QFile::exists(original))
        GTEST_SKIP() << "the corpus is not here";
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(original.toUtf8().constData()));
    const pugi::xpath_node found = document.select_node("//Task[Header/@ISN_2='5']");
    ASSERT_TRUE(found) << "the task is gone";
    pugi::xml_node task = found.node();
    pugi::xml_node expression = task.child("Expressions").child("Expression");
    ASSERT_TRUE(expression);
    ASSERT_FALSE(expression.next_sibling("Expression")) << "the task has more expressions now";
    expression.attribute("id").set_value("7");
    expression.child("ExpSyntax").attribute("val").set_value("1+2");
    pugi::xml_node used = task.child("Resource").child("DB");
    ASSERT_TRUE(used);
    used.append_attribute("FieldID").set_value("1");
    used.append_child("Exp").append_attribute("val").set_value("7");
    // An event the same expression raises.
    pugi::xml_node event = task.insert_child_after("EVNT", task.child("Expressions"));
    event.append_attribute("DESC").set_value("Refresh");
    event.append_attribute("FORCE_EXIT").set_value("N");
    event.append_attribute("id").set_value("1");
    pugi::xml_node trigger = event.append_child("Event");
    trigger.append_child("EventType").append_attribute("val").set_value("E");
    trigger.append_child("Exp").append_attribute("val").set_value("7");
    const pugi::xml_node virtualColumn
        = task.child("Resource").child("Columns").find_child_by_attribute("Column", "id", "1");
    ASSERT_TRUE(virtualColumn);
    const QString virtualName = QString::fromUtf8(virtualColumn.attribute("name").value());
    const QString base = dir.filePath(QStringLiteral("used_base.xml"));
    ASSERT_TRUE(document.save_file(base.toUtf8().constData(), "  "));
    used.child("Access").attribute("val").set_value("R");
    const QString edited = dir.filePath(QStringLiteral("used_read.xml"));
    ASSERT_TRUE(document.save_file(edited.toUtf8().constData(), "  "));

    TForm1 window;
    ASSERT_TRUE(loadProgramFiles(window, base, edited));
    ASSERT_TRUE(showTask(window, 5));

    compare_app::views::ui::ProgramCodeView *view = window.ProgramCodeView;
    const QString access[] = { QStringLiteral("Write"), QStringLiteral("Read") };
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        CodeViewTree *sources = view->tree(records::sDBTables, side_handles::pane(side));
        ASSERT_TRUE(sources->isVisible());
        ASSERT_EQ(sources->lineCount(), 1);
        QAbstractItemModel *model = sources->treeModel();
        EXPECT_EQ(model->index(0, 3).data().toString(), access[side]);
        EXPECT_EQ(model->index(0, 6).data().toString(), QStringLiteral("1 1+2"));
        // Its letters, then its name.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Z]+  ")
                                       + QRegularExpression::escape(virtualName) + u'$')
                        .match(model->index(0, 7).data().toString())
                        .hasMatch())
            << model->index(0, 7).data().toString().toStdString();
        EXPECT_EQ(model->headerData(7, Qt::Horizontal).toString(), QStringLiteral("XML/JSON Var"));
        // The event raised by the expression names it by its number too, and is the same event
        // on both sides.
        CodeViewTree *events = view->tree(records::sEvents, side_handles::pane(side));
        ASSERT_EQ(events->lineCount(), 1);
        EXPECT_EQ(events->treeModel()->index(0, 3).data().toString(), QStringLiteral("1"));
        EXPECT_TRUE((side == 0 ? window.programDetails().Left : window.programDetails().Right)
                        .Events[0]
                        .vMode.isEmpty());
    }
    saveGrab(window.ProgramsTab, "programs_data_source_names.png");

    // Before version 14 only XML data sources are bound to a variable: the column says so on
    // the side whose program is older.
    document.select_node("/Application/Header/Version")
        .node()
        .attribute("val")
        .set_value("13201.00");
    const QString older = dir.filePath(QStringLiteral("used_older.xml"));
    ASSERT_TRUE(document.save_file(older.toUtf8().constData(), "  "));
    TForm1 second;
    ASSERT_TRUE(loadProgramFiles(second, older, edited));
    ASSERT_TRUE(showTask(second, 5));
    const QString captions[] = { QStringLiteral("XML Var"), QStringLiteral("XML/JSON Var") };
    for (int side = 0; side < 2; ++side) {
        CodeViewTree *sources
            = second.ProgramCodeView->tree(records::sDBTables, side_handles::pane(side));
        EXPECT_EQ(sources->treeModel()->headerData(7, Qt::Horizontal).toString(), captions[side])
            << side;
    }
}

// An I/O device bound to a variable shows the variable's letters under "Exp/Var" (a real
// program's device that writes a tree to a blob variable, its access changed on the right).
TEST_F(ProgramsPageTest, AnIODeviceBoundToAVariableShowsItsLetters)
{
    const QString base
        = QStringLiteral(VELTRANE_CORPUS_DIR "/projects/g64z5qthvz-beep_MagicXPA-08b38618/Source/"
                                             "Prg_121.xml");
    if (!QFile::exists(base))
        GTEST_SKIP() << "the corpus is not here";
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(base.toUtf8().constData()));
    const pugi::xpath_node device = document.select_node("//Task[Header/@ISN_2='3']//IO[@FieldID]");
    ASSERT_TRUE(device) << "the device bound to a variable is gone";
    device.node().child("Access").attribute("val").set_value("R");
    const QString edited = dir.filePath(QStringLiteral("read_blob.xml"));
    ASSERT_TRUE(document.save_file(edited.toUtf8().constData(), "  "));

    TForm1 window;
    ASSERT_TRUE(loadProgramFiles(window, base, edited));
    ASSERT_TRUE(showTask(window, 3));
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        CodeViewTree *devices
            = window.ProgramCodeView->tree(records::sIODevices, side_handles::pane(side));
        ASSERT_TRUE(devices->isVisible());
        ASSERT_EQ(devices->lineCount(), 1);
        QAbstractItemModel *model = devices->treeModel();
        EXPECT_EQ(model->headerData(6, Qt::Horizontal).toString(), QStringLiteral("Exp/Var"));
        const QString shown = model->index(0, 6).data().toString();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Z]+$")).match(shown).hasMatch())
            << shown.toStdString();
    }
}

// A report program's I/O devices show every one of their 27 columns: a copy whose second
// device prints on another paper (an envelope, which only the longer list of sizes names),
// across the page, shows both values side by side, and the page
// header form by the number under which the task's Forms section lists it.
TEST_F(ProgramsPageTest, TheIODevicesSectionShowsAllItsColumns)
{
    const QString base
        = QStringLiteral(VELTRANE_CORPUS_DIR "/projects/g64z5qthvz-beep_MagicXPA-08b38618/Source/"
                                             "Prg_293.xml");
    if (!QFile::exists(base))
        GTEST_SKIP() << "the corpus is not here";
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(base.toUtf8().constData()));
    const pugi::xpath_node device = document.select_node("//Task/Resource/IO[@id='2']");
    ASSERT_TRUE(device) << "the report's second device is gone";
    device.node().child("PaperSize").attribute("val").set_value("48");
    device.node().child("Orientation").attribute("val").set_value("L");
    const int taskISN = device.node().parent().parent().child("Header").attribute("ISN_2").as_int();
    const QString edited = dir.filePath(QStringLiteral("envelope.xml"));
    ASSERT_TRUE(document.save_file(edited.toUtf8().constData(), "  "));

    TForm1 window;
    ASSERT_TRUE(loadProgramFiles(window, base, edited));
    const ProgramComparisonState &programs = window.comparedProjects().programs;
    int taskRow = -1;
    for (int row = 0; row < int(programs.LeftProgramRows.size()) && taskRow < 0; ++row) {
        if (programs.LeftProgramRows[std::size_t(row)].FlowISN == taskISN)
            taskRow = row;
    }
    ASSERT_GE(taskRow, 0);
    clickRow(programsPair(window)->left(), taskRow);
    QApplication::processEvents();

    compare_app::views::ui::ProgramCodeView *view = window.ProgramCodeView;
    const QStringList captions { "#",
                                 "Name",
                                 "Media",
                                 "Printer",
                                 "Access",
                                 "Format",
                                 "Exp/Var",
                                 "PDlg",
                                 "Rows",
                                 "Paper size",
                                 "Page header form",
                                 "Page footer form",
                                 "Copies",
                                 "Copies expr.",
                                 "Orientation",
                                 "PDF",
                                 "Preview",
                                 "IO Name to use",
                                 "Character set to use",
                                 "Visual <> Logical Translation",
                                 "Flip Lines",
                                 "Document Open Password",
                                 "Change Permissions Password",
                                 "Printing",
                                 "Content Copying",
                                 "Changes",
                                 "Page Layout" };
    std::array<QStringList, 2> second;
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        CodeViewTree *devices = view->tree(records::sIODevices, side_handles::pane(side));
        ASSERT_TRUE(devices->isVisible());
        QStringList shown;
        for (int column = 0; column < devices->treeModel()->columnCount(); ++column)
            shown << devices->treeModel()->headerData(column, Qt::Horizontal).toString();
        EXPECT_EQ(shown, captions);
        // Every caption shows whole, the long ones beyond the widths they were given.
        for (int column = 0; column < captions.size(); ++column)
            EXPECT_GE(devices->header()->sectionSize(column),
                      devices->header()->fontMetrics().horizontalAdvance(captions[column]))
                << captions[column].toStdString();
        ASSERT_EQ(devices->lineCount(), 2);
        for (int column = 0; column < captions.size(); ++column)
            second[std::size_t(side)]
                << devices->indexOfRow(1, column).data(Qt::DisplayRole).toString().trimmed();
    }
    const auto cell = [&](int aSide, const char *aCaption) {
        return second[std::size_t(aSide)].at(captions.indexOf(QLatin1String(aCaption)));
    };
    EXPECT_EQ(cell(0, "Name"), QStringLiteral("Report2"));
    EXPECT_EQ(cell(0, "Paper size"), QStringLiteral("Default"));
    EXPECT_EQ(cell(1, "Paper size"), QStringLiteral("Envelope 10"));
    EXPECT_NE(cell(0, "Orientation"), cell(1, "Orientation"));
    EXPECT_FALSE(cell(1, "Orientation").isEmpty());
    for (const char *sameOnBoth :
         { "Printer", "Copies", "Preview", "PDF", "Printing", "Content Copying", "Changes",
           "Page Layout", "Flip Lines", "Page header form", "Page footer form" }) {
        EXPECT_EQ(cell(0, sameOnBoth), cell(1, sameOnBoth)) << sameOnBoth;
        EXPECT_FALSE(cell(0, sameOnBoth).isEmpty()) << sameOnBoth;
    }
    EXPECT_EQ(cell(0, "Printer"), QStringLiteral("Printer1"));
    EXPECT_EQ(cell(0, "Printing"), QStringLiteral("Yes"));
    // The header and footer forms are forms of the task, as its Forms section numbers them.
    CodeViewTree *forms = view->tree(records::sForms, side_handles::pane(0));
    QStringList formNumbers;
    for (int row = 0; row < forms->lineCount(); ++row)
        formNumbers << forms->indexOfRow(row, 0).data(Qt::DisplayRole).toString().trimmed();
    EXPECT_TRUE(formNumbers.contains(cell(0, "Page header form")))
        << cell(0, "Page header form").toStdString() << " not in "
        << formNumbers.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(formNumbers.contains(cell(0, "Page footer form")));
    EXPECT_NE(cell(0, "Page header form"), cell(0, "Page footer form"));
    saveGrab(window.ProgramsTab, "programs_io_devices.png");
    saveGrab(view->tree(records::sIODevices, side_handles::pane(1)),
             "programs_io_devices_tree.png");
}

// A task's sort segments name their variables: the "Variable Name" column shows the name the
// data view gives the same letters, and the direction shows as a word. A copy with one segment
// one character longer shows the section on both sides.
TEST_F(ProgramsPageTest, TheSortSectionNamesEachSegmentsVariable)
{
    const QString base
        = QStringLiteral(VELTRANE_CORPUS_DIR "/projects/g64z5qthvz-beep_MagicXPA-08b38618/Source/"
                                             "Prg_110.xml");
    if (!QFile::exists(base))
        GTEST_SKIP() << "the corpus is not here";
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(base.toUtf8().constData()));
    const pugi::xpath_node segment = document.select_node("//Task/Information/Sort/Segment");
    ASSERT_TRUE(segment) << "the program sorts no task any more";
    pugi::xml_attribute size = segment.node().child("Size").attribute("val");
    size.set_value(size.as_int() + 1);
    const int taskISN
        = segment.node().parent().parent().parent().child("Header").attribute("ISN_2").as_int();
    const QString edited = dir.filePath(QStringLiteral("longer.xml"));
    ASSERT_TRUE(document.save_file(edited.toUtf8().constData(), "  "));

    TForm1 window;
    ASSERT_TRUE(loadProgramFiles(window, base, edited));
    ASSERT_TRUE(showTask(window, taskISN));

    compare_app::views::ui::ProgramCodeView *view = window.ProgramCodeView;
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        CodeViewTree *sorts = view->tree(records::sSort, side_handles::pane(side));
        CodeViewTree *dataView = view->tree(records::sDataView, side_handles::pane(side));
        ASSERT_TRUE(sorts->isVisible());
        ASSERT_GE(sorts->lineCount(), 2);
        const auto cellOf = [](CodeViewTree *aTree, int aRow, int aColumn) {
            return aTree->indexOfRow(aRow, aColumn).data(Qt::DisplayRole).toString().trimmed();
        };
        QStringList dataViewCells;
        for (int row = 0; row < dataView->lineCount(); ++row) {
            for (int column = 0; column < dataView->treeModel()->columnCount(); ++column)
                dataViewCells << cellOf(dataView, row, column);
        }
        for (int row = 0; row < sorts->lineCount(); ++row) {
            const QString letters = cellOf(sorts, row, 1);
            const QString name = cellOf(sorts, row, 2);
            ASSERT_FALSE(letters.isEmpty()) << row;
            EXPECT_FALSE(name.isEmpty()) << row;
            EXPECT_TRUE(dataViewCells.contains(name)) << name.toStdString();
            EXPECT_EQ(cellOf(sorts, row, 4), QStringLiteral("Ascending")) << row;
        }
    }
    saveGrab(window.ProgramsTab, "programs_sort_names.png");
}

// Debug mode (Ctrl+F2) brings the "Control" command, which opens the debugging window over the
// task shown: each side's data view, logic and expressions line by line, as the code view
// holds them.
TEST_F(ProgramsPageTest, ControlInDebugModeShowsTheShownTasksLinesSideBySide)
{
    TForm1 window;
    if (!loadProgramCase(window))
        GTEST_SKIP() << "the corpus is not here";
    EXPECT_FALSE(window.menuDebugMode->isVisibleTo(&window));
    const ProgramComparisonState &programs = window.comparedProjects().programs;
    int changedRow = -1;
    for (int row = 0; row < int(programs.LeftProgramRows.size()) && changedRow < 0; ++row) {
        const records::TProgram_Array &l = programs.LeftProgramRows[std::size_t(row)];
        if (!l.BlankLine && l.vMode == QLatin1String("C"))
            changedRow = row;
    }
    ASSERT_GE(changedRow, 0);
    clickRow(programsPair(window)->left(), changedRow);
    QApplication::processEvents();

    window.FormKeyDown(Qt::Key_F2, Qt::ControlModifier);
    ASSERT_TRUE(window.menuDebugMode->isVisibleTo(&window));
    EXPECT_EQ(window.menuDebugMode->text(), QStringLiteral("Control"));
    const ProgramDetailState &details = window.programDetails();
    ASSERT_FALSE(details.Left.Logic.empty());
    int shown = 0;
    window.AnswerModal = [&](QDialog &aWindow) {
        auto *memo = dynamic_cast<compare_app::ui::TMemoForm *>(&aWindow);
        ASSERT_NE(memo, nullptr);
        ++shown;
        EXPECT_EQ(memo->windowTitle(), QStringLiteral("MemoForm"));
        QStringList tabs;
        for (int tab = 0; tab < memo->PageControl1->count(); ++tab)
            tabs << memo->PageControl1->tabText(tab);
        EXPECT_EQ(tabs, (QStringList { "Data view", "Logic", "Expressions", "TabSheet4" }));
        // One text line per code line, filler rows too, so both sides stay line for line.
        const std::pair<QPlainTextEdit *, const std::vector<records::TCodeView_Logic> *> memos[] = {
            { memo->Memo1, &details.Left.DataView },
            { memo->Memo2, &details.Right.DataView },
            { memo->Memo3, &details.Left.Logic },
            { memo->Memo4, &details.Right.Logic },
        };
        for (const auto &[edit, lines] : memos) {
            SCOPED_TRACE(edit->objectName().toStdString());
            const QStringList text = edit->toPlainText().split(QLatin1Char('\n'));
            ASSERT_EQ(text.size(), qsizetype(std::max<std::size_t>(lines->size(), 1)));
            for (std::size_t i = 0; i < lines->size(); ++i) {
                const records::TCodeView_Logic &line = (*lines)[i];
                if (line.BlankLine)
                    EXPECT_TRUE(text.at(qsizetype(i)).isEmpty());
                else
                    EXPECT_TRUE(text.at(qsizetype(i)).contains(line.Columns.Column2.trimmed()))
                        << text.at(qsizetype(i)).toStdString();
            }
        }
        EXPECT_EQ(memo->Memo5->toPlainText().split(QLatin1Char('\n')).size(),
                  qsizetype(std::max<std::size_t>(details.Left.Expressions.size(), 1)));
        EXPECT_GT(memo->MemoTV->topLevelItemCount(), 0);
        memo->PageControl1->setCurrentIndex(1);
        saveGrab(memo, QStringLiteral("debug_memo_window.png"));
        aWindow.reject();
    };
    QTest::mouseClick(window.menuDebugMode, Qt::LeftButton);
    EXPECT_EQ(shown, 1);
}

// A row opened or closed in one programs tree opens or closes the facing row of the other, but
// not while one project is shown on both sides.
TEST_F(ProgramsPageTest, FoldingAProgramsRowFoldsTheFacingRowUnlessOneProjectIsShownTwice)
{
    const struct
    {
        const char *what;
        bool singleProject;
        bool mirrored;
    } cases[] = {
        { "two projects", false, true },
        { "one project on both sides", true, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TForm1 window;
        if (!loadProgramCase(window))
            GTEST_SKIP() << "the corpus is not here";
        window.treeLook().rbCompareWithinSameProject = c.singleProject;
        ComparedTreePair *pair = programsPair(window);
        // A task with tasks below it.
        int parent = -1;
        for (int row = 1; row < pair->left()->lineCount() && parent < 0; ++row) {
            if (pair->left()->parentRow(row) >= 0
                && pair->left()->parentRow(pair->left()->parentRow(row)) >= 0)
                parent = pair->left()->parentRow(row);
        }
        ASSERT_GE(parent, 0);
        for (ComparedTree *tree : { pair->left(), pair->right() })
            compare_app::views::ui::FullCollapseTree(tree);
        pair->left()->setExpanded(pair->left()->indexOfRow(parent), true);
        EXPECT_TRUE(pair->left()->isExpanded(pair->left()->indexOfRow(parent)));
        EXPECT_EQ(pair->right()->isExpanded(pair->right()->indexOfRow(parent)), c.mirrored);
        // The press that opened the row opens no details.
        EXPECT_TRUE(pair->pressFlags().SkipNextTreeClick);
        window.close();
        resetCompareProgram();
    }
}

} // namespace

namespace {

// A double click on a user event with parameters opens them, both sides', in the arguments
// window.
TEST_F(ProgramsPageTest, ADoubleClickOnAnEventWithParametersOpensThemSideBySide)
{
    TForm1 window;
    if (!loadProgramCase(window, "g64z5qthvz-beep_MagicXPA-tips-Feature-vs-main-Prg_1"))
        GTEST_SKIP() << "the corpus is not here";
    const ProgramComparisonState &programs = window.comparedProjects().programs;
    int programRow = -1;
    int eventRow = -1;
    for (int row = 0; row < int(programs.LeftProgramRows.size()) && eventRow < 0; ++row) {
        if (programs.LeftProgramRows[std::size_t(row)].BlankLine
            || programs.RightProgramRows[std::size_t(row)].BlankLine)
            continue;
        window.ShowSelectedProgramDetails(0, row);
        const auto &events = window.programDetails().Left.Events;
        for (int e = 0; e < int(events.size()); ++e) {
            if (!events[std::size_t(e)].BlankLine && events[std::size_t(e)].ArgsNo > 0) {
                programRow = row;
                eventRow = e;
                break;
            }
        }
    }
    if (eventRow < 0)
        GTEST_SKIP() << "no event with parameters in the case";
    // The case's parameters take no model: the left event's first one is given a model of the
    // side's own (the files compared alone hold no models repository).
    auto *leftSide
        = const_cast<::model::TComp_Data *>(compare_app::model::compareStore().CompData.find(0));
    ASSERT_NE(leftSide, nullptr);
    records::TModel model;
    model.ID = 1;
    model.v10_ID = 77;
    model.Desc = QStringLiteral("Customer Code");
    leftSide->Models = { records::TModel {}, model };
    const records::TcodeView_PrgTaskEvent_Array &event
        = window.programDetails().Left.Events[std::size_t(eventRow)];
    records::TEventArgument *parameter = nullptr;
    for (records::TEventArgument &a : leftSide->EventArguments) {
        if (!parameter && a.Program_ID == event.Program_ID && a.Task_ID == event.Task_ID
            && a.Event_ID == event.EventID)
            parameter = &a;
    }
    ASSERT_NE(parameter, nullptr);
    parameter->ModelID = 77;
    parameter->Magic_Component_ID = 0;
    clickRow(programsPair(window)->left(), programRow);
    QApplication::processEvents();
    compare_app::views::ui::ProgramCodeView *view = window.ProgramCodeView;
    CodeViewTree *events = view->tree(records::sEvents, side_handles::pane(0));
    ASSERT_TRUE(events->isVisible());
    clickCodeRow(view, events, eventRow);
    const QPoint at = events->visualRect(events->indexOfRow(eventRow, 1)).center();
    QTest::mouseDClick(events->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();

    compare_app::views::ui::TCompareParameters_form *arguments = view->argumentsWindow();
    ASSERT_TRUE(arguments->isVisible());
    EXPECT_EQ(arguments->CurrentArgumentKind(), ArgumentsKind::UserEvent);
    const int parameters = window.programDetails().Left.Events[std::size_t(eventRow)].ArgsNo;
    // Every parameter of the left event is listed, aligned with the right's.
    int leftRows = 0;
    for (const records::TCodeView_Argument &row : arguments->list(side_handles::pane(0)))
        leftRows += row.BlankLine ? 0 : 1;
    EXPECT_EQ(leftRows, parameters);
    EXPECT_EQ(arguments->list(side_handles::pane(0)).size(),
              arguments->list(side_handles::pane(1)).size());
    EXPECT_EQ(arguments->Parameters1TV()->columns().size(), 6u);
    // The Model column names the parameter's model by its number and name.
    const QString modelCell
        = arguments->Parameters1TV()->indexOfRow(0, 2).data(Qt::DisplayRole).toString();
    EXPECT_TRUE(modelCell.startsWith(QLatin1Char('1')) && modelCell.contains("Customer Code"))
        << modelCell.toStdString();
    EXPECT_EQ(arguments->width(), 1200);
    saveGrab(arguments, "programs_event_parameters.png");
    arguments->close();
}

} // namespace

namespace {

// A program compared with itself has no change to open: both trees stay folded, and the
// program's code shows no change count.
TEST_F(ProgramsPageTest, AProgramComparedWithItselfOpensNothingAndCountsNothing)
{
    TForm1 window;
    const QString base = QStringLiteral(VELTRANE_CORPUS_DIR "/cases/")
        + QLatin1String(kNestedProgramCase) + QStringLiteral("/base.xml");
    if (!QFile::exists(base))
        GTEST_SKIP() << "the corpus is not here";
    ASSERT_TRUE(loadProgramFiles(window, base, base));
    ComparedTreePair *pair = programsPair(window);
    ASSERT_GT(pair->left()->lineCount(), 1);
    for (ComparedTree *tree : { pair->left(), pair->right() })
        for (int row = 0; row < tree->lineCount(); ++row)
            EXPECT_FALSE(tree->isExpanded(tree->indexOfRow(row))) << row;
    clickRow(pair->left(), 0);
    QApplication::processEvents();
    EXPECT_EQ(window.ProgramCodeView->totalLabel()->text(), QStringLiteral("Total changes: 0"));
    EXPECT_EQ(window.ProgramCodeView->caption(records::sLogic, side_handles::pane(0))->text(),
              QStringLiteral("Logic"));
}

} // namespace

namespace {

// Two whole corpus projects: the programs page counts the changed program rows as its trees
// show them, and the first changed program opens in the code view.
// Two whole corpus projects, a program pressed in one tree: a program the right project added
// says "Added" on the right, one that did not change says "No changes found" on both sides,
// and one that changed shows its panes with its counts.
TEST_F(ProgramsPageTest, AProgramWithNothingToCompareSaysWhatItIs)
{
    TForm1 window;
    if (!loadUsersPair(window))
        GTEST_SKIP() << "the corpus is not here";
    QTest::mouseClick(window.CompareProgramsMenu, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(window.activePage(), window.ProgramsTab);
    const ProgramComparisonState &programs = window.comparedProjects().programs;
    int added = -1;
    int unchanged = -1;
    int changed = -1;
    for (int row = 0; row < int(programs.LeftProgramRows.size()); ++row) {
        const records::TProgram_Array &l = programs.LeftProgramRows[std::size_t(row)];
        const records::TProgram_Array &r = programs.RightProgramRows[std::size_t(row)];
        if (l.Level != 0)
            continue;
        if (l.BlankLine && r.vMode == QLatin1String("A") && added < 0)
            added = row;
        if (!l.BlankLine && !r.BlankLine && l.vMode.isEmpty() && unchanged < 0)
            unchanged = row;
        if (!l.BlankLine && !r.BlankLine && l.vMode == QLatin1String("C")
            && !l.HeaderMarkedForChangedSubs && changed < 0)
            changed = row;
    }
    ASSERT_GE(added, 0) << "the right project adds no program";
    compare_app::views::ui::ProgramCodeView *view = window.ProgramCodeView;

    clickRow(programsPair(window)->right(), added);
    QApplication::processEvents();
    EXPECT_FALSE(view->contentShown(side_handles::pane(0)));
    EXPECT_FALSE(view->contentShown(side_handles::pane(1)));
    EXPECT_EQ(view->panelText(side_handles::pane(0))->text(), QString());
    EXPECT_EQ(view->panelText(side_handles::pane(1))->text(), QStringLiteral("Added"));
    saveGrab(window.ProgramsTab, "programs_added_program.png");

    if (unchanged >= 0) {
        clickRow(programsPair(window)->left(), unchanged);
        QApplication::processEvents();
        for (int side = 0; side < 2; ++side) {
            EXPECT_FALSE(view->contentShown(side_handles::pane(side))) << side;
            EXPECT_EQ(view->panelText(side_handles::pane(side))->text(),
                      QStringLiteral("No changes found"))
                << side;
        }
        EXPECT_EQ(view->totalLabel()->text(), QStringLiteral("Total changes: 0"));
    }
    if (changed >= 0) {
        clickRow(programsPair(window)->left(), changed);
        QApplication::processEvents();
        EXPECT_TRUE(view->contentShown(side_handles::pane(0)));
        EXPECT_TRUE(view->contentShown(side_handles::pane(1)));
        EXPECT_NE(view->totalLabel()->text(), QStringLiteral("Total changes: 0"));
    }
}

// A blank filler row stands for the row facing it: a program's takes that program's colour and
// shown mark, so it is painted and walked as that change; a task's takes only the colour.
// Counts the blank program and task rows of the window's page as {programs, tasks}.
std::pair<int, int> checkBlankProgramRows(TForm1 &aWindow)
{
    const ProgramComparisonState &programs = aWindow.comparedProjects().programs;
    ComparedTreePair *pair = aWindow.repositoryTrees().pair(records::rpPrograms);
    EXPECT_EQ(programs.LeftProgramRows.size(), programs.RightProgramRows.size());
    if (!pair || programs.LeftProgramRows.size() != programs.RightProgramRows.size())
        return {};
    std::pair<int, int> blanks;
    for (int side = 0; side < 2; ++side) {
        const auto &rows = side == 0 ? programs.LeftProgramRows : programs.RightProgramRows;
        const auto &facing = side == 0 ? programs.RightProgramRows : programs.LeftProgramRows;
        ComparedTree *tree = side == 0 ? pair->left() : pair->right();
        for (int row = 0; row < int(rows.size()); ++row) {
            const records::TProgram_Array &blank = rows[std::size_t(row)];
            const records::TProgram_Array &other = facing[std::size_t(row)];
            if (!blank.BlankLine)
                continue;
            SCOPED_TRACE(testing::Message() << "side " << side << " row " << row);
            EXPECT_FALSE(other.BlankLine);
            EXPECT_NE(other.LineBgColor, 0u) << "the row facing a blank is a change";
            EXPECT_EQ(blank.LineBgColor, other.LineBgColor);
            EXPECT_EQ(tree->source()->background(row, 0),
                      compare_app::views::ui::ColorOfStored(other.LineBgColor));
            if (blank.Level == 0) {
                ++blanks.first;
                EXPECT_EQ(blank.vMode, other.vMode_toShow);
                EXPECT_EQ(blank.vMode_toShow, other.vMode_toShow);
            } else {
                ++blanks.second;
                EXPECT_TRUE(blank.vMode.isEmpty()) << blank.vMode.toStdString();
                EXPECT_TRUE(blank.vMode_toShow.isEmpty()) << blank.vMode_toShow.toStdString();
            }
        }
    }
    return blanks;
}

TEST_F(ProgramsPageTest, ABlankRowTakesTheColourFacingItAndOnlyAProgramsTheMarkToo)
{
    TForm1 projects;
    if (!loadUsersPair(projects))
        GTEST_SKIP() << "the corpus is not here";
    QTest::mouseClick(projects.CompareProgramsMenu, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_GT(checkBlankProgramRows(projects).first, 0) << "the right project adds programs";

    // The second branch of the nested case adds a task.
    TForm1 program;
    const QString nested = QStringLiteral(VELTRANE_CORPUS_DIR "/cases/")
        + QLatin1String(kNestedProgramCase) + QLatin1Char('/');
    ASSERT_TRUE(loadProgramFiles(program, nested + QStringLiteral("base.xml"),
                                 nested + QStringLiteral("theirs.xml")));
    EXPECT_GT(checkBlankProgramRows(program).second, 0) << "the branch adds a task";
    programsPair(program)->left()->expandAll();
    programsPair(program)->right()->expandAll();
    saveGrab(program.ProgramsTab, "programs_blank_task_row.png");
}

TEST_F(ProgramsPageTest, TwoProjectsShowTheirChangedProgramsOnThePage)
{
    const QString left = corpusProject(kUsersLeft);
    const QString right = corpusProject(kUsersRight);
    if (left.isEmpty() || right.isEmpty())
        GTEST_SKIP() << "the corpus is not here";
    TForm1 window;
    window.resize(1400, 1000);
    window.show();
    QTest::mouseClick(window.rbCompare2Projects, Qt::LeftButton, {},
                      QPoint(8, window.rbCompare2Projects->height() / 2));
    window.rbLoadCompareImmediately->setChecked(true);
    window.CompareProject1FileName->setText(left);
    window.CompareProject2FileName->setText(right);
    QTest::mouseClick(window.LoadCompareBtn, Qt::LeftButton);
    ASSERT_TRUE(window.state().ProjectsLoaded);
    QTest::mouseClick(window.CompareProgramsMenu, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(window.activePage(), window.ProgramsTab);

    ComparedTreePair *pair = programsPair(window);
    const ProgramComparisonState &programs = window.comparedProjects().programs;
    int changed = 0;
    for (int row = 0; row < pair->left()->lineCount(); ++row) {
        const bool marked = !programs.LeftProgramRows[std::size_t(row)].vMode.isEmpty()
            || programs.LeftProgramRows[std::size_t(row)].BlankLine;
        changed += marked ? 1 : 0;
    }
    ASSERT_GT(changed, 0);
    // Projects read through their project files show the import pictures of the online, batch
    // and rich-client types; the other types keep theirs.
    const std::map<QString, int> importPictures { { QStringLiteral("O"), 3 },
                                                  { QStringLiteral("B"), 4 },
                                                  { QStringLiteral("R"), 5 },
                                                  { QStringLiteral("C"), 6 },
                                                  { QStringLiteral("W"), 7 } };
    std::map<int, int> picturesShown;
    for (ComparedTree *tree : { pair->left(), pair->right() }) {
        const std::vector<records::TProgram_Array> &rows
            = tree == pair->left() ? programs.LeftProgramRows : programs.RightProgramRows;
        for (int row = 0; row < int(rows.size()); ++row) {
            const records::TProgram_Array &r = rows[std::size_t(row)];
            const auto picture = importPictures.find(r.TaskType);
            const int expected
                = r.BlankLine || picture == importPictures.end() ? -1 : picture->second;
            EXPECT_EQ(tree->source()->imageIndex(row, 0), expected)
                << row << " " << r.TaskType.toStdString();
            ++picturesShown[tree->source()->imageIndex(row, 0)];
        }
    }
    EXPECT_GT(picturesShown[3] + picturesShown[4] + picturesShown[5], 0);
    EXPECT_EQ(picturesShown[0] + picturesShown[1] + picturesShown[2], 0);
    EXPECT_EQ(window.repositoryPage(records::rpPrograms)->ChangesLabel->text(),
              QStringLiteral("Changes: %1").arg(window.repositoryChangeCount(records::rpPrograms)));
    EXPECT_EQ(window.repositoryChangeCount(records::rpPrograms),
              std::max(changed,
                       CountProgramRowChanges(window.comparedProjects().programs,
                                              side_handles::pane(1))));

    const int first = FirstChangedRowIndex(programs.LeftProgramRows);
    ASSERT_GE(first, 0);
    clickRow(pair->left(), first);
    QApplication::processEvents();
    EXPECT_TRUE(window.ProgramCodeView->isVisible());
    EXPECT_NE(window.ProgramCodeView->totalLabel()->text(), QStringLiteral("Total changes: 0"));
    saveGrab(window.ProgramsTab, "programs_page_projects.png");
}

// "Align lines" on the ribbon levels the code view of a changed corpus task: every levelled
// section either side shows is on both sides with its rows facing; cleared, each side shows
// the sections it has rows in. Grabbed as programs_code_view_aligned.png.
TEST_F(ProgramsPageTest, AlignLinesLevelsTheCodeViewOfAChangedTask)
{
    TForm1 window;
    if (!loadProgramCase(window))
        GTEST_SKIP() << "the corpus is not here";
    const int row = firstChangedTaskRow(window);
    ASSERT_GE(row, 0);
    clickRow(programsPair(window)->left(), row);
    QApplication::processEvents();
    compare_app::views::ui::ProgramCodeView *view = window.ProgramCodeView;
    ASSERT_TRUE(window.programDetails().Left.Shown && window.programDetails().Right.Shown);
    const records::TSection levelled[]
        = { records::sTasks,  records::sDataView,    records::sLogic,     records::sTaskProps,
            records::sSort,   records::sExpressions, records::sIODevices, records::sDBTables,
            records::sEvents, records::sForms };
    for (const bool align : { true, false, true }) {
        window.cbALignLines->setChecked(align);
        QApplication::processEvents();
        EXPECT_EQ(view->alignLines(), align);
        int shownSections = 0;
        for (const records::TSection section : levelled) {
            CodeViewTree *left = view->tree(section, side_handles::pane(0));
            CodeViewTree *right = view->tree(section, side_handles::pane(1));
            const bool leftShown = left->isVisible();
            const bool rightShown = right->isVisible();
            shownSections += leftShown || rightShown ? 1 : 0;
            if (align) {
                EXPECT_EQ(leftShown, rightShown) << section;
                if (leftShown && rightShown) {
                    EXPECT_EQ(left->height(), right->height()) << section;
                    EXPECT_EQ(left->y(), right->y()) << section;
                }
            } else {
                EXPECT_EQ(leftShown, left->lineCount() > 0) << section;
                EXPECT_EQ(rightShown, right->lineCount() > 0) << section;
                if (leftShown)
                    EXPECT_EQ(left->height(), left->fullHeight()) << section;
                if (rightShown)
                    EXPECT_EQ(right->height(), right->fullHeight()) << section;
            }
        }
        EXPECT_GT(shownSections, 0);
    }
    saveGrab(window.ProgramsTab, "programs_code_view_aligned.png");
}

// Showing a page brings the ribbon and the panes in line with it: the detail "Prev" and "Next"
// go off (nothing of the page is chosen yet), "Expand all" and "Collapse all" work on the
// programs and menus pages only, the menus open whole, and coming back to the programs page
// reopens the program clicked last there, without the lines of a row chosen before.
TEST_F(ProgramsPageTest, AShownPageResetsTheDetailStepsAndReopensTheProgramClickedLast)
{
    TForm1 window;
    if (!loadUsersPair(window))
        GTEST_SKIP() << "the corpus is not here";
    window.showPage(window.ProgramsTab);
    const int programRow = firstChangedTaskRow(window);
    ASSERT_GE(programRow, 0);
    clickRow(programsPair(window)->left(), programRow);
    QApplication::processEvents();
    const ProgramDetailState &details = window.programDetails();
    ASSERT_TRUE(details.Left.Shown && details.Right.Shown);
    ASSERT_FALSE(window.comparedProjects().changes.DetailChanges.empty());
    ASSERT_TRUE(window.menuNextChangeBtn->isEnabled());
    compare_app::views::ui::ProgramCodeView *view = window.ProgramCodeView;
    // A line of the data view or the logic on both sides, chosen: its comparison lines show.
    records::TSection section = records::sNA;
    int line = -1;
    for (const records::TSection candidate : { records::sLogic, records::sDataView }) {
        const auto &left
            = candidate == records::sLogic ? details.Left.Logic : details.Left.DataView;
        const auto &right
            = candidate == records::sLogic ? details.Right.Logic : details.Right.DataView;
        for (int i = 0; i < int(std::min(left.size(), right.size())) && line < 0; ++i) {
            if (!left[std::size_t(i)].BlankLine && !right[std::size_t(i)].BlankLine) {
                section = candidate;
                line = i;
            }
        }
    }
    ASSERT_GE(line, 0);
    clickCodeRow(view, view->tree(section, side_handles::pane(0)), line);
    ASSERT_TRUE(view->linesPanel()->isVisible());

    ComparedTreePair *menus = window.repositoryTrees().pair(records::rpMenus);
    compare_app::views::ui::FullCollapseTrees({ menus->left(), menus->right() });
    // Every entry with entries below it is open.
    const auto allOpen = [](platform::VirtualTree *aTree) {
        int parents = 0;
        for (int row = 0; row < aTree->lineCount(); ++row) {
            const int parent = aTree->parentRow(row);
            if (parent < 0)
                continue;
            ++parents;
            if (!aTree->isExpanded(aTree->indexOfRow(parent)))
                return false;
        }
        return parents > 0;
    };
    ASSERT_FALSE(allOpen(menus->left()));
    struct PageCase
    {
        const char *name;
        QWidget *page;
        bool folds;
    };
    const PageCase pages[] = {
        { "models", window.ModelsTab, false },
        { "menus", window.MenusTab, true },
        { "overview", window.ComparisonOverviewTab, false },
    };
    for (const PageCase &p : pages) {
        SCOPED_TRACE(p.name);
        window.showPage(p.page);
        EXPECT_FALSE(window.menuPrevChangeBtn->isEnabled());
        EXPECT_FALSE(window.menuNextChangeBtn->isEnabled());
        EXPECT_EQ(window.menubtnExpandAll->isEnabled(), p.folds);
        EXPECT_EQ(window.menubtnCollapseAll->isEnabled(), p.folds);
    }
    EXPECT_TRUE(allOpen(menus->left()));
    EXPECT_TRUE(allOpen(menus->right()));

    // Back on the programs page the program is shown again, its changes to step through.
    window.comparedProjects().changes.DetailChanges.clear();
    window.showPage(window.ProgramsTab);
    EXPECT_FALSE(view->linesPanel()->isVisible());
    EXPECT_FALSE(window.comparedProjects().changes.DetailChanges.empty())
        << "the program clicked last was not shown again";
    EXPECT_TRUE(window.menuNextChangeBtn->isEnabled());
    EXPECT_TRUE(window.menubtnExpandAll->isEnabled());
    saveGrab(&window, "programs_page_shown_again.png");
}

} // namespace
