// The main window's manual command, the trimming of the project file edits and the halves of
// the project file names panel.
#include "compare_window_fixture.h"

#include "compare_app/ui/main_window.h"
#include "compare_app/views/ui/detail_panes.h"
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
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

using compare_app::ui::TForm1;

class MainWindowPanesTest : public CompareWindowTest
{
protected:
    void SetUp() override
    {
        CompareWindowTest::SetUp();
        foundation::ui::SetUrlOpener([this](const QUrl &aUrl) { opened.append(aUrl); });
    }
    void TearDown() override
    {
        foundation::ui::SetUrlOpener({});
        CompareWindowTest::TearDown();
    }

    QList<QUrl> opened;
};

TEST_F(MainWindowPanesTest, TheManualOpensFromItsButtonAndF1OrSaysWhereItWasLookedFor)
{
    TForm1 window;
    window.ManualFolder = dir.filePath(QStringLiteral("program"));
    ASSERT_TRUE(QDir().mkpath(window.ManualFolder));
    const QString manual = QDir(window.ManualFolder).filePath(QStringLiteral("manual.chm"));

    // No file: the user is told where it would be, nothing is opened.
    QTest::mouseClick(window.ManualMenu, Qt::LeftButton);
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_TRUE(messages.shown.back().text.contains(QDir::toNativeSeparators(manual)))
        << messages.shown.back().text.toStdString();

    QFile file(manual);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const qsizetype said = messages.shown.size();
    QTest::mouseClick(window.ManualMenu, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.back(), QUrl::fromLocalFile(manual));
    EXPECT_EQ(messages.shown.size(), said);

    // F1 wherever the focus is in the window.
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.CompareProject1FileName->setFocus();
    QTest::keyClick(window.CompareProject1FileName, Qt::Key_F1);
    EXPECT_EQ(opened.size(), 2);
    EXPECT_EQ(window.ManualMenu->text(), QStringLiteral("&Manual"));
}

TEST_F(MainWindowPanesTest, ProjectFileNamesLoseTheirLeadingAndTrailingBlanks)
{
    TForm1 window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.rbCompare2Projects->setChecked(true);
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
    QTest::keyClicks(edit, QStringLiteral(" /Program Files/x.edp  "));
    EXPECT_EQ(edit->text(), QStringLiteral(" /Program Files/x.edp  "));
    window.CompareProject2FileName->setFocus();
    EXPECT_EQ(edit->text(), QStringLiteral("/Program Files/x.edp"));
}

TEST_F(MainWindowPanesTest, TheProjectFileNamesPanelKeepsEqualHalvesTheFirstTheSmaller)
{
    const QString left = corpusProject(kUsersLeft);
    const QString right = corpusProject(kUsersRight);
    if (left.isEmpty() || right.isEmpty())
        GTEST_SKIP() << "the corpus is not at " VELTRANE_CORPUS_DIR;
    TForm1 window;
    window.resize(1600, 700);
    window.show();
    window.rbCompare2Projects->setChecked(true);
    window.rbLoadCompareImmediately->setChecked(true);
    window.CompareProject1FileName->setText(left);
    window.CompareProject2FileName->setText(right);
    QTest::mouseClick(window.LoadCompareBtn, Qt::LeftButton);
    ASSERT_TRUE(window.state().ProjectsLoaded);
    window.showPage(window.ProgramsTab);
    ASSERT_TRUE(window.ProjectFilenamesPanel->isVisible());

    // The names are long paths, wider than half the window: they must not push the halves apart.
    ASSERT_FALSE(window.Project1FilenameInfo->text().isEmpty());
    const QMargins padding = window.ProjectFilenamesPanel->layout()->contentsMargins();
    for (const int width : { 1601, 1600, 1777, 2000 }) {
        window.resize(width, 700);
        QCoreApplication::processEvents();
        const int panel = window.ProjectFilenamesPanel->width();
        ASSERT_EQ(window.width(), width) << "the window keeps a larger minimum width";
        const int usable = panel - padding.left() - padding.right();
        EXPECT_EQ(window.Project1FilenameInfo->width(), usable / 2) << "window " << width;
        // The project 2 name fills the rest beyond the gap between the two.
        EXPECT_EQ(window.Project2FilenameInfo->width(),
                  usable - usable / 2 - window.ProjectFilenamesPanel->layout()->spacing())
            << "window " << width;
    }
    const QString keep = qEnvironmentVariable("CORBISANT_TEST_PICTURES");
    if (!keep.isEmpty())
        window.grab().save(QDir(keep).filePath(QStringLiteral("main_window_panes.png")));
}

TEST_F(MainWindowPanesTest, AClickOnAnOverviewPictureShowsItsRepositoryPage)
{
    TForm1 window;
    window.show();
    const std::pair<QLabel *, QWidget *> pictures[] = {
        { window.imgModels, window.ModelsTab },     { window.imgDataSources, window.DataSourcesTab },
        { window.imgPrograms, window.ProgramsTab }, { window.imgHelps, window.HelpsTab },
        { window.imgRights, window.RightsTab },     { window.imgMenus, window.MenusTab },
        { window.imgCRR, window.CRRTab },
    };
    for (const auto &[picture, page] : pictures) {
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

TEST_F(MainWindowPanesTest, EachWheelNotchMovesADetailBoxByItsStepAndTheOppositeBoxFollows)
{
    TForm1 window;
    window.resize(1200, 800);
    window.show();
    window.showPage(window.HelpsTab);
    window.repositoryPage(records::rpHelps)->BottomPanel->show();
    window.detailPanes(records::rpHelps)->showContent();
    auto *left = window.findChild<QScrollArea *>(QStringLiteral("HelpLeftScrollBox"));
    auto *right = window.findChild<QScrollArea *>(QStringLiteral("HelpRightScrollBox"));
    ASSERT_TRUE(left && right);
    for (QScrollArea *box : { left, right }) {
        box->widget()->setMinimumHeight(5000);
        box->widget()->resize(box->widget()->width(), 5000);
    }
    QApplication::processEvents();
    ASSERT_GT(left->verticalScrollBar()->maximum(), 300);
    window.MenuSynchronizedScrolling->setChecked(true);

    const auto turn = [](QScrollArea *aBox, int aDelta) {
        const QPointF at(10, 10);
        QWheelEvent event(at, aBox->viewport()->mapToGlobal(at), QPoint(), QPoint(0, aDelta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(aBox->viewport(), &event);
    };
    const struct
    {
        QScrollArea *box;
        int delta;
        int expected;
    } steps[] = {
        { left, -120, 70 },   // one notch down
        { left, -240, 210 },  // two notches at once
        { right, 120, 140 },  // up, on the right side
        { right, 360, 0 },    // not above the top
    };
    for (const auto &step : steps) {
        turn(step.box, step.delta);
        EXPECT_EQ(step.box->verticalScrollBar()->value(), step.expected) << step.delta;
        QScrollArea *opposite = step.box == left ? right : left;
        EXPECT_EQ(opposite->verticalScrollBar()->value(), step.expected) << step.delta;
    }
}

} // namespace
