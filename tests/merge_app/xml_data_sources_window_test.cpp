// XML data sources in the main window and in the unattended run. Their details cannot be merged
// in the data source's own window (it refuses them): a data source of that kind is written whole
// from the side taken. A change both branches made alike is one change, written without a
// person; a change they made differently is a conflict the Data Sources page shows, and "Merge"
// refuses to write over it until the user takes a side.
//
// The corpus case: both branches add the same position index to two XML data sources, the
// source branch also adds a data source. The corpus sources were exported by a newer platform
// version than the merge accepts; the inputs are copies with the version lowered to the newest
// accepted one.
#include "edited_input_copy.h"
#include "main_window_run.h"
#include "merge_judgement.h"

#include "merge_app/merge_session.h"
#include "merge_app/ui/main_window.h"
#include "merge_app/ui/merge_summary.h"
#include "merge_app/ui/section_pages.h"

#include "merge/merge_counts.h"
#include "merge/merge_progress.h"
#include "merge/merge_store.h"
#include "merge_views/ui/section_panes.h"
#include "platform/ui/virtual_tree.h"

#include <QApplication>
#include <QTest>
#include <QThread>
#include <QToolButton>

#include <pugixml.hpp>

#include <memory>

using namespace merge_app;
using namespace merge_app::ui;
using namespace records;

namespace {

const QString kXmlSourcesCase
    = QStringLiteral(VELTRANE_CORPUS_DIR "/cases/SupriyaPitke_TestBranching-face3fd1-DataSources");

// The first XML data source of the case (4194318, which neither branch changes) gets another
// root name on each branch: a true conflict in a data source the details window refuses.
const QByteArray kRootName = R"(<RootName val="AddressBook"/>)";
const QByteArray kSourceRootName = R"(<RootName val="SourceBook"/>)";
const QByteArray kTargetRootName = R"(<RootName val="TargetBook"/>)";

// The target branch encrypts the same data source instead.
const InputTextEdit kEncrypted { "name=\"Addresses.AddressBook\">\n\n  <Encrypt val=\"N\"/>",
                                 "name=\"Addresses.AddressBook\">\n\n  <Encrypt val=\"Y\"/>" };

void pressWidget(QWidget *aButton)
{
    QTest::mouseClick(aButton, Qt::LeftButton, Qt::NoModifier, aButton->rect().center());
    QApplication::processEvents();
}

pugi::xml_node writtenDataObject(const pugi::xml_document &aDocument, const char *aId)
{
    return aDocument.document_element()
        .child("DataSourceRepository")
        .child("DataObjects")
        .find_child_by_attribute("DataObject", "id", aId);
}

class XmlDataSourcesWindowTest : public MainWindowRunFixture
{
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        foundation::InitUserMessages();
    }

    // Copies the case with the edits into folders of their own, starts the program as the
    // version-control client does (the branch merged in, theirs, is the source branch) and
    // answers the summary with aAnswer.
    std::unique_ptr<TForm1> openCase(const QString &aName,
                                     const std::vector<InputTextEdit> &aSourceEdits,
                                     const std::vector<InputTextEdit> &aTargetEdits,
                                     SummaryButton aAnswer = SummaryButton::ResolveConflicts)
    {
        folder = temp(aName);
        base = EditedSupportedCopy(kXmlSourcesCase + "/base.xml", folder + "/base");
        ours = EditedSupportedCopy(kXmlSourcesCase + "/ours.xml", folder + "/ours", aTargetEdits);
        theirs = EditedSupportedCopy(kXmlSourcesCase + "/theirs.xml", folder + "/theirs",
                                     aSourceEdits);
        return openCopiedInputs({}, QSize(1600, 1000), aAnswer);
    }

    // The Data Sources page's rows the user can take as a conflict.
    static std::vector<int> conflictRows(TForm1 &aWindow)
    {
        std::vector<int> rows;
        merge_views::ui::SectionPanes *panes = aWindow.sectionPanes(sDataSources);
        if (!panes) {
            ADD_FAILURE() << "no Data Sources page";
            return rows;
        }
        for (int row = 0; row < int(panes->takeRows().size()); ++row)
            if (panes->takeRows()[std::size_t(row)].Conflict)
                rows.push_back(row);
        return rows;
    }
};

} // namespace

