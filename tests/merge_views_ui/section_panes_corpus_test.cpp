// The section panes over a real merge of a models repository of the corpus: the source branch
// changed its models and added two, and the target branch renamed one model that the source
// branch also changed, so the merge holds a conflict. The panes show the three versions and the
// Result aligned and coloured; a take button resolves the conflict in the merge store without
// touching any other line; a grab of the panes is saved beside the test executable
// (section_panes_models.png) for a person to look at.
//
// The corpus sources were exported by a newer platform version than the merge accepts; they are
// merged from copies with the version lowered to the newest accepted one.
#include "foundation/user_messages.h"
#include "headless_merge_run.h"
#include "merge/merge_counts.h"
#include "merge/merge_lines.h"
#include "merge/merge_run.h"
#include "merge/merge_screens.h"
#include "merge/merge_store.h"
#include "merge_views/ui/section_panes.h"
#include "model/project_store.h"
#include "platform/ui/scroll_group.h"
#include "platform/ui/virtual_tree.h"
#include "side_loading.h"
#include "views/ui/check_window_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace merge;
using namespace merge_views::ui;
using views::ui::ToQColor;
using namespace records;

namespace {

const QString kTwoUsers
    = QStringLiteral(VELTRANE_CORPUS_DIR "/compare/SupriyaPitke_TwoUsers-3317274a-vs-900fa5dd/");

class SectionPanesCorpusTest : public HeadlessMergeRunTest
{
protected:
    // Copies a side with the version lowered, applies a text edit, loads it into the slot.
    void loadSide(const QString &aFile, int aSlot, const QByteArray &aFrom = {},
                  const QByteArray &aTo = {})
    {
        const QString folder = copies.filePath(QString::number(aSlot));
        QDir().mkpath(folder);
        const QString copy = side_loading::CopyWithSupportedVersion(aFile, folder);
        ASSERT_FALSE(copy.isEmpty()) << aFile.toStdString();
        if (!aFrom.isEmpty()) {
            QFile f(copy);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            QByteArray text = f.readAll();
            f.close();
            ASSERT_TRUE(text.contains(aFrom));
            text.replace(aFrom, aTo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(text);
        }
        ASSERT_TRUE(side_loading::LoadSourceFileIntoSlot(copy, obModel, aSlot).ok);
    }

    QTemporaryDir copies;
};

struct StoredLine
{
    QString name;
    TMrgTakeLine take;
    TChangeSide side;
};

std::vector<StoredLine> storedModels()
{
    std::vector<StoredLine> lines;
    for (const TMrgCommon &l : mergeState().MergeStore.at(0).Sections.at(sModels).DataResult)
        lines.push_back({ l.Model()->Name, l.TakeLine, l.ChangeSide });
    return lines;
}

QString cellText(platform::VirtualTree *aTree, int aRow, int aColumn)
{
    return aTree->treeModel()->data(aTree->indexOfRow(aRow, aColumn)).toString();
}

QColor cellColour(platform::VirtualTree *aTree, int aRow, int aColumn)
{
    const QVariant v
        = aTree->treeModel()->data(aTree->indexOfRow(aRow, aColumn), Qt::BackgroundRole);
    return v.isValid() ? v.value<QBrush>().color() : QColor(Qt::white);
}

TEST_F(SectionPanesCorpusTest, AModelsMergeIsShownAndItsConflictTakenByAClick)
{
    if (!QDir(kTwoUsers).exists())
        GTEST_SKIP() << "corpus not found at " << kTwoUsers.toStdString();
    const QString changed = kTwoUsers + "right/Source/Models.xml";
    const QString original = kTwoUsers + "left/Source/Models.xml";
    model::projectStore().Comp_Data.resize(303);
    // Source: the later commit. Target: the earlier one with model 3 renamed. Ancestor: the
    // earlier one.
    loadSide(changed, LeftProjectSlot);
    loadSide(original, RightProjectSlot, R"(id="3" name="ModelTable")",
             R"(id="3" name="ModelTableTarget")");
    loadSide(original, BaseProjectSlot);
    ASSERT_FALSE(HasFailure());
    mergeState().Run.Loaded = TInputKindFlags {};
    mergeState().Run.Loaded.ModelsFileLoaded = true;
    RunMerge(context, rpModels, false);
    ASSERT_FALSE(mergeState().MergeStore.empty());
    TSectionData &stored = mergeState().MergeStore[0].Sections.at(sModels);
    ASSERT_FALSE(stored.DataResult.empty());
    // The panes read the working set, which the screens take from the store.
    StoreSectionWorkingArrays(sModels, stored.DataLeft, stored.DataRight, stored.DataResultPointers,
                              stored.DataResult, stored.DataBase);

    merge_views::ui::SectionPanes panes(sModels);
    panes.resize(1500, 260);
    panes.fill(0, 0);
    panes.show();
    QApplication::processEvents();

    const std::vector<StoredLine> before = storedModels();
    int conflictRow = -1;
    int addedRow = -1;
    for (int i = 0; i < int(before.size()); ++i) {
        if (before[std::size_t(i)].side == csBoth)
            conflictRow = i;
        if (stored.DataBase[std::size_t(i)].BlankLine && addedRow < 0)
            addedRow = i;
    }
    ASSERT_GE(conflictRow, 0) << "the renamed model is no conflict";
    ASSERT_GE(addedRow, 0) << "the models the source branch added are not shown";

    platform::VirtualTree *left = panes.paneTree(msLeft);
    platform::VirtualTree *right = panes.paneTree(msRight);
    platform::VirtualTree *base = panes.paneTree(msBase);
    platform::VirtualTree *result = panes.paneTree(msResult);
    for (platform::VirtualTree *tree : { left, right, base, result })
        EXPECT_EQ(tree->lineCount(), int(before.size()));
    // The conflict row: each side's own name, all in the conflict colour.
    EXPECT_EQ(cellText(left, conflictRow, 1), QStringLiteral("ModelTable"));
    EXPECT_EQ(cellText(right, conflictRow, 1), QStringLiteral("ModelTableTarget"));
    EXPECT_EQ(cellText(base, conflictRow, 1), QStringLiteral("ModelTable"));
    for (platform::VirtualTree *tree : { left, right, base, result })
        EXPECT_EQ(cellColour(tree, conflictRow, 1), ToQColor(ConflictColour));
    // An added model: a hatched filler in the ancestor and the target, the source colour on the
    // source side and in the Result, which numbers it.
    EXPECT_TRUE(
        base->treeModel()->data(base->indexOfRow(addedRow, 1), platform::BlankRole).toBool());
    EXPECT_EQ(cellText(base, addedRow, 1), QStringLiteral(" "));
    EXPECT_EQ(cellColour(left, addedRow, 1), ToQColor(SourceSideColour));
    EXPECT_EQ(cellColour(result, addedRow, 1), ToQColor(SourceSideColour));
    EXPECT_EQ(cellText(result, addedRow, 0),
              QString::number(stored.DataResult[std::size_t(addedRow)].Seq));

    // Take the target's name for the conflict with the Right button beside the Result.
    platform::VirtualTree *buttons = panes.buttonsTree(msResult);
    buttons->scrollTo(buttons->indexOfRow(conflictRow));
    QApplication::processEvents();
    QTest::mouseClick(buttons->viewport(), Qt::LeftButton, {},
                      buttons->visualRect(buttons->indexOfRow(conflictRow, 2)).center());
    QApplication::processEvents();

    const std::vector<StoredLine> after = storedModels();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (int(i) == conflictRow) {
            EXPECT_EQ(after[i].name, QStringLiteral("ModelTableTarget"));
            EXPECT_EQ(after[i].take, tlRight);
        } else {
            EXPECT_EQ(after[i].name, before[i].name) << i;
            EXPECT_EQ(after[i].take, before[i].take) << i;
        }
    }
    EXPECT_EQ(cellText(result, conflictRow, 1), QStringLiteral("ModelTableTarget"));
    EXPECT_EQ(cellColour(result, conflictRow, 1), ToQColor(TargetSideColour));

    panes.scrollGroup()->setCurrentRow(conflictRow);
    QApplication::processEvents();
    const QPixmap grab = panes.grab();
    ASSERT_FALSE(grab.isNull());
    const QString path
        = QDir(QCoreApplication::applicationDirPath()).filePath("section_panes_models.png");
    EXPECT_TRUE(grab.save(path)) << path.toStdString();
}

} // namespace
