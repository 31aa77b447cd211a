// Every page and detail window of the compare program over two real project pairs, walked as a
// person walks them: each page shown with its first change chosen, at the window's own size and
// at 1024x700. Pictures are kept beside the test program (tour_<pair>_<size>_<page>.png) for a
// person to look at; the checks are what such a look found wrong once.

#include "compare_app/side_handles.h"
#include "compare_window_fixture.h"

#include "compare_app/compare/program_comparison.h"
#include "compare_app/compare/program_details.h"
#include "compare_app/compare/repository_details.h"
#include "compare_app/ui/main_window.h"
#include "compare_app/views/ui/code_view.h"
#include "compare_app/views/ui/data_source_detail_windows.h"
#include "compare_app/views/ui/detail_pair_window.h"
#include "compare_app/views/ui/detail_panes.h"
#include "compare_app/views/ui/repository_tree_pair.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using compare_app::ui::TForm1;
using compare_app::views::ui::ComparedTree;
using compare_app::views::ui::ComparedTreePair;

constexpr const char *kChizaiLeft = "Kowa-magic_CHIZAI_411-8a4a0199-vs-80785798/left/CHIZAI.edp";
constexpr const char *kChizaiRight = "Kowa-magic_CHIZAI_411-8a4a0199-vs-80785798/right/CHIZAI.edp";

class WindowTourTest : public CompareWindowTest
{
protected:
    static void keep(QWidget *aWidget, const QString &aName)
    {
        QApplication::processEvents();
        saveGrab(aWidget, aName.toUtf8().constData());
    }

    // Shows every page at the window's size, choosing the first change where the page has one.
    static void tour(TForm1 &aWindow, const QString &aPrefix)
    {
        keep(&aWindow, aPrefix + QStringLiteral("overview.png"));
        const std::pair<records::TRepository, const char *> pages[] = {
            { records::rpModels, "models" },
            { records::rpDataSources, "data_sources" },
            { records::rpPrograms, "programs" },
            { records::rpHelps, "helps" },
            { records::rpRights, "rights" },
            { records::rpMenus, "menus" },
            { records::rpCRR, "components" },
            { records::rpProgs, "programs_list" },
            { records::rpProjProps, "project_properties" },
        };
        for (const auto &[repository, name] : pages) {
            SCOPED_TRACE(name);
            const compare_app::ui::RepositoryPage *page = aWindow.repositoryPage(repository);
            ASSERT_NE(page, nullptr);
            aWindow.showPage(page->Tab);
            QApplication::processEvents();
            if (aWindow.menuNextRepChangeBtn->isEnabled()
                && aWindow.menuNextRepChangeBtn->isVisible())
                QTest::mouseClick(aWindow.menuNextRepChangeBtn, Qt::LeftButton);
            keep(&aWindow, aPrefix + QLatin1String(name) + QStringLiteral(".png"));
            // The first item both sides hold with a change, pressed as a person presses it.
            ComparedTreePair *pair = aWindow.repositoryTrees().pair(repository);
            if (!pair || !pair->left()->rows() || repository == records::rpPrograms)
                continue;
            ComparedTree *left = pair->left();
            for (int row = 0; row < left->rows()->listLength(); ++row) {
                if (left->rows()->markAt(row) != QLatin1String("C") || left->rows()->blankAt(row)
                    || pair->right()->rows()->blankAt(row) || !left->rowShown(row))
                    continue;
                left->scrollTo(left->indexOfRow(row, 1));
                QApplication::processEvents();
                const QRect rect = left->visualRect(left->indexOfRow(row, 1));
                QTest::mouseClick(left->viewport(), Qt::LeftButton, {}, rect.center());
                keep(&aWindow, aPrefix + QLatin1String(name) + QStringLiteral("_changed.png"));
                break;
            }
        }
        // The programs page with only its changes, then with the details expanded.
        aWindow.showPage(aWindow.ProgramsTab);
        QTest::mouseClick(aWindow.menuChangesOnly, Qt::LeftButton);
        keep(&aWindow, aPrefix + QStringLiteral("programs_changes_only.png"));
        QTest::mouseClick(aWindow.menuExpandDetails, Qt::LeftButton);
        keep(&aWindow, aPrefix + QStringLiteral("programs_expanded.png"));
        QTest::mouseClick(aWindow.menuExpandDetails, Qt::LeftButton);
        QTest::mouseClick(aWindow.menuChangesOnly, Qt::LeftButton);
        aWindow.showPage(aWindow.SupportingFilesTab);
        keep(&aWindow, aPrefix + QStringLiteral("supporting_files.png"));
        QTest::mouseClick(aWindow.menuSettings, Qt::LeftButton);
        keep(&aWindow, aPrefix + QStringLiteral("settings.png"));
        // The ribbon's other tabs.
        for (int tab = 1; tab < aWindow.dxRibbon1->count(); ++tab) {
            aWindow.dxRibbon1->setCurrentIndex(tab);
            keep(&aWindow, aPrefix + QStringLiteral("ribbon_%1.png").arg(tab));
        }
        aWindow.dxRibbon1->setCurrentIndex(0);
    }

