// The main window's manual command, the trimming of the project file edits and the halves of
// the project file names panel.
#include "compare_app/side_handles.h"
#include "compare_window_fixture.h"

#include "compare_app/compare/change_counts.h"
#include "compare_app/ui/main_window.h"
#include "compare_app/views/ui/detail_panes.h"
#include "compare_app/views/ui/repository_tree_pair.h"
#include "foundation/ui/window_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

using compare_app::ui::TForm1;

// The fixture swaps the program's URL opener for one that records, so a test can check which
// address a command asks for without a viewer being started.
class MainWindowPanesTest : public CompareWindowTest
{
protected:
    // The base fixture is set up first and torn down last, so the recorder is in place only while
    // the base's own state exists.
    void SetUp() override
    {
        CompareWindowTest::SetUp();
        foundation::ui::SetUrlOpener([this](const QUrl &aUrl) { opened.append(aUrl); });
    }
    void TearDown() override
    {
        // The installed lambda holds this fixture's address. It has to be taken out before the
        // fixture goes, or a later request would append to a destroyed list.
        foundation::ui::SetUrlOpener({});
        CompareWindowTest::TearDown();
    }

    // Addresses in the order they were requested. Google Test builds a new fixture object for each
    // test, so the list starts empty.
    QList<QUrl> opened;
};

// Runs the same command three times: without the file, with it, and through F1. The counts of
// opened addresses and shown messages tell the outcomes apart.
TEST_F(MainWindowPanesTest, TheManualOpensFromItsButtonAndF1OrSaysWhereItWasLookedFor)
{
    TForm1 window;
    window.ManualFolder = dir.filePath(QStringLiteral("program"));
    // The folder is made but not the manual, so the first click meets an existing folder that
    // lacks the file.
    ASSERT_TRUE(QDir().mkpath(window.ManualFolder));
    const QString manual = QDir(window.ManualFolder).filePath(QStringLiteral("manual.chm"));

    // No file: the user is told where it would be, nothing is opened.
    QTest::mouseClick(window.ManualMenu, Qt::LeftButton);
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_FALSE(messages.shown.isEmpty());
    // The message is searched for the path with the platform's own separators, because on Windows
    // the text made by filePath has forward slashes.
    EXPECT_TRUE(messages.shown.back().text.contains(QDir::toNativeSeparators(manual)))
        << messages.shown.back().text.toStdString();

    // Opening for writing creates the file, and closing it at once leaves it empty. Its presence
    // alone is what changes between the two clicks.
    QFile file(manual);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The list still holds the report from the first click, so the success case is checked by an
    // unchanged count and not by an empty list.
    const qsizetype said = messages.shown.size();
    QTest::mouseClick(window.ManualMenu, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.back(), QUrl::fromLocalFile(manual));
    EXPECT_EQ(messages.shown.size(), said);

    // F1 wherever the focus is in the window.
    window.show();
    window.activateWindow();
    // Keyboard focus takes effect only in an active window, so the test waits for activation
    // before it sets the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.CompareProject1FileName->setFocus();
    QTest::keyClick(window.CompareProject1FileName, Qt::Key_F1);
    // One address came from the second button click and one from F1. The key was sent to a line
    // edit, so the edit does not keep it from the window's command.
    EXPECT_EQ(opened.size(), 2);
    EXPECT_EQ(window.ManualMenu->text(), QStringLiteral("&Manual"));
}

