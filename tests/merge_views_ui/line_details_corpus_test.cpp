// The line-detail strips over a real program merge of the corpus, used as a person uses them:
// moving the current row of the logic panes to a Call describes it on the four strips, with red
// exactly where the source or target branch's text differs from the ancestor's; coming back to
// the logic page after the data view shows the logic details again. A grab of the strips is
// saved beside the test executable (line_details_logic.png) for a person to look at.
//
// The target branch of the case changed the event and the task of one Call; on top of the real
// merge the source branch's copy locks another Call. The corpus sources were exported by a
// newer platform version than the merge accepts; they are merged from copies with the version
// lowered to the newest accepted one.
#include "foundation/app_control.h"
#include "headless_merge_run.h"
#include "merge/forms_merge.h"
#include "merge/merge_store.h"
#include "merge_views/ui/detail_strip.h"
#include "merge_views/ui/line_details_view.h"
#include "merge_views/ui/section_panes.h"
#include "model/project_store.h"
#include "output/merge_run_writer.h"
#include "platform/ui/scroll_group.h"
#include "platform/ui/virtual_tree.h"
#include "side_loading.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace merge;
using namespace merge_views::ui;
using namespace records;

namespace {

const QString kCase
    = QStringLiteral(VELTRANE_CORPUS_DIR "/cases/sheetalmadre_MovieTicketSystem-9164bbe7-Prg_41/");

class LineDetailsCorpusTest : public HeadlessMergeRunTest
{
protected:
    // Loads a copy of an input (version lowered; after aAnchor, the first aFrom replaced by aTo)
    // into a slot.
    void loadSide(const QString &aFile, int aSlot, const QByteArray &aAnchor = {},
                  const QByteArray &aFrom = {}, const QByteArray &aTo = {})
    {
        const QString folder = copies.filePath(QString::number(aSlot));
        QDir().mkpath(folder);
        const QString copy = side_loading::CopyWithSupportedVersion(aFile, folder);
        ASSERT_FALSE(copy.isEmpty()) << aFile.toStdString();
        if (!aAnchor.isEmpty()) {
            QFile f(copy);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            QByteArray text = f.readAll();
            f.close();
            const qsizetype anchor = text.indexOf(aAnchor);
            ASSERT_GE(anchor, 0) << aAnchor.toStdString();
            const qsizetype at = text.indexOf(aFrom, anchor);
            ASSERT_GE(at, 0) << aFrom.toStdString();
            text.replace(at, aFrom.size(), aTo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(text);
        }
        ASSERT_TRUE(side_loading::LoadProgramFileIntoSlot(copy, aSlot).ok);
    }

    // Merges the case; the source branch's copy locks the Call of FlowIsn 10, the target
    // branch's stops the Call of FlowIsn 11 waiting.
    bool mergeCase()
    {
        if (!QDir(kCase).exists())
            return false;
        model::projectStore().Comp_Data.resize(303);
        loadSide(kCase + "ours.xml", LeftProjectSlot, "<CallTask FlowIsn=\"10\">",
                 "<Lock val=\"N\"/>", "<Lock val=\"Y\"/>");
        loadSide(kCase + "theirs.xml", RightProjectSlot, "<CallTask FlowIsn=\"11\">",
                 "<Wait val=\"Y\"/>", "<Wait val=\"N\"/>");
        loadSide(kCase + "base.xml", BaseProjectSlot);
        if (HasFailure())
            return false;
        mergeState().Run.Loaded = TInputKindFlags {};
        mergeState().Run.Loaded.ProgramFileLoaded = true;
        TaskMergeContext tasks;
        tasks.Section.Screens = &paneScreens;
        tasks.Section.FirstTaskNode = output::FirstTaskNodeOfKeptInputs();
        tasks.Config = foundation::AppCtrl().MergeConfig;
        FormsMergeContext forms;
        forms.Config = tasks.Config;
        tasks.MergeForm = MakeTaskFormMerger(forms);
        context.Merge.Task = tasks;
        context.Merge.TaskProgress = &progressScreens;
        RunMergeOnStart(context);
        return !mergeState().MergeStore.empty();
    }

    // The task row whose logic holds a Call of the FlowIsn, and the line's position; -1 when
    // the merge has none.
    static std::pair<int, int> callLine(int aFlowISN)
    {
        const std::vector<TMrgFullData> &store = mergeState().MergeStore;
        for (std::size_t row = 0; row < store.size(); ++row) {
            if (store[row].Sections.size() <= std::size_t(sLogic))
                continue;
            const MrgLines &base = store[row].Sections[sLogic].DataBase;
            for (std::size_t i = 0; i < base.size(); ++i)
                if (!base[i].BlankLine && base[i].Logic->OpType == otCallTask
                    && base[i].FlowISN == aFlowISN)
                    return { int(row), int(i) };
        }
        return { -1, -1 };
    }

    static void showSection(int aRow, TSection aSection)
    {
        TSectionData &d = mergeState().MergeStore[std::size_t(aRow)].Sections[aSection];
        StoreSectionWorkingArrays(aSection, d.DataLeft, d.DataRight, d.DataResultPointers,
                                  d.DataResult, d.DataBase);
    }

    QTemporaryDir copies;
};

QStringList textsOf(const DetailStrip *aStrip)
{
    QStringList texts;
    for (const DetailTextRun &run : aStrip->runs())
        texts << run.text.trimmed();
    return texts;
}

QStringList redTextsOf(const DetailStrip *aStrip)
{
    QStringList red;
    for (int i = 0; i < aStrip->runs().size(); ++i)
        if (aStrip->runColour(i) == kDetailChangedColour)
            red << aStrip->runs().at(i).text.trimmed();
    return red;
}

// Every branch run whose text is not among the ancestor's is red; the others are black.
void expectTextChangesRed(const DetailStrip *aBranch, const DetailStrip *aBase, const char *aSide)
{
    const QStringList base = textsOf(aBase);
    for (int i = 0; i < aBranch->runs().size(); ++i) {
        const QString text = aBranch->runs().at(i).text.trimmed();
        if (!base.contains(text))
            EXPECT_EQ(aBranch->runColour(i), kDetailChangedColour)
                << aSide << ": " << text.toStdString();
        else if (aBranch->runColour(i) != kDetailChangedColour)
            EXPECT_EQ(aBranch->runColour(i), kDetailUnchangedColour)
                << aSide << ": " << text.toStdString();
    }
}

TEST_F(LineDetailsCorpusTest, MovingToACallDescribesItsFourSidesWithTheChangesRed)
{
    if (!mergeCase())
        GTEST_SKIP() << "corpus not found at " << kCase.toStdString();
    const auto [row, lockedLine] = callLine(10);
    const auto [row9, retargetedLine] = callLine(9);
    const auto [row11, waitLine] = callLine(11);
    ASSERT_GE(row, 0) << "the merge has no Call of FlowIsn 10";
    ASSERT_EQ(row9, row) << "the Calls are in different tasks";
    ASSERT_EQ(row11, row) << "the Calls are in different tasks";
    showSection(row, sLogic);

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *panes = new merge_views::ui::SectionPanes(sLogic, &window);
    auto *strips = new DetailStrips(&window);
    layout->addWidget(panes, 1);
    layout->addWidget(strips);
    window.resize(1400, 520);
    panes->fill(row, 0);
    LineDetailsFollower follower(panes, strips, [row = row] { return row; });
    window.show();
    QApplication::processEvents();

    DetailStrip *left = strips->strip(msLeft);
    DetailStrip *base = strips->strip(msBase);
    DetailStrip *right = strips->strip(msRight);
    DetailStrip *result = strips->strip(msResult);
    const auto select = [&](int aLine) {
        panes->scrollGroup()->setCurrentRow(aLine);
        QApplication::processEvents();
        EXPECT_EQ(follower.shownLine(), aLine);
        for (const DetailStrip *strip : { left, base, right, result })
            EXPECT_FALSE(strip->runs().isEmpty());
        expectTextChangesRed(left, base, "source branch");
        expectTextChangesRed(right, base, "target branch");
    };

    // The Call the source branch locked: its lock red on the Left alone; the Result takes it.
    select(lockedLine);
    EXPECT_EQ(redTextsOf(left), QStringList { QStringLiteral("Lock: Yes") });
    EXPECT_TRUE(redTextsOf(right).isEmpty()) << redTextsOf(right).join('|').toStdString();
    EXPECT_TRUE(textsOf(base).contains(QStringLiteral("Lock: No")));
    EXPECT_EQ(textsOf(result), textsOf(left));

    // The Call the target branch no longer waits for: red on the Right alone.
    select(waitLine);
    EXPECT_TRUE(redTextsOf(left).isEmpty()) << redTextsOf(left).join('|').toStdString();
    ASSERT_EQ(redTextsOf(right).size(), 1) << redTextsOf(right).join('|').toStdString();
    EXPECT_TRUE(redTextsOf(right).front().startsWith(QStringLiteral("Wait:")));
    EXPECT_EQ(textsOf(result), textsOf(right));

    // The Call the target branch pointed at another task: the called program's number cannot
    // be read from a lone program file (no program list), so the text is the ancestor's, but
    // the compared reference differs and the Right's text is red.
    select(retargetedLine);
    EXPECT_TRUE(redTextsOf(left).isEmpty()) << redTextsOf(left).join('|').toStdString();
    ASSERT_EQ(redTextsOf(right).size(), 1) << redTextsOf(right).join('|').toStdString();
    EXPECT_TRUE(redTextsOf(right).front().startsWith(QStringLiteral("Call Program")));

    // Back to the locked Call for the picture.
    select(lockedLine);
    const QPixmap grab = strips->grab();
    ASSERT_FALSE(grab.isNull());
    const QString path
        = QDir(QCoreApplication::applicationDirPath()).filePath("line_details_logic.png");
    EXPECT_TRUE(grab.save(path)) << path.toStdString();
    window.grab().save(
        QDir(QCoreApplication::applicationDirPath()).filePath("line_details_logic_window.png"));

    // The page buttons: leaving the logic page keeps its details; the data view's are shown
    // (here: its first line); coming back shows the logic details again, colours and all.
    const DetailTextRuns logicRuns[]
        = { left->runs(), base->runs(), right->runs(), result->runs() };
    strips->SaveSectionLineDetails(sLogic);
    showSection(row, sDataView);
    ShowTaskLineDetails(row, sDataView, 0, *strips);
    EXPECT_NE(left->runs(), logicRuns[0]);
    strips->SaveSectionLineDetails(sDataView);
    strips->RestoreSectionLineDetails(sLogic);
    const DetailStrip *order[] = { left, base, right, result };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(order[i]->runs(), logicRuns[i]) << i;
    // A section without a store keeps nothing: the panes are left as they are.
    strips->RestoreSectionLineDetails(sProjProps);
    EXPECT_EQ(left->runs(), logicRuns[0]);
}

} // namespace
