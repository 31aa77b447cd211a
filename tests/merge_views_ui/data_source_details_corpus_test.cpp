// The data-source details window over real data-source merges of the corpus, used as a person
// uses it: the window stacks the properties, columns, indexes and foreign keys of one data
// source; a take button changes the merge store and the written file; "Cancel" leaves both as
// they were; a side without the data source shows nothing; a group without lines takes no
// room; the wheel moves every side by one step. A grab of the window is saved beside the test
// executable (data_source_details.png) for a person to look at.
//
// The corpus sources were exported by a newer platform version than the merge accepts; they are
// merged from copies with the version lowered to the newest accepted one.
#include "edited_input_copy.h"
#include "foundation/app_control.h"
#include "foundation/user_messages.h"
#include "headless_merge_run.h"
#include "merge/manual_resolution.h"
#include "merge/merge_counts.h"
#include "merge/merge_lines.h"
#include "merge/merge_run.h"
#include "merge/merge_screens.h"
#include "merge/merge_store.h"
#include "merge/repository_merge.h"
#include "merge_views/ui/data_source_details_window.h"
#include "merge_views/ui/detail_strip.h"
#include "model/project_store.h"
#include "model/repository_loader.h"
#include "model/store.h"
#include "output/merge_run_writer.h"
#include "output/merged_source_writer.h"
#include "platform/ui/virtual_tree.h"
#include "side_loading.h"
#include "written_output.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

using namespace merge;
using namespace merge_views::ui;
using namespace records;

