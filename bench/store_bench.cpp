// What an empty project store of 310 slots costs: the slot records plus what they allocate.
#include "model/store.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> counting { false };
std::atomic<std::size_t> allocatedBytes { 0 };

} // namespace

// Replaces the allocator for the whole program, array new included by default; adds requested
// sizes while counting, and frees are never subtracted.
void *operator new(std::size_t size)
{
    if (counting)
        allocatedBytes += size;
    // malloc(0) may return null, which would end in bad_alloc, so zero bytes become one.
    if (void *p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void operator delete(void *p) noexcept
{
    std::free(p);
}
void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

void BM_EmptyStoreOf310Slots(benchmark::State &state)
{
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Runs with counting off, so its own allocations stay out of the total.
        model::ResetModel();
        allocatedBytes = 0;
        counting = true;
        model::projectStore().Comp_Data.resize(310);
        counting = false;
        bytes = allocatedBytes;
    }
    state.counters["slot_record_bytes"] = double(sizeof(model::TComp_Data) * 310);
    // The last iteration's figure, not a sum: each pass starts again from zero.
    state.counters["total_bytes"] = double(bytes);
}

} // namespace

BENCHMARK(BM_EmptyStoreOf310Slots)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
