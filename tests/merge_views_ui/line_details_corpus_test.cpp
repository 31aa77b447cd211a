// The line-detail strips over a real program merge of the corpus, used as a person uses them:
// moving the current row of the logic panes to a Call describes it on the four strips, with red
// exactly where the source or target branch's text differs from the ancestor's; coming back to
// the logic page after the data view shows the logic details again; a model's rows are compared
// by property name. Grabs of the strips are saved beside the test executable
// (line_details_logic.png, line_details_models.png) for a person to look at.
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
#include "program_merge_run.h"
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
    // An edit of an input: after the anchor, the first "from" becomes "to".
    struct InputEdit
    {
        QByteArray anchor;
        QByteArray from;
        QByteArray to;
    };

    // Loads a copy of an input (version lowered, edited) into a slot: a program file, or a
    // repository file of the kind.
    void loadSide(const QString &aFile, int aSlot, const std::vector<InputEdit> &aEdits = {},
                  TObjectType aKind = obNone)
    {
        const QString folder = copies.filePath(QString::number(aSlot));
        QDir().mkpath(folder);
        const QString copy = side_loading::CopyWithSupportedVersion(aFile, folder);
        ASSERT_FALSE(copy.isEmpty()) << aFile.toStdString();
        if (!aEdits.empty()) {
            QFile f(copy);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            QByteArray text = f.readAll();
            f.close();
            for (const InputEdit &edit : aEdits) {
                const qsizetype anchor = text.indexOf(edit.anchor);
                ASSERT_GE(anchor, 0) << edit.anchor.toStdString();
                const qsizetype at = text.indexOf(edit.from, anchor);
                ASSERT_GE(at, 0) << edit.from.toStdString();
                text.replace(at, edit.from.size(), edit.to);
            }
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(text);
        }
        if (aKind == obNone)
            ASSERT_TRUE(side_loading::LoadProgramFileIntoSlot(copy, aSlot).ok);
        else
            ASSERT_TRUE(side_loading::LoadSourceFileIntoSlot(copy, aKind, aSlot).ok);
    }

    // Merges the case; the source branch's copy locks the Call of FlowIsn 10, the target
    // branch's stops the Call of FlowIsn 11 waiting.
    bool mergeCase()
    {
        if (!QDir(kCase).exists())
            return false;
        model::projectStore().Comp_Data.resize(303);
        loadSide(kCase + "ours.xml", LeftProjectSlot,
                 { { "<CallTask FlowIsn=\"10\">", "<Lock val=\"N\"/>", "<Lock val=\"Y\"/>" } });
        loadSide(kCase + "theirs.xml", RightProjectSlot,
                 { { "<CallTask FlowIsn=\"11\">", "<Wait val=\"Y\"/>", "<Wait val=\"N\"/>" } });
        loadSide(kCase + "base.xml", BaseProjectSlot);
        if (HasFailure())
            return false;
        mergeState().Run.Loaded = TInputKindFlags {};
        mergeState().Run.Loaded.ProgramFileLoaded = true;
        SetUpProgramTaskMerge(context, paneScreens, progressScreens);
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
                if (!base[i].BlankLine && base[i].Logic()->OpType == otCallTask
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

    // Taking the target branch's line (the ancestor's lock) instead of the source branch's
    // change with the Result's Right button: once the strips are described again, the Result
    // shows the lock off.
    select(lockedLine);
    ASSERT_TRUE(panes->clickTakeButton(msResult, lockedLine, 2));
    QApplication::processEvents();
    follower.refresh();
    EXPECT_EQ(follower.shownLine(), lockedLine);
    EXPECT_FALSE(textsOf(result).contains(QStringLiteral("Lock: Yes")))
        << textsOf(result).join('|').toStdString();
    EXPECT_TRUE(textsOf(result).contains(QStringLiteral("Lock: No")));
    EXPECT_EQ(redTextsOf(left), QStringList { QStringLiteral("Lock: Yes") });

    // A logic unit header that no branch changed: described on every side, nothing red.
    const MrgLines &logicBase = WorkingSet(sLogic)->Base;
    int header = -1;
    for (int i = 0; i < int(logicBase.size()) && header < 0; ++i)
        if (!logicBase[std::size_t(i)].BlankLine
            && logicBase[std::size_t(i)].Logic()->OpType == otNone
            && !logicBase[std::size_t(i)].Logic()->Break_Level.isEmpty()
            && logicBase[std::size_t(i)].ChangeSide == csNone)
            header = i;
    ASSERT_GE(header, 0) << "the task has no unchanged logic unit";
    select(header);
    EXPECT_TRUE(redTextsOf(left).isEmpty() && redTextsOf(right).isEmpty());
    EXPECT_EQ(textsOf(left), textsOf(base));

    // Back to the locked Call for the picture.
    select(lockedLine);
    EXPECT_EQ(redTextsOf(left), QStringList { QStringLiteral("Lock: Yes") });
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

// The models of another corpus project, three copies of one commit: the source branch gives
// model 3 a property the ancestor's model 3 lacks, in the middle of its list, and adds a model;
// the target branch renames model 3.
const QString kLineDetailsTwoUsers
    = QStringLiteral(VELTRANE_CORPUS_DIR "/compare/SupriyaPitke_TwoUsers-3317274a-vs-900fa5dd/");

TEST_F(LineDetailsCorpusTest, ModelRowsAreComparedByPropertyNameNotByPosition)
{
    const QString models = kLineDetailsTwoUsers + "left/Source/Models.xml";
    if (!QDir(kLineDetailsTwoUsers).exists())
        GTEST_SKIP() << "corpus not found at " << kLineDetailsTwoUsers.toStdString();
    model::projectStore().Comp_Data.resize(303);
    loadSide(models, LeftProjectSlot,
             { { R"(id="3" name="ModelTable")", R"(<Style id="63")",
                 R"(<PersistentFormState id="493"/><Style id="63")" },
               { "</Object>\n    </Models>", "</Models>",
                 "  <Object id=\"4\" name=\"Added\"><PropertyList model=\"FIELD\">"
                 "<Model attr_obj=\"FIELD_ALPHA\" id=\"1\"/></PropertyList></Object>\n"
                 "    </Models>" } },
             obModel);
    loadSide(
        models, RightProjectSlot,
        { { R"(id="3" name="ModelTable")", R"(name="ModelTable")", R"(name="ModelTableTarget")" } },
        obModel);
    loadSide(models, BaseProjectSlot, {}, obModel);
    ASSERT_FALSE(HasFailure());
    mergeState().Run.Loaded = TInputKindFlags {};
    mergeState().Run.Loaded.ModelsFileLoaded = true;
    RunMerge(context, rpModels, false);
    ASSERT_FALSE(mergeState().MergeStore.empty());
    showSection(0, sModels);
    const SectionArrays *set = WorkingSet(sModels);
    int conflictRow = -1;
    int addedRow = -1;
    for (int i = 0; i < int(set->Base.size()); ++i) {
        const TMrgCommon &b = set->Base[std::size_t(i)];
        if (!b.BlankLine && b.Model()->Name == QLatin1String("ModelTable"))
            conflictRow = i;
        if (b.BlankLine && addedRow < 0)
            addedRow = i;
    }
    ASSERT_GE(conflictRow, 0);
    ASSERT_GE(addedRow, 0);

    DetailStrips strips;
    strips.resize(900, 100);
    DetailStrip *left = strips.strip(msLeft);
    DetailStrip *base = strips.strip(msBase);
    DetailStrip *right = strips.strip(msRight);
    // The models' panes move to the conflict row; the strips follow.
    merge_views::ui::SectionPanes panes(sModels);
    panes.resize(1200, 240);
    panes.fill(0, 0);
    LineDetailsFollower follower(&panes, &strips, {});
    panes.show();
    QApplication::processEvents();
    panes.scrollGroup()->setCurrentRow(conflictRow);
    QApplication::processEvents();
    EXPECT_EQ(follower.shownLine(), conflictRow);
    // Only the property the source branch added is red there: the rows after it are compared
    // with the ancestor's rows of the same names.
    ASSERT_EQ(redTextsOf(left).size(), 1) << textsOf(left).join('|').toStdString();
    EXPECT_EQ(textsOf(left).size(), textsOf(base).size() + 1);
    EXPECT_FALSE(textsOf(base).contains(redTextsOf(left).front()));
    // The target branch's new name is red there, and nothing else.
    EXPECT_EQ(redTextsOf(right), QStringList { QStringLiteral("Name: ModelTableTarget") });
    EXPECT_FALSE(strips.strip(msResult)->runs().isEmpty());
    EXPECT_TRUE(strips.grab().save(
        QDir(QCoreApplication::applicationDirPath()).filePath("line_details_models.png")));

    // A model the source branch added: the ancestor's pane stays empty, every Left text red.
    ShowRepositoryLineDetails(sModels, addedRow, strips);
    EXPECT_TRUE(base->runs().isEmpty());
    EXPECT_TRUE(right->runs().isEmpty());
    ASSERT_FALSE(left->runs().isEmpty());
    EXPECT_EQ(redTextsOf(left), textsOf(left));
    // The Result shows the model it takes from the source branch.
    EXPECT_EQ(textsOf(strips.strip(msResult)), textsOf(left));
}

} // namespace