    // The programs page with a changed program and then a changed task chosen, and the form
    // and argument windows of the first rows that open one.
    void programs(TForm1 &aWindow, const QString &aPrefix)
    {
        aWindow.showPage(aWindow.ProgramsTab);
        const compare_app::compare::ProgramComparisonState &rows
            = aWindow.comparedProjects().programs;
        int program = -1;
        int task = -1;
        for (int i = 0; i < int(rows.LeftProgramRows.size()); ++i) {
            const records::TProgram_Array &l = rows.LeftProgramRows[std::size_t(i)];
            if (l.BlankLine || rows.RightProgramRows[std::size_t(i)].BlankLine || l.vMode.isEmpty())
                continue;
            if (l.Level == 0 && program < 0 && l.vMode == QLatin1String("C"))
                program = i;
            if (l.Level > 0 && task < 0)
                task = i;
        }
        for (const auto &[row, name] :
             { std::pair { program, "changed_program" }, std::pair { task, "changed_task" } }) {
            if (row < 0)
                continue;
            aWindow.ShowSelectedProgramDetails(0, row);
            keep(&aWindow, aPrefix + QLatin1String(name) + QStringLiteral(".png"));
            if (aWindow.ProgramCodeView) {
                // The end of the code, where the boxes' scroll bars reach.
                for (int side = 0; side < 2; ++side) {
                    QScrollBar *bar = aWindow.ProgramCodeView->scrollBox(side_handles::pane(side))
                                          ->verticalScrollBar();
                    bar->setValue(bar->maximum());
                }
                keep(&aWindow, aPrefix + QLatin1String(name) + QStringLiteral("_end.png"));
            }
            if (!aWindow.ProgramCodeView)
                continue;
            // The first form both sides hold, opened in its comparison.
            compare_app::views::ui::CodeViewTree *forms
                = aWindow.ProgramCodeView->tree(records::sForms, side_handles::pane(0));
            const compare_app::compare::ProgramDetailState &details = aWindow.programDetails();
            for (int form = 0;
                 form < int(details.Left.Forms.size()) && form < int(details.Right.Forms.size());
                 ++form) {
                if (details.Left.Forms[std::size_t(form)].Display_ID == 0
                    || details.Right.Forms[std::size_t(form)].Display_ID == 0
                    || details.Left.Forms[std::size_t(form)].Program_ID == 0)
                    continue;
                bool opened = false;
                aWindow.AnswerDetailWindow = [&](QDialog &aForm) {
                    opened = true;
                    aForm.resize(aForm.sizeHint().expandedTo(QSize(900, 600)));
                    keep(&aForm, aPrefix + QLatin1String(name) + QStringLiteral("_form.png"));
                    aForm.close();
                };
                const int top = aWindow.ProgramCodeView->rowTopInPane(records::sForms,
                                                                      side_handles::pane(0), form);
                aWindow.ProgramCodeView->scrollBox(side_handles::pane(0))
                    ->ensureVisible(10, top + 9, 10, 40);
                QApplication::processEvents();
                const QRect rect = forms->visualRect(forms->indexOfRow(form, 1));
                QTest::mouseClick(forms->viewport(), Qt::LeftButton, {}, rect.center());
                QTest::mouseDClick(forms->viewport(), Qt::LeftButton, {}, rect.center());
                aWindow.AnswerDetailWindow = nullptr;
                EXPECT_TRUE(opened) << "form row " << form;
                break;
            }
        }
    }

