#pragma once
// Benchmarks that promise "no allocation in a steady frame" link CountingAllocator.cpp, which
// replaces the global operator new of that program and counts every call.

#include <cstdio>

namespace bench_support {

long long AllocationCount();
// Counts (and traces) an allocation made outside operator new, such as a library's own
// allocator hooked to the counter.
void CountAllocation();

// While on, every allocation's call stack is tallied (in fixed storage, so the tally itself
// allocates nothing); PrintAllocationSites writes the most frequent stacks, symbolised as
// far as the program's dynamic symbols allow (link it with -rdynamic for names).
void TraceAllocations(bool on);
void PrintAllocationSites(std::FILE* out, int top);

}  // namespace bench_support
