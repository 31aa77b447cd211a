// A tour of the screens of one real program merge, as a person takes it: every page of the tasks
// the merge changed, at the window's own size and maximised, the form details window with its
// previews, and the arguments window of a call. The pages must fit the window (no preview cut
// off at the window's edge, no pane wider than the window can show); each screen is grabbed into
// the folder named by VELTRANE_GRAB_DIR when it is set, for a person to look at.
//
// The corpus sources were exported by a newer platform version than the merge accepts; the
// inputs are copies with the version lowered to the newest accepted one.
#include "main_window_run.h"

#include "foundation/user_messages.h"
#include "merge/merge_store.h"
#include "merge_app/ui/main_window.h"
#include "merge_app/ui/pane_detail_windows.h"
#include "merge_views/ui/arguments_window.h"
#include "merge_views/ui/detail_section_panes.h"
#include "merge_views/ui/form_details_window.h"
#include "merge_views/ui/section_panes.h"
#include "platform/ui/virtual_tree.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

using namespace merge_app::ui;
using namespace records;

namespace {

const QString kTourCase
    = QStringLiteral(VELTRANE_CORPUS_DIR "/cases/sheetalmadre_MovieTicketSystem-719e1e56-Prg_41");

class MergeScreensTourTest : public MainWindowRunFixture
{
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        foundation::InitUserMessages();
    }
    void TearDown() override
    {
        merge_views::ui::FormDetailsWindow::setAnswerHook({});
        merge_views::ui::ArgumentsWindow::setAnswerHook({});
        StartupFixture::TearDown();
    }

    // The task rows the merge changed, the program's own row first.
    static QList<int> changedTasks()
    {
        QList<int> rows;
        for (const merge::TChangeByTask &t : merge::mergeState().Progress.ChangeByTask)
            if (!rows.contains(t.TaskIdx))
                rows << t.TaskIdx;
        return rows;
    }

    void tourPages(const char *aName, QSize aSize);

    // The branch-project lines above the task list after the program started with the two
    // options and a source project file (none when empty), supporting files off.
    struct ProjectLines
    {
        bool notice = false;
        bool paths = false;
        QString source;
    };
    ProjectLines projectLinesWith(bool aNotify, bool aShowPaths, const QString &aProject)
    {
        setSetting(QStringLiteral("NotifyOnMissingProjectSource"),
                   aNotify ? QStringLiteral("1") : QStringLiteral("0"));
        setSetting(QStringLiteral("ShowBranchProjectPathsOnMainScreen"),
                   aShowPaths ? QStringLiteral("1") : QStringLiteral("0"));
        setSetting(QStringLiteral("SourceBranchProjectFile"), aProject);
        setSetting(QStringLiteral("LoadSupportingFiles"), QStringLiteral("0"));
        ProjectLines lines;
        auto window = openCorpusCase(kTourCase, QSize(1020, 900), {},
                                     merge_app::SummaryButton::ViewChanges);
        if (!window)
            return lines;
        GrabForALook(*window, QStringLiteral("project_lines_%1_%2").arg(aNotify).arg(aShowPaths));
        lines.notice = window->pnlNotifyProjectSourceNotSet->isVisible();
        lines.paths = window->pnlProjectSourcePaths->isVisible();
        lines.source = window->lblSourceBranchProjectName->text();
        return lines;
    }
};

} // namespace

// Shows every page of the first changed tasks at aSize: each shown pane lies within the window.
void MergeScreensTourTest::tourPages(const char *aName, QSize aSize)
{
    auto window = openCorpusCase(kTourCase, aSize, {}, merge_app::SummaryButton::ViewChanges);
    ASSERT_TRUE(window);
    const QList<int> tasks = changedTasks();
    ASSERT_FALSE(tasks.isEmpty());
    int pages = 0;
    for (int row : tasks.mid(0, 3)) {
        window->showTask(row);
        for (int section = 0; section < SectionListLength; ++section) {
            merge_views::ui::SectionPanes *panes = window->sectionPanes(TSection(section));
            if (!panes || window->SectionTabs->indexOf(panes) < 0)
                continue;
            window->SelectSectionPage(TSection(section));
            QApplication::processEvents();
            SCOPED_TRACE(testing::Message() << "task " << row << " section " << section);
            for (TMrgSide side : { msLeft, msRight, msBase, msResult }) {
                platform::VirtualTree *tree = panes->paneTree(side);
                if (!tree->isVisible())
                    continue;
                const QRect onWindow(tree->mapTo(window.get(), QPoint(0, 0)), tree->size());
                EXPECT_TRUE(window->rect().contains(onWindow))
                    << "side " << int(side) << " at " << onWindow.x() << "," << onWindow.y() << " "
                    << onWindow.width() << "x" << onWindow.height();
            }
            GrabForALook(*window,
                         QStringLiteral("page_%1_task%2_section%3")
                             .arg(QLatin1String(aName))
                             .arg(row)
                             .arg(section));
            ++pages;
        }
    }
    EXPECT_GT(pages, 3);
}

