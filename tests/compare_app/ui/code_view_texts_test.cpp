// What the code view of the programs page shows on real projects, checked against the XML the
// projects were read from: the expressions with their texts, a Call of a program with the
// called program's entry in the programs list and its name, a Call that changed only in its
// destination subform with that destination, and no line marked changed for a field the
// compare program does not weigh. Grabs (code_view_expressions.png, code_view_calls.png,
// code_view_call_destination.png, code_view_unweighed_lines.png) are kept for a person to look at.

#include "compare_app/side_handles.h"
#include "compare_window_fixture.h"

#include "compare_app/compare/program_comparison.h"
#include "compare_app/compare/program_details.h"
#include "compare_app/model/project_store.h"
#include "compare_app/ui/main_window.h"
#include "compare_app/views/ui/code_view.h"
#include "compare_app/views/ui/repository_tree_pair.h"
#include "model/comp_data.h"

#include "side_loading.h"

#include <QApplication>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

namespace {

using compare_app::ui::TForm1;
using compare_app::views::ui::CodeViewTree;
using compare_app::views::ui::ProgramCodeView;
using namespace compare_app::compare;

constexpr const char *kLibraryPair = "lucaskup_ESPROSIS-MAGIC-5d05c3d4-vs-659108b9";
constexpr const char *kLibraryLeft
    = "lucaskup_ESPROSIS-MAGIC-5d05c3d4-vs-659108b9/left/Biblioteca.edp";
constexpr const char *kLibraryRight
    = "lucaskup_ESPROSIS-MAGIC-5d05c3d4-vs-659108b9/right/Biblioteca.edp";
// A program on both sides that calls two other programs and has expressions of its own.
constexpr int kCallingProgramISN = 17;
constexpr const char *kDestinationPair = "TilakHMSI_MGALC-6d9541c2-vs-d204935f-Prg_357";

// A side's programs as its sources list them: the entry number of each program ISN in the
// outline (Progs.xml) and its name in the headers (ProgramHeaders.xml).
struct ListedPrograms
{
    std::map<int, int> entryOfISN;
    std::map<int, QString> nameOfISN;
};

ListedPrograms readListedPrograms(const QString &aSourceFolder)
{
    ListedPrograms listed;
    pugi::xml_document outline;
    if (outline.load_file(QDir(aSourceFolder).filePath(QStringLiteral("Progs.xml")).toUtf8())) {
        int entry = 0;
        for (pugi::xml_node program : outline.child("Application")
                                          .child("ProgramsRepositoryOutLine")
                                          .child("Programs")
                                          .children("Program"))
            listed.entryOfISN[program.attribute("id").as_int()] = ++entry;
    }
    pugi::xml_document headers;
    if (headers.load_file(
            QDir(aSourceFolder).filePath(QStringLiteral("ProgramHeaders.xml")).toUtf8())) {
        for (pugi::xml_node program :
             headers.child("Application").child("ProgramsRepositoryHeaders").children("Program")) {
            const pugi::xml_node header = program.child("Header");
            listed.nameOfISN[header.attribute("id").as_int()]
                = QString::fromUtf8(header.attribute("Description").value());
        }
    }
    return listed;
}

// The texts a row of a code-view tree shows, one per column.
QStringList shownCells(const CodeViewTree *aTree, int aRow)
{
    QStringList cells;
    for (int column = 0; column < aTree->treeModel()->columnCount(); ++column)
        cells << aTree->indexOfRow(aRow, column).data(Qt::DisplayRole).toString().trimmed();
    return cells;
}

class CodeViewTextsTest : public CompareWindowTest
{
protected:
    // Clicks a programs-tree row inside its viewport, its parents opened and it scrolled into
    // view first.
    static void pressProgramRow(platform::VirtualTree *aTree, int aRow)
    {
        for (int row = aTree->parentRow(aRow); row >= 0; row = aTree->parentRow(row))
            aTree->setExpanded(aTree->indexOfRow(row), true);
        aTree->scrollTo(aTree->indexOfRow(aRow));
        QApplication::processEvents();
        const QRect rect = aTree->visualRect(aTree->indexOfRow(aRow));
        ASSERT_TRUE(rect.isValid()) << "row " << aRow;
        QTest::mouseClick(aTree->viewport(), Qt::LeftButton, {}, rect.center());
        QApplication::processEvents();
    }