TEST_F(XmlDataSourcesWindowTest, AChangeBothBranchesMadeAlikeIsNoConflictAndMergeWritesIt)
{
    if (!QDir(kXmlSourcesCase).exists())
        GTEST_SKIP() << "corpus not found at " << kXmlSourcesCase.toStdString();
    QString why;
    if (!merge_judgement::Xml3WayAvailable(why))
        GTEST_SKIP() << why.toStdString();
    // Nothing is left to resolve: the summary's "View changes" shows the window.
    std::unique_ptr<TForm1> window
        = openCase(QStringLiteral("alike"), {}, {}, SummaryButton::ViewChanges);
    ASSERT_TRUE(window);
    // No conflict is counted that the window could not show and the user not take.
    EXPECT_EQ(merge::mergeState().Progress.TotalConflicts, 0);
    EXPECT_TRUE(conflictRows(*window).empty());

    pressWidget(window->MergeSourcesBtn);
    ASSERT_TRUE(QFileInfo::exists(output)) << "not written: " << lastMessage().toStdString();
    EXPECT_EQ(foundation::exitController().exitCode(), foundation::MergeExit::Merged);

    // Judged against the independent merge, which has no conflict here: only the writer's
    // deliberate differences are allowed.
    const merge_judgement::Xml3WayVerdict verdict
        = merge_judgement::Xml3WayMerge(base, ours, theirs, folder);
    ASSERT_TRUE(verdict.ran) << verdict.error.toStdString();
    ASSERT_TRUE(verdict.clean) << verdict.conflicts.join(QLatin1Char('\n')).toStdString();
    const merge_judgement::Judgement judged
        = merge_judgement::JudgeWrittenMerge(output, verdict, base, ours, theirs);
    EXPECT_TRUE(judged.right()) << judged.error.toStdString() << "\n"
                                << judged.describeFaults(12).toStdString();
    pugi::xml_document written;
    ASSERT_TRUE(written.load_file(output.toUtf8().constData()));
    for (const char *id : { "4194320", "4194321" })
        EXPECT_STREQ(writtenDataObject(written, id).child("PositionIndex").attribute("val").value(),
                     "-1")
            << id;
    EXPECT_TRUE(writtenDataObject(written, "4194329")) << "the source branch's new data source";
}