TEST_F(MergeScreensTourTest, EveryPageFitsTheWindowAtItsOwnSize)
{
    tourPages("default", QSize(1020, 900));
}

TEST_F(MergeScreensTourTest, EveryPageFitsAMaximisedWindow)
{
    tourPages("wide", QSize(1900, 1040));
}

TEST_F(MergeScreensTourTest, TheFormWindowShowsEveryPreviewWholeInItsBox)
{
    auto window
        = openCorpusCase(kTourCase, QSize(1020, 900), {}, merge_app::SummaryButton::ViewChanges);
    ASSERT_TRUE(window);
    int opened = 0;
    merge_views::ui::FormDetailsWindow::setAnswerHook([&](merge_views::ui::FormDetailsWindow &w) {
        ++opened;
        QApplication::processEvents();
        // The four sides open over the whole screen: a window wider than the screen would cut
        // the merged preview at its right.
        EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
        EXPECT_TRUE(w.screen()->availableGeometry().contains(w.frameGeometry()))
            << w.frameGeometry().width() << "x" << w.frameGeometry().height() << " on "
            << w.screen()->availableGeometry().width() << "x"
            << w.screen()->availableGeometry().height();
        // Each shown side's preview box reaches no further than the window: a box cut by the
        // window's edge would hide the end of its picture without a scroll bar to reach it.
        for (TMrgSide side : { msLeft, msRight, msBase, msResult }) {
            if (!w.sideShown(side))
                continue;
            QScrollArea *box = w.previewBox(side);
            const QRect onWindow(box->mapTo(&w, QPoint(0, 0)), box->size());
            EXPECT_TRUE(w.rect().contains(onWindow))
                << "side " << int(side) << " box " << onWindow.x() << "," << onWindow.y() << " "
                << onWindow.width() << "x" << onWindow.height() << " in " << w.width() << "x"
                << w.height();
            // A picture wider than its box can be scrolled to its end.
            const QLabel *picture = w.preview(side);
            if (picture->width() > box->viewport()->width())
                EXPECT_GT(box->horizontalScrollBar()->maximum(), 0);
        }
        GrabForALook(w, QStringLiteral("form_window_top_%1").arg(opened));
        w.scrollArea()->verticalScrollBar()->setValue(
            w.scrollArea()->verticalScrollBar()->maximum());
        GrabForALook(w, QStringLiteral("form_window_end_%1").arg(opened));
        w.cancelButton()->click();
        return w.result();
    });
    for (int row : changedTasks()) {
        window->showTask(row);
        merge_views::ui::SectionPanes *forms = window->sectionPanes(sForms);
        if (!forms || window->SectionTabs->indexOf(forms) < 0)
            continue;
        window->SelectSectionPage(sForms);
        QApplication::processEvents();
        // A form the merge changed shows its Result pane.
        platform::VirtualTree *tree = forms->paneTree(msResult);
        if (!tree->isVisible() || tree->lineCount() == 0)
            continue;
        tree->setCurrentRow(0);
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_Return);
        QApplication::processEvents();
        if (opened >= 2)
            break;
    }
    EXPECT_GT(opened, 0) << "no form of the merge opened its window";
}

// Both branches give the form another height, the source branch also renames it: the form's
// window lists the conflict first, then the change, then the properties nobody changed, and
// every side shows the same property on the Result's row.
TEST_F(MergeScreensTourTest, TheFormPropertiesListTheConflictThenTheChangeThenTheRest)
{
    const InputTextEdit height { R"(<Height id="24" val="834"/>)", {} };
    auto window
        = openEditedCorpusCase(kTourCase, { { height.from, R"(<Height id="24" val="900"/>)" } },
                               { { height.from, R"(<Height id="24" val="880"/>)" },
                                 { R"(<FormName id="311" valUnicode="HomePage"/>)",
                                   R"(<FormName id="311" valUnicode="HomePageSource"/>)" } },
                               QSize(1020, 900));
    ASSERT_TRUE(window);
    QStringList shown[msAll]; // by side
    merge_views::ui::FormDetailsWindow::setAnswerHook([&](merge_views::ui::FormDetailsWindow &w) {
        merge_views::ui::DetailSectionPanes *properties = w.panes(sFormProperties);
        if (properties) {
            for (TMrgSide side : { msLeft, msRight, msBase, msResult }) {
                platform::VirtualTree *tree = properties->paneTree(side);
                for (int r = 0; r < tree->lineCount(); ++r)
                    shown[side].append(
                        tree->treeModel()->data(tree->indexOfRow(r, 0)).toString().trimmed());
            }
        }
        GrabForALook(w, QStringLiteral("form_window_properties_order"));
        w.cancelButton()->click();
        return w.result();
    });
    merge_views::ui::SectionPanes *forms = window->sectionPanes(sForms);
    ASSERT_NE(forms, nullptr);
    window->SelectSectionPage(sForms);
    QApplication::processEvents();
    platform::VirtualTree *tree = forms->paneTree(msResult);
    ASSERT_TRUE(tree->isVisible());
    tree->setCurrentRow(0);
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Return);
    QApplication::processEvents();

    const QStringList expected { QStringLiteral("Height"), QStringLiteral("Name"),
                                 QStringLiteral("Width"), QStringLiteral("Form units") };
    EXPECT_EQ(shown[msResult], expected);
    for (TMrgSide side : { msLeft, msRight, msBase })
        EXPECT_EQ(shown[side], expected) << "side " << int(side);
}

// "Notify on Project source not set" shows the notice over the merge while the source branch has
// no usable project (here: supporting files are off), and "Show Branch Project paths on Main
// screen" names the project file and project there.
TEST_F(MergeScreensTourTest, TheNoticeOfAMissingProjectSourceShowsWhenAsked)
{
    const ProjectLines lines = projectLinesWith(true, false, {});
    EXPECT_TRUE(lines.notice);
    EXPECT_FALSE(lines.paths);
}

// The project is named as its sources name it (ProjProps.xml in the "Source" folder beside the
// project file), not as its file is named.
TEST_F(MergeScreensTourTest, TheBranchProjectPathsShowWhenAsked)
{
    const QString project = temp(QStringLiteral("Main.edp"));
    {
        QFile edp(project);
        ASSERT_TRUE(edp.open(QIODevice::WriteOnly));
        ASSERT_TRUE(QDir(temp(QString())).mkpath(QStringLiteral("Source")));
        QFile props(temp(QStringLiteral("Source/ProjProps.xml")));
        ASSERT_TRUE(props.open(QIODevice::WriteOnly));
        props.write("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Application><ProjectProperties>"
                    "<ProjectData><ProjectName val=\"Inventory Control\"/></ProjectData>"
                    "</ProjectProperties></Application>\n");
    }
    const ProjectLines lines = projectLinesWith(false, true, project);
    EXPECT_FALSE(lines.notice);
    EXPECT_TRUE(lines.paths);
    EXPECT_EQ(lines.source, project + QStringLiteral(" -- Inventory Control"));
}

TEST_F(MergeScreensTourTest, AProjectFileThatIsGoneNamesNoProject)
{
    const QString gone = temp(QStringLiteral("Moved/Main.edp"));
    EXPECT_EQ(projectLinesWith(false, true, gone).source, gone + QStringLiteral(" -- "));
}

TEST_F(MergeScreensTourTest, WithBothOptionsOffNeitherLineShows)
{
    const ProjectLines lines = projectLinesWith(false, false, temp(QStringLiteral("Main.edp")));
    EXPECT_FALSE(lines.notice);
    EXPECT_FALSE(lines.paths);
}

// The keyboard starts on the task list of the program, and the tree that holds it is framed in
// the highlight colour; Tab takes the keyboard on, and the frame with it.
TEST_F(MergeScreensTourTest, TheKeyboardStartsOnTheTaskListAndItsTreeShowsIt)
{
    auto window
        = openCorpusCase(kTourCase, QSize(1020, 900), {}, merge_app::SummaryButton::ViewChanges);
    ASSERT_TRUE(window);
    window->activateWindow();
    QApplication::processEvents();
    platform::VirtualTree *list = window->MrgTaskStructureTV;
    ASSERT_EQ(QApplication::focusWidget(), list);
    const QColor highlight = list->palette().color(QPalette::Highlight);
    const auto framed = [&](platform::VirtualTree *aTree) {
        const QImage image = aTree->viewport()->grab().toImage();
        return image.pixelColor(1, image.height() / 2) == highlight
            && image.pixelColor(image.width() / 2, image.height() - 2) == highlight;
    };
    EXPECT_TRUE(framed(list));
    GrabForALook(*window, QStringLiteral("keyboard_on_task_list"));

    QTest::keyClick(list, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_NE(QApplication::focusWidget(), list);
    EXPECT_FALSE(framed(list));
    if (auto *tree = dynamic_cast<platform::VirtualTree *>(QApplication::focusWidget()))
        EXPECT_TRUE(framed(tree));
}

// A switch given where the client passes the source branch's file label is a switch, not a
// label: no header of the shown panes names it, even with the file labels shown.
TEST_F(MergeScreensTourTest, ASwitchInTheLabelsPlaceIsNoFileLabel)
{
    setSetting(QStringLiteral("ShowSourceFileNameLabels"), QStringLiteral("1"));
    auto window = openCorpusCase(kTourCase, QSize(1020, 900), { QStringLiteral("-hide_proj_info") },
                                 merge_app::SummaryButton::ViewChanges);
    ASSERT_TRUE(window);
    GrabForALook(*window, QStringLiteral("file_labels_with_a_switch"));
    int labels = 0;
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        if (!label->isVisible())
            continue;
        ++labels;
        EXPECT_FALSE(label->text().contains(QStringLiteral("hide_proj_info")))
            << label->objectName().toStdString();
    }
    EXPECT_GT(labels, 0);
}