    // The first changed data source both sides hold, with its column, index and foreign-key
    // windows.
    void dataSources(TForm1 &aWindow, const QString &aPrefix)
    {
        aWindow.showPage(aWindow.DataSourcesTab);
        ComparedTreePair *pair = aWindow.repositoryTrees().pair(records::rpDataSources);
        ComparedTree *tree = pair->left();
        int row = -1;
        for (int i = 0; i < tree->rows()->listLength() && row < 0; ++i) {
            if (tree->rows()->markAt(i) == QLatin1String("C") && !tree->rows()->blankAt(i)
                && !pair->right()->rows()->blankAt(i))
                row = i;
        }
        if (row < 0)
            return;
        const QRect at = tree->visualRect(tree->indexOfRow(row, 1));
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at.center());
        keep(&aWindow, aPrefix + QStringLiteral("data_source_details.png"));
        ASSERT_NE(aWindow.m_dataSourceWindows, nullptr);
        using namespace compare_app::compare;
        const std::pair<QString, QDialog *> sections[] = {
            { kColumnsSection, &aWindow.m_dataSourceWindows->columnWindow() },
            { kIndexesSection, &aWindow.m_dataSourceWindows->indexWindow() },
            { kForeignKeysSection, &aWindow.m_dataSourceWindows->foreignKeyWindow() },
        };
        for (const auto &[section, detailWindow] : sections) {
            ComparedTreePair *trees = aWindow.detailTrees(records::rpDataSources, section);
            if (!trees || trees->left()->lineCount() == 0 || trees->right()->lineCount() == 0)
                continue;
            ComparedTree *left = trees->left();
            // The section may lie below the detail box's shown part.
            for (QWidget *box = left->parentWidget(); box; box = box->parentWidget()) {
                if (auto *scroll = qobject_cast<QScrollArea *>(box)) {
                    scroll->ensureWidgetVisible(left, 0, 0);
                    break;
                }
            }
            QApplication::processEvents();
            const QRect rect = left->visualRect(left->indexOfRow(0, 1));
            if (!rect.isValid())
                continue;
            bool opened = false;
            aWindow.AnswerDetailWindow = [&](QDialog &aShown) {
                opened = &aShown == detailWindow;
                keep(&aShown,
                     aPrefix + QStringLiteral("window_") + section.toLower()
                         + QStringLiteral(".png"));
                aShown.close();
            };
            QTest::mouseClick(left->viewport(), Qt::LeftButton, {}, rect.center());
            QTest::mouseDClick(left->viewport(), Qt::LeftButton, {}, rect.center());
            aWindow.AnswerDetailWindow = nullptr;
            // The column window is modal; the index and foreign-key windows are not.
            if (detailWindow->isVisible()) {
                opened = true;
                keep(detailWindow,
                     aPrefix + QStringLiteral("window_") + section.toLower()
                         + QStringLiteral(".png"));
                detailWindow->close();
            }
            EXPECT_TRUE(opened) << section.toStdString();
        }
    }
};

