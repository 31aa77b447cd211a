// The merge of every task row of the largest program case of the corpus, as a merge run does it:
// row 0 (task tree and task list) first, then every row of the task list, each saved into the
// merge store. Counters: the task rows and the time per row.
//
// The corpus files are exported after the newest version the merge accepts; the benchmark
// reads copies, in a temporary folder, whose version is lowered to that one.
#include "side_loading.h"

#include "compare/comparison_store.h"
#include "foundation/messages.h"
#include "merge/merge_lines.h"
#include "merge/merge_store.h"
#include "merge/task_merge_driver.h"
#include "model/store.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The program case whose ancestor file is the largest.
QString largestProgramCase()
{
    const QDir cases(QStringLiteral(VELTRANE_CORPUS_DIR "/cases"));
    QString best;
    qint64 bestBytes = -1;
    for (const QString &name :
         cases.entryList({ QStringLiteral("*-Prg_*") }, QDir::Dirs | QDir::NoDotAndDotDot)) {
        const qint64 bytes = QFileInfo(cases.filePath(name + QStringLiteral("/base.xml"))).size();
        if (bytes > bestBytes) {
            bestBytes = bytes;
            best = cases.filePath(name);
        }
    }
    return best;
}

// Row 0 and then every row of the task list; false when a row did not merge.
bool mergeEveryRow(const merge::TaskMergeContext &aContext)
{
    merge::MergeState &state = merge::mergeState();
    const int program = state.CurrentProgramIndex;
    const auto mergeRow = [&](int aRow, int aLeft, int aRight, int aBase) {
        merge::ClearTaskWorkingArrays();
        if (merge::MergeTask(aContext, program, aLeft, program, aRight, program, aBase, aRow)
            != merge::TaskMergeOutcome::Merged)
            return false;
        merge::NormalizeTaskLineLevels(records::msAll);
        merge::SaveTaskRowToStore(aRow);
        return true;
    };
    if (!mergeRow(0, 0, 0, 0))
        return false;
    for (int row = 1; row < static_cast<int>(state.TaskList.size()); ++row) {
        const records::TMrgTaskSides &task = *state.TaskList[row].TaskSides();
        if (!mergeRow(row, task.Task_ID_Left, task.Task_ID_Right, task.Task_ID_Base))
            return false;
    }
    return true;
}

// The largest program file of the corpus, in its two versions: the newer one is the source
// branch, the older one the ancestor and the target branch.
const QString kLargestPair
    = QStringLiteral(VELTRANE_CORPUS_DIR
                     "/compare/TilakHMSI_MGALC-6d9541c2-vs-d204935f-Prg_357/%1/Source/Prg_357.xml");

// Merges every task row of the three files (ancestor, source branch, target branch).
void mergeFiles(benchmark::State &state, const QString &aBase, const QString &aOurs,
                const QString &aTheirs, const QString &aLabel)
{
    QTemporaryDir copies;
    if (!copies.isValid() || !QFileInfo::exists(aBase)) {
        state.SkipWithError("corpus file not found");
        return;
    }
    foundation::RecordingMessageService messages;
    foundation::ScopedMessageService scoped(messages);
    model::ResetModel();
    const std::pair<QString, int> sides[] = { { aBase, merge::BaseProjectSlot },
                                              { aOurs, merge::LeftProjectSlot },
                                              { aTheirs, merge::RightProjectSlot } };
    int n = 0;
    for (const auto &[file, slot] : sides) {
        // One folder per side: two sides may read files of the same name.
        const QString folder = copies.filePath(QString::number(++n));
        QDir().mkpath(folder);
        const QString copy = side_loading::CopyWithSupportedVersion(file, folder);
        if (copy.isEmpty() || !side_loading::LoadProgramFileIntoSlot(copy, slot).ok) {
            state.SkipWithError("the inputs did not load");
            return;
        }
    }

    qint64 totalNs = 0;
    std::size_t rows = 0;
    merge::TaskMergeContext context;
    context.Section.SuppressPaneFilling = true;
    for (auto _ : state) {
        state.PauseTiming();
        merge::mergeState().reset();
        merge::mergeState().CurrentProgramIndex = 1;
        compare::comparisonStore().reset();
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        if (!mergeEveryRow(context))
            state.SkipWithError("a task row did not merge");
        totalNs += timer.nsecsElapsed();
        rows = merge::mergeState().TaskList.size();
    }
    const double runs = double(state.iterations());
    state.counters["rows"] = double(rows);
    state.counters["ms_per_row"] = rows ? double(totalNs) / runs / double(rows) / 1e6 : 0;
    state.SetLabel(aLabel.toStdString());
    merge::mergeState().reset();
    compare::comparisonStore().reset();
    model::ResetModel();
}

void BM_MergeLargestProgramCase(benchmark::State &state)
{
    const QDir folder(largestProgramCase());
    mergeFiles(state, folder.filePath(QStringLiteral("base.xml")),
               folder.filePath(QStringLiteral("ours.xml")),
               folder.filePath(QStringLiteral("theirs.xml")), folder.dirName());
}

void BM_MergeLargestProgramFile(benchmark::State &state)
{
    const QString older = kLargestPair.arg(QStringLiteral("left"));
    mergeFiles(state, older, kLargestPair.arg(QStringLiteral("right")), older,
               QStringLiteral("Prg_357"));
}

} // namespace

BENCHMARK(BM_MergeLargestProgramCase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MergeLargestProgramFile)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