    // The row of a side's programs list that stands for the program with ISN aISN itself.
    static int programRowOf(const TForm1 &window, int aSide, int aISN)
    {
        const ProgramComparisonState &p = window.comparedProjects().programs;
        const auto &rows = aSide == 0 ? p.LeftProgramRows : p.RightProgramRows;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (!rows[i].BlankLine && rows[i].Task_ID == 0 && rows[i].FlowISN == aISN)
                return int(i);
        }
        return -1;
    }

    // Loads the library pair whole and opens the programs page on the calling program.
    bool showCallingProgram(TForm1 &aWindow)
    {
        aWindow.resize(1500, 1000);
        if (!loadPairActive(aWindow, kLibraryLeft, kLibraryRight))
            return false;
        QTest::mouseClick(aWindow.CompareProgramsMenu, Qt::LeftButton);
        QApplication::processEvents();
        const int row = programRowOf(aWindow, 0, kCallingProgramISN);
        EXPECT_GE(row, 0) << "the calling program is not listed";
        if (row < 0)
            return false;
        pressProgramRow(aWindow.repositoryTrees().pair(records::rpPrograms)->left(), row);
        EXPECT_TRUE(aWindow.programDetails().Left.Shown && aWindow.programDetails().Right.Shown);
        return aWindow.programDetails().Left.Shown && aWindow.programDetails().Right.Shown;
    }

    static QString corpusSourceFolder(const char *aPair, const char *aSide)
    {
        return QStringLiteral(VELTRANE_CORPUS_DIR "/compare/") + QLatin1String(aPair)
            + QLatin1Char('/') + QLatin1String(aSide) + QStringLiteral("/Source");
    }

    // Scrolls a section of the code view into sight on both sides, for the grab.
    static void bringIntoSight(ProgramCodeView *aView, records::TSection aSection, int aLine = 0)
    {
        for (int side : { 0, 1 }) {
            const int top = aView->rowTopInPane(aSection, side_handles::pane(side), aLine);
            if (top >= 0)
                aView->scrollBox(side_handles::pane(side))->ensureVisible(10, top, 10, 200);
        }
        QApplication::processEvents();
    }
};

// The expressions of a task show their texts in the expression column, on both sides, and as
// many rows as the task has expressions in its file.
TEST_F(CodeViewTextsTest, ExpressionsShowTheirTexts)
{
    TForm1 window;
    if (!showCallingProgram(window))
        GTEST_SKIP() << "the corpus is not here";
    ProgramCodeView *view = window.ProgramCodeView;
    for (int side : { 0, 1 }) {
        const CodeViewTree *tree = view->tree(records::sExpressions, side_handles::pane(side));
        const auto &lines = side == 0 ? window.programDetails().Left.Expressions
                                      : window.programDetails().Right.Expressions;
        int shown = 0;
        for (int row = 0; row < tree->lineCount(); ++row) {
            if (lines[std::size_t(row)].BlankLine)
                continue;
            ++shown;
            const QStringList cells = shownCells(tree, row);
            EXPECT_EQ(cells.value(0), QString::number(lines[std::size_t(row)].ExprID));
            EXPECT_FALSE(cells.value(1).isEmpty())
                << "side " << side << " expression " << cells.value(0).toStdString();
        }
        // The program's own level holds the expressions listed in its file before its first
        // subtask.
        pugi::xml_document program;
        ASSERT_TRUE(
            program.load_file((corpusSourceFolder(kLibraryPair, side == 0 ? "left" : "right")
                               + QStringLiteral("/Prg_%1.xml").arg(kCallingProgramISN))
                                  .toUtf8()));
        const pugi::xml_node task = program.child("Application")
                                        .child("ProgramsRepository")
                                        .child("Programs")
                                        .child("Task");
        int inFile = 0;
        for (pugi::xml_node e : task.child("Expressions").children("Expression"))
            inFile += QString::fromUtf8(e.child("ExpSyntax").attribute("val").value()).isEmpty()
                ? 0
                : 1;
        EXPECT_GT(inFile, 0);
        EXPECT_EQ(shown, inFile) << "side " << side;
    }
    bringIntoSight(view, records::sExpressions);
    saveGrab(window.ProgramsTab, QStringLiteral("code_view_expressions.png"));
}

