/*
 * Replaces the global `new` and `delete` with versions over malloc that count allocations per
 * thread, so that benchmarks can compare two readings.
 */
#include "allocations.h"

#include <cstdlib>
#include <new>

namespace {
thread_local size_t allocations = 0;
}

size_t AllocationCount() { return allocations; }

void* operator new(size_t size) {
  ++allocations;
  // A request for zero bytes must still give a non-null pointer, which malloc(0) need not.
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }
