// The file headers above the panes as a person meets them in a real merge, offscreen: the
// program is started on three data-source files of the corpus with side captions and the
// version-control client's file labels on its command line; the main window's panes and the
// data-source details window opened from them name each side's file under the run's captions,
// a pane that the layout hides takes its header with it, and saving other options on the
// options page shows the file labels instead of the paths in every window at once, also in the
// windows made later. The main window and the details window are grabbed beside the test
// executable (file_headers_main_window.png, file_headers_details_window.png) for a person to
// look at.
//
// The corpus sources were exported by a newer platform version than the merge accepts; the
// inputs are copies with the version lowered to the newest accepted one.
#include "main_window_run.h"
#include "side_loading.h"

#include "merge_app/merge_session.h"
#include "merge_app/ui/main_window.h"
#include "merge_app/ui/merge_summary.h"
#include "merge_app/ui/options_page.h"

#include "merge/merge_store.h"
#include "merge_views/ui/data_source_details_window.h"
#include "merge_views/ui/file_header_group.h"
#include "merge_views/ui/section_panes.h"
#include "platform/ui/virtual_tree.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include <functional>
#include <memory>

using namespace merge_app;
using namespace merge_app::ui;
using namespace records;
using merge_views::ui::FileHeaderGroup;
using merge_views::ui::TFileNameCtrl;

namespace {

const QString kHeaderCases = QStringLiteral(VELTRANE_CORPUS_DIR "/cases/");
const char kDataSourcesCase[] = "SupriyaPitke_TestBranching-face3fd1-DataSources";

// What one side's header shows.
struct SideHeader
{
    QString caption;
    QString path;
    bool labelRow;
    QString label;
    QString details; // the caption beside the line-detail strips; empty where there is none
};

QList<SideHeader> headersOf(const FileHeaderGroup &aGroup)
{
    const TFileNameCtrl &c = aGroup.controls();
    const auto side
        = [](QLabel *aName, QLabel *aPath, QWidget *aLabelPanel, QLabel *aLabel, QLabel *aDetails) {
              return SideHeader { aName->text(), aPath->text(), !aLabelPanel->isHidden(),
                                  aLabel->text(), aDetails ? aDetails->text() : QString() };
          };
    return {
        side(c.NameLblLeft, c.FileNameLeft, c.FileLabelPanelLeft, c.FileLabelLeft,
             c.DetailsLabelLeft),
        side(c.NameLblRight, c.FileNameRight, c.FileLabelPanelRight, c.FileLabelRight,
             c.DetailsLabelRight),
        side(c.NameLblBase, c.FileNameBase, c.FileLabelPanelBase, c.FileLabelBase,
             c.DetailsLabelBase),
        side(c.NameLblResult, c.FileNameResult, c.FileLabelPanelResult, c.FileLabelResult,
             c.DetailsLabelResult),
    };
}

class FileHeadersRunTest : public MainWindowRunFixture
{
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        foundation::InitUserMessages();
        merge_views::ui::ResetFileHeaders();
    }

    void TearDown() override
    {
        merge_views::ui::DataSourceDetailsWindow::setAnswerHook({});
        merge_views::ui::ResetFileHeaders();
        StartupFixture::TearDown();
    }

    // Starts the program on the case with the labels and captions on the command line and
    // answers the summary "View changes" (the case has changes and no conflict); null (with
    // the test failed) when that fails.
    std::unique_ptr<TForm1> openCase(const char *aCase)
    {
        // The client's line: the four files, then its labels of them and the captions.
        return openCorpusCase(kHeaderCases + QLatin1String(aCase), QSize(1600, 1000),
                              { QStringLiteral("feature@41"), QStringLiteral("main@40"),
                                QStringLiteral("ancestor@39"), QStringLiteral("working copy"),
                                QStringLiteral("-captions=Incoming,Current,Common,Written") },
                              merge_app::SummaryButton::ViewChanges);
    }

    // The headers with the paths shown and no file-label rows.
    QList<SideHeader> pathHeaders(bool aDetails) const
    {
        const auto d = [aDetails](const char *aText) {
            return aDetails ? QString::fromLatin1(aText) : QString();
        };
        return {
            { QStringLiteral("Incoming:"), theirs, false, QString(), d("Incoming:") },
            { QStringLiteral("Current:"), ours, false, QString(), d("Current:") },
            { QStringLiteral("Common:"), base, false, QString(), d("Common:") },
            { QStringLiteral("Written:"), output, false, QString(), d("Written:") },
        };
    }