// A complete load names every program of both sides, and a Call of a program shows the called
// program's entry number in its side's programs list and its name from the headers, whatever
// the ISN the file stores.
TEST_F(CodeViewTextsTest, CallLinesShowTheCalledProgramsEntryAndName)
{
    TForm1 window;
    if (!showCallingProgram(window))
        GTEST_SKIP() << "the corpus is not here";
    int callsChecked = 0;
    int callsByOtherNumber = 0;
    for (int side : { 0, 1 }) {
        const ListedPrograms listed
            = readListedPrograms(corpusSourceFolder(kLibraryPair, side == 0 ? "left" : "right"));
        ASSERT_FALSE(listed.nameOfISN.empty());
        const ::model::TComp_Data *data = compare_app::model::compareStore().CompData.find(side);
        ASSERT_NE(data, nullptr);
        // The program names of the side were read from its own source folder: every program
        // of the headers is named.
        for (const auto &[isn, name] : listed.nameOfISN) {
            const bool named = std::any_of(
                data->ProgramHeaders.begin(), data->ProgramHeaders.end(), [&](const auto &aHeader) {
                    return aHeader.ProgramISN == isn && aHeader.ProgramName == name;
                });
            EXPECT_TRUE(named) << "side " << side << " ISN " << isn;
        }

        const CodeViewTree *tree
            = window.ProgramCodeView->tree(records::sLogic, side_handles::pane(side));
        const auto &lines
            = side == 0 ? window.programDetails().Left.Logic : window.programDetails().Right.Logic;
        for (int row = 0; row < tree->lineCount(); ++row) {
            const records::TCodeView_Logic &line = lines[std::size_t(row)];
            if (line.BlankLine || line.OpType != records::otCallTask)
                continue;
            const records::TOperation_Call_Task &call
                = data->Operations_Call_Task[std::size_t(line.Operation_Index)];
            if (call.Mode != QLatin1Char('P'))
                continue;
            const int isn = call.CallObject_v10ID;
            ASSERT_TRUE(listed.entryOfISN.count(isn)) << isn;
            const QStringList cells = shownCells(tree, row);
            EXPECT_TRUE(cells.contains(QStringLiteral("Call Program:")))
                << cells.join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(cells.contains(QString::number(listed.entryOfISN.at(isn))))
                << "side " << side << " ISN " << isn << ": "
                << cells.join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(cells.contains(listed.nameOfISN.at(isn)))
                << "side " << side << " ISN " << isn << ": "
                << cells.join(QLatin1Char('|')).toStdString();
            ++callsChecked;
            callsByOtherNumber += listed.entryOfISN.at(isn) != isn ? 1 : 0;
        }
    }
    EXPECT_GE(callsChecked, 4);
    // The pair is worth its salt only where an entry number is not the ISN.
    EXPECT_GT(callsByOtherNumber, 0);
    bringIntoSight(window.ProgramCodeView, records::sLogic);
    saveGrab(window.ProgramsTab, QStringLiteral("code_view_calls.png"));
}

