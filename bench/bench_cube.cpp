// The cost of one layer turn of the cube, headless: start the quarter turn of a layer and complete it
// (the model takes the turn, the layer's cubies are set from it). For the 3x3x3 and the 10x10x10 cube.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "AllocCount.h"
#include "cube/CubeState.h"
#include "cube/GameManager.h"
#include "data/KivPlayerPrefs.h"
#include "framework/GamePolicyPopup.h"
#include "platform/Engine.h"
#include "platform/backends/Backend.h"

namespace {

struct CubeScene {
    std::filesystem::path dir;
    std::unique_ptr<eng::Storage> storage;
    std::unique_ptr<eng::Prefs> prefs;
    std::unique_ptr<eng::Resources> resources;
    std::unique_ptr<eng::System> system;
    std::unique_ptr<eng::NullAudioDevice> audio;
    std::unique_ptr<eng::World> world;
    GameManager* gm = nullptr;

    explicit CubeScene(int row) {
        dir = std::filesystem::temp_directory_path() / "twisty_bench_cube";
        std::filesystem::create_directories(dir);
        storage = std::make_unique<eng::Storage>(dir);
        prefs = std::make_unique<eng::Prefs>(storage.get());
        resources = std::make_unique<eng::Resources>(TWISTY_RESOURCES_DIR);
        system = std::make_unique<eng::System>();
        audio = std::make_unique<eng::NullAudioDevice>();
        world = std::make_unique<eng::World>(
            eng::WorldServices{resources.get(), storage.get(), prefs.get(), system.get(), audio.get()});
        // The player agreed to the policy on an earlier run: no consent popup takes the input.
        KivPlayerPrefs::SetInt(KivFramework::GamePolicyPopup::kAgreedKey, 1);
        eng::InstantiateTemplate(*world, "Scenes/Game", nullptr);
        world->Frame(1.f / 60.f);
        gm = GameManager::Instance;
        if (gm) {
            gm->curRow = row;
            gm->InitCubes(false);
        }
        world->Frame(1.f / 60.f);
    }
    ~CubeScene() {
        world.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// Starts a turn of the layer through one cubie that lasts the whole run (the cube stays mid-turn);
// the number of cubies turning.
size_t StartEndlessTurn(GameManager& gm, size_t cubie) {
    gm.turns().turnSeconds = 1000.f;
    gm.turns().ScrambleTurn(cubegeo::ScrambleTurn(gm.model(), 0, cubie, 1));
    return gm.CollectLayer(GameManager::wordAxis[0], gm.allCubes[cubie]).size();
}

// The app loop's frame (update, render and present, end of frame), with what the renderer drew.
void MeasureAppFrames(benchmark::State& state, eng::World& world, eng::Backend& backend) {
    const long long allocs = bench::Allocations();
    for (auto _ : state) {
        world.BeginFrame(1.f / 60.f);
        backend.Present(world);
        world.EndFrame();
    }
    state.counters["allocsPerFrame"] = bench::AllocsPerIteration(state, allocs);
    const eng::FrameStats& s = backend.renderer()->stats();
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["batches3d"] = s.batches3d;
    state.counters["batchesUi"] = s.batchesUi;
    state.counters["triangles"] = s.triangles;
}

void BM_LayerTurn(benchmark::State& state) {
    CubeScene scene(static_cast<int>(state.range(0)));
    GameManager* gm = scene.gm;
    if (!gm || gm->allCubes.empty()) {
        state.SkipWithError("no cube (are the build resources there?)");
        return;
    }
    auto& sys = scene.world->system();
    sys.Seed(5);
    size_t cubies = 0;
    for (auto _ : state) {
        const int direction = sys.RandomRange(0, 6);
        const auto ref = static_cast<size_t>(sys.RandomRange(0, static_cast<int>(gm->allCubes.size())));
        const cubegeo::LayerTurn t = cubegeo::ScrambleTurn(gm->model(), direction, ref, 1);
        gm->turns().ScrambleTurn(t);
        gm->FinishRunningTurn();
        cubies += static_cast<size_t>(std::count_if(
            gm->model().cubies().begin(), gm->model().cubies().end(),
            [&](const cubegeo::Cubie& c) { return (c.pos[t.axis] + gm->curRow - 1) / 2 == t.first; }));
    }
    state.counters["cubies_per_turn"] =
        benchmark::Counter(static_cast<double>(cubies) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_LayerTurn)->Arg(3)->Arg(10)->Unit(benchmark::kMicrosecond);

// The solved check that runs after every completed turn: a scrambled cube (the worst case reads
// every sticker before it can say no) and a solved one, at 3 and 10. The strange cube adds its
// shape check.
void BM_SolvedCheck(benchmark::State& state) {
    const int row = static_cast<int>(state.range(0));
    CubeScene scene(row);
    GameManager* gm = scene.gm;
    if (!gm || gm->allCubes.empty()) {
        state.SkipWithError("no cube");
        return;
    }
    const bool whole = state.range(1) == 1;
    std::string why;
    // Solved but turned as a whole, or a few turns off.
    if (!gm->PlayNotation(whole ? (row % 2 ? "x" : "x y") : "R U2 F' L D B2 R' U", &why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    for (int i = 0; i < 2000 && (gm->hasQueuedMoves() || gm->isTurning()); ++i)
        scene.world->Frame(1.f / 60.f);
    if (gm->hasQueuedMoves() || gm->IsSolved() != whole) {
        state.SkipWithError("the cube did not reach the state to measure");
        return;
    }
    bool solved = false;
    for (auto _ : state) {
        solved = gm->IsSolved();
        benchmark::DoNotOptimize(solved);
    }
    state.counters["solved"] = solved ? 1 : 0;
}
BENCHMARK(BM_SolvedCheck)
    ->Args({3, 0})
    ->Args({3, 1})
    ->Args({10, 0})
    ->Args({10, 1})
    ->Unit(benchmark::kMicrosecond);

// The same on the puzzle model alone: a random quarter turn of one layer, and the solved check of a
// scrambled and a solved cube (turned as a whole), at 3 and 10.
void BM_ModelLayerTurn(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    cubegeo::CubeState s = cubegeo::CubeState::Solved(n);
    unsigned seed = 5;
    for (auto _ : state) {
        seed = seed * 1103515245u + 12345u;
        const int layer = static_cast<int>((seed >> 8) % static_cast<unsigned>(n));
        s.Apply(
            cubegeo::LayerTurn{static_cast<int>((seed >> 20) % 3u), layer, layer, (seed >> 4) % 2 ? 1 : 3});
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_ModelLayerTurn)->Arg(3)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_ModelSolvedCheck(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const bool whole = state.range(1) == 1;
    cubegeo::CubeState s = cubegeo::CubeState::Solved(n);
    const auto parsed = cubegeo::ParseNotation(whole ? (n % 2 ? "x" : "x y") : "R U2 F' L D B2 R' U", n);
    s.Apply(cubegeo::ToLayerTurns(parsed.moves, n));
    bool solved = false;
    for (auto _ : state) {
        solved = s.IsSolved();
        benchmark::DoNotOptimize(solved);
    }
    state.counters["solved"] = solved ? 1 : 0;
}
BENCHMARK(BM_ModelSolvedCheck)
    ->Args({3, 0})
    ->Args({3, 1})
    ->Args({10, 0})
    ->Args({10, 1})
    ->Unit(benchmark::kMicrosecond);

// One headless frame of the 10x10x10 cube in mid-turn (the whole world's update, no drawing).
void BM_FrameMidTurn10(benchmark::State& state) {
    CubeScene scene(10);
    GameManager* gm = scene.gm;
    if (!gm || gm->allCubes.empty()) {
        state.SkipWithError("no cube");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (!gm->isTurning()) StartEndlessTurn(*gm, 0);
        state.ResumeTiming();
        scene.world->Frame(1.f / 60.f);
    }
}
BENCHMARK(BM_FrameMidTurn10)->Unit(benchmark::kMicrosecond);

// The app's headless frame of the game scene's 10x10x10 cube in mid-turn, as scripted runs and tests
// make it: the world's update, the null renderer's draw list (3D and UI) and the end of the frame.
void BM_HeadlessAppFrameMidTurn10(benchmark::State& state) {
    CubeScene scene(10);
    GameManager* gm = scene.gm;
    auto backend = eng::MakeHeadlessBackend();
    if (!gm || gm->allCubes.empty() || !backend->Init(eng::BackendConfig{}, *scene.system)) {
        state.SkipWithError("no cube");
        return;
    }
    StartEndlessTurn(*gm, 0);
    MeasureAppFrames(state, *scene.world, *backend);
    state.counters["components"] = static_cast<double>(scene.world->allComponents().size());
}
BENCHMARK(BM_HeadlessAppFrameMidTurn10)->Unit(benchmark::kMicrosecond);

// A rendered frame of the game scene's 10x10x10 cube in mid-turn through the real window backend:
// the world's update plus drawing and presenting. Needs a display (xvfb-run).
void BM_RenderedFrameMidTurn10(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run to measure rendering");
        return;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto backend = eng::MakeSdlBackend();
    eng::System sys;
    eng::BackendConfig cfg;
    cfg.resourcesRoot = TWISTY_RESOURCES_DIR;
    cfg.vsync = false;
    if (!backend || !backend->Init(cfg, sys)) {
        state.SkipWithError("cannot open a window with an OpenGL context");
        return;
    }
    const auto dir = std::filesystem::temp_directory_path() / "twisty_bench_render_cube";
    std::filesystem::create_directories(dir);
    eng::Storage storage(dir);
    eng::Prefs prefs(&storage);
    eng::Resources res(TWISTY_RESOURCES_DIR);
    {
        eng::World world(eng::WorldServices{&res, &storage, &prefs, &sys, backend->audio()});
        eng::InstantiateTemplate(world, "Scenes/Game", nullptr);
        world.Frame(1.f / 60.f);
        GameManager* gm = GameManager::Instance;
        if (!gm) {
            state.SkipWithError("no game scene");
            return;
        }
        gm->curRow = 10;
        gm->InitCubes(false);
        world.Frame(1.f / 60.f);
        const size_t turning = StartEndlessTurn(*gm, 250);
        world.Frame(1.f / 60.f);
        backend->Present(world);  // uploads meshes and textures once
        MeasureAppFrames(state, world, *backend);
        state.counters["turningCubies"] = static_cast<double>(turning);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_RenderedFrameMidTurn10)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
