#pragma once
// A world over a temp data folder, for the data layer's tests: the engine stores, a resources
// folder (the build's, or a temp one the test fills), a log capture, and Restart() to play a new
// run of the game on the same folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/storage/Storage.h"
#include "platform/system/System.h"

namespace datatest {

std::filesystem::path MakeTempDir(const std::string& tag);
void WriteFile(const std::filesystem::path& p, const std::string& bytes);
std::string ReadFile(const std::filesystem::path& p);

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    int Count(const std::string& exact) const;
    int CountContaining(const std::string& part) const;
    int CountLevel(eng::LogLevel level) const;
    std::vector<std::pair<eng::LogLevel, std::string>> lines;

private:
    int id_;
};

class DataWorld {
public:
    // resourcesDir empty: a fresh temp folder for the test to fill (see resources()).
    explicit DataWorld(std::filesystem::path resourcesDir = {}, std::string language = "en");
    ~DataWorld();

    eng::World& world() { return *world_; }
    eng::Storage& storage() { return *storage_; }
    eng::Prefs& prefs() { return *prefs_; }
    eng::System& system() { return *system_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    const std::filesystem::path& resourcesDir() const { return resourcesDir_; }
    std::filesystem::path savePath() const { return dataDir_ / "PlayerDatas.data"; }
    void AddResource(const std::string& relPath, const std::string& text);

    // Ends this run (statics reset, engine store flushed) and starts a new one on the same folders.
    void Restart();
    std::string language;

private:
    void Start();
    void Stop();
    std::filesystem::path dataDir_, resourcesDir_;
    bool ownResources_ = false;
    std::unique_ptr<eng::Storage> storage_;
    std::unique_ptr<eng::Prefs> prefs_;
    std::unique_ptr<eng::Resources> resources_;
    std::unique_ptr<eng::System> system_;
    std::unique_ptr<eng::World> world_;
};

}  // namespace datatest
