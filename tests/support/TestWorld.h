#pragma once
// The one headless World for tests: the build's resources (or a folder of the test's own), a fresh
// temp data folder with the engine stores over it, a seeded System, silent audio and a log capture,
// all owned here and torn down with the world. Usable as a plain object (`TestWorld w;`) or, through
// WorldTest, as a gtest fixture. Helpers that need the game's layers are in GameWorld.h (framework)
// and PlayWorld.h (cube and above), so that the engine's own suites link the engine alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "LogCapture.h"
#include "platform/Engine.h"

namespace testsupport {

constexpr float kFrame = 1.f / 60.f;

void WriteFile(const std::filesystem::path& p, const std::string& bytes);
std::string ReadFile(const std::filesystem::path& p);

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
    // Removes everything in the folder, keeping the folder.
    void Empty() const;

private:
    std::filesystem::path path_;
};

// The services of a test world, also for a World a test makes itself: the resources (the build's or
// a folder of the test's), a fresh temp data folder with the engine store over it, a system and
// silent audio. Reopen() drops the stores and opens them again over the same folders (a new run).
struct TestServices {
    explicit TestServices(std::filesystem::path resourcesRoot = TWISTY_RESOURCES_DIR);
    TestServices(const TestServices&) = delete;
    TestServices& operator=(const TestServices&) = delete;
    eng::WorldServices get() { return {resources.get(), storage.get(), prefs.get(), &system, &audio}; }
    void Reopen();

    TempDir data;
    std::filesystem::path resourcesRoot;
    eng::System system;
    eng::NullAudioDevice audio;
    std::unique_ptr<eng::Resources> resources;
    std::unique_ptr<eng::Storage> storage;
    std::unique_ptr<eng::Prefs> prefs;
};

class TestWorld {
public:
    // An empty path: a fresh temp resources folder of the world's own, for the test to fill
    // (AddResource). A language, when given, is the system's at the start of every run.
    static std::filesystem::path OwnResources() { return {}; }
    explicit TestWorld(std::filesystem::path resourcesRoot = TWISTY_RESOURCES_DIR,
                       std::optional<std::string> language = std::nullopt);
    virtual ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    eng::World& world() { return *world_; }
    bool hasWorld() const { return world_ != nullptr; }
    eng::Prefs& prefs() { return *services_.prefs; }
    eng::Storage& storage() { return *services_.storage; }
    eng::System& system() { return services_.system; }
    eng::NullAudioDevice& audio() { return services_.audio; }
    const std::filesystem::path& dataDir() const { return services_.data.path(); }

    // Frames of a fixed 1/60 s (or dt) each.
    void Step(int frames = 1, float dt = kFrame);
    // Frames of 1/60 s until at least `seconds` of game time have passed (whole frames).
    void StepSeconds(float seconds);
    // Frames until pred holds, for at most `limit` seconds of frames; returns pred().
    bool StepUntil(const std::function<bool()>& pred, float limit = 30.f);

    // Ends the world now (teardown hooks run, the stores are flushed), as the game does when it quits.
    void End();
    // Ends the world and makes a new one over the same data folder (a "restart").
    void Restart();
    // A new world over an emptied data folder (a fresh install).
    void StartOver();
    // A resources root of its own (for fixture files), used by the next Restart().
    void UseResources(const std::filesystem::path& root);
    // The system language of the next runs.
    void UseLanguage(std::string language) { language_ = std::move(language); }
    // Writes a file below the resources root (a test's own folder) and drops the cached reads.
    void AddResource(const std::string& relPath, const std::string& text);

    // Builds a node tree from inline JSON text at the scene root (or under parent).
    eng::Node* Make(const std::string& json, eng::Node* parent = nullptr);
    // A real pointer click at the centre of the named clickable, through input and event system.
    bool ClickByName(const std::string& name);

    LogCapture logs{false};  // every line logged while the world lives (the console as it is)

private:
    void Open();
    std::unique_ptr<TempDir> ownResources_;
    TestServices services_;
    std::optional<std::string> language_;
    std::unique_ptr<eng::World> world_;
};

// The gtest fixture over the one test world.
class WorldTest : public ::testing::Test, public TestWorld {};

}  // namespace testsupport
