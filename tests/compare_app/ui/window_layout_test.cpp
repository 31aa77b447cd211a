// The main window's layout after a comparison: the ribbon groups' captions under their buttons,
// the groups that fold into drop-downs where the window is too narrow for the ribbon,
// a window that shrinks to a small screen's width on every page, the overview pictures that
// leave "Expand details" alone, and the detail panes written only once a page was shown.
#include "compare_app/side_handles.h"
#include "compare_window_fixture.h"

#include "compare_app/compare/logic_line_details.h"
#include "compare_app/model/project_store.h"
#include "compare_app/ui/main_window.h"
#include "foundation/translation.h"
#include "platform/ui/ribbon_group.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

using compare_app::ui::TForm1;

class WindowLayoutTest : public CompareWindowTest
{
};

// The rectangle of aWidget in aWindow's coordinates.
QRect windowRect(const QWidget *aWidget, const QWidget *aWindow)
{
    return QRect(aWidget->mapTo(aWindow, QPoint(0, 0)), aWidget->size());
}

// The captions were pushed into the buttons above them once the interface font was larger than
// the ribbon's fixed height allowed for.
TEST_F(WindowLayoutTest, RibbonGroupCaptionsSitBelowTheirButtonsInsideTheRibbon)
{
    for (const int fontSize : { 8, 10, 12 }) {
        SCOPED_TRACE(fontSize);
        foundation::UserInterface().FontSize = fontSize;
        TForm1 window;
        if (!loadUsersPair(window))
            GTEST_SKIP() << "the corpus is not at " VELTRANE_CORPUS_DIR;
        window.showPage(window.ModelsTab);
        QApplication::processEvents();
        if (fontSize == 8)
            saveGrab(window.dxRibbon1, "compare_ribbon.png");
        const QRect page = windowRect(window.RepositoriesMenuTab, &window);
        ASSERT_EQ(window.RepositoryMenuGroups.size(), 5);
        for (QWidget *group : window.RepositoryMenuGroups) {
            SCOPED_TRACE(group->objectName().toStdString());
            ASSERT_TRUE(group->isVisible());
            const QList<QLabel *> captions = group->findChildren<QLabel *>();
            ASSERT_EQ(captions.size(), 1);
            const QRect caption = windowRect(captions.front(), &window);
            // The whole caption shows, at its full height.
            EXPECT_TRUE(page.contains(caption)) << "caption bottom " << caption.bottom()
                                                << ", ribbon page bottom " << page.bottom();
            EXPECT_GE(caption.height(), captions.front()->fontMetrics().height());
            const QList<QToolButton *> buttons = group->findChildren<QToolButton *>();
            ASSERT_FALSE(buttons.isEmpty());
            for (const QToolButton *button : buttons) {
                if (!button->isVisible())
                    continue;
                const QRect rect = windowRect(button, &window);
                EXPECT_FALSE(rect.intersects(caption))
                    << button->objectName().toStdString() << " bottom " << rect.bottom()
                    << ", caption top " << caption.top();
                EXPECT_TRUE(page.contains(rect)) << button->objectName().toStdString();
            }
        }
        // Every command is as wide as its caption asks: none is cut.
        for (const QToolButton *button : window.dxRibbon1->findChildren<QToolButton *>()) {
            if (button->isVisible())
                EXPECT_GE(button->width(), button->sizeHint().width())
                    << button->objectName().toStdString();
        }
    }
}

