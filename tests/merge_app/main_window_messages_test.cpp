// What the main window and its summary say to a person on a real merge, offscreen: the summary
// of a programs list names it in its caption, and "Merge" pressed with a conflict still open
// says that nothing was written and leaves the window open with the takes made so far.
//
// The corpus sources were exported by a newer platform version than the merge accepts; the
// inputs are copies with the version lowered to the newest accepted one.
#include "main_window_run.h"

#include "merge_app/merge_session.h"
#include "merge_app/ui/main_window.h"
#include "merge_app/ui/merge_summary.h"

#include "merge/merge_counts.h"
#include "merge_views/ui/section_panes.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace merge_app;
using namespace merge_app::ui;
using namespace records;

namespace {

const QString kMessageCases = QStringLiteral(VELTRANE_CORPUS_DIR "/cases/");
const QString kOpenMessageCases = QStringLiteral(VELTRANE_CORPUS_DIR "/open-cases/");

class MainWindowMessagesTest : public MainWindowRunFixture
{
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        foundation::InitUserMessages();
    }
};

} // namespace

TEST_F(MainWindowMessagesTest, TheSummaryOfAProgramsListNamesItInItsCaption)
{
    const QString corpusCase = kOpenMessageCases + "SupriyaPitke_EventManagement-b76a331a-Progs";
    if (!QDir(corpusCase).exists())
        GTEST_SKIP() << "corpus case not found at " << corpusCase.toStdString();
    QString caption;
    std::unique_ptr<TForm1> window
        = openCorpusCaseThroughTheSummary(corpusCase, [&](TMergeResults_form &aSummary) {
              caption = aSummary.windowTitle();
              GrabForALook(aSummary, QStringLiteral("summary_programs_list"));
          });
    ASSERT_TRUE(window);
    EXPECT_EQ(caption, QStringLiteral("Merge Summary  -  Programs"));
    EXPECT_EQ(int(window->GetActiveSection()), int(sProgs));
    window->close();
}

// A data source both branches renamed otherwise stays open; "Merge" is refused with a message
// that tells the truth: nothing written, the merge still open.
TEST_F(MainWindowMessagesTest, MergeWithAConflictLeftSaysNothingWasWrittenAndKeepsTheWindow)
{
    if (!QDir(kMessageCases).exists())
        GTEST_SKIP() << "corpus not found at " << kMessageCases.toStdString();
    std::unique_ptr<TForm1> window
        = openCorpusCase(kMessageCases + "bkdeveloper21_newRepoC-982a5733-DataSources");
    ASSERT_TRUE(window);
    ASSERT_EQ(window->GetActiveSection(), sDataSources);
    const std::vector<merge::TMrgChangeIndexDetail> conflicts
        = merge::GetNavigationDetails(sDataSources).ListOfConflicts;
    ASSERT_EQ(conflicts.size(), 1u);
    messages.shown.clear();

    QTest::mouseClick(window->MergeSourcesBtn, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(messages.shown.size(), 1);
    const QString said = messages.shown.front().text;
    EXPECT_EQ(said,
              QStringLiteral("Not all conflicts are resolved: nothing has been written yet, and "
                             "the merge stays open. Resolve all conflicts first, then merge."));
    EXPECT_FALSE(said.contains(QStringLiteral("cancel"), Qt::CaseInsensitive));
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(QFile::exists(output));
    EXPECT_EQ(terminatedWith, -1);
    GrabForALook(*window, QStringLiteral("merge_refused_conflict_left"));

    // The window is still the merge, its conflict open on the page shown.
    EXPECT_TRUE(mergeSession().MergeScreensReady);
    EXPECT_EQ(int(window->GetActiveSection()), int(sDataSources));
    EXPECT_EQ(merge::GetNavigationDetails(sDataSources).ListOfConflicts.size(), 1u);
}
