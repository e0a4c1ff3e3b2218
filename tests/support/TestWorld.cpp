/*
 * Builds the world that tests run in, and rebuilds it over the same temp data folder to imitate a
 * new run. The World gets raw pointers to the stores in TestServices, so it has to end before
 * Reopen() replaces them; Restart() and StartOver() keep that order. Time moves only through
 * World::Frame, which the step helpers and the click call.
 */
#include "TestWorld.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/AutomationFind.h"

namespace testsupport {
namespace fs = std::filesystem;

void WriteFile(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

std::string ReadFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

TempDir::TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "twisty-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so tmpl holds the real folder name afterwards.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload reports failure without throwing, as a destructor needs.
    fs::remove_all(path_, ec);
}

void TempDir::Write(const std::string& name, const std::string& content) const {
    WriteFile(path_ / name, content);
}

void TempDir::Empty() const {
    for (auto& e : fs::directory_iterator(path_)) fs::remove_all(e.path());
}

TestServices::TestServices(fs::path root) : resourcesRoot(std::move(root)) {
    Reopen();
}

void TestServices::Reopen() {
    // Prefs holds a raw pointer to the storage, so it goes before the storage is replaced.
    prefs.reset();
    resources = std::make_unique<eng::Resources>(resourcesRoot);
    storage = std::make_unique<eng::Storage>(data.path());
    prefs = std::make_unique<eng::Prefs>(storage.get());
}

namespace {

// The resources root a world starts with: the one given, or a temp folder made for it.
fs::path RootOrOwn(const fs::path& root, std::unique_ptr<TempDir>& own) {
    if (!root.empty()) return root;
    // Written while services_ is being initialised, which works because ownResources_ is declared
    // before it.
    own = std::make_unique<TempDir>();
    return own->path();
}

}  // namespace

TestWorld::TestWorld(fs::path root, std::optional<std::string> language)
    : services_(RootOrOwn(root, ownResources_)), language_(std::move(language)) {
    services_.system.Seed(12345);
    Open();
}

TestWorld::~TestWorld() {
    End();
}

void TestWorld::Open() {
    // Set again for each new world, undoing a change made during the last run.
    if (language_) services_.system.language = *language_;
    world_ = std::make_unique<eng::World>(services_.get());
}

void TestWorld::End() {
    world_.reset();
}

void TestWorld::Restart() {
    End();
    services_.Reopen();
    Open();
}

void TestWorld::StartOver() {
    // Ending first means that files written at teardown are emptied too; the End() inside
    // Restart() then finds no world.
    End();
    services_.data.Empty();
    Restart();
}

void TestWorld::UseResources(const fs::path& root) {
    services_.resourcesRoot = root;
}

void TestWorld::AddResource(const std::string& relPath, const std::string& text) {
    WriteFile(services_.resourcesRoot / relPath, text);
    services_.resources->ClearCache();
}

void TestWorld::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) world_->Frame(dt);
}

void TestWorld::StepSeconds(float seconds) {
    // The small tolerance keeps rounding in the summed frame times from costing an extra frame.
    const double end = world_->time().time + seconds - 1e-6;
    while (world_->time().time < end) world_->Frame(kFrame);
}

bool TestWorld::StepUntil(const std::function<bool()>& pred, float limit) {
    for (int i = 0; i < static_cast<int>(limit / kFrame); ++i) {
        if (pred()) return true;
        Step();
    }
    // Checks once more, since the last frame may have made it true.
    return pred();
}

eng::Node* TestWorld::Make(const std::string& json, eng::Node* parent) {
    return eng::Instantiate(*world_, eng::Json::parse(json), parent, "test");
}

bool TestWorld::ClickByName(const std::string& name) {
    eng::Node* n = app::FindClickable(*world_, name);
    if (!n) return false;
    const eng::Vec2 p = eng::ScreenCenter(n);
    world_->input().PushPointer(eng::RawPointerEvent::Type::Down, -1, p);
    // A frame between down and up lets each be handled on its own.
    Step();
    world_->input().PushPointer(eng::RawPointerEvent::Type::Up, -1, p);
    Step();
    return true;
}

}  // namespace testsupport