// The "Magic files" tab put its group captions above its buttons, unlike the other tabs.
TEST_F(WindowLayoutTest, TheMagicFilesTabCaptionsItsGroupsUnderTheirButtonsAsTheOtherTabs)
{
    TForm1 window;
    window.show();
    window.dxRibbon1->setCurrentWidget(window.MagicFilesTab);
    // The strip fits the ribbon once the layout requests have gone round.
    QTest::qWait(50);
    saveGrab(window.dxRibbon1, "magic_files_ribbon.png");
    const QStringList expected { QStringLiteral("Compare files"), QStringLiteral("Sections"),
                                 QStringLiteral("Differences"), QStringLiteral("View") };
    QStringList captions;
    const QList<QLabel *> labels = window.MagicFilesTab->findChildren<QLabel *>();
    for (const QLabel *label : labels)
        captions << label->text();
    ASSERT_EQ(captions, expected);
    // The captions stand on one line, as on the other tabs.
    for (const QLabel *label : labels)
        EXPECT_EQ(windowRect(label, &window).top(), windowRect(labels.front(), &window).top())
            << label->text().toStdString();
    const QList<QToolButton *> buttons = window.MagicFilesTab->findChildren<QToolButton *>();
    ASSERT_EQ(buttons.size(), 13);
    for (const QToolButton *button : buttons) {
        SCOPED_TRACE(button->objectName().toStdString());
        // Each button stands over the caption of its own group, and above every caption.
        const QRect rect = windowRect(button, &window);
        int under = 0;
        for (const QLabel *label : labels) {
            const QRect caption = windowRect(label, &window);
            EXPECT_LT(rect.bottom(), caption.top());
            if (label->parentWidget() == button->parentWidget())
                ++under;
        }
        EXPECT_EQ(under, 1);
    }
}

// A loaded pair held the window at about 1480 pixels: the ribbon's buttons side by side and the
// long project paths above the pages.
TEST_F(WindowLayoutTest, AfterALoadTheWindowShrinksToASmallScreenOnEveryPage)
{
    TForm1 window;
    if (!loadUsersPair(window))
        GTEST_SKIP() << "the corpus is not at " VELTRANE_CORPUS_DIR;
    window.resize(1600, 800);
    QApplication::processEvents();
    QWidget *const pages[] = { window.ComparisonOverviewTab,
                               window.ModelsTab,
                               window.DataSourcesTab,
                               window.ProgramsTab,
                               window.HelpsTab,
                               window.RightsTab,
                               window.MenusTab,
                               window.CRRTab,
                               window.ProjectsSettingsTab,
                               window.LayoutTab };
    for (QWidget *page : pages) {
        SCOPED_TRACE(page->objectName().toStdString());
        window.showPage(page);
        window.resize(1600, 800);
        QApplication::processEvents();
        window.resize(1024, 700);
        QApplication::processEvents();
        EXPECT_EQ(window.width(), 1024);
        EXPECT_LE(window.minimumSizeHint().width(), 1024);
    }
    // The ribbon folds groups into drop-downs until every command fits, its last one in the
    // window without scrolling ...
    window.showPage(window.ProgramsTab);
    QApplication::processEvents();
    QApplication::processEvents();
    auto *strip = window.findChild<QScrollArea *>(QStringLiteral("RibbonStrip"));
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(window.rect().contains(windowRect(window.ExitBtn, &window)));
    EXPECT_FALSE(strip->horizontalScrollBar()->isVisible());
    // ... and in a window narrower than even its folded groups it scrolls sideways to its last
    // command, and shows all of it there.
    window.resize(600, 700);
    QApplication::processEvents();
    QApplication::processEvents();
    const QRect narrowWindow = window.rect();
    EXPECT_FALSE(narrowWindow.contains(windowRect(window.ExitBtn, &window)))
        << "the folded ribbon fits in " << narrowWindow.width()
        << " pixels: this test no longer shows the scrolling";
    strip->ensureWidgetVisible(window.ExitBtn);
    QApplication::processEvents();
    EXPECT_TRUE(narrowWindow.contains(windowRect(window.ExitBtn, &window)));
    window.resize(1024, 700);
    QApplication::processEvents();
    QApplication::processEvents();
    // The project paths are cut in their middle, the halves stay equal, and the whole path is
    // still the label's text.
    ASSERT_TRUE(window.ProjectFilenamesPanel->isVisible());
    const QString path = window.Project1FilenameInfo->text();
    EXPECT_GT(window.Project1FilenameInfo->fontMetrics().horizontalAdvance(path),
              window.Project1FilenameInfo->width());
    EXPECT_TRUE(path.endsWith(QStringLiteral("TwoUsers.edp"))) << path.toStdString();
    const int panel = window.ProjectFilenamesPanel->width();
    const QMargins padding = window.ProjectFilenamesPanel->layout()->contentsMargins();
    EXPECT_EQ(window.Project1FilenameInfo->width(), (panel - padding.left() - padding.right()) / 2);
    saveGrab(&window, "compare_window_1024.png");
}

