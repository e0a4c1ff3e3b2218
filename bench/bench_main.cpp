// The benchmarks' main: the game's components are registered first, as the game does at start.
#include <benchmark/benchmark.h>

#include "app/App.h"

int main(int argc, char** argv) {
    app::RegisterGameComponents();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
