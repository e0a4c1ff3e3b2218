// The benchmarks' main: the game's components are registered first, as the game does at start.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "AllocCount.h"
#include "app/App.h"

namespace {
std::atomic<long long> g_allocations{0};
}

long long bench::Allocations() {
    return g_allocations.load(std::memory_order_relaxed);
}

// Counting replacements of the plain forms (new[], nothrow and the library's own uses go through
// these); aligned allocations are not counted.
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

int main(int argc, char** argv) {
    app::RegisterGameComponents();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
