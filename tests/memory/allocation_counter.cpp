/*
 * Routes global new and delete through malloc and free while keeping shared atomic totals. Each
 * block counts at its usable size, which can exceed the request; asking malloc for that size again
 * on release subtracts the same amount without a stored header.
 */
#include "allocation_counter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace planovix::test {
namespace {

std::atomic<size_t> g_live{0};
std::atomic<size_t> g_peak{0};
std::atomic<size_t> g_limit{0};  // 0: no limit

void* Allocate(size_t size) {
  size_t limit = g_limit.load(std::memory_order_relaxed);
  // The limit applies to each request alone, not to the running total, and a refusal leaves the
  // counters untouched.
  if (limit != 0 && size > limit) throw std::bad_alloc();
  // malloc(0) may return null, which would pass for exhausted memory.
  void* p = std::malloc(size != 0 ? size : 1);
  if (!p) throw std::bad_alloc();
  size_t live = g_live.fetch_add(malloc_usable_size(p), std::memory_order_relaxed) +
                malloc_usable_size(p);
  size_t peak = g_peak.load(std::memory_order_relaxed);
  // A failed exchange reloads peak, so the loop ends once another thread has stored a higher one.
  while (live > peak && !g_peak.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
  }
  return p;
}

void Free(void* p) {
  if (!p) return;
  g_live.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
  std::free(p);
}

}  // namespace

size_t LiveBytes() { return g_live.load(); }
size_t PeakBytes() { return g_peak.load(); }
void ResetPeakBytes() { g_peak.store(g_live.load()); }

AllocationLimit::AllocationLimit(size_t bytes) { g_limit.store(bytes); }
AllocationLimit::~AllocationLimit() { g_limit.store(0); }

}  // namespace planovix::test

// The array and sized forms of the standard library call these two.
void* operator new(size_t size) { return planovix::test::Allocate(size); }
void operator delete(void* p) noexcept { planovix::test::Free(p); }
void operator delete(void* p, size_t) noexcept { planovix::test::Free(p); }