// The commands a ribbon tab offers: those each shown group holds and shows, folded or open, and
// the others the tab shows.
QList<QToolButton *> offeredCommands(QWidget *aTab)
{
    QList<QToolButton *> offered;
    for (QWidget *w : aTab->findChildren<QWidget *>()) {
        auto *group = dynamic_cast<platform::RibbonGroup *>(w);
        if (group && group->isVisibleTo(aTab))
            offered += group->shownCommands();
    }
    for (QToolButton *b : aTab->findChildren<QToolButton *>()) {
        bool inGroup = false;
        for (QWidget *p = b->parentWidget(); p && p != aTab; p = p->parentWidget())
            inGroup = inGroup || dynamic_cast<platform::RibbonGroup *>(p);
        if (!inGroup && b->isVisibleTo(aTab))
            offered.append(b);
    }
    return offered;
}

// The group a command stands in, or none.
platform::RibbonGroup *groupOf(QToolButton *aCommand, QWidget *aTab)
{
    for (QWidget *w : aTab->findChildren<QWidget *>()) {
        auto *group = dynamic_cast<platform::RibbonGroup *>(w);
        if (group && group->commands().contains(aCommand))
            return group;
    }
    return nullptr;
}

// Opens a folded group's drop-down as a person does; aInMenu runs while its menu is open.
void openDropDown(platform::RibbonGroup *aGroup, const std::function<void(QMenu *)> &aInMenu)
{
    QTimer::singleShot(0, [aGroup, aInMenu] {
        QMenu *menu = aGroup->dropDown()->menu();
        aInMenu(menu);
        if (menu->isVisible())
            menu->close();
    });
    QTest::mouseClick(aGroup->dropDown(), Qt::LeftButton);
}