namespace {

const QString kCases = QStringLiteral(VELTRANE_CORPUS_DIR "/cases/");

constexpr TSection kDetailSections[]
    = { sDataSourcesProperties, sDataSourcesColumns, sDataSourcesIndexes, sDataSourcesForeignKeys };

// A conflict found in the store: the data-source row, the detail section and the line.
struct DetailConflict
{
    int row = -1;
    TSection section = sNA;
    int line = -1;
};

// The visible state of one stored section: per line the Result's text, take and resolution.
QStringList storedState(int aRow)
{
    QStringList state;
    const TMrgFullData &entry = mergeState().MergeStore.at(0);
    if (aRow >= int(entry.DS.size()))
        return state;
    for (TSection s : kDetailSections) {
        const TSectionData &d = entry.DS[std::size_t(aRow)].Sections.at(std::size_t(s));
        for (std::size_t i = 0; i < d.DataResult.size(); ++i) {
            const TMrgCommon &r = d.DataResult[i];
            const TMrgCommon *b = i < d.DataBase.size() ? &d.DataBase[i] : nullptr;
            state << QStringLiteral("%1/%2: %3 %4 %5|%6 %7 %8")
                         .arg(int(s))
                         .arg(i)
                         .arg(r.DSProperty()->PropValue + r.DSColumn()->Name + r.DSColumn()->Picture
                              + r.DSColumn()->Attribute + r.DSIndex()->Name
                              + r.DSForeignKey()->Name)
                         .arg(int(r.TakeLine))
                         .arg(r.ResolvedConflict)
                         .arg(b ? int(b->TakeLine) : -1)
                         .arg(b ? b->ResolvedConflict : false)
                         .arg(i < d.DataResultPointers.size()
                                  ? int(d.DataResultPointers[i].TakeLine)
                                  : -1);
        }
    }
    return state;
}

QByteArray readWrittenFile(const QString &aPath)
{
    QFile f(aPath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class DataSourceDetailsCorpusTest : public HeadlessMergeRunTest
{
protected:
    void TearDown() override
    {
        DataSourceDetailsWindow::setAnswerHook({});
        HeadlessMergeRunTest::TearDown();
    }

    // Loads the case's three inputs (copied with the version lowered; the target branch's
    // copy edited) as the start-up reads them, merges them and shows the data sources' working
    // lines as the main window does. False when the corpus has no such case.
    bool mergeCase(const QString &aCase, const std::vector<InputTextEdit> &aTargetEdits = {},
                   const std::vector<InputTextEdit> &aSourceEdits = {})
    {
        const QString folder = kCases + aCase + QStringLiteral("/");
        if (!QDir(folder).exists())
            return false;
        ResetAllState();
        foundation::InitUserMessages();
        model::projectStore().Comp_Data.resize(303);
        LoadEditedCaseInputs(
            folder, dir.path(), runs, aSourceEdits, aTargetEdits,
            [](const QString &aCopy, int aSlot) {
                model::InitGlobalTables();
                const model::SourceSide side = aSlot == LeftProjectSlot ? model::SourceSide::Source
                    : aSlot == RightProjectSlot                         ? model::SourceSide::Target
                                                : model::SourceSide::Ancestor;
                EXPECT_TRUE(model::LoadRepository(rpDataSources, aSlot, aCopy, side).loaded());
                model::StoreParsedSourcesToSide(QFileInfo(aCopy).completeBaseName(), QString(),
                                                aSlot);
            });
        mergeState().Run.Loaded = TInputKindFlags {};
        mergeState().Run.Loaded.DataSourcesFileLoaded = true;
        RunMerge(context, rpDataSources, false);
        EXPECT_FALSE(mergeState().MergeStore.empty());
        if (mergeState().MergeStore.empty())
            return false;
        TSectionData &stored = mergeState().MergeStore[0].Sections.at(sDataSources);
        StoreSectionWorkingArrays(sDataSources, stored.DataLeft, stored.DataRight,
                                  stored.DataResultPointers, stored.DataResult, stored.DataBase);
        return true;
    }

    // Writes the merged output; its text.
    QByteArray write()
    {
        output::TMergedWriteRequest request = output::DefaultMergedWriteRequest(mergeState());
        request.OutputFile = dir.filePath(QStringLiteral("merged%1.xml").arg(++runs));
        EXPECT_TRUE(
            output::SaveMergedXMLToFile(CompleteRunWriteRequest(request, mergeState().Run.Loaded)));
        return readWrittenFile(request.OutputFile);
    }

    static std::optional<DetailConflict> firstDetailConflict()
    {
        const TMrgFullData &entry = mergeState().MergeStore.at(0);
        for (std::size_t row = 0; row < entry.DS.size(); ++row) {
            const std::vector<TSectionData> &sections = entry.DS[row].Sections;
            for (TSection s : kDetailSections) {
                if (sections.size() <= std::size_t(s))
                    continue;
                const MrgLines &base = sections[std::size_t(s)].DataBase;
                for (std::size_t i = 0; i < base.size(); ++i)
                    if (base[i].ChangeSide == csBoth)
                        return DetailConflict { int(row), s, int(i) };
            }
        }
        return std::nullopt;
    }

    // Clicks a take button of a section's tree as the user does.
    static void clickTake(DataSourceDetailsWindow &aWindow, TSection aSection, TMrgSide aTree,
                          int aRow, int aColumn)
    {
        platform::VirtualTree *buttons = aWindow.panes(aSection)->buttonsTree(aTree);
        aWindow.scrollArea()->ensureWidgetVisible(buttons);
        QApplication::processEvents();
        const QRect cell = buttons->visualRect(buttons->indexOfRow(aRow, aColumn));
        ASSERT_TRUE(cell.isValid()) << "no button cell at row " << aRow;
        QTest::mouseClick(buttons->viewport(), Qt::LeftButton, {}, cell.center());
    }

    HeadlessResolutionScreens resolutionScreens;
    QTemporaryDir dir;
    int runs = 0;
};

// The test-branching project's data sources, with a generated edit on top of the real merge:
// both branches give the "PgmID" and "Description" columns of the "Menu" data source other
// pictures, each its own, so that the columns of that data source hold two conflicts.
const char *const kBranching = "SupriyaPitke_TestBranching-face3fd1-DataSources";
const std::vector<InputTextEdit> kSourcePictures
    = { { R"(<Picture id="157" valUnicode="30"/>)", R"(<Picture id="157" valUnicode="31"/>)" },
        { R"(<Picture id="157" valUnicode="150"/>)", R"(<Picture id="157" valUnicode="151"/>)" } };
const std::vector<InputTextEdit> kTargetPictures
    = { { R"(<Picture id="157" valUnicode="30"/>)", R"(<Picture id="157" valUnicode="32"/>)" },
        { R"(<Picture id="157" valUnicode="150"/>)", R"(<Picture id="157" valUnicode="152"/>)" } };

TEST_F(DataSourceDetailsCorpusTest, TheWindowStacksTheGroupsAndATakeReachesStoreAndFile)
{
    if (!mergeCase(QString::fromLatin1(kBranching), kTargetPictures, kSourcePictures))
        GTEST_SKIP() << "corpus not found at " << kCases.toStdString();
    std::optional<DetailConflict> conflict = firstDetailConflict();
    ASSERT_TRUE(conflict) << "the merge holds no conflict in the details of a data source";
    const QStringList before = storedState(conflict->row);

    DataSourceDetailsWindow window;
    window.resize(1500, 700);
    int shownGroups = 0;
    QString labelBefore, labelAfter, leftText;
    DataSourceDetailsWindow::setAnswerHook([&](DataSourceDetailsWindow &w) {
        for (TSection s : kDetailSections)
            shownGroups += w.groupShown(s) ? 1 : 0;
        labelBefore = w.conflictsLabel()->text();
        const TMrgCommon &left = WorkingSet(conflict->section)->Left[std::size_t(conflict->line)];
        leftText = left.DSProperty()->PropValue + left.DSColumn()->Name + left.DSColumn()->Picture
            + left.DSIndex()->Name + left.DSForeignKey()->Name;
        // The Left button of the Result tree.
        clickTake(w, conflict->section, msResult, conflict->line, 0);
        labelAfter = w.conflictsLabel()->text();
        QTest::mouseClick(w.saveButton(), Qt::LeftButton);
        return 0;
    });
    const DataSourceDetailsOutcome outcome
        = OpenDataSourceDetails(conflict->row, window, resolutionScreens);
    EXPECT_GE(shownGroups, 2);
    EXPECT_NE(labelBefore, labelAfter);
    EXPECT_TRUE(labelAfter.contains(QLatin1Char('('))) << labelAfter.toStdString();

    const QStringList after = storedState(conflict->row);
    EXPECT_NE(before, after);
    const TSectionData &stored = mergeState()
                                     .MergeStore[0]
                                     .DS[std::size_t(conflict->row)]
                                     .Sections[std::size_t(conflict->section)];
    EXPECT_EQ(stored.DataResult[std::size_t(conflict->line)].TakeLine, tlLeft);
    EXPECT_TRUE(stored.DataBase[std::size_t(conflict->line)].ResolvedConflict);
    EXPECT_TRUE(outcome == DataSourceDetailsOutcome::Resolved
                || outcome == DataSourceDetailsOutcome::Open);
    if (outcome == DataSourceDetailsOutcome::Resolved)
        EXPECT_EQ(WorkingSet(sDataSources)->Pointers[std::size_t(conflict->row)].TakeLine, tlLeft);

    const QByteArray taken = write();
    ASSERT_FALSE(taken.isEmpty());
    // The same merge written without the window differs from it.
    ASSERT_TRUE(mergeCase(QString::fromLatin1(kBranching), kTargetPictures, kSourcePictures));
    const QByteArray untouched = write();
    EXPECT_NE(taken, untouched);
    // The source branch's picture of the taken column is written; without the take it is not.
    EXPECT_TRUE(leftText.contains(QStringLiteral("31"))) << leftText.toStdString();
    EXPECT_TRUE(taken.contains(R"(valUnicode="31")"));
    EXPECT_FALSE(untouched.contains(R"(valUnicode="31")"));
}

TEST_F(DataSourceDetailsCorpusTest, CancelLeavesStoreAndFileAsBefore)
{
    if (!mergeCase(QString::fromLatin1(kBranching), kTargetPictures, kSourcePictures))
        GTEST_SKIP() << "corpus not found at " << kCases.toStdString();
    const QByteArray untouched = write();
    ASSERT_TRUE(mergeCase(QString::fromLatin1(kBranching), kTargetPictures, kSourcePictures));
    std::optional<DetailConflict> conflict = firstDetailConflict();
    ASSERT_TRUE(conflict);
    const QStringList before = storedState(conflict->row);
    const bool changedBefore = IsMergeChangedByUser();

    DataSourceDetailsWindow window;
    window.resize(1500, 700);
    QStringList duringTakes;
    DataSourceDetailsWindow::setAnswerHook([&](DataSourceDetailsWindow &w) {
        clickTake(w, conflict->section, msResult, conflict->line, 2);
        clickTake(w, conflict->section, msResult, conflict->line, 0);
        duringTakes = storedState(conflict->row);
        QTest::mouseClick(w.cancelButton(), Qt::LeftButton);
        return 0;
    });
    EXPECT_EQ(OpenDataSourceDetails(conflict->row, window, resolutionScreens),
              DataSourceDetailsOutcome::Cancelled);
    EXPECT_NE(duringTakes, before) << "the takes did not reach the store";
    EXPECT_EQ(storedState(conflict->row), before);
    EXPECT_EQ(IsMergeChangedByUser(), changedBefore);
    // The working lines the panes show are those of the store again.
    const SectionArrays *working = WorkingSet(conflict->section);
    EXPECT_EQ(working->Result[std::size_t(conflict->line)].TakeLine,
              mergeState()
                  .MergeStore[0]
                  .DS[std::size_t(conflict->row)]
                  .Sections[std::size_t(conflict->section)]
                  .DataResult[std::size_t(conflict->line)]
                  .TakeLine);
    EXPECT_EQ(write(), untouched);
}

// Every data source of the repository project's merges opens: the groups shown are those with
// lines, a side that lacks the data source shows no line, and Cancel leaves the written file
// as the merge without the window wrote it.
TEST_F(DataSourceDetailsCorpusTest, EveryDataSourceOfTheRepositoryMergesOpensAndCancels)
{
    const char *const cases[] = { "bkdeveloper21_newRepoC-982a5733-DataSources",
                                  "bkdeveloper21_newRepoC-d785cede-DataSources",
                                  "bkdeveloper21_newRepoC-e7ddd8f7-DataSources",
                                  "bkdeveloper21_newRepoC-f1a027a1-DataSources" };
    int opened = 0;
    int absentSides = 0;
    for (const char *name : cases) {
        SCOPED_TRACE(name);
        if (!mergeCase(QString::fromLatin1(name)))
            GTEST_SKIP() << "corpus not found at " << kCases.toStdString();
        const QByteArray untouched = write();
        ASSERT_TRUE(mergeCase(QString::fromLatin1(name)));
        DataSourceDetailsWindow window;
        window.resize(1400, 600);
        const SectionArrays *dataSources = WorkingSet(sDataSources);
        const int rows = int(dataSources->Base.size());
        for (int row = 0; row < rows; ++row) {
            DataSourceDetailsWindow::setAnswerHook([&](DataSourceDetailsWindow &w) {
                for (TSection s : kDetailSections) {
                    const SectionArrays *set = WorkingSet(s);
                    const std::size_t lines = set->Left.size() + set->Right.size()
                        + set->Base.size() + set->Result.size();
                    EXPECT_EQ(w.groupShown(s), lines > 0) << row << " " << int(s);
                    for (TMrgSide side : { msLeft, msRight }) {
                        const MrgLines &own
                            = side == msLeft ? dataSources->Left : dataSources->Right;
                        if (row < int(own.size()) && own[std::size_t(row)].BlankLine) {
                            EXPECT_EQ(w.panes(s)->paneTree(side)->lineCount(), 0) << row;
                            ++absentSides;
                        }
                    }
                }
                QTest::mouseClick(w.cancelButton(), Qt::LeftButton);
                return 0;
            });
            const DataSourceDetailsOutcome outcome
                = OpenDataSourceDetails(row, window, resolutionScreens);
            if (outcome == DataSourceDetailsOutcome::Cancelled)
                ++opened;
        }
        EXPECT_EQ(write(), untouched);
    }
    EXPECT_GT(opened, 4);
    EXPECT_GT(absentSides, 0) << "no merge has a data source that one branch lacks";
}

// The window over the generated conflict, grabbed for a person to look at.
// Every data source's details, then the working sets the merge left: what the window reads.
QStringList allDetails()
{
    QStringList all;
    const TMrgFullData &entry = mergeState().MergeStore.at(0);
    for (std::size_t row = 0; row < entry.DS.size(); ++row) {
        all << QStringLiteral("row %1").arg(row);
        if (entry.DS[row].Sections.size() > std::size_t(sDataSourcesForeignKeys))
            all << storedState(int(row));
    }
    for (TSection s : kDetailSections) {
        const SectionArrays &set = *WorkingSet(s);
        all << QStringLiteral("working %1: %2 %3 %4 %5")
                   .arg(int(s))
                   .arg(set.Left.size())
                   .arg(set.Right.size())
                   .arg(set.Base.size())
                   .arg(set.Result.size());
        for (const TMrgCommon &line : set.Result)
            all << line.DSProperty()->PropValue + line.DSColumn()->Name + line.DSIndex()->Name
                    + QString(line.vMode);
    }
    return all;
}

// An unattended run leaves the details of data sources the three inputs hold alike for later;
// when a conflict is left and the screens are shown after all, they are merged then, and the
// store and the working sets are what a run that merged them at once holds.
TEST_F(DataSourceDetailsCorpusTest, DetailsLeftByAnUnattendedRunAreThoseOfAFullMerge)
{
    if (!mergeCase(QString::fromLatin1(kBranching), kTargetPictures, kSourcePictures))
        GTEST_SKIP() << "corpus not found at " << kCases.toStdString();
    const QStringList full = allDetails();
    ASSERT_FALSE(mergeState().PendingDetails);

    context.Merge.DeferAlikeDetails = true;
    ASSERT_TRUE(mergeCase(QString::fromLatin1(kBranching), kTargetPictures, kSourcePictures));
    ASSERT_TRUE(mergeState().PendingDetails) << "no data source was held alike";
    // The conflict is there before the rest is merged: the run stops for it.
    ASSERT_TRUE(firstDetailConflict());
    EXPECT_NE(allDetails(), full);

    MergePendingDetails();
    EXPECT_FALSE(mergeState().PendingDetails);
    EXPECT_EQ(allDetails(), full);
    const QByteArray written = write();
    context.Merge.DeferAlikeDetails = false;
    ASSERT_TRUE(mergeCase(QString::fromLatin1(kBranching), kTargetPictures, kSourcePictures));
    EXPECT_EQ(written, write());
}

TEST_F(DataSourceDetailsCorpusTest, TheWindowIsGrabbed)
{
    if (!mergeCase(QString::fromLatin1(kBranching), kTargetPictures, kSourcePictures))
        GTEST_SKIP() << "corpus not found at " << kCases.toStdString();
    std::optional<DetailConflict> conflict = firstDetailConflict();
    ASSERT_TRUE(conflict);
    DataSourceDetailsWindow window;
    window.resize(1600, 800);
    window.setResolutionScreens(&resolutionScreens);
    window.load(conflict->row);
    window.show();
    QApplication::processEvents();
    clickTake(window, conflict->section, msResult, conflict->line, 0);
    window.panes(conflict->section)->paneTree(msLeft)->setCurrentRow(conflict->line);
    window.scrollArea()->verticalScrollBar()->setValue(0);
    QApplication::processEvents();
    const QString file
        = QDir(QCoreApplication::applicationDirPath()).filePath("data_source_details.png");
    EXPECT_TRUE(window.grab().save(file));
    EXPECT_FALSE(window.detailStrips()->strip(msLeft)->runs().isEmpty());

    // Scrolled to its end, the window shows its last group whole.
    QScrollBar *scroll = window.scrollArea()->verticalScrollBar();
    scroll->setValue(scroll->maximum());
    QApplication::processEvents();
    QWidget *viewport = window.scrollArea()->viewport();
    QWidget *indexes = window.panes(sDataSourcesIndexes);
    ASSERT_NE(indexes, nullptr);
    EXPECT_TRUE(
        viewport->rect().contains(QRect(indexes->mapTo(viewport, QPoint(0, 0)), indexes->size())));
    EXPECT_TRUE(window.grab().save(
        QDir(QCoreApplication::applicationDirPath()).filePath("data_source_details_end.png")));
}

} // namespace
