#pragma once
// C++ heap allocations (operator new) made so far in the benchmark binary: a benchmark reads it
// before and after its loop to report allocations per iteration (steady state wants none).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

namespace bench {
long long Allocations();

// Allocations per iteration of the state's loop since `before`.
inline double AllocsPerIteration(const benchmark::State& state, long long before) {
    return static_cast<double>(Allocations() - before) /
           static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
}  // namespace bench