TEST_F(WindowTourTest, EveryPageOfTwoCorpusPairsAtTwoSizes)
{
    const struct
    {
        const char *name;
        const char *left;
        const char *right;
    } pairs[] = { { "users", kUsersLeft, kUsersRight }, { "chizai", kChizaiLeft, kChizaiRight } };
    // The project-selection page a run starts on.
    for (const QSize size : { QSize(), QSize(1024, 700) }) {
        TForm1 window;
        window.show();
        if (size.isValid())
            window.resize(size);
        keep(&window,
             size.isValid() ? QStringLiteral("tour_selection_small.png")
                            : QStringLiteral("tour_selection_default.png"));
        EXPECT_EQ(window.activePage(), window.ProjectsSettingsTab);
    }
    bool any = false;
    for (const auto &pair : pairs) {
        SCOPED_TRACE(pair.name);
        for (const QSize size : { QSize(), QSize(1024, 700) }) {
            TForm1 window;
            if (!loadPairActive(window, pair.left, pair.right))
                continue;
            any = true;
            if (size.isValid())
                window.resize(size);
            QApplication::processEvents();
            const QString prefix
                = QStringLiteral("tour_%1_%2_")
                      .arg(QLatin1String(pair.name))
                      .arg(size.isValid() ? QStringLiteral("small") : QStringLiteral("default"));
            tour(window, prefix);
            programs(window, prefix);
            dataSources(window, prefix);
            window.close();
            resetCompareProgram();
        }
    }
    if (!any)
        GTEST_SKIP() << "the corpus is not at " VELTRANE_CORPUS_DIR;
}

// The counters above a compared program's code stood on one line: at 1024 pixels "Total
// changes" was cut off, and once filled they held the window (on every page) wider than that.
TEST_F(WindowTourTest, TheCountersOfAComparedProgramStayWholeInANarrowWindow)
{
    TForm1 window;
    if (!loadPairActive(window, kUsersLeft, kUsersRight))
        GTEST_SKIP() << "the corpus is not at " VELTRANE_CORPUS_DIR;
    window.resize(1024, 700);
    window.showPage(window.ProgramsTab);
    const compare_app::compare::ProgramComparisonState &rows = window.comparedProjects().programs;
    int changed = -1;
    for (int i = 0; i < int(rows.LeftProgramRows.size()) && changed < 0; ++i) {
        if (rows.LeftProgramRows[std::size_t(i)].vMode == QLatin1String("C")
            && !rows.RightProgramRows[std::size_t(i)].BlankLine)
            changed = i;
    }
    ASSERT_GE(changed, 0);
    window.ShowSelectedProgramDetails(0, changed);
    QApplication::processEvents();
    QWidget *panel
        = window.ProgramCodeView->findChild<QWidget *>(QStringLiteral("ProgramsCompareInfoPanel"));
    ASSERT_NE(panel, nullptr);
    const QLabel *total = window.ProgramCodeView->totalLabel();
    EXPECT_NE(total->text(), QStringLiteral("Total changes: 0"));
    const QList<QLabel *> counters = panel->findChildren<QLabel *>();
    ASSERT_EQ(counters.size(), 14);
    for (const QLabel *counter : counters) {
        SCOPED_TRACE(counter->objectName().toStdString());
        EXPECT_TRUE(panel->rect().contains(counter->geometry()))
            << "label " << counter->geometry().x() << "," << counter->geometry().y() << " "
            << counter->width() << "x" << counter->height() << ", panel " << panel->width() << "x"
            << panel->height();
        EXPECT_GE(counter->width(), counter->sizeHint().width());
        EXPECT_TRUE(counter->isVisible());
    }
    // The code panes start below the counters.
    EXPECT_GE(window.ProgramCodeView->scrollBox(side_handles::pane(0))
                  ->mapTo(panel->parentWidget(), QPoint())
                  .y(),
              panel->geometry().bottom());
    // No page holds the window wider afterwards.
    for (QWidget *page : { window.ModelsTab, window.ProgramsTab, window.MenusTab }) {
        window.showPage(page);
        QApplication::processEvents();
        EXPECT_LE(window.minimumSizeHint().width(), 1024) << page->objectName().toStdString();
        EXPECT_EQ(window.width(), 1024) << page->objectName().toStdString();
    }
}

