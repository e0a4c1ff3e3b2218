#pragma once
// A headless World for tests: the build's resources, a fresh temp data folder, a seeded System and a
// null audio device, all owned here and torn down (with the world) after each test.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "LogCapture.h"
#include "platform/Engine.h"

namespace testsupport {

// A temp folder removed with everything in it when it goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    // Writes a file below the folder (making folders), for fixtures.
    void Write(const std::string& name, const std::string& content) const;

private:
    std::filesystem::path path_;
};

// The services for a World of a test's own (when it is not the fixture below): the build's
// resources (or a folder of the test's), a fresh temp data folder with the engine store over it, a
// default system and silent audio.
struct TestServices {
    explicit TestServices(const std::filesystem::path& resourcesRoot = TWISTY_RESOURCES_DIR);
    TestServices(const TestServices&) = delete;
    TestServices& operator=(const TestServices&) = delete;
    eng::WorldServices get() { return {&resources, &storage, &prefs, &system, &audio}; }

    TempDir data;
    eng::Resources resources;
    eng::Storage storage;
    eng::Prefs prefs;
    eng::System system;
    eng::NullAudioDevice audio;
};

class TestWorld : public ::testing::Test {
protected:
    TestWorld();
    ~TestWorld() override;

    eng::World& world() { return *world_; }
    // Frames of a fixed 1/60 s (or dt) each.
    void Step(int frames = 1, float dt = 1.f / 60.f);
    // Frames of 1/60 s until at least `seconds` of game time have passed.
    void StepSeconds(float seconds);
    // Tears the world down and makes a new one over the same data folder (a "restart").
    void Restart();
    // A resources root of its own (for fixture files), used by the next Restart().
    void UseResources(const std::filesystem::path& root);

    TempDir data;
    eng::System system;
    eng::NullAudioDevice audio;
    std::unique_ptr<eng::Resources> resources;
    std::unique_ptr<eng::Storage> storage;
    std::unique_ptr<eng::Prefs> prefs;
    std::unique_ptr<eng::World> world_;

private:
    void Make();
    std::filesystem::path resourcesRoot_;
};

}  // namespace testsupport