// A data-view Link line shows its index word with the index's number in one column, its
// direction in the next and its condition two further on; a condition other than "Yes" is not
// lost.
TEST_F(CodeViewTextsTest, ALinkLineShowsItsIndexDirectionAndCondition)
{
    // A program the right side added, with one Link.
    constexpr int kLinkingProgramISN = 21;
    TForm1 window;
    window.resize(1500, 1000);
    if (!loadPairActive(window, kLibraryLeft, kLibraryRight))
        GTEST_SKIP() << "the corpus is not here";
    QTest::mouseClick(window.CompareProgramsMenu, Qt::LeftButton);
    const int row = programRowOf(window, 1, kLinkingProgramISN);
    ASSERT_GE(row, 0) << "the linking program is not listed";
    platform::VirtualTree *programs = window.repositoryTrees().pair(records::rpPrograms)->right();
    const int program
        = window.comparedProjects().programs.RightProgramRows[std::size_t(row)].Program_ID;
    const CodeViewTree *tree
        = window.ProgramCodeView->tree(records::sDataView, side_handles::pane(1));
    const auto linkCells = [&] {
        const auto &lines = window.programDetails().Right.DataView;
        std::vector<QStringList> cells;
        for (int line = 0; line < tree->lineCount(); ++line) {
            if (lines[std::size_t(line)].OpType == records::otLink)
                cells.push_back(shownCells(tree, line));
        }
        return cells;
    };
    const auto check = [&](const QString &aCondition) {
        const std::vector<QStringList> links = linkCells();
        ASSERT_EQ(links.size(), 1u);
        const QStringList &cells = links.front();
        const std::string joined = cells.join(QLatin1Char('|')).toStdString();
        const auto index = std::find_if(cells.begin(), cells.end(), [](const QString &c) {
            return c.startsWith(QStringLiteral("Index:  "));
        });
        ASSERT_NE(index, cells.end()) << joined;
        const int at = int(index - cells.begin());
        EXPECT_EQ(cells.value(at + 1), QStringLiteral("Direction: Default")) << joined;
        EXPECT_EQ(cells.value(at + 3), aCondition) << joined;
    };

    pressProgramRow(programs, row);
    ASSERT_TRUE(window.programDetails().Right.Shown);
    // Its Link asks for no condition.
    check(QString());
    bringIntoSight(window.ProgramCodeView, records::sDataView);
    saveGrab(window.ProgramsTab, QStringLiteral("code_view_link.png"));

    // Made conditional in the side's store, in place, and shown again.
    auto *right
        = const_cast<::model::TComp_Data *>(compare_app::model::compareStore().CompData.find(1));
    ASSERT_NE(right, nullptr);
    int links = 0;
    for (records::TOperation_Link &link : right->Operations_Link) {
        if (link.Program_ID == program) {
            link.Flow_CND = -2;
            ++links;
        }
    }
    ASSERT_EQ(links, 1);
    window.ShowSelectedProgramDetails(1, row);
    QApplication::processEvents();
    check(QStringLiteral("Cnd: N"));
}

// The same layout on both sides of a program pair with many Links, each Link's direction and
// condition as its file gives them.
TEST_F(CodeViewTextsTest, TheLinksOfAProgramPairShowTheirColumnsOnBothSides)
{
    const QString left
        = corpusSourceFolder(kDestinationPair, "left") + QStringLiteral("/Prg_357.xml");
    const QString right
        = corpusSourceFolder(kDestinationPair, "right") + QStringLiteral("/Prg_357.xml");
    if (!QFile::exists(left) || !QFile::exists(right))
        GTEST_SKIP() << "the corpus is not here";
    QDir().mkpath(dir.filePath(QStringLiteral("l")));
    QDir().mkpath(dir.filePath(QStringLiteral("r")));
    TForm1 window;
    ASSERT_TRUE(compareFilesInWindow(
        window, side_loading::CopyWithSupportedVersion(left, dir.filePath(QStringLiteral("l"))),
        side_loading::CopyWithSupportedVersion(right, dir.filePath(QStringLiteral("r")))));
    window.resize(1500, 1000);
    compare_app::views::ui::ComparedTreePair *pair
        = window.repositoryTrees().pair(records::rpPrograms);
    const ProgramComparisonState &programs = window.comparedProjects().programs;
    int linksSeen = 0;
    int pictureRow = -1;
    int pictureLine = 0;
    for (int row = 0; row < int(programs.LeftProgramRows.size()); ++row) {
        if (programs.LeftProgramRows[std::size_t(row)].BlankLine
            || programs.RightProgramRows[std::size_t(row)].BlankLine)
            continue;
        pressProgramRow(pair->left(), row);
        for (int side : { 0, 1 }) {
            const ::model::TComp_Data *data
                = compare_app::model::compareStore().CompData.find(side);
            const auto &lines = side == 0 ? window.programDetails().Left.DataView
                                          : window.programDetails().Right.DataView;
            const CodeViewTree *tree
                = window.ProgramCodeView->tree(records::sDataView, side_handles::pane(side));
            for (int line = 0; line < tree->lineCount(); ++line) {
                const records::TCodeView_Logic &l = lines[std::size_t(line)];
                if (l.BlankLine || l.OpType != records::otLink)
                    continue;
                const records::TOperation_Link &link
                    = data->Operations_Link[std::size_t(l.Operation_Index)];
                const QStringList cells = shownCells(tree, line);
                const std::string joined = cells.join(QLatin1Char('|')).toStdString();
                const int at = int(cells.indexOf(QRegularExpression(QStringLiteral("Index:  .*"))));
                ASSERT_GE(at, 0) << joined;
                EXPECT_EQ(cells.value(at + 1),
                          link.Direction == QLatin1Char('A')
                              ? QStringLiteral("Direction: Default")
                              : QStringLiteral("Direction: Reversed"))
                    << joined;
                EXPECT_EQ(cells.value(at + 3).isEmpty(), link.Flow_CND == -1) << joined;
                ++linksSeen;
                if (pictureRow < 0 && side == 1) {
                    pictureRow = row;
                    pictureLine = line;
                }
            }
        }
    }
    EXPECT_GE(linksSeen, 2);
    if (pictureRow >= 0) {
        pressProgramRow(pair->left(), pictureRow);
        bringIntoSight(window.ProgramCodeView, records::sDataView, pictureLine);
        saveGrab(window.ProgramsTab, QStringLiteral("code_view_links.png"));
    }
}