// The first "Next" of "Rep. change" on a page chose the change in both trees but showed no
// details: the details wait for a row chosen on both sides, and the facing tree was only
// brought to the row after them.
TEST_F(WindowTourTest, TheFirstMoveToAChangeShowsItsDetails)
{
    TForm1 window;
    if (!loadPairActive(window, kUsersLeft, kUsersRight))
        GTEST_SKIP() << "the corpus is not at " VELTRANE_CORPUS_DIR;
    const struct
    {
        records::TRepository repository;
        QWidget *page;
    } pages[] = { { records::rpDataSources, window.DataSourcesTab },
                  { records::rpMenus, window.MenusTab },
                  { records::rpCRR, window.CRRTab } };
    for (const auto &[repository, page] : pages) {
        SCOPED_TRACE(page->objectName().toStdString());
        window.showPage(page);
        QApplication::processEvents();
        ComparedTreePair *pair = window.repositoryTrees().pair(repository);
        ASSERT_EQ(pair->left()->selectedRow(), -1);
        ASSERT_EQ(pair->right()->selectedRow(), -1);
        ASSERT_TRUE(window.menuNextRepChangeBtn->isEnabled());
        QTest::mouseClick(window.menuNextRepChangeBtn, Qt::LeftButton);
        QApplication::processEvents();
        const int row = pair->left()->selectedRow();
        ASSERT_GE(row, 0);
        EXPECT_EQ(pair->right()->selectedRow(), row);
        const compare_app::ui::RepositoryPage *shown = window.repositoryPage(repository);
        EXPECT_TRUE(shown->BottomPanel->isVisible());
        const compare_app::compare::RepositoryItemDetails &lists
            = *window.comparedProjects().details.of(repository);
        // The item the move chose, on the side that holds it.
        EXPECT_TRUE(lists.Shown[0] || lists.Shown[1]);
        compare_app::views::ui::DetailPanePair *panes = window.detailPanes(repository);
        const bool added = pair->left()->rows()->blankAt(row);
        if (added)
            EXPECT_EQ(panes->panelBG(side_handles::pane(1))->text(), QStringLiteral("Added"));
        else
            EXPECT_TRUE(panes->contentShown(side_handles::pane(0))
                        || !panes->panelBG(side_handles::pane(0))->text().isEmpty());
    }
}

// The ribbon strip scrolled every ribbon tab as wide as the widest: on the short "Layout" tab
// a scroll bar led to an empty strip. The window is narrower than the repositories tab with
// all its groups folded.
TEST_F(WindowTourTest, OnlyARibbonTabWiderThanTheWindowScrolls)
{
    TForm1 window;
    if (!loadPairActive(window, kUsersLeft, kUsersRight))
        GTEST_SKIP() << "the corpus is not at " VELTRANE_CORPUS_DIR;
    window.resize(600, 700);
    QApplication::processEvents();
    auto *strip = window.findChild<QScrollArea *>(QStringLiteral("RibbonStrip"));
    ASSERT_NE(strip, nullptr);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        window.dxRibbon1->setCurrentWidget(window.RepositoriesMenuTab);
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_TRUE(strip->horizontalScrollBar()->isVisible());
        EXPECT_GT(strip->widget()->width(), strip->viewport()->width());
        const int pagesTop = window.MainPageControl->mapTo(&window, QPoint()).y();
        window.dxRibbon1->setCurrentWidget(window.LayoutMenuTab);
        QApplication::processEvents();
        QApplication::processEvents();
        // The pages below keep their place, though the strip's scroll bar went.
        EXPECT_EQ(window.MainPageControl->mapTo(&window, QPoint()).y(), pagesTop);
        EXPECT_FALSE(strip->horizontalScrollBar()->isVisible());
        EXPECT_LE(strip->widget()->width(), strip->viewport()->width());
        // Every command of the tab is still there at its full width.
        for (const QToolButton *button : window.LayoutMenuTab->findChildren<QToolButton *>()) {
            if (button->isVisible())
                EXPECT_GE(button->width(), button->sizeHint().width())
                    << button->objectName().toStdString();
        }
    }
}

} // namespace
