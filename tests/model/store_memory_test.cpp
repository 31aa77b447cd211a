// Measures what an empty store of 310 slots costs: the slot records themselves plus what
// they allocate on the heap.
#include "model/store.h"
#include "model_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <iostream>
#include <new>

namespace {

// The replaced operator new adds to the total only while this is true, so what is allocated before
// and after the resize stays out.
std::atomic<bool> g_counting { false };
std::atomic<std::size_t> g_allocatedBytes { 0 };

} // namespace

// Replaces operator new for the whole test program. malloc may return null for a size of 0, which
// would look like a failure, so 1 byte is asked for.
void *operator new(std::size_t size)
{
    if (g_counting)
        g_allocatedBytes += size;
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

class StoreMemoryTest : public model_test::ModelFixture
{
};

TEST_F(StoreMemoryTest, EmptyStoreOf310SlotsStaysSmall)
{
    g_allocatedBytes = 0;
    g_counting = true;
    model::modelState().store.Comp_Data.resize(310);
    g_counting = false;

    const std::size_t recordBytes = sizeof(model::TComp_Data) * 310;
    // The block holding the 310 records was counted too, so it is taken off to leave what the
    // records allocate themselves.
    const std::size_t heapBytes = g_allocatedBytes - recordBytes;
    std::cout << "sizeof(TComp_Data) = " << sizeof(model::TComp_Data)
              << " bytes; 310 slots = " << recordBytes << " bytes of records + " << heapBytes
              << " bytes of heap\n";
    RecordProperty("recordBytes", int(recordBytes));
    RecordProperty("heapBytes", int(heapBytes));
    // The limit covers records and heap together: 2,097,152 bytes, or about 6,765 a slot.
    EXPECT_LT(g_allocatedBytes.load(), std::size_t(2) * 1024 * 1024);
}

} // namespace
