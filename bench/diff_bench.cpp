// Diff of two generated documents with about 5% of lines changed: time and peak heap.
#include "foundation/diff_engine.h"
#include "reference_diff.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>
#include <random>

namespace {

std::atomic<std::size_t> liveBytes { 0 };
std::atomic<std::size_t> peakBytes { 0 };

void noteAlloc(void *p)
{
    if (!p)
        return;
    const std::size_t now = liveBytes += malloc_usable_size(p);
    std::size_t peak = peakBytes.load();
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) { }
}

} // namespace

void *operator new(std::size_t size)
{
    void *p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    noteAlloc(p);
    return p;
}
void operator delete(void *p) noexcept
{
    if (p)
        liveBytes -= malloc_usable_size(p);
    std::free(p);
}
void operator delete(void *p, std::size_t) noexcept
{
    operator delete(p);
}

namespace {

// Lines shaped like logic-line keys; about one in twenty is replaced, deleted or inserted.
void makeDocuments(int lines, QStringList &a, QStringList &b)
{
    std::mt19937 rng(lines);
    std::uniform_int_distribution<int> pct(0, 99);
    a.clear();
    b.clear();
    for (int i = 0; i < lines; ++i) {
        const QString line = QStringLiteral("Update Field %1 with Exp %2").arg(i).arg(i % 97);
        a << line;
        const int roll = pct(rng);
        if (roll < 2)
            b << line + QStringLiteral(" changed");
        else if (roll < 3)
            continue;
        else if (roll < 5)
            b << line << QStringLiteral("Inserted %1").arg(i);
        else
            b << line;
    }
}

template<bool Reference> void BM_Diff(benchmark::State &state)
{
    QStringList a, b;
    makeDocuments(int(state.range(0)), a, b);
    foundation::TDiffEngine engine;
    std::size_t peak = 0;
    for (auto _ : state) {
        const std::size_t before = liveBytes.load();
        peakBytes = before;
        foundation::TDiffLineList lines;
        if constexpr (Reference)
            reference::FullTableDiff(engine, &a, &b, lines);
        else
            engine.Diff(&a, &b, lines);
        benchmark::DoNotOptimize(lines.data());
        peak = std::max(peak, peakBytes.load() - before);
    }
    state.counters["peak_bytes"] = double(peak);
}

void BM_DiffFullTable(benchmark::State &state)
{
    BM_Diff<true>(state);
}
void BM_DiffBitParallel(benchmark::State &state)
{
    BM_Diff<false>(state);
}

} // namespace

BENCHMARK(BM_DiffFullTable)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiffBitParallel)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
