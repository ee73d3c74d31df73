/*
 * Replaces the global operator new and delete, so that allocations through these forms raise one
 * counter, which a caller reads before and after some work.
 */
#include "allocations/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Constant-initialized, so it is ready before static constructors allocate.
std::atomic<long long> g_allocations{0};

void* CountedAllocation(std::size_t size) {
  ++g_allocations;
  // malloc(0) may return null, which would pass for exhausted memory, so 0 bytes become 1.
  return std::malloc(size == 0 ? 1 : size);
}

void* CountedAllocationOrThrow(std::size_t size) {
  void* memory = CountedAllocation(size);
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}

}  // namespace

void* operator new(std::size_t size) { return CountedAllocationOrThrow(size); }
void* operator new[](std::size_t size) { return CountedAllocationOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return CountedAllocation(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return CountedAllocation(size);
}
// Replaced along with new, since memory from malloc must go to free.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

namespace vorantik {

long long AllocationsSoFar() { return g_allocations.load(); }

}  // namespace vorantik
