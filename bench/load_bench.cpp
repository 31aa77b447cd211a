// Loading the largest corpus project (its repositories and every program file) into a slot,
// against pugixml's bare parse of the same files; the load reports its elapsed time
// ("x_bare_parse") and its processor time over all threads ("x_bare_parse_cpu") as ratios to
// the bare parse's.
#include "side_loading.h"

#include "foundation/document_memory.h"
#include "foundation/messages.h"
#include "foundation/state_reset.h"
#include "model/store.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <ctime>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

namespace {

// The project source folder with the most bytes of XML.
QString largestProject()
{
    const QDir projects(QStringLiteral(VELTRANE_CORPUS_DIR "/projects"));
    QString best;
    qint64 bestBytes = -1;
    for (const QString &name : projects.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir source(projects.filePath(name + QStringLiteral("/Source")));
        qint64 bytes = 0;
        for (const QFileInfo &file : source.entryInfoList({ QStringLiteral("*.xml") }, QDir::Files))
            bytes += file.size();
        if (bytes > bestBytes) {
            bestBytes = bytes;
            best = source.path();
        }
    }
    return best;
}

// Processor time of the whole process, every thread.
double processCpuNs()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e9 + double(now.tv_nsec);
}

// Reads and parses every XML file of the folder, as the loaders would, keeping nothing.
qint64 bareParse(const QString &aFolder)
{
    const QDir dir(aFolder);
    qint64 bytes = 0;
    for (const QString &name : dir.entryList({ QStringLiteral("*.xml") }, QDir::Files)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray data = file.readAll();
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_buffer(data.constData(), std::size_t(data.size()),
                                                 pugi::parse_default, pugi::encoding_utf8));
        bytes += data.size();
    }
    return bytes;
}

void BM_BareParse(benchmark::State &state)
{
    const QString folder = largestProject();
    if (folder.isEmpty()) {
        state.SkipWithError("no corpus projects");
        return;
    }
    qint64 bytes = 0;
    for (auto _ : state)
        bytes = bareParse(folder);
    state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_LoadProject(benchmark::State &state)
{
    const QString folder = largestProject();
    if (folder.isEmpty()) {
        state.SkipWithError("no corpus projects");
        return;
    }
    foundation::RecordingMessageService messages;
    foundation::ScopedMessageService scoped(messages);

    // The bare parse of the same files, its best of three runs, for the ratios.
    qint64 bytes = 0;
    double parseNs = 0;
    double parseCpuNs = 0;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer parseTimer;
        parseTimer.start();
        const double cpuBefore = processCpuNs();
        bytes = bareParse(folder);
        const double ns = double(parseTimer.nsecsElapsed());
        const double cpuNs = processCpuNs() - cpuBefore;
        parseNs = run == 0 ? ns : std::min(parseNs, ns);
        parseCpuNs = run == 0 ? cpuNs : std::min(parseCpuNs, cpuNs);
    }

    double loadNs = 0;
    double loadCpuNs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each load starts as a fresh run would: the loading log and the source-version
        // flags of the previous load are gone.
        model::ResetModel();
        foundation::ResetFoundation();
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        const double cpuBefore = processCpuNs();
        const side_loading::SideLoadReport report
            = side_loading::LoadProjectFolderIntoSlot(folder, 300);
        loadNs += double(timer.nsecsElapsed());
        loadCpuNs += processCpuNs() - cpuBefore;
        if (!report.ok)
            state.SkipWithError("the project did not load");
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    // Elapsed time, and the processor time of every thread (the parse runs ahead of the
    // readers on a thread of its own).
    state.counters["x_bare_parse"] = loadNs / double(state.iterations()) / parseNs;
    state.counters["x_bare_parse_cpu"] = loadCpuNs / double(state.iterations()) / parseCpuNs;
    model::ResetModel();
}

} // namespace

BENCHMARK(BM_BareParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadProject)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // The process runs as the merge program runs.
    foundation::UseLoadingHeapSettings();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