// Covers two moments of trimming: at once when the text is set while the focus is elsewhere, and
// at the end of editing when the user types.
TEST_F(MainWindowPanesTest, ProjectFileNamesLoseTheirLeadingAndTrailingBlanks)
{
    TForm1 window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.rbCompare2Projects->setChecked(true);
    // Tabs count as blanks, blanks inside a path stay, a clean name is unchanged, and a text of
    // blanks alone becomes empty.
    const struct
    {
        const char *given;
        const char *kept;
    } cases[] = {
        { "  /p/a.edp", "/p/a.edp" },
        { "/p/a.edp \t ", "/p/a.edp" },
        { " /Program Files/a b.edp ", "/Program Files/a b.edp" },
        { "/p/a.edp", "/p/a.edp" },
        { "   ", "" },
    };
    for (QLineEdit *edit : { window.CompareProject1FileName, window.CompareProject2FileName,
                             window.CompareSingleProjectFileName }) {
        for (const auto &c : cases) {
            // Set by the program (a paste into an edit not being typed in): trimmed at once.
            window.LoadCompareBtn->setFocus();
            edit->setText(QLatin1String(c.given));
            EXPECT_EQ(edit->text(), QLatin1String(c.kept))
                << edit->objectName().toStdString() << " [" << c.given << "]";
        }
    }

    // Typed: a blank inside a folder name survives the typing; the blanks around the name go
    // when the editing ends.
    QLineEdit *edit = window.CompareProject1FileName;
    edit->clear();
    edit->setFocus();
    // The keys arrive one by one. Trimming after each of them would drop the blank typed after
    // "/Program" before the "F" came, and the result would be "/ProgramFiles/x.edp".
    QTest::keyClicks(edit, QStringLiteral(" /Program Files/x.edp  "));
    EXPECT_EQ(edit->text(), QStringLiteral(" /Program Files/x.edp  "));
    // Moving the focus to another edit ends the editing, and that triggers the trimming checked
    // next.
    window.CompareProject2FileName->setFocus();
    EXPECT_EQ(edit->text(), QStringLiteral("/Program Files/x.edp"));
}

// Checks the arithmetic of the split against the panel's real width and its layout's margins and
// spacing, so the expected values follow the style in use.
TEST_F(MainWindowPanesTest, TheProjectFileNamesPanelKeepsEqualHalvesTheFirstTheSmaller)
{
    TForm1 window;
    window.resize(1600, 700);
    if (!loadUsersPair(window))
        GTEST_SKIP() << "the corpus is not at " VELTRANE_CORPUS_DIR;
    window.showPage(window.ProgramsTab);
    ASSERT_TRUE(window.ProjectFilenamesPanel->isVisible());

    // The names are long paths, wider than half the window: they must not push the halves apart.
    ASSERT_FALSE(window.Project1FilenameInfo->text().isEmpty());
    const QMargins padding = window.ProjectFilenamesPanel->layout()->contentsMargins();
    // Odd and even widths are mixed to exercise the rounding. The first differs from the 1600 set
    // above, so that it is a real resize too.
    for (const int width : { 1601, 1600, 1777, 2000 }) {
        window.resize(width, 700);
        QCoreApplication::processEvents();
        const int panel = window.ProjectFilenamesPanel->width();
        // A minimum width above the requested one would leave the window at the same size for
        // several cases, and the rounding would not be tested.
        ASSERT_EQ(window.width(), width) << "the window keeps a larger minimum width";
        // The margins come off before halving. With 1581 usable pixels the first name gets 790,
        // and the second gets the other 791 less the spacing, so the gap is taken wholly from the
        // project 2 side.
        const int usable = panel - padding.left() - padding.right();
        EXPECT_EQ(window.Project1FilenameInfo->width(), usable / 2) << "window " << width;
        // The project 2 name fills the rest beyond the gap between the two.
        EXPECT_EQ(window.Project2FilenameInfo->width(),
                  usable - usable / 2 - window.ProjectFilenamesPanel->layout()->spacing())
            << "window " << width;
    }
    saveGrab(&window, "main_window_panes.png");
}

TEST_F(MainWindowPanesTest, AClickOnAnOverviewPictureShowsItsRepositoryPage)
{
    TForm1 window;
    window.show();
    // Pairs each picture with the page that its click must bring up.
    const std::pair<QLabel *, QWidget *> pictures[] = {
        { window.imgModels, window.ModelsTab },
        { window.imgDataSources, window.DataSourcesTab },
        { window.imgPrograms, window.ProgramsTab },
        { window.imgHelps, window.HelpsTab },
        { window.imgRights, window.RightsTab },
        { window.imgMenus, window.MenusTab },
        { window.imgCRR, window.CRRTab },
    };
    for (const auto &[picture, page] : pictures) {
        // The previous round ended on a repository page, so the overview has to be shown again
        // before its next picture can be clicked.
        window.showPage(window.ComparisonOverviewTab);
        ASSERT_TRUE(picture->isVisible()) << picture->objectName().toStdString();
        EXPECT_EQ(picture->toolTip(), QStringLiteral("Click to show differences"));
        // A right click does nothing; a left click shows the page.
        QTest::mouseClick(picture, Qt::RightButton);
        EXPECT_EQ(window.activePage(), window.ComparisonOverviewTab);
        QTest::mouseClick(picture, Qt::LeftButton);
        EXPECT_EQ(window.activePage(), page) << picture->objectName().toStdString();
    }
}

