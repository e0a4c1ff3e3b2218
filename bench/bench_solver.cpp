// The solver: how long its tables take to build, and solve times and solution lengths (median and
// worst) over a fixed set of states for each size: random states for the 2x2x2, 3x3x3 and the
// strange cube, 20·N random single-layer turns for the big cubes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>

#include "cube/solver/Corners2.h"
#include "cube/solver/FaceletCube.h"
#include "cube/solver/Solver.h"
#include "cube/solver/TwoPhase.h"

namespace {

std::vector<std::string> States(int n, int count) {
    std::mt19937_64 rng(static_cast<uint64_t>(1000 + n));
    const solver::FaceletGeometry& g = solver::FaceletGeometry::Of(n);
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) {
        std::string s = g.solved();
        if (n <= 3) {
            const auto parsed = solver::RandomStateScramble(n, rng);
            // Play the scramble with the solver's own turns: read it back face by face.
            std::vector<solver::Turn> turns;
            size_t p = 0;
            while (p < parsed.size()) {
                const int face = solver::SideIndex(parsed[p++]);
                int q = 1;
                if (p < parsed.size() && parsed[p] == '2')
                    q = 2, ++p;
                else if (p < parsed.size() && parsed[p] == '\'')
                    q = 3, ++p;
                while (p < parsed.size() && parsed[p] == ' ') ++p;
                turns.push_back(solver::FaceTurn(face, q, n));
            }
            g.apply(s, turns);
        } else {
            for (int k = 0; k < 20 * n; ++k)
                g.apply(s, solver::Turn{static_cast<int>(rng() % 3),
                                        static_cast<int>(rng() % static_cast<uint64_t>(n)),
                                        static_cast<int>(rng() % 3) + 1});
        }
        out.push_back(s);
    }
    return out;
}

void SolveSet(benchmark::State& state, int n, bool strange, int count) {
    const auto states = States(n, count);
    // The first solve builds what the size needs (the 3x3x3 tables when no earlier one did, and a
    // big cube's three-cycles); its time is reported on its own.
    const auto f0 = std::chrono::steady_clock::now();
    solver::Solve(states[0], n, strange);
    const double first =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - f0).count();
    std::vector<double> ms;
    std::vector<double> turns;
    for (auto _ : state) {
        ms.clear();
        turns.clear();
        for (const auto& s : states) {
            const auto t0 = std::chrono::steady_clock::now();
            const auto r = solver::Solve(s, n, strange);
            const auto t1 = std::chrono::steady_clock::now();
            if (!r.ok()) state.SkipWithError("a state was not solved");
            ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            turns.push_back(static_cast<double>(r.turns.size()));
        }
    }
    std::sort(ms.begin(), ms.end());
    std::sort(turns.begin(), turns.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["worst_ms"] = ms.back();
    state.counters["median_turns"] = turns[turns.size() / 2];
    state.counters["worst_turns"] = turns.back();
    state.counters["states"] = static_cast<double>(states.size());
    state.counters["first_ms"] = first;
}

void BM_SolverTables3x3(benchmark::State& state) {
    for (auto _ : state) {
        solver::DropTwoPhaseTables();
        solver::BuildTwoPhaseTables();
    }
}
BENCHMARK(BM_SolverTables3x3)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SolverTables2x2(benchmark::State& state) {
    for (auto _ : state) {
        solver::DropCorners2Table();
        solver::BuildCorners2Table();
    }
}
BENCHMARK(BM_SolverTables2x2)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Solve(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    SolveSet(state, n, false, n <= 3 ? 100 : n <= 4 ? 20 : 10);
}
BENCHMARK(BM_Solve)->Arg(2)->Arg(3)->Arg(4)->Arg(7)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SolveStrange(benchmark::State& state) {
    SolveSet(state, 3, true, 20);
}
BENCHMARK(BM_SolveStrange)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
