// An unattended run leaves the task rows that the three inputs hold alike unmerged until the
// screens are shown after all. Over every program merge of the corpus, and over a merge built
// from the corpus program with the most tasks (each branch changes one expression of its own
// subtask): such a run counts and writes what a run that merged every row counts and writes,
// and once the rows left are merged, the store and the working sets are what that run left.
//
// The corpus sources were exported by a newer platform version than the merge accepts; they are
// merged from copies with the version lowered to the newest accepted one.
#include "foundation/exit_controller.h"
#include "foundation/messages.h"
#include "merge/merge_run.h"
#include "merge/merge_store.h"
#include "merge/repository_merge.h"
#include "output/merge_run_writer.h"
#include "output/merged_source_writer.h"
#include "program_case_merge.h"
#include "side_loading.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace merge;
using namespace records;

namespace {

const QString kCases = QStringLiteral(VELTRANE_CORPUS_DIR "/cases/");
// Seven tasks, six of them subtasks; in the corpus merge both branches change each subtask.
const char *const kManyTasks = "g64z5qthvz-beep_MagicXPA-tips-Feature-vs-main-Prg_3";

void listSections(QStringList &aState, const QString &aWhere,
                  const std::vector<TSectionData> &aSections)
{
    for (std::size_t s = 0; s < aSections.size(); ++s) {
        const TSectionData &d = aSections[s];
        const QString where = aWhere + QStringLiteral(" s%1").arg(s);
        ListMergeLines(aState, where + QStringLiteral(" L"), d.DataLeft);
        ListMergeLines(aState, where + QStringLiteral(" R"), d.DataRight);
        ListMergeLines(aState, where + QStringLiteral(" B"), d.DataBase);
        ListMergeLines(aState, where + QStringLiteral(" M"), d.DataResult);
        for (std::size_t a = 0; a < d.Arguments.size(); ++a) {
            const QString arg = where + QStringLiteral(" a%1").arg(a);
            ListMergeLines(aState, arg + QStringLiteral(" L"), d.Arguments[a].DataLeft);
            ListMergeLines(aState, arg + QStringLiteral(" R"), d.Arguments[a].DataRight);
            ListMergeLines(aState, arg + QStringLiteral(" B"), d.Arguments[a].DataBase);
            ListMergeLines(aState, arg + QStringLiteral(" M"), d.Arguments[a].DataResult);
        }
    }
}

// Every line the store and the task working sets hold, as the screens read them.
QStringList mergedState()
{
    QStringList state;
    const std::vector<TMrgFullData> &store = mergeState().MergeStore;
    for (std::size_t row = 0; row < store.size(); ++row) {
        const QString where = QStringLiteral("row %1").arg(row);
        listSections(state, where, store[row].Sections);
        for (std::size_t f = 0; f < store[row].Form.size(); ++f)
            listSections(state, where + QStringLiteral(" form %1").arg(f),
                         store[row].Form[f].Sections);
    }
    for (std::size_t s = 0; s < mergeState().WorkingSets.size(); ++s) {
        const SectionArrays &set = mergeState().WorkingSets[s];
        const QString where = QStringLiteral("working s%1").arg(s);
        ListMergeLines(state, where + QStringLiteral(" L"), set.Left);
        ListMergeLines(state, where + QStringLiteral(" R"), set.Right);
        ListMergeLines(state, where + QStringLiteral(" B"), set.Base);
        ListMergeLines(state, where + QStringLiteral(" M"), set.Result);
    }
    return state;
}

class AlikeTaskRowsCorpusTest : public ProgramCaseMergeTest
{
protected:
    // Loads the case's three inputs (copied with the version lowered, a branch's copy edited)
    // as the start-up reads them and merges them as the start of a run does.
    void mergeCase(const QString &aCaseFolder, bool aUnattended,
                   const std::vector<InputTextEdit> &aSourceEdits = {},
                   const std::vector<InputTextEdit> &aTargetEdits = {})
    {
        loadProgramCase(aCaseFolder, aSourceEdits, aTargetEdits);
        context.Merge.DeferAlikeDetails = aUnattended;
        RunMergeOnStart(context);
        context.Merge.DeferAlikeDetails = false;
    }

    QByteArray write()
    {
        const QByteArray text = writeMerged();
        return text.isNull() ? QByteArrayLiteral("not written") : text;
    }

    // Runs the case fully and unattended, and compares what each holds and writes. True when
    // the unattended run left rows unmerged.
    bool compareRuns(const QString &aCaseFolder, const std::vector<InputTextEdit> &aSourceEdits,
                     const std::vector<InputTextEdit> &aTargetEdits)
    {
        mergeCase(aCaseFolder, false, aSourceEdits, aTargetEdits);
        EXPECT_FALSE(mergeState().PendingDetails);
        const QStringList full = mergedState();
        const int changes = mergeState().Progress.TotalChanges;
        const int conflicts = mergeState().Progress.TotalConflicts;
        const bool incomplete = mergeState().Run.MergeIncomplete;
        const QByteArray written = write();

        mergeCase(aCaseFolder, true, aSourceEdits, aTargetEdits);
        EXPECT_EQ(mergeState().Progress.TotalChanges, changes);
        EXPECT_EQ(mergeState().Progress.TotalConflicts, conflicts);
        EXPECT_EQ(mergeState().Run.MergeIncomplete, incomplete);
        if (!mergeState().PendingDetails)
            return false;
        EXPECT_NE(mergedState(), full) << "the rows left were merged all the same";
        EXPECT_EQ(write(), written);

        // The screens are shown after all: the rows left are merged then.
        mergeCase(aCaseFolder, true, aSourceEdits, aTargetEdits);
        MergePendingDetails();
        EXPECT_FALSE(mergeState().PendingDetails);
        EXPECT_EQ(mergedState(), full);
        EXPECT_EQ(write(), written);
        return true;
    }
};

TEST_F(AlikeTaskRowsCorpusTest, AnUnattendedRunCountsAndWritesWhatAFullMergeDoes)
{
    const QStringList cases
        = side_loading::CorpusCaseFolders(VELTRANE_CORPUS_DIR, { QStringLiteral("*-Prg_*") });
    if (!QDir(kCases + QLatin1String(kManyTasks)).exists())
        GTEST_SKIP() << "corpus not found at " << kCases.toStdString();
    for (const QString &folder : cases) {
        SCOPED_TRACE(QFileInfo(folder).fileName().toStdString());
        compareRuns(folder + QLatin1Char('/'), {}, {});
    }

    // The ancestor as all three inputs, each branch changing an expression of its own subtask:
    // the other subtasks are held alike.
    const QString built = dir.filePath(QStringLiteral("built/"));
    ASSERT_TRUE(QDir().mkpath(built));
    for (const char *input : { "ours.xml", "theirs.xml", "base.xml" })
        ASSERT_TRUE(QFile::copy(kCases + QLatin1String(kManyTasks) + QStringLiteral("/base.xml"),
                                built + QLatin1String(input)));
    SCOPED_TRACE("built from the ancestor");
    EXPECT_TRUE(compareRuns(built, { { "val=\"{4,2}+1\"", "val=\"{4,2}+2\"" } },
                            { { "val=\"{4,1}+1\"", "val=\"{4,1}+3\"" } }))
        << "no task was held alike";
    EXPECT_GT(mergeState().Progress.TotalChanges, 0);
}

} // namespace