// Two versions of a program whose subtask calls gained or changed their destination subform:
// each changed Call line shows its destination on the side that has one, so the change is seen.
TEST_F(CodeViewTextsTest, ACallChangedInItsDestinationShowsTheDestination)
{
    const QString left
        = corpusSourceFolder(kDestinationPair, "left") + QStringLiteral("/Prg_357.xml");
    const QString right
        = corpusSourceFolder(kDestinationPair, "right") + QStringLiteral("/Prg_357.xml");
    if (!QFile::exists(left) || !QFile::exists(right))
        GTEST_SKIP() << "the corpus is not here";
    QDir().mkpath(dir.filePath(QStringLiteral("l")));
    QDir().mkpath(dir.filePath(QStringLiteral("r")));
    TForm1 window;
    ASSERT_TRUE(compareFilesInWindow(
        window, side_loading::CopyWithSupportedVersion(left, dir.filePath(QStringLiteral("l"))),
        side_loading::CopyWithSupportedVersion(right, dir.filePath(QStringLiteral("r")))));
    window.resize(1500, 1000);
    compare_app::views::ui::ComparedTreePair *pair
        = window.repositoryTrees().pair(records::rpPrograms);
    const ProgramComparisonState &programs = window.comparedProjects().programs;
    int destinationsSeen = 0;
    int shownRow = -1;
    int shownLine = -1;
    for (int row = 0; row < int(programs.LeftProgramRows.size()) && destinationsSeen == 0; ++row) {
        if (programs.LeftProgramRows[std::size_t(row)].BlankLine
            || programs.RightProgramRows[std::size_t(row)].BlankLine)
            continue;
        pressProgramRow(pair->left(), row);
        for (int side : { 0, 1 }) {
            const ::model::TComp_Data *data
                = compare_app::model::compareStore().CompData.find(side);
            const auto &lines = side == 0 ? window.programDetails().Left.Logic
                                          : window.programDetails().Right.Logic;
            const CodeViewTree *tree
                = window.ProgramCodeView->tree(records::sLogic, side_handles::pane(side));
            for (int line = 0; line < int(lines.size()); ++line) {
                const records::TCodeView_Logic &l = lines[std::size_t(line)];
                if (l.BlankLine || l.OpType != records::otCallTask)
                    continue;
                const QString destination
                    = data->Operations_Call_Task[std::size_t(l.Operation_Index)].Destination;
                if (destination.isEmpty())
                    continue;
                EXPECT_TRUE(
                    shownCells(tree, line).contains(QStringLiteral("Destination:  ") + destination))
                    << shownCells(tree, line).join(QLatin1Char('|')).toStdString();
                if (l.vMode == QLatin1String("C")) {
                    ++destinationsSeen;
                    shownRow = row;
                    shownLine = line;
                }
            }
        }
    }
    ASSERT_GT(destinationsSeen, 0) << "no changed Call line with a destination";
    pressProgramRow(pair->left(), shownRow);
    bringIntoSight(window.ProgramCodeView, records::sLogic, shownLine);
    saveGrab(window.ProgramsTab, QStringLiteral("code_view_call_destination.png"));
}

