// Rendered frames of the game's own scene and cube through the real window backend (needs a display:
// run under xvfb-run). Wall time per frame and CPU time per frame of the whole process (the GL
// driver's threads included, which is where a software rasteriser spends it), at 3, 6 and 10:
//   turning: a layer in mid-turn, so every frame is drawn;
//   rest:    nothing moves, so the backend draws nothing (the frame's update and draw list only);
// and, once each, the time to the first drawn frame, the CPU used over 5 s of standing still in the
// app loop's idle mode, and the process's peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "cube/GameManager.h"
#include "platform/Engine.h"
#include "platform/backends/Backend.h"
#include "platform/backends/gl/GlRenderer.h"

namespace {

using Clock = std::chrono::steady_clock;

double ProcessCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

double PeakRssMiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// The game scene in a real window, with a cube of the given size.
struct GameWindow {
    std::unique_ptr<eng::Backend> backend;
    eng::System sys;
    std::filesystem::path dir;
    std::unique_ptr<eng::Storage> storage;
    std::unique_ptr<eng::Prefs> prefs;
    std::unique_ptr<eng::Resources> res;
    std::unique_ptr<eng::World> world;
    GameManager* gm = nullptr;
    std::string error;

    bool Open(int row, const std::string& quality = "auto") {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
            error = "no display: run under xvfb-run to measure rendering";
            return false;
        }
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        backend = eng::MakeSdlBackend();
        eng::BackendConfig cfg;
        cfg.resourcesRoot = TWISTY_RESOURCES_DIR;
        cfg.vsync = false;
        cfg.quality = quality;
        if (!backend || !backend->Init(cfg, sys)) {
            error = "cannot open a window with an OpenGL context";
            return false;
        }
        dir = std::filesystem::temp_directory_path() / ("twisty_bench_render_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        storage = std::make_unique<eng::Storage>(dir);
        prefs = std::make_unique<eng::Prefs>(storage.get());
        res = std::make_unique<eng::Resources>(TWISTY_RESOURCES_DIR);
        world = std::make_unique<eng::World>(
            eng::WorldServices{res.get(), storage.get(), prefs.get(), &sys, backend->audio()});
        eng::InstantiateTemplate(*world, "Scenes/Game", nullptr);
        Frame();
        gm = GameManager::Instance;
        if (!gm) {
            error = "no game scene";
            return false;
        }
        gm->curRow = row;
        gm->InitCubes(false);
        for (int i = 0; i < 3; ++i) Frame();  // uploads meshes, textures and text
        return true;
    }
    void Frame() {
        backend->PumpEvents(world->input(), sys, *world);
        world->BeginFrame(1.f / 60.f);
        backend->Present(*world);
        world->EndFrame();
    }
    // A quarter turn that lasts the whole run: every frame moves the layer a little.
    void StartEndlessTurn() {
        gm->turns().turnSeconds = 10000.f;
        gm->turns().ScrambleTurn(cubegeo::ScrambleTurn(gm->model(), 0, gm->allCubes.size() / 2, 1));
    }
    ~GameWindow() {
        world.reset();
        if (!dir.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    }
};

// Arguments: cube size, turning (1) or at rest (0).
void BM_RenderedFrame(benchmark::State& state) {
    GameWindow g;
    if (!g.Open(static_cast<int>(state.range(0)))) {
        state.SkipWithError(g.error.c_str());
        return;
    }
    const bool turning = state.range(1) != 0;
    if (turning) g.StartEndlessTurn();
    for (int i = 0; i < 30; ++i) g.Frame();  // the camera and the picture settle
    const long drawn0 = g.backend->framesDrawn();
    const double cpu0 = ProcessCpuSeconds();
    for (auto _ : state) g.Frame();
    const double cpu = ProcessCpuSeconds() - cpu0;
    const double n = static_cast<double>(state.iterations());
    const eng::FrameStats& s = g.backend->renderer()->stats();
    state.counters["cpu_ms_per_frame"] = cpu * 1000.0 / n;
    state.counters["drawn_per_frame"] = static_cast<double>(g.backend->framesDrawn() - drawn0) / n;
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["triangles"] = s.triangles;
    state.counters["peak_rss_MiB"] = PeakRssMiB();
}
BENCHMARK(BM_RenderedFrame)
    ->ArgsProduct({{3, 6, 10}, {1, 0}})
    ->ArgNames({"size", "turning"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// From opening the window to the first presented frame of the game scene (3x3x3).
void BM_FirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        const auto t0 = Clock::now();
        GameWindow g;
        if (!g.Open(3)) {
            state.SkipWithError(g.error.c_str());
            return;
        }
        state.counters["first_frame_ms"] =
            std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    }
}
BENCHMARK(BM_FirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Five seconds of the game standing still, paced as the app loop paces an idle screen.
void BM_IdleCpu5s(benchmark::State& state) {
    GameWindow g;
    if (!g.Open(3)) {
        state.SkipWithError(g.error.c_str());
        return;
    }
    for (int i = 0; i < 60; ++i) g.Frame();
    for (auto _ : state) {
        g.backend->SetIdle(true);
        const long drawn0 = g.backend->framesDrawn();
        const double cpu0 = ProcessCpuSeconds();
        const auto t0 = Clock::now();
        const auto* gl = dynamic_cast<const eng::gl::GlRenderer*>(g.backend->renderer());
        double redrawnPixels = 0;  // of the frames drawn: only what changed (a ticking label) is
        while (Clock::now() - t0 < std::chrono::seconds(5)) {
            g.backend->PumpEvents(g.world->input(), g.sys, *g.world);
            const float dt = g.backend->WaitNextFrame();
            g.world->BeginFrame(dt);
            const long before = g.backend->framesDrawn();
            g.backend->Present(*g.world);
            g.world->EndFrame();
            if (gl && g.backend->framesDrawn() != before && !eng::Empty(gl->redrawn())) {
                const eng::PixelBox& b = gl->redrawn();
                redrawnPixels += static_cast<double>(b.x1 - b.x0) * (b.y1 - b.y0);
            }
        }
        const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
        const double drawn = static_cast<double>(g.backend->framesDrawn() - drawn0);
        state.counters["idle_cpu_share_of_core"] = (ProcessCpuSeconds() - cpu0) / wall;
        state.counters["frames_drawn"] = drawn;
        state.counters["redrawn_share_of_screen"] =
            drawn > 0 ? redrawnPixels / drawn / (static_cast<double>(g.sys.screenWidth) * g.sys.screenHeight)
                      : 0;
    }
}
BENCHMARK(BM_IdleCpu5s)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
