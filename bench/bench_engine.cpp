// Headless frame cost of the engine with a 10x10x10 cube's worth of nodes: 488 cubies, each with a
// rounded body and six face nodes with mesh renderers (no game code, no rendering).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "AllocCount.h"
#include "platform/Engine.h"

namespace {

// Builds a hollow n×n×n cube of bare engine nodes, then times frames and ray casts over it. Each
// benchmark constructs its own ShellWorld before its loop, and the constructor runs one frame, so
// building the scene stays out of the timing. The services are declared before the world: it is
// handed pointers to them, and members are destroyed in reverse order, so the world goes first.
struct ShellWorld {
    eng::Resources resources{TWISTY_RESOURCES_DIR};
    eng::Storage storage{std::filesystem::temp_directory_path() / "twisty_bench_engine"};
    std::unique_ptr<eng::World> world;
    eng::Node* pivot = nullptr;
    std::vector<eng::Node*> cubies;

    explicit ShellWorld(int n) {
        world =
            std::make_unique<eng::World>(eng::WorldServices{.resources = &resources, .storage = &storage});
        auto quad = eng::Mesh::Quad(0.92f, 0.92f);
        auto body = eng::Mesh::RoundedBox(eng::Vec3(1), 0.09f, 3);
        auto faceMat = std::make_shared<eng::Material>();
        auto bodyMat = std::make_shared<eng::Material>();
        eng::Node* parent = world->CreateNode("cubesParent");
        pivot = world->CreateNode("groupParent");
        // Faces sit 0.503 from the cubie's centre, just past half the one-unit spacing, which
        // keeps them off the plane at 0.5.
        const eng::Vec3 facePos[6] = {{0, 0, -0.503f}, {0, 0, 0.503f}, {-0.503f, 0, 0},
                                      {0.503f, 0, 0},  {0, 0.503f, 0}, {0, -0.503f, 0}};
        // Centres the cube on the origin: for n = 10 this is -4.5, so cubie centres run from -4.5
        // to 4.5.
        const float a = -n * 0.5f + 0.5f;
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y)
                for (int z = 0; z < n; ++z) {
                    // For n = 10 this drops the 8×8×8 interior, 512 of 1000 positions, and leaves
                    // 488.
                    if (x > 0 && x < n - 1 && y > 0 && y < n - 1 && z > 0 && z < n - 1)
                        continue;  // shell only
                    eng::Node* c = world->CreateNode("Cubie", parent);
                    // The outermost loop variable x sets the y coordinate, so cubies is filled one
                    // horizontal layer after another.
                    c->localPosition = {a + z, a + x, a + y};
                    c->AddComponent<eng::BoxCollider>();
                    auto* r = c->AddComponent<eng::MeshRenderer>();
                    r->mesh = body;
                    r->SetSharedMaterial(bodyMat);
                    for (int f = 0; f < 6; ++f) {
                        eng::Node* face = world->CreateNode("Face" + std::to_string(f), c);
                        face->localPosition = facePos[f];
                        auto* fr = face->AddComponent<eng::MeshRenderer>();
                        fr->mesh = quad;
                        fr->SetSharedMaterial(faceMat);
                    }
                    cubies.push_back(c);
                }
        world->Frame(1.f / 60.f);  // every Start done before measuring
    }
};

void BM_HeadlessFrame_10x10x10(benchmark::State& state) {
    ShellWorld s(10);
    // Read after the scene is built, so its allocations don't count towards the per-frame figure.
    const long long allocs = bench::Allocations();
    for (auto _ : state) s.world->Frame(1.f / 60.f);
    state.counters["allocsPerFrame"] = bench::AllocsPerIteration(state, allocs);
    state.counters["cubies"] = static_cast<double>(s.cubies.size());
    state.counters["components"] = static_cast<double>(s.world->allComponents().size());
}
BENCHMARK(BM_HeadlessFrame_10x10x10)->Unit(benchmark::kMicrosecond);

// The same frame while one layer of 100 cubies turns under a running tween.
void BM_HeadlessFrameWithTurn_10x10x10(benchmark::State& state) {
    ShellWorld s(10);
    // The first 100 entries are the whole x == 0 layer, since an outer layer has no interior to
    // skip. This relies on the constructor's loop order and on n being 10.
    for (size_t i = 0; i < 100; ++i) s.cubies[i]->SetParent(s.pivot);
    const long long allocs = bench::Allocations();
    for (auto _ : state) {
        // A new tween starts only when none is running, so turns follow one another without piling
        // up. Its start is part of the timed work.
        if (s.world->tweens().running() == 0)
            s.world->tweens().LocalRotateAxis(s.pivot, {1, 0, 0}, 90.f, 0.2f);
        s.world->Frame(1.f / 60.f);
    }
    state.counters["allocsPerFrame"] =
        bench::AllocsPerIteration(state, allocs);  // a new tween every 12 frames
}
BENCHMARK(BM_HeadlessFrameWithTurn_10x10x10)->Unit(benchmark::kMicrosecond);

// A ray cast against all 488 cubie boxes (each swipe casts two).
void BM_Raycast_10x10x10(benchmark::State& state) {
    ShellWorld s(10);
    // Starts outside the cube and points along +z. Cell borders fall on whole numbers for n = 10,
    // so x 0.3 and y 0.2 avoid the edges shared by neighbouring cubies.
    const eng::Ray ray{{0.3f, 0.2f, -20.f}, {0, 0, 1}};
    for (auto _ : state) benchmark::DoNotOptimize(s.world->physics().Raycast(ray));
}
BENCHMARK(BM_Raycast_10x10x10)->Unit(benchmark::kMicrosecond);

}  // namespace