// The lines of two versions of a program file whose only differences are what a line does not
// show and the compare program does not weigh: a Select's toolkit index and the engine's own
// bookkeeping (dit and recompile lists, the studio that last changed it), a Call's route flag
// written as "no" where the older export left it out. Keyed by the operation's FlowIsn; an id
// used by several tasks counts only when it is unseen-only in each.
std::set<int> linesDifferingUnseen(const QString &aLeft, const QString &aRight)
{
    const auto operations = [](const QString &aFile) {
        std::map<std::pair<QString, int>, QStringList> found;
        pugi::xml_document document;
        if (!document.load_file(aFile.toUtf8()))
            return found;
        // Tasks are told apart by their place in the file; both versions hold the same tasks.
        std::map<std::size_t, int> taskNumbers;
        for (pugi::xpath_node task : document.select_nodes("//Task"))
            taskNumbers.emplace(task.node().hash_value(), int(taskNumbers.size()));
        for (const char *kind : { "Select", "CallTask" }) {
            for (pugi::xpath_node op :
                 document.select_nodes((QStringLiteral("//") + kind).toUtf8())) {
                QStringList children;
                const auto addChildren = [&](pugi::xml_node aNode) {
                    for (pugi::xml_node child : aNode.children()) {
                        std::ostringstream text;
                        child.print(text, "", pugi::format_raw);
                        children << QString::fromStdString(text.str());
                    }
                };
                addChildren(op.node());
                // The operation's own task: the nearest task element above it.
                pugi::xml_node taskNode = op.node().parent();
                while (taskNode && QLatin1String(taskNode.name()) != QLatin1String("Task"))
                    taskNode = taskNode.parent();
                // A virtual Select's variable, as its task defines it (by the Select's column
                // number), is weighed with the line; one whose definition is not found is left
                // out.
                if (QLatin1String(op.node().child("Type").attribute("val").value())
                    == QLatin1String("V")) {
                    const pugi::xml_node column
                        = taskNode.child("Resource")
                              .child("Columns")
                              .find_child_by_attribute(
                                  "Column", "id",
                                  op.node().child("Column").attribute("val").value());
                    std::ostringstream text;
                    column.print(text, "", pugi::format_raw);
                    children << (column ? QStringLiteral("variable ") : QStringLiteral("none "))
                            + QString::fromStdString(text.str());
                }
                const QString key = QString::fromUtf8(kind) + QLatin1Char('/')
                    + QString::number(taskNumbers[taskNode.hash_value()]);
                found[{ key, op.node().attribute("FlowIsn").as_int() }] = children;
            }
        }
        return found;
    };
    const auto unseen = [](const QString &aKind, const QString &aChild) {
        static const QStringList selectParts { QStringLiteral("<_DitIndexForToolkit"),
                                               QStringLiteral("<INT_DIT_INFO"),
                                               QStringLiteral("<INT_RCMP_INFO"),
                                               QStringLiteral("<Modifier") };
        if (aChild.startsWith(QLatin1String("none ")))
            return false;
        if (aKind.startsWith(QLatin1String("Select/")))
            return std::any_of(selectParts.begin(), selectParts.end(),
                               [&](const QString &p) { return aChild.startsWith(p); });
        return aChild == QLatin1String("<IsRoute val=\"N\" />")
            || aChild == QLatin1String("<IsRoute val=\"N\"/>");
    };
    const auto left = operations(aLeft);
    const auto right = operations(aRight);
    std::map<int, bool> onlyUnseen;
    for (const auto &[key, children] : left) {
        const auto other = right.find(key);
        if (other == right.end())
            continue;
        QStringList differing;
        for (const QString &child : children)
            if (!other->second.contains(child))
                differing << child;
        for (const QString &child : other->second)
            if (!children.contains(child))
                differing << child;
        const bool undefined = children.filter(QStringLiteral("none ")).size() > 0;
        const bool hidden = !undefined && !differing.isEmpty()
            && std::all_of(differing.begin(), differing.end(),
                           [&](const QString &c) { return unseen(key.first, c); });
        const bool same = differing.isEmpty();
        auto [at, added] = onlyUnseen.emplace(key.second, hidden);
        if (!added)
            at->second = at->second && (hidden || same);
        else if (same)
            at->second = false;
    }
    std::set<int> ids;
    for (const auto &[id, hidden] : onlyUnseen)
        if (hidden)
            ids.insert(id);
    return ids;
}