// At the window's own width the repositories ribbon is wider than the window: its groups fold
// into drop-downs, the "Comparison" group with the repository buttons among them, and every
// command stays whole in the window or is offered by its group's drop-down; in a wide window
// every command shows side by side. Pictures: compare_ribbon_1020.png (with
// compare_ribbon_comparison_menu.png, the folded group's menu) and compare_ribbon_wide.png.
TEST_F(WindowLayoutTest, EveryRibbonCommandIsWholeInTheWindowOrInItsGroupsDropDown)
{
    TForm1 window;
    if (!loadUsersPair(window))
        GTEST_SKIP() << "the corpus is not at " VELTRANE_CORPUS_DIR;
    window.showPage(window.ModelsTab);
    auto *comparison = dynamic_cast<platform::RibbonGroup *>(
        window.findChild<QWidget *>(QStringLiteral("ComparisonRepositoriesMenuBar")));
    ASSERT_NE(comparison, nullptr);
    EXPECT_EQ(comparison->caption()->text(), QStringLiteral("Comparison"));
    EXPECT_EQ(comparison->shownCommands(),
              (QList<QToolButton *> { window.CompareModelsMenu, window.CompareDataSourcesMenu,
                                      window.CompareProgramsMenu, window.CompareHelpsMenu,
                                      window.CompareRightsMenu, window.CompareMenusMenu,
                                      window.CompareCRRMenu, window.CompareByISNMenuBtn }));
    // At the window's own width a person chooses "Helps" in the folded group's drop-down, which
    // shows the models page's button down.
    window.resize(1020, 900);
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_TRUE(comparison->isFolded());
    openDropDown(comparison, [&](QMenu *aMenu) {
        saveGrab(aMenu, QStringLiteral("compare_ribbon_comparison_menu.png"));
        for (const QAction *a : aMenu->actions())
            EXPECT_EQ(a->isChecked(),
                      a->objectName() == QLatin1String("CompareModelsMenu")
                          || a->objectName() == QLatin1String("CompareByISNMenuBtn"))
                << a->objectName().toStdString();
        for (QAction *a : aMenu->actions()) {
            if (a->objectName() == QLatin1String("CompareHelpsMenu"))
                QTest::mouseClick(aMenu, Qt::LeftButton, {}, aMenu->actionGeometry(a).center());
        }
    });
    QApplication::processEvents();
    EXPECT_EQ(window.activePage(), window.HelpsTab);
    EXPECT_TRUE(window.CompareHelpsMenu->isChecked());

    for (const int width : { 1020, 2200 }) {
        SCOPED_TRACE(width);
        window.resize(width, 900);
        QApplication::processEvents();
        QApplication::processEvents();
        ASSERT_EQ(window.width(), width);
        int folded = 0;
        for (int tab = 0; tab < window.dxRibbon1->count(); ++tab) {
            QWidget *page = window.dxRibbon1->widget(tab);
            SCOPED_TRACE(page->objectName().toStdString());
            window.dxRibbon1->setCurrentWidget(page);
            QApplication::processEvents();
            QApplication::processEvents();
            const QList<QToolButton *> offered = offeredCommands(page);
            EXPECT_FALSE(offered.isEmpty());
            for (QToolButton *command : offered) {
                SCOPED_TRACE(command->objectName().toStdString());
                platform::RibbonGroup *group = groupOf(command, page);
                if (group && group->isFolded()) {
                    ++folded;
                    QToolButton *dropDown = group->dropDown();
                    ASSERT_TRUE(dropDown->isVisible());
                    EXPECT_TRUE(window.rect().contains(windowRect(dropDown, &window)));
                    EXPECT_GE(dropDown->width(), dropDown->sizeHint().width());
                    QStringList entry;
                    openDropDown(group, [&](QMenu *aMenu) {
                        for (const QAction *a : aMenu->actions()) {
                            if (a->objectName() == command->objectName())
                                entry << a->text() << (a->isEnabled() ? "on" : "off");
                        }
                    });
                    EXPECT_EQ(
                        entry,
                        (QStringList { command->text(), command->isEnabled() ? "on" : "off" }));
                    continue;
                }
                // Whole: in the window without scrolling, as wide as its caption asks.
                ASSERT_TRUE(command->isVisible());
                EXPECT_TRUE(window.rect().contains(windowRect(command, &window)));
                EXPECT_GE(command->width(), command->sizeHint().width());
            }
            if (page == window.RepositoriesMenuTab)
                saveGrab(window.dxRibbon1,
                         width == 1020 ? QStringLiteral("compare_ribbon_1020.png")
                                       : QStringLiteral("compare_ribbon_wide.png"));
        }
        if (width == 1020)
            EXPECT_GT(folded, 0) << "the ribbon fits 1020 pixels: this test no longer folds";
        else
            EXPECT_EQ(folded, 0);
    }
}

// The running program opens its window over the whole screen, where the ribbon has room for its
// commands side by side; restored, the window takes its designed size.
TEST_F(WindowLayoutTest, TheProgramOpensItsWindowMaximised)
{
    bool maximised = false;
    QSize restored;
    compare_app::ui::RunMainWindow({}, {}, [&](TForm1 &aWindow) {
        maximised = aWindow.isMaximized();
        restored = aWindow.normalGeometry().size();
        aWindow.close();
    });
    EXPECT_TRUE(maximised);
    EXPECT_EQ(restored, QSize(1020, 900));
}

