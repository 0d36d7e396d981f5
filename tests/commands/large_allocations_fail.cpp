#include "tests/commands/large_allocations_fail.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> g_largestAllocation{ SIZE_MAX };

} // namespace

LargeAllocationsFail::LargeAllocationsFail(std::size_t largest) { g_largestAllocation = largest; }
LargeAllocationsFail::~LargeAllocationsFail() { g_largestAllocation = SIZE_MAX; }

// The library's operator delete gives blocks back with free, so only the allocation is replaced.
void* operator new(std::size_t size)
{
    if (size <= g_largestAllocation)
        if (void* block = std::malloc(size ? size : 1))
            return block;
    throw std::bad_alloc();
}
