#pragma once
// A headless World for framework and services tests on the shared test services (the build's
// resources or a folder of the test's own, a temp data folder, silent audio), with a log capture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "support/TestWorld.h"

namespace fwtest {

inline std::filesystem::path MakeTempDir(const char* tag) {
    std::random_device rd;
    auto p =
        std::filesystem::temp_directory_path() / ("twisty_" + std::string(tag) + "_" + std::to_string(rd()));
    std::filesystem::create_directories(p);
    return p;
}

inline void WriteFile(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

struct LogLine {
    eng::LogLevel level;
    std::string text;
};

class FwWorld {
public:
    // resourcesRoot empty: the build's resources.
    explicit FwWorld(const std::filesystem::path& resourcesRoot = {})
        : services_(resourcesRoot.empty() ? std::filesystem::path(TWISTY_RESOURCES_DIR) : resourcesRoot) {
        logId_ = eng::log::AddListener([this](eng::LogLevel l, const std::string& t) {
            logs.push_back({l, t});
        });
        world_ = std::make_unique<eng::World>(services_.get());
    }
    ~FwWorld() {
        world_.reset();
        eng::log::RemoveListener(logId_);
    }
    FwWorld(const FwWorld&) = delete;
    FwWorld& operator=(const FwWorld&) = delete;

    eng::World& w() { return *world_; }
    eng::NullAudioDevice& audio() { return services_.audio; }
    eng::Storage& storage() { return services_.storage; }
    eng::System& system() { return services_.system; }
    const std::filesystem::path& dataDir() const { return services_.data.path(); }

    void Frames(int n = 1, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) world_->Frame(dt);
    }
    // Frames of 1/60 s until `seconds` of game time have passed (rounded up to whole frames).
    void Seconds(float seconds) {
        double end = world_->time().time + seconds - 1e-6;
        while (world_->time().time < end) world_->Frame(1.f / 60.f);
    }
    // Ends the world now (teardown hooks run), as the game does when it quits.
    void Teardown() { world_.reset(); }

    int CountLogs(const std::string& part, eng::LogLevel level = eng::LogLevel::Error) const {
        int n = 0;
        for (auto& l : logs) n += l.level == level && l.text.find(part) != std::string::npos;
        return n;
    }
    bool AnyLogContains(const std::string& part) const {
        for (auto& l : logs)
            if (l.text.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<LogLine> logs;

private:
    testsupport::TestServices services_;
    std::unique_ptr<eng::World> world_;
    int logId_ = 0;
};

// Builds a node tree from inline JSON text at the scene root (or under parent).
inline eng::Node* Make(eng::World& w, const std::string& json, eng::Node* parent = nullptr) {
    return eng::Instantiate(w, eng::Json::parse(json), parent, "test");
}

}  // namespace fwtest