// The pictures of the overview page only show their page; the repository buttons bring back
// the page's own "Expand details", except "CRR", which leaves it too.
TEST_F(WindowLayoutTest, OverviewPicturesAndTheCrrButtonLeaveExpandDetailsAsItWas)
{
    TForm1 window;
    if (!loadUsersPair(window))
        GTEST_SKIP() << "the corpus is not at " VELTRANE_CORPUS_DIR;
    // Expanded on the helps page only.
    QTest::mouseClick(window.CompareHelpsMenu, Qt::LeftButton);
    QTest::mouseClick(window.menuExpandDetails, Qt::LeftButton);
    ASSERT_TRUE(window.menuExpandDetails->isChecked());
    const std::pair<QLabel *, QWidget *> pictures[] = {
        { window.imgModels, window.ModelsTab },
        { window.imgDataSources, window.DataSourcesTab },
        { window.imgPrograms, window.ProgramsTab },
        { window.imgHelps, window.HelpsTab },
        { window.imgRights, window.RightsTab },
        { window.imgMenus, window.MenusTab },
        { window.imgCRR, window.CRRTab },
    };
    for (const bool pressed : { true, false }) {
        for (const auto &[picture, page] : pictures) {
            SCOPED_TRACE(picture->objectName().toStdString());
            window.menuExpandDetails->setChecked(pressed);
            window.showPage(window.ComparisonOverviewTab);
            QTest::mouseClick(picture, Qt::LeftButton);
            ASSERT_EQ(window.activePage(), page);
            EXPECT_EQ(window.menuExpandDetails->isChecked(), pressed);
        }
    }
    // "CRR" keeps the state of the page before; the other buttons take their page's own.
    QTest::mouseClick(window.CompareHelpsMenu, Qt::LeftButton);
    EXPECT_TRUE(window.menuExpandDetails->isChecked());
    QTest::mouseClick(window.CompareCRRMenu, Qt::LeftButton);
    ASSERT_EQ(window.activePage(), window.CRRTab);
    EXPECT_TRUE(window.menuExpandDetails->isChecked());
    QTest::mouseClick(window.CompareModelsMenu, Qt::LeftButton);
    EXPECT_FALSE(window.menuExpandDetails->isChecked());
    QTest::mouseClick(window.CompareCRRMenu, Qt::LeftButton);
    EXPECT_FALSE(window.menuExpandDetails->isChecked());
    QTest::mouseClick(window.CompareHelpsMenu, Qt::LeftButton);
    EXPECT_TRUE(window.menuExpandDetails->isChecked());
}

// The line comparison writes the detail panes only once a page of the window was shown, and not
// between a new import and the next page shown.
TEST_F(WindowLayoutTest, TheDetailPanesTakeLineDetailsFromThePageShownUntilTheNextClear)
{
    using namespace compare_app::compare;
    TForm1 window;
    if (!loadUsersPair(window))
        GTEST_SKIP() << "the corpus is not at " VELTRANE_CORPUS_DIR;
    const auto *left = compare_app::model::compareStore().CompData.find(0);
    const auto *right = compare_app::model::compareStore().CompData.find(1);
    ASSERT_TRUE(left && right);
    ASSERT_FALSE(left->Break_Levels.empty());
    ASSERT_FALSE(right->Break_Levels.empty());
    LogicLineRequest units;
    units.LeftUnitIndex = 0;
    units.RightUnitIndex = 0;
    const auto shown = [&] {
        DetailLinePanes panes;
        CompareLogicLines(false, units,
                          CurrentLogicLineSwitches({}, window.state().DetailPanesReady),
                          side_handles::sides(), &panes);
        return panes;
    };

    // The comparison itself starts from a clear-all: nothing is written until a page shows.
    window.state().DetailPanesReady = false;
    EXPECT_TRUE(shown().left.empty());
    QTest::mouseClick(window.CompareProgramsMenu, Qt::LeftButton);
    EXPECT_TRUE(window.state().DetailPanesReady);
    const DetailLinePanes panes = shown();
    EXPECT_FALSE(panes.left.empty());
    EXPECT_FALSE(panes.right.empty());

    // A new import clears them until its page shows; "Clear && compare new projects" then shows
    // the selection page.
    window.ClearLoadForNewImport();
    EXPECT_FALSE(window.state().DetailPanesReady);
    EXPECT_TRUE(shown().left.empty());
    window.showPage(window.ProjectsSettingsTab);
    EXPECT_TRUE(window.state().DetailPanesReady);
}

} // namespace
