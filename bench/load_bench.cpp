// Loading the largest corpus project (its repositories and every program file) into a slot,
// against pugixml's bare parse of the same files; the load reports its time as a ratio to the
// bare parse ("x_bare_parse").
#include "side_loading.h"

#include "foundation/messages.h"
#include "foundation/version_rules.h"
#include "model/store.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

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

    // The bare parse of the same files, its best of three runs, for the ratio.
    qint64 bytes = 0;
    double parseNs = 0;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer parseTimer;
        parseTimer.start();
        bytes = bareParse(folder);
        const double ns = double(parseTimer.nsecsElapsed());
        parseNs = run == 0 ? ns : std::min(parseNs, ns);
    }

    double loadNs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        model::ResetModel();
        foundation::ResetSourceVersionFlags();
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        const side_loading::SideLoadReport report
            = side_loading::LoadProjectFolderIntoSlot(folder, 300);
        loadNs += double(timer.nsecsElapsed());
        if (!report.ok)
            state.SkipWithError("the project did not load");
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["x_bare_parse"] = loadNs / double(state.iterations()) / parseNs;
    model::ResetModel();
}

} // namespace

BENCHMARK(BM_BareParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadProject)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
