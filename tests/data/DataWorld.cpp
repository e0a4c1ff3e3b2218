/*
 * Runs the engine's stores and a world over folders on disk, so that a test can play several runs
 * of the game on the same data. The constructor settles the folders and calls Start(), which
 * builds the services and then a world on raw pointers to them; Stop() takes them down world
 * first. Restart() does both, so only the files and the language member carry over between runs.
 */
#include "DataWorld.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace datatest {

std::filesystem::path MakeTempDir(const std::string& tag) {
    std::string templ = (std::filesystem::temp_directory_path() / ("twisty_" + tag + "_XXXXXX")).string();
    // mkdtemp writes the chosen name over the X's, so it needs a writable, null-terminated copy of
    // the template.
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    char* made = mkdtemp(buf.data());
    if (!made) throw std::runtime_error("mkdtemp failed");
    return made;
}

void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f << bytes;
}

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

LogCapture::LogCapture() {
    // The listener holds this, so the object must stay in place until its destructor removes it.
    id_ = eng::log::AddListener([this](eng::LogLevel l, const std::string& t) { lines.emplace_back(l, t); });
}
LogCapture::~LogCapture() {
    eng::log::RemoveListener(id_);
}
int LogCapture::Count(const std::string& exact) const {
    int n = 0;
    for (auto& [l, t] : lines) n += t == exact;
    return n;
}
int LogCapture::CountContaining(const std::string& part) const {
    int n = 0;
    for (auto& [l, t] : lines) n += t.find(part) != std::string::npos;
    return n;
}
int LogCapture::CountLevel(eng::LogLevel level) const {
    int n = 0;
    for (auto& [l, t] : lines) n += l == level;
    return n;
}

DataWorld::DataWorld(std::filesystem::path resourcesDir, std::string lang) : language(std::move(lang)) {
    dataDir_ = MakeTempDir("data");
    if (resourcesDir.empty()) {
        resourcesDir_ = MakeTempDir("res");
        ownResources_ = true;
    } else {
        resourcesDir_ = std::move(resourcesDir);
    }
    Start();
}

DataWorld::~DataWorld() {
    Stop();
    // With an error_code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
    // A folder passed in by the caller is left on disk.
    if (ownResources_) std::filesystem::remove_all(resourcesDir_, ec);
}

void DataWorld::AddResource(const std::string& relPath, const std::string& text) {
    WriteFile(resourcesDir_ / relPath, text);
    // Without this a run that had already cached the path could miss the new file.
    resources_->ClearCache();
}

void DataWorld::Start() {
    storage_ = std::make_unique<eng::Storage>(dataDir_);
    prefs_ = std::make_unique<eng::Prefs>(storage_.get());
    resources_ = std::make_unique<eng::Resources>(resourcesDir_);
    system_ = std::make_unique<eng::System>();
    system_->language = language;
    eng::WorldServices s;
    s.storage = storage_.get();
    s.prefs = prefs_.get();
    s.resources = resources_.get();
    s.system = system_.get();
    world_ = std::make_unique<eng::World>(s);
}

void DataWorld::Stop() {
    // Flushed while storage_, which the prefs write through, still exists.
    if (prefs_) prefs_->Flush();
    world_.reset();
    system_.reset();
    resources_.reset();
    prefs_.reset();
    storage_.reset();
}

void DataWorld::Restart() {
    Stop();
    Start();
}

}  // namespace datatest
