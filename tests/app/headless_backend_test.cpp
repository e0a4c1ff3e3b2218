// The headless backend: fills the system from the config, fixed clock, no capture, and counts the
// batches a real renderer would draw.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/Engine.h"
#include "platform/backends/Backend.h"
#include "support/TestWorld.h"

namespace eng {
namespace {

TEST(HeadlessBackendTest, FixedClockNoCaptureAndBatchCounts) {
    auto backend = MakeHeadlessBackend();
    System sys;
    BackendConfig cfg;
    cfg.width = 300;
    cfg.height = 500;
    ASSERT_TRUE(backend->Init(cfg, sys));
    EXPECT_EQ(sys.screenWidth, 300);
    EXPECT_EQ(sys.safeArea.height, 500);
    EXPECT_TRUE(backend->headless());
    EXPECT_FLOAT_EQ(backend->WaitNextFrame(), 1.f / 60);
    EXPECT_FALSE(backend->renderer()->Capture("/tmp/never.png"));

    testsupport::TestServices own;
    WorldServices services = own.get();
    services.system = &sys;
    services.audio = backend->audio();
    World world(services);
    EXPECT_TRUE(backend->PumpEvents(world.input(), sys, world));

    auto mat = std::make_shared<Material>();
    auto mesh = Mesh::Box();
    for (int i = 0; i < 3; ++i) {
        auto* mr = world.CreateNode("Box")->AddComponent<MeshRenderer>();
        mr->mesh = mesh;
        mr->SetSharedMaterial(mat);
    }
    Node* canvas = world.CreateNode("Canvas");
    canvas->AddComponent<Canvas>();
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::make_shared<Texture>();
    auto image = [&] { world.CreateNode("Img", canvas)->AddComponent<Image>()->sprite = sprite; };
    image();
    image();  // untextured images and text images share the atlas: one batch
    world.CreateNode("Label", canvas)->AddComponent<Text>()->text = "hi";
    world.CreateNode("Empty", canvas)->AddComponent<Text>();                // draws nothing, breaks nothing
    world.CreateNode("Clear", canvas)->AddComponent<Image>()->color.a = 0;  // the same
    // A repeating texture cannot go in the atlas: it is bound on its own and breaks the batch.
    auto tiled = std::make_shared<Texture>();
    tiled->width = tiled->height = 4;
    tiled->rgba.assign(4 * 4 * 4, 255);
    tiled->wrapRepeat = true;
    world.CreateNode("Tiles", canvas)->AddComponent<RawImage>()->texture = tiled;
    image();  // back to the atlas: a third batch
    backend->Present(world);
    const FrameStats& s = backend->renderer()->stats();
    EXPECT_EQ(s.batches3d, 1);
    EXPECT_EQ(s.batchesUi, 3);
    EXPECT_EQ(s.drawCalls, 4);
    EXPECT_EQ(s.triangles, 3 * static_cast<int>(mesh->indices.size() / 3));
}

TEST(HeadlessBackendTest, DataFolderFollowsXdgThenHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
    auto tmp = std::filesystem::temp_directory_path() / "twisty_xdg_test";
    setenv("XDG_DATA_HOME", (tmp / "xdg").c_str(), 1);
    setenv("HOME", (tmp / "home").c_str(), 1);
    EXPECT_EQ(MakeHeadlessBackend()->PrefPath(), (tmp / "xdg" / "twisty").string());
    EXPECT_TRUE(std::filesystem::is_directory(tmp / "xdg" / "twisty"));
    setenv("XDG_DATA_HOME", "relative/dir", 1);  // not absolute: ignored
    EXPECT_EQ(XdgDataPath("twisty"), (tmp / "home" / ".local" / "share" / "twisty").string());
    if (oldXdg)
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    if (oldHome) setenv("HOME", savedHome.c_str(), 1);
    std::filesystem::remove_all(tmp);
}

}  // namespace
}  // namespace eng