// Every task of two versions of a program, shown in turn: a data-view or logic line that
// differs from its facing line only in what neither side's line shows, and what the compare
// program does not weigh, is not marked changed. The file pair has such lines in both lists.
TEST_F(CodeViewTextsTest, LinesDifferingOnlyInUnweighedFieldsAreNotMarked)
{
    const QString left
        = corpusSourceFolder(kDestinationPair, "left") + QStringLiteral("/Prg_357.xml");
    const QString right
        = corpusSourceFolder(kDestinationPair, "right") + QStringLiteral("/Prg_357.xml");
    if (!QFile::exists(left) || !QFile::exists(right))
        GTEST_SKIP() << "the corpus is not here";
    const std::set<int> unseenOnly = linesDifferingUnseen(left, right);
    ASSERT_GE(unseenOnly.size(), 5u);
    QDir().mkpath(dir.filePath(QStringLiteral("l")));
    QDir().mkpath(dir.filePath(QStringLiteral("r")));
    TForm1 window;
    ASSERT_TRUE(compareFilesInWindow(
        window, side_loading::CopyWithSupportedVersion(left, dir.filePath(QStringLiteral("l"))),
        side_loading::CopyWithSupportedVersion(right, dir.filePath(QStringLiteral("r")))));
    window.resize(1500, 1000);
    compare_app::views::ui::ComparedTreePair *pair
        = window.repositoryTrees().pair(records::rpPrograms);
    const ProgramComparisonState &programs = window.comparedProjects().programs;
    std::set<int> linesSeen;
    int grabRow = -1;
    for (int row = 0; row < int(programs.LeftProgramRows.size()); ++row) {
        if (programs.LeftProgramRows[std::size_t(row)].BlankLine
            || programs.RightProgramRows[std::size_t(row)].BlankLine)
            continue;
        pressProgramRow(pair->left(), row);
        for (const records::TSection section : { records::sDataView, records::sLogic }) {
            const auto &lines = section == records::sDataView
                ? window.programDetails().Left.DataView
                : window.programDetails().Left.Logic;
            const auto &facing = section == records::sDataView
                ? window.programDetails().Right.DataView
                : window.programDetails().Right.Logic;
            const CodeViewTree *l = window.ProgramCodeView->tree(section, side_handles::pane(0));
            const CodeViewTree *r = window.ProgramCodeView->tree(section, side_handles::pane(1));
            for (int line = 0; line < int(lines.size()); ++line) {
                const records::TCodeView_Logic &shown = lines[std::size_t(line)];
                if (shown.BlankLine || facing[std::size_t(line)].BlankLine
                    || facing[std::size_t(line)].FlowISN != shown.FlowISN
                    || !unseenOnly.count(shown.FlowISN)
                    || (shown.OpType != records::otSelect && shown.OpType != records::otCallTask))
                    continue;
                linesSeen.insert(shown.FlowISN);
                if (grabRow < 0 && section == records::sDataView)
                    grabRow = row;
                EXPECT_TRUE(shown.vMode.isEmpty())
                    << "task row " << row << " section " << section << " FlowIsn " << shown.FlowISN
                    << ": " << shownCells(l, line).join(QLatin1Char('|')).toStdString() << " / "
                    << shownCells(r, line).join(QLatin1Char('|')).toStdString();
            }
        }
    }
    EXPECT_GE(linesSeen.size(), 5u);
    if (grabRow >= 0)
        pressProgramRow(pair->left(), grabRow);
    bringIntoSight(window.ProgramCodeView, records::sDataView);
    saveGrab(window.ProgramsTab, QStringLiteral("code_view_unweighed_lines.png"));
}

} // namespace
