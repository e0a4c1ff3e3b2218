// One rendered frame through the real window backend: draw calls and CPU time of a cube of cubies
// (bodies and all six stickers each) with a light and a text canvas. Needs a display (xvfb-run).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/demo/DemoCube.h"
#include "platform/Engine.h"
#include "platform/backends/Backend.h"

namespace {

struct RenderScene {
    std::unique_ptr<eng::Backend> backend;
    eng::System sys;
    std::unique_ptr<eng::Resources> res;
    std::unique_ptr<eng::Storage> storage;
    std::unique_ptr<eng::World> world;

    bool Open(int cubeSize) {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        backend = eng::MakeSdlBackend();
        eng::BackendConfig cfg;
        cfg.resourcesRoot = TWISTY_RESOURCES_DIR;
        cfg.vsync = false;
        if (!backend || !backend->Init(cfg, sys)) return false;
        res = std::make_unique<eng::Resources>(TWISTY_RESOURCES_DIR);
        storage = std::make_unique<eng::Storage>(std::filesystem::temp_directory_path() / "twisty_bench_render");
        eng::WorldServices svc;
        svc.system = &sys;
        svc.resources = res.get();
        svc.storage = storage.get();
        svc.audio = backend->audio();
        world = std::make_unique<eng::World>(svc);
        eng::World& w = *world;
        eng::Node* rig = w.CreateNode("CameraRig");
        rig->SetLocalEulerAngles({28, 35, 0});
        eng::Node* camNode = w.CreateNode("Main Camera", rig);
        camNode->localPosition = {0, 0, -3.6f * cubeSize};
        camNode->AddComponent<eng::Camera>()->fieldOfView = 40;
        eng::Node* light = w.CreateNode("Light");
        light->SetLocalEulerAngles({50, -30, 0});
        light->AddComponent<eng::Light>();
        demo::DemoCube::Build(w.CreateNode("Cube"), cubeSize, 1.f, false);
        eng::Node* canvas = w.CreateNode("Canvas");
        canvas->AddComponent<eng::Canvas>();
        eng::Node* label = w.CreateNode("Label", canvas);
        auto* rt = label->AddComponent<eng::RectTransform>();
        rt->anchorMin = {0, 1}, rt->anchorMax = {1, 1}, rt->pivot = {0.5f, 1}, rt->sizeDelta = {0, 80};
        auto* t = label->AddComponent<eng::Text>();
        t->text = "Twisty · Твисти · 魔方 · ルービック · 큐브";
        t->fontSize = 36;
        w.Frame(1.f / 60);
        return true;
    }
};

void BM_RenderFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run to measure rendering");
        return;
    }
    RenderScene scene;
    if (!scene.Open(static_cast<int>(state.range(0)))) {
        state.SkipWithError("cannot open a window with an OpenGL context");
        return;
    }
    scene.backend->Present(*scene.world);  // uploads meshes, textures and text once
    for (auto _ : state) scene.backend->Present(*scene.world);
    const eng::FrameStats& s = scene.backend->renderer()->stats();
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["batches3d"] = s.batches3d;
    state.counters["batchesUi"] = s.batchesUi;
    state.counters["triangles"] = s.triangles;
    state.counters["renderers"] = static_cast<double>(scene.world->FindAll<eng::MeshRenderer>().size());
}
BENCHMARK(BM_RenderFrame)->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