    // The headers with the file labels shown instead of the paths.
    static QList<SideHeader> labelHeaders(bool aDetails)
    {
        const auto d = [aDetails](const char *aText) {
            return aDetails ? QString::fromLatin1(aText) : QString();
        };
        return {
            { QStringLiteral("Incoming:"), QString(), true, QStringLiteral("feature@41"),
              d("Incoming:") },
            { QStringLiteral("Current:"), QString(), true, QStringLiteral("main@40"),
              d("Current:") },
            { QStringLiteral("Common:"), QString(), true, QStringLiteral("ancestor@39"),
              d("Common:") },
            { QStringLiteral("Written:"), QString(), true, QStringLiteral("working copy"),
              d("Written:") },
        };
    }

    static void expectHeaders(const FileHeaderGroup *aGroup, const QList<SideHeader> &aExpected)
    {
        ASSERT_NE(aGroup, nullptr);
        const QList<SideHeader> shown = headersOf(*aGroup);
        const char *sides[] = { "source branch", "target branch", "ancestor", "result" };
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(sides[i]);
            EXPECT_EQ(shown[i].caption, aExpected[i].caption);
            EXPECT_EQ(shown[i].path, aExpected[i].path);
            EXPECT_EQ(shown[i].labelRow, aExpected[i].labelRow);
            if (aExpected[i].labelRow)
                EXPECT_EQ(shown[i].label, aExpected[i].label);
            EXPECT_EQ(shown[i].details, aExpected[i].details);
        }
    }

    // Opens the data-source details window on the first data source of the source branch that
    // it can show, as a double click does; aInside runs while it is open, then it is cancelled.
    void
    inDetailsWindow(TForm1 &aWindow,
                    const std::function<void(merge_views::ui::DataSourceDetailsWindow &)> &aInside)
    {
        merge_views::ui::SectionPanes *panes = aWindow.sectionPanes(sDataSources);
        ASSERT_NE(panes, nullptr);
        const merge::SectionArrays *set = merge::WorkingSet(sDataSources);
        ASSERT_NE(set, nullptr);
        int line = -1;
        for (std::size_t i = 0; i < set->Left.size() && line < 0; ++i)
            if (set->Left[i].DataSource_id != 0 && !set->Left[i].DataSource_IsXML)
                line = int(i);
        ASSERT_GE(line, 0);
        bool opened = false;
        merge_views::ui::DataSourceDetailsWindow::setAnswerHook(
            [&](merge_views::ui::DataSourceDetailsWindow &w) {
                opened = true;
                aInside(w);
                QTest::mouseClick(w.cancelButton(), Qt::LeftButton);
                return w.result();
            });
        platform::VirtualTree *tree = panes->paneTree(msLeft);
        emit tree->doubleClicked(tree->indexOfRow(line, 1));
        QApplication::processEvents();
        merge_views::ui::DataSourceDetailsWindow::setAnswerHook({});
        EXPECT_TRUE(opened);
    }
};

} // namespace

