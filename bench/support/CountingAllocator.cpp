/*
 * Replaces the program's global operator new and delete so that allocations are counted, and on
 * request grouped by call stack. Each counted allocation bumps an atomic total and then passes
 * through Tally, which does nothing until tracing is switched on. Frees are not counted, so the
 * total never falls and callers compare two readings.
 */
#include "bench/support/CountingAllocator.h"

#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {
std::atomic<long long> g_allocations{0};

constexpr int kDepth = 40;
constexpr int kSites = 2048;
struct Site {
  void* frames[kDepth];
  int depth;
  long long count;
};
Site g_sites[kSites];
int g_siteCount = 0;
bool g_tracing = false;
// Stops recursion: an allocation made while this thread is inside Tally is counted but not traced.
thread_local bool t_inTrace = false;

void Tally() {
  if (!g_tracing || t_inTrace) return;
  t_inTrace = true;
  // Two spare slots, so a full capture of 42 frames still leaves kDepth after the drop.
  void* frames[kDepth + 2];
  const int n = backtrace(frames, kDepth + 2) - 2;  // drop Tally and operator new
  if (n > 0) {
    Site* found = nullptr;
    for (int i = 0; i < g_siteCount && !found; ++i)
      if (g_sites[i].depth == n && std::memcmp(g_sites[i].frames, frames + 2, sizeof(void*) * n) == 0)
        found = &g_sites[i];
    // Once the table is full, new stacks are left out, but known ones keep counting.
    if (!found && g_siteCount < kSites) {
      found = &g_sites[g_siteCount++];
      std::memcpy(found->frames, frames + 2, sizeof(void*) * n);
      found->depth = n;
      found->count = 0;
    }
    if (found) ++found->count;
  }
  t_inTrace = false;
}
}  // namespace

namespace bench_support {
long long AllocationCount() { return g_allocations.load(std::memory_order_relaxed); }

void CountAllocation() {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  Tally();
}

void TraceAllocations(bool on) {
  if (on) {
    void* warm[1];
    backtrace(warm, 1);  // loads the unwinder before tracing starts
  }
  g_tracing = on;
}

void PrintAllocationSites(std::FILE* out, int top) {
  // Sorting in place is harmless to later tallies, since Tally finds a site by its frames and not
  // by its index.
  std::sort(g_sites, g_sites + g_siteCount, [](const Site& a, const Site& b) { return a.count > b.count; });
  std::fflush(out);
  for (int i = 0; i < std::min(top, g_siteCount); ++i) {
    std::fprintf(out, "--- %lld allocations\n", g_sites[i].count);
    // backtrace_symbols_fd writes straight to the descriptor, so the buffered heading must go out
    // first to stay above its stack.
    std::fflush(out);
    backtrace_symbols_fd(g_sites[i].frames, g_sites[i].depth, fileno(out));
  }
}
}  // namespace bench_support

void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  Tally();
  // malloc(0) may return null, which would be taken for a failure here.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, std::align_val_t align) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  Tally();
  const std::size_t a = static_cast<std::size_t>(align);
  // The size is rounded up to a multiple of the alignment: 100 bytes at 64 become 128.
  if (void* p = std::aligned_alloc(a, (n + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
