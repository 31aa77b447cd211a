// The three-way realignment of a task's logic on the largest program case of the corpus: every
// task's logic lines are realigned unit by unit as the merge does, reading the three sides
// where they are loaded.
//
// The corpus files are exported after the newest version the merge accepts; the benchmark
// reads copies, in a temporary folder, whose version is lowered to that one.
#include "side_loading.h"

#include "compare/task_logic_text.h"
#include "foundation/merge_options.h"
#include "foundation/messages.h"
#include "merge/merge_lines.h"
#include "merge/realignment.h"
#include "model/sides.h"
#include "model/store.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using records::MrgLines;
using records::TMrgCommon;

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

TMrgCommon mergeLine(const records::TCodeView_Logic &aLine)
{
    TMrgCommon m;
    m.Level = aLine.Level;
    m.Program_ID = aLine.Program_ID;
    m.Task_ID = aLine.Task_ID;
    m.FlowISN = aLine.FlowISN;
    m.IndexToData = aLine.Operation_Index;
    records::TMrgDataView &d = m.Logic().edit();
    d.Break_Level_index = aLine.Break_Level_index;
    d.Break_Level = aLine.Break_Level;
    d.TXT = aLine.TXT;
    d.FieldID = aLine.FieldID;
    d.OpType = aLine.OpType;
    d.Columns = aLine.Columns;
    d.EventHandler = aLine.EventHandler;
    d.Comment = aLine.Comment;
    d.ParametersInfo = aLine.ParametersInfo;
    return m;
}

MrgLines logicLinesOf(int aSlot, int aTask)
{
    MrgLines lines;
    const foundation::MergeOptions options;
    for (const auto &line :
         compare::CollectTaskLogicLines(model::SideInSlot(aSlot), 1, aTask, options).Logic)
        lines.rows().push_back(mergeLine(line));
    return lines;
}

struct Task
{
    int id = 0;
    MrgLines left, right, base;
};

void BM_RealignLogicUnits(benchmark::State &state)
{
    const QString folder = largestProgramCase();
    QTemporaryDir copies;
    if (folder.isEmpty() || !copies.isValid()) {
        state.SkipWithError("no corpus program case");
        return;
    }
    foundation::RecordingMessageService messages;
    foundation::ScopedMessageService scoped(messages);
    model::ResetModel();
    const std::pair<const char *, int> sides[] = { { "base", merge::BaseProjectSlot },
                                                   { "ours", merge::LeftProjectSlot },
                                                   { "theirs", merge::RightProjectSlot } };
    for (const auto &[file, slot] : sides) {
        const QString copy = side_loading::CopyWithSupportedVersion(
            QDir(folder).filePath(QString::fromLatin1(file) + QStringLiteral(".xml")),
            copies.path());
        if (copy.isEmpty() || !side_loading::LoadProgramFileIntoSlot(copy, slot).ok) {
            state.SkipWithError("the case did not load");
            return;
        }
    }

    std::vector<Task> tasks;
    std::vector<int> ids { 0 };
    for (const auto &task : model::sideData(merge::BaseProjectSlot)->Tasks)
        if (task.Program_ID == 1)
            ids.push_back(task.Task_ID);
    for (int id : ids)
        tasks.push_back({ id, logicLinesOf(merge::LeftProjectSlot, id),
                          logicLinesOf(merge::RightProjectSlot, id),
                          logicLinesOf(merge::BaseProjectSlot, id) });

    // The realignment reads the three sides where they are loaded: no side is copied.
    merge::ThreeWayComparer comparer;
    qint64 totalNs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        for (const Task &task : tasks) {
            MrgLines left = task.left.clone(), right = task.right.clone();
            MrgLines base = task.base.clone(), base2 = task.base.clone();
            if (!merge::RealignLogicUnits(comparer, left, right, base, base2))
                state.SkipWithError("a realignment failed");
            benchmark::DoNotOptimize(base.size());
        }
        totalNs += timer.nsecsElapsed();
    }
    const double runs = double(state.iterations());
    state.counters["tasks"] = double(tasks.size());
    state.counters["ms_per_run"] = runs > 0 ? double(totalNs) / runs / 1e6 : 0;
    state.SetLabel(QFileInfo(folder).fileName().toStdString());
    model::ResetModel();
}

} // namespace

BENCHMARK(BM_RealignLogicUnits)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
