// The direct SQL section of the programs page driven as a person drives it: a task whose stored
// procedure call gains a last input argument is clicked, and its SQL lines stand side by side,
// the new argument facing an empty line, both painted as changed. A grab of the code view is
// saved beside the test (sql_section.png) for a person to look at.

#include "compare_app/side_handles.h"
#include "compare_window_fixture.h"

#include "compare_app/app/file_comparison.h"
#include "compare_app/compare/program_comparison.h"
#include "compare_app/compare/program_details.h"
#include "compare_app/ui/main_window.h"
#include "compare_app/views/ui/code_view.h"
#include "compare_app/views/ui/repository_tree_pair.h"
#include "compare_app/views/ui/tree_look.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QScrollArea>
#include <QTest>

#include "side_loading.h"

#include <gtest/gtest.h>

namespace {

using compare_app::ui::TForm1;
using namespace compare_app::compare;

const char kSqlPageProgram[]
    = VELTRANE_CORPUS_DIR "/compare/TilakHMSI_MGALC-6d9541c2-vs-d204935f-Prg_357/left/Source/"
                          "Prg_357.xml";

class SqlSectionPageTest : public CompareWindowTest
{
protected:
    // The program file against a copy whose first stored procedure call with variable 52 among
    // its input arguments gets variable 53 as its last one; both read as a command-line run
    // reads them (copies with the version lowered, which the program reads).
    bool compareWithAddedArgument(TForm1 &aWindow)
    {
        if (!QFile::exists(QString::fromLatin1(kSqlPageProgram)))
            return false;
        QDir().mkpath(dir.filePath(QStringLiteral("l")));
        QDir().mkpath(dir.filePath(QStringLiteral("r")));
        const QString left = side_loading::CopyWithSupportedVersion(
            QString::fromLatin1(kSqlPageProgram), dir.filePath(QStringLiteral("l")));
        const QString right = side_loading::CopyWithSupportedVersion(
            QString::fromLatin1(kSqlPageProgram), dir.filePath(QStringLiteral("r")));
        QFile file(right);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        QByteArray content = file.readAll();
        file.close();
        const qsizetype at = content.indexOf("<Argument Parent=\"1\" Variable=\"52\"/>");
        const qsizetype end = content.indexOf("</Arguments>", at);
        if (at < 0 || end < at)
            return false;
        content.insert(end, "<Argument Parent=\"1\" Variable=\"53\"/>");
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(content) != content.size())
            return false;
        file.close();

        return compareFilesInWindow(aWindow, left, right);
    }

    // The only program row whose direct SQL differs, found through the details as the page
    // fills them; -1 when none.
    static int sqlChangedRow(const TForm1 &window)
    {
        const foundation::CompareOptions options;
        const ProgramComparisonState &p = window.comparedProjects().programs;
        int found = -1;
        for (std::size_t i = 0; i < p.LeftProgramRows.size(); ++i) {
            const records::TProgram_Array &l = p.LeftProgramRows[i];
            const records::TProgram_Array &r = p.RightProgramRows[i];
            if (l.BlankLine || r.BlankLine)
                continue;
            ProgramDetailState details;
            details.show(
                side_handles::pane(0),
                ShowProgramDetails(side_handles::side(0), l.Program_ID, l.Task_ID, options));
            details.show(
                side_handles::pane(1),
                ShowProgramDetails(side_handles::side(1), r.Program_ID, r.Task_ID, options));
            CompareProgramDetails(details, options, side_handles::sides());
            if (details.Differs[std::size_t(records::sSQL)])
                found = found < 0 ? int(i) : -2;
        }
        return found;
    }
};

TEST_F(SqlSectionPageTest, TheAddedArgumentFacesAnEmptyLinePaintedAsChangedOnBothSides)
{
    TForm1 window;
    if (!compareWithAddedArgument(window))
        GTEST_SKIP() << "the corpus program is not here: " << kSqlPageProgram;
    const int row = sqlChangedRow(window);
    ASSERT_GE(row, 0) << "expected exactly one task whose SQL changed";

    compare_app::views::ui::ComparedTreePair *pair
        = window.repositoryTrees().pair(records::rpPrograms);
    platform::VirtualTree *tree = pair->left();
    for (int parent = tree->parentRow(row); parent >= 0; parent = tree->parentRow(parent))
        tree->setExpanded(tree->indexOfRow(parent), true);
    tree->scrollTo(tree->indexOfRow(row, 0));
    QApplication::processEvents();
    const QRect rect = tree->visualRect(tree->indexOfRow(row, 0));
    ASSERT_TRUE(rect.isValid());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
    QApplication::processEvents();
    ASSERT_TRUE(window.programDetails().Differs[std::size_t(records::sSQL)]);

    compare_app::views::ui::ProgramCodeView *view = window.ProgramCodeView;
    ASSERT_NE(view, nullptr);
    compare_app::views::ui::CodeViewTree *left = view->tree(records::sSQL, side_handles::pane(0));
    compare_app::views::ui::CodeViewTree *right = view->tree(records::sSQL, side_handles::pane(1));
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    ASSERT_TRUE(left->isVisible());
    ASSERT_TRUE(right->isVisible());
    ASSERT_EQ(left->lineCount(), right->lineCount());

    const QColor changed
        = compare_app::views::ui::ColorOfStored(window.treeLook().colors.ChangedColor);
    std::vector<int> painted;
    for (int line = 0; line < left->lineCount(); ++line) {
        const bool l = left->source()->background(line, 0) == changed;
        EXPECT_EQ(l, right->source()->background(line, 0) == changed) << "line " << line;
        if (l)
            painted.push_back(line);
    }
    ASSERT_EQ(painted.size(), 1U);
    EXPECT_TRUE(left->source()->text(painted.front(), 0).isEmpty());
    EXPECT_TRUE(right->source()->text(painted.front(), 0).startsWith(QLatin1Char('#')))
        << right->source()->text(painted.front(), 0).toStdString();
    EXPECT_EQ(view->rowTopInPane(records::sSQL, side_handles::pane(0), painted.front()),
              view->rowTopInPane(records::sSQL, side_handles::pane(1), painted.front()));

    // Both panes at the SQL section, for a person to look at.
    for (int side : { 0, 1 })
        view->scrollBox(side_handles::pane(side))
            ->ensureVisible(
                10,
                view->rowTopInPane(records::sSQL, side_handles::pane(side), painted.front()) + 9,
                10, 200);
    QApplication::processEvents();
    saveGrab(view, "sql_section.png");
}

} // namespace
