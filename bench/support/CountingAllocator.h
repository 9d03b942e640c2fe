#pragma once
// Benchmarks that promise "no allocation in a steady frame" link CountingAllocator.cpp, which
// replaces the global operator new of that program and counts every call.

namespace bench_support {

long long AllocationCount();

}  // namespace bench_support