TEST_F(FileHeadersRunTest, EveryPaneNamesItsFileUnderTheRunsCaptionAndTheOptionsSwitchThem)
{
    if (!QDir(kHeaderCases).exists())
        GTEST_SKIP() << "corpus not found at " << kHeaderCases.toStdString();
    std::unique_ptr<TForm1> window = openCase(kDataSourcesCase);
    ASSERT_TRUE(window);
    merge_views::ui::SectionPanes *panes = window->sectionPanes(sDataSources);
    ASSERT_NE(panes, nullptr);
    FileHeaderGroup *headers = panes->fileHeaders();
    ASSERT_NE(headers, nullptr);
    EXPECT_EQ(headers->controls().FileNameLeft->objectName(),
              QStringLiteral("MrgDataSourcesLeftFileName"));
    // The data sources page has no details column of its own.
    expectHeaders(headers, pathHeaders(false));

    // Each header stands on its pane: the layout that hides the ancestor hides its header, the
    // one that shows the ancestor shows it.
    struct LayoutCase
    {
        const char *name;
        void (TForm1::*click)();
        bool ancestorShown;
    };
    const LayoutCase layouts[] = {
        { "vertical", &TForm1::menuMergeVerticalLayoutClick, false },
        { "split with the common ancestor", &TForm1::menuMergeSplitWicthAncLayoutClick, true },
        { "split", &TForm1::menuMergeSplitLayoutClick, false },
    };
    for (const LayoutCase &l : layouts) {
        SCOPED_TRACE(l.name);
        (window.get()->*l.click)();
        QApplication::processEvents();
        const TFileNameCtrl &c = headers->controls();
        EXPECT_EQ(c.MainPanelBase->isVisible(), l.ancestorShown);
        EXPECT_EQ(panes->panel(msBase)->isVisible(), l.ancestorShown);
        for (QWidget *shown : { c.MainPanelLeft, c.MainPanelRight, c.MainPanelResult })
            EXPECT_TRUE(shown->isVisible()) << shown->objectName().toStdString();
        // Placed above its own pane.
        for (TMrgSide side : { msLeft, msRight, msResult }) {
            QWidget *panel = panes->panel(side);
            EXPECT_TRUE(panel->isAncestorOf(side == msLeft        ? c.MainPanelLeft
                                                : side == msRight ? c.MainPanelRight
                                                                  : c.MainPanelResult));
        }
        EXPECT_LT(c.MainPanelLeft->mapTo(panes, QPoint(0, 0)).y(),
                  panes->paneTree(msLeft)->mapTo(panes, QPoint(0, 0)).y());
    }
    window->menuMergeSplitWicthAncLayoutClick();
    QApplication::processEvents();
    EXPECT_TRUE(window->grab().save(QDir(QCoreApplication::applicationDirPath())
                                        .filePath(QStringLiteral("file_headers_main_window.png"))));

    // The details window names the files too, and its details column the sides.
    merge_views::ui::DataSourceDetailsWindow *details = nullptr;
    inDetailsWindow(*window, [&](merge_views::ui::DataSourceDetailsWindow &w) {
        details = &w;
        expectHeaders(w.fileHeaders(), pathHeaders(true));
        EXPECT_EQ(w.fileHeaders()->controls().DetailsLabelRight->objectName(),
                  QStringLiteral("MrgDatasourcesDetailsLocalLbl"));
        EXPECT_FALSE(w.fileHeaders()->detailsLabelsPanel()->isHidden());
    });
    ASSERT_NE(details, nullptr);

    // The options page: paths off, labels on, saved. The main window's panes and the details
    // window, which is not open, follow at once.
    window->menuSettingsClick();
    ASSERT_NE(window->OptionsPage, nullptr);
    window->OptionsPage->chkShowSourceFileNames->setChecked(false);
    window->OptionsPage->chkShowSourceFileNameLabels->setChecked(true);
    QTest::mouseClick(window->OptionsPage->btnSaveSettings, Qt::LeftButton);
    QApplication::processEvents();
    expectHeaders(headers, labelHeaders(false));
    expectHeaders(details->fileHeaders(), labelHeaders(true));
    // The two rows of a header line up: the caption and "File label:" are as wide.
    const TFileNameCtrl &c = headers->controls();
    EXPECT_EQ(c.FileLabelLblLeft->text(), QStringLiteral("File label:"));
    EXPECT_EQ(c.NameLblLeft->minimumWidth(), c.FileLabelLblLeft->minimumWidth());
    EXPECT_GT(c.NameLblLeft->minimumWidth(), 0);

    // A window made after the change (the panes of another section) shows the same.
    merge_views::ui::SectionPanes later(sModels);
    expectHeaders(later.fileHeaders(), labelHeaders(true));

    inDetailsWindow(*window, [&](merge_views::ui::DataSourceDetailsWindow &w) {
        expectHeaders(w.fileHeaders(), labelHeaders(true));
        EXPECT_TRUE(
            w.grab().save(QDir(QCoreApplication::applicationDirPath())
                              .filePath(QStringLiteral("file_headers_details_window.png"))));
    });

    // Both options on: paths and labels.
    window->menuSettingsClick();
    window->OptionsPage->chkShowSourceFileNames->setChecked(true);
    QTest::mouseClick(window->OptionsPage->btnSaveSettings, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(c.FileNameRight->text(), ours);
    EXPECT_FALSE(c.FileLabelPanelRight->isHidden());
    EXPECT_EQ(c.FileLabelRight->text(), QStringLiteral("main@40"));
    window->close();
}