TEST_F(XmlDataSourcesWindowTest, AConflictInAnXmlDataSourceIsShownAndMergeWaitsForATake)
{
    if (!QDir(kXmlSourcesCase).exists())
        GTEST_SKIP() << "corpus not found at " << kXmlSourcesCase.toStdString();
    std::unique_ptr<TForm1> window
        = openCase(QStringLiteral("conflict"), { { kRootName, kSourceRootName } },
                   { { kRootName, kTargetRootName } });
    ASSERT_TRUE(window);
    EXPECT_EQ(merge::mergeState().Progress.TotalConflicts, 1);
    const std::vector<int> rows = conflictRows(*window);
    ASSERT_EQ(rows.size(), 1u);
    const merge::SectionArrays *set = merge::WorkingSet(sDataSources);
    ASSERT_NE(set, nullptr);
    ASSERT_LT(std::size_t(rows[0]), set->Left.size());
    EXPECT_TRUE(set->Left[std::size_t(rows[0])].DataSource_IsXML);

    // An open conflict: "Merge" says so and writes nothing.
    messages.shown.clear();
    pressWidget(window->MergeSourcesBtn);
    EXPECT_FALSE(QFileInfo::exists(output)) << "written over an open conflict";
    EXPECT_FALSE(messages.shown.isEmpty()) << "the user is not told why nothing was written";

    // The source branch's data source, taken on the Result's button column, is written whole;
    // the changes both branches made alike elsewhere are written too.
    merge_views::ui::SectionPanes *panes = window->sectionPanes(sDataSources);
    ASSERT_NE(panes, nullptr);
    if (window->GetActiveSection() != sDataSources)
        pressWidget(window->MrgPageButtons->button(sDataSources));
    platform::VirtualTree *buttons = panes->buttonsTree(msResult);
    buttons->scrollTo(buttons->indexOfRow(rows[0], 0));
    QApplication::processEvents();
    const QRect cell = buttons->visualRect(buttons->indexOfRow(rows[0], 0));
    ASSERT_TRUE(cell.isValid());
    QTest::mouseClick(buttons->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QApplication::processEvents();
    EXPECT_EQ(merge::WorkingSet(sDataSources)->Result[std::size_t(rows[0])].TakeLine, tlLeft);
    EXPECT_TRUE(merge::AllConflictsResolved());

    pressWidget(window->MergeSourcesBtn);
    ASSERT_TRUE(QFileInfo::exists(output)) << "not written: " << lastMessage().toStdString();
    pugi::xml_document written;
    ASSERT_TRUE(written.load_file(output.toUtf8().constData()));
    EXPECT_STREQ(writtenDataObject(written, "4194318").child("RootName").attribute("val").value(),
                 "SourceBook");
    for (const char *id : { "4194320", "4194321" })
        EXPECT_STREQ(writtenDataObject(written, id).child("PositionIndex").attribute("val").value(),
                     "-1")
            << id;
}

#ifdef VELTRANE_EXECUTABLE
// The unattended run: the change made alike and two branches' changes to different properties
// of one XML data source are written as the independent merge has them; a conflict is not
// written over.
TEST_F(XmlDataSourcesWindowTest, TheUnattendedRunWritesTheAlikeChangeAndStopsAtTheConflict)
{
    if (!QDir(kXmlSourcesCase).exists())
        GTEST_SKIP() << "corpus not found at " << kXmlSourcesCase.toStdString();
    QString why;
    if (!merge_judgement::Xml3WayAvailable(why))
        GTEST_SKIP() << why.toStdString();
    struct Case
    {
        const char *name;
        std::vector<InputTextEdit> sourceEdits;
        std::vector<InputTextEdit> targetEdits;
        bool written;
    };
    const Case cases[] = {
        { "alike", {}, {}, true },
        { "conflict",
          { { kRootName, kSourceRootName } },
          { { kRootName, kTargetRootName } },
          false },
        // Another property of the same data source on each branch: both changes are written,
        // neither version is taken whole over the other.
        { "different properties", { { kRootName, kSourceRootName } }, { kEncrypted }, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString at = temp(QStringLiteral("unattended_") + QLatin1String(c.name));
        const QString b = EditedSupportedCopy(kXmlSourcesCase + "/base.xml", at + "/base");
        const QString o
            = EditedSupportedCopy(kXmlSourcesCase + "/ours.xml", at + "/ours", c.targetEdits);
        const QString t
            = EditedSupportedCopy(kXmlSourcesCase + "/theirs.xml", at + "/theirs", c.sourceEdits);
        const QString out = QDir(at).filePath(QStringLiteral("merged.xml"));
        const merge_judgement::ProgramRun ran
            = merge_judgement::RunVeltrane(QDir(at).filePath(QStringLiteral("settings")),
                                           merge_judgement::UnattendedMergeArguments(t, o, b, out));
        ASSERT_NE(ran.exitCode, -1) << "the merge did not end";
        EXPECT_EQ(QFileInfo::exists(out), c.written) << ran.output.toStdString();
        EXPECT_EQ(ran.exitCode == 0, c.written) << ran.output.toStdString();
        if (!c.written) {
            EXPECT_EQ(merge_judgement::ConflictsOf(ran.output), QStringLiteral("1"))
                << ran.output.toStdString();
            continue;
        }
        // What is written is the independent merge, but for the writer's deliberate
        // differences.
        const merge_judgement::Xml3WayVerdict verdict = merge_judgement::Xml3WayMerge(b, o, t, at);
        ASSERT_TRUE(verdict.ran) << verdict.error.toStdString();
        ASSERT_TRUE(verdict.clean) << verdict.conflicts.join(QLatin1Char('\n')).toStdString();
        const merge_judgement::Judgement judged
            = merge_judgement::JudgeWrittenMerge(out, verdict, b, o, t);
        EXPECT_TRUE(judged.right()) << judged.error.toStdString() << "\n"
                                    << judged.describeFaults(12).toStdString();
    }
}
#endif