// The steps build on one another: each starts from the scroll position that the one before it
// left, on both sides.
TEST_F(MainWindowPanesTest, EachWheelNotchMovesADetailBoxByItsStepAndTheOppositeBoxFollows)
{
    TForm1 window;
    window.resize(1200, 800);
    window.show();
    window.showPage(window.HelpsTab);
    // The help details sit in the bottom panel, so the panel and its content are shown before the
    // scroll boxes are looked up and measured.
    window.repositoryPage(records::rpHelps)->BottomPanel->show();
    window.detailPanes(records::rpHelps)->showContent();
    auto *left = window.findChild<QScrollArea *>(QStringLiteral("HelpLeftScrollBox"));
    auto *right = window.findChild<QScrollArea *>(QStringLiteral("HelpRightScrollBox"));
    ASSERT_TRUE(left && right);
    // A fixed height of 5000 gives both boxes a long scroll range whatever they hold. The minimum
    // height keeps a later layout pass from shrinking the content again.
    for (QScrollArea *box : { left, right }) {
        box->widget()->setMinimumHeight(5000);
        box->widget()->resize(box->widget()->width(), 5000);
    }
    QApplication::processEvents();
    // The furthest position expected below is 210, so with a range above 300 the lower end never
    // cuts a step short.
    ASSERT_GT(left->verticalScrollBar()->maximum(), 300);
    // The checks on the opposite box depend on this option being on.
    window.MenuSynchronizedScrolling->setChecked(true);

    // Sends a wheel event straight to the box's viewport. The pixel delta is left empty and the
    // angle delta carries the movement, 120 for one notch. Since sendEvent returns after delivery,
    // the scroll bars can be read right away.
    const auto turn = [](QScrollArea *aBox, int aDelta) {
        const QPointF at(10, 10);
        QWheelEvent event(at, aBox->viewport()->mapToGlobal(at), QPoint(), QPoint(0, aDelta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(aBox->viewport(), &event);
    };
    // One notch is 70 pixels. From 0 the positions run to 70, then by two notches to 210, then
    // back to 140. The last step would reach 140 - 210 = -70 and stops at 0. The third step starts
    // at 210 on the right box only because that box followed the left one.
    const struct
    {
        QScrollArea *box;
        int delta;
        int expected;
    } steps[] = {
        { left, -120, 70 }, // one notch down
        { left, -240, 210 }, // two notches at once
        { right, 120, 140 }, // up, on the right side
        { right, 360, 0 }, // not above the top
    };
    for (const auto &step : steps) {
        turn(step.box, step.delta);
        EXPECT_EQ(step.box->verticalScrollBar()->value(), step.expected) << step.delta;
        QScrollArea *opposite = step.box == left ? right : left;
        EXPECT_EQ(opposite->verticalScrollBar()->value(), step.expected) << step.delta;
    }
}

// The repository buttons' pictures tell after each comparison which repositories changed; a
// repository without changes shows its no-change picture also when it had changes before.
TEST_F(MainWindowPanesTest, RepositoryButtonPicturesFollowEachComparison)
{
    const QString left = corpusProject(kUsersLeft);
    const QString right = corpusProject(kUsersRight);
    if (left.isEmpty() || right.isEmpty())
        GTEST_SKIP() << "the corpus is not at " VELTRANE_CORPUS_DIR;
    TForm1 window;
    window.resize(1400, 800);
    window.show();
    // Each row gives the picture index expected with changes and the one expected without; the
    // first is one above the second throughout.
    const struct
    {
        QToolButton *button;
        records::TRepository repository;
        int changed;
        int unchanged;
    } buttons[] = {
        { window.CompareModelsMenu, records::rpModels, 73, 72 },
        { window.CompareDataSourcesMenu, records::rpDataSources, 76, 75 },
        { window.CompareProgramsMenu, records::rpPrograms, 79, 78 },
        { window.CompareHelpsMenu, records::rpHelps, 82, 81 },
        { window.CompareRightsMenu, records::rpRights, 85, 84 },
        { window.CompareMenusMenu, records::rpMenus, 88, 87 },
        { window.CompareCRRMenu, records::rpCRR, 91, 90 },
    };
    for (const auto &b : buttons)
        EXPECT_TRUE(b.button->icon().isNull()) << "no picture before a comparison";

    ASSERT_TRUE(loadTwoProjectsNow(window, left, right));
    int changedRepositories = 0;
    // The two pictures of a pair differ where a person sees them: in the middle of the
    // right-hand page.
    const auto middle = [](QToolButton *aButton) {
        return aButton->icon().pixmap(24, 24).toImage().pixelColor(17, 12);
    };
    // Both colours stay invalid until a repository of their kind has been met, and each keeps the
    // last one sampled.
    QColor changedLook;
    QColor unchangedLook;
    for (const auto &b : buttons) {
        const bool changed = window.repositoryChangeCount(b.repository) != 0;
        changedRepositories += changed ? 1 : 0;
        EXPECT_EQ(b.button->property("imageIndex").toInt(), changed ? b.changed : b.unchanged)
            << b.button->objectName().toStdString();
        // A null icon yields an empty image with no pixel to sample, so the test stops here before
        // it takes the colour.
        ASSERT_FALSE(b.button->icon().isNull());
        (changed ? changedLook : unchangedLook) = middle(b.button);
    }
    // At least one button must show its changed picture now, or the reset below would have nothing
    // to switch back.
    ASSERT_GT(changedRepositories, 0) << "the corpus pair differs";
    // The colours can be compared only if the pair has both a changed and an unchanged repository.
    if (changedLook.isValid() && unchangedLook.isValid())
        EXPECT_NE(changedLook, unchangedLook);
    saveGrab(window.dxRibbon1, "ribbon_pictures.png");

    // The next comparison finds nothing changed.
    window.comparedProjects().counts.reset();
    // The signal is raised by hand after the counts are cleared, which refreshes the buttons
    // without loading projects again.
    Q_EMIT window.comparisonShown();
    for (const auto &b : buttons)
        EXPECT_EQ(b.button->property("imageIndex").toInt(), b.unchanged)
            << b.button->objectName().toStdString();
}

// Each two-sided panel gives its project 1 side exactly half its width, the smaller half of
// an odd width, whatever width the window takes.
TEST_F(MainWindowPanesTest, TwoSidedPanelsKeepEqualHalvesTheFirstTheSmaller)
{
    TForm1 window;
    window.show();
    const auto trees = [&](records::TRepository aRepository) {
        return window.repositoryTrees().pair(aRepository)->splitter();
    };
    // The splitter is given as a function so that it is looked up after its page is shown. The
    // code view's entry also opens the bottom panel at that point.
    const struct
    {
        const char *what;
        QWidget *page;
        std::function<QSplitter *()> sides;
    } panels[] = {
        { "models", window.ModelsTab, [&] { return trees(records::rpModels); } },
        { "data sources", window.DataSourcesTab, [&] { return trees(records::rpDataSources); } },
        { "programs", window.ProgramsTab, [&] { return trees(records::rpPrograms); } },
        { "helps", window.HelpsTab, [&] { return trees(records::rpHelps); } },
        { "rights", window.RightsTab, [&] { return trees(records::rpRights); } },
        { "menus", window.MenusTab, [&] { return trees(records::rpMenus); } },
        { "components", window.CRRTab, [&] { return trees(records::rpCRR); } },
        { "code view", window.ProgramsTab,
          [&] {
              window.repositoryPage(records::rpPrograms)->BottomPanel->show();
              return window.findChild<QSplitter *>(QStringLiteral("ProgramPanesSplitter"));
          } },
    };
    for (const auto &p : panels) {
        window.showPage(p.page);
        QSplitter *sides = p.sides();
        ASSERT_TRUE(sides) << p.what;
        // Someone dragged the handle before.
        sides->setSizes({ 100, 900 });
        // Widths above the window's minimum, each a change that resizes the panel.
        for (const int width : { 1601, 1600, 1777 }) {
            window.resize(width, 800);
            QApplication::processEvents();
            ASSERT_EQ(window.width(), width) << p.what;
            ASSERT_TRUE(sides->isVisible()) << p.what;
            // Integer division leaves the odd pixel to the second side: a splitter 1581 wide gives
            // its first side 790. The handle's width also comes out of the second side.
            EXPECT_EQ(sides->widget(0)->width(), sides->width() / 2) << p.what << " " << width;
            // QRect::right() is the last pixel inside the rectangle, so width - 1 means that the
            // second side reaches the splitter's edge with no strip left over.
            EXPECT_EQ(sides->widget(1)->geometry().right(), sides->width() - 1) << p.what;
        }
    }
}

TEST_F(MainWindowPanesTest, TheSettingsHelpButtonAsksForTheSettingsTopic)
{
    TForm1 window;
    QStringList topics;
    // The hook records the requested topic. Comparing the whole list afterwards also proves that
    // one click makes exactly one request.
    window.OpenHelpTopic = [&](const QString &aTopic) { topics << aTopic; };
    window.show();
    window.showPage(window.LayoutTab);
    ASSERT_TRUE(window.SpeedButton2->isVisible());
    QTest::mouseClick(window.SpeedButton2, Qt::LeftButton);
    EXPECT_EQ(topics, QStringList { QStringLiteral("SETTINGS") });
    saveGrab(window.LayoutTab, "settings_help.png");
}

// Each menus box, project 1 and project 2, gives its controls its own width at every resize,
// also while a display routine holds the layout.
TEST_F(MainWindowPanesTest, EachMenusBoxFollowsItsOwnWidth)
{
    TForm1 window;
    window.resize(1300, 800);
    window.show();
    window.showPage(window.MenusTab);
    window.repositoryPage(records::rpMenus)->BottomPanel->show();
    compare_app::views::ui::DetailPanePair *panes = window.detailPanes(records::rpMenus);
    panes->showContent();
    // Both menus boxes follow their own width. The two other pages checked here use different
    // rules, so the menus behaviour is not shared by every detail box.
    EXPECT_EQ(panes->boxResizeRule(side_handles::pane(0)),
              compare_app::views::ui::DetailBoxResize::FollowBox);
    EXPECT_EQ(panes->boxResizeRule(side_handles::pane(1)),
              compare_app::views::ui::DetailBoxResize::FollowBox);
    EXPECT_EQ(window.detailPanes(records::rpModels)->boxResizeRule(side_handles::pane(1)),
              compare_app::views::ui::DetailBoxResize::KeepMinimum);
    EXPECT_EQ(window.detailPanes(records::rpDataSources)->boxResizeRule(side_handles::pane(0)),
              compare_app::views::ui::DetailBoxResize::KeepMinimumShown);
    // The controls start at 2000, wider than the window will be, so a control that ends at its
    // box's width must have been resized.
    for (int side = 0; side < 2; ++side)
        panes->side(side_handles::pane(side))->setContentWidth(2000);
    // Both holds are set before the resize, so the new width arrives while the layout is held, as
    // it would in the middle of a display routine.
    window.DetailsBusy = true;
    panes->setLayoutHeld(true);
    window.resize(1000, 800);
    QApplication::processEvents();
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        compare_app::views::ui::DetailSidePane *box = panes->side(side_handles::pane(side));
        // Were the viewport 2000 wide, the controls would match it without having moved, and the
        // check below would prove nothing.
        ASSERT_LT(box->viewport()->width(), 2000);
        for (QWidget *control : box->controls())
            EXPECT_EQ(control->width(), box->viewport()->width())
                << control->objectName().toStdString();
    }
    panes->setLayoutHeld(false);
    window.DetailsBusy = false;
}

} // namespace
